// How a crack-growth run ends: the tests made after every step and at the end of every pass
// through the loading, the outcome and end mark they leave in RunState, the end bookkeeping
// that turns the cycle count into a life, the places where the a-N results file is written
// (an_results_file.h), Pause, and what happens when an error stops the run. The integrator
// (crack_growth.h) calls these at fixed points of its loop:
//
//   start of run    BeginGrowthResults                      (after the threshold test)
//   each step       EndsBeforeAdvance   (final-life mode, before the crack is advanced)
//                   CheckStepIsFinite   (before the crack is advanced)
//                   EndsAfterStep       (after the crack update)
//                   -- running display, Yield, Break --
//                   WriteGrowthResultsRow
//                   PausesAfterStep     (the integrator returns when it is true)
//   each pass end   EndsAtEndOfPass
//   resume          ResumeGrowthResults
//   every end       FinishGrowth        (not after Pause)
//   an error        EndGrowthAfterError (any exception out of the run; it ends the run)
//
// The outcome codes and end marks are those of RunState: outcome 1 a final condition or Break,
// 0 no failure (infinite life), -1 / -2 the crack shape left its range; end mark " (BF)" the
// maximum SIF reached the toughness, " (ST)" the crack stopped growing.
//
// Pause, Continue and Break (run_control.h) act through the flags of RunState: the integrator
// reads the break flag after the Yield of every step and the pause flag after the results-file
// row; a paused run keeps everything it needs in RunState::integrator (the rows of the results
// file written so far are on the disk, the file is reopened to append on Continue).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "kavro/engine/an_results_file.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

inline constexpr const char* kGrowthAnalysisTitle = "Crack Growth Analysis";

// Final-life mode only, before the crack of a step is advanced: the run ends when a has reached
// the largest crack, or else when the cycles (cycle counter / divisor) have reached the given
// life. Outside final-life mode: false.
bool EndsBeforeAdvance(const CrackRecords& state);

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
// Asked at every step, so defined below with the endings themselves out of line.
inline bool EndsAfterStep(CrackRecords& state, EngineHooks& hooks, const StepGrowth& growth);

// At the end of a pass through the reversal sequence or the cycle tables: the run ends when no
// step of the pass had a positive total maximum SIF (outcome 0), or when a and c did not change
// over the pass (outcome 0, in the reference sample the message "The crack does not grow any
// more." / "Can't continue..."). Otherwise a and c are remembered for the next pass.
bool EndsAtEndOfPass(CrackRecords& state, EngineHooks& hooks);

// Start of a run: the header of the a-N results file (StartAnResultsFile). False when a full
// disk (or a Break while a write is retried) stops the run: the integrator then goes to
// FinishGrowth.
bool BeginGrowthResults(CrackRecords& state, EngineHooks& hooks);

// After the Break test of a step: the pre-row and the rows of the results file; with the pause
// flag set the rows collected so far also go to the disk.
// Asked at every step, so defined below.
inline void WriteGrowthResultsRow(CrackRecords& state, EngineHooks& hooks);

// Pause: when the pause flag is set, the rows collected so far go to the results file, pending
// events run once more, and unless a Break or a Continue came in meanwhile (which clear the
// pause flag) the run is marked paused and the result is true: the integrator returns without
// the end bookkeeping.
// Asked at every step, so defined below.
inline bool PausesAfterStep(CrackRecords& state, EngineHooks& hooks);

// Continue (a call that finds the paused run): the pre-row counts as written.
void ResumeGrowthResults(CrackRecords& state);

// A step whose total maximum SIF, SIF range or growth is not a finite number cannot go on:
// throws platform::runtime::RuntimeError 6 "Overflow". (A rate law fed such a value would
// otherwise move the crack to a size that no end test recognises.)
// Asked at every step, so defined below.
inline void CheckStepIsFinite(const CrackRecords& state, const StepGrowth& growth);

// An error stopped the run (from the SIF library, the arithmetic of a step, a results-file
// write): after a beep (when beeps are on) the error text and "Must stop calculations..."
// are shown (title " Crack Growth Analysis"), the run ends as if Break had been pressed (the
// break flag is set, so a simulation stops after this sample; the pause flag is cleared;
// outcome 1) and FinishGrowth does the end bookkeeping, so that the loading is restored and
// the life is that of the cycles counted so far. That life is not a result: the run's failure
// is recorded (RunFailureKind::kFailed, unless a results-file write recorded its own first).
void EndGrowthAfterError(CrackRecords& state, EngineHooks& hooks, const std::string& errorText);

// The end bookkeeping of every ending except Pause (it also clears the pause flag: an ended run
// is not paused, even when Pause was clicked in its last step), in this order:
//  1. af = ai: a/c returns to a/c0 and the cycle counter to 0 (no results file was begun);
//  2. otherwise the last row and the terminating row of the results file;
//  3. the cycle counter becomes cycles (counter / divisor, rounded half to even);
//  4. the results file is closed, or deleted when the crack grew less than 0.1 mm and its
//     aspect ratio changed by less than 0.1;
//  5. the life in blocks is cycles / cycles per block (a block of no cycles counts as one
//     cycle), 1e30 when the outcome is 0; in the reference sample it is also the reference
//     life of the simulation (a later sample of the fast simulation algorithm has its life, or
//     in final-life mode its crack, scaled from the reference sample by RunFastSimulation
//     after this, fast_simulation.h);
//  6. "Equiv. Stress" puts the loading values back that the run replaced;
//  7. the loading's Smax and Smin are exchanged back when the loading sign is negative.
void FinishGrowth(CrackRecords& state, EngineHooks& hooks);

namespace end_detail {

// The endings of EndsAfterStep, each true: no growth (1), fracture (2) and a crack shape out of
// range (3, `tooHigh` above the range, else below it).
bool EndsWithoutGrowth(CrackRecords& state, EngineHooks& hooks);
bool EndsByFracture(CrackRecords& state);
bool EndsOutOfShape(CrackRecords& state, EngineHooks& hooks, bool tooHigh);

// Throws the RuntimeError of CheckStepIsFinite.
[[noreturn]] void ThrowStepOverflow();

// PausesAfterStep once the pause flag is set.
bool Pauses(CrackRecords& state, EngineHooks& hooks);

}  // namespace end_detail

inline void WriteGrowthResultsRow(CrackRecords& state, EngineHooks& hooks) {
  if (AnResultsFileActive(state)) WriteAnResultsStep(state, hooks);
  // The pause test follows at once (no events run in between): a run about to pause has its
  // rows on the disk before it returns.
  if (state.run.pauseFlag) WriteOutAnResults(state);
}

inline bool PausesAfterStep(CrackRecords& state, EngineHooks& hooks) {
  return state.run.pauseFlag && end_detail::Pauses(state, hooks);
}

// Forced inline, as the other pieces of a cycle (growth_step.h).
[[gnu::always_inline]] inline bool EndsAfterStep(CrackRecords& state, EngineHooks& hooks,
                                                 const StepGrowth& growth) {
  RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;

  // No growth.
  if (it.growthCheckArmed != 0 && growth.daA == 0 && growth.dcB == 0) {
    return end_detail::EndsWithoutGrowth(state, hooks);
  }

  // Fracture.
  const float kc = state.constants.kc;
  const bool toughnessReached =
      static_cast<float>(it.pointA.ktot) >= kc || static_cast<float>(it.pointB.ktot) >= kc;
  if (growth.unstable || (toughnessReached && !NeglectToughness(state))) {
    return end_detail::EndsByFracture(state);
  }

  // Crack shape.
  if (HasPointB(state.geometry)) {
    result.aspectRatio = result.crackDepth / result.crackLength;
    const double ratio = result.aspectRatio;
    const bool tooHigh =
        ratio > 1.0 && (ratio >= 2.0 || state.geometry.category != geometry::category::kPlate);
    const bool tooLow = !(ratio > 1.0) && ratio < state.geometry.minAspectRatio;
    if (tooHigh || tooLow) return end_detail::EndsOutOfShape(state, hooks, tooHigh);
  }

  // Final crack.
  if (state.problem.finalLifeMode == 0) return result.crackDepth >= state.crack.finalCrack;
  if (result.crackDepth >= state.geometry.maxCrackSize) run.outcome = 0;
  return CountedCycles(run) >= state.problem.givenLife || run.outcome == 0;
}

inline void CheckStepIsFinite(const CrackRecords& state, const StepGrowth& growth) {
  const IntegratorState& it = state.run.integrator;
  const bool finite = std::isfinite(it.pointA.ktot) && std::isfinite(it.pointB.ktot) &&
                      std::isfinite(it.pointA.deltaK) && std::isfinite(it.pointB.deltaK) &&
                      std::isfinite(growth.daA) && std::isfinite(growth.dcB);
  if (!finite) end_detail::ThrowStepOverflow();
}

}  // namespace kavro::engine
