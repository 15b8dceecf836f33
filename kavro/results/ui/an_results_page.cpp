#include "kavro/results/ui/an_results_page.h"

#include <QLayout>
#include <QMainWindow>

#include "kavro/reports/an_results_reader.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/ui/sif_diagram_view.h"
#include "kavro/layout/show_window_places.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "kavro/state.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"

namespace kavro::results {

namespace ui = platform::ui;
namespace rt = platform::runtime;

using Command = requests::ShowWindowCommand;
using Page = requests::ShowWindowPage;

AnResultsPage::AnResultsPage(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                             rt::Prompter& prompter)
    : QObject(&show.Window()),
      show_(show),
      formMain_(formMain),
      state_(state),
      prompter_(prompter) {
  setObjectName("an_results_page");
  // The right button on the a-K display goes back to the a-N display.
  show_.GeometryPicture().SetMouseDownHandler(
      [this](const ui::PictureMouseEvent& e) { GeomMouseDown(e.button); });
}

void AnResultsPage::ShowFile(const std::filesystem::path& anFile) {
  SetFile(anFile);
  ShowCrackGrowthResults();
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

void AnResultsPage::ShowAnFile() { ShowFile(state_.resultFiles.anFilePath); }

void AnResultsPage::ShowCrackGrowthResults() {
  show_.EnsureLoaded();
  show_.Window().setWindowState(Qt::WindowNoState);
  show_.ApplyCommands({
      {Command::kPrintScreen, true, true, {}},
      {Command::kPrintSummary, false, true, {}},
      {Command::kBack, true, {}, {}},
      {Command::kFileSeparator, true, {}, {}},
      {Command::kOpenFile, true, {}, "&Open File..."},
      {Command::kNumeric, true, {}, "&Numeric"},
      {Command::kPrintMenu, {}, {}, "&Results"},
  });
  state_.showMode.mode = shell::show_mode::kAnResults;
  show_.ShowPage(Page::kAnResults);
  show_.Window().hide();
  if (formMain_ != nullptr) ui::SetMousePointer(formMain_, ui::MousePointer::Hourglass);
  Draw();
  if (formMain_ != nullptr) ui::SetMousePointer(formMain_, ui::MousePointer::Default);
  ui::SetMousePointer(&show_.Window(), ui::MousePointer::Default);
  show_.Window().show();
  if (formMain_ != nullptr) formMain_->hide();
}

void AnResultsPage::Draw() {
  // The window takes the place and size of the main window.
  show_.EnableCommand(Command::kPrintScreenToPrinter, true);
  if (formMain_ != nullptr) show_.Window().setGeometry(formMain_->geometry());
  // The client area follows the new size at once, also while the window is hidden.
  if (show_.Window().layout() != nullptr) show_.Window().layout()->activate();
  show_.SetReportingPageLayout(shell::show_mode::kAnResults,
                               [this](bool report) { LayOutAndDraw(report); });
}

void AnResultsPage::LayOutAndDraw(bool report) {
  ui::PictureBox* diag = &show_.DiagramPicture();
  ui::PictureBox* diag1 = &show_.InputDataPicture();
  ui::Frame* frame = &show_.DiagramFrame();
  ui::Frame* frame1 = &show_.InputDataFrame();
  const shell::DisplaySettings& display = state_.display;

  // The two frames side by side over the client area, the pictures inside them.
  QWidget* client = show_.Window().centralWidget();
  const double scaleWidth = ui::PixelsToTwips(client->width());
  const double scaleHeight = ui::PixelsToTwips(client->height());
  const double fontScale = display.fontFactor;
  ui::ApplyGeometry(frame, layout::DiagramFramePlace(scaleWidth, scaleHeight));
  const rt::ControlGeometry corner = layout::AnDiagramCorner(
      ui::PixelsToTwips(frame->width()), ui::PixelsToTwips(frame->height()), fontScale);
  ui::Move(diag, corner.left, corner.top);
  frame->SetCaption("Crack Growth");
  ui::ApplyGeometry(frame1, layout::InputDataFramePlace(ui::PixelsToTwips(frame->width()),
                                                        scaleWidth, scaleHeight));
  ui::Move(diag1, layout::AnInputDataLeft(ui::PixelsToTwips(frame1->width())), ui::Top(diag));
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
  if (button != 2 || !show_.CommandVisible(Command::kNumeric) || state_.problem.target >= 4) {
    return;
  }
  if (fileVersion_ > -3.4f) return;
  show_.DisplayItem(0).SetChecked(false);
  show_.DisplayItem(1).SetChecked(true);
  show_.PopUpDisplay();
}

void AnResultsPage::DiagMouseDown(int button) {
  // The a-N diagram's own pop-up: only files that carry the maximum SIF have an a-K display.
  // The pop-up of a probabilistic analysis (with the Weibull display) belongs to the
  // simulation pages.
  if (button != 2 || fileVersion_ > -3.4f ||
      state_.problem.analysisKind != engine::analysis_kind::kDeterministic) {
    return;
  }
  show_.DisplayItem(0).SetCaption("Display a-N");
  show_.DisplayItem(1).SetCaption("Display a-K");
  show_.DisplayItem(0).SetChecked(true);
  show_.DisplayItem(1).SetChecked(false);
  show_.DisplayItem(2).SetVisible(false);
  show_.PopUpDisplay();
}

void AnResultsPage::DisplayAn() {
  show_.ApplyCommands({
      {Command::kPrintScreen, true, true, {}},
      {Command::kPrintSummary, false, {}, {}},
      {Command::kBack, true, {}, {}},
      {Command::kNumeric, true, {}, {}},
      {Command::kOpenFile, true, {}, {}},
  });
  state_.showMode.mode = shell::show_mode::kAnResults;
  ui::SetMousePointer(&show_.Window(), ui::MousePointer::Hourglass);
  show_.ShowPage(Page::kAnResults);
  Draw();
  ui::SetMousePointer(&show_.Window(), ui::MousePointer::Default);
}

void AnResultsPage::DisplayAk() {
  // The a-K display: the page keeps the list and Print Screen, drops the Open command and the
  // a-N pictures, and the a-K diagram of the same file takes the geometry picture.
  show_.ApplyCommands({
      {Command::kOpenFile, false, {}, {}},
      {Command::kPrintSummary, false, {}, {}},
      {Command::kNumeric, true, {}, {}},
      {Command::kPrintScreen, true, {}, {}},
  });
  // The window and the picture as the diagrams of the geometry picture lay them out.
  PrepareGeometryPictureDiagram(show_, Page::kAkView, formMain_, state_);
  ui::Frame* frame = &show_.GeometryFrame();
  ui::PictureBox* geom = &show_.GeometryPicture();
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
  ui::SetMousePointer(&show_.Window(), ui::MousePointer::Default);
}

}  // namespace kavro::results
