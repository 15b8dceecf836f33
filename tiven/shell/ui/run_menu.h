// The main window's Run menu items as MenuStates switches them: the only code that turns
// "&Run", "Check/Change &Input Data... " and "&Calculate" on or off.
#pragma once

#include "platform/ui/menus.h"
#include "tiven/records/ui_state.h"
#include "tiven/run/menu_states.h"
#include "tiven/state.h"

namespace tiven::shell {

class MenuItemSwitches : public run::RunMenuSwitches {
 public:
  explicit MenuItemSwitches(platform::ui::Menus& menus) : menus_(menus) {}
  void SwitchRunMenuItem(run::RunMenuItem item, bool enabled) override {
    const char* name = "mnu_Run";
    switch (item) {
      case run::RunMenuItem::kRun: name = "mnu_Run"; break;
      case run::RunMenuItem::kCheckInput: name = "mnu_calculations"; break;
      case run::RunMenuItem::kCalculate: name = "mnu_calculate"; break;
    }
    menus_.Item(name)->SetEnabled(enabled);
  }

 private:
  platform::ui::Menus& menus_;
};

// MenuStates over the main window's menus and the records of `state` (the busy flag, the Run
// menu's rule).
class WindowMenuStates : private MenuItemSwitches, public run::MenuStates {
 public:
  WindowMenuStates(State& state, platform::ui::Menus& menus)
      : MenuItemSwitches(menus), run::MenuStates(state, this) {}
  // A copy would switch through the original's menus: made in place only.
  WindowMenuStates(const WindowMenuStates&) = delete;
  WindowMenuStates& operator=(const WindowMenuStates&) = delete;
};

}  // namespace tiven::shell
