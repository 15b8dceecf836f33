// How a crack-growth run ends: the tests made after every step and at the end of every pass
// through the loading, the outcome and end mark they leave in RunState, the end bookkeeping
// that turns the cycle count into a life, and the places where the a-N results file is
// written. The integrator (crack_growth.h) calls these at fixed points of its loop:
//
//   start of run    BeginGrowthResults                      (after the threshold test)
//   each step       EndsBeforeAdvance   (final-life mode, before the crack is advanced)
//                   EndsAfterStep       (after the crack update)
//                   -- running display, Yield, Break --
//                   WriteGrowthResultsRow
//                   -- Pause --
//   each pass end   EndsAtEndOfPass
//   resume          ResumeGrowthResults
//   every end       FinishGrowth        (not after Pause)
//
// The outcome codes and end marks are those of RunState: outcome 1 a final condition or Break,
// 0 no failure (infinite life), -1 / -2 the crack shape left its range; end mark " (BF)" the
// maximum SIF reached the toughness, " (ST)" the crack stopped growing.
#pragma once

#include "kavro/engine/growth_laws.h"
#include "kavro/engine/hooks.h"
#include "kavro/state.h"

namespace kavro::engine {

inline constexpr const char* kGrowthAnalysisTitle = "Crack Growth Analysis";

// Final-life mode only, before the crack of a step is advanced: the run ends when a has reached
// the largest crack, or else when the cycles (cycle counter / divisor) have reached the given
// life. Outside final-life mode: false.
bool EndsBeforeAdvance(const State& state);

// The tests after the crack update of a step, in this order; true when the run ends:
//  1. no growth, once the check is armed (block steps): outcome 0, in the reference sample
//     with N > 0 the message "The crack does not grow any more..." and end mark " (ST)";
//  2. fracture: the total maximum SIF at A or B (single precision) reached Kc and "Neglect the
//     Toughness" is off, or the Forman rate had no bound: end mark " (BF)";
//  3. crack shape (cracks with a point B): a/c := a / c; above 1 it is out of range at 2 or
//     more or for other geometries than plates (outcome -1), below the smallest aspect ratio
//     of the geometry likewise (outcome -2), with the message "Sorry, Can't continue, crack
//     shape out of range!" (a deterministic run adds the smallest ratio when below it; a
//     probabilistic run asks OK/Cancel, and Cancel sets the break flag);
//  4. final crack: a >= af; in final-life mode a >= the largest crack gives outcome 0 and the
//     run ends when that happened or the cycles reached the given life.
bool EndsAfterStep(State& state, EngineHooks& hooks, const StepGrowth& growth);

// At the end of a pass through the reversal sequence or the cycle tables: the run ends when no
// step of the pass had a positive total maximum SIF (outcome 0), or when a and c did not change
// over the pass (outcome 0, in the reference sample the message "The crack does not grow any
// more." / "Can't continue..."). Otherwise a and c are remembered for the next pass.
bool EndsAtEndOfPass(State& state, EngineHooks& hooks);

// The a-N results file (written while the results-file flag is 1): its header at the start of a
// run, a row after every step, and the mark that the first row was written when a paused run
// resumes. The file itself is not written yet; these are the points where it is.
void BeginGrowthResults(State& state, EngineHooks& hooks);
void WriteGrowthResultsRow(State& state, EngineHooks& hooks);
void ResumeGrowthResults(State& state);

// The end bookkeeping of every ending except Pause: with af = ai a/c returns to a/c0 and the
// cycle counter to 0; the cycle counter becomes cycles (counter / divisor, rounded half to
// even); the life in blocks is cycles / cycles per block (a block of no cycles counts as one
// cycle), 1e30 when the outcome is 0, and in the reference sample it is also the reference
// life of the simulation; "Equiv. Stress" puts the loading values back that the run replaced;
// the loading's Smax and Smin are exchanged back when the loading sign is negative.
void FinishGrowth(State& state, EngineHooks& hooks);

}  // namespace kavro::engine
