// The items of the main window's display pop-up, under the names the windows of the shell use.
#pragma once

#include "tiven/requests/display_popup.h"

namespace tiven::shell {

using requests::DisplayPopupItem;
using requests::DisplayPopupItems;

}  // namespace tiven::shell
