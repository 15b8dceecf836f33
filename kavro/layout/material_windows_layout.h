// Design values of the controls on the pictures of the two material windows of the main
// window, "Material:  Fatigue  Data" (Pic_dN) and "Material:  Cyclic Curve" (Pic_Cyc): twips
// in their picture of 5700 x 3660, font sizes in points. The drawing routines move the labels
// and boxes to their rows each time they draw; sizes and fonts come from here.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

// The material windows' controls alone (the windows apply them to their own controls).
platform::runtime::LayoutModel MaterialWindowsDesign();
// The same values added to the main window's model.
void AddMaterialWindowsDesign(platform::runtime::LayoutModel& model);

}  // namespace kavro::layout
