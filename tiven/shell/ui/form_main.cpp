#include "tiven/shell/ui/form_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QMenuBar>
#include <QThread>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/settings/save_settings.h"
#include "common/version/manual.h"
#include "common/version/version.h"
#include "common/warranty/warranty_dialog.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/main_window_parts.h"
#include "platform/ui/picture_box.h"
#include "tiven/databases/database_password.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/layout/main_window_layout.h"
#include "tiven/layout/scaling.h"
#include "tiven/run/calculate_allowed.h"
#include "tiven/shell/colours.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/colours_host.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

const char* const kHelpText =
    "TIVEN  -  Fatigue Life Analysis Program\n\n"
    "TIVEN predicts the life to crack initiation at a notch by the local strain approach:\n"
    "the nominal loading is turned into the local stress-strain path at the notch root\n"
    "(Neuber's rule or the equivalent strain energy density), the closed hysteresis loops\n"
    "are counted by rainflow and each is damaged by the strain-life curve with a mean-stress\n"
    "correction (Morrow, Manson-Halford or Smith-Watson-Topper).\n\n"
    "Getting started\n"
    "  1. Analysis > Define Problem...: a single case or a master curve, the loading kind,\n"
    "     the analysis level, the local rule and the mean-stress model.\n"
    "  2. Analysis > Material Data..., Loading Data...: select from the databases of the data\n"
    "     folder or type the values in the main window.\n"
    "  3. Run > Check/Change Input Data..., then Run > Calculate.\n"
    "  4. Results: print the screen or a summary; Show Last brings back a Monte Carlo page.\n\n"
    "The program opens with a deterministic single case: constant amplitude of 100 MPa range\n"
    "about a zero mean at a notch of Kt = 3.\n\n"
    "Settings > Units switches between SI and US units, Settings > Colors... the colours of\n"
    "the windows, Settings > Tip Text the tool tips; Settings > Save Settings keeps these in\n"
    "the file Tiven.cfg of the start folder.\n";

// The banner of the start screen.
const ui::BannerLine kBanner[] = {{"Label1", "TIVEN", true},
                          {"Label2", common::version::kVersionLine, true},
                          {"Label3", "Fatigue Life Analysis Program", false},
                          {"Label4", "Based on the Local Strain Approach", false}};

// The labels of the about frame.
const char* const kAboutTexts[6] = {
    "TIVEN predicts fatigue crack initiation at notches by the local strain approach.",
    "Strain-life curve after Coffin, Manson and Basquin; cyclic curve after Ramberg and "
    "Osgood; notch rules after Neuber and Glinka.",
    "Mean-stress corrections after Morrow, Manson-Halford and Smith-Watson-Topper.",
    "The results depend on the data entered; check them by independent means before use.",
    "Provided as is, without warranty of any kind.",
    common::version::kVersionLine};

// Panels the about frame hides, with the code it stores in the ready flag.
struct HiddenPanel {
  const char* name;
  std::int16_t code;
};
const HiddenPanel kAboutPanels[] = {{"frm_analysis", 2},
                                    {"frm_settings", 3},
                                    {"frm_data_serv", 4},
                                    {"frm_Load_Dbase", 5},
                                    {"frm_Fatigue_Dbase", 6}};

}  // namespace

FormMain::FormMain(State& state, rt::Prompter& prompter, FormMainOptions options, StartScreenOnly,
                   const requests::MainWindowRequests& requests)
    : QMainWindow(nullptr),
      state_(state),
      prompter_(prompter),
      requests_(requests),
      options_(std::move(options)),
      warranty_(*this, panels_) {
  panels_.menus = this;
  panels_.secondary = [this]() -> FormShow& { return Show(); };
  setObjectName("form_main");
  // The program's name is the window's caption until a problem is defined.
  setWindowTitle("TIVEN");
  client_ = new QWidget(this);
  client_->setObjectName("form_main_client");
  setCentralWidget(client_);
  menus_ = std::make_unique<ui::Menus>(menuBar());
  BuildMenus();
  ui::BuildBanner(client_, kBanner);
}

void FormMain::BuildRest() {
  if (restBuilt_) return;
  restBuilt_ = true;
  layout_ = layout::MainWindowDesign();
  BuildFrames();
  colours_ = std::make_unique<ColoursHost>(*this, state_, prompter_);
  BuildAboutFrame();
  panels_.analysisOptions = new AnalysisOptionsPanel(
      *this, state_, prompter_, requests_.results, requests_.pictures, requests_.loadingInputs,
      requests_.notchInputs, requests_.steps, requests_.dataServices);
  panels_.analysisOptions->TrackSavedProblem(requests_.problem);
  menus_->Item("mnu_target")->Click = [this] { panels_.analysisOptions->ShowAnalysisOptions(); };
  panels_.notchInputs = new NotchInputs(*this, state_, prompter_, requests_.results,
                                        requests_.pictures, requests_.distributions);
  panels_.runCommands = new RunCommands(*this, state_, prompter_, requests_.mcsOptions,
                                        requests_.simulation, requests_.problem);
  panels_.resultCommands = new ResultCommands(*this, state_, prompter_, requests_.mcsResults);
  panels_.resultCommands->TrackSavedProblem(requests_.problem);
  panels_.materialInputs =
      new MaterialInputs(*this, state_, prompter_, requests_.results, requests_.pictures,
                         requests_.distributions, requests_.materialDatabase, requests_.popup);
  panels_.loadingInputs = new LoadingInputs(*this, state_, prompter_, requests_.results,
                                            requests_.pictures, requests_.popup);
  panels_.loadingDatabase = new LoadingDatabasePanel(*this, state_, prompter_, requests_.results,
                                                     requests_.pictures, requests_.dataServices);
  inputPictures_ = std::make_unique<InputPictures>(*this, state_, *panels_.notchInputs,
                                                   *panels_.materialInputs, requests_.pictures);
  panels_.inputPictures = inputPictures_.get();
  ConnectQuarterWindows();
  panels_.resultCommands->ConnectDisplayPopup();
  ui::ApplyLayout(client_, layout_);
}

FormMain::~FormMain() { delete show_; }

void FormMain::UnitsChanged() { diagrams::ui::RedrawShownWindows(*this, state_); }

void FormMain::TipTextChanged() {
  diagrams::ui::RedrawShownWindows(*this, state_);
  // A life on show is written again, so that its hints follow the choice.
  if (ui::RequireControl(*this, "Result").isVisible()) {
    panels_.runCommands->ShowFatigueLife(state_.result.lifeUnit);
  }
}

// The quarter windows: the input fields above made their labels and boxes; the diagram code
// adds the rest (one control per name) and places them all when it draws.
void FormMain::ConnectQuarterWindows() {
  diagrams::ui::BuildQuarterControls(*this);
  // The display pop-up of the quarter windows, hidden in the menu bar; the results display
  // carries out its choice.
  ui::MenuItem* popup = menus_->Add("pop_disp", "DispDam");
  popup->SetVisible(false);
  const char* popupCaptions[] = {"Display &Cyclic Curve", "Display &Damage",
                                 "Display &Cumulative Damage"};
  for (int i = 0; i < 3; ++i) {
    menus_->Add("pop_disp1", i, popupCaptions[i], popup)->Click = [this, i] {
      panels_.resultCommands->DisplayPopupClick(i);
    };
  }
}

void FormMain::EnableCommand(Command command, bool enabled) {
  const char* name = "mnu_target";
  switch (command) {
    case Command::kDefineProblem: name = "mnu_target"; break;
    case Command::kCheckInput: RunMenu().EnableCheckInput(enabled); return;
    case Command::kControlOutput: name = "mnu_CO"; break;
    case Command::kPrintScreen: name = "mnu_form"; break;
    case Command::kPrintSummary: name = "mnu_result"; break;
    case Command::kShowLastMcsResults: name = "mnu_MCSres_L"; break;
  }
  menus_->Item(name)->SetEnabled(enabled);
}

WindowMenuStates FormMain::RunMenu() { return WindowMenuStates(state_, *menus_); }

void FormMain::HoldRunMenu() { RunMenu().HoldRun(); }

void FormMain::ReleaseRunMenu() { RunMenu().ReleaseRun(); }

void FormMain::UpdateCalculate() {
  masterCurveShown_ = false;
  ApplyCalculateRule();
}

void FormMain::HoldCalculate() {
  masterCurveShown_ = true;
  ApplyCalculateRule();
}

void FormMain::ApplyCalculateRule() {
  // The start screen comes before the input windows are built: none is up then.
  const auto* sn = ui::FindControl(*this, "frm_SN");
  const run::RunScreen screen{sn != nullptr && sn->isVisibleTo(this), masterCurveShown_};
  RunMenu().EnableCalculate(run::CalculateAllowed(state_, screen));
}

void FormMain::TickUnits(bool us) {
  menus_->Item("mnu_SI")->SetChecked(!us);
  menus_->Item("mnu_US")->SetChecked(us);
}

QWidget* FormMain::Find(const std::string& name) const {
  return findChild<QWidget*>(QString::fromStdString(name));
}

double FormMain::ScaleWidth() const { return ui::PixelsToTwips(client_->width()); }
double FormMain::ScaleHeight() const { return ui::PixelsToTwips(client_->height()); }

void FormMain::Beep() {
  prompter_.Beep();
}

// ---- Building --------------------------------------------------------------------------------

void FormMain::BuildMenus() {
  ui::Menus& m = *menus_;
  ui::MenuItem* file = m.Add("mnu_file", "&File");
  m.Add("mnu_start", 0, "&Open...", file)->Click = [this] { requests_.jobFile->OpenJob(); };
  m.Add("mnu_start", 1, "&Save...", file)->Click = [this] { requests_.jobFile->SaveJob(); };
  m.Add("sep1", "-", file);
  m.Add("mnu_start", 2, "E&xit", file)->Click = [this] { close(); };

  ui::MenuItem* analysis = m.Add("mnu_analysis", "&Analysis");
  // Opening the menu while busy beeps; its items have their own handlers.
  analysis->Click = [this] {
    if (state_.ui.ready != 1) Beep();
  };
  m.Add("mnu_target", "Define &Problem...", analysis);
  // Data Services, built around this window by the program, carries out both data steps.
  m.Add("mnu_fatigue", "&Material Data...", analysis)->Click = [this] {
    requests_.dataServices->OpenMaterialDataServices();
  };
  m.Add("mnu_loading", "&Loading Data...", analysis)->Click = [this] {
    requests_.dataServices->OpenLoadingDataStep();
  };

  ui::MenuItem* run = m.Add("mnu_Run", "&Run");
  m.Add("mnu_calculations", "Check/Change &Input Data... ", run);
  m.Add("mnu_calculate", "&Calculate", run);
  m.Add("mnu_CO", "Local Strs/Strn Ctrl &Output...", run);

  ui::MenuItem* results = m.Add("mnu_results", "Resul&ts");
  m.Add("mnu_prnopt", "Print Set&up...", results);
  ui::MenuItem* printScreen = m.Add("mnu_form", "Print &Screen", results);
  m.Add("mnu_pform", "to &Printer", printScreen);
  m.Add("mnu_pbmp", "to &File...", printScreen);
  ui::MenuItem* summary = m.Add("mnu_result", "Print Su&mmary", results);
  m.Add("mnu_pdoc", "to &Printer", summary);
  m.Add("mnu_pfile", "to &File...", summary);
  m.Add("actionSavePicture", "Save &Picture...", results);
  m.Add("actionSaveCsv", "Save &Table (CSV)...", results);
  m.Add("sep3", "-", results);
  m.Add("mnu_MCSres_L", "Show &Last", results);
  m.Add("mnu_MCSres_O", "&Open FIle...", results);

  ui::MenuItem* screen = m.Add("mnu_scrn", "Scree&n");
  m.Add("mnu_copyscreen", "&Copy Screen to Printer", screen);

  ui::MenuItem* settings = m.Add("mnu_sett", "&Settings");
  ui::MenuItem* units = m.Add("mnu_units", "&Units", settings);
  ui::MenuItem* si = m.Add("mnu_SI", "S&I", units);
  si->SetChecked(true);  // the design state: SI ticked
  si->Click = [this] { UnitsClick(false); };
  ui::MenuItem* us = m.Add("mnu_US", "&US", units);
  us->SetChecked(false);
  us->Click = [this] { UnitsClick(true); };
  m.Add("mnu_settings", "&Colors...", settings)->Click = [this] { colours_->Open(); };
  ui::MenuItem* tips = m.Add("mnu_tool_tip", "&Tip Text", settings);
  for (int i = 0; i < 2; ++i) {
    ui::MenuItem* item = m.Add("mnu_tool", i, i == 0 ? "&Show" : "&Hide", tips);
    item->SetChecked(false);  // neither is ticked at design
    item->Click = [this, i] { TipTextClick(i); };
  }
  m.Add("sep5", "-", settings);
  m.Add("mnu_Settings_save", "&Save Settings", settings)->Click = [this] { SaveSettingsClick(); };

  ui::MenuItem* help = m.Add("mnu_help", "&Help");
  m.Add("mnu_hlp_ind", "&Contents", help)->Click = [this] { HelpContents(); };
  m.Add("mnu_about", "About TIVEN...", help)->Click = [this] { AboutClick(); };
}

void FormMain::BuildFrames() {
  // The panels and quarter windows wait hidden until a command shows them.
  ui::BuildFrames(client_, layout::MainWindowFrames());
  // The pictures of the quarter windows.
  ui::BuildPictures(client_, {{"Pic_SN", "frm_SN"},
                              {"Pic_Cyc", "frm_Cyc"},
                              {"Pic_Dam", "frm_Dam"},
                              {"Pic_Spectr", "frm_Spectr"},
                              {"Pic_Distr", "frm_Distr"},
                              {"Pic_Hist", "frm_Hist"},
                              {"pic_DBox", "frm_DBox"}});
  // Printer2: the hidden picture that Print Screen to a file draws on.
  printer2_ = std::make_unique<ui::BitmapTarget>(1, 1);

  // Prompts and buttons that the panel placement moves; the panels' other controls come with
  // the panels.
  frames_ = std::make_unique<PanelFrames>(*this);
  panels_.frames = frames_.get();
}

void FormMain::BuildAboutFrame() {
  QWidget* frame = Find("frm_about");
  for (int i = 0; i <= 5; ++i) {
    auto* l = new ui::Label(frame, ui::ControlName("info_about", i), kAboutTexts[i]);
    l->SetAlignment(2);
    l->SetWordWrap(true);
    if (i == 0) ui::SetFontBold(l, true);
  }
  auto* ok = new ui::CommandButton(frame, "cmd_about", "&OK");
  ok->Click = [this] { AboutOk(); };
}

// ---- Start-up ----------------------------------------------------------------------------------

void FormMain::ComputeFactors() {
  factors_ = ui::ScaleFactorsOf(*this);
  state_.display.horizontalFactor = factors_.x;
  state_.display.verticalFactor = factors_.y;
  state_.display.fontFactor = factors_.font;
}

void FormMain::Start() {
  // What needs data is disabled.
  DisableMenusThatNeedData();
  // The Parameter group of the Analysis Options panel as for a single case.
  ui::RequireControl<ui::Frame>(*this, "frm_anal_parameter").SetCaption("Analysis");
  ui::RequireControl<ui::OptionButton>(*this, "chk_load").SetCaption("Deterministic");
  ui::RequireControl<ui::OptionButton>(*this, "chk_SCF").SetCaption("Probabilistic");

  // Size and place: 0.96 of the screen at 4:3.
  ui::PlaceMainWindow(*this, options_.screenWidthTwips, options_.screenHeightTwips);

  // Every record with its start value, the colours of the display, the start texts.
  StartupEnvironment env;
  env.currentFolder = options_.currentFolder.empty() ? QDir::currentPath().toStdString()
                                                     : options_.currentFolder;
  env.colourCount = options_.colourCount;
  ApplyStartupDefaults(state_, env);
  // The material database's editing password: the setting file of the start folder, if any.
  // A file that is there but not taken is named to the user once the window shows.
  std::string passwordRefusal;
  if (state_.databaseLock.ReadSetting(env.currentFolder, &passwordRefusal) ==
      databases::PasswordSettingResult::kRefused) {
    passwordRefusal = databases::RefusedPasswordSettingText(
        std::filesystem::path(env.currentFolder) / databases::kPasswordSettingFileName,
        passwordRefusal);
  } else {
    passwordRefusal.clear();
  }
  for (const char* name : {"Cmd_analysis_Next", "cmd_data_next"}) {
    ui::SetToolTipText(Find(name), "");
  }
  findChild<ui::CommandButton*>("Cmd_analysis_Next")->SetCaption("&Run");
  frames_->SetDataWizardRun(false);
  menus_->Find("pop_disp1", 0)->SetChecked(true);
  // The distribution tags of the material, loading and data-box windows: no scatter yet,
  // "{", an en dash and "}".
  for (const char* name : {"load_distr(0)", "load_distr(1)", "load_distr(2)", "dN_distr(0)",
                           "dN_distr(1)", "dN_distr(2)", "SCF_distr", "Sr_distr"}) {
    ui::RequireControl<ui::Label>(*this, name).SetCaption("{\u2013}");
  }
  findChild<ui::TextBox*>("No_simult")->SetText(std::to_string(state_.simulation.samplesRequested));

  // 7 to 14 run under one trap: a failure sets SI units and start-up goes on.
  try {
    // The settings file, the tick of its tip choice, its units, the loading input.
    ReadAndApplySettings(state_, options_.settingsFile);
    const std::int16_t tips = state_.display.tipTextChoice;
    menus_->Find("mnu_tool", 0)->SetChecked(tips == 0);
    menus_->Find("mnu_tool", 1)->SetChecked(tips == 1);
    const bool us = IsUsUnits(state_.display);
    TickUnits(us);

    // Scale factors from the window as it now is; the panels placed for it.
    ComputeFactors();
    layout_ = layout::MainWindowDesign();
    layout::ArrangeWindows(layout_, factors_, ScaleWidth(), ScaleHeight(),
                           ui::PixelsToTwips(width()), ui::PixelsToTwips(height()));
    // The scaling routines of the controls; the labels' routine loads the secondary
    // window, which scales its own.
    layout::ScaleMainWindowControls(layout_, factors_, [this]() -> rt::LayoutModel& {
      return Show().Layout().controls;
    });
    if (Show().IsLoaded()) Show().ApplyLifeNoticeLayout();
    ui::ApplyLayout(client_, layout_);
    // The quarter windows follow the window: no scaling routine places them.
    if (rt::ScalesControls(factors_)) {
      ui::FollowWindowSize(client_, layout_,
                           {"frm_SN", "frm_Cyc", "frm_Dam", "frm_Spectr", "frm_Distr", "frm_Hist",
                            "frm_DBox"},
                           factors_);
    }
  } catch (const std::exception&) {
    state_.display.lengthFactor = 1.0f;
    SetUnitSystem(state_.display, false);
    ApplyUnitsToRecords(state_);
  }
  CentreBanner();

  // The window colours; this loads the secondary window, hidden.
  colours_->ApplyWindowColours();
  colours_->ShowColourLabels();
  panels_.materialInputs->ShowMaterialBoxes();  // the material boxes show the start-up material
  panels_.loadingInputs->ShowLoadingBoxes();

  // Shown only now, complete, so that its first paint is the finished window.
  show();
  if (!passwordRefusal.empty()) {
    prompter_.Message(passwordRefusal, databases::kPasswordSettingTitle, rt::Icon::Exclamation);
  }
  if (options_.showWarranty) warranty_.Show(layout_);
}

void FormMain::DisableMenusThatNeedData() {
  // Save Picture with them: the start screen has no drawing of a problem to save (the quarter
  // windows would be drawn from the start-up records behind the banner).
  for (const char* name : {"mnu_form", "mnu_result", "actionSavePicture"}) {
    ui::DisableControl(*menus_->Item(name));
  }
  RunMenu().EnableCheckInput(false);
  for (const char* name : {"mnu_fatigue", "mnu_loading"}) ui::DisableControl(*menus_->Item(name));
  menus_->Item("mnu_CO")->SetEnabled(false);
  UpdateCalculate();
}

void FormMain::ShowStartScreen() {
  // Steps 1, 3, 4, 12, 13 and 14 of Start as they touch the menu bar and the banner; Start
  // takes them all again over the whole window, to the same values. The records, the layout,
  // the factors and the secondary window are left as they were: the rest is built over them
  // as if the start screen had not been shown.
  DisableMenusThatNeedData();
  ui::PlaceMainWindow(*this, options_.screenWidthTwips, options_.screenHeightTwips);
  const rt::ScaleFactors factors = ui::ScaleFactorsOf(*this);
  rt::LayoutModel startScreen = layout::MainWindowDesign();
  layout::ArrangeWindows(startScreen, factors, ScaleWidth(), ScaleHeight(),
                         ui::PixelsToTwips(width()), ui::PixelsToTwips(height()));
  // The secondary window is not loaded for the start screen: its scaling goes to a copy.
  layout::ShowWindowLayout showCopy = layout::ShowWindowDesign();
  layout::ScaleMainWindowControls(startScreen, factors, [&showCopy]() -> rt::LayoutModel& {
    return showCopy.controls;
  });
  ui::ApplyLayout(client_, startScreen);
  CentreBanner();
  show();
}

common::warranty::WarrantyDialog* FormMain::Warranty() const { return warranty_.Dialog(); }

FormShow& FormMain::Show() {
  if (show_ == nullptr) {
    show_ = new FormShow(state_, prompter_, this, requests_.reports, requests_.mcsResults);
    panels_.resultCommands->ConnectShow(*show_);
    panels_.runCommands->ConnectShow(*show_);
  }
  show_->EnsureLoaded();
  return *show_;
}

// ---- Window events -----------------------------------------------------------------------------

void FormMain::CentreBanner() {
  ui::CentreBanner(client_, kBanner, ScaleWidth());
}

void FormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  CentreBanner();
}

void FormMain::closeEvent(QCloseEvent* event) {
  // The secondary window is unloaded (it is loaded again when next used).
  if (show_ != nullptr) show_->Unload();
  warranty_.Close();
  // A changed material database with at least one batch: OK closes, Cancel stays.
  if (MaterialDatabaseUnsaved(state_)) {
    const rt::Answer answer =
        prompter_.Ask({"Changes in the Material Datbase will be lost!  ", "Exit Program",
                       rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (answer != rt::Answer::Ok) {
      event->ignore();
      return;
    }
  }
  // A problem changed since it was last saved, opened or started with is not dropped unasked.
  const rt::LeaveAnswer answer = requests_.problem.LeaveProblem();
  if (answer == rt::LeaveAnswer::kStay) {
    event->ignore();
    return;
  }
  // A simulation in progress stops as "&Break" stops it, before the program ends; after
  // "No" it leaves no results file in place of the last one.
  if (panels_.runCommands != nullptr) {
    panels_.runCommands->StopForClose(answer != rt::LeaveAnswer::kNotSaved);
  }
  event->accept();
  // The program ends here, whatever other windows are still open. (Outside an event loop, as
  // in a window test, there is nothing to end: exit() would only stop every later loop.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// ---- Settings menu -----------------------------------------------------------------------------

void FormMain::UnitsClick(bool us) {
  if (state_.ui.ready != 1 || Find("frm_Load_Dbase")->isVisible() ||
      frames_->MaterialDatabaseFrame().isVisible()) {
    // The ticks stay where they were (choosing an item toggles it on its own).
    const bool nowUs = IsUsUnits(state_.display);
    TickUnits(nowUs);
    Beep();
    return;
  }
  TickUnits(us);
  SetUnitSystem(state_.display, us);
  ApplyUnitsToRecords(state_);
  requests_.materialDatabase->ShowStressUnit(state_.display.stressLabel);
  UnitsChanged();
}

void FormMain::TipTextClick(int index) {
  state_.display.tipTextChoice = static_cast<std::int16_t>(index);
  menus_->Find("mnu_tool", index)->SetChecked(true);
  menus_->Find("mnu_tool", 1 - index)->SetChecked(false);
  TipTextChanged();
}

void FormMain::SaveSettingsClick() {
  // The program had no handling for a file that cannot be written; the failure is reported
  // and the settings in memory stay as they are.
  common::settings::SaveSettings(prompter_,
                                 [this] { WriteSettingsFile(options_.settingsFile, state_.display); });
}

// ---- Help menu and about frame -----------------------------------------------------------------

void FormMain::AboutClick() {
  // Accepted in any state: the first visible panel is hidden and remembered in the ready flag.
  // While an analysis or a simulation runs (busy with neither the Colors frame nor the about
  // frame open) the flag belongs to the run: the about frame leaves it, so that its OK cannot
  // let commands in before the run has ended.
  QWidget* about = Find("frm_about");
  aboutDuringRun_ = state_.ui.ready == 0 && !about->isVisible() &&
                    !Find("frm_settings")->isVisible();
  if (aboutDuringRun_) {
    about->show();
    about->raise();
    return;
  }
  RunMenu().MarkBusy();
  about->show();
  about->raise();
  for (const HiddenPanel& p : kAboutPanels) {
    QWidget* panel = Find(p.name);
    if (!panel->isVisible()) continue;
    panel->hide();
    if (p.code == 5) {
      for (const char* name : {"frm_Hist", "frm_Spectr", "frm_Distr"}) Find(name)->hide();
    }
    RunMenu().MarkPanelHidden(p.code);
    break;
  }
}

void FormMain::AboutOk() {
  Find("frm_about")->hide();
  if (aboutDuringRun_) {
    aboutDuringRun_ = false;
    return;  // the run sets the flag when it ends
  }
  for (const HiddenPanel& p : kAboutPanels) {
    if (state_.ui.ready == p.code) Find(p.name)->show();
  }
  // The previews button of the loading database panel, built with the rest of the window as
  // the about frame is.
  panels_.loadingDatabase->RelabelPreviewsHide();
  // With the Colors frame back on screen the program stays busy until it is closed.
  if (!Find("frm_settings")->isVisible()) RunMenu().MarkReady();
}

void FormMain::HelpContents() {
  if (state_.ui.ready != 1) return;  // no beep
  // The help text, then where the manual is (the installed one, found from the program's folder).
  ui::ShowHelpWindow(this, "tiven.hlp",
                     std::string(kHelpText) + "\n" +
                         common::version::ManualHelpText(
                             QCoreApplication::applicationDirPath().toStdString()));
}

}  // namespace tiven::shell
