#include "tiven/engine/local_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "tiven/state.h"

namespace tiven::engine {
namespace {

// K' = 1000 MPa, n' = 0.1, E = 200000 MPa, nu = 0.3; the table has St(2) = 260, step 13.
State SteelState() {
  State s;
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1000.0f;
  s.material.cyclicExponent = 0.1f;
  s.material.poissonRatio = 0.3f;
  s.material.cyclicYield = 400.0f;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  return s;
}

void SetExcursion(State& s, double dX) {
  s.sequence.dX = dX;
  s.sequence.direction = dX > 0 ? 1 : (dX < 0 ? -1 : 0);
}

CurveTableStatus FromStress(State& s, std::int32_t j, float b) {
  return SolveLocalResponseFromStress(j, b, s.problem, s.material, s.notch, s.sequence, s.table);
}
CurveTableStatus FromStrain(State& s, std::int32_t j, float b) {
  return SolveLocalResponseFromStrain(j, b, s.problem, s.material, s.notch, s.sequence, s.table);
}

// The tabulated first-loading curve as the local walk sees it: straight between the points.
double TableStrain(const NotchCurveTable& t, double stress) {
  for (int i = 1; i <= t.n; ++i) {
    if (stress <= t.st[i + 1]) {
      return t.et[i] + (static_cast<double>(t.et[i + 1]) - t.et[i]) * (stress - t.st[i]) /
                           (static_cast<double>(t.st[i + 1]) - t.st[i]);
    }
  }
  return NAN;
}
// Strain energy density under the table up to the stress (trapezoids).
double TableEnergy(const NotchCurveTable& t, double stress) {
  double w = 0;
  for (int i = 1; i <= t.n; ++i) {
    const double top = std::fmin(stress, t.st[i + 1]);
    w += (TableStrain(t, top) - t.et[i]) * (t.st[i] + top) / 2;
    if (stress <= t.st[i + 1]) break;
  }
  return w;
}
// The root of a rising function on [lo, hi] by bisection.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (f(mid) > 0 ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}

// Independent solutions with the Ramberg-Osgood curve eps = s/E + (s/K')^(1/n'), worked out
// by bisection in double precision:
//   Neuber:           sigma eps(sigma) = (Kt S)^2 / E
//   ESED (Glinka):    sigma^2/(2E) + sigma/(n'+1) (sigma/K')^(1/n') = (Kt S)^2 / (2E)
// The nominal stresses lie at or below the first table point, where the nominal strain is
// elastic (S/E; the plastic part (S/K')^10 is below 1.4e-6).
struct NotchRootCase {
  float kt;
  double nominal;
  double neuberStress, neuberStrain;
  double esedStress, esedStrain;
};

const NotchRootCase kRootCases[] = {
    {2.0f, 200, 391.607662, 0.002042861, 386.652196, 0.0020079411},
    {3.0f, 100, 299.421360, 0.0015028988, 298.964657, 0.0015005275},
    {3.0f, 260, 553.963487, 0.0054913367, 528.801889, 0.0043537491},
    {4.0f, 200, 558.269947, 0.005731994, 532.676077, 0.004502593},
    {4.0f, 260, 599.724006, 0.0090174813, 570.402199, 0.0064979711},
};

TEST(SolveLocalResponseFromStress, NeuberAgreesWithTheRambergOsgoodSolution) {
  for (const auto& c : kRootCases) {
    State s = SteelState();
    s.notch.kt = c.kt;
    SetExcursion(s, c.nominal);
    ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
    const double t = s.sequence.target;
    // The target itself: (Kt S)^2/E; the table's first point carries 1.4e-6 of plastic
    // strain (0.11 % of the elastic strain), hence the tolerance.
    const double elastic = std::pow(c.kt * c.nominal, 2) / 200000;
    EXPECT_NEAR(t, elastic, 0.002 * elastic) << "Kt " << c.kt << " S " << c.nominal;
    // The local point on the tabulated curve that reaches the target.
    const double sigma = Bisect([&](double x) { return x * TableStrain(s.table, x) - t; }, 0, 897);
    EXPECT_NEAR(sigma, c.neuberStress, 0.002 * c.neuberStress) << "Kt " << c.kt;
    EXPECT_NEAR(TableStrain(s.table, sigma), c.neuberStrain, 0.003 * c.neuberStrain)
        << "Kt " << c.kt;
  }
}

TEST(SolveLocalResponseFromStress, EsedAgreesWithGlinkasRule) {
  for (const auto& c : kRootCases) {
    State s = SteelState();
    s.notch.kt = c.kt;
    s.problem.localRule = local_rule::kEsed;
    SetExcursion(s, c.nominal);
    ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
    const double t = s.sequence.target;
    const double elastic = std::pow(c.kt * c.nominal, 2) / (2 * 200000);
    EXPECT_NEAR(t, elastic, 0.002 * elastic) << "Kt " << c.kt << " S " << c.nominal;
    const double sigma = Bisect([&](double x) { return TableEnergy(s.table, x) - t; }, 0, 897);
    EXPECT_NEAR(sigma, c.esedStress, 0.002 * c.esedStress) << "Kt " << c.kt;
    EXPECT_NEAR(TableStrain(s.table, sigma), c.esedStrain, 0.003 * c.esedStrain) << "Kt " << c.kt;
  }
}

TEST(SolveLocalResponseFromStress, APlasticNominalStressUsesTheCyclicCurve) {
  // S = 400: e = 400/E + 0.4^10 = 0.0021048576;
  // Neuber T = 9 x 400 x e = 7.5774874; ESED T = 9 (400^2/(2E) + 400/1.1 x 0.4^10) = 3.9431703.
  State s = SteelState();
  SetExcursion(s, 400);
  ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_NEAR(s.sequence.target, 7.5774874, 0.002 * 7.5774874);
  s.problem.localRule = local_rule::kEsed;
  ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_NEAR(s.sequence.target, 3.9431703, 0.002 * 3.9431703);
}

TEST(SolveLocalResponseFromStress, AReversalBranchWalksTheDoubledCurve) {
  // Masing: a range of 2S on a reversal branch reaches twice the first-loading stress and
  // strain, so the Neuber product and the energy are four times the first-loading ones.
  for (std::int16_t rule : {local_rule::kNeuber, local_rule::kEsed}) {
    State s = SteelState();
    s.problem.localRule = rule;
    SetExcursion(s, 300);
    ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
    const double first = s.sequence.target;
    SetExcursion(s, -600);
    ASSERT_EQ(FromStress(s, 2, 0), CurveTableStatus::kBuilt);
    EXPECT_NEAR(s.sequence.target, 4 * first, 1e-12 * first) << rule;

    // The first excursion against the residual stress also starts a doubled branch.
    s.notch.residualStress = -100;
    s.sequence.seq[1] = 200;
    SetExcursion(s, 600);
    ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
    EXPECT_NEAR(s.sequence.target, 4 * first, 1e-12 * first) << rule;
    // With the residual stress on the side of the first load it stays on the first loading.
    s.notch.residualStress = 100;
    SetExcursion(s, 300);
    ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
    EXPECT_NEAR(s.sequence.target, first, 1e-12 * first) << rule;
  }
}

TEST(SolveLocalResponseFromStress, TheOffsetCountsOnlyAtTheLocalElasticPlasticLevel) {
  State s = SteelState();
  SetExcursion(s, 300);
  ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
  const double withoutOffset = s.sequence.target;
  ASSERT_EQ(FromStress(s, 1, 50), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.sequence.target, withoutOffset);  // nominal level: b := 0

  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  ASSERT_EQ(FromStress(s, 1, 50), CurveTableStatus::kBuilt);
  EXPECT_DOUBLE_EQ(s.sequence.target, 350.0);  // T = b + dX, without Kt
  SetExcursion(s, -500);
  ASSERT_EQ(FromStress(s, 3, 120), CurveTableStatus::kBuilt);
  EXPECT_DOUBLE_EQ(s.sequence.target, -380.0);
}

TEST(SolveLocalResponseFromStress, AnExcursionBeyondTheTableEnlargesIt) {
  // Level 3, first loading to 1000 MPa > St(51) = 897: scale 1.2, step 13 x 1.2 = 15.6 -> 16,
  // top 260 + 49 x 16 = 1044.
  State s = SteelState();
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  SetExcursion(s, 1000);
  ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_DOUBLE_EQ(s.sequence.target, 1000.0);
  EXPECT_FLOAT_EQ(s.table.tableScale, 1.2f);
  EXPECT_EQ(s.table.deltaSt, 16.0);

  // On a reversal branch the doubled table reaches 2 x 1044 = 2088 >= 1900: no further growth.
  SetExcursion(s, -1900);
  ASSERT_EQ(FromStress(s, 2, 0), CurveTableStatus::kBuilt);
  EXPECT_DOUBLE_EQ(s.sequence.target, -1900.0);
  EXPECT_FLOAT_EQ(s.table.tableScale, 1.2f);
}

TEST(SolveLocalResponseFromStress, SumsKeptFromOneExcursionToTheNextFollowARebuiltTable) {
  // Nominal level, Neuber, Kt = 3: T = 9 x S x e(S) with e the strain of the tabulated curve
  // at the stress reached (doubled on a reversal branch, Masing). The excursions share their
  // sums; the third one (1000 > St(51) = 897) enlarges the table to scale 1.2 (step 16), and
  // the reversal branch after it must be walked on the new table, whose strain at 300 lies
  // on the chord 292..308 instead of 299..312.
  State s = SteelState();
  LocalWalkSums sums;
  const struct {
    std::int32_t j;
    double dX;
    float scale;  // of the table the excursion is walked on
  } steps[] = {{1, 300, 1.0f}, {2, -600, 1.0f}, {1, 1000, 1.2f}, {2, -600, 1.2f}, {1, 300, 1.2f}};
  for (const auto& step : steps) {
    SetExcursion(s, step.dX);
    ASSERT_EQ(SolveLocalResponseFromStress(step.j, 0, s.problem, s.material, s.notch, s.sequence,
                                           s.table, sums),
              CurveTableStatus::kBuilt);
    ASSERT_FLOAT_EQ(s.table.tableScale, step.scale) << step.dX;
    // The branch reaches |dX| (its half on a reversal branch) on the first-loading curve.
    const double masing = step.j > 1 ? 2.0 : 1.0;
    const double expected =
        9 * std::fabs(step.dX) * masing * TableStrain(s.table, std::fabs(step.dX) / masing);
    EXPECT_NEAR(s.sequence.target, expected, 1e-12 * expected) << step.dX;
  }
}

TEST(SolveLocalResponse, AZeroExcursionWalksNothing) {
  State s = SteelState();
  SetExcursion(s, 0);
  s.sequence.target = 99;
  ASSERT_EQ(FromStress(s, 2, 120), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.sequence.target, 0.0);
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  ASSERT_EQ(FromStress(s, 2, 120), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.sequence.target, 120.0);  // the local stress stays at the branch start
  s.problem.analysisLevel = analysis_level::kNominal;
  s.sequence.target = 99;
  ASSERT_EQ(FromStrain(s, 2, 0.001f), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.sequence.target, 0.0);
  EXPECT_EQ(s.table.tableScale, 1.0f);  // no enlargement
}

TEST(SolveLocalResponseFromStrain, FindsTheNominalStressOnTheCurve) {
  // The nominal strain of table point 5: et(5) = 299/E + 0.299^10 = 0.0015007110, S = 299.
  // Neuber T = 9 x 299 x 0.0015007110 = 4.0384131.
  // ESED T = 9 x (299^2/(2E) + 299/1.1 x 0.299^10) = 9 x 0.22505485 = 2.0254937; the
  // trapezoids of the table lie 0.07 % below the integral.
  State s = SteelState();
  SetExcursion(s, 0.0015007110);
  ASSERT_EQ(FromStrain(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_NEAR(s.sequence.target, 4.0384131, 1e-5 * 4.0384131);
  s.problem.localRule = local_rule::kEsed;
  ASSERT_EQ(FromStrain(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_NEAR(s.sequence.target, 2.0254937, 0.002 * 2.0254937);

  // Reversal: twice the strain range gives four times the target.
  const double first = s.sequence.target;
  SetExcursion(s, -2 * 0.0015007110);
  ASSERT_EQ(FromStrain(s, 2, 0), CurveTableStatus::kBuilt);
  EXPECT_NEAR(s.sequence.target, 4 * first, 1e-12 * first);
}

// Below the first table point (St(2) = 260 MPa, et(2) = 260/E + 1.4e-6) the table is the
// chord from the origin, which spreads the point's plastic strain 1.4e-6 down to zero in
// proportion where the curve eps = S/E + (S/K')^10 has next to none. A nominal strain there
// reaches the stress of the curve, S = 30, 130 or 259 MPa (not the chord's, up to
// 1.4e-6 E/260 = 0.11 % lower), and the target of that stress given as stress: the same
// loading, one target. On a reversal branch the doubled curve: strain 2 eps(S/2) for the range
// S. Neuber and ESED alike. Tolerance: the table rounds the first point to 260 MPa (the
// curve's 259.78 at 1.4e-6) and keeps its plastic strain 1.4e-6, which moves the curve near it
// by up to 1.2e-8 in strain, 1e-5 of the stress; the chord is 1e-3 off.
TEST(SolveLocalResponseFromStrain, ReachesTheStressOfTheCurveOnTheFirstSegment) {
  const auto curveStrain = [](double stress) {
    return stress / 200000 + std::pow(stress / 1000, 10);
  };
  struct Case {
    std::int32_t j;
    double stress;  // nominal stress reached (the range on a reversal branch)
  };
  const Case cases[] = {{1, 30}, {1, 130}, {1, 259}, {2, -60}, {2, -260}, {2, 517}};
  for (std::int16_t rule : {local_rule::kNeuber, local_rule::kEsed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "rule " << rule << ", j " << c.j << ", S " << c.stress);
      State s = SteelState();
      s.problem.localRule = rule;
      s.notch.kt = 3;
      const double masing = c.j > 1 ? 2.0 : 1.0;
      const double strain = masing * std::copysign(curveStrain(std::fabs(c.stress) / masing),
                                                   c.stress);
      SetExcursion(s, c.stress);
      ASSERT_EQ(FromStress(s, c.j, 0), CurveTableStatus::kBuilt);
      const double stressTarget = s.sequence.target;
      s.problem.inputKind = kStrainInput;
      SetExcursion(s, strain);
      ASSERT_EQ(FromStrain(s, c.j, 0), CurveTableStatus::kBuilt);
      EXPECT_NEAR(s.sequence.excursionStress, c.stress, 3e-5 * std::fabs(c.stress))
          << "the nominal stress of the walk";
      EXPECT_NEAR(s.sequence.target, stressTarget, 3e-5 * stressTarget)
          << "the target of the same loading given as stress";
    }
  }
}

TEST(SolveLocalResponse, BuildsATableNeverBuiltAndReportsAnInvalidMaterial) {
  State s;
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1000.0f;
  s.material.cyclicExponent = 0.1f;
  SetExcursion(s, 100);
  ASSERT_EQ(FromStress(s, 1, 0), CurveTableStatus::kBuilt);
  EXPECT_EQ(s.table.n, 50);
  EXPECT_EQ(s.table.tableScale, 1.0f);

  State bad;
  bad.material.cyclicExponent = 0;
  SetExcursion(bad, 100);
  bad.sequence.target = 5;
  EXPECT_EQ(FromStress(bad, 1, 0), CurveTableStatus::kInvalidMaterial);
  EXPECT_EQ(bad.sequence.target, 5.0);
}

// EsedPlasticityCorrection: the zone parameter r solves g(r) = G = 2 sqrt2 Y/(|dX| Kt) with
// g(r) = sqrt(1/r + 0.75/r^3) (plane stress), sqrt((1-2nu)^2/r + 0.75/r^3) (plane strain),
// times ((0.5 - r)/beta + 1) in bending; then
// P = sqrt(1/r) + 0.5 (1/r)^1.5, F from r (and beta), and
// factor = F^3 (A + 0.25(1+nu)/r^2) / (F^2 A + 0.25(1+nu)/r^2), A = 1 - nu or 1 - nu - 2nu^2.
// Expected values: r by bisection to double precision, then the same closed forms. The search
// stops within 0.1 % of G, which moves the factor by at most 5e-4.
struct EsedCase {
  float yield, excursion, kt;
  std::int16_t plane, section;
  float lo, ro;  // beta = lo/ro
  double factor;
  double tolerance;
  const char* working;
};

TEST(EsedPlasticityCorrection, MatchesTheZoneSolution) {
  const EsedCase cases[] = {
      {400, 100, 3, 1, 1, 10, 0.1f, 1.0, 0, "300 <= 400: elastic, exactly 1"},
      {400, 400, 3, 1, 1, 10, 0.1f, 1.4411852, 1e-6,
       "G = 0.94281 = g(1.5) exactly; F = 4/3; (64/27)(0.7 + 0.14444)/(1.24444 + 0.14444)"},
      {400, 200, 3, 1, 1, 10, 0.1f, 1.0984954, 1e-3, "tension, r = 0.70530"},
      {400, 200, 3, 2, 1, 10, 0.1f, 1.0409754, 1e-3, "plane strain, r = 0.61066"},
      {400, 134, 3, 1, 1, 10, 0.1f, 1.0000183, 5e-5, "402 just above 400: r = 0.502"},
      {400, 200, 3, 1, 2, 0.2f, 0.1f, 1.0906481, 1e-3, "bending, beta = 2, r = 0.65592"},
      {400, 200, 3, 1, 2, 10, 0.1f, 1.0983533, 1e-3, "bending, beta = 100"},
      {400, 200, 3, 1, 2, 10, 1e-5f, 1.0984954, 1e-3, "bending, beta = 1e6: the tension value"},
      {800, 300, 4, 2, 2, 0.5f, 0.1f, 1.0402765, 1e-3, "plane strain bending, beta = 5"},
  };
  for (const auto& c : cases) {
    State s = SteelState();
    s.table.branchYieldStress = c.yield;
    s.notch.kt = c.kt;
    s.notch.neutralAxisDistance = c.lo;
    s.notch.notchRadius = c.ro;
    s.problem.planeCode = c.plane;
    s.problem.sectionLoading = c.section;
    SetExcursion(s, -c.excursion);  // the size of dX counts
    float factor = 0;
    EXPECT_TRUE(
        EsedPlasticityCorrection(factor, s.problem, s.material, s.notch, s.sequence, s.table))
        << c.working;
    if (c.tolerance == 0) {
      EXPECT_EQ(factor, 1.0f) << c.working;
    } else {
      EXPECT_NEAR(factor, c.factor, c.tolerance) << c.working;
    }
  }
}

// At the local elastic level the excursion is the local elastic stress itself: Kt (which that
// level does not use) takes no part. Y = 448 MPa, plane stress, tension, nu = 0.3:
//   local 450 > 448: G = 2 sqrt2 448/450 = 2.81584, r = 0.501786 by bisection, factor 1.0000146;
//   local 300 <= 448: elastic, exactly 1 (with Kt 3 it would be 900 and plastic);
//   nominal 450 at level 1 with Kt 3: G = 2 sqrt2 448/1350, r = 1.50895, factor 1.4432672.
TEST(EsedPlasticityCorrection, TheLocalElasticLevelTakesTheExcursionAsTheLocalStress) {
  struct Case {
    std::int16_t level;
    double excursion, factor, tolerance;
  };
  const Case cases[] = {
      {analysis_level::kLocalElastic, 450, 1.0000146, 5e-5},
      {analysis_level::kLocalElastic, 300, 1.0, 0},
      {analysis_level::kNominal, 450, 1.4432672, 1e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.excursion);
    State s = SteelState();
    s.problem.analysisLevel = c.level;
    s.problem.localRule = local_rule::kEsed;
    s.table.branchYieldStress = 448;
    s.notch.kt = 3;
    SetExcursion(s, c.excursion);
    float factor = 0;
    EXPECT_TRUE(
        EsedPlasticityCorrection(factor, s.problem, s.material, s.notch, s.sequence, s.table));
    if (c.tolerance == 0) {
      EXPECT_EQ(factor, 1.0f);
    } else {
      EXPECT_NEAR(factor, c.factor, c.tolerance);
    }
  }
}

// A strain excursion is the loading of the stress that gives it: the factors of the cases
// above with the stresses given as strain. At the local elastic level the local elastic
// strain 1350/E (300/E) is the local elastic stress 1350 (300) MPa, the G of the nominal 450
// MPa with Kt 3; at the nominal level the nominal strain of 450 MPa on the tabulated
// first-loading curve is the nominal stress 450 MPa (the nominal walk of the strain finds
// it). Taken as a stress, the strain (a few thousandths) would never pass the yield stress:
// factor 1.
TEST(EsedPlasticityCorrection, TakesAStrainExcursionAsTheStressOfTheSameLoading) {
  struct Case {
    std::int16_t level;
    double stress, factor, tolerance;
  };
  const Case cases[] = {
      {analysis_level::kLocalElastic, 1350, 1.4432672, 1e-3},
      {analysis_level::kLocalElastic, 300, 1.0, 0},
      {analysis_level::kNominal, 450, 1.4432672, 1e-3},
      {analysis_level::kNominal, 130, 1.0, 0},  // Kt S = 390 below 448
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stress);
    State s = SteelState();
    s.problem.analysisLevel = c.level;
    s.problem.localRule = local_rule::kEsed;
    s.problem.inputKind = kStrainInput;
    s.table.branchYieldStress = 448;
    s.notch.kt = 3;
    if (c.level == analysis_level::kLocalElastic) {
      SetExcursion(s, c.stress / 200000);
    } else {
      // The strain of the stress on the curve the nominal walk reads: the table's chords from
      // the first point (St(2) = 260) on, the Ramberg-Osgood curve itself below it.
      SetExcursion(s, c.stress > 260 ? TableStrain(s.table, c.stress)
                                     : c.stress / 200000 + std::pow(c.stress / 1000, 10));
      ASSERT_EQ(FromStrain(s, 1, 0), CurveTableStatus::kBuilt);
      EXPECT_NEAR(s.sequence.excursionStress, c.stress, 1e-3) << "the nominal stress of the walk";
    }
    float factor = 0;
    EXPECT_TRUE(
        EsedPlasticityCorrection(factor, s.problem, s.material, s.notch, s.sequence, s.table));
    if (c.tolerance == 0) {
      EXPECT_EQ(factor, 1.0f);
    } else {
      EXPECT_NEAR(factor, c.factor, c.tolerance) << "the strain taken as a stress";
    }
  }
}

// The elastic factor is exactly 1 for every Poisson's ratio; in plane strain the rounded
// numerator over the unrounded denominator is not 1 for these (0.99999994).
TEST(EsedPlasticityCorrection, TheElasticFactorIsExactlyOne) {
  for (float nu : {0.187f, 0.208f, 0.287f, 0.301f, 0.336f}) {
    for (std::int16_t plane : {plane_code::kPlaneStress, plane_code::kPlaneStrain}) {
      State s = SteelState();
      s.material.poissonRatio = nu;
      s.problem.planeCode = plane;
      s.table.branchYieldStress = 400;
      s.notch.kt = 3;
      SetExcursion(s, 100);
      float factor = 0;
      EXPECT_TRUE(
          EsedPlasticityCorrection(factor, s.problem, s.material, s.notch, s.sequence, s.table));
      EXPECT_EQ(factor, 1.0f) << nu << " " << plane;
    }
  }
}

TEST(EsedPlasticityCorrection, EndsOnInputsItCannotSolve) {
  struct Case {
    float yield, excursion, lo, ro;
    std::int16_t section;
    bool unitFactor;
    const char* why;
  };
  const Case cases[] = {
      {400, 200, 0, 0.1f, 2, true, "Lo = 0: no gradient (beta = 0)"},
      {400, 200, 10, 0, 2, true, "Ro = 0: beta infinite"},
      {400, 200, -10, 0.1f, 2, true, "beta < 0"},
      {0, 200, 10, 0.1f, 1, true, "no branch yield stress"},
      {400, 4e6f, 10, 0.1f, 1, false, "an excursion of 30000 yield stresses: r near 1e8"},
  };
  for (const auto& c : cases) {
    State s = SteelState();
    s.table.branchYieldStress = c.yield;
    s.notch.neutralAxisDistance = c.lo;
    s.notch.notchRadius = c.ro;
    s.problem.sectionLoading = c.section;
    SetExcursion(s, c.excursion);
    float factor = 0;
    EXPECT_FALSE(
        EsedPlasticityCorrection(factor, s.problem, s.material, s.notch, s.sequence, s.table))
        << c.why;
    if (c.unitFactor) {
      EXPECT_EQ(factor, 1.0f) << c.why;
    }
    EXPECT_TRUE(std::isfinite(factor)) << c.why;
  }
}

}  // namespace
}  // namespace tiven::engine
