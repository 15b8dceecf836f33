// One item of the main window's display pop-up `pop_disp` (items pop_disp1(0..2)) as the
// window that opens it prepares it: caption, shown or hidden, ticked or not.
#pragma once

#include <array>
#include <string>

namespace tiven::shell {

struct DisplayPopupItem {
  std::string caption;
  bool visible = true;
  bool ticked = false;
};

using DisplayPopupItems = std::array<DisplayPopupItem, 3>;

}  // namespace tiven::shell
