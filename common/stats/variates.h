// Inverse transforms from a uniform number to a multiplier of each distribution type. A draw
// follows the distribution the random-variable panel shows and plots (distributions.h): the
// unit-mean parameters A and B go into the transform as they are, so that the draws have mean 1
// and the C.O.V. set (before truncation).
//
// These take the uniform number and plain values, so any stream can feed them: the crack-growth
// program's slot streams (kavro/simulation/random_variate.h) and the notch program's own
// stream alike.
#pragma once

#include <cstdint>

#include "common/stats/distributions.h"

namespace common::stats {

// The values of a random variable that a draw reads.
struct VariateSpec {
  float a = 1.0f;  // unit-mean parameters (distributions.h)
  float b = 0.0f;
  float xMin = 0.0f;  // truncation bounds; the uniform type draws between them
  float xMax = 0.0f;
};

// The modulo step of a multiplicative congruential stream on a real-valued seed:
// x - floor(x / modulus) * modulus, in floating point (a fractional seed keeps its fraction).
// The crack-growth program reduces modulo 2^31, the notch program modulo 2^31 - 1: their
// streams differ and each keeps its own modulus (ReduceSeed, ReduceSeedNotch).
double ReduceSeedModulo(double x, double modulus);

// Types 1 to 5 have a transform.
inline bool IsDrawableType(std::int16_t type) {
  return type >= distribution::kNormal && type <= distribution::kUniform;
}

// Standard normal deviate of the lower-tail probability u by the rational approximation of
// Abramowitz and Stegun (1964), eq. 26.2.22 (|error| < 3e-3); u = 0.5 gives about -3.4e-6.
double StandardNormalDeviate(double u);

// The transforms, with the unit-mean parameters of the variable:
//   normal: x = A + B w, w = StandardNormalDeviate(u), in single precision; the pair u, 1 - u
//     lies symmetric about A;
//   log-normal: d = A + B w (single), x = exp(d), with A = LogNormalUnitMeanA(B) whatever A
//     the variable holds, so that the mean is 1 for any B (a job or a database group may hold
//     the A of the earlier rule -v^2/2, whose mean falls to 0.86 at a C.O.V. of 1);
//   Weibull: x = A (-ln u)^(1/B);
//   shifted exponential: x = A - ln(1 - u) / B;
//   uniform: x = Xmin + u (Xmax - Xmin).
float NormalVariate(double u, DistributionParameters parameters);
double LogNormalVariate(double u, float b);
double WeibullVariate(double u, DistributionParameters parameters);
double ShiftedExponentialVariate(double u, DistributionParameters parameters);
double UniformVariate(double u, float xMin, float xMax);

// Applies the transform of `type` to `u` with the parameters of `spec`. A type without a
// transform (see IsDrawableType) gives NaN; a uniform number outside a transform's domain
// (0 for the normal forms and the Weibull) gives a NaN or an infinity.
double VariateFromUniform(std::int16_t type, const VariateSpec& spec, double u);

}  // namespace common::stats
