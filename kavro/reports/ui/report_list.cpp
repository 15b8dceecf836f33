/*
 * Reads a results file from disk and shows its rows in the list of the secondary window.
 * ListAnReport and ListSifVersusCrackTable each read first, and on a refused file they give the
 * message and return false before any layout starts. On success they set the show mode in the
 * shared State, build the captions and rows, then call PrepareReportList and FillAndShow. That
 * order matters: the first hides the window and empties the list, the second appends the rows and
 * shows the window.
 */
#include "kavro/reports/ui/report_list.h"

#include <QMainWindow>
#include <QWidget>

#include "kavro/engine/ka_table.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/sif_table.h"
#include "kavro/layout/show_window_places.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"

namespace kavro::reports {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

using Command = requests::ShowWindowCommand;

// The rows of a list, then the window shown and raised; "Print &Screen" has nothing to print.
void FillAndShow(requests::SecondaryWindowViews& show, const std::string& caption,
                 const std::vector<std::string>& rows) {
  show.ListLabel().SetCaption(caption);
  ui::ListBox& box = show.List();
  // AddItem appends, so the list must already be empty; PrepareReportList clears it, otherwise the
  // rows of an earlier report would stay on top.
  for (const std::string& row : rows) box.AddItem(row);
  // Ends the hourglass that ListAnReport sets before it reads the file.
  ui::SetMousePointer(&show.Window(), ui::MousePointer::Default);
  show.Window().show();
  show.Window().raise();
  show.EnableCommand(Command::kPrintScreen, false);
}

}  // namespace

void PrepareReportList(requests::SecondaryWindowViews& show, QWidget* formMain,
                       const shell::DisplaySettings& display, const std::string& title,
                       bool drawVisible) {
  show.EnsureLoaded();
  // A maximized or minimized window would not keep the size set below, so it goes back to the
  // normal state first.
  show.Window().setWindowState(Qt::WindowNoState);
  show.Window().hide();
  if (formMain != nullptr) formMain->show();
  const auto colour = static_cast<platform::draw::Color>(display.materialColour);
  ui::Label* label = &show.ListLabel();
  ui::ListBox* list = &show.List();
  ui::SetBackColor(label, colour);
  ui::SetBackColor(list, colour);
  show.ShowPage(requests::ShowWindowPage::kReportList);
  ui::Frame* frame = &show.ListFrame();

  // Sizes in twips, each from the size set just before it. The window's place is the product
  // itself, not an offset from the main window.
  if (formMain != nullptr) {
    const double mainHeight = ui::PixelsToTwips(formMain->height());
    const double mainWidth = ui::PixelsToTwips(formMain->width());
    ui::ApplyGeometry(&show.Window(), layout::ReportWindowPlace(mainWidth, mainHeight));
  }
  // Read back after the move, so the frame follows the size the window really has. Without a main
  // window this is the size it had before. A main window of 12000 x 9000 twips gives 7200 x 5400
  // here, and a frame of 5760 x 3240.
  const double windowHeight = ui::PixelsToTwips(show.Window().height());
  const double windowWidth = ui::PixelsToTwips(show.Window().width());
  {
    ui::ApplyGeometry(frame, layout::ReportFramePlace(windowWidth, windowHeight));
    frame->SetCaption(title);
    const double frameHeight = ui::PixelsToTwips(frame->height());
    const double frameWidth = ui::PixelsToTwips(frame->width());
    ui::ApplyGeometry(label, layout::ReportTitlePlace(frameWidth, frameHeight,
                                                      ui::PixelsToTwips(label->height())));
    ui::ApplyGeometry(list, layout::ReportListPlace(frameWidth, frameHeight));
  }
  list->Clear();
  QWidget& draw = show.DrawButton();
  // Taken from the window's size, not the frame's: 0.76 x 7200 = 5472 and 0.75 x 5400 = 4050. Only
  // the corner is set; the button keeps its size.
  const rt::ControlGeometry drawCorner = layout::ReportDrawCorner(windowWidth, windowHeight);
  ui::Move(&draw, drawCorner.left, drawCorner.top);
  draw.raise();
  draw.setVisible(drawVisible);
}

bool ListAnReport(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                  rt::Prompter& prompter, AnReport report) {
  const bool maxSif = report == AnReport::kMaxSif;
  ui::SetMousePointer(&show.Window(), ui::MousePointer::Hourglass);
  const AnReadOptions options =
      maxSif ? MaxSifReadOptions(ReportDestination::kPrinter, state.run.resultRowLimit)
             : LifeReadOptions(ReportDestination::kPrinter, state.run.resultRowLimit);
  // The file is read again on each call, since the options depend on the report.
  const AnResultsFile file = ReadAnResultsFile(state.resultFiles.anFilePath, options);
  // The life list keeps the two-point flag of the file for itself.
  ApplyAnResultsToShared(file, state, false, !maxSif);
  if (!file.accepted) {
    // This path never reaches FillAndShow, so it must reset the pointer itself, and before the
    // message waits for an answer.
    ui::SetMousePointer(&show.Window(), ui::MousePointer::Default);
    prompter.Beep();
    prompter.Message(file.message, kAnResultsTitle, rt::Icon::Critical);
    return false;
  }
  // Set only once the file is accepted, so a refusal leaves the earlier mode in place.
  state.showMode.mode = maxSif ? shell::show_mode::kSifResults : shell::show_mode::kAnResults;
  const ReportList list =
      maxSif ? MaxSifVersusCrackList(file, state.display) : LifeVersusCrackList(file, state.display);
  PrepareReportList(show, formMain, state.display, list.frameCaption, list.drawVisible);
  show.DrawButton().setEnabled(list.drawEnabled);
  if (maxSif) show.EnableCommand(Command::kPrintSummary, true);
  FillAndShow(show, list.caption, list.rows);
  return true;
}

bool ListSifVersusCrackTable(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                             rt::Prompter& prompter) {
  // resultRowCount is the number of crack steps, one less than the rows: 0.5 to 8 mm in steps of
  // 0.5 gives 15 and 16 rows.
  const KaTable table =
      ReadKaTable(engine::KaTablePath(state.run), state.run.resultRowCount, state.geometry);
  if (!table.accepted) {
    prompter.Beep();
    prompter.Message(table.message, kKaResultsTitle, rt::Icon::Critical);
    return false;
  }
  state.showMode.mode = shell::show_mode::kSifResults;
  const SifTableSettings settings{state.display, state.geometry, state.problem.residualStress,
                                  state.crack.finalCrack, SifTableCrackWord(state.geometry)};
  const SifList list = SifVersusCrackList(table, settings);
  // Five crack steps or more (six rows) make a diagram worth drawing.
  PrepareReportList(show, formMain, state.display, list.frameCaption,
                    state.run.resultRowCount >= 5);
  // Visibility alone decides here whether a diagram can be asked for: with 3 steps the button is
  // enabled but stays hidden.
  show.DrawButton().setEnabled(true);
  show.ApplyCommands({{Command::kPrintScreen, false, {}, {}},
                      {Command::kPrintSummary, true, true, {}}});
  FillAndShow(show, list.caption, list.rows);
  return true;
}

}  // namespace kavro::reports
