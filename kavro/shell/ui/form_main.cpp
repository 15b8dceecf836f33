#include "kavro/shell/ui/form_main.h"

#include <QScrollArea>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <exception>
#include <stdexcept>
#include <string>

#include "common/version/manual.h"
#include "common/version/version.h"
#include "kavro/layout/control_scaling.h"
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/inputs/ui/display_popup.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/job_file.h"
#include "kavro/loading/ui/job_file_dialog.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/shell/problem_commit.h"
#include "common/settings/save_settings.h"
#include "common/settings/ui/colours_panel.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "kavro/shell/ui/form_about.h"
#include "kavro/shell/ui/form_show.h"
#include "common/warranty/warranty_dialog.h"
#include "kavro/shell/ui/main_window_colours.h"
#include "kavro/shell/ui/run_menu_items.h"
#include "kavro/shell/units.h"
#include "kavro/run/calculate_allowed.h"
#include "kavro/run/run_simulation.h"
#include "kavro/state.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/main_window_parts.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/control_lookup.h"

namespace kavro::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

const char* const kHelpText =
    "KAVRO  -  Fatigue Life Analysis Program\n\n"
    "KAVRO predicts the growth of a fatigue crack by linear-elastic fracture mechanics.\n\n"
    "Getting started\n"
    "  1. Problem > Define Problem...: choose the target (crack-growth life, tolerable or\n"
    "     critical crack, K-a diagram), the loading and the growth law.\n"
    "  2. Data > Material Data..., Loading Data..., Crack Loading...: select from the\n"
    "     databases of the data folder or type the values in the main window.\n"
    "  3. Run > Check/Change Input Data..., then Run > Calculate.\n"
    "  4. Result: write or open the a-N results, print the screen or a summary.\n\n"
    "The program opens with an example problem: a semi-elliptical surface crack of 0.5 mm in\n"
    "a plate 10 mm thick, grown to 8 mm under constant-amplitude loading of 100 MPa range\n"
    "with a three-segment Paris law.\n\n"
    "Settings > Units switches between SI and US units, Settings > Colors... the colours of\n"
    "the windows, Settings > Tip Text the tool tips; Settings > Save Settings keeps these in\n"
    "the file Vorozi.cfg of the start folder.\n";

// The banner of the start screen.
const ui::BannerLine kBanner[] = {{"Label1", "KAVRO", true},
                          {"Label2", common::version::kVersionLine, true},
                          {"Label3", "Fatigue Life Analysis Program", false},
                          {"Label4", "Based on Fracture Mechanics Approach", false}};

// The quarter windows of the main window, each over a quarter of the banner's area.
const char* const kQuarterWindows[] = {"frm_dN",   "frm_Cyc",  "frm_Spectr", "frm_Distr",
                                       "frm_Hist", "frm_Geom", "frm_DBox"};

}  // namespace

FormMain::FormMain(State& state, rt::Prompter& prompter, rt::Chooser& chooser,
                   FormMainOptions options, StartScreenOnly,
                   const requests::MainWindowRequests& requests)
    : QMainWindow(nullptr),
      state_(state),
      prompter_(prompter),
      chooser_(chooser),
      requests_(requests),
      options_(std::move(options)),
      about_(state, factors_, *this),
      warranty_(
          *this, [this] { ShowAnalysisOptionsFrame(); }, [this] { close(); }),
      jobs_(*this, state, prompter, panels_, requests_) {
  setObjectName("form_main");
  panels_.window = this;
  panels_.about = &about_;
  // The program's name is the window's caption until a problem is defined.
  setWindowTitle("KAVRO");
  // The client area sits in a scroll area: the panels are placed for the window's size at
  // start-up, and a window made smaller afterwards scrolls instead of cutting controls off.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("form_main_scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  client_ = new QWidget;
  client_->setObjectName("form_main_client");
  scroll->setWidget(client_);
  setCentralWidget(scroll);
  menus_ = std::make_unique<ui::Menus>(menuBar());
  panels_.menus = menus_.get();
  BuildMenus();
  runMenu_ = std::make_unique<run::MenuStates>(state_, MainWindowRunMenuItems(*menus_, *this));
  panels_.runMenu = runMenu_.get();
  ui::BuildBanner(client_, kBanner);
}

void FormMain::BuildRest() {
  if (restBuilt_) return;
  restBuilt_ = true;
  layout_ = layout::MainWindowDesign();
  BuildFrames();
  colours_ = std::make_unique<MainWindowColours>(
      *this, Need("frm_settings"), Need("frm_set_graphics"), state_, prompter_, panels_,
      [this] { return ScaleWidth(); }, factors_);
  auto* analysis = new AnalysisOptionsPanel(client_, *menus_, *runMenu_, state_, prompter_,
                                            requests_.pictures, requests_.steps,
                                            requests_.mcsOptions, requests_.calculation,
                                            requests_.dataServices, requests_.dataServicesSteps);
  panels_.analysisOptions = analysis;
  geometry::ui::GeometryPanelViews geometryViews;
  geometryViews.client = client_;
  geometryViews.panel = &Need("frm_geometry");
  geometry::ui::GeometryGroupFrames& groups = geometryViews.groups;
  groups.component = &Need("frm_geom1");
  groups.plate = &Need("frm_plate");
  groups.weld = &Need("frm_weld");
  groups.weldCrack = &Need("frm_weld1");
  groups.cylinderSide = &Need("frm_cyl");
  groups.cylinder = &Need("frm_cyl1");
  groups.standard = &Need("frm_stand");
  groups.embedded = &Need("frm_embed");
  groups.corner[0] = &Need("frm_corner(0)");
  groups.corner[1] = &Need("frm_corner(1)");
  geometryViews.sketchFrame = &ui::RequireControl<ui::Frame>(*this, "frm_Geom");
  geometryViews.sketchPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_Geom");
  auto* geometry = new geometry::ui::GeometryPanel(geometryViews, *this, state_,
                                                   prompter_, requests_.pictures,
                                                   requests_.steps, requests_.geometryPage,
                                                   requests_.loadingDatabase);
  panels_.geometry = geometry;
  menus_->Item("mnu_geometry")->Click = [geometry] { geometry->Open(); };
  BuildLoadingPanels();
  auto* dataBox = new DataBoxPanel(
      client_, *menus_, *this, state_, prompter_, [this] { return ScaleWidth(); },
      [this] { return ScaleHeight(); });
  panels_.dataBox = dataBox;
  panels_.run = new RunCommands(
      client_, *menus_, *runMenu_, state_, prompter_, *dataBox,
      [this]() -> ui::CommonDialog& { return Show().PrintDlg(); }, requests_.pictures,
      requests_.runInputs, requests_.resultPages, requests_.mcsOptions, requests_.mcsResults,
      requests_.loadingDatabase);
  panels_.run->TrackSavedProblem(jobs_.SavedJob());
  analysis->TrackSavedProblem(jobs_.SavedJob());
  // The material windows of the top-left quarter, drawn by the analysis options and the
  // material selection.
  const inputs::FieldWindow fields{state_,       prompter_,    *dataBox,
                                   this,         menus_.get(), &requests_.materialEntry,
                                   this};
  panels_.growthRate = new diagrams::ui::GrowthRateWindow(
      fields, findChild<ui::PictureBox*>("Pic_dN"), requests_.pictures, chooser_);
  panels_.cyclicCurve =
      new diagrams::ui::CyclicCurveWindow(fields, findChild<ui::PictureBox*>("Pic_Cyc"));
  ui::ApplyLayout(client_, layout_);
  BuildLoadingWindows();
  BindDistributionTags();
  BuildSecondaryWindow();
}

void FormMain::BuildSecondaryWindow() {
  // The secondary window, loaded at once as the pages built around it later need it; the
  // result-file menus, which take the Click of both windows' menu items when they are made;
  // and the geometry picker, the page of that window the geometry panel opens.
  auto* show = new FormShow(state_, this, *this, requests_.secondaryPages,
                            requests_.randomVariable, requests_.crackLoadingFiles);
  panels_.secondary = show;
  show->EnsureLoaded();
  panels_.resultFiles = new ResultFileMenus(
      this, *menus_, show->menus(), state_, prompter_,
      [this]() -> ui::CommonDialog& { return Show().PrintDlg(); }, requests_.resultPages,
      *show, requests_.anResults, requests_.mcsResults);
  const geometry::ui::PickerViews views{*show,
                                        show->Client(),
                                        show->GeometryFrame(),
                                        show->GeometryPicture(),
                                        show->OkButton(),
                                        show->CancelButton(),
                                        show->DistributionTag(),
                                        show->RandomVariableFrame()};
  panels_.picker = new geometry::ui::GeometryPicker(
      *show, views, this, *this, state_, prompter_, *panels_.geometry,
      requests_.pictures, requests_.randomVariable, requests_.randomVariableInputs,
      *materialDatabase_, requests_.dataServices, requests_.loadingDatabase);
}

// A click on a distribution tag of the main window opens the random-variable panel on its
// quantity.
void FormMain::BindDistributionTags() {
  const struct {
    requests::TagGroup group;
    int count;
  } tags[] = {{requests::TagGroup::kCrack, 2},
              {requests::TagGroup::kLoading, 4},
              {requests::TagGroup::kMaterial, 10}};
  for (const auto& t : tags) {
    for (int i = 0; i < t.count; ++i) {
      panels_.DistributionTag(t.group, i).Click = [this, group = t.group, i] {
        requests_.randomVariable->OpenFromTag(group, i);
      };
    }
  }
}

// ---- What the window answers for itself: its frames, menus and the secondary window ------------

// The secondary window is a window of its own, not a child: it goes first.
FormMain::~FormMain() { delete panels_.secondary; }

FormAbout* FormMain::About() const { return about_.Dialog(); }
common::warranty::WarrantyDialog* FormMain::Warranty() const { return warranty_.Dialog(); }

QWidget* FormMain::Find(const std::string& name) const {
  return findChild<QWidget*>(QString::fromStdString(name));
}

QWidget& FormMain::Need(const std::string& name) const {
  return ui::RequireControl(static_cast<const QObject&>(*this), name);
}

// The inner size of the window: that of the scroll area, which the client fills unless the
// window was made smaller than it was at start-up.
double FormMain::ScaleWidth() const { return ui::PixelsToTwips(centralWidget()->width()); }
double FormMain::ScaleHeight() const { return ui::PixelsToTwips(centralWidget()->height()); }

bool FormMain::Beep() {
  prompter_.Beep();
  return false;
}

// ---- Building --------------------------------------------------------------------------------

void FormMain::BuildMenus() {
  ui::Menus& m = *menus_;
  ui::MenuItem* file = m.Add("mnu_main", 0, "&File");
  for (std::int16_t i = 0; i < 2; ++i) {
    m.Add("mnu_start", i, i == 0 ? "&Open..." : "&Save...", file)->Click = [this, i] {
      jobs_.Command(i);
    };
  }
  m.Add("sep1", "-", file);
  m.Add("mnu_start", 2, "&Exit", file)->Click = [this] { close(); };

  ui::MenuItem* problem = m.Add("mnu_main", 1, "&Problem");
  m.Add("mnu_target", "Define &Problem...", problem)->Click = [this] {
    if (state_.ui.ready != 1) return static_cast<void>(Beep());
    ShowAnalysisOptionsFrame();
  };

  ui::MenuItem* data = m.Add("mnu_main", 2, "&Data");
  m.Add("mnu_fatigue", "&Material Data...", data);
  m.Add("mnu_geometry", "&Geometry...", data);
  m.Add("mnu_loading", "&Loading Data...", data);
  m.Add("mnu_crack_load", "&Crack Loading...", data);

  ui::MenuItem* run = m.Add("mnu_main", 3, "&Run");
  m.Add("mnu_calculations", "Check/Change &Input Data...", run);
  m.Add("mnu_calculate", "&Calculate", run);

  ui::MenuItem* result = m.Add("mnu_main", 4, "Resul&t");
  ui::MenuItem* writeAn = m.Add("mnu_aN_wrt", "&Write a-N ", result);
  m.Add("mnu_aN_write", 0, "to &File...", writeAn);
  m.Add("mnu_aN_write", 1, "set Fre&quency...", writeAn);
  m.Add("mnu_aN_op", "&Open File ...", result);
  m.Add("sep4", "-", result);
  m.Add("mnu_MCSres_LO", 0, "Show &Last", result)->SetVisible(false);
  m.Add("mnu_MCSres_LO", 1, "&Open File...", result)->SetVisible(false);
  m.Add("sep3", "-", result);
  ui::MenuItem* printScreen = m.Add("mnu_form", "Print &Screen", result);
  m.Add("mnu_pbmp", 0, "to &Printer", printScreen);
  m.Add("mnu_pbmp", 1, "to &File...", printScreen);
  ui::MenuItem* summary = m.Add("mnu_prnsum", "Print Su&mmary", result);
  m.Add("mnu_pdoc", 0, "to &Printer", summary);
  m.Add("mnu_pdoc", 1, "fo &File...", summary);
  m.Add("actionSavePicture", "Save &Picture...", result);
  m.Add("actionSaveCsv", "Save &Table (CSV)...", result);
  m.Add("mnu_prnopt", "Print Set&up...", result);

  ui::MenuItem* screen = m.Add("mnu_main", 5, "S&creen");
  m.Add("mnu_CopyScreen", "&Copy Screen to Printer", screen);

  ui::MenuItem* settings = m.Add("mnu_main", 6, "&Settings");
  ui::MenuItem* units = m.Add("mnu_units", "&Units", settings);
  for (int i = 0; i < 2; ++i) {
    ui::MenuItem* item = m.Add("mnu_UN", i, i == 0 ? "S&I" : "&US", units);
    item->SetChecked(i == 0);  // the design state: SI ticked
    item->Click = [this, i] { UnitsClick(i); };
  }
  m.Add("mnu_settings", "&Colors...", settings)->Click = [this] { colours_->Open(); };
  ui::MenuItem* tips = m.Add("mnu_sett", "&Tip Text", settings);
  for (int i = 0; i < 2; ++i) {
    ui::MenuItem* item = m.Add("mnu_tool", i, i == 0 ? "&Show" : "&Hide", tips);
    item->SetChecked(false);
    item->Click = [this, i] { TipTextClick(i); };
  }
  m.Add("sep5", "-", settings);
  m.Add("mnu_save_settings", "&Save Settings", settings)->Click = [this] { SaveSettingsClick(); };

  ui::MenuItem* help = m.Add("mnu_main", 7, "&Help");
  m.Add("mnu_hlp_cont", "&Contents...", help)->Click = [this] { ShowProgramHelp(*this); };
  m.Add("mnu_about", "&About KAVRO...", help)->Click = [this] { about_.Open(); };
}

void FormMain::BuildFrames() {
  // The panels and quarter windows wait hidden until a command shows them.
  ui::BuildFrames(client_, layout::MainWindowFrames());
  // The pictures of the quarter windows.
  ui::BuildPictures(client_, {{"Pic_dN", "frm_dN"},
                              {"Pic_Cyc", "frm_Cyc"},
                              {"Pic_Spectr", "frm_Spectr"},
                              {"Pic_Distr", "frm_Distr"},
                              {"Pic_Hist", "frm_Hist"},
                              {"Pic_CLO", "frm_CLO"},
                              {"Pic_Geom", "frm_Geom"},
                              {"pic_DBox", "frm_DBox"}});
  ui::SetToolTipText(Find("Pic_Geom"), "DblClick to edit geometry");

  // Prompts and buttons that the panel placement moves; the panels' other controls come with
  // the panels.
  auto label = [this](const char* frame, const std::string& name, const char* caption) {
    return new ui::Label(&Need(frame), name, caption);
  };
  auto button = [this](const char* frame, const char* name, const char* caption) {
    return new ui::CommandButton(&Need(frame), name, caption);
  };
  label("frm_analysis", "select_option(2)", "Select the desired analysis option ...");
  button("frm_analysis", "cmd_analysis_next", "Next ");
  button("frm_analysis", "cmd_analysis_done", "&OK");
  button("frm_analysis", "cmd_analysis_cancel", "&Cancel");  // its rules: the panel
  label("frm_data_serv", "select_option(1)", "Select the desired operation ...");
  button("frm_data_serv", "cmd_data_next", "&Next ");
  button("frm_data_serv", "cmd_data_do", "&OK");
  button("frm_data_serv", "cmd_data_cancel", "&Cancel");
  label("frm_geometry", "select_geometry", "Select the desired crack geometry ...");
  // The a-N write frequency and the sample size show their start values.
  new ui::TextBox(&Need("frm_wrt_freq"), "txt_wrt");
  panels_.simulationOptionsFrame = &Need("Frm_MCS_opt");
  panels_.sampleSizeBox = new ui::TextBox(panels_.simulationOptionsFrame, "No_simult");
  panels_.coloursFrame = &Need("frm_settings");
  panels_.growthRateFrame = &Need("frm_dN");
  panels_.crackLoadingPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_CLO");
  panels_.dataBoxPicture = &Need("pic_DBox");

  // The Material Database panel fills its frame.
  materialDatabase_ = std::make_unique<material::ui::MaterialDatabasePanel>(
      &Need("frm_Fatigue_Dbase"), state_, prompter_, requests_.dataServices,
      requests_.materialSelection);
  panels_.materialDatabase = materialDatabase_.get();
}

void FormMain::BuildLoadingPanels() {
  auto* loadingPanel =
      new loading::ui::LoadingDatabasePanelUi(state_, prompter_, chooser_, client_,
                                              *this, requests_.loadingSelection,
                                              requests_.pictures, requests_.dataServices);
  QWidget& panel = Need("frm_data_serv");
  loading::ui::DataServicesFrames frames;
  frames.panel = &panel;
  frames.dataDo = &Need("frm_data_do");
  frames.crackDo = &Need("frm_cr_do");
  frames.crackType = &Need("frm_cr_type");
  frames.path = &Need("frm_data_path");
  frames.ok = &ui::RequireControl<ui::CommandButton>(panel, "cmd_data_do");
  frames.cancel = &ui::RequireControl<ui::CommandButton>(panel, "cmd_data_cancel");
  frames.next = &ui::RequireControl<ui::CommandButton>(panel, "cmd_data_next");
  panels_.loadingDatabase = loadingPanel;
  auto* services = new loading::ui::DataServicesPanel(
      state_, prompter_, client_, frames, *this, *loadingPanel, requests_.pictures,
      requests_.steps, requests_.secondaryWindow, requests_.crackLoadingFiles,
      requests_.calculation, *materialDatabase_);
  panels_.dataServices = services;
  menus_->Item("mnu_loading")->Click = [services] { services->OpenLoadingDataServices(); };
  menus_->Item("mnu_fatigue")->Click = [services] { services->OpenMaterialDataServices(); };
  menus_->Item("mnu_crack_load")->Click = [services] { services->OpenCrackLoadingServices(); };
}

// The value boxes of the four loading windows and their drawings; the analysis options and
// the loading selection show and draw them.
void FormMain::BuildLoadingWindows() {
  inputs::LoadingWindowViews views;
  views.history = &ui::RequireControl<ui::Frame>(*this, "frm_Hist");
  views.spectrum = &ui::RequireControl<ui::Frame>(*this, "frm_Spectr");
  views.distribution = &ui::RequireControl<ui::Frame>(*this, "frm_Distr");
  views.crackLoading = &ui::RequireControl<ui::Frame>(*this, "frm_CLO");
  views.historyPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_Hist");
  views.spectrumPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_Spectr");
  views.distributionPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_Distr");
  views.crackLoadingPicture = &ui::RequireControl<ui::PictureBox>(*this, "Pic_CLO");
  DataBoxPanel& dataBox = *panels_.dataBox;
  auto* loadingWindows = new inputs::LoadingWindows(
      inputs::FieldWindow{state_, prompter_, dataBox, this, menus_.get(), nullptr,
                          this},
      views,
      requests_.pictures);
  panels_.loadingWindows = loadingWindows;
  auto* popup = new inputs::DisplayPopup(
      inputs::FieldWindow{state_, prompter_, dataBox, this, menus_.get(), nullptr,
                          this},
      *loadingWindows,
      ui::RequireControl<ui::PictureBox>(*this, "Pic_dN"),
      ui::RequireControl<ui::PictureBox>(*this, "Pic_Cyc"), requests_.pictures);
  // The final-crack caption of the data box: only its right button opens the pop-up's choice
  // of the final target.
  panels_.displayPopup = popup;
  dataBox.FinalCrackCaption().MouseDown = [popup](int button, int, double, double) {
    popup->OpenFinalTarget(button);
  };
}

// ---- Start-up ----------------------------------------------------------------------------------

void FormMain::ComputeFactors() {
  factors_ = ui::ScaleFactorsOf(*this);
  state_.display.horizontalFactor = factors_.x;
  state_.display.verticalFactor = factors_.y;
  state_.display.fontFactor = factors_.font;
}

void FormMain::Start() {
  DisplaySettings& d = state_.display;
  // Tip texts shown; the screen height in pixels.
  d.tipTexts = 0;
  d.screenHeightPixels = 480;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    d.screenHeightPixels = static_cast<std::int16_t>(screen->geometry().height());
  }

  // Size and place: 0.96 of the screen at 4:3.
  ui::PlaceMainWindow(*this, options_.screenWidthTwips, options_.screenHeightTwips);

  // What needs data is disabled.
  DisableMenusThatNeedData();
  // The rainflow and equivalent-stress options serve a history or spectrum loading only; the
  // start-up constant loading leaves them off until the loading kind enables them.
  for (const char* name : {"chk_rnf_cyc", "chk_equ_stress"}) {
    ui::DisableControl(Need(name));
  }

  // Every record with its default, and the start texts of the controls.
  StartupEnvironment env;
  env.currentFolder = options_.currentFolder.empty() ? QDir::currentPath().toStdString()
                                                     : options_.currentFolder;
  env.folderListPath = env.currentFolder;
  env.colourCount = options_.colourCount;
  const std::int16_t screenPixels = d.screenHeightPixels;
  ApplyStartupDefaults(state_, env);
  state_.display.screenHeightPixels = screenPixels;
  panels_.dataServices->ShowStartFolder();
  ui::SetToolTipText(Find("cmd_analysis_next"), "Check the Input Parameters");
  ui::RequireControl<ui::TextBox>(*this, "txt_wrt")
      .SetText(std::to_string(state_.run.writeFrequency));
  ui::RequireControl<ui::TextBox>(*this, "No_simult")
      .SetText(std::to_string(state_.mcs.requestedSampleCount));
  // The distribution tags of the main window: no distribution chosen yet. A tag is what the user
  // clicks to make its quantity random, so it must show from the start.
  const struct {
    requests::TagGroup group;
    int count;
  } tags[] = {{requests::TagGroup::kMaterial, 9},
              {requests::TagGroup::kLoading, 4},
              {requests::TagGroup::kCrack, 2}};
  for (const auto& t : tags) {
    for (int i = 0; i < t.count; ++i) {
      requests_.randomVariableInputs.SetDistributionTag(t.group, i, kNoDistributionTag);
    }
  }

  // First scale factors, before the secondary window is loaded.
  ComputeFactors();

  // The secondary window, with the values of its load written after the records' defaults above
  // (it may have been loaded already by the windows composed around it).
  Show().SetLoadValues();

  // The settings file and what it says. A damaged file leaves the defaults (SI).
  try {
    ReadAndApplySettings(state_, options_.settingsFile);
    ApplySettingsToWindows();
  } catch (const std::exception&) {
    state_.display.lengthFactor = 1.0f;
    ApplyStartupUnits(state_);
  }

  // Second scale factors; the panels placed for the window.
  ComputeFactors();
  layout_ = layout::MainWindowDesign();
  client_->resize(centralWidget()->size());
  client_->setMinimumSize(centralWidget()->size());
  layout::ArrangeWindows(layout_, factors_, ScaleWidth(), ScaleHeight());
  // The controls inside the window, when neither factor is exactly 1 (the banner included).
  layout::ScaleMainWindowControls(layout_, factors_);
  ui::ApplyLayout(client_, layout_);
  // The quarter windows stand where their drawings place them (half the window's inner width
  // and height each: material and loading at the top, 10 twips down, geometry and data box in
  // the lower half), so that they cover the banner beneath them also before they are drawn
  // (the crack-loading window is placed by ArrangeWindows).
  {
    const double sw = ScaleWidth(), sh = ScaleHeight();
    const struct {
      const char* name;
      bool right, lower;
    } quarters[] = {{"frm_dN", false, false},  {"frm_Cyc", false, false},
                    {"frm_Spectr", true, false}, {"frm_Distr", true, false},
                    {"frm_Hist", true, false},   {"frm_Geom", false, true},
                    {"frm_DBox", true, true}};
    for (const auto& q : quarters) {
      ui::Move(&Need(q.name), q.right ? sw / 2 : 0, q.lower ? sh / 2 : 10, sw / 2, sh / 2);
    }
  }
  // A quarter that stays empty (the loading of a job whose record is missing shows no loading
  // window) would show a part of the banner: the banner goes while any quarter window is up.
  for (const char* name : kQuarterWindows) Need(name).installEventFilter(this);
  CentreBanner();

  // Visible. The problem it starts with counts as saved until it is changed.
  jobs_.Start();
  show();
  // A window shown as the start screen may have become the active one while the rest was
  // built: that activation is taken now, as it would have come after the showing.
  if (isActiveWindow()) Activate();
  // The warranty dialog in the place and size that the panel placement gave it (screen
  // coordinates).
  if (options_.showWarranty) {
    warranty_.Show(layout_, ui::PixelsToTwips(geometry().x()), ui::PixelsToTwips(geometry().y()));
  }
}

void FormMain::DisableMenusThatNeedData() {
  for (const char* name : {"mnu_form", "mnu_prnsum"}) ui::DisableControl(*menus_->Item(name));
  runMenu_->EnableCheckInputData(false);
  for (const char* name : {"mnu_fatigue", "mnu_loading", "mnu_crack_load", "mnu_aN_wrt"}) {
    ui::DisableControl(*menus_->Item(name));
  }
  runMenu_->UpdateCalculate();
  runMenu_->HoldRunMenu();
}

void FormMain::ShowStartScreen() {
  // Steps 3, 4, 5, 11 and 12 of Start as they touch the menu bar and the banner; Start takes
  // them all again over the whole window, to the same values. The records, the layout and the
  // factors of the window are left as they were: the rest is built over them as if the start
  // screen had not been shown.
  ui::PlaceMainWindow(*this, options_.screenWidthTwips, options_.screenHeightTwips);
  DisableMenusThatNeedData();
  const layout::ScaleFactors factors = ui::ScaleFactorsOf(*this);
  rt::LayoutModel startScreen = layout::MainWindowDesign();
  client_->resize(centralWidget()->size());
  client_->setMinimumSize(centralWidget()->size());
  layout::ArrangeWindows(startScreen, factors, ScaleWidth(), ScaleHeight());
  layout::ScaleMainWindowControls(startScreen, factors);
  ui::ApplyLayout(client_, startScreen);
  CentreBanner();
  show();
}

void FormMain::ApplySettingsToWindows() {
  const DisplaySettings& d = state_.display;
  // The tick of the tip-text choice.
  menus_->Find("mnu_tool", 0)->SetChecked(d.tipTexts == 0);
  menus_->Find("mnu_tool", 1)->SetChecked(d.tipTexts == 1);
  // The colour labels and the windows.
  colours_->ShowSettingsColours();
  // The tick of the unit system.
  menus_->Find("mnu_UN", 0)->SetChecked(d.unitSystem == unit_system::kSi);
  menus_->Find("mnu_UN", 1)->SetChecked(d.unitSystem == unit_system::kUs);
}

FormShow& FormMain::Show() { return panels_.Secondary(); }

void FormMain::OpenJob(const std::filesystem::path& job) { jobs_.OpenJob(job); }

// ---- Window events -----------------------------------------------------------------------------

void FormMain::CentreBanner() {
  ui::CentreBanner(client_, kBanner, ScaleWidth());
  ShowBannerWithoutQuarters();
}

void FormMain::ShowBannerWithoutQuarters() {
  bool quarterUp = false;
  for (const char* name : kQuarterWindows) {
    const QWidget* quarter = Find(name);
    if (quarter != nullptr && !quarter->isHidden()) quarterUp = true;
  }
  for (const ui::BannerLine& b : kBanner) {
    if (QWidget* label = Find(b.name)) label->setVisible(!quarterUp);
  }
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    ShowBannerWithoutQuarters();
  }
  return QMainWindow::eventFilter(watched, event);
}

void FormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  CentreBanner();
}

void FormMain::Activate() { ShowCommittedGeometry(state_.geometry); }

void ShowCommittedGeometry(geometry::ComponentGeometry& g) {
  g.twoPointCrack = 0;
  g.shownCategory = g.category;
  g.shownSide = g.side;
  g.shownCylinderCrack = g.cylinderCrack;
  g.shownJoint = g.joint;
  g.shownCrackCase = g.crackCase;
  g.shownCorner = g.corner;
  g.shownConstraint = g.constraint;
  g.shownSpecimen = g.specimen;
  if (g.category == geometry::category::kEmbedded ||
      (g.category == geometry::category::kCylinder &&
       (g.cylinderCrack == 1 || g.cylinderCrack == 3)) ||
      (g.category < geometry::category::kCylinder && g.crackCase == 1) ||
      (g.category == geometry::category::kPlate && g.crackCase == 5)) {
    g.twoPointCrack = 1;
  }
}

void FormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && jobs_.Started()) {
    Activate();
  }
}

void FormMain::mousePressEvent(QMouseEvent* event) {
  about_.Hide();
  if (panels_.secondary != nullptr) panels_.secondary->hide();
  setVisible(true);
  QMainWindow::mousePressEvent(event);
}

void FormMain::closeEvent(QCloseEvent* event) {
  if (panels_.secondary != nullptr) panels_.secondary->Unload();
  const std::string name = UnsavedDataName(state_);
  if (!name.empty()) {
    Beep();
    const rt::Answer answer =
        prompter_.Ask({"Changes in the " + name + " will be lost!  ", "Exit Program",
                       rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (answer != rt::Answer::Ok) {
      event->ignore();
      return;
    }
  }
  // A problem changed since it was last saved, opened or started with is not dropped unasked.
  const rt::LeaveAnswer answer = jobs_.AskBeforeClose();
  if (answer == rt::LeaveAnswer::kStay) {
    event->ignore();
    return;
  }
  // A run in progress stops as Break stops it, before the program ends; after "No" it leaves
  // no results file in place of the last one.
  if (RunCommands* run = panels_.run; run != nullptr && run->RunActive()) {
    run->StopForClose(answer != rt::LeaveAnswer::kNotSaved);
  }
  about_.Close();
  warranty_.Close();
  event->accept();
  // The program ends here, whatever other windows are still open. (Outside an event loop, as
  // in a window test, there is nothing to end: exit() would only stop every later loop.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// ---- Settings menu -----------------------------------------------------------------------------

void FormMain::UnitsClick(int index) {
  if (state_.ui.ready != 1 || Need("frm_Load_Dbase").isVisible() ||
      Need("frm_Fatigue_Dbase").isVisible()) {
    // The tick stays where it was (choosing an item toggles it on its own).
    const bool si = state_.display.unitSystem == unit_system::kSi;
    menus_->Find("mnu_UN", 0)->SetChecked(si);
    menus_->Find("mnu_UN", 1)->SetChecked(!si);
    Beep();
    return;
  }
  menus_->Find("mnu_UN", index)->SetChecked(true);
  menus_->Find("mnu_UN", 1 - index)->SetChecked(false);
  SetUnitSystem(state_.display, index == 0 ? unit_system::kSi : unit_system::kUs);
  ApplyUnitsToRecords(state_);
  // The input windows on the screen show their values and captions in the new units, as the
  // fields read typed values with the new factors at once: whenever the main window is shown,
  // also after a results page was left for it. The cyclic-curve window in place of the da/dN
  // window takes the new units when it is next drawn.
  if (isVisible() && Need("frm_dN").isVisible()) {
    // A life does not depend on the units: the result of the last run stays shown, its
    // lengths in the new unit.
    QWidget* result = Find("Result");
    const bool resultShown = result != nullptr && result->isVisible() &&
                             state_.problem.target == engine::target::kCrackGrowth;
    state_.geometry.sketchMode = 1;
    requests_.pictures.DrawCrackGeometry();
    panels_.growthRate->Redraw();
    panels_.dataBox->ShowDataBox();
    if (resultShown) {
      panels_.run->ShowLastLifeResult();
      result->show();
    }
    panels_.loadingWindows->DrawCrackLoading();
    if (state_.problem.loadingKind == engine::loading_kind::kHistory) {
      // The Smax / Smin caption SHSmax.
      geometry::ui::ApplyLoadingUnits(state_, requests_.pictures);
    } else {
      panels_.loadingWindows->RedrawAfterGeometryCommit();
    }
  }
  // After a tolerable- or critical-crack run the shown crack size was in the old unit.
  if (state_.problem.target == engine::target::kTolerableCrack ||
      state_.problem.target == engine::target::kCriticalCrack) {
    panels_.dataBox->HideTolerableCrackSizes();
    ui::DisableControl(*menus_->Item("mnu_prnsum"));
    ui::DisableControl(*menus_->Item("mnu_form"));
  }
}

void FormMain::TipTextClick(int index) {
  state_.display.tipTexts = static_cast<std::int16_t>(index);
  menus_->Find("mnu_tool", index)->SetChecked(true);
  menus_->Find("mnu_tool", 1 - index)->SetChecked(false);
  // Every visible input window is drawn again: each drawing gives its own controls their tips
  // by the new choice, so no shown window keeps a tip the user has hidden.
  requests_.pictures.DrawMaterialWindow();
  state_.geometry.sketchMode = 1;
  requests_.pictures.DrawCrackGeometry();
  ui::SetToolTipText(Find("Pic_Geom"), TipText(state_.display, "DblClick to edit geometry"));
  auto shown = [this](const char* frame) {
    QWidget* w = Find(frame);
    return w != nullptr && w->isVisible();
  };
  inputs::LoadingWindows& windows = *panels_.loadingWindows;
  if (shown("frm_CLO")) windows.DrawCrackLoading();
  if (shown("frm_Spectr")) windows.DrawSpectrum();
  if (shown("frm_Distr")) windows.DrawDistribution();
  if (shown("frm_Hist")) windows.DrawHistory();
  if (Need("Result").isVisible()) {
    panels_.run->ShowLifeResult(state_.dataBox.lifeUnit);
  }
}

void FormMain::SaveSettingsClick() {
  common::settings::SaveSettings(prompter_,
                                 [this] { WriteSettingsFile(options_.settingsFile, state_.display); });
}

// ---- Help menu ---------------------------------------------------------------------------------

// The help text, then where the manual is (the installed one, found from the program's folder).
void ShowProgramHelp(QWidget& parent) {
  ui::ShowHelpWindow(&parent, "kavro.hlp",
                     std::string(kHelpText) + "\n" +
                         common::version::ManualHelpText(
                             QCoreApplication::applicationDirPath().toStdString()));
}

namespace {

// A menu item of the window that the panels of other modules enable and disable (the Run
// menu's items are switched through their owner, run::MenuStates).
ui::MenuItem& MenuItemOf(ui::Menus& menus, requests::MainMenuItem item) {
  using requests::MainMenuItem;
  switch (item) {
    case MainMenuItem::kPrintScreen: return *menus.Item("mnu_form");
    case MainMenuItem::kPrintSummary: return *menus.Item("mnu_prnsum");
    case MainMenuItem::kDefineProblem: return *menus.Item("mnu_target");
    case MainMenuItem::kCrackLoading: return *menus.Item("mnu_crack_load");
    case MainMenuItem::kCheckInputData: break;
  }
  throw std::logic_error("the Run menu's items are switched through run::MenuStates");
}

}  // namespace

void FormMain::EnableMainMenuItem(requests::MainMenuItem item, bool enabled) {
  if (item == requests::MainMenuItem::kCheckInputData) {
    runMenu_->EnableCheckInputData(enabled);
    return;
  }
  MenuItemOf(*menus_, item).SetEnabled(enabled);
}

void FormMain::EnableCrackLoadingMenu(bool enabled) {
  menus_->Item("mnu_crack_load")->SetEnabled(enabled);
}
void FormMain::CaptionCrackLoadingMenu(const std::string& caption) {
  menus_->Item("mnu_crack_load")->SetCaption(caption);
}
void FormMain::EnableDefineProblem() { ui::EnableControl(*menus_->Item("mnu_target")); }
void FormMain::DisableResultPrints() {
  for (const char* name : {"mnu_form", "mnu_prnsum"}) menus_->Item(name)->SetEnabled(false);
}
void FormMain::HoldRunMenu() { runMenu_->HoldRunMenu(); }
void FormMain::ReleaseRunMenu() { runMenu_->ReleaseRunMenu(); }
void FormMain::UntickLoadingDisplayItems() {
  for (int i : {2, 3}) menus_->Item("pop_disp1", i)->SetChecked(false);
}
// Result > "Show &Last" (mnu_MCSres_LO(0)): a simulation's results page was shown.
void FormMain::EnableShowLastSimulation() { menus_->Item("mnu_MCSres_LO", 0)->SetEnabled(true); }

void FormMain::HideAbout() { about_.Hide(); }
void FormMain::ShowHelp() { ShowProgramHelp(*this); }

// The Analysis Options panel (analysis_options_panel.h).
void FormMain::ShowAnalysisOptionsFrame() { panels_.analysisOptions->ShowAnalysisOptions(); }

}  // namespace kavro::shell
