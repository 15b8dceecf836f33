// The crack-loading window: the stored crack-loading table, the K-table of an edge crack or the
// residual-stress table as a row of arrows standing on a grey band (the section), joined by a
// curve, with the crack drawn in red from the left surface and the dimensions of the section
// and of the crack. Beside it the first and last values and the reference stress: value boxes
// on the screen, printed text on a page or bitmap.
//
// Diagram units: the left surface of the section at x = 50, the right one at x = 300, base
// height 20; on the screen the picture spans x 0 to 350 and y 0 (bottom) to 60 (top). The
// value boxes are written into LoadingWindowState like those of the other loading windows,
// their places converted to twips of the picture (Left from its left edge, Top from its
// bottom edge); the frame caption goes to the box "frm_CLO".
#pragma once

#include "kavro/diagrams/loading_diagrams.h"

namespace kavro::diagrams {

inline constexpr platform::draw::Color kDistributionColour = 0xC000C0;  // RGB 192, 0, 192

// Draws the window and copies the shown table into the point-table editor buffer.
void DrawCrackLoading(platform::draw::DrawTarget& target, State& state,
                      LoadingWindowState& window);

// Whether the reference stress is shown for the current display choice, target and modes.
bool CrackLoadingShowsSref(const State& state);

}  // namespace kavro::diagrams
