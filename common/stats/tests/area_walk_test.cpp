#include "common/stats/area_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/stats/distribution_types.h"

namespace common::stats {
namespace {

// The log-normal distribution function of x with the mean A and standard deviation B of ln x.
double LogNormalCdf(double x, double a, double b) {
  return 0.5 * std::erfc(-(std::log(x) - a) / (b * std::sqrt(2.0)));
}

// The x at which the log-normal distribution function reaches p, by bisection on ln x.
double LogNormalQuantile(double p, double a, double b) {
  double lo = a - 12 * b, hi = a + 12 * b;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (LogNormalCdf(std::exp(mid), a, b) < p ? lo : hi) = mid;
  }
  return std::exp((lo + hi) / 2);
}

struct Case {
  const char* name;
  float a, b;     // of ln x, x = T / Tref
  double binned;  // the fraction of the sample the fit holds
  double zero;    // the fraction of immediate failures
};

// Fits of lives up to Tref: most of the density below 1, a wide one, one with immediate
// failures and a small share in the fit.
const Case kCases[] = {
    {"narrow, all of the sample", -0.7f, 0.25f, 1.0, 0.0},
    {"wide", -1.2f, 0.8f, 0.9, 0.0},
    {"immediate failures, half of the sample", -0.4f, 0.4f, 0.5, 0.05},
};

// The model P(x) = zero + binned F(x) / F(1) with the closed-form distribution function.
double ModelProbability(const Case& c, double x) {
  return c.zero + c.binned * LogNormalCdf(x, c.a, c.b) / LogNormalCdf(1.0, c.a, c.b);
}

FittedTail TailOf(const Case& c) {
  return {distribution::kLogNormal, c.a, c.b, LogNormalCdf(1.0, c.a, c.b), c.binned, c.zero};
}

TEST(ValueAtFailureProbability, ReachesTheProbabilityOfTheClosedForm) {
  // The walk stops within a relative 1E-4 of pf; its trapezoids of 1E-5 or finer add an error
  // of the same order, so the value is within 0.1 % of the closed form's.
  const double tref = 2.5e5;
  for (const Case& c : kCases) {
    for (const double pf : {0.5, 0.1, 1e-3, 1e-4, 3e-6}) {
      const double p = (pf - c.zero) / c.binned * LogNormalCdf(1.0, c.a, c.b);
      if (!(p > 0) || p >= 0.95) continue;  // not reached below Tref by the model
      SCOPED_TRACE(std::string(c.name) + ", pf " + std::to_string(pf));
      const double expected = LogNormalQuantile(p, c.a, c.b) * tref;
      const double value = ValueAtFailureProbability(TailOf(c), pf, tref);
      EXPECT_NEAR(value / expected, 1.0, 1e-3)
          << "the walk's value does not have the failure probability asked for";
      EXPECT_NEAR(ModelProbability(c, value / tref) / pf, 1.0, 5e-4);
    }
  }
}

TEST(ReliabilityAtValue, IsOneLessTheProbabilityOfTheClosedForm) {
  const double tref = 800.0;
  for (const Case& c : kCases) {
    for (const double x : {0.9, 0.5, 0.2, 0.05}) {
      SCOPED_TRACE(std::string(c.name) + ", x " + std::to_string(x));
      const double expected = 1.0 - ModelProbability(c, x);
      const double failure = 1.0 - expected;
      const double reliability = ReliabilityAtValue(TailOf(c), x * tref, tref);
      EXPECT_NEAR(1.0 - reliability, failure, 2e-3 * failure + 1e-12)
          << "the walk's failure probability at the value is not the closed form's";
    }
  }
}

TEST(ValueAtFailureProbability, StopsAtTheReferenceWhenTheFitCannotReachPf) {
  // Only half of the sample is fitted: P(1) = 0.5, a Pf of 0.8 lies beyond Tref.
  const Case c{"half", -0.5f, 0.3f, 0.5, 0.0};
  const double tref = 1000.0;
  EXPECT_NEAR(ValueAtFailureProbability(TailOf(c), 0.8, tref), tref, 1e-3 * tref);
}


// The Weibull distribution function of x with scale A and shape B.
double WeibullCdf(double x, double a, double b) { return 1.0 - std::exp(-std::pow(x / a, b)); }

// The page's model worked out plainly: P = zero + share F(x) / F(1), x = T / Tref held to 1
// past the cut-off, with the area over 0 to 1 the closed form's F(1).
TEST(FittedFailureProbability, IsTheTailShareOfTheFitsDistributionFunction) {
  struct Fit {
    const char* name;
    std::int16_t type;
    float a, b;
    double share, zero;
  };
  const Fit fits[] = {
      {"Weibull, all of the sample", distribution::kWeibull, 0.6f, 2.5f, 1.0, 0.0},
      {"Weibull, a share and immediate failures", distribution::kWeibull, 1.3f, 1.2f, 0.45, 0.02},
      {"log-normal, all of the sample", distribution::kLogNormal, -0.7f, 0.25f, 1.0, 0.0},
      {"log-normal, a share and immediate failures", distribution::kLogNormal, -0.4f, 0.4f, 0.5,
       0.05},
  };
  const double tref = 3.7e6;
  for (const Fit& f : fits) {
    const bool weibull = f.type == distribution::kWeibull;
    const auto cdf = [&](double x) {
      return weibull ? WeibullCdf(x, f.a, f.b) : LogNormalCdf(x, f.a, f.b);
    };
    const FittedTail tail{f.type, f.a, f.b, cdf(1.0), f.share, f.zero};
    for (const double x : {0.03, 0.2, 0.5, 0.8, 1.0, 1.5, 40.0}) {
      SCOPED_TRACE(std::string(f.name) + ", x " + std::to_string(x));
      const double expected = f.zero + f.share * cdf(std::min(x, 1.0)) / cdf(1.0);
      const double p = FittedFailureProbability(tail, x * tref, tref);
      // The Weibull fit in closed form; the log-normal area walked to a relative 1E-4 of x.
      EXPECT_NEAR(p, expected, weibull ? 1e-13 : 2e-3 * (expected - f.zero) + 1e-12);
    }
    // A value of 0 or less: the immediate failures.
    EXPECT_EQ(FittedFailureProbability(tail, 0.0, tref), f.zero) << f.name;
    EXPECT_EQ(FittedFailureProbability(tail, -5.0, tref), f.zero) << f.name;
  }
  // No area or no reference: no probability.
  EXPECT_TRUE(std::isnan(
      FittedFailureProbability({distribution::kWeibull, 1.0f, 2.0f, 0.0, 1.0, 0.0}, 1.0, 2.0)));
  EXPECT_TRUE(std::isnan(
      FittedFailureProbability({distribution::kWeibull, 1.0f, 2.0f, 0.6, 1.0, 0.0}, 1.0, 0.0)));
}

// The values of a table, in any order, each take the number of the log-normal walk made from
// its start (ReliabilityAtValue), though the reader walks the first stretch only once.
TEST(FittedFailureProbabilities, GivesEachValueTheNumberOfItsOwnWalk) {
  const double tref = 5.0e4;
  std::uint64_t state = 12345;
  const auto uniform = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FittedFailureProbabilities reader(TailOf(c), tref);
    for (int i = 0; i < 300; ++i) {
      // Over the coarse and the fine stretch, near their ends and past the cut-off.
      const double x = i % 10 == 0 ? 0.1 * (1 + (uniform() - 0.5) * 1e-3)
                       : i % 10 == 1 ? 1.0 - uniform() * 1e-3
                       : i % 10 == 2 ? 1.0 + uniform()
                                     : std::pow(10.0, -4.0 * uniform());
      const double value = x * tref;
      const double walked = 1.0 - ReliabilityAtValue(TailOf(c), std::min(value, tref), tref);
      EXPECT_NEAR(reader.At(value), walked, 1e-15) << "x " << x;
    }
  }
}

}  // namespace
}  // namespace common::stats
