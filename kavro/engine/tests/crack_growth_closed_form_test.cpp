// Cycle-by-cycle integration against closed-form lives: a centre crack in a plate so wide that
// K = S sqrt(pi a) (geometry factor 1), under a constant amplitude from 0 to S.
//
// Paris: N = integral da / (C (dS sqrt(pi a))^m)
//          = (af^(1 - m/2) - ai^(1 - m/2)) / (C (dS sqrt(pi))^m (1 - m/2)),  a in m.
// Forman, R = 0 (dK = Kmax = dS sqrt(pi a)):
//   N = integral (Kc - dK) / (C dK^n) da
//     = Kc / (C g^n) [a^(1 - n/2)] / (1 - n/2) - 1 / (C g^(n-1)) [a^(1 - (n-1)/2)] / (1 - (n-1)/2),
//   g = dS sqrt(pi). The values below were worked out from these forms and checked by a Simpson
//   quadrature of the rate (200000 intervals), which agrees to 12 digits. The step-by-step sum
//   lies within 0.1 % of them: 45 cycles of the shortest life, a tenth of a block of 500.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/repeating_rainflow.h"

namespace kavro::engine {
namespace {

using testing::CentreCrackProblem;
using testing::PrepareGrowthPass;
using testing::SetConstantAmplitude;
using testing::SetParisLaw;

struct ParisCase {
  const char* name;
  double c;
  float m;
  float range;
  double ai;
  double af;
  double cycles;  // closed form
};

TEST(CrackGrowthClosedForm, ParisLifeOfAWidePlateCentreCrack) {
  const ParisCase cases[] = {
      {"C 1e-11, m 3, dS 200, 1 -> 10 mm", 1e-11, 3.0f, 200.0f, 1.0, 10.0, 97079.30555629455},
      {"C 2e-12, m 3.5, dS 150, 2 -> 12 mm", 2e-12, 3.5f, 150.0f, 2.0, 12.0, 170035.12755662936},
  };
  for (const ParisCase& c : cases) {
    State state = CentreCrackProblem(c.ai, c.af);
    SetConstantAmplitude(state, 0.0f, c.range);
    SetParisLaw(state, c.c, c.m);
    PrepareGrowthPass(state);
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks);

    EXPECT_EQ(state.run.outcome, 1) << c.name;
    EXPECT_EQ(state.run.endMark, "") << c.name;
    EXPECT_GE(state.result.crackDepth, c.af) << c.name;
    const double cycles = static_cast<double>(state.run.cycleCounter);
    EXPECT_NEAR(cycles / c.cycles, 1.0, 0.001) << c.name << ": " << cycles;
    EXPECT_NEAR(state.result.life, cycles / 500.0, 1e-6 * cycles) << c.name;
  }
}

TEST(CrackGrowthClosedForm, FormanLifeOfAWidePlateCentreCrack) {
  State state = CentreCrackProblem(1.0, 10.0);
  SetConstantAmplitude(state, 0.0f, 200.0f);
  state.problem.growthLaw = growth_law::kForman;
  state.problem.meanStress = option::kAccount;  // Forman carries R itself: no correction
  state.material.law = growth_law::kForman;
  state.material.segmentCount = 1;
  state.constants.c = 5e-10;
  state.constants.n = 3.2f;
  state.constants.kc = 60.0f;
  state.constants.kth = 2.0f;
  SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
  PrepareGrowthPass(state);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks);

  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.run.endMark, "");  // Kmax at 10 mm is 35.4, below Kc
  const double cycles = static_cast<double>(state.run.cycleCounter);
  EXPECT_NEAR(cycles / 45377.085548851705, 1.0, 0.001) << cycles;
}

// ---- A history counted in rainflow cycles ("RNF Cycles")
//
// Each block of a history applies its J counted cycles, so the Paris life in blocks is
//   blocks = (ai^(1 - m/2) - af^(1 - m/2)) / ((m/2 - 1) C pi^(m/2) sum_j dS_j^m),  a in m,
// the sum over the cycles of the repeating history as ASTM E1049-85 counts it (the plain count
// of repeating_rainflow.h), each range dS_j taken as the step takes it with the mean stress
// "Neglect": in full above zero, only its maximum when it crosses zero, nothing below zero.

double RepeatingBlockLife(const std::vector<float>& history, double c, double m, double ai,
                          double af) {
  double sum = 0;
  for (const testing::Cycle& cycle : testing::RepeatingHistoryCycles(history)) {
    const double smax = cycle.mean + cycle.range / 2.0;
    const double smin = cycle.mean - cycle.range / 2.0;
    const double range = smin >= 0 ? smax - smin : std::max(smax, 0.0);
    sum += std::pow(range, m);
  }
  const double pi = 3.14159265358979323846;
  return (std::pow(ai / 1000.0, 1 - m / 2) - std::pow(af / 1000.0, 1 - m / 2)) /
         ((m / 2 - 1) * c * std::pow(pi, m / 2) * sum);
}

// The life in blocks of a centre crack under the history with "RNF Cycles", cycle by cycle
// (a threshold that no cycle falls below, a toughness no cycle reaches).
double RainflowBlockLife(const std::vector<float>& history, double c, float m, double ai,
                         double af) {
  State state = CentreCrackProblem(ai, af);
  state.problem.loadingOption = loading_option::kRainflow;
  testing::SetHistory(state, history);
  SetParisLaw(state, c, m, 1e-4f, 1e4f);
  PrepareGrowthPass(state);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, af);
  return state.result.life;
}

// Seeded histories from -100 to 200 MPa with points on the way between their peaks and
// valleys, starting anywhere: the life is the closed form of the cycles the block closes as it
// repeats. (Counted as read, without the cycles that close only where the block follows itself
// and with false cycles at points on the way, such lives came out up to 74 times too long.)
TEST(CrackGrowthClosedForm, ParisLifeUnderTheRainflowCyclesOfARepeatingHistory) {
  std::mt19937 random(7503u);
  std::uniform_real_distribution<float> stress(-100.0f, 200.0f);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<float> history;
    while (history.size() < 2 || *std::max_element(history.begin(), history.end()) < 50.0f) {
      history = testing::SeededHistory(random, 16, false, [&] { return stress(random); });
    }
    const double expected = RepeatingBlockLife(history, 1e-10, 3.0, 1.0, 20.0);
    const double blocks = RainflowBlockLife(history, 1e-10, 3.0f, 1.0, 20.0);
    EXPECT_NEAR(blocks / expected, 1.0, 0.001)
        << "trial " << trial << ": " << blocks << " blocks, closed form " << expected;
  }
}

// Record 2 of the examples (examples/zebhs.2, "Synthetic flight history"): from -20 MPa through
// gusts up to 130 MPa and back, ending 100, 80, -20, where 80 lies on the way down. Its
// repeating count holds the cycle -20 / 130 and no cycle 100 / 80. C 1e-11, m 3, 1 -> 20 mm:
// about 251,127 blocks by the closed form (counted as read the run gave 546,028).
TEST(CrackGrowthClosedForm, ParisLifeUnderTheRainflowCyclesOfTheExampleFlightHistory) {
  const std::vector<float> flight = {-20, 80,  60,  105, 70,  95, 55, 120, 75, 90,
                                     65,  110, 80,  100, 50,  130, 70, 85, 60, 115,
                                     75,  95,  65,  105, 80,  90, 70, 125, 60, 100,
                                     75,  95,  55,  110, 80,  85, 70, 100, 80, -20};
  const double expected = RepeatingBlockLife(flight, 1e-11, 3.0, 1.0, 20.0);
  EXPECT_NEAR(expected, 251127, 1.0);
  EXPECT_NEAR(RainflowBlockLife(flight, 1e-11, 3.0f, 1.0, 20.0) / expected, 1.0, 1e-4);
}

}  // namespace
}  // namespace kavro::engine
