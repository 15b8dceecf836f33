// Design places (twips in their frames) of the controls that the main window's small panels
// make in code: the "MCS Options" panel.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

using platform::runtime::ControlGeometry;

// MCS Options (Frm_MCS_opt, 4085 x 3035): the sample size's caption at the top, left of its
// box, the four switches down the frame under it, OK and Cancel side by side at its foot.
inline constexpr ControlGeometry kSampleSizeCaption{240, 520, 1900, 285};
constexpr ControlGeometry McsOptionSwitchPlace(int index) {
  return {240, 930 + 330.0 * index, 3600, 285};
}
constexpr ControlGeometry McsOptionButtonPlace(int index) {
  return {480 + 1700.0 * index, 2400, 1400, 375};
}

}  // namespace kavro::layout
