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

#include <cmath>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/growth_setup.h"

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

}  // namespace
}  // namespace kavro::engine
