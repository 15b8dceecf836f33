// Several independent crack-growth passes on one thread with their cycle-by-cycle loops run in
// lockstep: the quiet cycles of up to four of them together in the lane of cycle_lane.h, then one
// move of each in turn (AdvanceCycleByCycle), each on its own state and hooks.
//
// Why: the step of one crack waits for the crack of the step before (SIF, range, growth law,
// new crack), a chain bound by the latency of its arithmetic (a square root, a division, a
// power) rather than by the work of the processor. The steps of other samples depend on none
// of it, so the processor fills that waiting with them, once they are close enough in the
// stream of instructions: the lane interleaves their cycles stage by stage.
//
// Every sample computes each of its cycles with the same operands and operations in the same
// order as alone (the lane forms them as CycleStep does; only what runs between two of its
// cycles differs), so its results are equal to the last bit; its end of growth, its a-N rows
// and its Break come in its own order.
//
// Which runs take part: a fresh or resumed run "Cyc. by Cyc." without "KQ" (the crack-tip
// models of "KQ" live in one table that each pass renews at its start). Any other run ("Blk
// Repet.", "da Increment", "KQ", a target other than the crack-growth life) runs its own loop
// at once, as alone, and does not hold the others up.
#pragma once

#include <functional>

#include "kavro/engine/growth_step.h"

namespace kavro::engine {

// Runs jobs 0 to count - 1 on this thread. A job runs at most one analysis pass on a state of
// its own (with hooks of its own); a pass whose run goes cycle by cycle hands its loop over,
// and the jobs after it start before it ends, while fewer than `lanes` loops run (0: every
// job's). The loops handed over advance in turn; when one ends, the next job starts in its
// place (so that a group stays full while jobs are left), and a pass ends as alone once its
// loop has ended and the passes started after it have ended (the passes share nothing). A job
// should not throw; an exception out of one is rethrown after every job has ended (the first
// one thrown).
void RunInLockstep(int count, const std::function<void(int)>& job, int lanes = 0);

// Called by the integrator where a cycle-by-cycle loop starts: within RunInLockstep, the loop of
// `g` is run there, in lockstep with the others (an exception of one of its steps is rethrown
// here, in its own pass), and the result is true; otherwise false (the caller runs the loop).
bool HandOverCycleLoop(GrowthContext& g);

}  // namespace kavro::engine
