// The analysis pass: one analysis of the committed problem, the whole of a deterministic run or
// one sample of a simulation (the run driver calls it once per sample, sample 0 being the
// reference sample). It dispatches on the committed target:
//
//  1 "Crack Growth": (sample 0 only) the pause flag cleared (the break flag is the run's, cleared
//    where the run starts: run::RunSimulation), the cycles per block set
//    by loading kind (a history: (points - 1) / 2 rounded half to even; a spectrum: the record's
//    block volume, with its level count in use; a constant amplitude: its block cycles, which
//    also become level 1 with the constant amplitude's level value, its range), and the running
//    display shown (Break and Pause in a deterministic run); with "KQ" two fresh crack-tip
//    model objects (every sample); a spectrum or constant amplitude expanded into reversals in
//    "Cyc. by Cyc." and "Blk Repet." (the loading kind is then 1 and the kind before is kept in
//    ProblemDefinition::savedLoadingKind); IntegrateCrackGrowth; the life unit (hours without a
//    block duration become blocks for a spectrum in force, a constant amplitude in force shows
//    cycles); FinishCrackGrowthRun.
//    A pass given an input it cannot compute with (GrowthInputFault of crack_growth.h; in sample
//    0 a spectrum or constant amplitude with no cycles per block; in "Cyc. by Cyc." or "Blk
//    Repet." a block of more than 10^7 cycles, too long to write out as reversals) shows why
//    (title "Crack Growth Analysis"), sets the break flag and life 0, shows no running display
//    and no result, and allocates nothing.
//  2 "Tolerable Crack", 3 "Critical Crack": FindCriticalCrackSize and its result in the data
//    box ("Acceptable Crack Size:   " / "Critical Crack Size:   " with the crack-size name and
//    unit, then the relation, the size and the mark; a probabilistic run shows the labels
//    without setting them). The loading's Smax and Smin, which the search exchanges for a
//    negative SIF, are put back.
//  4 "K-a Diagram": WriteKaDiagram and the K-a table listed on the secondary window.
//
// FinishCrackGrowthRun is the completion step of a crack-growth pass, also called by Continue
// after a paused run resumed: it puts the reversal sequence back that rainflow counting
// rearranged ("RNF Cycles", "Equiv. Stress", and the equivalent stress of "da Increment"); when
// the run is not paused it returns the loading kind to the saved kind and the sequence of a
// record with a history to the history; in the reference sample (or a deterministic run) of a
// run that is not paused it fills the lives of the three units and shows the result:
//   outcome nonzero  the results-file output switched off; the final crack (or, in final-life
//                    mode, the life in the life unit) in the data box;
//   outcome 0        "  INFINITE..." (final-life mode: the initial crack and "  (NG)");
//   "Fatigue life:   " + value, or in final-life mode "Final crack:    " + name + "f =  " +
//   value, as the caption of the result (a probabilistic run or outcome 0); the final aspect
//   ratio for a crack with two front points; the running display hidden, the pointer normal.
#pragma once

#include <cstdint>

#include "kavro/engine/hooks.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

void RunAnalysisPass(CrackRecords& state, EngineHooks& hooks);
void RunAnalysisPass(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                     ResidualModelLibrary& residual);

void FinishCrackGrowthRun(CrackRecords& state, EngineHooks& hooks);
// The result part of FinishCrackGrowthRun for the lives already filled: the result caption,
// the final crack (or life) and the final aspect ratio in the data box, every length in the
// display units in force. A unit switch shows the last result again through it. `view` brings
// the flags the end of a run adds (the results-file output switched off).
void ShowCrackGrowthResult(CrackRecords& state, EngineHooks& hooks, GrowthResultView view = {});

// The cycles per block of a stress history of `points` points: (points - 1) / 2, rounded to the
// nearest whole number, halves to even (9 points: 4; 6 points: 2; 8 points: 4).
std::int32_t HistoryCyclesPerBlock(std::int32_t points);

}  // namespace kavro::engine
