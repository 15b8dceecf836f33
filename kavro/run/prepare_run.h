// The preparation of a run that Calculate makes before the engine starts, without a window:
// the window's Calculate (kavro/shell/ui/run_commands.cpp) and the batch command both call it,
// so a saved job runs the same from either.
//
// In order: the effective growth constants of the problem; the final crack no larger than the
// geometry's largest crack (the nominal final crack of a simulation too); no outcome yet;
// level 1 of the loading kept, to be put back after the run; the cycles per block of the
// loading kind (a history: (points - 1) / 2 of the selected record, halves to even; a
// spectrum: the record's volume, with its levels in use, at most kMaxLevels; a constant
// amplitude: the block cycles as the only level, at the range, or 1 for a range of 0). This is
// the one place that works them out: the engine's pass, the Monte Carlo run and its results
// file take them from here.
#pragma once

#include <cstdint>

#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::run {

// Level 1 of the loading as the preparation found it: a constant amplitude overwrites it.
struct SavedFirstLevel {
  float cycles = 0;
  float value = 0;
};

SavedFirstLevel PrepareRun(State& state);

// The check of a da/dN curve of several segments (the two-parameter and custom laws) that
// Calculate makes before PrepareRun (inputs::CheckGrowthCurve): empty segments and a segment
// with the slope of the one below removed ("The da/dN-curve consists of N segments."), the
// transitions recomputed from C and n, and a curve whose transitions do not rise refused, one
// message per offending pair. True when refused: the run does not start. The window's Calculate
// (through the da/dN window, which then puts the focus in its C box), the batch command and the
// Python module make this one check, so that a job runs on the same segments, or is refused
// with the same message, on every route.
bool CheckGrowthCurve(State& state, platform::runtime::Prompter& prompter);

// The cycles per block and the levels in use of PrepareRun alone (the part a test of the engine's
// pass makes before the pass, as Calculate does).
void PrepareLoadingBlock(State& state);

// Level 1 of the loading put back after the run.
void RestoreFirstLevel(State& state, const SavedFirstLevel& saved);

}  // namespace kavro::run
