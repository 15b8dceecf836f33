// Design places (twips in their frames) of the controls that the main window's small panels
// make in code: the Control Output panel and the "MCS Options" panel.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;

// Control Output (frm_CO, 3492 x 2292): the four destinations down its left, OK and Cancel on
// its right.
constexpr ControlGeometry ControlOutputOptionPlace(int index) {
  return {240, 360 + 420.0 * index, 1700, 300};
}
inline constexpr ControlGeometry kControlOutputOk{2160, 600, 1095, 375};
inline constexpr ControlGeometry kControlOutputCancel{2160, 1320, 1095, 375};

// MCS Options (Frm_MCS_opt): its four switches down the frame, the sample size under them, OK
// and Cancel side by side at its foot.
constexpr ControlGeometry McsOptionSwitchPlace(int index) {
  return {360, 330 + 390.0 * index, 3400, 300};
}
inline constexpr ControlGeometry kSampleSizeCaption{360, 1980, 1600, 300};
inline constexpr ControlGeometry kSampleSizeBox{1980, 1935, 1300, 315};
constexpr ControlGeometry McsOptionButtonPlace(int index) {
  return {480 + 1700.0 * index, 2490, 1400, 375};
}

}  // namespace tiven::layout
