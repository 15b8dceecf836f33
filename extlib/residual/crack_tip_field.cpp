#include "extlib/residual/crack_tip_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace extlib::residual {

namespace {

constexpr double kPi = std::numbers::pi;

// Half-plane edge crack, Glinka and Shen (Eng. Fract. Mech. 40 (1991) 1135-1146); the SIF of a
// crack-face stress as its integral with the weight function (Bueckner 1970).
constexpr double kM1 = 0.0719768;
constexpr double kM2 = 0.246984;
constexpr double kM3 = 0.514465;

}  // namespace

// Blunt-crack field of Creager and Paris (1967), origin r/2 behind the tip.
double BluntTipStress(double sif, double x, double r) {
  const double rho = x + 0.5 * r;
  return sif / std::sqrt(2.0 * kPi * rho) * (1.0 + r / (2.0 * rho));
}

double BluntTipDistance(double sif, double stress, double r) {
  if (!(sif > 0.0) || !(stress > 0.0) || !(r > 0.0)) return 0.0;
  if (BluntTipStress(sif, 0.0, r) <= stress) return 0.0;
  // With u = sqrt(rho) the level is reached where g(u) = c u^3 - u^2 - r/2 = 0,
  // c = stress sqrt(2 pi) / sif. The root lies in [max(1/c, sqrt(r/2)), 2/c] (the bracket
  // factor 1 + r/(2 rho) is between 1 and 2), where g is increasing and convex: Newton's
  // method from u = 2/c converges monotonically.
  const double c = stress * std::sqrt(2.0 * kPi) / sif;
  double u = 2.0 / c;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double g = c * u * u * u - u * u - 0.5 * r;
    const double slope = 3.0 * c * u * u - 2.0 * u;
    const double step = g / slope;
    u -= step;
    if (std::fabs(step) <= 1e-15 * u) break;
  }
  return std::max(0.0, u * u - 0.5 * r);
}

void BuildResidualField(const CyclicCurve& curve, double yieldStrength, double kMax, double kMin,
                        double r, ResidualField& field) {
  field.count = 0;
  const double kRange = kMax - kMin;
  if (!(kMax > 0.0) || !(kRange > 0.0) || !(r > 0.0) || !(yieldStrength > 0.0)) return;
  // Plastic on loading where the elastic stress exceeds Sy' (Irwin), reversed where the
  // elastic range exceeds 2 Sy' (Rice, ASTM STP 415 (1967) 247-311). Both fall off with the distance from the tip, so
  // the zone where both hold runs from the tip to the nearer of the two limits.
  const double loadingZone = BluntTipDistance(kMax, yieldStrength, r);
  const double reversedZone = BluntTipDistance(kRange, 2.0 * yieldStrength, r);
  const double extent = std::min(loadingZone, reversedZone);
  if (!(extent > 0.0) || !std::isfinite(extent)) return;

  auto& x = field.distance;
  if (extent <= r) {
    for (int i = 0; i < kFieldPoints; ++i) x[i] = extent * i / (kFieldPoints - 1);
  } else {
    for (int i = 0; i <= kNearPoints; ++i) x[i] = r * i / kNearPoints;
    const int farPoints = kFieldPoints - 1 - kNearPoints;
    const double ratio = extent / r;
    for (int j = 1; j <= farPoints; ++j) {
      x[kNearPoints + j] = r * std::pow(ratio, static_cast<double>(j) / farPoints);
    }
  }
  x[kFieldPoints - 1] = extent;

  // Neuber's rule (Neuber, J. Appl. Mech. 28 (1961) 544-550) on the cyclic curve for the
  // loading, on the Masing branch (Masing 1926; the curve scaled by two: range = 2 x the
  // curve's solution at half the elastic range) for the reversal.
  // Each point starts from its neighbour's solution.
  const NeuberSolver neuber(curve);
  double maxStress = 0.0;
  double halfRange = 0.0;
  for (int i = 0; i < kFieldPoints; ++i) {
    const double elasticMax = BluntTipStress(kMax, x[i], r);
    const double elasticMin = BluntTipStress(kMin, x[i], r);
    const double elasticRange = BluntTipStress(kRange, x[i], r);
    maxStress = i == 0 ? neuber.Stress(elasticMax) : neuber.Stress(elasticMax, maxStress);
    halfRange =
        i == 0 ? neuber.Stress(0.5 * elasticRange) : neuber.Stress(0.5 * elasticRange, halfRange);
    const double actualMin = maxStress - 2.0 * halfRange;
    field.stress[i] = actualMin - elasticMin;
  }
  field.count = kFieldPoints;
}

double EdgeCrackSegmentSif(double s0, double s1, double stress0, double stress1, double depth) {
  if (!(depth > 0.0) || !(s1 > s0)) return 0.0;
  // Stress as alpha + beta s over the segment, clipped to the crack faces.
  const double beta = (stress1 - stress0) / (s1 - s0);
  const double alpha = stress0 - beta * s0;
  const double lo = std::max(s0, 0.0);
  const double hi = std::min(s1, depth);
  if (!(hi > lo)) return 0.0;

  // Differences of powers of s, formed without cancellation (x = sqrt(hi), y = sqrt(lo)).
  const double x = std::sqrt(hi);
  const double y = std::sqrt(lo);
  const double d1 = hi - lo;                        // s
  const double dHalf = d1 / (x + y);                // s^(1/2)
  const double d3Half = dHalf * (hi + x * y + lo);  // s^(3/2)
  const double d2 = d1 * (hi + lo);                 // s^2
  const double d5Half = dHalf * (hi * hi + hi * x * y + hi * lo + x * y * lo + lo * lo);
  const double d3 = d1 * (hi * hi + hi * lo + lo * lo);  // s^3

  // m(s) = sqrt(2/pi) [s^(-1/2) + M1 a^(-1/2) + M2 a^(-1) s^(1/2) + M3 a^(-3/2) s].
  const double a1 = kM1 / std::sqrt(depth);
  const double a2 = kM2 / depth;
  const double a3 = kM3 / (depth * std::sqrt(depth));
  const double constantPart = 2.0 * dHalf + a1 * d1 + a2 * (2.0 / 3.0) * d3Half + a3 * 0.5 * d2;
  const double linearPart =
      (2.0 / 3.0) * d3Half + a1 * 0.5 * d2 + a2 * 0.4 * d5Half + a3 * (1.0 / 3.0) * d3;
  return std::sqrt(2.0 / kPi) * (alpha * constantPart + beta * linearPart);
}

double FieldSif(const ResidualField& field, double tipPosition, double depth) {
  const double upper = std::min(tipPosition, field.Extent());
  if (field.Empty() || !(upper > 0.0) || !(depth > 0.0)) return 0.0;
  double sif = 0.0;
  for (int i = 0; i + 1 < field.count; ++i) {
    const double x0 = field.distance[i];
    if (x0 >= upper) break;
    double x1 = field.distance[i + 1];
    const double stress0 = field.stress[i];
    double stress1 = field.stress[i + 1];
    if (x1 > upper) {
      stress1 = stress0 + (stress1 - stress0) * (upper - x0) / (x1 - x0);
      x1 = upper;
    }
    if (!(x1 > x0)) continue;
    // Distance behind the tip: s = tipPosition - x, so the segment runs backwards in s.
    sif += EdgeCrackSegmentSif(tipPosition - x1, tipPosition - x0, stress1, stress0, depth);
  }
  return sif;
}

}  // namespace extlib::residual
