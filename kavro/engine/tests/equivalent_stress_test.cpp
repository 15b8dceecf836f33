#include "kavro/engine/equivalent_stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "kavro/engine/rainflow.h"

namespace kavro::engine {
namespace {

struct Inputs {
  ProblemDefinition problem;
  loading::SelectedLoading loading;
  common::loadingdb::StressHistory history;
  RunState run;
  WorkingGrowthConstants constants;
  Inputs() {
    constants.n = 3.0f;
    constants.effectiveKth = 2.5f;
  }
  EquivalentStress Compute(float sign) {
    return ComputeEquivalentStress(problem, loading, history, run, constants, sign);
  }
  // A block spectrum of the given level values and cycles, range 100 about the mean 0.
  void SetSpectrum(std::initializer_list<float> values, std::initializer_list<std::int32_t> cycles,
                   std::int32_t cyclesPerBlock) {
    problem.loadingKind = loading_kind::kSpectrum;
    int i = 1;
    for (const float v : values) loading.levelValue[i++] = v;
    i = 1;
    for (const std::int32_t c : cycles) loading.levelCycles[i++] = c;
    loading.levelsInUse = static_cast<std::int16_t>(values.size());
    run.cyclesPerBlock = cyclesPerBlock;
  }
  // A history record whose points rainflow counting reduces to cycles.
  void SetHistory(std::initializer_list<float> points) {
    problem.loadingKind = loading_kind::kHistory;
    problem.savedLoadingKind = loading_kind::kHistory;
    loading.record = 2;
    loading.recordPoints[2] = static_cast<std::int32_t>(points.size());
    history.values.assign(1, 0.0f);
    history.values.insert(history.values.end(), points);
    history.values.push_back(0.0f);
  }
};

void ExpectClose(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-6 + 1e-6) << what;
}

// ---- Constant amplitude

struct ConstantRow {
  std::int16_t meanStress;
  std::int16_t rangeMode;
  float secondValue;
  float sign;
  float range, smin, smax;
  const char* what;
};

TEST(ComputeEquivalentStress, AConstantAmplitudeKeepsItsRangeAndBlock) {
  const ConstantRow cases[] = {
      // Range 100 about a mean of 0: -50 to 50.
      {2, 2, 0, 1, 100, -50, 50, "Account: the full range"},
      {1, 2, 0, 1, 50, -50, 50, "Neglect: only the tensile part, Smax"},
      // S2 = 20 is the minimum: 20 to 120, wholly tensile.
      {1, 1, 20, 1, 100, 20, 120, "Neglect, wholly tensile: the full range"},
      // Negative SIF: the extremes exchanged, Smin 50 * -1 < 0 gives Smax, -50; not multiplied
      // by the sign.
      {1, 2, 0, -1, -50, 50, -50, "Neglect, negative SIF"},
      {2, 2, 0, -1, 100, 50, -50, "Account, negative SIF"},
  };
  for (const auto& c : cases) {
    Inputs s;
    s.problem.loadingKind = loading_kind::kConstant;
    s.problem.meanStress = c.meanStress;
    s.loading.rangeMode = c.rangeMode;
    s.loading.mean = c.secondValue;
    s.loading.blockCycles = 700;
    const EquivalentStress eq = s.Compute(c.sign);
    EXPECT_EQ(eq.range, c.range) << c.what;
    EXPECT_EQ(eq.smin, c.smin) << c.what;
    EXPECT_EQ(eq.smax, c.smax) << c.what;
    EXPECT_EQ(s.run.cyclesPerBlock, 700) << c.what;
    EXPECT_EQ(s.constants.equivalentKth, 2.5f) << c.what;
  }
}

// ---- Block spectrum

TEST(ComputeEquivalentStress, OneLevelFillingTheBlockGivesTheNominalRange) {
  // Account, n = 3.2: sum = 500 * 100^3.2, divided by 500 cycles, to the power 1 / 3.2: 100.
  // Smax - Smin = 100 = |delta S|, so the equivalent threshold is the effective one, also for a
  // negative SIF.
  for (const float sign : {1.0f, -1.0f}) {
    Inputs s;
    s.constants.n = 3.2f;
    s.SetSpectrum({1.0f}, {500}, 500);
    const EquivalentStress eq = s.Compute(sign);
    ExpectClose(eq.range, 100.0 * sign, "delta S times the sign");
    ExpectClose(s.constants.equivalentKth, 2.5, "equivalent Kth");
    EXPECT_EQ(s.history.cycleRange[1], 100.0f);
    // Level 1 about the mean 0: -50 to 50, exchanged for a negative SIF.
    EXPECT_EQ(eq.smin, -50.0f * sign);
    EXPECT_EQ(eq.smax, 50.0f * sign);
  }
}

TEST(ComputeEquivalentStress, TwoLevelsByHand) {
  // Levels 100 (2 cycles) and 50 (1 cycle), 3 cycles per block, m = 3, Account:
  // (2 * 100^3 + 50^3) / 3 = 708333.3, cube root 89.14135. Level 1 spans -50 to 50, so
  // equivalent Kth = 2.5 * 89.14135 / 100.
  Inputs s;
  s.SetSpectrum({1.0f, 0.5f}, {2, 1}, 3);
  const EquivalentStress eq = s.Compute(1);
  ExpectClose(eq.range, 89.141354, "delta S eq");
  ExpectClose(s.constants.equivalentKth, 2.5 * 0.89141354, "equivalent Kth");
  EXPECT_EQ(eq.smin, -50.0f);
  EXPECT_EQ(eq.smax, 50.0f);
  EXPECT_EQ(s.history.cycleRange[1], 100.0f);
  EXPECT_EQ(s.history.cycleRange[2], 50.0f);
}

// "Cyc. by Cyc." and "Blk Repet." expand a spectrum into reversals, and its equivalent stress
// then comes from the rainflow cycles of the expanded block. Counted as a repeating block, that
// block gives the level-by-level value: levels 200 (1 cycle), 100 (2) and 50 (3), m = 3,
// Account: ((200^3 + 2 * 100^3 + 3 * 50^3) / 6)^(1/3) = (1729166.67)^(1/3) = 120.0231, over
// the 6 cycles of the block. (Counted as a history, the 200 cycle, which closes across the end
// of the block, would be lost: 5 cycles and 93.6.)
TEST(ComputeEquivalentStress, AnExpandedSpectrumGivesTheValueOfItsLevels) {
  Inputs s;
  s.SetSpectrum({1.0f, 0.5f, 0.25f}, {1, 2, 3}, 6);
  s.loading.record = 1;
  s.loading.recordLevels[1] = 3;
  s.loading.range = 200;
  s.loading.mean = 0;
  s.loading.rangeMode = 1;
  const double expected = std::cbrt((200.0 * 200 * 200 + 2 * 1e6 + 3 * 125000.0) / 6.0);
  EXPECT_NEAR(s.Compute(1).range, expected, expected * 1e-6);  // level by level

  Inputs e;
  e.SetSpectrum({1.0f, 0.5f, 0.25f}, {1, 2, 3}, 6);
  e.loading = s.loading;
  ExpandSpectrumToReversals(e.problem, e.loading, e.history);
  e.problem.savedLoadingKind = loading_kind::kSpectrum;
  e.problem.loadingKind = loading_kind::kHistory;
  const EquivalentStress eq = e.Compute(1);
  EXPECT_EQ(e.run.cyclesPerBlock, 6);
  ExpectClose(eq.range, expected, "delta S eq of the expanded block");
  EXPECT_EQ(eq.smin, 0.0f);
  EXPECT_EQ(eq.smax, 200.0f);
}

TEST(ComputeEquivalentStress, TheTwoParameterLawUsesTheExponent3) {
  // The same spectrum with n = 2: m is 3 all the same.
  Inputs s;
  s.problem.growthLaw = growth_law::kTwoParameter;
  s.constants.n = 2.0f;
  s.SetSpectrum({1.0f, 0.5f}, {2, 1}, 3);
  ExpectClose(s.Compute(1).range, 89.141354, "cube root, not square root");
}

TEST(ComputeEquivalentStress, NeglectCountsTheTensilePartOfEachLevel) {
  // S2 = -20 is the minimum (range mode 1): level 1 spans -20 to 80 and counts 80, level 2
  // (value 0.5) spans -20 to 30 and counts 30. m = 3, one cycle each, 2 per block:
  // (80^3 + 30^3) / 2 = 269500, cube root 64.59312. Level 1 spans 100.
  Inputs s;
  s.problem.meanStress = option::kNeglect;
  s.loading.rangeMode = loading::range_mode::kMinimum;
  s.loading.mean = -20;
  s.SetSpectrum({1.0f, 0.5f}, {1, 1}, 2);
  const EquivalentStress eq = s.Compute(1);
  ExpectClose(eq.range, 64.593119, "delta S eq");
  ExpectClose(s.constants.equivalentKth, 2.5 * 0.64593119, "equivalent Kth");
  EXPECT_EQ(eq.smin, -20.0f);
  EXPECT_EQ(eq.smax, 80.0f);
}

TEST(ComputeEquivalentStress, ExponentZeroGivesTheGeometricMean) {
  // n = 0: (100^2 * 50)^(1/3) = 79.37005, the limit of the rule as m goes to 0.
  Inputs s;
  s.constants.n = 0.0f;
  s.SetSpectrum({1.0f, 0.5f}, {2, 1}, 3);
  ExpectClose(s.Compute(1).range, 79.370053, "geometric mean");
}

TEST(ComputeEquivalentStress, NoCyclesPerBlockGivesAZeroRange) {
  Inputs s;
  s.SetSpectrum({1.0f}, {0}, 0);
  const EquivalentStress eq = s.Compute(1);
  EXPECT_EQ(eq.range, 0.0f);
  EXPECT_TRUE(std::isfinite(s.constants.equivalentKth));
}

// ---- Stress history

// 150, -50, 150, 30, 130, -130, -30, -100, 150 starts and ends at its highest point and holds
// only peaks and valleys: it counts as it stands, four cycles: 150/-50 (range 200, mean 50)
// against the rise to 150; 30/130 (100, mean 80) against the fall to -130; -30/-100 (70,
// mean -65) against the rise to 150; 150/-130 (280, mean 10) at the end.
constexpr std::initializer_list<float> kFourCycles = {150, -50, 150, 30, 130,
                                                      -130, -30, -100, 150};

TEST(ComputeEquivalentStress, NeglectCountsTheTensilePartOfEachHistoryCycle) {
  // Range 200 mean 50 crosses zero and counts 100 + 50 = 150; range 100 mean 80 counts 100;
  // range 70 mean -65 lies wholly below zero and counts 0; range 280 mean 10 counts 140 + 10 =
  // 150. (150^3 + 100^3 + 0 + 150^3) / 4 = 1937500, cube root 124.66577.
  // The loading spans -130 to 150: equivalent Kth = 2.5 * 124.66577 / 280.
  Inputs s;
  s.problem.meanStress = option::kNeglect;
  s.SetHistory(kFourCycles);
  s.loading.smax = 150;
  s.loading.smin = -130;
  const EquivalentStress eq = s.Compute(1);
  EXPECT_EQ(s.run.cyclesPerBlock, 4);
  ExpectClose(eq.range, 124.665774, "delta S eq");
  ExpectClose(s.constants.equivalentKth, 2.5 * 124.665774 / 280, "equivalent Kth");
  EXPECT_EQ(eq.smin, -130.0f);
  EXPECT_EQ(eq.smax, 150.0f);
}

TEST(ComputeEquivalentStress, AccountCountsEveryHistoryCycleInFull) {
  // (200^3 + 100^3 + 70^3 + 280^3) / 4 = 7823750, cube root 198.52033. The loading extremes
  // are put in order.
  Inputs s;
  s.SetHistory(kFourCycles);
  s.loading.smax = -130;
  s.loading.smin = 150;
  const EquivalentStress eq = s.Compute(1);
  ExpectClose(eq.range, 198.520330, "delta S eq");
  EXPECT_EQ(eq.smin, -130.0f);
  EXPECT_EQ(eq.smax, 150.0f);
}

TEST(ComputeEquivalentStress, CountsAHistoryAsItRepeats) {
  // 30, 130, -130, -30, 150, -50, 150 starts on the way and passes -30 on the way from -130 to
  // 150. As it repeats, from 150: 150, -50, 150, 30, 130, -130, 150, three cycles 150/-50
  // (200), 30/130 (100) and 150/-130 (280): (200^3 + 100^3 + 280^3) / 3 = 10317333.3, cube
  // root 217.69869. (Counted as read: 30/130, the false -130/-30 and 150/-50, 149.38016, and
  // never the largest cycle.)
  Inputs s;
  s.SetHistory({30, 130, -130, -30, 150, -50, 150});
  s.loading.smax = 150;
  s.loading.smin = -130;
  const EquivalentStress eq = s.Compute(1);
  EXPECT_EQ(s.run.cyclesPerBlock, 3);
  ExpectClose(eq.range, 217.698692, "delta S eq");
}

TEST(ComputeEquivalentStress, ANegativeSifWithAFractionalExponentStaysANumber) {
  // One cycle 0/10, sign -1, n = 3.2: the counted range is -10; -10 to the power 3.2 has no real
  // value, the sum keeps the sign: |-(10^3.2)|^(1 / 3.2) = 10, times the sign -10.
  Inputs s;
  s.constants.n = 3.2f;
  s.SetHistory({0, 10, 0});
  s.loading.smax = 20;
  s.loading.smin = 0;
  const EquivalentStress eq = s.Compute(-1);
  ExpectClose(eq.range, -10.0, "delta S eq");
  // The extremes are exchanged for the negative sign; the threshold is scaled by the size of
  // their span, 20: a positive threshold.
  EXPECT_EQ(eq.smin, 20.0f);
  EXPECT_EQ(eq.smax, 0.0f);
  ExpectClose(s.constants.equivalentKth, 1.25, "2.5 * 10 / 20");
}

TEST(ComputeEquivalentStress, EqualExtremesKeepTheEffectiveThreshold) {
  Inputs s;
  s.SetHistory({0, 10, 0});
  s.loading.smax = 5;
  s.loading.smin = 5;
  s.Compute(1);
  EXPECT_EQ(s.constants.equivalentKth, 2.5f);
}

TEST(ComputeEquivalentStress, AHistoryWithoutCyclesGivesAZeroRange) {
  Inputs s;
  s.SetHistory({5, 5, 5});  // no peak, no valley: nothing is counted
  const EquivalentStress eq = s.Compute(1);
  EXPECT_EQ(s.run.cyclesPerBlock, 0);
  EXPECT_EQ(eq.range, 0.0f);
}

}  // namespace
}  // namespace kavro::engine
