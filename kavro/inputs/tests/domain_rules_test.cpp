// The domains the input boxes and the job file share, at each side of their bounds: the
// condition each gives is the one its box's refusal shows.
#include "kavro/inputs/domain_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace kavro::inputs {
namespace {

TEST(DomainRules, EachValueAtEitherSideOfItsBounds) {
  const struct {
    const char* what;
    std::function<std::optional<std::string>(double)> outside;
    double value;
    std::optional<std::string> broken;
  } rows[] = {
      {"K'", CyclicCoefficientOutside, 1.0, "(K' < 1)"},
      {"K'", CyclicCoefficientOutside, 1.01, std::nullopt},
      {"K'", CyclicCoefficientOutside, 1e300, "(K' < 1)"},  // no single holds it
      {"n'", CyclicExponentOutside, 0.0, "(n' < 0)"},
      {"n'", CyclicExponentOutside, 1.0, std::nullopt},
      {"n'", CyclicExponentOutside, 1.0001, "(n' > 1)"},
      {"E", ModulusOutside, 9999.0, "(E <10000)"},
      {"E", ModulusOutside, 10000.0, std::nullopt},
      {"E", ModulusOutside, 1e30, std::nullopt},
      {"Sy'", CyclicYieldOutside, -1.0, std::nullopt},
      {"Sy'", CyclicYieldOutside, 1e39, "(Sy' not a number)"},
      {"v", PoissonRatioOutside, 0.0, "(v < 0)"},
      {"v", PoissonRatioOutside, 0.5, std::nullopt},
      {"v", PoissonRatioOutside, 0.51, "(v > 0.5)"},
      {"r", KqLengthOutside, 0.0, "(0 < r <= 0.01mm)"},
      {"r", KqLengthOutside, 0.01, std::nullopt},
      {"r", KqLengthOutside, 0.011, "(0 < r <= 0.01mm)"},
      {"C", GrowthConstantOutside, 1e-100, "(C <= 1E-100)"},
      {"C", GrowthConstantOutside, 9.99e-6, std::nullopt},
      {"C", GrowthConstantOutside, 1e-5, "(C >= 1E-5)"},
      {"n", GrowthExponentOutside, 1.0, "(n <= 1)"},
      {"n", GrowthExponentOutside, 1.01, std::nullopt},
      {"gamma", GammaOutside, 0.0, "(Ga <= 0)"},
      {"gamma", GammaOutside, 0.99, std::nullopt},
      {"gamma", GammaOutside, 1.0, "(Ga >= 1)"},
      {"SS", LoadingRangeOutside, 0.0, " (SS = 0)"},
      {"SS", LoadingRangeOutside, -1.0, " (SS < 0)"},
      {"SS", LoadingRangeOutside, 1e-30, std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.outside(row.value), row.broken) << row.what << " " << row.value;
  }
  EXPECT_EQ(ThresholdOutside(-1, 80), "(Kth < 0)");
  EXPECT_EQ(ThresholdOutside(0, 80), std::nullopt);
  EXPECT_EQ(ThresholdOutside(79.99, 80), std::nullopt);
  EXPECT_EQ(ThresholdOutside(80, 80), "(Kth >= Kc)");
}

// The stress ratio R of the material data: -1 <= R < 1, R = -1 taken and R = 1 refused (it
// would make the life infinite); not a number refused.
TEST(DomainRules, StressRatioFromMinusOneUpToButNotOne) {
  const struct {
    double r;
    bool inside;
  } rows[] = {
      {std::nextafter(-1.0, -2.0), false},
      {-1.0, true},
      {0.0, true},
      {std::nextafter(1.0, 0.0), true},
      {1.0, false},
      {std::nan(""), false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(StressRatioInDomain(row.r), row.inside)
        << "R = " << row.r << (row.inside ? " must be taken" : " must be refused");
  }
}

TEST(DomainRules, AspectRatioWithinItsLimitsBothTaken) {
  EXPECT_EQ(AspectRatioDomain(-1, 0, 2), CrackDomain::kBelow);
  EXPECT_EQ(AspectRatioDomain(0, 0, 2), CrackDomain::kInside);
  EXPECT_EQ(AspectRatioDomain(2, 0, 2), CrackDomain::kInside);
  EXPECT_EQ(AspectRatioDomain(2.01, 0, 2), CrackDomain::kAbove);
  EXPECT_EQ(AspectRatioDomain(1e30, 0, 2), CrackDomain::kAbove);
  EXPECT_TRUE(AspectRatioLimitsInDomain(0, 2));
  EXPECT_TRUE(AspectRatioLimitsInDomain(0.2, 0.2));
  EXPECT_FALSE(AspectRatioLimitsInDomain(-1, 2));
  EXPECT_FALSE(AspectRatioLimitsInDomain(1, 0.5));
  EXPECT_FALSE(AspectRatioLimitsInDomain(0, 2.01));
}

// The final crack from the initial one (af = ai taken: the run ends at once with its life 0)
// up to the largest crack plus 0.0001 mm, in single precision; just beyond either side refused.
TEST(DomainRules, FinalCrackFromTheInitialCrackToTheLargest) {
  const double ai = 0.5;
  const double largest = 8.0;
  const struct {
    double af;
    CrackDomain domain;
  } rows[] = {
      {std::nextafter(0.5f, 0.0f), CrackDomain::kBelow},
      {0.5, CrackDomain::kInside},
      {std::nextafter(0.5f, 1.0f), CrackDomain::kInside},
      {8.0001, CrackDomain::kInside},
      {std::nextafter(8.0001f, 9.0f), CrackDomain::kAbove},
      {std::nan(""), CrackDomain::kBelow},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FinalCrackDomain(row.af, ai, largest), row.domain) << "af = " << row.af;
  }
}

// The linear crack loading: -50 <= S/Sref <= 50, both bounds taken, the next double beyond
// either refused; not a number refused.
TEST(DomainRules, RelativeCrackLoadingUpToFiftyEitherWay) {
  const struct {
    double s;
    bool inside;
  } rows[] = {
      {std::nextafter(-50.0, -51.0), false},
      {-50.0, true},
      {0.0, true},
      {50.0, true},
      {std::nextafter(50.0, 51.0), false},
      {std::nan(""), false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RelativeCrackLoadingOutside(row.s),
              row.inside ? std::nullopt : std::optional<std::string>("(|S/Sref| > 50)"))
        << "S/Sref = " << row.s;
  }
}

// The scaling factor of a loading: the scaled extremes below 10000 in magnitude, exactly 10000
// refused at either extreme, and a factor of 0 refused.
TEST(DomainRules, ScalingFactorKeepsTheScaledExtremesBelowTenThousand) {
  const std::optional<std::string> refused = "(|RSF| to big)";
  EXPECT_EQ(ScalingFactorOutside(2.0, 4999.0, -100.0), std::nullopt);
  EXPECT_EQ(ScalingFactorOutside(2.0, 5000.0, -100.0), refused);
  EXPECT_EQ(ScalingFactorOutside(2.0, 100.0, std::nextafter(-5000.0, 0.0)), std::nullopt);
  EXPECT_EQ(ScalingFactorOutside(2.0, 100.0, -5000.0), refused);
  EXPECT_EQ(ScalingFactorOutside(-1.0, 9999.0, -9999.0), std::nullopt);
  EXPECT_EQ(ScalingFactorOutside(-1.0, 10000.0, 0.0), refused);
  EXPECT_EQ(ScalingFactorOutside(0.0, 1.0, -1.0), refused);
}

}  // namespace
}  // namespace kavro::inputs
