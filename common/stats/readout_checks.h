// The checks of two readouts typed on the simulation results page of either program: the
// failure probability Pf and the left tail (cut-off) of the fit. The values compare as the
// typed single-precision number against single-precision bounds.
#pragma once

namespace common::stats {

enum class PfReadout {
  kAccepted,
  kInsufficientSampling,  // no fit and Pf below 1 / n: corrected to 1 / n
  kAboveAvailable,        // Pf above a / n, what the results (or the fit's cut-off) reach
  kBelowMinimum,          // Pf below 1E-6
  kCertain,               // Pf of exactly 1
  kLevelKept,             // above 0.9991, within a / n and short of 1: the level held is shown
};

// `pf` as typed; `noFit` when no distribution is fitted; `n` the sample count; `available`
// the count of results Pf can reach (the failures without a fit, the cut-off count with one).
// A Pf from 1 / n (1E-6 with a fit) to 0.9991 and to a / n is taken.
PfReadout CheckPfReadout(float pf, bool noFit, double n, double available);

enum class LeftTailReadout { kAccepted, kBelowMinimum, kAboveMaximum };

struct LeftTailBounds {
  float low = 0;   // 1.299 x the smallest positive result, in the shown unit
  float high = 0;  // the largest finite result, in the shown unit
};
// The bounds of the left tail for results shown times `unitFactor`.
LeftTailBounds LeftTailBoundsOf(double smallestPositive, double largestFinite, double unitFactor);
LeftTailReadout CheckLeftTailReadout(float value, const LeftTailBounds& bounds);

}  // namespace common::stats
