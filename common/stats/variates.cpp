/*
 * Turns a uniform number into a draw of the distribution that a type code selects.
 * VariateFromUniform packs A and B into one parameter pair and passes the number to the matching
 * transform; the normal and log-normal forms share StandardNormalDeviate. Nothing is kept between
 * calls, so equal arguments give equal draws.
 */
#include "common/stats/variates.h"

#include <cmath>
#include <limits>

namespace common::stats {

namespace {
float Single(double value) { return static_cast<float>(value); }
}  // namespace

double ReduceSeedModulo(double x, double modulus) {
  // Because floor rounds down, a negative x wraps upward: -1.5 with modulus 4 gives -1.5 + 4 =
  // 2.5.
  return x - std::floor(x / modulus) * modulus;
}

double StandardNormalDeviate(double u) {
  // The approximation takes the smaller tail, so above 0.5 it works on 1 - u with the sign
  // flipped.
  if (u > 0.5) {
    const double t = std::sqrt(-2.0 * std::log(1.0 - u));
    return t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
  }
  const double t = std::sqrt(-2.0 * std::log(u));
  return (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t) - t;
}

float NormalVariate(double u, DistributionParameters parameters) {
  return Single(parameters.a + parameters.b * StandardNormalDeviate(u));
}

double LogNormalVariate(double u, float b) {
  const float d = Single(LogNormalUnitMeanA(b) + b * StandardNormalDeviate(u));
  return std::exp(static_cast<double>(d));
}

double WeibullVariate(double u, DistributionParameters parameters) {
  const double scale = parameters.a;
  const double shape = parameters.b;
  // For positive A and B a larger u gives a smaller draw: u = exp(-1) gives A, u near 1 nearly 0.
  return std::exp((1.0 / shape) * std::log(-std::pow(scale, shape) * std::log(u)));
}

double ShiftedExponentialVariate(double u, DistributionParameters parameters) {
  return parameters.a - std::log(1.0 - u) / parameters.b;
}

double UniformVariate(double u, float xMin, float xMax) {
  return xMin + u * (static_cast<double>(xMax) - xMin);
}

double VariateFromUniform(std::int16_t type, const VariateSpec& spec, double u) {
  const DistributionParameters p{spec.a, spec.b};
  switch (type) {
    case distribution::kNormal:
      return NormalVariate(u, p);
    case distribution::kLogNormal:
      return LogNormalVariate(u, spec.b);
    case distribution::kWeibull:
      return WeibullVariate(u, p);
    case distribution::kShiftedExponential:
      return ShiftedExponentialVariate(u, p);
    case distribution::kUniform:
      return UniformVariate(u, spec.xMin, spec.xMax);
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace common::stats
