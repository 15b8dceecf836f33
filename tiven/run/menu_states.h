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
#include "tiven/run/calculate_allowed.h"
#include "tiven/state.h"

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
  // With the records the Run menu's rule reads (RunMenuAllowed).
  explicit MenuStates(State& state, RunMenuSwitches* menu = nullptr)
      : ui_(state.ui), state_(&state), menu_(menu) {}

  // The busy flag: 1 ready, 0 busy, 2 to 6 a panel the about frame has hidden.
  std::int16_t Ready() const { return ui_.ready; }
  bool IsReady() const { return ui_.ready == kReady; }
  void MarkBusy() { ui_.ready = kBusy; }
  void MarkReady() { ui_.ready = kReady; }
  // The about frame hid the panel `code` (2 to 6) and shows it again at its OK.
  void MarkPanelHidden(std::int16_t code) { ui_.ready = code; }
  // The run reports its state: busy while it computes, ready when it has ended.
  void SetBusy(bool busy) { ui_.ready = busy ? kBusy : kReady; }

  // The Run menu set by its rule (RunMenuAllowed); HoldRun and ReleaseRun first note that an
  // input step or a run opened or closed (UiState::runMenuHeld). Without the records or
  // switches only the note is kept.
  void RefreshRun() {
    if (state_ != nullptr) Switch(RunMenuItem::kRun, RunMenuAllowed(*state_));
  }
  void HoldRun() {
    ui_.runMenuHeld = true;
    RefreshRun();
  }
  void ReleaseRun() {
    ui_.runMenuHeld = false;
    RefreshRun();
  }
  // The Run menu's other items. Without switches these do nothing.
  void EnableCheckInput(bool enabled) { Switch(RunMenuItem::kCheckInput, enabled); }
  void EnableCalculate(bool enabled) { Switch(RunMenuItem::kCalculate, enabled); }

 private:
  void Switch(RunMenuItem item, bool enabled) {
    if (menu_ != nullptr) menu_->SwitchRunMenuItem(item, enabled);
  }

  shell::UiState& ui_;
  const State* state_ = nullptr;
  RunMenuSwitches* menu_;
};

}  // namespace tiven::run
