// Target readouts from fitted densities set up directly. The expected values come from a scratch
// computation: the closed-form distribution functions (the normal integral by erf, the Weibull
// exponential) with S taken by the trapezoid rule over 0.0001 to 1 as the readouts take it.
#include "tiven/simulation/target_reliability.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tiven/state.h"

namespace tiven::simulation {
namespace {

State Fitted(std::int16_t fitType, float a, float b, float g, float f1, float tc) {
  State state;
  auto& sim = state.simulation;
  sim.fitType = fitType;
  sim.fitA = a;
  sim.fitB = b;
  sim.runOutFraction = g;
  sim.oneCycleFraction = f1;
  sim.cutOffLife = tc;
  return state;
}

TEST(FitDensityIntegralNotch, IntegratesTheFittedDensityOverZeroToOne) {
  // Weibull A 1, B 2: 1 - e^-1 = 0.63212; log-normal A ln 0.5, B 0.3: Phi(2.3105) = 0.98957.
  EXPECT_NEAR(FitDensityIntegralNotch(Fitted(fit::kWeibull, 1, 2, 1, 0, 1)), 0.6321205565555511,
              1e-9);
  EXPECT_NEAR(FitDensityIntegralNotch(Fitted(fit::kLogNormal, std::log(0.5f), 0.3f, 1, 0, 1)),
              0.9895694928498217, 1e-9);
}

TEST(SolveTargetReliability, LogNormalReliabilityAtALife) {
  struct Row {
    float median, g, f1, tr;
    double reliability;
  };
  const Row rows[] = {
      // 500 of Tc 1000 is the median of the density: R = 1 - 0.5 / S.
      {0.5f, 1.0f, 0.0f, 500, 0.49472977274906316},
      // Corrected by the 1-cycle fraction and the share in the histogram.
      {0.5f, 0.8f, 0.05f, 700, 0.24748988245541548},
      // A target below 0.1 Tc takes the finer step: the median 0.05 Tc, S = 1 to 1e-20.
      {0.05f, 1.0f, 0.0f, 50, 0.5},
  };
  for (const Row& row : rows) {
    State state = Fitted(fit::kLogNormal, std::log(row.median), 0.3f, row.g, row.f1, 1000);
    state.simulation.targetMode = target_mode::kReliabilityAtLife;
    state.simulation.targetLife = row.tr;
    SolveTargetReliability(state);
    EXPECT_NEAR(state.simulation.targetReliability, row.reliability, 2e-4) << row.tr;
  }
}

TEST(SolveTargetReliability, LogNormalLifeAtAReliability) {
  // f1 + g Phi((ln x - A)/B) / S = 0.1 at x = 0.31506.
  State state = Fitted(fit::kLogNormal, std::log(0.5f), 0.3f, 0.8f, 0.05f, 1000);
  state.simulation.targetReliability = 0.9;
  SolveTargetReliability(state);
  EXPECT_NEAR(state.simulation.targetLife, 315.06380622934785, 0.1);
  // (1 - R)/g not above f1: no life has failed but the 1-cycle ones.
  state.simulation.targetReliability = 0.97;
  SolveTargetReliability(state);
  EXPECT_EQ(state.simulation.targetLife, 0.0f);
}

TEST(SolveTargetReliability, WeibullReadouts) {
  struct Row {
    const char* name;
    float g, f1;
    std::int16_t mode;
    double reliability;  // in
    float tr;            // in
    double expectedReliability;
    double expectedLife;
  };
  const double s = 0.6321205565555511;  // A 1, B 2
  const Row rows[] = {
      // R at 0.5 Tc: 1 - (1 - e^-0.25) g / S - f1.
      {"reliability at a life", 0.9f, 0.02f, 1, 0, 500, 1 - (1 - std::exp(-0.25)) * 0.9 / s - 0.02,
       500},
      // Life at R 0.8: q = 1 - (0.2 - f1) S / g, x = (-ln q)^(1/2).
      {"life at a reliability", 0.9f, 0.02f, 0, 0.8, 0, 0.8,
       1000 * std::sqrt(-std::log(1 - (0.2 - 0.02) * s / 0.9))},
      // R 0.1 lies beyond the fitted range: R is lowered to 1 - f1 - (1 - e^-6) g / S and the
      // life is A 6^(1/B).
      {"unreachable reliability", 0.5f, 0.0f, 0, 0.1, 0, 1 - (1 - std::exp(-6.0)) * 0.5 / s,
       1000 * std::sqrt(6.0)},
      // (1 - R)/g above f1 but 1 - R below f1: the life is 0, not a root of a negative number.
      {"below the 1-cycle fraction", 0.5f, 0.3f, 0, 0.8, 0, 0.8, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    State state = Fitted(fit::kWeibull, 1, 2, row.g, row.f1, 1000);
    auto& sim = state.simulation;
    sim.targetMode = row.mode;
    sim.targetReliability = row.reliability;
    sim.targetLife = row.tr;
    SolveTargetReliability(state);
    EXPECT_NEAR(sim.targetReliability, row.expectedReliability, 1e-6);
    EXPECT_NEAR(sim.targetLife, row.expectedLife, 1e-3);
  }
}

TEST(SolveTargetReliability, ATargetLifeOfZeroAsksForTheLife) {
  State state = Fitted(fit::kWeibull, 1, 2, 0.5f, 0.0f, 1000);
  state.simulation.targetMode = target_mode::kReliabilityAtLife;
  state.simulation.targetLife = 0;
  state.simulation.targetReliability = 0.1;
  SolveTargetReliability(state);
  EXPECT_EQ(state.simulation.targetMode, target_mode::kLifeAtReliability);
  EXPECT_NEAR(state.simulation.targetLife, 1000 * std::sqrt(6.0), 1e-3);
}

}  // namespace
}  // namespace tiven::simulation
