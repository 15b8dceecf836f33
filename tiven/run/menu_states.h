// The one owner of the main window's "&Run" menu state and of the busy flag (UiState::ready).
// Every module that wants the Run menu, "Check/Change &Input Data... " or "&Calculate" on or
// off, or the window busy or ready again, asks a MenuStates; no other code writes those menu
// items or the flag. The menu items themselves belong to the window, which hands its switches
// in (RunMenuSwitches); a MenuStates without switches (the batch program, the run steps that
// hold no window) keeps the flag alone.
//
// A MenuStates is a view: it holds no state of its own, so any number of them over the same
// UiState agree.
#pragma once

#include <cstdint>

#include "tiven/records/ui_state.h"

namespace tiven::run {

// The items of the Run menu whose state MenuStates owns.
enum class RunMenuItem {
  kRun,         // "&Run" (mnu_Run), the menu that holds Calculate
  kCheckInput,  // Run > "Check/Change &Input Data... " (mnu_calculations)
  kCalculate,   // Run > "&Calculate" (mnu_calculate)
};

// How a window switches its Run menu items; MenuStates is its only caller.
class RunMenuSwitches {
 public:
  virtual void SwitchRunMenuItem(RunMenuItem item, bool enabled) = 0;

 protected:
  ~RunMenuSwitches() = default;
};

class MenuStates {
 public:
  static constexpr std::int16_t kBusy = 0;
  static constexpr std::int16_t kReady = 1;

  explicit MenuStates(shell::UiState& ui, RunMenuSwitches* menu = nullptr)
      : ui_(ui), menu_(menu) {}

  // The busy flag: 1 ready, 0 busy, 2 to 6 a panel the about frame has hidden.
  std::int16_t Ready() const { return ui_.ready; }
  bool IsReady() const { return ui_.ready == kReady; }
  void MarkBusy() { ui_.ready = kBusy; }
  void MarkReady() { ui_.ready = kReady; }
  // The about frame hid the panel `code` (2 to 6) and shows it again at its OK.
  void MarkPanelHidden(std::int16_t code) { ui_.ready = code; }
  // The run reports its state: busy while it computes, ready when it has ended.
  void SetBusy(bool busy) { ui_.ready = busy ? kBusy : kReady; }

  // The Run menu items. Without switches these do nothing.
  void EnableRun(bool enabled) { Switch(RunMenuItem::kRun, enabled); }
  void EnableCheckInput(bool enabled) { Switch(RunMenuItem::kCheckInput, enabled); }
  void EnableCalculate(bool enabled) { Switch(RunMenuItem::kCalculate, enabled); }
  // "&Run" on again once the input is complete (after an accepted edit, a closed panel).
  void EnableRunWhenInputComplete() {
    if (ui_.inputComplete) EnableRun(true);
  }

 private:
  void Switch(RunMenuItem item, bool enabled) {
    if (menu_ != nullptr) menu_->SwitchRunMenuItem(item, enabled);
  }

  shell::UiState& ui_;
  RunMenuSwitches* menu_;
};

}  // namespace tiven::run
