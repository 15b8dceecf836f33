#include "kavro/engine/growth_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kavro::engine {
namespace {

// Relative comparison at the precision of a float result.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-7) << what;
}

struct EffectiveCase {
  std::int16_t law;
  std::int16_t meanStress;
  float stressRatio;
  double expectedC;    // from C = 6.9e-12, n = 3
  double expectedKth;  // from Kth = 4
  const char* what;
};

TEST(SetEffectiveGrowthConstants, CorrectsParisAndCustomForTheStressRatio) {
  // e = 1.5 - min(R, 0.5); effective C = e^n C, effective Kth = Kth / e.
  const EffectiveCase cases[] = {
      {0, 2, 0.1f, 2.744 * 6.9e-12, 4 / 1.4, "Paris, R 0.1: e = 1.4"},
      {4, 2, 0.1f, 2.744 * 6.9e-12, 4 / 1.4, "Custom, R 0.1: e = 1.4"},
      {0, 2, -1.0f, 15.625 * 6.9e-12, 1.6, "R -1: e = 2.5"},
      {0, 2, 0.0f, 3.375 * 6.9e-12, 4 / 1.5, "R 0: e = 1.5"},
      {0, 2, 0.5f, 6.9e-12, 4.0, "R 0.5: c held at 0.5, e = 1"},
      {0, 2, 0.7f, 6.9e-12, 4.0, "R 0.7: c held at 0.5, e = 1"},
      {1, 2, 0.1f, 6.9e-12, 4.0, "Forman: no correction"},
      {2, 2, 0.1f, 6.9e-12, 4.0, "Walker: no correction"},
      {3, 2, 0.1f, 6.9e-12, 4.0, "two-parameter: no correction"},
      {0, 1, 0.1f, 6.9e-12, 4.0, "mean stress Neglect: no correction"},
  };
  for (const auto& c : cases) {
    ProblemDefinition problem;
    problem.growthLaw = c.law;
    problem.meanStress = c.meanStress;
    material::FcgMaterialData material;
    material.law = c.law;
    material.stressRatio = c.stressRatio;
    WorkingGrowthConstants constants;  // C 6.9e-12, n 3, Kth 4
    SetEffectiveGrowthConstants(problem, material, constants);
    ExpectClose(constants.effectiveC, c.expectedC, c.what);
    ExpectClose(constants.effectiveKth, c.expectedKth, c.what);
  }
}

// Three segments with boundaries 5, 10 and 20. The working values differ from segment 1, as after
// a simulation draw (C doubled, n times 1.1, gamma 0.6 for 0.5), so the segment constants must
// act as ratios to segment 1.
struct ThreeSegments {
  ProblemDefinition problem;
  material::FcgMaterialData material;
  WorkingGrowthConstants constants;
  ThreeSegments() {
    problem.growthLaw = 3;  // two-parameter: no stress-ratio correction, e = 1
    material.law = 3;
    material.segmentCount = 3;
    material.segmentK = {0, 5, 10, 20, 0};
    material.segmentC = {0, 1e-11, 2e-11, 4e-11, 0};
    material.segmentN = {0, 3.0f, 3.3f, 3.6f, 0};
    material.segmentGamma = {0, 0.5f, 0.4f, 0.3f, 0};
    material.gamma = 0.6f;
    constants.c = 2e-11;
    constants.n = 3.3f;
  }
};

struct SegmentCase {
  float deltaK;
  int segment;
  double c;     // 2e-11 * Cseg[i] / Cseg[1]
  float n;      // 3.3 * nseg[i] / nseg[1]
  float gamma;  // 0.6 * gammaseg[i] / gammaseg[1]
};

TEST(GetGrowthRateSegment, PicksTheSegmentAboveTheHighestBoundaryBelowDeltaK) {
  const ThreeSegments s;
  const SegmentCase cases[] = {
      {4.0f, 0, 2e-11, 3.3f, 0.6f},     // below the threshold: the working values
      {5.0f, 0, 2e-11, 3.3f, 0.6f},     // at the threshold: still none
      {5.0001f, 1, 2e-11, 3.3f, 0.6f},  // segment 1: ratios of 1
      {10.0f, 1, 2e-11, 3.3f, 0.6f},    // on a boundary: the lower segment
      {10.0001f, 2, 4e-11, 3.63f, 0.48f}, {20.0f, 2, 4e-11, 3.63f, 0.48f},
      {25.0f, 3, 8e-11, 3.96f, 0.36f},  // there is no fourth segment
  };
  for (const auto& c : cases) {
    const GrowthRateSegment got =
        GetGrowthRateSegment(c.deltaK, s.problem, s.material, s.constants);
    EXPECT_EQ(got.segment, c.segment) << c.deltaK;
    ExpectClose(got.c, c.c, "C");
    EXPECT_FLOAT_EQ(got.n, c.n) << c.deltaK;
    EXPECT_FLOAT_EQ(got.gamma, c.gamma) << c.deltaK;
  }
}

TEST(GetGrowthRateSegment, ComparesWithTheBoundaryOverEInSinglePrecision) {
  ThreeSegments s;
  s.problem.growthLaw = 4;  // custom law, mean stress Account, R 0.1: e = 1.4
  s.material.law = 4;
  s.material.stressRatio = 0.1f;
  const float e = 1.5f - 0.1f;
  const float transition = 10.0f / e;  // 7.142857 in single precision
  EXPECT_EQ(GetGrowthRateSegment(transition, s.problem, s.material, s.constants).segment, 1);
  const float above = std::nextafter(transition, std::numeric_limits<float>::infinity());
  const GrowthRateSegment got = GetGrowthRateSegment(above, s.problem, s.material, s.constants);
  EXPECT_EQ(got.segment, 2);
  // C of segment 2 (4e-11) times e^n with the n of that segment, 3.63: 1.4^3.63 = 3.39191...
  EXPECT_FLOAT_EQ(got.n, 3.63f);
  ExpectClose(got.c, 4e-11 * std::pow(1.4, 3.63), "C times e^n");
}

TEST(GetGrowthRateSegment, CorrectsTheFirstSegmentValuesBelowTheThreshold) {
  ThreeSegments s;
  s.problem.growthLaw = 0;  // Paris, Account, R 0: e = 1.5, first boundary 5 / 1.5 = 3.33
  s.material.law = 0;
  const GrowthRateSegment got = GetGrowthRateSegment(3.0f, s.problem, s.material, s.constants);
  EXPECT_EQ(got.segment, 0);
  EXPECT_FLOAT_EQ(got.n, 3.3f);
  ExpectClose(got.c, 2e-11 * std::pow(1.5, 3.3), "working C times 1.5^3.3");
}

TEST(GetGrowthRateSegment, OneSegmentGivesTheWorkingValuesAboveTheThreshold) {
  ThreeSegments s;
  s.material.segmentCount = 1;
  for (const float deltaK : {5.5f, 15.0f, 500.0f}) {
    const GrowthRateSegment got = GetGrowthRateSegment(deltaK, s.problem, s.material, s.constants);
    EXPECT_EQ(got.segment, 1);
    EXPECT_EQ(got.c, 2e-11);
    EXPECT_EQ(got.n, 3.3f);
    EXPECT_EQ(got.gamma, 0.6f);
  }
}

TEST(GetGrowthRateSegment, ACountAboveFourStaysWithinTheFourSegments) {
  ThreeSegments s;
  s.material.segmentCount = 7;
  s.material.segmentK = {0, 5, 10, 20, 40};
  s.material.segmentC = {0, 1e-11, 2e-11, 4e-11, 8e-11};
  s.material.segmentN = {0, 3.0f, 3.3f, 3.6f, 3.9f};
  s.material.segmentGamma = {0, 0.5f, 0.4f, 0.3f, 0.2f};
  const GrowthRateSegment got = GetGrowthRateSegment(50.0f, s.problem, s.material, s.constants);
  EXPECT_EQ(got.segment, 4);
  ExpectClose(got.c, 16e-11, "2e-11 * 8");
}

TEST(GetGrowthRateSegment, AZeroFirstSegmentConstantGivesTheSegmentsOwnValue) {
  ThreeSegments s;
  s.material.gamma = 0;
  s.material.segmentGamma = {0, 0, 0.4f, 0.3f, 0};  // 0 / 0 would give no number
  const GrowthRateSegment got = GetGrowthRateSegment(15.0f, s.problem, s.material, s.constants);
  EXPECT_EQ(got.segment, 2);
  EXPECT_EQ(got.gamma, 0.4f);
  ExpectClose(got.c, 4e-11, "C still scaled");
}

TEST(GetGrowthRateSegment, TheStartUpMaterialUsesItsSecondSegmentBetween14And24) {
  // Three-segment Paris law with transitions 4, 14, 24; mean stress Account, R 0: e = 1.5, so
  // the boundaries become 2.67, 9.33 and 16. delta K 12 lies in segment 2: C 4.07e-12, n 3.2,
  // and C is multiplied by 1.5^3.2.
  const ProblemDefinition problem;
  const material::FcgMaterialData material;
  const WorkingGrowthConstants constants;
  const GrowthRateSegment got = GetGrowthRateSegment(12.0f, problem, material, constants);
  EXPECT_EQ(got.segment, 2);
  EXPECT_FLOAT_EQ(got.n, 3.2f);
  ExpectClose(got.c, 4.07e-12 * std::pow(1.5, 3.2), "C of segment 2 times 1.5^3.2");
  EXPECT_FLOAT_EQ(got.gamma, 0.4f);
}

}  // namespace
}  // namespace kavro::engine
