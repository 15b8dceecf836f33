// The secondary window both programs make: its size when it is made, before a page sizes it
// (twips, the main window's design size), and the view frames that fill its client area above
// the window's buttons, each picture below its frame's caption.
#pragma once

#include "platform/runtime/layout_model.h"

namespace common::layout {

inline constexpr double kShowWindowWidth = 12000;
inline constexpr double kShowWindowHeight = 9000;
inline constexpr platform::runtime::ControlGeometry kShowViewFrame{120, 120, 11640, 8000};
inline constexpr platform::runtime::ControlGeometry kShowViewPicture{120, 240, 11400, 7600};

}  // namespace common::layout
