// The five growth laws, their guards, the mean-stress correction of the range, and the small
// rules every growth mode shares. Expected increments are worked out by hand from the laws.

#include "kavro/engine/growth_laws.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kavro/records/engine_records.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

struct LawRow {
  const char* what;
  std::int16_t law;
  double deltaK;
  double kmax;
  double ratio;
  double cycles;
  double expected;  // mm
  bool unstable;
};

TEST(GrowthLaws, IncrementsByHand) {
  LawConstants k;
  k.c = 1e-11;
  k.n = 3;
  k.effectiveC = 1e-9;
  k.exponent = 3;
  k.gamma1 = 0.5;
  k.kc = 50;
  const LawRow rows[] = {
      // 1e-11 x 1000 x 10^3
      {"Paris", growth_law::kParis, 10, 10, 0, 1, 1e-5, false},
      {"Paris, 100 cycles", growth_law::kParis, 10, 10, 0, 100, 1e-3, false},
      {"custom", growth_law::kCustom, 10, 10, 0, 1, 1e-5, false},
      // 1e-9 x 1000 x 10^3 / (0.8 x 50 - 10)
      {"Forman R 0.2", growth_law::kForman, 10, 12.5, 0.2, 1, 1e-3 / 30, false},
      // 1e-9 x 1000 x 20^3 / (50 - 20)
      {"Forman R -0.5", growth_law::kForman, 30, 20, -0.5, 1, 8e-3 / 30, false},
      // 1e-9 x 1000 x 10^3 / 0.5^((1 - 0.5) 3)
      {"Walker R 0.5", growth_law::kWalker, 10, 20, 0.5, 1, 1e-3 / std::pow(0.5, 1.5), false},
      // 1e-11 x 1000 x (10^0.5 x 40^0.5)^3 = 1e-8 x 20^3
      {"two-param", growth_law::kTwoParameter, 10, 40, 0.75, 1, 8e-5, false},
      // Guards: no positive range or maximum, no growth.
      {"Paris dK 0", growth_law::kParis, 0, 10, 0, 1, 0, false},
      {"Paris dK < 0", growth_law::kParis, -10, 10, 0, 1, 0, false},
      {"two-param Kmax < 0", growth_law::kTwoParameter, 10, -5, 0, 1, 0, false},
      {"Forman R < 0, Kmax < 0", growth_law::kForman, 10, -5, -0.5, 1, 0, false},
      {"Walker R 1", growth_law::kWalker, 10, 10, 1.0, 1, 0, false},
      // The Forman rate without bound at Kc.
      {"Forman dK = (1 - R) Kc", growth_law::kForman, 40, 50, 0.2, 1, 0, true},
      {"Forman R < 0, Kmax > Kc", growth_law::kForman, 60, 55, -0.5, 1, 0, true},
  };
  for (const LawRow& row : rows) {
    const LawIncrement inc =
        GrowthLawIncrement(row.law, row.deltaK, row.kmax, row.ratio, row.cycles, k);
    if (row.expected == 0) {
      EXPECT_EQ(inc.da, 0.0) << row.what;
    } else {
      EXPECT_NEAR(inc.da, row.expected, row.expected * 1e-9) << row.what;
    }
    EXPECT_EQ(inc.unstable, row.unstable) << row.what;
  }
}

TEST(GrowthLaws, StressRatioCorrection) {
  const std::int16_t account = option::kAccount;
  const std::int16_t neglect = option::kNeglect;
  struct Row {
    double ratio;
    std::int16_t meanStress;
    std::int16_t law;
    double expected;
  } rows[] = {
      {0.0, account, growth_law::kParis, 1 / 1.5},
      {0.5, account, growth_law::kParis, 1.0},  // exactly 1 at 0.5
      {0.6, account, growth_law::kParis, 1.0},  // and 1 above
      {-1.0, account, growth_law::kParis, 0.4},
      {0.0, account, growth_law::kCustom, 1 / 1.5},
      {0.0, neglect, growth_law::kParis, 1.0},
      {0.0, account, growth_law::kForman, 1.0},
      {0.0, account, growth_law::kWalker, 1.0},
      {0.0, account, growth_law::kTwoParameter, 1.0},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(StressRatioCorrection(row.ratio, row.meanStress, row.law), row.expected)
        << row.ratio << " " << row.meanStress << " " << row.law;
  }
}

TEST(GrowthLaws, CracksWithAPointB) {
  struct Row {
    std::int16_t category;
    std::int16_t crackCase;
    std::int16_t twoPoint;
    bool expected;
  } rows[] = {
      {geometry::category::kPlate, 1, 0, true},         // semi-elliptical
      {geometry::category::kPlate, 5, 0, true},         // corner
      {geometry::category::kPlate, 2, 1, false},        // edge
      {geometry::category::kPlate, 3, 1, false},        // centre through
      {geometry::category::kWeldedJoint, 1, 1, false},  // point A only
      {geometry::category::kCylinder, 1, 1, true},     {geometry::category::kCylinder, 1, 0, false},
      {geometry::category::kStandard, 1, 1, false},    {geometry::category::kEmbedded, 6, 0, true},
  };
  for (const Row& row : rows) {
    geometry::ComponentGeometry g;
    g.category = row.category;
    g.crackCase = row.crackCase;
    g.twoPointCrack = row.twoPoint;
    EXPECT_EQ(HasPointB(g), row.expected) << row.category << " " << row.crackCase;
  }
}

// The "MCS Options" flags start at 1; they act in a probabilistic run only.
TEST(GrowthLaws, SimulationOptionsActInProbabilisticRunsOnly) {
  State state;
  ASSERT_EQ(state.mcs.neglectThreshold, 1);
  ASSERT_EQ(state.mcs.neglectToughness, 1);
  ASSERT_EQ(state.mcs.fastSimulation, 1);
  EXPECT_FALSE(NeglectThreshold(state));
  EXPECT_FALSE(NeglectToughness(state));
  EXPECT_FALSE(FastSimulation(state));
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  EXPECT_TRUE(NeglectThreshold(state));
  EXPECT_TRUE(NeglectToughness(state));
  EXPECT_TRUE(FastSimulation(state));
  state.mcs.neglectToughness = 0;
  EXPECT_FALSE(NeglectToughness(state));
}

}  // namespace
}  // namespace kavro::engine
