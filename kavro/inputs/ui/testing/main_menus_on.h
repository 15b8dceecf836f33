// The main window's menu items as a window test stands them in: a test that builds value boxes
// with a menu bar of its own ("mnu_main" 3 and 4, "mnu_form", "mnu_prnsum", ...) hands this to
// the boxes as the main window's menus, and the requests set the items of that bar of the same
// names (an item the bar does not have is left alone).
#pragma once

#include <string>

#include "kavro/requests/window_requests.h"
#include "platform/ui/menus.h"

namespace kavro::inputs::testing {

using requests::MainMenuItem;
using requests::MainWindowMenus;

class MainMenusOn : public MainWindowMenus {
 public:
  explicit MainMenusOn(platform::ui::Menus& menus) : menus_(menus) {}

  void EnableMainMenuItem(MainMenuItem item, bool enabled) override {
    if (platform::ui::MenuItem* found = Find(item)) found->SetEnabled(enabled);
  }
  void EnableCrackLoadingMenu(bool enabled) override {
    EnableMainMenuItem(MainMenuItem::kCrackLoading, enabled);
  }
  void CaptionCrackLoadingMenu(const std::string& caption) override {
    if (platform::ui::MenuItem* found = Find(MainMenuItem::kCrackLoading)) {
      found->SetCaption(caption);
    }
  }
  void EnableDefineProblem() override { EnableMainMenuItem(MainMenuItem::kDefineProblem, true); }
  void DisableResultPrints() override {
    EnableMainMenuItem(MainMenuItem::kPrintScreen, false);
    EnableMainMenuItem(MainMenuItem::kPrintSummary, false);
  }
  void EnableRunMenu() override { EnableMainMenuItem(MainMenuItem::kRunMenu, true); }
  void UntickLoadingDisplayItems() override {}
  void EnableShowLastSimulation() override {}

 private:
  platform::ui::MenuItem* Find(MainMenuItem item) const {
    switch (item) {
      case MainMenuItem::kRunMenu: return menus_.Find("mnu_main", 3);
      case MainMenuItem::kPrintScreen: return menus_.Find("mnu_form");
      case MainMenuItem::kPrintSummary: return menus_.Find("mnu_prnsum");
      case MainMenuItem::kCheckInputData: return menus_.Find("mnu_calculations");
      case MainMenuItem::kDefineProblem: return menus_.Find("mnu_target");
      case MainMenuItem::kCrackLoading: return menus_.Find("mnu_crack_load");
    }
    return nullptr;
  }

  platform::ui::Menus& menus_;
};

}  // namespace kavro::inputs::testing
