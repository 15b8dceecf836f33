// The distributions of the random variables: unit-mean parameters from a type and a coefficient
// of variation, the default plot and truncation range, the gamma function, the densities and the
// Weibull distribution function.
//
// Every random variable is a multiplier of its nominal value with mean 1. Distribution types:
// -1 dependent (treated as a constant by the density), 0 none, 1 normal, 2 log-normal,
// 3 Weibull, 4 shifted exponential, 5 uniform; the density also knows 7 (inverse Weibull,
// used by the loading statistics) and 8 (beta kernel).
//
// The functions take plain values and serve both programs; kavro's record binds them to the
// random-variable panel's working copy (kavro/simulation/mcs_distributions.h).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

#include "common/stats/distribution_types.h"

namespace common::stats {

// A and B of a distribution: normal mean and standard deviation; log-normal mean and standard
// deviation of the logarithm; Weibull scale and shape; shifted exponential shift and rate;
// uniform centre and C.O.V.
struct DistributionParameters {
  float a = 1.0f;
  float b = 0.0f;
};

// Upper bound on the passes of the search for the Weibull shape. The search ends within some
// 6000 passes for every C.O.V. from 0.007 up; below about 0.006 the error of the gamma
// approximation (some 5e-5 near 1) puts a floor under the C.O.V. it can reach, and the search
// would never end.
inline constexpr int kMaxWeibullIterations = 100000;

struct UnitMeanParameters {
  DistributionParameters parameters;
  bool converged = true;  // false only when the Weibull search hit kMaxWeibullIterations
};

// The mean of the logarithm of a log-normal multiplier with mean 1 whose logarithm has the
// standard deviation b: -b^2/2 (in single precision), since the mean is exp(A + B^2/2).
float LogNormalUnitMeanA(float b);

// A and B of a unit-mean distribution of the given type and C.O.V.:
//   type <= 0: 1 and 0; normal and uniform: 1 and cov; log-normal: B = sqrt(ln(cov^2 + 1))
//   and A = LogNormalUnitMeanA(B) = -ln(cov^2 + 1)/2, so that the mean is 1 (the earlier
//   -cov^2/2 gave a mean of sqrt(1 + cov^2) exp(-cov^2/2), 0.858 at a C.O.V. of 1);
//   shifted exponential: 1 - cov and 1/cov; Weibull (and any other
//   type): the shape B is searched so that sqrt(G(2/B+1) - G(1/B+1)^2) / G(1/B+1) comes
//   within 0.001 of cov (G = GammaFunction), and A = 1 / G(1/B + 1).
// The Weibull search keeps B in single precision. When it does not converge within
// kMaxWeibullIterations the last pass's values come back with converged = false.
UnitMeanParameters ComputeUnitMeanParameters(std::int16_t type, float cov);

struct PlotRange {
  float xMin = 0.0f;
  float xMax = 0.0f;
};

// The default range of a multiplier, over which its density is plotted and its draws are
// truncated: about four standard deviations either side (uniform: its support; shifted
// exponential: from the shift to 1/B + A + 4/B), a negative lower end raised to 0.01 and an
// upper end above 3.5 lowered to 3.5.
PlotRange DistributionPlotRange(std::int16_t type, float a, float b);

// Gamma function by the Stirling series of G(x + 2) with the terms 1/(12z) and 1/(463z^2),
// divided by x(x + 1). Relative error about 5e-5 near x = 1, less further out; good for x > 0.
double GammaFunction(float x);

// Probability density at x of the given type with parameters A and B. Types 0 and -1 give 1
// when |x - A| < 0.0001 (a point mass, drawn as a spike), else 0. Type 7 is the inverse
// Weibull A B x^-(A+1) exp(-B x^-A); type 8 the beta kernel x^(A-1) (1-x)^(B-1), not divided
// by the beta function (its callers divide by the area they integrate). Any arithmetic failure
// (logarithm of a non-positive x, overflow, division by zero) gives 0, as does an unknown type.
double DistributionPdf(std::int16_t type, float a, float b, float x);

// The distribution function of the two-parameter Weibull distribution,
// F(x) = 1 - exp(-(x / scale)^shape) (x >= 0), in the precision of its arguments: the fit
// probability (area_walk.h) takes it in double precision, the results pages draw the fitted
// curve in single precision. Every Weibull distribution function of both programs is this one.
template <std::floating_point T>
T WeibullCdf(T x, T scale, T shape) {
  return T(1) - std::exp(-std::pow(x / scale, shape));
}

// Its inverse from the survival 1 - F = q (0 < q <= 1): x = scale (-ln q)^(1 / shape).
template <std::floating_point T>
T WeibullValueAtSurvival(T q, T scale, T shape) {
  return scale * std::pow(-std::log(q), T(1) / shape);
}

}  // namespace common::stats
