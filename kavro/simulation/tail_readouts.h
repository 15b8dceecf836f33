// The readout pair of the simulation results page: a reliability level R and the result value
// Q that a fraction 1 - R of the population falls below, one computed from the other, from the
// sorted results alone (no fit) or from the fitted log-normal or Weibull distribution. The
// standard normal quantile that scales the log-normal probability paper is in common/stats.
//
// The fitted readouts take the failure probability at t <= Tref as
//   P(T <= t) = P0 + F * (integral of the fitted density from 0 to t / Tref) / I,
// with I the integral of the density over 0 to 1 (trapezoids of width 0.0001) and Tref = Tmax
// (the largest finite result without a fit).
#pragma once

#include "common/stats/area_walk.h"
#include "common/stats/normal_quantile.h"
#include "kavro/state.h"

namespace kavro::simulation {

using common::stats::NormalQuantile;

// I: the trapezoid sum of the fitted density (fit state, A, B of McsState) over x = 0.0001 to 1
// in steps of 0.0001 (a single-precision loop variable), the density at the start taken as 0.
double FittedDensityIntegral(const McsState& mcs);

// The model P(T <= t) above of the current fit (type, A, B, I, F, P0), for
// common::stats::FittedFailureProbability over Tref = mcs.histogramMax: the readouts and the
// Monte Carlo table read the fit's failure probability through it.
common::stats::FittedTail FittedTailModel(const McsState& mcs);

// Computes the missing one of R (mcs.reliability) and Q (mcs.targetQuantile) by the readout
// direction (mcs.readoutMode: 0 R given, 1 Q given; a Q of exactly 0 resets it to 0):
//  - no fit, R given: Q = the k-th smallest result, k = round((1 - R) n) (halves to even),
//    held to 1 to n;
//  - no fit, Q given: R = 0 above the largest finite result, 1 - P0 below the smallest positive
//    one, else 1 - (k - 1) / n for the first result k not below Q (at most 1 - Mref / n);
//  - log-normal: a walk along x that integrates the density and reverses with a tenfold
//    smaller step whenever it passes the target, to a relative error of 0.0001
//    (common/stats/area_walk.h);
//  - Weibull: closed forms of F(x) = 1 - exp(-(x / A)^B).
// Q given, R = 1 - common::stats::FittedFailureProbability(FittedTailModel(mcs), Q, Tmax) with
// a fit.
// FitTailQuantileLife serves life results, FitTailQuantileCrack crack results; they compute
// the same.
void FitTailQuantileLife(McsState& mcs);
void FitTailQuantileCrack(McsState& mcs);

}  // namespace kavro::simulation
