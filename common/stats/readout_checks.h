// The checks of two readouts typed on the simulation results page of either program: the
// failure probability Pf and the left tail (cut-off) of the fit. The values compare as the
// typed single-precision number against single-precision bounds.
#pragma once

#include <optional>
#include <string>

namespace common::stats {

// The smallest Pf the Pf readout takes (with a fit; without one 1 / n, more).
inline constexpr double kSmallestPf = 1e-6;

// The target reliability R = 1 - Pf that a job file brings, against what the Pf readout takes
// whatever the results: 1E-6 <= Pf < 1 (a Pf of 1 is refused as certain). Nothing for a value
// inside, else the broken condition as the readout's refusal names it.
std::optional<std::string> TargetReliabilityOutside(double reliability);

// The cut-off (left tail) life of the fit that a job file brings, against what the readout
// takes whatever the results: above 0 (1E+30 stands for no cut-off).
std::optional<std::string> CutOffLifeOutside(float life);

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
