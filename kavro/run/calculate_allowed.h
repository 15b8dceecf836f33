// Whether Run > "&Calculate" is offered: one rule over the records and what the main window
// shows, applied by the main window after every change of the input (FormMain::UpdateCalculate).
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

}  // namespace kavro::run
