// The critical crack (the depth at which the maximum SIF of the loading reaches the fracture
// toughness Kc) and the tolerable crack (the depth at which the effective SIF range reaches the
// threshold Kth, below which the crack does not grow).
//
// FindCriticalCrackSize walks the crack depth from the smallest crack of the geometry upwards
// in steps of (largest - smallest) / 100 (embedded crack: (100 - smallest) / 100), with the
// aspect ratio held at a/c0, and reverses with a finer step when it passes the limit:
//  - critical crack (target 3): the step becomes a tenth once Kmax is within 10 % of Kc; past
//    Kc it reverses at a fiftieth of the step, and the first crack below Kc is the result,
//    "=" " (BF)". Kc already reached at the smallest crack gives that crack, "<" " (AL)"; Kc
//    not reached up to the largest crack gives the largest, ">" " (AL)".
//  - tolerable crack (target 2): the step reverses at a tenth each time the effective range
//    crosses Kth, until it lies within 1 % above Kth. Above Kth at the smallest crack gives
//    that crack "<" " (AL)"; below Kth at the largest crack gives the largest ">" " (AL)"; an
//    effective Kth of 0 gives the smallest crack "<" " (AL)".
// The SIF of each point is formed from the loading's Smax and Smin (scaled by the sample's
// factor and, for the tolerable crack and for geometries other than plates and cylinders, the
// loading's stress factor), the residual-stress table, the KQ factor and the mean-stress rule;
// the effective range of the two-parameter law is dK^(1-p) Kmax^p, as in the growth law. SIF
// values are compared with Kc and Kth in single precision.
//
// Writes the crack found (CrackGrowthResult::criticalCrackSize), the relation and the mark
// (RunState), the crack depth a (the last crack tried) and a/c = a/c0, and the working extremes
// of the last step (IntegratorState::cycleMax / cycleMin). A negative applied SIF at A
// exchanges the loading's Smax and Smin (they stay exchanged).
//
// Where the walk has no end of its own it is bounded: the walk stops at the largest crack
// (the tolerable search too, which otherwise could step past it when the sum of the steps does
// not land on it exactly), and after kMaxCriticalSearchSteps steps the last crack is the
// result. A toughness that is not positive makes every crack critical: the smallest, "<"
// " (AL)".
#pragma once

#include "kavro/engine/sif_library.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

inline constexpr int kMaxCriticalSearchSteps = 100000;

void FindCriticalCrackSize(CrackRecords& state, const SifLibrary& library);
void FindCriticalCrackSize(CrackRecords& state);

}  // namespace kavro::engine
