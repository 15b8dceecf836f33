// Inverse transforms from a uniform number to a multiplier of each distribution type, with the
// C.O.V. corrections applied to the unit-mean parameters before a draw.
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
  float cov = 0.0f;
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

// The parameters a draw uses, A' and B' (single precision), from A, B and the C.O.V. v:
//   normal A/(1 + 0.175 v), B (1 - 0.15 v); log-normal A - 0.1 v, B/(1 - 0.2 v);
//   Weibull A, B (1 - 0.15 v); shifted exponential A - 0.2 v, B (1 - 0.5 v); otherwise A, B.
DistributionParameters CovCorrectedParameters(std::int16_t type, float a, float b, float cov);

// Standard normal deviate of the lower-tail probability u by the rational approximation of
// Abramowitz and Stegun (1964), eq. 26.2.22 (|error| < 3e-3); u = 0.5 gives about -3.4e-6.
double StandardNormalDeviate(double u);

// The transforms. `corrected` holds A' and B'; `b` is the uncorrected B of the variable, which
// the normal and log-normal forms add in, so that their mean is not exactly 1 (the normal pair
// u, 1 - u lies symmetric about (1 + B) A').
//   normal: d = A' + B' w (single), x = (1 + B) d, returned in single precision;
//   log-normal: x = exp(d + B);
//   Weibull: x = A' (-ln u)^(1/B');
//   shifted exponential: x = A' - ln(1 - u) / B';
//   uniform: x = Xmin + u (Xmax - Xmin).
float NormalVariate(double u, DistributionParameters corrected, float b);
double LogNormalVariate(double u, DistributionParameters corrected, float b);
double WeibullVariate(double u, DistributionParameters corrected);
double ShiftedExponentialVariate(double u, DistributionParameters corrected);
double UniformVariate(double u, float xMin, float xMax);

// Corrects the parameters of `spec` and applies the transform of `type`. A type without a
// transform (see IsDrawableType) gives NaN; a uniform number outside a transform's domain
// (0 for the normal forms and the Weibull) gives a NaN or an infinity.
double VariateFromUniform(std::int16_t type, const VariateSpec& spec, double u);

}  // namespace common::stats
