// The cycle-by-cycle growth mode ("Cyc. by Cyc."): every step applies one cycle, a rising pair
// of the reversal sequence ("Rev. - Rev."), one cycle of the cycle tables ("RNF Cycles") or one
// cycle of the equivalent constant amplitude ("Equiv. Stress", as many a block as the tables
// hold), and a pass through the sequence or the tables is one block. The block repetition mode
// integrates its first block with the same steps.
#pragma once

#include <cstdint>

#include "kavro/engine/growth_step.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

// "Rev. - Rev.": the cycle counter counts reversals (counter divisor 2).
bool CountsReversals(const CrackRecords& state);

// The reversal sequence a pass works through: the simulation's shared expansion of the loading
// when the run has one (RunState::expansion), else the state's own history. A pass reads it and
// keeps the point ahead of it in IntegratorState::aheadPoint.
inline const common::loadingdb::StressHistory& PassSequence(const CrackRecords& state) {
  const ExpandedLoading* shared = state.run.expansion.get();
  return shared != nullptr ? shared->sequence : state.history;
}

// The cycle tables a pass works through: the shared expansion's rainflow count when there is
// one, else the tables of the pass's sequence.
inline const common::loadingdb::StressHistory& PassCycleTables(const CrackRecords& state) {
  const ExpandedLoading* shared = state.run.expansion.get();
  if (shared == nullptr) return state.history;
  return shared->counted ? shared->count : shared->sequence;
}

// Start offset and sequence index of a pass through the reversal sequence, by the direction of
// its first pair: a pair falling in the loading direction (loading sign x history scaling factor
// x (h[1] - h[2]) > 0) gives offset 1 and index -1, so that h[0], h[1] is the first pair;
// otherwise offset 0 and index 0.
void SetStartByDirection(CrackRecords& state);

// Whether the pass has a further step: sequence index < (reversal count - 2) - start offset
// through the reversal sequence, else < cycles per block (and within the cycle tables). Checked
// before every step, which for a pass with a first step is the same as the check after each
// step, and ends a pass without one before anything past its sequence is read.
bool HasNextStep(const CrackRecords& state);

// The next pass (block): the index as at the start of a run, the block counter + 1, and through
// a reversal sequence the point ahead of it h[0] := h[reversal count - start offset] (in
// IntegratorState::aheadPoint, and in the state's history when the pass works through it).
void StartNextPass(CrackRecords& state);

// One step: advance to the next cycle (pairs that do not rise in the loading direction are
// skipped, and counted; a skipped pair at the end of the sequence ends the pass), the SIF at A
// and B (B only when the cycle loads it; otherwise B keeps the values of the step before), the
// crack-tip model with "KQ", the ranges and totals, the mean-stress correction, the growth and
// FinishStep.
StepResult CycleStep(GrowthContext& g);

// The steps of the rest of the current pass (block), each a CycleStep, and the running display
// brought up to date where they stop. True when the pass came to its end; false when the run
// ended within it (FinishGrowth done) or paused.
bool StepThroughPass(GrowthContext& g);

// The loop of the mode, from the first step of a run or from the step after a pause, to the
// end of the run (FinishGrowth) or the next pause.
void GrowCycleByCycle(GrowthContext& g);

// One move of GrowCycleByCycle: a step, or the end of a pass with what follows it (the end of
// the run, or the start of the next pass). Calling it until it returns false makes the same
// calls in the same order as GrowCycleByCycle does; false when the run ended (FinishGrowth
// done) or paused. Several runs advanced in turn by it keep each its own order (lockstep.h).
bool AdvanceCycleByCycle(GrowthContext& g);

}  // namespace kavro::engine
