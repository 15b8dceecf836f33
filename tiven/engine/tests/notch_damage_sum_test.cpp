// A block whose Miner sum passes through exactly 1 on its way: the walk goes on to the
// block's whole damage (a life under one block), rather than ending as if the fatigue strength
// had been reached (the whole life set to 1 block).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tiven/engine/tests/notch_reference.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine {
namespace {

using testing::Life;
using testing::SteelState;
using testing::TableStrain;

// The damage the engine gives one closed cycle of +-amplitude (a block of that one cycle).
float OneCycleDamage(double amplitude) {
  State s = SteelState();
  s.material.reversalsAtFatigueLimit = 1e12;
  const auto a = static_cast<float>(amplitude);
  const float life = Life(s, {a, -a, a});
  return s.result.damagePerBlock > 0 ? s.result.damagePerBlock : 1.0f / life;
}

// The history K1 cycles of +-A, M cycles of +-a, K1 cycles of +-A at the local elastic-plastic
// level (the input is the local stress), every loop about a mean of 0. The damage of a cycle
// of +-a is one step of the float sum just below 1 (2^-24): once the big cycles have brought the
// sum within M steps of 1, the small ones walk it onto exactly 1.0f. K1 is chosen by summing the
// big cycles' damage in float as the analysis sums it, to leave the sum 1 to 2 big cycles short
// of 1.
// Expected (Palmgren-Miner, the plain reference): each loop of +-s has the strain amplitude
// TableStrain(s) of the tabulated curve (Masing), and Morrow's life N(s) with a mean of 0, so
//   D = 2 K1 / N(A) + M / N(a),  life = 1/D blocks (about 0.5).
// Loops at the joins of the parts may be counted one more or less, less than 0.1 % of D.
TEST(NotchDamageSum, SumPassingThroughOneIsNotTheFatigueStrength) {
  const State material = SteelState();
  const double bigAmplitude = 600.0;
  const double smallAmplitude = 189.0;
  const double unit = std::ldexp(1.0, -24);  // the float step just below 1

  const float dBig = OneCycleDamage(bigAmplitude);
  const float dSmall = OneCycleDamage(smallAmplitude);
  // Each small cycle moves the sum by exactly one step below 1 (round to nearest).
  ASSERT_GT(dSmall, 0.5 * unit);
  ASSERT_LT(dSmall, 1.5 * unit);
  ASSERT_GT(dBig, 1e-4f);
  ASSERT_LT(dBig, 1e-2f);

  std::int32_t k1 = 0;
  float sum = 0;
  while (sum + 2 * dBig < 1.0f) {
    sum += dBig;
    ++k1;
  }
  const auto m = static_cast<std::int32_t>(std::ceil(4.0 * dBig / unit));

  std::vector<float> history;
  const auto big = static_cast<float>(bigAmplitude), small = static_cast<float>(smallAmplitude);
  for (std::int32_t i = 0; i < k1; ++i) history.insert(history.end(), {big, -big});
  for (std::int32_t i = 0; i < m; ++i) history.insert(history.end(), {small, -small});
  for (std::int32_t i = 0; i < k1; ++i) history.insert(history.end(), {big, -big});
  history.push_back(big);

  State s = SteelState();
  s.material.reversalsAtFatigueLimit = 1e12;
  const float life = Life(s, history);

  const auto cyclesOf = [&](double amplitude) {
    return testing::reference::MorrowCycles(TableStrain(material.table, amplitude), 0.0,
                                            material.material);
  };
  const double damage = 2.0 * k1 / cyclesOf(bigAmplitude) + m / cyclesOf(smallAmplitude);
  const double expected = 1.0 / damage;
  ASSERT_LT(expected, 0.6);
  EXPECT_NE(life, 1.0f);
  EXPECT_NEAR(life, expected, 0.01 * expected);
  EXPECT_EQ(s.result.infiniteFlag, 0);
}

// A cycle above Sf' still ends the walk with the whole life, one block.
TEST(NotchDamageSum, CycleAboveTheFatigueStrengthIsTheWholeLife) {
  State s = SteelState();
  s.material.strengthCoefficient = 500.0f;
  s.randomVariables.nominalStrengthCoefficient = 500.0f;
  EXPECT_EQ(Life(s, {300, -300, 300, -300, 600, -600, 600, 300, -300, 300}), 1.0f);
}

}  // namespace
}  // namespace tiven::engine
