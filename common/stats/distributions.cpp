#include "common/stats/distributions.h"

#include <cmath>

namespace common::stats {

namespace {

float Single(double value) { return static_cast<float>(value); }

// sqrt(2 pi) with the program's own digits of 2 pi.
const double kSqrtTwoPi = std::sqrt(6.283185308);

}  // namespace

float LogNormalUnitMeanA(float b) {
  const double B = b;
  return Single(-B * B / 2.0);
}

UnitMeanParameters ComputeUnitMeanParameters(std::int16_t type, float cov) {
  const double v = cov;
  UnitMeanParameters result;
  DistributionParameters& p = result.parameters;
  if (type <= distribution::kNone) {
    p = {1.0f, 0.0f};
  } else if (type == distribution::kNormal || type == distribution::kUniform) {
    p = {1.0f, cov};
  } else if (type == distribution::kLogNormal) {
    const float b = Single(std::sqrt(std::log(v * v + 1.0)));
    p = {LogNormalUnitMeanA(b), b};
  } else if (type == distribution::kShiftedExponential) {
    p = {Single(1.0 - v), Single(1.0 / v)};
  } else {
    // Weibull: find the shape whose C.O.V. is v, with a step factor 1/v that is cut tenfold
    // once when the miss first falls below 0.01.
    float shape = 1.0f;
    double stepFactor = 1.0 / v;
    bool refined = false;
    double g1 = 1.0;
    result.converged = false;
    for (int pass = 0; pass < kMaxWeibullIterations; ++pass) {
      g1 = GammaFunction(Single(1.0 / shape + 1.0));
      const double g2 = GammaFunction(Single(2.0 / shape + 1.0));
      const float miss = Single(v - std::sqrt(g2 - g1 * g1) / g1);
      if (std::fabs(miss) <= 0.001f) {
        result.converged = true;
        break;
      }
      if (std::fabs(miss) < 0.01f && !refined) {
        stepFactor /= 10.0;
        refined = true;
      }
      shape = Single(shape - miss * stepFactor);
    }
    p = {Single(1.0 / g1), shape};
  }
  return result;
}

PlotRange DistributionPlotRange(std::int16_t type, float a, float b) {
  const double A = a;
  const double B = b;
  double lower = 0;
  double upper = 0;
  if (type <= distribution::kNormal) {
    upper = A + 4.0 * B;
    lower = A - 4.0 * B;
  } else if (type == distribution::kLogNormal) {
    const double median = Single(std::exp(A + B * B / 2.0));  // held in single precision
    upper = median * std::exp(4.0 * B);
    lower = median * std::exp(-4.0 * B);
  } else if (type == distribution::kWeibull) {
    const double mean = A * GammaFunction(Single(1.0 / B + 1.0));
    const double sigma = std::sqrt(A * A * GammaFunction(Single(2.0 / B + 1.0)) - mean * mean);
    const double centre = mean - A + 1.0;
    upper = centre + 4.0 * sigma;
    lower = centre - 4.0 * sigma;
  } else if (type == distribution::kUniform) {
    upper = A + 1.732 * B;
    lower = A - 1.732 * B;
  } else {
    upper = 1.0 / B + A + 4.0 / B;
    lower = A;
  }
  PlotRange range{Single(lower), Single(upper)};
  if (range.xMin < 0.0f) range.xMin = 0.01f;
  if (range.xMax > 3.5f) range.xMax = 3.5f;
  return range;
}

double GammaFunction(float xSingle) {
  // G(z) ~ sqrt(2 pi / z) (z / e)^z (1 + 1/(12 z) + 1/(463 z^2)) with z = x + 2, written as
  // sqrt(2 pi / e) / e^2 z^2 (z / e)^(x - 1/2) (...), then G(x) = G(x + 2) / (x (x + 1)).
  const double x = xSingle;
  const double z = x + 2.0;
  const double e = 2.7182818285;
  const double twoPi = 2.0 * 3.141592654;
  return std::sqrt(twoPi / e) / (e * e) * z * z / (x * (x + 1.0)) * std::pow(z / e, x - 0.5) *
         (1.0 + (1.0 / 12.0 + 1.0 / (463.0 * z)) / z);
}

double DistributionPdf(std::int16_t type, float aSingle, float bSingle, float xSingle) {
  const double A = aSingle;
  const double B = bSingle;
  const double x = xSingle;
  double density = 0.0;
  switch (type) {
    case distribution::kDependent:
    case distribution::kNone:
      return std::fabs(xSingle - aSingle) < 0.0001f ? 1.0 : 0.0;
    case distribution::kNormal:
      density = std::exp(-(x - A) * (x - A) / 2.0 / (B * B)) / B / kSqrtTwoPi;
      break;
    case distribution::kLogNormal: {
      if (!(x > 0.0)) return 0.0;  // logarithm of a non-positive x
      const double lnx = std::log(x);
      density = std::exp(-(lnx - A) * (lnx - A) / 2.0 / (B * B)) / x / B / kSqrtTwoPi;
      break;
    }
    case distribution::kWeibull:
      density =
          B * std::pow(x, B - 1.0) / std::pow(A, B) * std::exp(-std::pow(x, B) / std::pow(A, B));
      break;
    case distribution::kShiftedExponential:
      if (!(x >= A)) return 0.0;
      density = B * std::exp(-B * (x - A));
      break;
    case distribution::kUniform: {
      const double h = 1.732 * B;
      const float lower = Single(A - h);
      const float upper = Single(A + h);
      if (!(lower <= xSingle && xSingle <= upper)) return 0.0;
      density = 1.0 / (2.0 * h);
      break;
    }
    case 7:
      // Inverse Weibull with shape A: F(x) = exp(-B / x^A), so f(x) = A B x^-(A+1) exp(-B / x^A).
      density = A * B / std::pow(x, A + 1.0) * std::exp(-B / std::pow(x, A));
      break;
    case 8:
      density = std::pow(x, A - 1.0) * std::pow(1.0 - x, B - 1.0);
      break;
    default:
      return 0.0;
  }
  // An overflow, a division by zero or an invalid power ends in an infinity or a NaN; the
  // density is then 0.
  return std::isfinite(density) ? density : 0.0;
}

}  // namespace common::stats
