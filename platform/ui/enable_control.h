// EnableControl and DisableControl: switch any control or menu item on or off by reference.
// Start-up and every panel use them for the controls and menu items that need data.
#pragma once

#include <QWidget>

#include "platform/ui/menus.h"

namespace platform::ui {

inline void EnableControl(QWidget& control) { control.setEnabled(true); }
inline void DisableControl(QWidget& control) { control.setEnabled(false); }
inline void EnableControl(MenuItem& item) { item.SetEnabled(true); }
inline void DisableControl(MenuItem& item) { item.SetEnabled(false); }

}  // namespace platform::ui
