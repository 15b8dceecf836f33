// The preparation of a run that Calculate makes before the engine starts, without a window:
// the window's Calculate (tiven/shell/ui/run_commands.cpp) calls it, and so can a run started
// without one.
//
// PrepareRun: the stress-step multiplier of the table 1; Kt, range and scaling factor at their
// largest values; no sample counted; a typed constant amplitude as its one level of one cycle
// at the reference range; level 1 of the loading kept in the load sequence, to be put back
// after every pass; the cycles per block of the loading kind (a history: (points - 1) / 2 of
// the selected record, halves to even; a spectrum: its block volume with its levels in use; a
// constant amplitude: one cycle of one level).
//
// UseNominalValues, which PrepareRun calls for a deterministic run: the deterministic road
// starts from the nominal Sf', ef', K' and Sr (a simulation leaves its last sample's values in
// the working records, while the data box shows the ones entered).
//
// PrepareRun is the one place that works these out: Calculate (tiven/shell/ui/run_commands.cpp)
// calls it, and the simulation and its results file take the cycles per block from it.
#pragma once

#include "tiven/state.h"

namespace tiven::run {

void PrepareRun(State& state);

void UseNominalValues(State& state);

}  // namespace tiven::run
