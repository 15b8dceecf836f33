#include "tiven/shell/ui/form_show.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QPrinter>
#include <iterator>
#include <utility>

#include "common/layout/show_window_design.h"
#include "platform/ui/application.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/printer_target.h"
#include "tiven/engine/stress_strain_window.h"
#include "tiven/layout/show_window_places.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/shell/ui/saved_results.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {
// The save and open dialogs of this window: overwrite prompt and hidden read-only box.
constexpr int kFileDialogFlags = 6;
// Printer dialog: no selection choice, no page numbers, no print-to-file box.
constexpr int kPrinterDialogFlags = 4 + 8 + 1048576;
constexpr const char* kBitmapFilter = "Bitmap (*.bmp)|*.bmp";
constexpr const char* kResultsFilter = "MCS-Results (*.pin)|*.pin";
}  // namespace

FormShow::FormShow(State& state, rt::Prompter& prompter, FormMain* mainWindow,
                   requests::Answer<requests::ResultReports> reports,
                   requests::Answer<requests::McsResultsPage> mcsResults)
    : QMainWindow(mainWindow, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      state_(state),
      prompter_(prompter),
      main_(mainWindow),
      reports_(reports),
      mcsResults_(mcsResults) {
  setObjectName("form_show");
  setWindowTitle("TIVEN  -  Fatigue Life Analysis Program");
  client_ = new QWidget(this);
  client_->setObjectName("form_show_client");
  setCentralWidget(client_);
  ui::SetBackColor(client_, 0x00808000);  // teal: red 0, green 128, blue 128
  menus_ = std::make_unique<ui::Menus>(menuBar());
  layout_ = layout::ShowWindowDesign();
  printDlg_ = std::make_unique<ui::CommonDialog>(this);
  BuildMenus();
  BuildFrames();
  resize(ui::TwipsToPixels(common::layout::kShowWindowWidth),
         ui::TwipsToPixels(common::layout::kShowWindowHeight));
}

FormShow::~FormShow() = default;

void FormShow::BuildMenus() {
  ui::Menus& m = *menus_;
  ui::MenuItem* back = m.Add("mnu_return", "&Back");
  m.Add("mnu_back", "to &Main menu", back)->Click = [this] { Unload(); };
  ui::MenuItem* results = m.Add("mnu_prt1", "&Results");
  m.Add("mnu_prtopt", "Print Set&up...", results)->Click = [this] { PrintSetup(); };
  ui::MenuItem* screen = m.Add("mnu_prt", "Print &Screen", results);
  m.Add("mnu_prt_form", "to &Printer", screen)->Click = [this] { PrintScreenToPrinter(); };
  m.Add("mnu_pbmp", "to &File...", screen)->Click = [this] { PrintScreenToFile(); };
  ui::MenuItem* summary = m.Add("mnu_prt_res", "Print Su&mmary", results);
  summary->SetEnabled(false);  // disabled at design
  m.Add("mnu_prt_doc", "to &Printer", summary)->Click = [this] { PrintSummaryToPrinter(); };
  m.Add("mnu_prt_file", "to &File...", summary)->Click = [this] { PrintSummaryToFile(); };
  m.Add("actionSavePicture", "Save &Picture...", results)->Click = [this] {
    // The page as Print Screen > "to File..." draws it, as PNG, SVG or PDF.
    const std::string path = AskFileName(kSavePictureFilter, true);
    if (!path.empty()) {
      SavePictureFile(*this, path, [this](platform::draw::DrawTarget& t) { DrawView(t); },
                      prompter_);
    }
  };
  m.Add("actionSaveCsv", "Save &Table (CSV)...", results)->Click = [this] {
    const std::string path = AskFileName(kSaveTableFilter, true, "csv");
    if (!path.empty()) SaveResultTable(state_, path, prompter_);
  };
  m.Add("sepbar1", "-", results);
  m.Add("mnu_an_show", "&Open File...", results)->Click = [this] { OpenResults(); };
  m.Add("mnu_an_list", "&Save to File...", results)->Click = [this] { SaveResults(); };
  ui::MenuItem* copy = m.Add("mnu_scr", "&Screen");
  m.Add("mnu_CopyScreen", "&Copy Screen to Printer", copy);
  ui::MenuItem* help = m.Add("mnu_hlp", "&Help");
  // The main window's help.
  m.Add("mnu_hlp_ind", "&Contents", help)->Click = [this] {
    if (main_ != nullptr) main_->HelpContents();
  };
  // The display pop-up of pic_diag, hidden in the menu bar; the views fill in the captions.
  ui::MenuItem* display = m.Add("pop_disp", "pop_disp");
  display->SetVisible(false);
  for (int i = 0; i < 3; ++i) {
    m.Add("pop_aNK", i, "", display)->Click = [this, i] {
      if (const DiagramView* view = ShownDiagramView(); view != nullptr && view->displayClick) {
        view->displayClick(i);
      }
    };
  }
  m.Add("sepbar2", "-", display)->SetVisible(false);
  for (int i = 0; i < 2; ++i) {
    ui::MenuItem* zoom = m.Add("pop_FD", i, "", display);
    zoom->SetVisible(false);
    zoom->Click = [this, i] {
      if (const DiagramView* view = ShownDiagramView(); view != nullptr && view->zoomClick) {
        view->zoomClick(i);
      }
    };
  }
}

void FormShow::ShowDisplayPopupWithoutZooms(const requests::DisplayPopupItems& display) {
  ui::Menus& m = *menus_;
  for (int i = 0; i < 3; ++i) {
    ui::MenuItem* item = m.Item("pop_aNK", i);
    const requests::DisplayPopupItem& it = display[static_cast<std::size_t>(i)];
    if (!it.caption.empty()) item->SetCaption(it.caption);
    item->SetVisible(it.visible);
  }
  m.Item("sepbar2")->SetVisible(false);
  for (int i = 0; i < 2; ++i) m.Item("pop_FD", i)->SetVisible(false);
  for (int i = 0; i < 3; ++i) {
    m.Item("pop_aNK", i)->SetChecked(display[static_cast<std::size_t>(i)].ticked);
  }
  ui::Menus::PopupMenu(m.Item("pop_disp"));
}

bool FormShow::DisplayItemTicked(int index) { return menus_->Item("pop_aNK", index)->Checked(); }

void FormShow::TickDisplayItem(int index, bool ticked) {
  menus_->Item("pop_aNK", index)->SetChecked(ticked);
}

void FormShow::ShowDisplayPopupWithZooms(int choice) {
  ui::Menus& menus = *menus_;
  menus.Item("sepbar2")->SetVisible(true);
  for (int i = 0; i < 2; ++i) menus.Item("pop_FD", i)->SetVisible(true);
  menus.Item("pop_aNK", 2)->SetVisible(false);
  for (int i = 0; i < 2; ++i) menus.Item("pop_FD", i)->SetChecked(false);
  if (choice < 2) {
    menus.Item("pop_aNK", 0)->SetChecked(false);
    menus.Item("pop_aNK", 1)->SetChecked(false);
  }
  menus.Item("pop_aNK", 0)->SetCaption("Display Fatigue Curves");
  menus.Item("pop_aNK", 1)->SetCaption("Display Cyclic Curve");
  if (choice == 2 || choice == 3) {
    menus.Item("pop_FD", choice - 2)->SetChecked(true);
  } else if (choice >= 0 && choice <= 1) {
    menus.Item("pop_aNK", choice)->SetChecked(true);
  }
  const bool fatigue = menus.Item("pop_aNK", 0)->Checked();
  menus.Item("pop_FD", 0)->SetCaption(fatigue ? "Zoom El-Pl Strain-Life" : "Zoom Stress-Strain");
  menus.Item("pop_FD", 1)->SetCaption(fatigue ? "Zoom Total Strain-Life" : "Zoom Stress-Pl Strain");
  ui::Menus::PopupMenu(menus.Item("pop_disp"));
}

void FormShow::SetDiagramView(std::int16_t mode, DiagramView view) {
  diagramViews_[mode] = std::move(view);
}

const FormShow::DiagramView* FormShow::ShownDiagramView() const {
  const auto it = diagramViews_.find(state_.ui.secondaryMode);
  return it == diagramViews_.end() ? nullptr : &it->second;
}

void FormShow::BuildFrames() {
  // The views; their contents come from the pages that show them.
  auto frame = [this](const char* name, const char* caption) {
    auto* f = new ui::Frame(client_, name, caption);
    ui::ApplyGeometry(f, common::layout::kShowViewFrame);
    f->hide();
    return f;
  };
  auto picture = [](const char* name, ui::Frame* frame) {
    auto* p = new ui::PictureBox(name, frame);
    p->SetBorder(ui::PictureBox::Border::None);
    ui::ApplyGeometry(p, common::layout::kShowViewPicture);
    return p;
  };
  diagramFrame_ = frame("frm_diag", "Fatigue Life");
  diagramPicture_ = picture("pic_diag", diagramFrame_);
  masterFrame_ = frame("frm_master", "Master Curve");
  masterPicture_ = picture("pic_master", masterFrame_);
  inputDataFrame_ = frame("frm_master1", "Input Data");
  inputDataPicture_ = picture("pic_master1", inputDataFrame_);
  distributionFrame_ = frame("frm_rand", "Material");
  editorFrame_ = frame("frm_diag2", "");
  // The diagram picture's mouse goes to the view shown on it.
  diagramPicture_->SetMouseDownHandler([this](const ui::PictureMouseEvent& e) {
    if (const DiagramView* view = ShownDiagramView(); view != nullptr && view->mouseDown) {
      view->mouseDown(e);
    }
  });
  diagramPicture_->SetMouseMoveHandler([this](const ui::PictureMouseEvent& e) {
    if (const DiagramView* view = ShownDiagramView(); view != nullptr && view->mouseMove) {
      view->mouseMove(e);
    }
  });
  // The notice of an infinite life on the master-curve picture: hidden until a diagram finds
  // no finite life; the diagram places it, the scaling gives it its font and height.
  lifeNotice_ = new ui::Label(masterPicture_, "Life_inf", "Fatigue Life  =  Infinite...");
  lifeNotice_->setAlignment(Qt::AlignCenter);
  ui::SetForeColor(lifeNotice_, platform::draw::kWhite);
  ui::SetBackColor(lifeNotice_, platform::draw::Rgb(0, 0, 128));  // dark blue
  ui::SetFont(lifeNotice_, "Arial", 9.6, true);
  ui::ApplyGeometry(lifeNotice_, std::as_const(layout_.controls)["Life_inf"]);
  lifeNotice_->hide();
  // The random-variable panel's Cancel: shown only with that panel.
  distributionCancel_ = new ui::CommandButton(client_, "cmd_cancel", "&Cancel");
  ui::ApplyGeometry(distributionCancel_, layout::kDistributionCancel);
  distributionCancel_->hide();
  distributionCancel_->Click = [this] { CancelClick(); };
  editorCancel_ = new ui::CommandButton(editorFrame_, "cmd_CLO_canc", "&Cancel");
  ui::ApplyGeometry(editorCancel_, layout::kEditorCancel);
  // Its Click is the editor's, which builds on this frame; Unload presses it.
  BuildAnalysisControls();
}

// The controls of a run's analysis view; the run sets their clicks, places and captions.
void FormShow::BuildAnalysisControls() {
  continue_ = new ui::CommandButton(masterFrame_, "Cmd_Cont", "&Continue");
  continue_->setGeometry(masterFrame_->width() - 120, 8, 100, 24);
  next_ = new ui::CommandButton(masterFrame_, "cmd_CO", "&Next");
  next_->setGeometry(masterFrame_->width() - 230, 8, 100, 24);
  next_->hide();
  wait_ = new ui::Label(masterFrame_, "wait", "Please wait ...");
  wait_->setGeometry(masterFrame_->width() / 2 - 60, 8, 120, 20);
  wait_->hide();
  // The life label of the master curve lies on its picture.
  lifeLabel_ = new ui::Label(masterPicture_, "Lifelab(0)", "Fatigue Life");
  ui::ApplyGeometry(lifeLabel_, layout::kAnalysisLifeLabel);
  ui::SetFont(lifeLabel_, "Arial", 9, true);
  lifeLabel_->hide();
  // The labels and row pictures of the step-through control output on the plot; the run
  // places them at the window factors when it shows them.
  for (int i = 0; i < 4; ++i) {
    auto* label = new ui::Label(masterPicture_, ui::ControlName("lab_CO", i), "");
    ui::ApplyGeometry(label, layout::ControlOutputCaptionPlace(i, 1, 1));
    ui::SetFont(label, "Microsoft Sans Serif", 9, false);
    ui::SetForeColor(label, i % 2 == 0 ? 0x0000FF : 0x000000);  // red over black
    ui::SetBackColor(label, 0xFFFFFF);
    label->SetBackStyle(1);
    label->hide();
    coCaptions_[static_cast<std::size_t>(i)] = label;
  }
  for (int i = 0; i < 2; ++i) {
    auto* row = new ui::PictureBox(QString("pic_CO_%1").arg(i), masterPicture_);
    row->SetBorder(ui::PictureBox::Border::None);
    ui::ApplyGeometry(row, layout::ControlOutputRowPlace(i, 1, 1));
    ui::SetBackColor(row, platform::draw::Rgb(255, 255, 192));
    row->SetBackColor(platform::draw::Rgb(255, 255, 192));
    row->SetFontName("Arial");
    row->SetFontSize(9);
    row->hide();
    coRows_[static_cast<std::size_t>(i)] = row;
  }
}

void FormShow::AddPageControl(Page page, QWidget* control) { pageControls_.emplace(page, control); }

void FormShow::ShowPage(Page page) {
  // Each page's use of the window's views: S shown, H hidden, P left to the page (it shows or
  // hides the view itself when its content needs it). The columns: frm_diag, frm_master,
  // frm_master1, frm_rand, frm_diag2, pic_diag, pic_master, cmd_cancel.
  struct PageViews {
    Page page;
    const char* views;
  };
  static constexpr PageViews kTable[] = {
      {Page::kAnalysis, "HSSHHPSH"},       {Page::kMasterCurve, "HSSHHHSH"},
      {Page::kTestData, "PHHHPSHH"},       {Page::kMcsResults, "SHSHPSPH"},
      {Page::kRandomVariable, "HHHSHPPP"},
  };
  QWidget* const views[] = {diagramFrame_, masterFrame_,   inputDataFrame_, distributionFrame_,
                            editorFrame_,  diagramPicture_, masterPicture_,  distributionCancel_};
  for (const PageViews& row : kTable) {
    if (row.page != page) continue;
    for (std::size_t i = 0; i < std::size(views); ++i) {
      if (row.views[i] == 'S') views[i]->show();
      if (row.views[i] == 'H') views[i]->hide();
    }
  }
  // The controls the other pages built for themselves.
  for (const auto& [owner, control] : pageControls_) {
    if (owner != page && control != nullptr) control->hide();
  }
}

QPrinter& FormShow::Printer() {
  if (!printer_) {
    printer_ = ui::PrinterTarget::MakeDefaultOrPdfPrinter(
        QDir(QDir::currentPath()).filePath("tiven_print.pdf").toStdString());
  }
  return *printer_;
}

void FormShow::SetPrinter(std::unique_ptr<QPrinter> printer) { printer_ = std::move(printer); }

// ---- Load and unload ---------------------------------------------------------------------------

void FormShow::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  const auto colour = static_cast<platform::draw::Color>(state_.display.diagramColour);
  for (ui::PictureBox* picture : {masterPicture_, inputDataPicture_, diagramPicture_}) {
    ui::SetBackColor(picture, colour);
    picture->SetBackColor(colour);
  }
  // The place of the main window, frame to frame (pos, not the client area of geometry,
  // which moves by the frame once the main window is on the screen).
  if (main_ != nullptr) move(main_->pos());
  // Each load starts from the design: the controls are scaled when neither factor is 1.
  layout_ = layout::ShowWindowDesign();
  const rt::ScaleFactors f{state_.display.horizontalFactor, state_.display.verticalFactor,
                           state_.display.fontFactor};
  if (rt::ScalesControls(f)) {
    layout::ScaleShowWindowControls(layout_, f);
    ui::ApplyLayout(client_, layout_.controls);
  }
}

void FormShow::ApplyLifeNoticeLayout() {
  ui::ApplyLayout(lifeNotice_, layout_.controls);
}

void FormShow::Unload() {
  setWindowState(Qt::WindowNoState);
  if (editorFrame_->isVisibleTo(this)) editorCancel_->Press();
  hide();
  if (main_ != nullptr) {
    main_->show();
    if (state_.ui.inputComplete) {
      main_->RunMenu().ReleaseRun();
      ui::EnableControl(*main_->menus().Item("mnu_CO"));
    }
    main_->UpdateCalculate();
    ui::SetMousePointer(main_, ui::MousePointer::Default);
  }
  run::MenuStates(state_.ui).MarkReady();
  // A run that waits in this window ends with it.
  if (main_ != nullptr) main_->Panels().runCommands->EndWaitingRun();
  // Unloading drops what the window held: the next use loads it afresh.
  printDlg_ = std::make_unique<ui::CommonDialog>(this);
  loaded_ = false;
}

void FormShow::closeEvent(QCloseEvent* event) {
  Unload();
  event->accept();
}

void FormShow::CancelClick() {
  hide();
  if (main_ != nullptr) {
    main_->show();
    main_->RunMenu().ReleaseRun();
  }
}

// ---- Printing ----------------------------------------------------------------------------------

void FormShow::PrintSetup() {
  printDlg_->Flags = kPrinterDialogFlags;
  printDlg_->ShowPrinter(Printer());
}

std::string FormShow::AskFileName(const std::string& filter, bool save,
                                  const std::string& extension) {
  printDlg_->Filter = filter;
  printDlg_->DefaultExt = extension;
  printDlg_->Flags = kFileDialogFlags;
  printDlg_->FileName.clear();
  if (save) {
    printDlg_->ShowSave();
  } else {
    printDlg_->ShowOpen();
  }
  printDlg_->DefaultExt.clear();  // the dialog serves other commands too
  return printDlg_->FileName;
}

bool FormShow::AskForMainScreen() {
  if (!menus_->Item("mnu_prt_res")->Enabled() || state_.ui.secondaryMode != 5) return false;
  show();
  return prompter_.Ask({"Would you like to print also the main screen?  ", "Printing Results",
                        rt::Buttons::YesNo, rt::Icon::Question, 1}) == rt::Answer::Yes;
}

void FormShow::DrawView(platform::draw::DrawTarget& target) {
  const std::int16_t mode = state_.ui.secondaryMode;
  if (mode == 0) {
    QApplication::processEvents();
    engine::NullNotchHooks hooks;
    engine::RedrawStressStrainAnalysis(engine::NotchRecordsOf(state_), target, hooks);
  } else if (mode == 2 || mode == 4 || mode == 5 || mode == 6) {
    DrawViewOf(mode, target);
  }
  // Modes 1 and 3 have no view of their own to draw.
}

namespace {

const char* CommandItem(FormShow::Command command) {
  switch (command) {
    case FormShow::Command::kBack: return "mnu_return";
    case FormShow::Command::kPrintScreen: return "mnu_prt";
    case FormShow::Command::kPrintScreenToPrinter: return "mnu_prt_form";
    case FormShow::Command::kPrintSummary: return "mnu_prt_res";
  }
  return "mnu_prt";
}

}  // namespace

void FormShow::EnableCommand(Command command, bool enabled) {
  menus_->Item(CommandItem(command))->SetEnabled(enabled);
}

void FormShow::ShowCommand(Command command, bool visible) {
  menus_->Item(CommandItem(command))->SetVisible(visible);
}

void FormShow::ShowResultsFileCommands(bool visible) {
  for (const char* name : {"sepbar1", "mnu_an_show", "mnu_an_list"}) {
    menus_->Item(name)->SetVisible(visible);
  }
}

void FormShow::SetPrintMenuCaption(const std::string& caption) {
  menus_->Item("mnu_prt1")->SetCaption(caption);
}

void FormShow::SetViewDrawing(std::int16_t mode,
                              std::function<void(platform::draw::DrawTarget&)> draw) {
  viewDrawings_[mode] = std::move(draw);
}

void FormShow::DrawViewOf(std::int16_t mode, platform::draw::DrawTarget& target) {
  const auto it = viewDrawings_.find(mode);
  if (it == viewDrawings_.end() || !it->second) {
    ui::Application::ReportFailure(
        "The program is not wired for this step (\"FormShow view drawing\"). Nothing was "
        "changed.");
    return;
  }
  it->second(target);
}

void FormShow::PrintScreenToPrinter() {
  const bool mainScreen = AskForMainScreen();
  const int copies = printDlg_->TakeCopies();
  ui::PrinterTarget printer(Printer());
  for (int copy = 0; copy < copies; ++copy) {
    printer.SetOrientation(ui::PageOrientation::Landscape);
    printer.SetFontTransparent(true);
    ui::SetMousePointer(this, ui::MousePointer::Hourglass);
    DrawView(printer);
    ui::SetMousePointer(this, ui::MousePointer::Default);
    // One job: every page, and the main screen of each copy, into one PDF file when there is
    // no printer.
    const bool last = copy + 1 == copies;
    const bool withMain = mainScreen;
    bool ok = last && !withMain ? printer.EndDoc() : printer.NextDocument();
    if (ok && withMain) {
      printer.SetOrientation(ui::PageOrientation::Landscape);
      printer.SetFontTransparent(true);
      reports_->DrawMainScreen(printer);
      ok = last ? printer.EndDoc() : printer.NextDocument();
    }
    // The program had no handling for a printer that fails; the failure is reported and the
    // windows stay as they were.
    if (!ok) {
      prompter_.Message("The page could not be printed: " + printer.LastError(), "Print Screen",
                        rt::Icon::Exclamation);
      return;
    }
  }
  ui::TellWrittenFile(printer, prompter_, "Print Screen");
}

void FormShow::PrintScreenToFile() {
  const bool mainScreen = AskForMainScreen();
  const std::string path = AskFileName(kBitmapFilter, true);
  if (path.empty()) return;
  ui::SetMousePointer(this, ui::MousePointer::Hourglass);
  QApplication::processEvents();
  ui::BitmapTarget& picture = main_->Printer2();
  picture.SetSizeTwips(ui::PixelsToTwips(width()), ui::PixelsToTwips(height()));
  picture.Cls();
  DrawView(picture);
  std::string error;
  bool ok = picture.Save(path, &error);
  ui::SetMousePointer(this, ui::MousePointer::Default);
  if (ok && mainScreen) {
    // The last four characters give way to "_m.bmp", whatever they are.
    const std::string second = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + "_m.bmp";
    prompter_.Message("The main screen will be printed to file: " + second, "Printing Results",
                      rt::Icon::Information);
    picture.SetSizeTwips(ui::PixelsToTwips(main_->width()), ui::PixelsToTwips(main_->height()));
    picture.Cls();
    reports_->DrawMainScreen(picture);
    ok = picture.Save(second, &error);
  }
  // The program had no handling for a file that cannot be written; the failure is reported.
  if (!ok) prompter_.Message(error, "Print Screen", rt::Icon::Exclamation);
}

void FormShow::PrintSummaryToPrinter() {
  const int copies = printDlg_->TakeCopies();
  ui::PrinterTarget printer(Printer());
  for (int copy = 0; copy < copies; ++copy) {
    printer.SetOrientation(ui::PageOrientation::Portrait);
    reports_->PrintSummary(printer);
    if (!(copy + 1 == copies ? printer.EndDoc() : printer.NextDocument())) {
      prompter_.Message("The summary could not be printed: " + printer.LastError(),
                        "Print Summary", rt::Icon::Exclamation);
      return;
    }
  }
  ui::TellWrittenFile(printer, prompter_, "Print Summary");
}

void FormShow::PrintSummaryToFile() {
  const std::string path = AskFileName("TIVEN Results (*.txt)|*.txt", true, "txt");
  if (path.empty()) return;
  reports_->WriteSummaryFile(path);
}

// ---- Monte Carlo results files -----------------------------------------------------------------

void FormShow::SaveResults() {
  const std::string path = AskFileName(kResultsFilter, true);
  if (path.empty()) return;
  state_.simulation.savePath = path;
  const simulation::SaveResult result = simulation::SaveMcsResultsAsNotch(state_);
  // A copy that fails leaves the file at the path as it was; the user is told.
  if (!result.ok) prompter_.Message(result.message, "Save to File", rt::Icon::Exclamation);
}

void FormShow::OpenResults() {
  const std::string path = AskFileName(kResultsFilter, false);
  if (path.empty()) return;
  simulation::PrepareOpenedResultsNotch(state_, path);
  mcsResults_->ResetFitCaption();
  state_.simulation.resultsFromFile = 1;
  simulation::EvaluateMcsResultsNotch(state_, prompter_);
  if (state_.simulation.status < 0) {
    // The results file is now the one that could not be evaluated: "Show Last" would draw its
    // header beside the lives of the page before.
    ui::DisableControl(*main_->menus().Item("mnu_MCSres_L"));
    return;
  }
  mcsResults_->ShowMcsResults();
  // No summary belongs to a stored file.
  ui::DisableControl(*menus_->Item("mnu_prt_res"));
  ui::DisableControl(*main_->menus().Item("mnu_result"));
  state_.simulation.resultsFromFile = 1;
}

}  // namespace tiven::shell
