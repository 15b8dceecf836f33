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
#include <vector>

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

// The failure probability that the results pages read from their fit at the value T (their
// readout of the reliability at a value is 1 - P, and the Monte Carlo table's fit column is P):
//
//   P = zero + binned F(x) / integral,   x = T / Tref,
//
// F the area of the density from 0 to x: for the Weibull fit its closed form
// 1 - exp(-(x / A)^B), for the log-normal fit the walk of ReliabilityAtValue. Past the cut-off
// Tref the fit holds no value (the pages read none there): P stays at that of x = 1. A value
// of 0 or less is an immediate failure: P = zero. Not a number when the fit has no area or no
// reference.
double FittedFailureProbability(const FittedTail& tail, double value, double reference);

// FittedFailureProbability for many values of one fit, each the same number: the log-normal
// walk's first stretch up to near each value (its steps of 0.0001, or 0.00001 below
// x = 0.1, are the same for every value) is walked once and kept, so that a value takes only
// the walk's last turns.
class FittedFailureProbabilities {
 public:
  FittedFailureProbabilities(const FittedTail& tail, double reference);
  double At(double value);

 private:
  // The walk's state at the top of each of its first steps, before that step's density.
  struct Stretch {
    double step = 0;
    std::vector<double> x, area, previous;
  };
  double WalkedArea(double value);

  FittedTail tail_;
  double reference_;
  Stretch coarse_, fine_;  // first step 0.0001 and 0.00001
};

}  // namespace common::stats
