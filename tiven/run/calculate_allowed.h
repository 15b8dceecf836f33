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

#include <cstdint>

#include "tiven/state.h"

namespace tiven::run {

// What the main window shows that the rule reads besides the records.
struct RunScreen {
  bool inputWindowsShown = false;
  bool masterCurveShown = false;
};

bool CalculateAllowed(const State& state, const RunScreen& screen);

// Whether the loading is there for its kind `loadingKind`: a constant amplitude always; a
// spectrum (or a constant amplitude of a record) whose selected record has levels, a history
// whose selected record has points; never a record of the opened job that could not be taken
// again (ui.loadingNotRestored).
bool LoadingComplete(const State& state, std::int16_t loadingKind);

// Whether the Run menu (mnu_Run) is on: one rule over the records, applied after every input
// step and run event (run::MenuStates::RefreshRun). The Run menu is on when
// - no input step is open and no run is under way (ui.runMenuHeld);
// - the input is complete (ui.inputComplete), or the loading is there for the problem's kind
//   (LoadingComplete): a loading just taken from the database, or one whose values are typed,
//   offers the Run menu before the input is checked; its items follow their own rules
//   (Calculate: CalculateAllowed).
bool RunMenuAllowed(const State& state);

}  // namespace tiven::run
