// The quiet cycles of cycle-by-cycle runs, of one run or of up to four runs at once on one
// thread.
//
// A quiet cycle is one after which nothing happens but the growth: no end of the pass or of
// the run, no row of the results file, no progress bar or running line to draw, no pause, no
// error. Nearly every cycle of a run is quiet. CycleStep and FinishStep take every cycle through
// the records of the state (the integrator's point values, the result), which puts a trip
// through memory between one cycle's crack and the next, and each of them waits for the last.
// Here a run's crack, its counters and the values of its last cycle stay in locals, and the
// cycles of several runs are interleaved in one stream of instructions: the cycles of the other
// runs depend on none of one run's chain (the width factor's cosine and root, the division, the
// power), so the processor fills its latency with their work.
//
// Bit for bit: every quantity is formed from the same operands by the same operations, in the
// same order, as in CycleStep, EvaluateCrackSif, CorrectForStressRatio, GrowthOfStep and
// FinishStep for the runs taken (below). A cycle that is not quiet is not taken: the lane stops
// before it with the records as the steps would have left them, and the caller makes that cycle
// through CycleStep, which is right at any point of a run.
//
// Which runs (LaneTakes): those whose RunState::quietCycleLane is on (the default; off, every
// cycle goes through CycleStep); "Cyc. by Cyc." without "KQ" through "Rev. - Rev." or "RNF Cycles"
// (not "Equiv. Stress"); steps of one cycle; a crack whose SIF depends on the crack alone
// (PreparedSif::DependsOnCrackAlone: its depth and a/c), not embedded, followed at point A, or at
// A and B (its shape tested at every cycle as EndsAfterStep does); a law other than the
// two-parameter and the custom law (whose segment lookup rewrites the working constants);
// outside final-life mode and the no-growth check of block steps; no results file being
// written and no pause asked for; the running line not shown; hooks whose Yield only looks for
// a Break (EngineHooks::YieldInterval above 1): the lane calls it once every that many cycles.
// For a crack without a point B, a cycle that would load one (a non-zero applied SIF at B) is not
// quiet.
#pragma once

#include <cstdint>

#include "kavro/engine/growth_step.h"

namespace kavro::engine {

// The most runs AdvanceQuietCycles takes at once.
inline constexpr int kMostLaneRuns = 4;

// Whether the lane takes the quiet cycles of the run of `g` at its present state.
bool LaneTakes(const GrowthContext& g);

// Advances each of the `count` runs (1 to kMostLaneRuns, each one LaneTakes) by the same number
// of quiet cycles, interleaved, until the next cycle of one of them is not quiet or `limit`
// cycles; a Break or pause found at a Yield also stops it. Returns the cycles each run made;
// `notQuiet` gets a bit (1 << k) for each run k whose next cycle is not quiet.
std::int64_t AdvanceQuietCycles(GrowthContext* const* runs, int count, std::int64_t limit,
                                unsigned& notQuiet);

// The lane for runs stepped by a loop of CycleStep (one run, or the runs of a lockstep): makes
// the quiet cycles of those of the `count` runs that the lane takes, in groups of up to
// kMostLaneRuns; true when it made any. rest[k] belongs to run k and starts at 0; a run whose
// rest is above 0 is left out and its rest counts down (a caller may count down itself and pass
// only the runs whose rest is 0). A run whose next cycle was not quiet before any cycle was made
// rests kLaneRest calls, so that a run with few quiet cycles (a crack under compression, a point
// B loaded on a crack without one) does not pay for the lane at every step; a run the lane does not take (which seldom
// changes within a run) rests kLaneRestNotTaken.
inline constexpr int kLaneRest = 16;
inline constexpr int kLaneRestNotTaken = 1024;
bool MakeQuietCycles(GrowthContext* const* runs, int* rest, int count);

// The lane's loop has two copies: one compiled for the processor's fused multiply-add, which
// forms the cube of the growth laws with it in line, taken where the processor has it, and one
// for any x86-64 processor (Dekker's products). Both give CycleStep's bits. With `only` the
// process takes the second everywhere (for the tests, which run both on one machine).
void SetLaneBaselineCopyOnly(bool only);

}  // namespace kavro::engine
