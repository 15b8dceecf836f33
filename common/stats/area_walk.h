// The readouts of a fitted density without a closed-form distribution function (the
// log-normal fit of the simulation results pages of both programs): walks along x that
// integrate the density by trapezoids.
//
// The results pages model the failure probability at x = T / Tref (T not above the reference
// value Tref) as
//
//   P(x) = zero + binned (area of the density from 0 to x) / integral,
//
// with `zero` the fraction of immediate failures, `binned` the fraction of the sample that the
// fit holds and `integral` the area of the density over 0 to 1.
#pragma once

#include <cstdint>

namespace common::stats {

struct FittedTail {
  std::int16_t type = 0;  // the distribution type of the fit (distributions.h), with its A and B
  float a = 0;
  float b = 0;
  double integral = 1;
  double binned = 1;
  double zero = 0;
};

// The value T (x Tref) at which P reaches the failure probability `pf`: x walks up from the
// first step h (0.0001, or 0.00001 for a pf of 0.0001 or less), adding the trapezoid of each
// step to the area, until P is within a relative 0.0001 of pf; each time the walk passes pf
// it turns back with a tenth of its step. It stops as well once x reaches 1 or the next step
// would take x to 0 or below. The density is that of DistributionPdf at x in single
// precision.
double ValueAtFailureProbability(const FittedTail& tail, double pf, double reference);

// The reliability 1 - P at the value T = `value`: x walks towards value / Tref in the same way
// (first step 0.00001 when value / Tref is 0.1 or less, else 0.0001), turning back with a tenth
// of its step each time it passes there, until x Tref is within a relative 0.0001 of `value`.
double ReliabilityAtValue(const FittedTail& tail, double value, double reference);

}  // namespace common::stats
