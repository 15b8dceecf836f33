#include "common/stats/variates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "common/stats/distributions.h"

namespace common::stats {
namespace {

// Standard normal quantiles as published (Abramowitz & Stegun (1964), Table 26.5).
struct Quantile {
  double p;
  double z;
};
constexpr Quantile kPublishedQuantiles[] = {
    {0.9, 1.281551566}, {0.95, 1.644853627}, {0.975, 1.959963985},
    {0.99, 2.326347874}, {0.999, 3.090232306},
};

TEST(StandardNormalDeviate, ReachesThePublishedQuantilesWithinItsAccuracy) {
  // Abramowitz & Stegun (1964), eq. 26.2.22: |error| < 3e-3, in either tail.
  for (const Quantile& q : kPublishedQuantiles) {
    EXPECT_NEAR(StandardNormalDeviate(q.p), q.z, 3e-3)
        << "the upper-tail deviate of p = " << q.p << " misses the published quantile";
    EXPECT_NEAR(StandardNormalDeviate(1.0 - q.p), -q.z, 3e-3)
        << "the lower-tail deviate of p = " << 1.0 - q.p << " misses the published quantile";
  }
  EXPECT_NEAR(StandardNormalDeviate(0.5), 0.0, 1e-5) << "the median deviate is not 0";
}

TEST(StandardNormalDeviate, IsTheRationalApproximationWithItsPublishedConstants) {
  // Abramowitz & Stegun (1964), eq. 26.2.22, for the upper-tail probability q:
  // t = sqrt(-2 ln q), x = t - (c0 + c1 t) / (1 + d1 t + d2 t^2). A changed constant stays
  // within the approximation's 3e-3 at the quantiles above, so the form is checked as well.
  const auto published = [](double u) {
    const double q = u > 0.5 ? 1.0 - u : u;
    const double t = std::sqrt(-2.0 * std::log(q));
    const double x = t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
    return u > 0.5 ? x : -x;
  };
  for (const double u : {1e-6, 0.001, 0.02, 0.1, 0.3, 0.45, 0.55, 0.7, 0.9, 0.98, 0.999,
                         1 - 1e-6}) {
    EXPECT_NEAR(StandardNormalDeviate(u), published(u), 1e-12)
        << "at u = " << u
        << " the deviate is not A&S 26.2.22 with c0 = 2.30753, c1 = 0.27061, d1 = 0.99229, "
           "d2 = 0.04481: a constant of the rational approximation is off";
  }
}

// Simpson's rule over [lo, hi] in `n` (even) intervals.
double Simpson(const std::function<double(double)>& f, double lo, double hi, int n) {
  const double h = (hi - lo) / n;
  double sum = f(lo) + f(hi);
  for (int i = 1; i < n; ++i) sum += f(lo + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
  return sum * h / 3.0;
}

// The densities as published, with the unit-mean parameters A and B of distributions.h, and
// the range that holds all but a negligible part of each.
struct Density {
  std::function<double(double)> f;
  double lo, hi;
};

Density DensityOf(std::int16_t type, double a, double b) {
  const double kSqrt2Pi = std::sqrt(2.0 * M_PI);
  switch (type) {
    case distribution::kNormal:
      return {[=](double x) { return std::exp(-0.5 * std::pow((x - a) / b, 2)) / (b * kSqrt2Pi); },
              a - 10 * b, a + 10 * b};
    case distribution::kLogNormal:
      return {[=](double x) {
                return x > 0 ? std::exp(-0.5 * std::pow((std::log(x) - a) / b, 2)) /
                                   (x * b * kSqrt2Pi)
                             : 0.0;
              },
              0.0, std::exp(a + 10 * b)};
    case distribution::kWeibull:
      return {[=](double x) {
                return x > 0 ? b / a * std::pow(x / a, b - 1) * std::exp(-std::pow(x / a, b))
                             : 0.0;
              },
              0.0, a * std::pow(40.0, 1.0 / b)};
    case distribution::kShiftedExponential:
      return {[=](double x) { return x >= a ? b * std::exp(-b * (x - a)) : 0.0; }, a,
              a + 40.0 / b};
    default: {  // uniform over centre -+ 1.732 C.O.V.
      const double h = 1.732 * b;
      return {[=](double) { return 1.0 / (2.0 * h); }, a - h, a + h};
    }
  }
}

struct Moments {
  double mean = 0;
  double cov = 0;
};

TEST(VariateFromUniform, StratifiedDrawsHaveTheMeanAndCovOfTheDensity) {
  // N uniform numbers, one in the middle of each of N equal strata, through the transform
  // of each type with its unit-mean parameters: their mean and C.O.V. against those of the
  // published density integrated here, and against 1 and v. The normal forms carry the
  // deviate's error (some 0.1 % of the variance), the uniform the 1.732 for sqrt(3).
  constexpr int kN = 200000;
  struct Row {
    const char* name;
    std::int16_t type;
  };
  const Row rows[] = {{"normal", distribution::kNormal},
                      {"log-normal", distribution::kLogNormal},
                      {"Weibull", distribution::kWeibull},
                      {"shifted exponential", distribution::kShiftedExponential},
                      {"uniform", distribution::kUniform}};
  for (const Row& r : rows) {
    for (const float v : {0.1f, 0.3f, 0.5f}) {
      const std::string what = std::string(r.name) + " of C.O.V. " + std::to_string(v);
      SCOPED_TRACE(what);
      const DistributionParameters p = ComputeUnitMeanParameters(r.type, v).parameters;
      VariateSpec spec{p.a, p.b, 0.0f, 0.0f};
      if (r.type == distribution::kUniform) {
        spec.xMin = static_cast<float>(1.0 - 1.732 * v);
        spec.xMax = static_cast<float>(1.0 + 1.732 * v);
      }
      double sum = 0, squares = 0;
      for (int k = 0; k < kN; ++k) {
        const double x = VariateFromUniform(r.type, spec, (k + 0.5) / kN);
        sum += x;
        squares += x * x;
      }
      Moments drawn;
      drawn.mean = sum / kN;
      drawn.cov = std::sqrt(squares / kN - drawn.mean * drawn.mean) / drawn.mean;

      const Density d = DensityOf(r.type, p.a, p.b);
      const double area = Simpson(d.f, d.lo, d.hi, 400000);
      const double m1 = Simpson([&](double x) { return x * d.f(x); }, d.lo, d.hi, 400000);
      const double m2 = Simpson([&](double x) { return x * x * d.f(x); }, d.lo, d.hi, 400000);
      Moments density;
      density.mean = m1 / area;
      density.cov = std::sqrt(m2 / area - density.mean * density.mean) / density.mean;
      EXPECT_NEAR(area, 1.0, 1e-6) << "the density of the unit-mean parameters is not a density";

      EXPECT_NEAR(drawn.mean, density.mean, 1e-3)
          << "the transform's draws do not have the mean of the density (A = " << p.a
          << ", B = " << p.b << ")";
      EXPECT_NEAR(drawn.cov, density.cov, 3e-3 * v)
          << "the transform's draws do not have the C.O.V. of the density (A = " << p.a
          << ", B = " << p.b << ")";
      EXPECT_NEAR(drawn.mean, 1.0, 1e-3) << "the draws' mean is not 1";
      EXPECT_NEAR(drawn.cov, v, 0.0015 + 3e-3 * v) << "the draws' C.O.V. is not the one set";
    }
  }
}

}  // namespace
}  // namespace common::stats
