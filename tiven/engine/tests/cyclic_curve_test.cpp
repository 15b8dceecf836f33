#include "tiven/engine/cyclic_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tiven/state.h"

namespace tiven::engine {
namespace {

// K' = 1000 MPa, n' = 0.1, E = 200000 MPa, nu = 0.3.
State SteelState() {
  State s;
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1000.0f;
  s.material.cyclicExponent = 0.1f;
  s.material.poissonRatio = 0.3f;
  return s;
}

CurveTableStatus Build(State& s) {
  return BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table);
}

void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

TEST(BuildCyclicCurveTable, TabulatesTheSteelCurveInPlaneStress) {
  State s = SteelState();
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  const NotchCurveTable& t = s.table;
  // St(2) = 1000 (1.4e-6)^0.1 = 259.78 -> 260; step 260/20 = 13; St(51) = 260 + 49 x 13.
  EXPECT_EQ(t.n, 50);
  EXPECT_EQ(t.workingModulus, 200000.0f);
  EXPECT_EQ(t.workingCoefficient, 1000.0f);
  EXPECT_EQ(t.st[1], 0.0f);
  EXPECT_EQ(t.et[1], 0.0f);
  EXPECT_EQ(t.st[2], 260.0f);
  EXPECT_EQ(t.deltaSt, 13.0);
  EXPECT_EQ(t.st[25], 559.0f);
  EXPECT_EQ(t.st[51], 897.0f);
  EXPECT_EQ(t.tableScale, 1.0f);
  // et(2) = 260/E + 1.4e-6; et(5) = 299/E + 0.299^10; et(51) = 897/E + 0.897^10.
  ExpectRelative(t.et[2], 0.0013014, 1e-6, "et(2)");
  ExpectRelative(t.et[5], 0.0015007110, 1e-6, "et(5)");
  ExpectRelative(t.et[51], 0.3417136, 1e-6, "et(51)");
  // Segment 1 runs from the origin to point 2; the others are 13 MPa long.
  EXPECT_EQ(t.dS[1], 260.0);
  EXPECT_EQ(t.de[1], static_cast<double>(t.et[2]));
  ExpectRelative(t.c[1], 0.0013014 / 260, 1e-6, "c(1)");
  for (int i = 2; i <= 50; ++i) {
    EXPECT_EQ(t.dS[i], 13.0) << i;
    EXPECT_EQ(t.de[i], static_cast<double>(t.et[i + 1]) - t.et[i]) << i;
    EXPECT_NEAR(t.c[i], t.de[i] / 13.0, 1e-18) << i;
  }
}

TEST(BuildCyclicCurveTable, PlaneStrainUsesTheWorkingConstants) {
  State s = SteelState();
  s.problem.planeCode = plane_code::kPlaneStrain;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  // E* = 200000/0.91 = 219780.22; K* = 1000 (2/sqrt 3)^1.1 = 1171.43;
  // St(2) = 1171.43 (1.4e-6)^0.1 = 304.3 -> 304; step 304/20 = 15.2 -> 15.
  ExpectRelative(s.table.workingModulus, 219780.22, 1e-7, "E*");
  ExpectRelative(s.table.workingCoefficient, 1171.4299, 1e-6, "K*");
  EXPECT_EQ(s.table.st[2], 304.0f);
  EXPECT_EQ(s.table.deltaSt, 15.0);
  ExpectRelative(s.table.et[2], 304.0 / 219780.22 + 1.4e-6, 1e-6, "et(2)");
}

struct GrowthCase {
  float residualStress;
  float scale;  // table scale after the build
  double step;  // stress step
  const char* working;
};

TEST(BuildCyclicCurveTable, AResidualStressAbovePointTwentyFiveEnlargesTheStep) {
  const GrowthCase cases[] = {
      {559.0f, 1.0f, 13, "St(25) = 260 + 23 x 13 = 559 is not exceeded"},
      {600.0f, 1.2f, 16, "13 x 1.2 = 15.6 -> 16, St(25) = 628"},
      {-600.0f, 1.2f, 16, "the size of Sr counts"},
      {700.0f, 1.728f, 22, "x1.2: 628; x1.44: 18.72 -> 19, 697; x1.728: 22.46 -> 22, 766"},
  };
  for (const auto& c : cases) {
    State s = SteelState();
    s.notch.residualStress = c.residualStress;
    ASSERT_EQ(Build(s), CurveTableStatus::kBuilt) << c.working;
    EXPECT_FLOAT_EQ(s.table.tableScale, c.scale) << c.working;
    EXPECT_EQ(s.table.deltaSt, c.step) << c.working;
    EXPECT_EQ(s.table.st[2], 260.0f) << c.working;  // the first point does not move
    EXPECT_GE(s.table.st[25], std::fabs(c.residualStress)) << c.working;
  }
}

TEST(BuildCyclicCurveTable, ASmallStepRaisesTheFirstPoint) {
  // n' = 0.4: 1000 (1.4e-6)^0.4 = 4.55 -> 5, step 0.25 -> 0. The offset p grows by 2e-7
  // until the step is 1: p = 49 x 2e-7 gives 10.46 -> 10 (step 0.5 -> 0, halves to even),
  // p = 50 x 2e-7 = 1e-5 gives 1000 (1.14e-5)^0.4 = 10.54 -> 11 and a step of 1.
  State s = SteelState();
  s.material.cyclicExponent = 0.4f;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.table.st[2], 11.0f);
  EXPECT_EQ(s.table.deltaSt, 1.0);
  // The offset enters the stress only.
  ExpectRelative(s.table.et[2], 11.0 / 200000 + 1.4e-6, 1e-6, "et(2)");
}

TEST(BuildCyclicCurveTable, AnExponentBelowOneHundredthGivesAShortTable) {
  State s = SteelState();
  s.material.cyclicExponent = 0.005f;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  // St(2) = K* x 0.5 = 500, step 25, 21 segments up to K* = 1000.
  EXPECT_EQ(s.table.n, 21);
  EXPECT_EQ(s.table.st[2], 500.0f);
  EXPECT_EQ(s.table.deltaSt, 25.0);
  EXPECT_EQ(s.table.st[22], 1000.0f);
  EXPECT_EQ(s.table.st[23], 0.0f);  // not built
  EXPECT_EQ(s.table.dS[22], 0.0);
  EXPECT_EQ(s.table.tableScale, 1.0f);

  // n' = 0.01 itself is tabulated in full.
  s.material.cyclicExponent = 0.01f;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.table.n, 50);
}

TEST(BuildCyclicCurveTable, AShortTableGrowsAndKeepsItsScale) {
  // The short table's growth test reads its highest point, 22, and the scale is kept: with
  // Sr = 1100 one enlargement gives St(2) = 1000 x 0.5 x 1.2 = 600, step 30, top 1200.
  State s = SteelState();
  s.material.cyclicExponent = 0.005f;
  s.notch.residualStress = 1100.0f;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  EXPECT_FLOAT_EQ(s.table.tableScale, 1.2f);
  EXPECT_EQ(s.table.st[2], 600.0f);
  EXPECT_EQ(s.table.deltaSt, 30.0);
  EXPECT_EQ(s.table.st[22], 1200.0f);
  EXPECT_EQ(s.table.n, 21);
}

TEST(BuildCyclicCurveTable, AShortTableAfterAFullOneLeavesNoOldPoints) {
  State s = SteelState();
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  s.material.cyclicExponent = 0.005f;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  for (int i = 23; i <= 51; ++i) EXPECT_EQ(s.table.st[i], 0.0f) << i;
  for (int i = 22; i <= 50; ++i) EXPECT_EQ(s.table.de[i], 0.0) << i;
}

struct RefusalCase {
  float modulus, coefficient, exponent, poisson;
  std::int16_t plane;
  CurveTableStatus status;
  const char* why;
};

TEST(BuildCyclicCurveTable, RefusesWhatCannotBeTabulatedAndKeepsTheTable) {
  const RefusalCase cases[] = {
      {200000, 1000, 0.0f, 0.3f, 1, CurveTableStatus::kInvalidMaterial, "n' = 0"},
      {200000, 1000, -0.1f, 0.3f, 1, CurveTableStatus::kInvalidMaterial, "n' < 0"},
      {0, 1000, 0.1f, 0.3f, 1, CurveTableStatus::kInvalidMaterial, "E = 0"},
      {200000, 0, 0.1f, 0.3f, 1, CurveTableStatus::kInvalidMaterial, "K' = 0"},
      {200000, 1000, 0.1f, 1.0f, 2, CurveTableStatus::kInvalidMaterial, "nu = 1, plane strain"},
      {200000, 200000, 0.1f, 0.3f, 1, CurveTableStatus::kStressOutOfRange,
       "St(2) = 200000 x 0.2598 = 51957 > 32767"},
      {200000, 8, 0.005f, 0.3f, 1, CurveTableStatus::kStepTooSmall,
       "short table: St(2) = 4, step 0.2 -> 0"},
  };
  for (const auto& c : cases) {
    State s = SteelState();
    ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
    const NotchCurveTable before = s.table;
    s.material.modulus = c.modulus;
    s.material.cyclicCoefficient = c.coefficient;
    s.material.cyclicExponent = c.exponent;
    s.material.poissonRatio = c.poisson;
    s.problem.planeCode = c.plane;
    EXPECT_EQ(Build(s), c.status) << c.why;
    if (c.status == CurveTableStatus::kInvalidMaterial) {
      EXPECT_EQ(s.table.st, before.st) << c.why;
      EXPECT_EQ(s.table.n, before.n) << c.why;
      EXPECT_EQ(s.table.tableScale, before.tableScale) << c.why;
    }
    EXPECT_FALSE(CurveTableMessage(c.status, s.material).empty()) << c.why;
  }
  EXPECT_TRUE(CurveTableMessage(CurveTableStatus::kBuilt, SteelState().material).empty());
}

TEST(BuildCyclicCurveTable, GrowthEndsWhenTheStepNoLongerFits) {
  // Sr = 1e7 MPa would need St(25) = 260 + 23 x step >= 1e7, a step beyond 32767 MPa.
  State s = SteelState();
  s.notch.residualStress = 1e7f;
  EXPECT_EQ(Build(s), CurveTableStatus::kStressOutOfRange);
}

// With n' below 0.01 the short table reaches K* x (table scale), and the strain of a point
// (s/K*)^(1/n') grows with the 200th power of the scale at n' = 0.005: Sr = 1500 MPa with
// K' = 1000 MPa grows the scale to 1.728 (1000 x 1.2^3 >= 1500), where the top point has
// 1.728^200 = 1e47, beyond single precision. The table is refused as out of range, with a
// message, instead of holding infinite strains.
TEST(BuildCyclicCurveTable, StrainsBeyondSinglePrecisionAreOutOfRange) {
  State s = SteelState();
  s.material.cyclicExponent = 0.005f;
  s.notch.residualStress = 1500;
  EXPECT_EQ(Build(s), CurveTableStatus::kStressOutOfRange);
  const std::string message = CurveTableMessage(CurveTableStatus::kStressOutOfRange, s.material);
  EXPECT_NE(message.find("strain"), std::string::npos) << message;
  for (int i = 1; i <= s.table.n; ++i) EXPECT_TRUE(std::isfinite(s.table.de[i])) << i;
  // One enlargement less (scale 1.44, top point 1.44^200 = 4e31) still fits.
  State t = SteelState();
  t.material.cyclicExponent = 0.005f;
  t.notch.residualStress = 1400;
  ASSERT_EQ(Build(t), CurveTableStatus::kBuilt);
  EXPECT_FLOAT_EQ(t.table.tableScale, 1.44f);
  for (int i = 1; i <= t.table.n; ++i) EXPECT_TRUE(std::isfinite(t.table.c[i])) << i;
}

TEST(BuildCyclicCurveTable, LeavesTheSegmentMemoryAlone) {
  State s = SteelState();
  s.table.m[3] = 0.25;
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.table.m[3], 0.25);
}

TEST(EffectiveInputConversionFactor, DividesByOneMinusNuSquaredOnlyForPlaneStrainStrainAtLevel3) {
  State s = SteelState();
  s.loading.inputConversionFactor = 1e-6f;
  s.problem.planeCode = plane_code::kPlaneStrain;
  s.problem.inputKind = kStrainInput;
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  const float f = EffectiveInputConversionFactor(s.problem, s.material, s.loading);
  EXPECT_FLOAT_EQ(f, 1e-6f / 0.91f);
  // Once per pass however often it is asked for: the loading keeps its factor.
  EXPECT_EQ(s.loading.inputConversionFactor, 1e-6f);
  EXPECT_FLOAT_EQ(EffectiveInputConversionFactor(s.problem, s.material, s.loading), f);

  s.problem.analysisLevel = analysis_level::kNominal;
  EXPECT_EQ(EffectiveInputConversionFactor(s.problem, s.material, s.loading), 1e-6f);
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  s.problem.inputKind = kStressInput;
  EXPECT_EQ(EffectiveInputConversionFactor(s.problem, s.material, s.loading), 1e-6f);
  s.problem.inputKind = kStrainInput;
  s.problem.planeCode = plane_code::kPlaneStress;
  EXPECT_EQ(EffectiveInputConversionFactor(s.problem, s.material, s.loading), 1e-6f);
}

struct MemoryCase {
  double a;
  std::int32_t segment;
  double m1, m2, m3, m4;
  const char* working;
};

TEST(UpdateSegmentMemory, MarksTheFirstLoadingCurveUpToHalfTheRange) {
  // Segments: 0-260, 260-273, 273-286, 286-299, ...
  const MemoryCase cases[] = {
      {585, 4, 1, 1, 1, 0.5, "292.5 lies half-way along segment 4"},
      {-585, 4, -1, -1, -1, -0.5, "a negative range marks negatively"},
      {130, 1, 0.25, 7, 7, 7, "65 is a quarter of segment 1"},
      {546, 2, 1, 1, 7, 7, "273 is the end of segment 2: the walk stops on that segment"},
      {0, 1, 0, 7, 7, 7, "sign(0) = 0"},
  };
  for (const auto& c : cases) {
    State s = SteelState();
    ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
    s.table.m.fill(7);  // left alone beyond the segment reached
    std::int32_t i = -1;
    UpdateSegmentMemory(c.a, i, s.table);
    EXPECT_EQ(i, c.segment) << c.working;
    EXPECT_DOUBLE_EQ(s.table.m[1], c.m1) << c.working;
    EXPECT_DOUBLE_EQ(s.table.m[2], c.m2) << c.working;
    EXPECT_DOUBLE_EQ(s.table.m[3], c.m3) << c.working;
    EXPECT_DOUBLE_EQ(s.table.m[4], c.m4) << c.working;
    EXPECT_EQ(s.table.m[5], 7) << c.working;
  }
}

TEST(UpdateSegmentMemory, ARangeBeyondTwiceTheTopPassesEverySegment) {
  State s = SteelState();
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  std::int32_t i = 0;
  UpdateSegmentMemory(-1800, i, s.table);  // 900 > 897
  EXPECT_EQ(i, 51);
  for (int k = 1; k <= 50; ++k) EXPECT_EQ(s.table.m[k], -1.0) << k;
}

TEST(UpdateSegmentMemoryStrain, WalksTheStrainIncrements) {
  State s = SteelState();
  ASSERT_EQ(Build(s), CurveTableStatus::kBuilt);
  s.table.m.fill(7);
  // Half of a lies in the middle of segment 3, between et(3) and et(4).
  const double a = static_cast<double>(s.table.et[3]) + s.table.et[4];
  std::int32_t i = 0;
  UpdateSegmentMemoryStrain(a, i, s.table);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(s.table.m[1], 1.0);
  EXPECT_EQ(s.table.m[2], 1.0);
  EXPECT_NEAR(s.table.m[3], 0.5, 1e-9);
  EXPECT_EQ(s.table.m[4], 7.0);

  UpdateSegmentMemoryStrain(1.0, i, s.table);  // 0.5 > et(51) = 0.3417
  EXPECT_EQ(i, 51);
}

}  // namespace
}  // namespace tiven::engine
