// The Run menu's items of the main window as run::MenuStates switches them: the menu
// mnu_main(3), "Check/Change &Input Data..." (mnu_calculations) and "&Calculate"
// (mnu_calculate), and whether the da/dN window frm_dN is up for Calculate's rule.
#pragma once

#include <memory>

#include "kavro/run/menu_states.h"

class QWidget;

namespace platform::ui {
class Menus;
}

namespace kavro::shell {

// `window` is the main window, whose frm_dN may not be built yet (the start screen).
std::unique_ptr<run::RunMenuItems> MainWindowRunMenuItems(platform::ui::Menus& menus,
                                                          const QWidget& window);

}  // namespace kavro::shell
