// Design values of the controls of the Loading Database panel, its preview pictures and the
// Data Services panel (twips in their frame, font sizes in points), added to the main window's
// layout model.
#pragma once

#include "platform/runtime/layout_model.h"

namespace common::layout {

void AddLoadingPanelsDesign(platform::runtime::LayoutModel& model);

}  // namespace common::layout
