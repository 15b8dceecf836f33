// The crack-growth integrator: grows the crack from the initial crack ai towards the final
// crack af under the committed loading and growth law, and leaves the crack, the cycle count,
// the life and the outcome in the shared records.
//
// A fresh call (pause flag clear) starts a run:
//  - ai is raised to the smallest crack; af = ai ends at once with outcome 1;
//  - the loading sign is the sign of the applied SIF at ai / 1000 (a zero SIF counts as
//    positive); a negative sign exchanges the loading's Smax and Smin for the run;
//  - a crack that the loading does not open, or an initial crack at or below the threshold
//    crack (FindCriticalCrackSize with the target "Tolerable Crack"), does not grow: outcome 0
//    (unless ai is the smallest crack; with the fast simulation algorithm the reference sample
//    goes on with both "Neglect" options set);
//  - "Equiv. Stress" condenses the loading (ComputeEquivalentStress) and runs it as a constant
//    amplitude; "RNF Cycles" counts the rainflow cycles of the reversal sequence;
//  - the crack is set to ai with c = ai / (a/c0) (1e8 when a/c0 is 0; an embedded crack runs at
//    the radius sqrt(a c), the circle of the same area, and every step grows that radius r to
//    sqrt((r + da)(r + dc)) while the true semi-axes grow beside it).
// Cycle by cycle, every step applies one cycle: a rising pair of the reversal sequence
// ("Rev. - Rev.", the cycle counter then counts reversals) or one cycle of the cycle tables
// ("RNF Cycles", "Equiv. Stress", whose range is the equivalent range). The step evaluates the
// SIF at A and B with the residual stresses, the KQ model ("KQ" option) and the mean-stress
// rule, grows the crack by the growth law, and ends with the tests of end_of_growth.h. A pass
// through the sequence is one block.
//
// A call made while the pause flag is set resumes the paused run where it stopped: it clears
// the flag and goes on with the next step; everything the run needs is in RunState::integrator.
// A pause flag set when no run is paused is cleared, and a fresh run starts.
//
// How a run ends, the a-N results file and Pause: end_of_growth.h. An error that stops a run
// (an exception out of a step, a value that is not finite) is reported and ends the run as
// Break does (EndGrowthAfterError); no exception leaves IntegrateCrackGrowth.
//
// The engine shows its running display and progress bar and asks its questions through the
// hooks, and calls hooks.Yield() after every step; the pause and break flags of RunState are
// read after that. The SIF library and the crack-tip model library are passed in (tests pass
// fakes); the overload without them uses the linked ones.
//
// Growth modes: "Cyc. by Cyc." (cycle_by_cycle.h), "Blk Repet." (block_repetition.h) and
// "da Increment" (da_increment.h); any other mode code shows a message and ends with outcome
// 0. With the fast simulation algorithm of a probabilistic run (fast_simulation.h) only the
// reference sample is integrated; the later samples end at the start of their run, scaled
// from it. When that reference sample switched "Neglect the Toughness" on (its initial crack
// lay below the threshold crack), the end of its run puts the user's choice back.
#pragma once

#include <string>

#include "kavro/engine/hooks.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

// The inputs of a run that no computation can use, checked at the start of a fresh run: the
// width of the component (W; t for an embedded crack, whose solution takes it as the width)
// and the load scale factor k of the run must be greater than 0. Returns the message that
// names the value and its range, or an empty text when the run can go. A fresh run of a
// deterministic analysis or of the reference sample given such an input shows the message
// (title "Crack Growth Analysis"), sets the break flag (a simulation stops), leaves outcome 0
// with no life (life 0) and makes no step.
std::string GrowthInputFault(const CrackRecords& state);

void IntegrateCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                          ResidualModelLibrary& models);
void IntegrateCrackGrowth(CrackRecords& state, EngineHooks& hooks);

}  // namespace kavro::engine
