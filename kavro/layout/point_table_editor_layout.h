// Design values of the point-table editor of the secondary window: the controls inside the
// editing frame frm_diag2 (tab strip, name and count boxes, column-mode options, heading strip,
// the ten grid rows, the scroll bar and the four buttons), in twips of that frame.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

// Adds the editor's controls to `model`.
void AddPointTableEditorDesign(platform::runtime::LayoutModel& model);

}  // namespace kavro::layout
