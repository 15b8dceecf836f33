// The growth-law table against the laws themselves: each entry's stress-ratio flag and constant
// set agree with its increment, computed here from the published rate equations (not from the
// program's output), and its names are the ones the windows, reports and files show.

#include "kavro/engine/growth_law_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "kavro/engine/growth_laws.h"

namespace kavro::engine {
namespace {

// The constants of one evaluation, every one the increment might read.
struct Constants {
  double c = 1e-10;
  double n = 3.0;
  double gamma = 0.4;
  double kc = 80.0;
};

LawConstants AsLawConstants(const Constants& k) {
  LawConstants out;
  out.c = k.c;
  out.effectiveC = k.c;
  out.n = k.n;
  out.exponent = k.n;
  out.gamma1 = k.gamma;
  out.kc = static_cast<float>(k.kc);
  return out;
}

// da/dN in m per cycle by the published equations, R >= 0, Kmax = dK / (1 - R).
using Rate = std::function<double(double dK, double r, const Constants&)>;
struct Published {
  const char* name;
  Rate rate;
};
const Published kPublished[] = {
    // Paris and Erdogan 1963.
    {"Paris", [](double dK, double, const Constants& k) { return k.c * std::pow(dK, k.n); }},
    // Forman, Kearney and Engle 1967.
    {"Forman",
     [](double dK, double r, const Constants& k) {
       return k.c * std::pow(dK, k.n) / ((1 - r) * k.kc - dK);
     }},
    // Walker 1970: C (dK / (1 - R)^(1 - gamma))^n.
    {"Walker",
     [](double dK, double r, const Constants& k) {
       return k.c * std::pow(dK / std::pow(1 - r, 1 - k.gamma), k.n);
     }},
    // Noroozi, Glinka and Lambert 2005: C (dK^(1 - p) Kmax^p)^Gamma.
    {"2-Param",
     [](double dK, double r, const Constants& k) {
       const double kmax = dK / (1 - r);
       return k.c * std::pow(std::pow(dK, 1 - k.gamma) * std::pow(kmax, k.gamma), k.n);
     }},
    // The Paris form with the user's segments (one segment here).
    {"Custom", [](double dK, double, const Constants& k) { return k.c * std::pow(dK, k.n); }},
};

double Increment(const GrowthLawEntry& law, double dK, double r, const Constants& k) {
  return GrowthLawIncrement(law.code, dK, dK / (1 - r), r, 1.0, AsLawConstants(k)).da;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); }

TEST(GrowthLawTable, EveryLawHasItsPublishedRateAndRatioFlag) {
  ASSERT_EQ(std::size(kPublished), kGrowthLaws.size());
  const Constants k;
  const double dK = 12.0;
  for (const GrowthLawEntry& law : kGrowthLaws) {
    const Published& published = kPublished[law.code];
    ASSERT_STREQ(law.name, published.name);
    const double low = published.rate(dK, 0.1, k), high = published.rate(dK, 0.4, k);
    // The increment is the published rate (mm for one cycle) ...
    EXPECT_TRUE(Near(Increment(law, dK, 0.1, k), 1000 * low)) << law.name;
    EXPECT_TRUE(Near(Increment(law, dK, 0.4, k), 1000 * high)) << law.name;
    // ... and moves with R exactly when the table says the law carries R.
    EXPECT_EQ(Increment(law, dK, 0.1, k) != Increment(law, dK, 0.4, k), law.carriesRatio)
        << law.name;
    EXPECT_EQ(low != high, law.carriesRatio) << law.name;
    // A law that carries R takes no mean-stress correction: 1 / (1.5 - R) for the others.
    const double correction = StressRatioCorrection(0.2, option::kAccount, law.code);
    EXPECT_DOUBLE_EQ(correction, law.carriesRatio ? 1.0 : 1.0 / 1.3) << law.name;
  }
}

TEST(GrowthLawTable, TheConstantsARateReadsAreTheTablesOnes) {
  struct Change {
    unsigned flag;
    std::function<void(Constants&)> apply;
  };
  const Change changes[] = {
      {law_constant::kC, [](Constants& k) { k.c *= 2; }},
      {law_constant::kExponent, [](Constants& k) { k.n += 0.5; }},
      {law_constant::kShape, [](Constants& k) { k.gamma += 0.2; }},
      {law_constant::kToughness, [](Constants& k) { k.kc += 10; }},
  };
  const Constants base;
  for (const GrowthLawEntry& law : kGrowthLaws) {
    const Published& published = kPublished[law.code];
    for (const Change& change : changes) {
      Constants changed = base;
      change.apply(changed);
      const bool reads = (law.rate & change.flag) != 0;
      EXPECT_EQ(published.rate(12.0, 0.2, changed) != published.rate(12.0, 0.2, base), reads)
          << law.name << " constant " << change.flag;
      EXPECT_EQ(Increment(law, 12.0, 0.2, changed) != Increment(law, 12.0, 0.2, base), reads)
          << law.name << " constant " << change.flag;
    }
    // The gamma box is the shape constant's: shown exactly for the laws that read one.
    EXPECT_EQ(HasShapeConstant(law), (law.rate & law_constant::kShape) != 0) << law.name;
  }
}

TEST(GrowthLawTable, SegmentsAndTheirTransitions) {
  for (const GrowthLawEntry& law : kGrowthLaws) {
    // A law of one segment is chosen with one; a segmented law with two or the user's count.
    if (law.segmented) {
      EXPECT_NE(law.segmentsOnChoice, 1) << law.name;
    } else {
      EXPECT_EQ(law.segmentsOnChoice, 1) << law.name;
      EXPECT_FALSE(law.transitionsComputed) << law.name;
    }
  }
  // The two-parameter law's segments meet where their lines do; the custom law's transitions
  // are typed.
  EXPECT_TRUE(GrowthLaw(growth_law::kTwoParameter).segmented);
  EXPECT_TRUE(GrowthLaw(growth_law::kTwoParameter).transitionsComputed);
  EXPECT_TRUE(GrowthLaw(growth_law::kCustom).segmented);
  EXPECT_FALSE(GrowthLaw(growth_law::kCustom).transitionsComputed);
  EXPECT_EQ(KqGrowthLaw(), growth_law::kTwoParameter);
}

// The names as the material database's law cell and pop-up, the da/dN window, the reports, the
// Monte Carlo input page and the job's material show them, and the Analysis Options' captions.
TEST(GrowthLawTable, NamesAsTheWindowsShowThem) {
  const char* const shown[] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
  const char* const options[] = {"Paris", "Forman", "Walker", "Two-param", "Custom"};
  ASSERT_EQ(kGrowthLawCount, 5);
  for (int code = 0; code < kGrowthLawCount; ++code) {
    EXPECT_STREQ(GrowthLaw(code).name, shown[code]);
    EXPECT_STREQ(GrowthLaw(code).optionsCaption, options[code]);
    EXPECT_EQ(GrowthLaw(code).code, code);
  }
  // A code outside the table is named, and treated, as the custom law.
  EXPECT_STREQ(GrowthLaw(7).name, "Custom");
  EXPECT_STREQ(GrowthLaw(-1).name, "Custom");
  EXPECT_FALSE(IsGrowthLawCode(5));
  EXPECT_FALSE(IsGrowthLawCode(-1));
  // The symbols as the reports align them.
  EXPECT_EQ(PaddedSymbol(GrowthLaw(growth_law::kParis).exponentSymbol) + "= ", "n = ");
  EXPECT_EQ(PaddedSymbol(GrowthLaw(growth_law::kTwoParameter).exponentSymbol) + "= ", "Ga= ");
  EXPECT_EQ(PaddedSymbol(GrowthLaw(growth_law::kTwoParameter).shapeSymbol) + "= ", "p = ");
  EXPECT_EQ(PaddedSymbol(GrowthLaw(growth_law::kWalker).shapeSymbol) + "= ", "Ga= ");
}

}  // namespace
}  // namespace kavro::engine
