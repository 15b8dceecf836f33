/*
 * Turns the rules for the Run menu and for Calculate into enabled or disabled menu items. The
 * hold, release and update calls first store their flag and then apply the rule that reads it.
 */
#include "kavro/run/menu_states.h"

namespace kavro::run {

MenuStates::MenuStates(State& state, std::unique_ptr<RunMenuItems> items)
    : state_(state), items_(std::move(items)) {}

void MenuStates::SetBusy(bool busy) { state_.ui.ready = busy ? 0 : 1; }

void MenuStates::RefreshRunMenu() {
  // Without menu items the callers' flags are still stored; just the enabling is skipped.
  if (!items_) return;
  const RunScreen screen{items_->InputWindowsShown(), scaleFactorAsked_};
  Set(RunMenuItem::kRunMenu, RunMenuAllowed(state_, screen));
}

void MenuStates::HoldRunMenu() {
  state_.ui.inputStepOpen = true;
  RefreshRunMenu();
}

void MenuStates::ReleaseRunMenu() {
  state_.ui.inputStepOpen = false;
  RefreshRunMenu();
}

void MenuStates::EnableCheckInputData(bool enabled) {
  Set(RunMenuItem::kCheckInputData, enabled);
}

void MenuStates::UpdateCalculate() {
  // Cleared before the rule is applied, or an earlier HoldCalculate would still withhold
  // Calculate.
  scaleFactorAsked_ = false;
  ApplyCalculateRule();
}

void MenuStates::HoldCalculate() {
  scaleFactorAsked_ = true;
  ApplyCalculateRule();
}

void MenuStates::ApplyCalculateRule() {
  if (!items_) return;
  const RunScreen screen{items_->InputWindowsShown(), scaleFactorAsked_};
  Set(RunMenuItem::kCalculate, CalculateAllowed(state_, screen));
}

void MenuStates::Set(RunMenuItem item, bool enabled) {
  if (items_) items_->SetItemEnabled(item, enabled);
}

}  // namespace kavro::run
