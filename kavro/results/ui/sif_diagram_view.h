// The SIF-versus-crack diagram of the K-a target on the screen: the secondary window laid out
// over the main window with the diagram in the geometry picture pic_geom of frm_geom, and the
// "&Draw" button (cmd_draw) of the report lists, which draws the diagram of the rows shown.
#pragma once

#include "kavro/requests/secondary_window_views.h"

#include <string>

class QWidget;

namespace kavro {
struct State;
}

namespace kavro::results {

class AnResultsPage;

// Lays the secondary window out for a diagram in pic_geom (the set-up the SIF-versus-crack and
// a-K diagrams share): the window at 0.1 of the main window's height and width from the
// screen's top left and 0.8 of them in size; the other frames, OK and Cancel, Draw, the list
// and the picker's fields hidden; frm_geom over the client area and pic_geom in it, 0.975 of
// its width, (0.87 + 0.06 scaleY) of its height, in the diagram colour; Print Screen "to
// &Printer" enabled.
// `page` is the page shown (the a-K view or the SIF-versus-crack diagram).
void PrepareGeometryPictureDiagram(requests::SecondaryWindowViews& show,
                                   requests::ShowWindowPage page, QWidget* formMain,
                                   const State& state);

// The set-up above, then the diagram of the K-a table drawn on pic_geom. `crackSizeWord` names
// the crack-size axis ("Depth" or "Length", as the list of the table left it). False when the
// table could not be read whole (what was drawn up to then stays, without a message).
bool ShowSifVersusCrackDiagram(requests::SecondaryWindowViews& show, QWidget* formMain,
                               State& state, const std::string& crackSizeWord);

// "&Draw" of the secondary window while the random-variable panel is not shown. In the SIF mode
// it draws the a-K diagram of the a-N results file when one is shown, else the SIF-versus-crack
// diagram of the K-a table, with "&Numeric" offered to go back to the list and "Open
// &File..." and "Print Su&mmary" hidden; in the other modes it shows the a-N results page.
void DrawResultDiagram(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                       AnResultsPage& anPage);

}  // namespace kavro::results
