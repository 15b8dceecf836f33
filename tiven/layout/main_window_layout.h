// The layout model of the main window of tiven: the design place, size and font size of every
// control this layout knows, for a main window of 12000 x 9000 twips, and ArrangeWindows, the
// placement of its panels and of the warranty dialog for the actual window size.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/layout_model.h"
#include "platform/runtime/screen_scale.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;
using platform::runtime::ScaleFactors;

using platform::runtime::FrameInfo;

// The frames of the main window in creation order: the quarter windows, the panels, the
// loading previews and the group frames inside the panels.
const std::vector<FrameInfo>& MainWindowFrames();

// Design values of every control of the main window and of the warranty dialog ("Dialog",
// "Dialog_Text", "Dialog_OKButton", "Dialog_CancelButton").
LayoutModel MainWindowDesign();
// Adds the option buttons of the Analysis Options panel (MainWindowDesign calls it).
void AddAnalysisOptionsDesign(LayoutModel& model);

// Places and sizes the panels of the main window and the warranty dialog from their design
// values and the factors. `scaleWidth` and `scaleHeight` are the inner size of the main window
// in twips, `outerWidth` and `outerHeight` its whole size (the Control Output panel is placed
// by those). Runs once at start-up, whatever the factors, on the design values.
void ArrangeWindows(LayoutModel& model, const ScaleFactors& f, double scaleWidth,
                    double scaleHeight, double outerWidth, double outerHeight);

// The width in twips of the data box's title boxes (subject, loading, material) as the data
// box is drawn: a title's width, 3000 twips across the design window, times the window's
// width factor `horizontalFactor`, but no wider than the picture (`pictureWidth`) leaves
// right of the box's left edge `boxLeft` less the margin `margin` the rows keep at its left.
// (The start-up design holds 900 twips until the box is first drawn.) A longer title ends in
// "..." in its box.
double DataBoxTitleWidth(double horizontalFactor, double pictureWidth, double boxLeft,
                         double margin);

}  // namespace tiven::layout
