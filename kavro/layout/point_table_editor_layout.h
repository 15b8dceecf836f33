// Design values of the point-table editor of the secondary window: the controls inside the
// editing frame frm_diag2 (tab strip, name and count boxes, column-mode options, heading strip,
// the ten grid rows, the scroll bar and the four buttons), in twips of that frame.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

// The option groups of the Co-ordinate and Stress pages, one over the other in frm_diag2, and
// their two options each inside the group.
inline constexpr platform::runtime::ControlGeometry kPointTableOptionGroup{180, 820, 2500, 735};
constexpr platform::runtime::ControlGeometry PointTableOptionPlace(int index) {
  return {0, 420.0 * index, 2500, 315};
}

// Adds the editor's controls to `model`.
void AddPointTableEditorDesign(platform::runtime::LayoutModel& model);

}  // namespace kavro::layout
