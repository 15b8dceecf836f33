#include "extlib/residual/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace extlib::residual {
namespace {

// Steel of the checks: E 200000 MPa, nu 0.3, K' 1100 MPa, n' 0.15, Sy' 500 MPa, r 5e-6 m.
const TipMaterial kSteel{200000.0, 0.3, 1100.0, 0.15, 500.0, 5e-6};
// The tip yields on loading once 2 Kmax / sqrt(pi r) > Sy':
// Kmax > 500 * sqrt(pi * 5e-6) / 2 = 500 * 0.003963327 / 2 = 0.9908318 MPa sqrt(m).
constexpr double kTipYield = 0.9908318;

double Fresh(double a, double kMax, double kMin, const TipMaterial& material = kSteel) {
  ResidualStressModel model;
  return model.Evaluate(TipCycle{a, kMax, kMin, 0.0, 0.0}, material);
}

TEST(ResidualModelTest, ZeroWhileTheTipStaysBelowCyclicYield) {
  struct Case {
    double kMax, kMin;
    bool zero;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, true, "no load"},
      {-5.0, -10.0, true, "compressive cycle"},
      {0.99 * kTipYield, 0.0, true, "below yield"},
      {0.99 * kTipYield, -5.0 * kTipYield, true, "below yield, compressive minimum"},
      {1.9 * kTipYield, 0.0, true, "yield on loading, no reversed plastic zone (2 Sy')"},
      {2.1 * kTipYield, 0.0, false, "reversed plastic zone at the tip"},
      {2.1 * kTipYield, -3.0, false, "the part below zero does not count"},
  };
  for (const auto& c : cases) {
    const double k = Fresh(1e-3, c.kMax, c.kMin);
    if (c.zero) {
      EXPECT_EQ(k, 0.0) << c.why;
    } else {
      EXPECT_LT(k, 0.0) << c.why;
    }
  }
  // A compressive minimum does not change the result: the model starts the reversal at 0.
  EXPECT_EQ(Fresh(1e-3, 10.0, -3.0), Fresh(1e-3, 10.0, 0.0));
}

const std::vector<double> kMaxSweep{2.5,  3.0,  4.0,  6.0,  8.0,  10.0,
                                    15.0, 20.0, 30.0, 40.0, 50.0, 60.0};

TEST(ResidualModelTest, GrowsInMagnitudeWithKmax) {
  for (const double ratio : {0.0, 0.1, 0.3}) {
    double previous = 0.0;
    for (const double kMax : kMaxSweep) {
      const double k = Fresh(1e-3, kMax, ratio * kMax);
      EXPECT_LE(k, previous) << "R " << ratio << " Kmax " << kMax;
      if (previous < 0.0) {
        EXPECT_LT(k, previous) << "R " << ratio << " Kmax " << kMax;
      }
      previous = k;
    }
    EXPECT_LT(previous, -1.0) << "R " << ratio;
  }
}

TEST(ResidualModelTest, SmallerForHigherLoadRatio) {
  // The residual field keeps the tip closed over a smaller part of the cycle when the
  // minimum is higher: at the same Kmax the magnitude falls as R rises.
  for (const double kMax : {10.0, 30.0, 60.0}) {
    double previous = Fresh(1e-3, kMax, 0.0);
    ASSERT_LT(previous, 0.0);
    for (const double ratio : {0.2, 0.4, 0.6, 0.8}) {
      const double k = Fresh(1e-3, kMax, ratio * kMax);
      EXPECT_GE(k, previous) << kMax << " " << ratio;
      if (previous < 0.0) {
        EXPECT_GT(k, previous) << kMax << " " << ratio;
      }
      previous = k;
    }
    EXPECT_GT(previous, 0.1 * Fresh(1e-3, kMax, 0.0)) << kMax;
  }
}

TEST(ResidualModelTest, SmallerForAStrongerMaterial) {
  // Higher cyclic yield strength: smaller plastic zones, over the whole sweep.
  TipMaterial higherYield = kSteel;
  higherYield.cyclicYieldStrength = 700.0;
  for (const double kMax : kMaxSweep) {
    const double steel = Fresh(1e-3, kMax, 0.0);
    EXPECT_GT(Fresh(1e-3, kMax, 0.0, higherYield), steel) << kMax;
  }
  // The whole curve twice as strong (K' and Sy'): the stronger steel yields later and its
  // reversed plastic zone is a quarter as long, over the whole sweep up to Kc.
  TipMaterial stronger = kSteel;
  stronger.strengthCoefficient = 2200.0;
  stronger.cyclicYieldStrength = 1000.0;
  // Also at other crack sizes and load ratios.
  for (const double a : {1e-4, 1e-3, 8e-3}) {
    for (const double ratio : {0.0, 0.1, -1.0}) {
      for (const double kMax : kMaxSweep) {
        // (At R 0.1 the smallest Kmax leaves the tip open over the whole range: 0 for both.)
        const double steel = Fresh(a, kMax, ratio * kMax);
        const double strong = Fresh(a, kMax, ratio * kMax, stronger);
        if (steel == 0.0) {
          EXPECT_EQ(strong, 0.0) << a << " " << ratio << " " << kMax;
        } else {
          EXPECT_GT(strong, steel) << a << " " << ratio << " " << kMax;
        }
      }
    }
  }
}

TEST(ResidualModelTest, TipInPlaneStrain) {
  // The tip element is held in plane strain: E = 200000 with nu = 0.3 acts as the modulus
  // E' = 200000 / (1 - 0.09) = 219780.22 without lateral contraction.
  TipMaterial planeStrainModulus = kSteel;
  planeStrainModulus.elasticModulus = 200000.0 / 0.91;
  planeStrainModulus.poissonRatio = 0.0;
  for (const double kMax : {5.0, 20.0, 60.0}) {
    const double k = Fresh(1e-3, kMax, 0.0);
    EXPECT_NEAR(Fresh(1e-3, kMax, 0.0, planeStrainModulus), k, 1e-9 * std::fabs(k)) << kMax;
  }
}

TEST(ResidualModelTest, FiniteAndWithinTheRangeOverTheWholeDomain) {
  // a from 0.002 mm to 0.8 t (t = 10 mm), Kmax from 0 to Kc = 60: finite, never positive,
  // never more than the part of the range above zero. Also a crack-front point far from
  // any real crack size (c of a very long crack).
  std::vector<double> depths;
  for (double a = 2e-6; a <= 8e-3; a *= 1.4) depths.push_back(a);
  depths.push_back(8e-3);
  depths.push_back(100.0);
  for (const double ratio : {0.0, 0.1, 0.5, -1.0}) {
    for (const double a : depths) {
      for (double kMax = 0.0; kMax <= 60.0; kMax += 2.5) {
        const double kMin = ratio * kMax;
        const double k = Fresh(a, kMax, kMin);
        ASSERT_TRUE(std::isfinite(k)) << a << " " << kMax << " " << ratio;
        EXPECT_LE(k, 0.0);
        EXPECT_GE(k, -(kMax - std::max(kMin, 0.0)));
      }
    }
  }
}

TEST(ResidualModelTest, FiniteAsTheCrackVanishes) {
  const double atZero = Fresh(0.0, 20.0, 0.0);
  EXPECT_TRUE(std::isfinite(atZero));
  EXPECT_LT(atZero, 0.0);
  for (const double a : {1e-12, 1e-9, 2e-6}) {
    const double k = Fresh(a, 20.0, 0.0);
    EXPECT_TRUE(std::isfinite(k)) << a;
    EXPECT_LT(k, 0.0) << a;
  }
  EXPECT_NEAR(Fresh(1e-12, 20.0, 0.0), atZero, 1e-6 * std::fabs(atZero));
  EXPECT_EQ(Fresh(-1e-3, 20.0, 0.0), atZero) << "a negative size counts as 0";
}

TEST(ResidualModelTest, OverloadThenSmallerCyclesKeepTheCompressiveField) {
  // Constant amplitude 15 / 1.5 with the crack growing 1 um per cycle, one overload 30 / 3,
  // then the constant amplitude again. A fresh model at the same size gives the constant
  // amplitude value without history.
  ResidualStressModel model;
  double a = 1e-3;
  double kMaxPrev = 0.0, kMinPrev = 0.0;
  auto cycle = [&](double kMax, double kMin) {
    const double k = model.Evaluate(TipCycle{a, kMax, kMin, kMaxPrev, kMinPrev}, kSteel);
    kMaxPrev = kMax;
    kMinPrev = kMin;
    a += 1e-6;
    return k;
  };
  for (int i = 0; i < 10; ++i) {
    const double before = a;
    EXPECT_DOUBLE_EQ(cycle(15.0, 1.5), Fresh(before, 15.0, 1.5)) << "constant amplitude";
  }
  EXPECT_LT(cycle(30.0, 3.0), Fresh(a, 15.0, 1.5));
  double mostCompressive = 0.0;
  double growthAtMost = 0.0;
  const double overloadDepth = a;
  // The retardation ends within the overload's monotonic plastic zone, where its elastic
  // stress falls to Sy' (Wheeler's retardation length): 30 / sqrt(2 pi rho) (1 + r/(2 rho))
  // = 500 gives rho = 0.0036 / (2 pi) (1 + 0.0087)^2 = 5.78e-4 m, x = rho - r/2 = 575 um.
  constexpr double kOverloadPlasticZone = 575e-6;
  for (int i = 0; i < 700; ++i) {
    const double at = a;
    const double k = cycle(15.0, 1.5);
    const double plain = Fresh(at, 15.0, 1.5);
    EXPECT_LE(k, plain) << "growth " << at - overloadDepth;
    if (i == 0) {
      EXPECT_LT(k, 1.5 * plain) << "right after the overload";
    }
    if (k < mostCompressive) {
      mostCompressive = k;
      growthAtMost = at - overloadDepth;
    }
    if (at - overloadDepth > kOverloadPlasticZone) {
      EXPECT_DOUBLE_EQ(k, plain) << "past the overload zone " << at - overloadDepth;
    }
  }
  // Delayed retardation: the crack grows into the overload's compressive zone first.
  EXPECT_GT(growthAtMost, 10e-6);
  EXPECT_LT(mostCompressive, 2.0 * Fresh(overloadDepth, 15.0, 1.5));
}

TEST(ResidualModelTest, OverloadActsWithoutGrowthAndThroughThePreviousCycle) {
  const double plain = Fresh(1e-3, 15.0, 1.5);
  ResidualStressModel model;
  model.Evaluate(TipCycle{1e-3, 30.0, 3.0, 0.0, 0.0}, kSteel);
  const double afterOverload = model.Evaluate(TipCycle{1e-3, 15.0, 1.5, 30.0, 3.0}, kSteel);
  EXPECT_LT(afterOverload, plain);
  // A fresh model takes the previous cycle as its history.
  ResidualStressModel seeded;
  EXPECT_DOUBLE_EQ(seeded.Evaluate(TipCycle{1e-3, 15.0, 1.5, 30.0, 3.0}, kSteel), afterOverload);
}

TEST(ResidualModelTest, UnusableInputGivesZeroAndKeepsTheHistory) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  auto with = [](auto change) {
    TipMaterial m = kSteel;
    change(m);
    return m;
  };
  struct Case {
    TipCycle cycle;
    TipMaterial material;
    const char* what;
  };
  const TipCycle ok{1e-3, 20.0, 0.0, 0.0, 0.0};
  const Case cases[] = {
      {ok, with([](TipMaterial& m) { m.blockSize = 0.0; }), "r = 0"},
      {ok, with([](TipMaterial& m) { m.blockSize = -5e-6; }), "r < 0"},
      {ok, with([](TipMaterial& m) { m.blockSize = nan; }), "r NaN"},
      {ok, with([](TipMaterial& m) { m.elasticModulus = 0.0; }), "E = 0"},
      {ok, with([](TipMaterial& m) { m.poissonRatio = 0.6; }), "nu > 0.5"},
      {ok, with([](TipMaterial& m) { m.poissonRatio = -0.1; }), "nu < 0"},
      {ok, with([](TipMaterial& m) { m.strengthCoefficient = 0.0; }), "K' = 0"},
      {ok, with([](TipMaterial& m) { m.hardeningExponent = 0.0; }), "n' = 0"},
      {ok, with([](TipMaterial& m) { m.cyclicYieldStrength = -500.0; }), "Sy' < 0"},
      {{nan, 20.0, 0.0, 0.0, 0.0}, kSteel, "a NaN"},
      {{1e-3, inf, 0.0, 0.0, 0.0}, kSteel, "Kmax infinite"},
      {{1e-3, 20.0, nan, 0.0, 0.0}, kSteel, "Kmin NaN"},
  };
  for (const auto& c : cases) {
    ResidualStressModel model;
    model.Evaluate(TipCycle{1e-3, 40.0, 0.0, 0.0, 0.0}, kSteel);  // an overload
    ResidualStressModel twin;
    twin.Evaluate(TipCycle{1e-3, 40.0, 0.0, 0.0, 0.0}, kSteel);
    EXPECT_EQ(model.Evaluate(c.cycle, c.material), 0.0) << c.what;
    EXPECT_EQ(model.Evaluate(ok, kSteel), twin.Evaluate(ok, kSteel)) << c.what;
  }
  // A previous cycle that is not finite is no history.
  ResidualStressModel model;
  EXPECT_EQ(model.Evaluate(TipCycle{1e-3, 15.0, 1.5, nan, 0.0}, kSteel), Fresh(1e-3, 15.0, 1.5));
}

TEST(ModelRegistryTest, HandlesArePositiveDistinctAndWrapPastTheLargest) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  ModelRegistry registry(kLargest - 1);
  const std::int32_t first = registry.Create();
  const std::int32_t second = registry.Create();
  const std::int32_t third = registry.Create();
  EXPECT_EQ(first, kLargest);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 2);
  EXPECT_EQ(registry.Size(), 3u);
  registry.Destroy(second);
  EXPECT_EQ(registry.Find(second), nullptr);
  EXPECT_NE(registry.Find(first), nullptr);
  EXPECT_NE(registry.Find(first), registry.Find(third));
  registry.Destroy(0);
  registry.Destroy(-7);
  registry.Destroy(second);
  EXPECT_EQ(registry.Size(), 2u);
  EXPECT_EQ(registry.Find(0), nullptr);
}

}  // namespace
}  // namespace extlib::residual
