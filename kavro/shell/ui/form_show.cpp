#include "kavro/shell/ui/form_show.h"

#include <iterator>
#include <map>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>

#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/ui/layout_binder.h"
#include "common/layout/show_window_design.h"
#include "kavro/layout/show_window_places.h"
#include "platform/ui/enable_control.h"

namespace kavro::shell {

namespace ui = platform::ui;

namespace {

// Sends `show` the ShowWindowFittedEvent: the pages that fit their own controls do so.
void TellPagesFitted(QWidget* show) {
  QEvent fitted(ShowWindowFittedEvent());
  QCoreApplication::sendEvent(show, &fitted);
}

}  // namespace

FormShow::FormShow(State& state, QWidget* mainWindow, requests::SecondaryWindowHost& host,
                   requests::SecondaryWindowPages& pages,
                   requests::Answer<requests::RandomVariablePage> randomVariable,
                   requests::Answer<requests::CrackLoadingFiles> editor)
    : QMainWindow(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      mainWindow_(mainWindow),
      host_(host),
      pages_(pages),
      randomVariable_(randomVariable),
      editor_(editor) {
  setObjectName("form_show");
  setWindowTitle("KAVRO  -  Fatigue Life Analysis Program");
  client_ = new QWidget(this);
  client_->setObjectName("form_show_client");
  setCentralWidget(client_);
  ui::SetBackColor(client_, 0x00808000);  // teal
  menus_ = std::make_unique<ui::Menus>(menuBar());
  printDlg_ = std::make_unique<ui::CommonDialog>(this);
  BuildMenus();
  BuildFrames();
  resize(ui::TwipsToPixels(common::layout::kShowWindowWidth),
         ui::TwipsToPixels(common::layout::kShowWindowHeight));
  client_->installEventFilter(this);
}

void FormShow::SetPageLayout(std::int16_t mode, std::function<void()> layout) {
  pageMode_ = mode;
  pageLayout_ = std::move(layout);
  layingOut_ = true;
  pageLayout_();
  layingOut_ = false;
}

void FormShow::SetReportingPageLayout(std::int16_t mode, std::function<void(bool)> layout) {
  SetPageLayout(mode, [layout = std::move(layout), first = true]() mutable {
    layout(first);
    first = false;
  });
}

bool FormShow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize && pageLayout_ && !layingOut_ &&
      state_.showMode.mode == pageMode_) {
    layingOut_ = true;
    pageLayout_();
    layingOut_ = false;
  }
  return QMainWindow::eventFilter(watched, event);
}

void FormShow::BuildMenus() {
  ui::Menus& m = *menus_;
  ui::MenuItem* print = m.Add("mnu_prt1", "&Print");
  ui::MenuItem* screen = m.Add("mnu_prt", "Print &Screen", print);
  m.Add("mnu_prt_form", "to &Printer", screen);
  m.Add("mnu_pbmp", "to &File...", screen);
  ui::MenuItem* summary = m.Add("mnu_prt_res", "Print Su&mmary", print);
  m.Add("mnu_prt_doc", "to &Printer", summary);
  m.Add("mnu_prt_file", "to &File...", summary);
  m.Add("actionSavePicture", "Save &Picture...", print);
  m.Add("actionSaveCsv", "Save &Table (CSV)...", print);
  m.Add("sepbar1", "-", print);
  m.Add("mnu_an_show", "Open &File...", print)->Click = [this] { pages_.OpenResultFile(); };
  m.Add("mnu_an_list", "&Numeric", print);
  m.Add("sep_show2", "-", print);
  m.Add("mnu_prtopt", "Print Set&up...", print);
  ui::MenuItem* copy = m.Add("mnu_CO", "&Screen");
  m.Add("mnu_CopyScreen", "&Copy Screen to Printer", copy);
  ui::MenuItem* back = m.Add("mnu_return", "&Back");
  m.Add("mnu_back", "to &Main menu", back)->Click = [this] { Back(); };
  ui::MenuItem* help = m.Add("mnu_help", "&Help");
  m.Add("mnu_hlp_cont", "&Contents...", help)->Click = [this] {
    host_.ShowHelp();
  };
  // The view pop-up of the results diagram, hidden in the menu bar; the results pages set its
  // captions before they show it, the window hands the choice to the page of the analysis.
  ui::MenuItem* display = m.Add("pop_disp", "Display");
  display->SetVisible(false);
  const char* captions[] = {"Dislpay a-N", "Dsplay a-K", "Dsplay Weibull"};
  for (int i = 0; i < 3; ++i) {
    m.Add("pop_aNK", i, captions[i], display)->Click = [this, i] { pages_.ChooseResultDisplay(i); };
  }
}

void FormShow::BuildFrames() {
  // The views; their contents come from the pages that show them.
  auto frame = [this](const char* name, const char* caption) {
    auto* f = new ui::Frame(client_, name, caption);
    ui::ApplyGeometry(f, common::layout::kShowViewFrame);
    f->hide();
    return f;
  };
  diagramFrame_ = frame("frm_diag", "Crack Growth");
  inputDataFrame_ = frame("frm_diag1", "Input Data");
  geometryFrame_ = frame("frm_geom", "Component & Crack Geometry");
  editorFrame_ = frame("frm_diag2", "Crack Loading");
  randomFrame_ = frame("frm_rand", "Random Variable");
  listFrame_ = frame("frm_list", "Results");
  diagramPicture_ = new ui::PictureBox("pic_diag", diagramFrame_);
  ui::ApplyGeometry(diagramPicture_, common::layout::kShowViewPicture);
  // The picture is also the plot of the point-table editor: while the editor's frame is shown,
  // the views of the results pages are not offered (choosing one would leave the editor for a
  // diagram).
  diagramPicture_->SetMouseDownHandler([this](const ui::PictureMouseEvent& e) {
    if (!editorFrame_->isVisible()) pages_.ResultDiagramMouseDown(e.button);
  });
  inputDataPicture_ = new ui::PictureBox("pic_diag1", inputDataFrame_);
  ui::ApplyGeometry(inputDataPicture_, common::layout::kShowViewPicture);
  // The geometry picture: the sketch of the geometry picker, and the a-K and SIF-versus-crack
  // diagrams; each lays it out when it shows.
  geometryPicture_ = new ui::PictureBox("pic_geom", geometryFrame_);
  list_ = new ui::ListBox(listFrame_, "List1");
  ui::ApplyGeometry(list_, layout::kResultsList);
  listLabel_ = new ui::Label(listFrame_, "Label1", "");
  ui::ApplyGeometry(listLabel_, layout::kResultsListTitle);
  // "&Draw": the density of the random-variable panel while it is shown, else the diagram of
  // the rows a report list shows (or the a-N results page).
  drawButton_ = new ui::CommandButton(client_, "cmd_draw", "&Draw");
  drawButton_->Click = [this] {
    if (randomFrame_->isVisible()) randomVariable_->Draw();
    else pages_.DrawResultDiagram();
  };
  ui::ApplyGeometry(drawButton_, layout::kShowDrawButton);
  drawButton_->hide();
  distributionTag_ = new ui::Label(geometryFrame_, "geom_distr", "");
  ui::ApplyGeometry(distributionTag_, layout::kGeometryDistributionTag);
  distributionTag_->Click = [this] {
    randomVariable_->OpenFromTag(requests::TagGroup::kComponent, 0);
  };
  // Printer2: the hidden picture that Print Screen to a file draws on.
  printer2_ = new ui::PictureBox("Printer2", client_);
  printer2_->SetBorder(ui::PictureBox::Border::None);
  printer2_->hide();
  // OK and Cancel of the geometry picker, which the random-variable panel over it shows as its
  // own; their clicks are the picker's.
  okButton_ = new ui::CommandButton(client_, "cmd_ok", "&OK");
  cancelButton_ = new ui::CommandButton(client_, "cmd_cancel", "&Cancel");
  okButton_->hide();
  cancelButton_->hide();
}

void FormShow::AddPageControl(Page page, QWidget* control) {
  pageControls_.emplace(page, control);
}

void FormShow::ShowPage(Page page) {
  // Each page's use of the window's views: S shown, H hidden, P left to the page (it shows the
  // view when its content needs it). The columns: frm_diag, frm_diag1, frm_geom, frm_diag2,
  // frm_rand, frm_list, pic_diag, pic_diag1, pic_geom, List1, Label1, cmd_draw, cmd_ok,
  // cmd_cancel, geom_distr.
  struct PageViews {
    Page page;
    const char* views;
  };
  static constexpr PageViews kTable[] = {
      {Page::kAnResults, "SSHHHHSSHHHHHHH"},      {Page::kAkView, "HHSHHHHHSHHHHHH"},
      {Page::kSifDiagram, "HHSHHHHHSHHHHHH"},     {Page::kReportList, "HHHHHSHHHSSPHHH"},
      {Page::kMcsResults, "SSHHHHSSHHHHHHH"},     {Page::kGeometryPicker, "HHSHHHHHSHHHSSP"},
      {Page::kPointTable, "SHHSHHSHHHHHHHH"},     {Page::kRandomVariable, "HHHHSHHHHHHSSSH"},
  };
  QWidget* const views[] = {diagramFrame_,   inputDataFrame_,  geometryFrame_, editorFrame_,
                            randomFrame_,    listFrame_,       diagramPicture_, inputDataPicture_,
                            geometryPicture_, list_,           listLabel_,     drawButton_,
                            okButton_,       cancelButton_,    distributionTag_};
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

ui::MenuItem& FormShow::CommandItem(Command command) const {
  static const std::map<Command, const char*> kItems = {
      {Command::kPrintMenu, "mnu_prt1"},     {Command::kPrintScreen, "mnu_prt"},
      {Command::kPrintScreenToPrinter, "mnu_prt_form"},
      {Command::kPrintSummary, "mnu_prt_res"}, {Command::kFileSeparator, "sepbar1"},
      {Command::kOpenFile, "mnu_an_show"},   {Command::kNumeric, "mnu_an_list"},
      {Command::kBack, "mnu_return"},
  };
  return *menus_->Item(kItems.at(command));  // Item throws on a name the window lacks
}

void FormShow::ApplyCommands(const PageCommands& commands) {
  for (const CommandState& c : commands) {
    ui::MenuItem& item = CommandItem(c.command);
    if (c.visible) item.SetVisible(*c.visible);
    if (c.enabled) item.SetEnabled(*c.enabled);
    if (c.caption) item.SetCaption(*c.caption);
  }
}

void FormShow::ShowCommand(Command command, bool visible) { CommandItem(command).SetVisible(visible); }

void FormShow::EnableCommand(Command command, bool enabled) {
  if (enabled) ui::EnableControl(CommandItem(command));
  else ui::DisableControl(CommandItem(command));
}

bool FormShow::CommandVisible(Command command) const { return CommandItem(command).Visible(); }
bool FormShow::CommandEnabled(Command command) const { return CommandItem(command).Enabled(); }

ui::MenuItem& FormShow::DisplayItem(int index) const { return *menus_->Item("pop_aNK", index); }

void FormShow::PopUpDisplay() const { ui::Menus::PopupMenu(menus_->Item("pop_disp")); }

void FormShow::EnsureLoaded() {
  if (loaded_) {
    // Used before the start-up knew the screen (the windows wired to it are built early): its
    // controls are fitted once the factors are known.
    if (FitShowWindowToScreen(this, state_.display, fit_, false)) TellPagesFitted(this);
    return;
  }
  loaded_ = true;
  host_.HideAbout();
  SetLoadValues();
  // The controls fitted to the screen, from their design values.
  FitShowWindowToScreen(this, state_.display, fit_, true);
  TellPagesFitted(this);
}

void FormShow::SetLoadValues() {
  // The weld Kt of the cover plate, stiffener and gusset counts as computed from the weld
  // dimensions again.
  for (int joint = 3; joint <= 5; ++joint) state_.geometry.weldKtMark[joint] = " (C)";
  distributionTag_->SetCaption(kNoDistributionTag);
  // Start-up disables Print Screen > "to &Printer" until a view is shown.
  ui::DisableControl(*menus_->Item("mnu_prt_form"));
}

bool FormShow::Unload() {
  if (mainWindow_ != nullptr) ui::SetMousePointer(mainWindow_, ui::MousePointer::Default);
  hide();
  if (mainWindow_ != nullptr) mainWindow_->show();
  if (mainWindow_ != nullptr && !mainWindow_->isVisible()) return false;
  ui::SetToolTipText(diagramPicture_, "");
  // Unloading drops what the window held: the next use loads it afresh.
  printDlg_ = std::make_unique<ui::CommonDialog>(this);
  loaded_ = false;
  return true;
}

void FormShow::closeEvent(QCloseEvent* event) {
  if (!editor_->MayLeaveWindow()) {
    event->ignore();
    return;
  }
  if (Unload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void FormShow::mousePressEvent(QMouseEvent* event) {
  host_.HideAbout();
  QMainWindow::mousePressEvent(event);
}

void FormShow::Back() {
  if (!editor_->MayLeaveWindow()) return;
  setWindowState(Qt::WindowNoState);
  if (mainWindow_ != nullptr) {
    mainWindow_->show();
    ui::SetMousePointer(mainWindow_, ui::MousePointer::Default);
  }
  hide();
}

void FormShow::ShowMainWindow() {
  hide();
  mainWindow_->show();
}

std::string FormShow::SaveDialog(const std::string& filter) {
  EnsureLoaded();
  platform::ui::CommonDialog& dlg = PrintDlg();
  dlg.Filter = filter;
  dlg.Flags = platform::ui::kOverwritePrompt | platform::ui::kHideReadOnly;
  dlg.FileName.clear();
  dlg.ShowSave();
  return dlg.FileName;
}

void FormShow::SetFileDialogFolder(const std::string& folder) {
  EnsureLoaded();
  PrintDlg().InitDir = folder;
}

void FormShow::HideSecondaryWindow() {
  EnsureLoaded();
  hide();
  mainWindow_->show();
}

}  // namespace kavro::shell
