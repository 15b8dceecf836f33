#include "kavro/results/ui/an_results_page.h"

#include <QLayout>
#include <QMainWindow>

#include "kavro/reports/an_results_reader.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/ui/sif_diagram_view.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/control_lookup.h"

namespace kavro::results {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

template <typename T = QWidget>
T* Child(QObject& parent, const char* name) {
  return parent.findChild<T*>(name);
}

void SetVisible(QWidget* w, bool visible) {
  if (w != nullptr) w->setVisible(visible);
}

}  // namespace

AnResultsPage& AnResultsPage::Of(shell::FormShow& show, QWidget* formMain, State& state,
                                 rt::Prompter& prompter) {
  if (auto* page = show.findChild<AnResultsPage*>("an_results_page")) return *page;
  return *new AnResultsPage(show, formMain, state, prompter);
}

AnResultsPage::AnResultsPage(shell::FormShow& show, QWidget* formMain, State& state,
                             rt::Prompter& prompter)
    : QObject(&show), show_(show), formMain_(formMain), state_(state), prompter_(prompter) {
  setObjectName("an_results_page");
  // The picture of the a-K display and the pop-up "Display", where the window has none yet.
  if (Child<ui::PictureBox>(show_, "pic_geom") == nullptr) {
    auto* geom = new ui::PictureBox("pic_geom", Child(show_, "frm_geom"));
    ui::Move(geom, 120, 240, 11400, 7600);
  }
  ui::RequireControl<ui::PictureBox>(show_, "pic_geom")
      .SetMouseDownHandler([this](const ui::PictureMouseEvent& e) { GeomMouseDown(e.button); });
}

void AnResultsPage::OpenFile() {
  ui::CommonDialog& dialog = show_.PrintDlg();
  dialog.Filter = "a-N Results(*.pro)|*.pro";
  dialog.FilterIndex = 1;
  dialog.FileName.clear();
  dialog.ShowOpen();
  // Cancelled, or a name typed for a file that is not there: the page stays as it is.
  if (dialog.FileName.empty() || !std::filesystem::exists(dialog.FileName)) return;
  // The file of the page is the one the other views read ("&Numeric", Print Summary), as the
  // Open command of the main window stores it.
  state_.resultFiles.anFilePath = dialog.FileName;
  state_.resultFiles.anFolder = std::filesystem::path(dialog.FileName).parent_path().string();
  state_.resultFiles.anDataWarned = 0;
  SetFile(dialog.FileName);
  ShowCrackGrowthResults();
}

void AnResultsPage::SetFile(const std::filesystem::path& file) {
  file_ = file;
  tooManyRowsShown_ = false;
}

void AnResultsPage::ShowCrackGrowthResults() {
  ui::Menus& m = show_.menus();
  show_.EnsureLoaded();
  show_.setWindowState(Qt::WindowNoState);
  // The frame of the report lists and their Draw button go with the geometry frame.
  for (const char* name :
       {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1", "frm_list", "cmd_draw"}) {
    SetVisible(Child(show_, name), false);
  }
  m.Item("mnu_prt")->SetVisible(true);
  for (int i = 0; i <= 2; ++i) SetVisible(Child(show_, ui::ControlName("Res_probT", i).c_str()), false);
  for (int i = 0; i <= 1; ++i) SetVisible(Child(show_, ui::ControlName("Res_prob", i).c_str()), false);
  m.Item("mnu_prt_res")->SetVisible(false);
  m.Item("mnu_prt_res")->SetEnabled(true);
  m.Item("mnu_prt")->SetVisible(true);
  m.Item("mnu_prt")->SetEnabled(true);
  for (const char* name : {"mnu_return", "sepbar1", "mnu_an_show", "mnu_an_list"}) {
    m.Item(name)->SetVisible(true);
  }
  m.Item("mnu_prt1")->SetCaption("&Results");
  m.Item("mnu_an_show")->SetCaption("&Open File...");
  m.Item("mnu_an_list")->SetCaption("&Numeric");
  state_.showMode.mode = shell::show_mode::kAnResults;
  for (const char* name : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand"}) {
    SetVisible(Child(show_, name), false);
  }
  show_.setWindowState(Qt::WindowNoState);
  show_.hide();
  if (formMain_ != nullptr) ui::SetMousePointer(formMain_, ui::MousePointer::Hourglass);
  Draw();
  for (const char* name : {"pic_diag", "pic_diag1", "frm_diag", "frm_diag1"}) {
    SetVisible(Child(show_, name), true);
  }
  if (formMain_ != nullptr) ui::SetMousePointer(formMain_, ui::MousePointer::Default);
  ui::SetMousePointer(&show_, ui::MousePointer::Default);
  show_.show();
  if (formMain_ != nullptr) formMain_->hide();
}

void AnResultsPage::Draw() {
  // The window takes the place and size of the main window.
  ui::EnableControl(*show_.menus().Item("mnu_prt_form"));
  if (formMain_ != nullptr) show_.setGeometry(formMain_->geometry());
  // The client area follows the new size at once, also while the window is hidden.
  if (show_.layout() != nullptr) show_.layout()->activate();
  show_.SetReportingPageLayout(shell::show_mode::kAnResults,
                               [this](bool report) { LayOutAndDraw(report); });
}

void AnResultsPage::LayOutAndDraw(bool report) {
  auto* diag = &ui::RequireControl<ui::PictureBox>(show_, "pic_diag");
  auto* diag1 = &ui::RequireControl<ui::PictureBox>(show_, "pic_diag1");
  auto* frame = &ui::RequireControl<ui::Frame>(show_, "frm_diag");
  auto* frame1 = &ui::RequireControl<ui::Frame>(show_, "frm_diag1");
  const shell::DisplaySettings& display = state_.display;

  // The two frames side by side over the client area, the pictures inside them.
  QWidget* client = show_.centralWidget();
  const double scaleWidth = ui::PixelsToTwips(client->width());
  const double scaleHeight = ui::PixelsToTwips(client->height());
  const double fontScale = display.fontFactor;
  ui::Move(frame, 0, 10, 0.76 * scaleWidth, scaleHeight);
  ui::Move(diag, 0.013 * ui::PixelsToTwips(frame->width()),
           0.04 * ui::PixelsToTwips(frame->height()) / fontScale);
  frame->SetCaption("Crack Growth");
  ui::Move(frame1, ui::PixelsToTwips(frame->width()) + 10, 10, 0.24 * scaleWidth, scaleHeight);
  ui::Move(diag1, 0.04 * ui::PixelsToTwips(frame1->width()), ui::Top(diag));
  SetVisible(Child(show_, "frm_diag2"), false);
  const AnDiagramLayout layout =
      ScreenAnLayout(ui::PixelsToTwips(frame->width()), ui::PixelsToTwips(frame->height()),
                     ui::PixelsToTwips(frame1->width()), display.verticalFactor, fontScale);
  ui::SetWidth(diag, layout.diagramWidth);
  ui::SetHeight(diag, layout.diagramHeight);
  ui::SetWidth(diag1, layout.panelWidth);
  ui::SetHeight(diag1, layout.diagramHeight);
  diag->SyncToWidgetSize();
  diag1->SyncToWidgetSize();

  const AnCurvesOutcome outcome = PlotCrackGrowthCurves(*diag, *diag1, layout, state_, file_);
  if (!outcome.message.empty()) {
    if (!report) return;
    prompter_.Beep();
    prompter_.Message(outcome.message, reports::kAnResultsTitle, rt::Icon::Critical);
    return;
  }
  if (outcome.tooManyRows && !tooManyRowsShown_) {
    tooManyRowsShown_ = true;
    prompter_.Message(kTooManyRowsMessage, kTooManyRowsTitle, rt::Icon::Exclamation);
  }
  fileVersion_ = outcome.fileVersion;
  const bool rightClick = outcome.rightClickDisplay;
  ui::SetMousePointer(diag, rightClick ? ui::MousePointer::Cross : ui::MousePointer::Default);
  ui::SetToolTipText(diag, shell::TipText(display, rightClick ? kRightClickTip : ""));
}

void AnResultsPage::GeomMouseDown(int button) {
  ui::Menus& m = show_.menus();
  if (button != 2 || !m.Item("mnu_an_list")->Visible() ||
      state_.problem.target >= 4) {
    return;
  }
  if (fileVersion_ > -3.4f) return;
  m.Item("pop_aNK(0)")->SetChecked(false);
  m.Item("pop_aNK(1)")->SetChecked(true);
  ui::Menus::PopupMenu(m.Item("pop_disp"));
}

void AnResultsPage::DiagMouseDown(int button) {
  // The a-N diagram's own pop-up: only files that carry the maximum SIF have an a-K display.
  // The pop-up of a probabilistic analysis (with the Weibull display) belongs to the
  // simulation pages.
  if (button != 2 || fileVersion_ > -3.4f ||
      state_.problem.analysisKind != engine::analysis_kind::kDeterministic) {
    return;
  }
  ui::Menus& m = show_.menus();
  m.Item("pop_aNK(0)")->SetCaption("Display a-N");
  m.Item("pop_aNK(1)")->SetCaption("Display a-K");
  m.Item("pop_aNK(0)")->SetChecked(true);
  m.Item("pop_aNK(1)")->SetChecked(false);
  m.Item("pop_aNK(2)")->SetVisible(false);
  ui::Menus::PopupMenu(m.Item("pop_disp"));
}

void AnResultsPage::DisplayAn() {
  ui::Menus& m = show_.menus();
  for (const char* name : {"frm_geom", "cmd_ok", "cmd_cancel", "Label1", "List1", "frm_list",
                           "cmd_draw", "frm_diag", "frm_diag1", "frm_diag2"}) {
    SetVisible(Child(show_, name), false);
  }
  m.Item("mnu_prt")->SetVisible(true);
  m.Item("mnu_prt")->SetEnabled(true);
  m.Item("mnu_prt_res")->SetVisible(false);
  for (const char* name : {"mnu_return", "mnu_an_list", "mnu_an_show"}) {
    m.Item(name)->SetVisible(true);
  }
  state_.showMode.mode = shell::show_mode::kAnResults;
  ui::SetMousePointer(&show_, ui::MousePointer::Hourglass);
  SetVisible(Child(show_, "pic_diag"), true);
  SetVisible(Child(show_, "pic_diag1"), true);
  Draw();
  SetVisible(Child(show_, "frm_diag"), true);
  SetVisible(Child(show_, "frm_diag1"), true);
  ui::SetMousePointer(&show_, ui::MousePointer::Default);
}

void AnResultsPage::DisplayAk() {
  // The a-K display: the page keeps the list and Print Screen, drops the Open command and the
  // a-N pictures, and the a-K diagram of the same file takes the geometry picture.
  ui::Menus& m = show_.menus();
  m.Item("mnu_an_show")->SetVisible(false);
  m.Item("mnu_prt_res")->SetVisible(false);
  m.Item("mnu_an_list")->SetVisible(true);
  m.Item("mnu_prt")->SetVisible(true);
  SetVisible(Child(show_, "pic_diag"), false);
  SetVisible(Child(show_, "pic_diag1"), false);
  SetVisible(Child(show_, "frm_diag"), false);
  SetVisible(Child(show_, "frm_diag1"), false);
  // The window and the picture as the diagrams of the geometry picture lay them out.
  PrepareGeometryPictureDiagram(show_, formMain_, state_);
  auto* frame = &ui::RequireControl<ui::Frame>(show_, "frm_geom");
  auto* geom = &ui::RequireControl<ui::PictureBox>(show_, "pic_geom");
  const shell::DisplaySettings& display = state_.display;
  const MaxSifOutcome outcome = DrawMaxSifDiagram(
      *geom, SifLayoutFor(platform::draw::TargetKind::ScreenPicture, 0, 0, display.fontFactor),
      state_, file_);
  state_.showMode.mode = shell::show_mode::kSifResults;
  if (!outcome.frameCaption.empty()) frame->SetCaption(outcome.frameCaption);
  ui::SetMousePointer(geom, outcome.rightClickDisplay ? ui::MousePointer::Cross
                                                      : ui::MousePointer::Default);
  ui::SetToolTipText(geom, shell::TipText(display, outcome.rightClickDisplay ? kRightClickTip : ""));
  if (!outcome.message.empty()) {
    prompter_.Message(outcome.message, kAkDiagramTitle, rt::Icon::Information);
  }
  ui::SetMousePointer(&show_, ui::MousePointer::Default);
}

void ShowAnResultsPage(shell::FormShow& show, QWidget* formMain, State& state,
                       rt::Prompter& prompter, const std::filesystem::path& anFile) {
  AnResultsPage& page = AnResultsPage::Of(show, formMain, state, prompter);
  page.SetFile(anFile);
  page.ShowCrackGrowthResults();
}

}  // namespace kavro::results
