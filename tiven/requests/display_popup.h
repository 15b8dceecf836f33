// One item of the main window's display pop-up `pop_disp` (items pop_disp1(0..2)) as the
// window that opens it prepares it: caption, shown or hidden, ticked or not.
#pragma once

#include <array>
#include <string>

namespace tiven::requests {

struct DisplayPopupItem {
  std::string caption;
  bool visible = true;
  bool ticked = false;
};

using DisplayPopupItems = std::array<DisplayPopupItem, 3>;

// The display pop-up shown at the mouse with the items its opener prepared.
class DisplayPopup {
 public:
  virtual void ShowDisplayPopup(const DisplayPopupItems& items) = 0;

 protected:
  ~DisplayPopup() = default;
};

}  // namespace tiven::requests
