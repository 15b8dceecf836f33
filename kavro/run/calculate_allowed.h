// Whether Run > "&Calculate" is offered: one rule over the records and what the main window
// shows, applied after every change of the input (run::MenuStates::UpdateCalculate).
//
// Calculate is offered when
// - the input windows are on screen (the da/dN window frm_dN is up); without them the Run menu
//   offers "Check/Change Input Data..." first, which shows them;
// - the loading is ready, or the target needs none (the critical crack and the K-a diagram);
// - a problem that accounts for residual stress has its residual-stress table selected;
// - Extremes of the history window has not just asked for a new scaling factor: the history is
//   drawn at k = 1 and the factor box waits for its value, which the next change of the input
//   takes in.
#pragma once

#include "kavro/state.h"

namespace kavro::run {

// What the main window shows that the rule reads besides the records.
struct RunScreen {
  bool inputWindowsShown = false;
  bool scaleFactorAsked = false;
};

bool CalculateAllowed(const State& state, const RunScreen& screen);
// Why Calculate is not offered, in the order of the rule above ("the loading is not ready",
// ...), or nullptr when it is: the batch command, which has no menu to grey, refuses the job
// with it.
const char* CalculateWithheld(const State& state, const RunScreen& screen);

// Whether the Run menu (mnu_main(3)) is on: one rule over the records, applied after every
// input step and run event (run::MenuStates::RefreshRunMenu). The Run menu is on when
// - no input step is open (ui.inputStepOpen: a panel of the input, a value box being typed
//   in, the sample box of the MCS options);
// - a problem that accounts for residual stress has its residual-stress table selected;
// - the loading is ready, or the target needs none (the critical crack and the K-a diagram),
//   or the input windows are not on screen: the Run menu then offers "Check/Change Input
//   Data...", which checks the input itself before it shows them.
// (screen.scaleFactorAsked holds Calculate only.)
bool RunMenuAllowed(const State& state, const RunScreen& screen);

// Whether the job's loading is there to run, as Run > "Check/Change &Input Data" checks it
// before it shows the data box (else "Sorry, Data Incomplete!"): a constant amplitude, a
// spectrum whose selected record has levels, a history whose selected record has points; never
// a loading-database record the job names that could not be taken again
// (ui.loadingNotRestored).
bool InputComplete(const State& state);
inline constexpr char kDataIncomplete[] = "Sorry, Data Incomplete!";
inline constexpr char kDataIncompleteTitle[] = "Current Data Batch";

}  // namespace kavro::run
