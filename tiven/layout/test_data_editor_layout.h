// Design values of the test-data editor panel `frm_diag2` of the secondary window, in twips
// inside the panel: the four header fields with their captions, the column header picture, the
// ten grid rows with their point numbers, the scroll bar and the four buttons. The screen
// layout of the test-data view moves the buttons and the point numbers again for the window's
// scale factors.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

inline constexpr int kTestDataGridRows = 10;

void AddTestDataEditorDesign(platform::runtime::LayoutModel& model);

}  // namespace tiven::layout
