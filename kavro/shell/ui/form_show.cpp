#include "kavro/state.h"
#include "kavro/shell/ui/form_show.h"

#include <map>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>

#include "kavro/shell/startup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/control_lookup.h"

namespace kavro::shell {

namespace ui = platform::ui;

FormShow::FormShow(State& state, QWidget* mainWindow, requests::SecondaryWindowHost& host,
                   requests::SecondaryWindowPages& pages)
    : QMainWindow(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      mainWindow_(mainWindow),
      host_(host),
      pages_(pages) {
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
  resize(ui::TwipsToPixels(12000), ui::TwipsToPixels(9000));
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
  // The views; their contents come from the subsystems that open them.
  struct View {
    const char* name;
    const char* caption;
  };
  const View views[] = {{"frm_diag", "Crack Growth"},
                        {"frm_diag1", "Input Data"},
                        {"frm_geom", "Component & Crack Geometry"},
                        {"frm_diag2", "Crack Loading"},
                        {"frm_rand", "Random Variable"},
                        {"frm_list", "Results"}};
  std::map<std::string, ui::Frame*> frames;
  for (const View& v : views) {
    auto* frame = new ui::Frame(client_, v.name, v.caption);
    ui::Move(frame, 120, 120, 11640, 8000);
    frame->hide();
    frames[v.name] = frame;
  }
  auto* diag = new ui::PictureBox("pic_diag", frames.at("frm_diag"));
  ui::Move(diag, 120, 240, 11400, 7600);
  // The picture is also the plot of the point-table editor: while the editor's frame is shown,
  // the views of the results pages are not offered (choosing one would leave the editor for a
  // diagram).
  ui::Frame* editor = frames.at("frm_diag2");
  diag->SetMouseDownHandler([this, editor](const ui::PictureMouseEvent& e) {
    if (!editor->isVisible()) pages_.ResultDiagramMouseDown(e.button);
  });
  auto* diag1 = new ui::PictureBox("pic_diag1", frames.at("frm_diag1"));
  ui::Move(diag1, 120, 240, 11400, 7600);
  auto* list = new ui::ListBox(frames.at("frm_list"), "List1");
  ui::Move(list, 120, 480, 11400, 7400);
  auto* listLabel = new ui::Label(frames.at("frm_list"), "Label1", "");
  ui::Move(listLabel, 120, 240, 11400, 240);
  // "&Draw": the density of the random-variable panel while it is shown, else the diagram of
  // the rows a report list shows (or the a-N results page).
  drawButton_ = new ui::CommandButton(client_, "cmd_draw", "&Draw");
  ui::Frame* randomVariable = frames.at("frm_rand");
  drawButton_->Click = [this, randomVariable] {
    if (randomVariable->isVisible()) pages_.DrawRandomVariable();
    else pages_.DrawResultDiagram();
  };
  ui::Move(drawButton_, 9000, 6750, 1215, 375);
  drawButton_->hide();
  distributionTag_ = new ui::Label(frames.at("frm_geom"), "geom_distr", "");
  ui::Move(distributionTag_, 9000, 480, 600, 240);
  distributionTag_->Click = [this] {
    pages_.OpenFromDistributionTag(requests::TagGroup::kComponent, 0);
  };
  for (int i = 1; i <= 6; ++i) {
    auto* box = new ui::TextBox(frames.at("frm_geom"), ui::ControlName("txt_geom", i));
    ui::Move(box, 9000, 720 + 360 * i, 1200, 285);
  }
  // Printer2: the hidden picture that Print Screen to a file draws on.
  printer2_ = new ui::PictureBox("Printer2", client_);
  printer2_->SetBorder(ui::PictureBox::Border::None);
  printer2_->hide();
}

void FormShow::EnsureLoaded() {
  if (loaded_) {
    // Used before the start-up knew the screen (the windows wired to it are built early): its
    // controls are fitted once the factors are known.
    if (FitShowWindowToScreen(this, state_.display, fit_, false)) {
      for (const auto& scale : onLoad) scale();
    }
    return;
  }
  loaded_ = true;
  host_.HideAbout();
  SetLoadValues();
  // The controls fitted to the screen, from their design values.
  FitShowWindowToScreen(this, state_.display, fit_, true);
  for (const auto& scale : onLoad) scale();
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
  ui::SetToolTipText(&ui::RequireControl(*this, "pic_diag"), "");
  // Unloading drops what the window held: the next use loads it afresh.
  printDlg_ = std::make_unique<ui::CommonDialog>(this);
  loaded_ = false;
  return true;
}

void FormShow::closeEvent(QCloseEvent* event) {
  if (!pages_.MayLeaveSecondaryWindow()) {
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
  if (!pages_.MayLeaveSecondaryWindow()) return;
  setWindowState(Qt::WindowNoState);
  if (mainWindow_ != nullptr) {
    mainWindow_->show();
    ui::SetMousePointer(mainWindow_, ui::MousePointer::Default);
  }
  hide();
}

}  // namespace kavro::shell
