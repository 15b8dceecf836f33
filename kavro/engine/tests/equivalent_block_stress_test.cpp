// The equivalent block stress solvers of the Forman and the two-parameter law: the stress they
// return grows the crack over the block by no more than the block's growth, while the step
// before it (0.5 % higher) grows it by more; estimates and passes worked out by hand.

#include "kavro/engine/equivalent_block_stress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kavro/engine/growth_laws.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/fcg_material.h"

namespace kavro::engine {
namespace {

// The Forman growth (mm) of N cycles at dK = S Ku, by the law itself.
double FormanGrowth(float s, float ku, double r, float cycles, const WorkingGrowthConstants& k) {
  LawConstants law;
  law.effectiveC = k.effectiveC;
  law.exponent = k.n;
  law.kc = k.kc;
  const double dk = static_cast<double>(s) * ku;
  return GrowthLawIncrement(growth_law::kForman, dk, dk, r, cycles, law).da;
}

TEST(FormanBlockStress, FirstStepOfTheSearchThatGrowsNoMoreThanTheBlock) {
  struct Case {
    double r;
    double g;  // mm
    float cycles;
    float ku;
  };
  const Case cases[] = {{0.0, 0.1, 500, 0.05f}, {0.1, 0.05, 500, 0.04f}, {0.5, 0.02, 2000, 0.1f}};
  WorkingGrowthConstants k;
  k.kc = 60.0f;
  k.n = 3.2f;
  k.effectiveC = 5e-10f;
  for (const Case& c : cases) {
    const float s = SolveFormanBlockStress(c.r, c.g, c.cycles, c.ku, k);
    ASSERT_GT(s, 0.0f);
    EXPECT_LE(FormanGrowth(s, c.ku, c.r, c.cycles, k), c.g * (1 + 1e-5)) << c.g;
    EXPECT_GT(FormanGrowth(static_cast<float>(s / 0.995), c.ku, c.r, c.cycles, k), c.g * (1 - 1e-5))
        << c.g;
  }
}

// R = 0, Kc = 60, n = 3, C = 5e-10, g = 0.1 mm, N = 500: the root of
// 1e-4 (60 - x) = 2.5e-7 x^3 is x = S Ku = 24.27 (the start estimate 28.84 lies above it).
TEST(FormanBlockStress, ComesDownFromTheEstimateToTheRoot) {
  WorkingGrowthConstants k;
  k.kc = 60.0f;
  k.n = 3.0f;
  k.effectiveC = 5e-10f;
  const float s = SolveFormanBlockStress(0.0, 0.1, 500, 0.05f, k);
  EXPECT_LE(s * 0.05f, 24.28f);
  EXPECT_GE(s * 0.05f, 24.26f * 0.995f);
}

TEST(FormanBlockStress, NoGrowthGivesZeroAndArgumentsWithoutRootGiveZero) {
  WorkingGrowthConstants k;
  k.kc = 60.0f;
  k.n = 3.0f;
  k.effectiveC = 5e-10f;
  EXPECT_EQ(SolveFormanBlockStress(0.0, 0.0, 500, 0.05f, k), 0.0f);
  EXPECT_EQ(SolveFormanBlockStress(1.0, 0.1, 500, 0.05f, k), 0.0f);  // R = 1
  EXPECT_EQ(SolveFormanBlockStress(0.0, 0.1, 0, 0.05f, k), 0.0f);    // no cycles
  EXPECT_EQ(SolveFormanBlockStress(0.0, 0.1, 500, 0.0f, k), 0.0f);   // no SIF
}

class TwoParamBlockStress : public ::testing::Test {
 protected:
  TwoParamBlockStress() {
    problem.growthLaw = growth_law::kTwoParameter;
    problem.meanStress = option::kAccount;
    material.law = growth_law::kTwoParameter;
    material.gamma = 0.5f;
    material.segmentCount = 1;
    material.segmentC = {0, 1e-10, 0, 0, 0};
    material.segmentN = {0, 3.0f, 0, 0, 0};
    material.segmentK = {0, 2.0f, 0, 0, 0};
    material.segmentGamma = {0, 0.5f, 0, 0, 0};
    constants.c = 1e-10;
    constants.n = 3.0f;
  }
  float Solve(double g, float kres, double c = 1e-10, float n = 3.0f) {
    return SolveTwoParamBlockStress(0.0, g, 500, 0.05f, kres, 0.5f, c, n, problem, material,
                                    constants);
  }

  ProblemDefinition problem;
  material::FcgMaterialData material;
  WorkingGrowthConstants constants;
};

// g = 0.1 mm, N = 500, C = 1e-10, n = 3: K* = (1e-4 / 500 / 1e-10)^(1/3) = 2000^(1/3)
// = 12.5992, S = K* / 0.05 = 251.984.
TEST_F(TwoParamBlockStress, WithoutResidualSifTheEstimateStands) {
  EXPECT_NEAR(Solve(0.1, 0.0f), 251.984, 0.001);
}

TEST_F(TwoParamBlockStress, AResidualSifThatClosesTheCrackIsDropped) {
  EXPECT_NEAR(Solve(0.1, -1000.0f), 251.984, 0.001);
}

// Kres = 5: the driving force sqrt(x (x + 5)) reaches K* = 12.5992 at x = 10.345; the search
// stops within one 0.5 % step below it.
TEST_F(TwoParamBlockStress, AResidualSifLowersTheStressToTheSameDrivingForce) {
  const float s = Solve(0.1, 5.0f);
  EXPECT_LE(s * 0.05f, 10.3451f);
  EXPECT_GE(s * 0.05f, 10.345f * 0.995f);
}

// Segment 1: n = 4 (C 1e-11) up to dK = 10, segment 2: n = 3 (C 2e-10) above. The first pass
// gives K* = (1e-4 / 500 / 1e-11)^(1/4) = 11.89, in segment 2 with the smaller exponent; the
// second pass starts again with its C and n: K* = (1e-4 / 500 / 2e-10)^(1/3) = 10, S = 200.
TEST_F(TwoParamBlockStress, ASegmentWithASmallerExponentStartsAnotherPass) {
  material.segmentCount = 2;
  material.segmentC = {0, 1e-11, 2e-10, 0, 0};
  material.segmentN = {0, 4.0f, 3.0f, 0, 0};
  material.segmentK = {0, 2.0f, 10.0f, 0, 0};
  material.segmentGamma = {0, 0.5f, 0.5f, 0, 0};
  constants.c = 1e-11;
  constants.n = 4.0f;
  EXPECT_NEAR(Solve(0.1, 0.0f, 1e-11, 4.0f), 200.0, 0.001);
}

TEST_F(TwoParamBlockStress, NoGrowthGivesZero) {
  EXPECT_EQ(Solve(0.0, 0.0f), 0.0f);
  EXPECT_EQ(Solve(0.0, 5.0f), 0.0f);
  // gamma1 = 1 with a positive residual SIF has no root at S = 0: the search is bounded.
  material.gamma = 1.0f;
  EXPECT_EQ(Solve(0.0, 5.0f), 0.0f);
}

}  // namespace
}  // namespace kavro::engine
