// A plain reference for the draws of a random variable: the densities of the five distribution
// types written out on their own (closed forms, not the programs' routines), the mean and
// C.O.V. of a density truncated to [Xmin, Xmax] by composite Simpson integration, and the
// moments and antithetic pairs of a sample of draws.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace common::testing {

// A distribution of the random-variable panel: type 1 normal (mean A, standard deviation B),
// 2 log-normal (ln X normal with mean A, standard deviation B), 3 Weibull (scale A, shape B),
// 4 shifted exponential (shift A, rate B), 5 uniform (the panel's half-width 1.732 B about A),
// truncated to [xMin, xMax].
struct TruncatedDistribution {
  std::int16_t type = 1;
  double a = 1;
  double b = 0;
  double xMin = 0;
  double xMax = 0;
};

inline double StandardNormalCdf(double z) { return 0.5 * std::erfc(-z / std::numbers::sqrt2); }

// The support of the untruncated density.
inline void Support(const TruncatedDistribution& d, double& lo, double& hi) {
  lo = -1e300;
  hi = 1e300;
  if (d.type == 2 || d.type == 3) lo = 0;
  if (d.type == 4) lo = d.a;
  if (d.type == 5) {
    lo = d.a - 1.732 * d.b;
    hi = d.a + 1.732 * d.b;
  }
}

inline double ReferencePdf(const TruncatedDistribution& d, double x) {
  const double a = d.a;
  const double b = d.b;
  switch (d.type) {
    case 1: {
      const double z = (x - a) / b;
      return std::exp(-0.5 * z * z) / (b * std::sqrt(2 * std::numbers::pi));
    }
    case 2: {
      if (x <= 0) return 0;
      const double z = (std::log(x) - a) / b;
      return std::exp(-0.5 * z * z) / (x * b * std::sqrt(2 * std::numbers::pi));
    }
    case 3:
      if (x <= 0) return 0;
      return b / a * std::pow(x / a, b - 1) * std::exp(-std::pow(x / a, b));
    case 4:
      return x < a ? 0.0 : b * std::exp(-b * (x - a));
    case 5:
      return std::fabs(x - a) <= 1.732 * b ? 1.0 / (2 * 1.732 * b) : 0.0;
    default:
      return 0;
  }
}

// The distribution function of the untruncated density.
inline double ReferenceCdf(const TruncatedDistribution& d, double x) {
  const double a = d.a;
  const double b = d.b;
  switch (d.type) {
    case 1:
      return StandardNormalCdf((x - a) / b);
    case 2:
      return x <= 0 ? 0.0 : StandardNormalCdf((std::log(x) - a) / b);
    case 3:
      return x <= 0 ? 0.0 : -std::expm1(-std::pow(x / a, b));
    case 4:
      return x < a ? 0.0 : -std::expm1(-b * (x - a));
    case 5: {
      const double h = 1.732 * b;
      return std::clamp((x - (a - h)) / (2 * h), 0.0, 1.0);
    }
    default:
      return 0;
  }
}

struct Moments {
  double mean = 0;
  double standardDeviation = 0;
  double cov() const { return standardDeviation / mean; }
};

// The mean and standard deviation of the density truncated to [xMin, xMax] (and renormalised),
// by Simpson's rule on `intervals` (even) intervals over the part of the support inside the
// bounds.
inline Moments TruncatedMoments(const TruncatedDistribution& d, int intervals = 200000) {
  double lo = 0;
  double hi = 0;
  Support(d, lo, hi);
  lo = std::max(lo, d.xMin);
  hi = std::min(hi, d.xMax);
  const double h = (hi - lo) / intervals;
  double m0 = 0, m1 = 0, m2 = 0;
  for (int i = 0; i <= intervals; ++i) {
    const double x = lo + i * h;
    const double w = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    const double f = w * ReferencePdf(d, x);
    m0 += f;
    m1 += f * x;
    m2 += f * x * x;
  }
  Moments m;
  m.mean = m1 / m0;
  m.standardDeviation = std::sqrt(std::max(0.0, m2 / m0 - m.mean * m.mean));
  return m;
}

// The mean and standard deviation of a sample (two passes, in double precision).
inline Moments SampleMoments(const std::vector<double>& x) {
  Moments m;
  for (double v : x) m.mean += v;
  m.mean /= static_cast<double>(x.size());
  double s = 0;
  for (double v : x) s += (v - m.mean) * (v - m.mean);
  m.standardDeviation = std::sqrt(s / static_cast<double>(x.size() - 1));
  return m;
}

// The uniform number a draw x came from: the untruncated distribution function at x (a value
// outside the bounds is drawn again), for the uniform type the share of [xMin, xMax] below x
// (it draws between its bounds).
inline double DrawnProbability(const TruncatedDistribution& d, double x) {
  if (d.type == 5) return (x - d.xMin) / (d.xMax - d.xMin);
  return ReferenceCdf(d, x);
}

// The successive draws that come from a uniform u and its partner 1 - u: x[i] and x[i + 1]
// whose probabilities (DrawnProbability) add up to 1 within `tolerance`, counted without
// overlap from the start. Draws of independent uniforms meet this by chance about once in
// 1 / (2 tolerance) pairs.
inline int AntitheticPairs(const TruncatedDistribution& d, const std::vector<double>& x,
                           double tolerance = 1e-5) {
  int pairs = 0;
  for (std::size_t i = 0; i + 1 < x.size();) {
    if (std::fabs(DrawnProbability(d, x[i]) + DrawnProbability(d, x[i + 1]) - 1.0) < tolerance) {
      ++pairs;
      i += 2;
    } else {
      ++i;
    }
  }
  return pairs;
}

}  // namespace common::testing
