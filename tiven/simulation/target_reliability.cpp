#include "tiven/simulation/target_reliability.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/stats/area_walk.h"
#include "common/stats/distributions.h"
#include "platform/runtime/rounding.h"
#include "tiven/state.h"

namespace tiven::simulation {

namespace {

constexpr double kStep = 0.0001;
constexpr int kSteps = 10000;  // 0.0001 to 1

double Density(const NotchSimulationState& sim, double x) {
  return common::stats::DistributionPdf(sim.fitType, sim.fitA, sim.fitB, static_cast<float>(x));
}

// The life of rank i, with i kept within 1 to n.
float LifeOfRank(const NotchSimulationState& sim, double rank) {
  const auto n = static_cast<std::int32_t>(sim.lives.size()) - 1;
  if (n < 1) return 0;
  const auto i = static_cast<std::int32_t>(std::clamp(rank, 1.0, static_cast<double>(n)));
  return sim.lives[i];
}

// The reliability at Tr from the sorted lives.
void EmpiricalReliability(NotchSimulationState& sim, std::int32_t count) {
  const double tr = sim.targetLife;
  const std::int32_t n = sim.sampleCounter;
  if (tr > sim.largestFinite) {
    sim.targetReliability = 0;
  } else if (tr >= sim.smallestPositive) {
    const auto held = static_cast<std::int32_t>(sim.lives.size()) - 1;
    for (std::int32_t i = 1; i <= count && i <= held; ++i) {
      if (sim.lives[i] >= tr) {
        sim.targetReliability = 1.0 - static_cast<double>(i - 1) / n;
        return;
      }
    }
  } else {
    sim.targetReliability = 1.0 - sim.oneCycleFraction;
  }
}

// The failure-probability model of the fitted readouts (common/stats/area_walk.h).
common::stats::FittedTail FittedTailOf(const NotchSimulationState& sim, double s) {
  return {sim.fitType, sim.fitA, sim.fitB, s, sim.runOutFraction, sim.oneCycleFraction};
}

// Life at R by integrating the log-normal density until the failure probability matches.
void LogNormalLife(NotchSimulationState& sim, double s, double scale) {
  const double pf = 1.0 - sim.targetReliability;
  if (pf / sim.runOutFraction <= sim.oneCycleFraction) {
    sim.targetLife = 0;
    return;
  }
  sim.targetLife = static_cast<float>(
      common::stats::ValueAtFailureProbability(FittedTailOf(sim, s), pf, scale));
}

void WeibullLife(NotchSimulationState& sim, double s, double scale) {
  const double pf = 1.0 - sim.targetReliability;
  const double g = sim.runOutFraction;
  const double f1 = sim.oneCycleFraction;
  double x = 0;
  if (pf / g > f1) {
    double q = 1.0 - (pf - f1) * s / g;
    if (q < 0) {
      q = std::exp(-6.0);
      sim.targetReliability = 1.0 - f1 - (1.0 - std::exp(-6.0)) * g / s;
    }
    // Below the 1-cycle fraction no life has failed yet: the life is 0.
    q = std::min(q, 1.0);
    x = common::stats::WeibullValueAtSurvival(q, static_cast<double>(sim.fitA),
                                              static_cast<double>(sim.fitB));
  }
  sim.targetLife = static_cast<float>(x * scale);
}

}  // namespace

common::stats::FittedTail FittedTailNotch(const State& state) {
  return FittedTailOf(state.simulation, FitDensityIntegralNotch(state));
}

double FitDensityIntegralNotch(const State& state) {
  const NotchSimulationState& sim = state.simulation;
  double s = 0;
  double previous = 0;
  for (int k = 1; k <= kSteps; ++k) {
    const double f = Density(sim, k * kStep);
    s += (f + previous) * kStep / 2;
    previous = f;
  }
  return s;
}

void SolveTargetReliability(State& state) {
  NotchSimulationState& sim = state.simulation;
  const double s = FitDensityIntegralNotch(state);
  const bool noFit = sim.fitType == fit::kNone;
  const double scale = noFit ? sim.largestFinite : sim.cutOffLife;
  const std::int32_t count = noFit ? sim.failuresAndOneCycle : sim.cutOffCount;
  if (sim.targetLife == 0) sim.targetMode = target_mode::kLifeAtReliability;
  // A fit without area over 0 to 1, or no cut-off life, answers nothing.
  if (!noFit && (!(s > 0) || !(scale > 0))) return;

  if (sim.targetMode == target_mode::kReliabilityAtLife) {
    if (sim.fitType != fit::kLogNormal && sim.fitType != fit::kWeibull) {
      EmpiricalReliability(sim, count);
    } else {
      // The fit's failure probability at Tr: the log-normal density's area walked up to Tr/L,
      // the Weibull distribution function in closed form.
      sim.targetReliability = 1.0 - common::stats::FittedFailureProbability(FittedTailOf(sim, s),
                                                                            sim.targetLife, scale);
    }
    return;
  }
  switch (sim.fitType) {
    case fit::kLogNormal:
      LogNormalLife(sim, s, scale);
      break;
    case fit::kWeibull:
      WeibullLife(sim, s, scale);
      break;
    default: {
      // lives(N (1 - R)), the rank rounded half to even and kept within the sample.
      const double rank =
          platform::runtime::RoundHalfEven(sim.sampleCounter * (1.0 - sim.targetReliability));
      sim.targetLife = LifeOfRank(sim, rank);
      break;
    }
  }
}

}  // namespace tiven::simulation
