// The two readouts of the simulated life distribution: the life that a target reliability R
// allows (target mode 0) and the reliability at a target life Tr (target mode 1), from the
// sorted lives when no fit is chosen, else from the fitted density of x = T / Tc corrected by
// the fraction f1 of 1-cycle lives and by the fraction g of the sample that the histogram
// (and so the fit) holds:
//
//   P(T <= t) = f1 + g (integral of the density from 0 to t/L) / S,
//
// with S the integral of the density over 0 to 1 (trapezoid rule, step 0.0001) and L the scale
// (Tc with a fit, the largest finite life without).
#pragma once

#include "common/stats/area_walk.h"

namespace tiven {
struct State;
}

namespace tiven::simulation {

// Answers the question of the current target mode with the current fit: writes R (mode 1) or
// Tr (mode 0) of NotchSimulationState. A Tr of 0 switches to mode 0 first. Needs a completed
// evaluation and histogram of the current results.
void SolveTargetReliability(State& state);

// The model P(T <= t) above of the current fit (type, A, B, S, g, f1), for
// common::stats::FittedFailureProbability over L = Tc (cutOffLife): the reliability readout at
// Tr and the Monte Carlo table read the fit's failure probability through it.
common::stats::FittedTail FittedTailNotch(const State& state);

// S: the trapezoid integral of the fitted density over x = 0.0001 to 1 in steps of 0.0001,
// starting from a density of 0.
double FitDensityIntegralNotch(const State& state);

}  // namespace tiven::simulation
