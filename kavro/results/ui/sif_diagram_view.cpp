/*
 * Lays out the secondary window around the geometry picture and decides which result diagram goes
 * into it. The draw command branches on the show mode: outside the SIF mode the a-N results page
 * takes over; inside it the menus are set, then either that page shows its a-K display or the K-a
 * table is drawn here. Places are worked out in twips from sizes just applied, going from the main
 * window to the window, client area, frame and picture, so the layout steps must keep their order.
 */
#include "kavro/results/ui/sif_diagram_view.h"

#include <QMainWindow>
#include <QLayout>
#include <QRect>

#include "kavro/reports/sif_table.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/layout/show_window_places.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"

namespace kavro::results {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// The secondary window's own background (teal), as the window is built.
constexpr platform::draw::Color kShowWindowBackColour = 0x00808000;

}  // namespace

void PrepareGeometryPictureDiagram(requests::SecondaryWindowViews& show,
                                   requests::ShowWindowPage page, QWidget* formMain,
                                   const State& state) {
  show.EnsureLoaded();
  const shell::DisplaySettings& display = state.display;
  ui::Frame* frame = &show.GeometryFrame();
  ui::PictureBox* picture = &show.GeometryPicture();
  show.ShowPage(page);
  // The window's own teal behind the frame, whatever page coloured it last (the Monte Carlo
  // page paints it brown).
  ui::SetBackColor(show.Window().centralWidget(), kShowWindowBackColour);
  ui::SetBackColor(picture, static_cast<platform::draw::Color>(display.diagramColour));
  // Without a main window there is nothing to measure against: the secondary window keeps its
  // size, and the frame and picture are fitted to the client area it already has.
  if (formMain != nullptr) {
    const double mainHeight = ui::PixelsToTwips(formMain->height());
    const double mainWidth = ui::PixelsToTwips(formMain->width());
    ui::ApplyGeometry(&show.Window(), layout::GeometryDiagramWindowPlace(mainWidth, mainHeight));
    // The client area follows the new size at once, also while the window is hidden (a
    // hidden window's layout is not activated by itself).
    if (show.Window().layout() != nullptr)
      show.Window().layout()->setGeometry(QRect(QPoint(0, 0), show.Window().size()));
  }
  ui::SetLeft(&show.OkButton(),
              layout::GeometryPickerOkLeft(ui::PixelsToTwips(show.Window().width())));
  show.EnableCommand(requests::ShowWindowCommand::kPrintScreenToPrinter, true);
  // The frame over the client area, the picture inside it.
  QWidget* client = show.Window().centralWidget();
  const double clientWidth = ui::PixelsToTwips(client->width());
  const double clientHeight = ui::PixelsToTwips(client->height());
  ui::ApplyGeometry(frame, layout::GeometryDiagramFramePlace(clientWidth, clientHeight));
  // Read back from the frame instead of the computed place, so that the picture is fitted to the
  // whole pixels the frame really got.
  const double fw = ui::PixelsToTwips(frame->width());
  const double fh = ui::PixelsToTwips(frame->height());
  ui::ApplyGeometry(picture, layout::GeometryDiagramPicturePlace(fw, fh, display.fontFactor,
                                                                 display.verticalFactor));
  // Has to follow the last change of the picture's size and come before the drawing.
  picture->SyncToWidgetSize();
}

bool ShowSifVersusCrackDiagram(requests::SecondaryWindowViews& show, QWidget* formMain,
                               State& state, const std::string& crackSizeWord) {
  PrepareGeometryPictureDiagram(show, requests::ShowWindowPage::kSifDiagram, formMain, state);
  show.GeometryFrame().SetCaption("SIF versus Crack " + crackSizeWord);
  ui::PictureBox* picture = &show.GeometryPicture();
  // The zeros stand where a bitmap target gives its width and height in twips, such as 15000 and
  // 9600.
  const bool drawn = DrawSifVersusCrackDiagram(
      *picture,
      SifLayoutFor(platform::draw::TargetKind::ScreenPicture, 0, 0, state.display.fontFactor),
      state, crackSizeWord);
  // Reached whether or not the table was read whole, so a failed read does not leave the hourglass
  // on.
  ui::SetMousePointer(&show.Window(), ui::MousePointer::Default);
  return drawn;
}

void DrawResultDiagram(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                       AnResultsPage& anPage) {
  using Command = requests::ShowWindowCommand;
  if (state.showMode.mode != shell::show_mode::kSifResults) {
    anPage.ShowCrackGrowthResults();
    return;
  }
  ui::SetMousePointer(&show.Window(), ui::MousePointer::Hourglass);
  show.ApplyCommands({{Command::kPrintScreen, true, true, {}}});
  // Hidden while the menus, size and diagram change, and shown again at the end; the set-up
  // therefore has to lay out a hidden window.
  show.Window().hide();
  show.ApplyCommands({
      {Command::kNumeric, true, {}, {}},
      {Command::kFileSeparator, true, {}, {}},
      {Command::kPrintMenu, {}, {}, "&Results"},
      {Command::kOpenFile, false, {}, {}},
      {Command::kPrintSummary, false, {}, {}},
  });
  if (state.showMode.AnFileShown()) {
    anPage.DisplayAk();
  } else {
    // The result is not used: a table that could not be read whole still brings up the window.
    ShowSifVersusCrackDiagram(show, formMain, state, reports::SifTableCrackWord(state.geometry));
  }
  show.Window().show();
  show.Window().raise();
}

}  // namespace kavro::results
