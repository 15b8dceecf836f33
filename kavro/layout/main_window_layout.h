// The layout model of the main window of kavro: the design place, size and font size of every
// control this layout knows, for a main window of 12000 x 9000 twips, and ArrangeWindows, the
// placement of its panels and of the warranty dialog for the actual window size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kavro/layout/screen_scale.h"
#include "platform/runtime/layout_model.h"

namespace kavro::layout {

using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;

using platform::runtime::FrameInfo;

// The frames of the main window in creation order: the panels, the quarter windows, the loading
// previews, and the group frames inside the panels.
const std::vector<FrameInfo>& MainWindowFrames();

// Design values of every control of the main window and of the warranty dialog ("Dialog",
// "Dialog_Text", "Dialog_OKButton", "Dialog_CancelButton").
LayoutModel MainWindowDesign();
// The option buttons of the Analysis Options panel (analysis_options_layout.cpp).
void AddAnalysisOptionsDesign(LayoutModel& model);
// The controls of the Component and Crack Geometry panel (geometry_panel_layout.cpp).
void AddGeometryPanelDesign(LayoutModel& model);
// The labels, boxes and run display of the data box (data_box_layout.cpp).
void AddDataBoxDesign(LayoutModel& model);
// The width in twips of the data box's final-crack box Crack_aT(1) when a run writes its result
// there: 110 twips a character and one more, times the font factor (below 1 for the narrow
// captions).
float FinalCrackBoxWidth(std::size_t characters, float fontFactor);
// The running display of a growth run in the bottom left of the data-box picture of this size
// (twips), below the crack rows: the header CRshow, the line and the bar, and the two buttons
// side by side at their right.
void AddRunningDisplay(LayoutModel& model, double pictureWidth, double pictureHeight);

// Places and sizes the panels of the main window and the warranty dialog from their design
// values and the factors, with `scaleWidth` and `scaleHeight` the inner size of the main window
// in twips. Runs once at start-up, whatever the factors.
void ArrangeWindows(LayoutModel& model, const ScaleFactors& f, double scaleWidth,
                    double scaleHeight);

// The about box: design values of its labels and button, their scaling when it loads, and its
// size and place when the menu shows it (the main window's outer size in twips).
LayoutModel AboutBoxDesign();
void ScaleAboutBox(LayoutModel& model, const ScaleFactors& f);
ControlGeometry AboutBoxPlace(const ScaleFactors& f, double mainWidth, double mainHeight);

}  // namespace kavro::layout
