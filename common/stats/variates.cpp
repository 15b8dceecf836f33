#include "common/stats/variates.h"

#include <cmath>
#include <limits>

namespace common::stats {

namespace {
float Single(double value) { return static_cast<float>(value); }
}  // namespace

double ReduceSeedModulo(double x, double modulus) {
  return x - std::floor(x / modulus) * modulus;
}

DistributionParameters CovCorrectedParameters(std::int16_t type, float a, float b, float cov) {
  const double A = a;
  const double B = b;
  const double v = cov;
  switch (type) {
    case distribution::kNormal:
      return {Single(A / (1.0 + 0.175 * v)), Single(B * (1.0 - 0.15 * v))};
    case distribution::kLogNormal:
      return {Single(A - 0.1 * v), Single(B / (1.0 - 0.2 * v))};
    case distribution::kWeibull:
      return {a, Single(B * (1.0 - 0.15 * v))};
    case distribution::kShiftedExponential:
      return {Single(A - 0.2 * v), Single(B * (1.0 - 0.5 * v))};
    default:
      return {a, b};
  }
}

double StandardNormalDeviate(double u) {
  if (u > 0.5) {
    const double t = std::sqrt(-2.0 * std::log(1.0 - u));
    return t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
  }
  const double t = std::sqrt(-2.0 * std::log(u));
  return (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t) - t;
}

float NormalVariate(double u, DistributionParameters corrected, float b) {
  const float d = Single(corrected.a + corrected.b * StandardNormalDeviate(u));
  return Single((1.0 + b) * d);
}

double LogNormalVariate(double u, DistributionParameters corrected, float b) {
  const float d = Single(corrected.a + corrected.b * StandardNormalDeviate(u));
  return std::exp(static_cast<double>(d) + b);
}

double WeibullVariate(double u, DistributionParameters corrected) {
  const double scale = corrected.a;
  const double shape = corrected.b;
  return std::exp((1.0 / shape) * std::log(-std::pow(scale, shape) * std::log(u)));
}

double ShiftedExponentialVariate(double u, DistributionParameters corrected) {
  return corrected.a - std::log(1.0 - u) / corrected.b;
}

double UniformVariate(double u, float xMin, float xMax) {
  return xMin + u * (static_cast<double>(xMax) - xMin);
}

double VariateFromUniform(std::int16_t type, const VariateSpec& spec, double u) {
  const DistributionParameters c = CovCorrectedParameters(type, spec.a, spec.b, spec.cov);
  switch (type) {
    case distribution::kNormal:
      return NormalVariate(u, c, spec.b);
    case distribution::kLogNormal:
      return LogNormalVariate(u, c, spec.b);
    case distribution::kWeibull:
      return WeibullVariate(u, c);
    case distribution::kShiftedExponential:
      return ShiftedExponentialVariate(u, c);
    case distribution::kUniform:
      return UniformVariate(u, spec.xMin, spec.xMax);
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace common::stats
