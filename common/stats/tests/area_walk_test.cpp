#include "common/stats/area_walk.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace common::stats
