// The main window's menu items as a window test stands them in: a test that builds value boxes
// with a menu bar of its own ("mnu_main" 3 and 4, "mnu_form", "mnu_prnsum", ...) hands this to
// the boxes as the main window's menus, and the requests set the items of that bar of the same
// names (an item the bar does not have is left alone). Hold and Release note the input step in
// the test's records and set the Run menu by the rule the test hands over (the main window's is
// run::RunMenuAllowed).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kavro/requests/window_requests.h"
#include "kavro/state.h"
#include "platform/ui/menus.h"

namespace kavro::inputs::testing {

using requests::MainMenuItem;
using requests::MainWindowMenus;

class MainMenusOn : public MainWindowMenus {
 public:
  MainMenusOn(platform::ui::Menus& menus, State& state, std::function<bool()> runMenuRule)
      : menus_(menus), state_(state), runMenuRule_(std::move(runMenuRule)) {}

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
  void HoldRunMenu() override {
    state_.ui.inputStepOpen = true;
    RefreshRunMenu();
  }
  void ReleaseRunMenu() override {
    state_.ui.inputStepOpen = false;
    RefreshRunMenu();
  }
  void UntickLoadingDisplayItems() override {}
  void EnableShowLastSimulation() override {}

 private:
  platform::ui::MenuItem* Find(MainMenuItem item) const {
    switch (item) {
      case MainMenuItem::kPrintScreen: return menus_.Find("mnu_form");
      case MainMenuItem::kPrintSummary: return menus_.Find("mnu_prnsum");
      case MainMenuItem::kCheckInputData: return menus_.Find("mnu_calculations");
      case MainMenuItem::kDefineProblem: return menus_.Find("mnu_target");
      case MainMenuItem::kCrackLoading: return menus_.Find("mnu_crack_load");
    }
    return nullptr;
  }

  void RefreshRunMenu() {
    if (platform::ui::MenuItem* run = menus_.Find("mnu_main", 3)) {
      run->SetEnabled(runMenuRule_());
    }
  }

  platform::ui::Menus& menus_;
  State& state_;
  std::function<bool()> runMenuRule_;
};

}  // namespace kavro::inputs::testing
