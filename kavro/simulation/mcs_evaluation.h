// Evaluation of a simulation result file: the values are read, failures, suspensions and
// non-positive results counted, the summary shown once per run or opened file, the cases in
// which no distribution can be built recognised, the values sorted (and the run's file rewritten
// sorted) and the cut-off Tmax below which histogram and fits work fixed.
#pragma once

#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::simulation {

// Titles and messages of the evaluation.
inline constexpr char kMcsTitle[] = "MCS Simulation";
inline constexpr char kMcsResultsTitle[] = "MCS Simulation Results";
inline constexpr char kInsufficientSimulations[] = " Insufficient Number of Simulations! ";
inline constexpr char kZeroProbability[] = "Zero Probability of Brittle Fracture! ";
inline constexpr char kNoScatter[] = "Deterministic Result - No Scatter.";
inline constexpr char kLifeOneCycle[] = "Fatigue Life = 1 cycle!";
inline constexpr char kNoFatigueFailure[] = "No Fatigue Failure!";
inline constexpr char kNoCrackGrowth[] = "No Crack Growth!";
inline constexpr char kNoBrittleFracture[] = "No Brittle Fracture!";
// First line of the message for a result file whose header or values cannot be read.
inline constexpr char kResultFileUnreadable[] = "The simulation results file can't be read:";

// Reads (when mcs.sortedFlag is not 1 or mcs.sampleCounter is below 1) and evaluates the file at
// mcs.resultFilePath; the result is the outcome code of state.run: 0 the statistics are ready,
// -3 no distribution can be built (after a message titled "MCS Simulation").
//
// Reading: the header by its version's rules, then the values. A file that holds fewer values
// than it announces (a broken run: k values and the reference value) is evaluated with the k
// values present, the last number being the reference value. A header or value that cannot be
// read gives kResultFileUnreadable with the file and the reason, and leaves the state as it was
// (outcome -3, that message recorded as the run's failure, RunFailureKind::kFailed). Fewer than 10 values: kInsufficientSimulations. The values go into mcs.results
// (entries 1 to n, non-positive as 0), sorted ascending; failures (finite positive) are counted
// into mcs.runSampleCount, non-positive results into mcs.nonPositiveCount (in the final-life
// mode only negative ones; 0 counts nowhere).
//
// Then: Tr is lowered to the largest finite result; P0 and F; on the first evaluation of a run
// (sortedFlag not 1) the summary "MCS Simulation Results" (R lowered to 1 - failures / n when
// the failures fall short of 1 - R), the special cases ("Fatigue Life = 1 cycle!", "No Fatigue
// Failure!", ...), and the sorted rewrite of the file (SaveMcsResultsAs; a write error is
// reported, recorded as the run's failure (kUnwritable) and the evaluation goes on). A single failure (non-positive ones included) ends
// with kInsufficientSimulations. The cut-off search walks down from the largest entry for Tmax
// (the largest entry not above Tr, or the 30th smallest when that is not a suspension) and its
// rank M; no such entry (an opened file without a failure) ends with kZeroProbability; with
// more than 9 positive entries up to Tmax the mean and standard
// deviation of the finite results follow, else Tr grows by 10 % and the search is repeated
// (kInsufficientSimulations once Tr has reached the largest finite result).
void EvaluateMcsResults(State& state, platform::runtime::Prompter& prompter);

}  // namespace kavro::simulation
