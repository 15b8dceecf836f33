// Whether Run > "&Calculate" is offered: one rule over the records and what the main window
// shows, applied by the main window after every change of the input (FormMain::UpdateCalculate).
//
// Calculate is offered when
// - the input is complete (problem, notch, material and loading: UiState::inputComplete);
// - the input windows are on screen (the S-N window frm_SN is up); without them the Run menu
//   offers "Check/Change Input Data..." first, which shows them;
// - the results of a master-curve run are not on screen in their place: they stay until the
//   input is checked or changed again.
#pragma once

#include "tiven/state.h"

namespace tiven::run {

// What the main window shows that the rule reads besides the records.
struct RunScreen {
  bool inputWindowsShown = false;
  bool masterCurveShown = false;
};

bool CalculateAllowed(const State& state, const RunScreen& screen);

}  // namespace tiven::run
