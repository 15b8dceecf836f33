#pragma once
// Through-thickness cracks in plates under uniform stress (Tada, Paris and Irwin, "The Stress
// Analysis of Cracks Handbook", 3rd ed. 2000), and the edge-crack weight function.

#include <array>
#include <cmath>
#include <numbers>

#include "extlib/sif/crack_face.h"

namespace extlib::sif {

// Single edge crack, plate free to bend, alpha = a/W (W the full width):
// F = sqrt(tan(x) / x) [0.752 + 2.02 alpha + 0.37 (1 - sin x)^3] / cos x, x = pi alpha / 2.
double EdgeCrackTension(double alpha);

// Centre crack 2a in a plate 2W wide, alpha = a/W:
// (1 - 0.025 alpha^2 + 0.06 alpha^4) sqrt(sec(pi alpha / 2)).
// Tada, Paris and Irwin (2000): Feddersen's secant form with Tada's polynomial correction, 0.1 %
// for any a/W. Defined here: a growth run asks at every cycle (PreparedCentreCrack, sif.h), and
// inlined into its cycle it costs no call.
// In two halves for a caller that takes the cosines of several cracks one after another: the
// cosine's argument, and the factor given the cosine of it (the same operations, the same bits).
inline double CentreCrackWidthAngle(double alpha) { return std::numbers::pi / 2.0 * alpha; }
inline double CentreCrackWidthFactorOfCosine(double alpha, double cosine) {
  const double a2 = alpha * alpha;
  return (1.0 - 0.025 * a2 + 0.06 * a2 * a2) / std::sqrt(cosine);
}
inline double CentreCrackWidthFactor(double alpha) {
  return CentreCrackWidthFactorOfCosine(alpha, std::cos(CentreCrackWidthAngle(alpha)));
}

// Symmetric double edge crack, cracks a in a plate 2W wide, alpha = a/W:
// F = (1.122 - 0.561 alpha - 0.205 alpha^2 + 0.471 alpha^3 - 0.190 alpha^4) / sqrt(1 - alpha).
double DoubleEdgeCrackTension(double alpha);

// G0..G2 of the single edge crack (K = G_k sqrt(pi a) for the stress (x/a)^k): G0 from the
// handbook formula, G1 and G2 as G0 times the ratios G_k / G0 of the flat-plate limit of the
// long-crack influence coefficients, interpolated in alpha (held beyond alpha = 0.8).
std::array<double, 3> EdgeCrackFactors(double alpha);

// The edge-crack weight function calibrated on EdgeCrackFactors.
TipKernel EdgeCrackKernel(double alpha);

}  // namespace extlib::sif
