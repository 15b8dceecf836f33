#include "extlib/sif/newman_raju.h"

#include <cmath>
#include <numbers>

#include "extlib/sif/surface_crack.h"

namespace extlib::sif {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// Angle function f_phi of the elliptical crack front (Newman-Raju 1981, eq. for f_phi; the
// a/c > 1 form from Newman-Raju 1984).
double AngleFunction(double aOverC, double phi) {
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  if (aOverC <= 1.0) return std::pow(aOverC * aOverC * c * c + s * s, 0.25);
  const double r = 1.0 / aOverC;
  return std::pow(r * r * s * s + c * c, 0.25);
}

}  // namespace

double CornerCrackTension(double aOverC, double aOverT, double cOverB, double phi) {
  // Quarter-elliptical corner crack, tension: Newman and Raju, NASA TM-85793 (1984) (corner crack at
  // the edge of a plate: M1, M2, M3, g1, g2 and the finite-width polynomial f_w).
  const double sine = std::sin(phi);
  const double cosine = std::cos(phi);
  double m1, m2, m3, depth;
  if (aOverC <= 1.0) {
    m1 = 1.08 - 0.03 * aOverC;
    m2 = -0.44 + 1.06 / (0.3 + aOverC);
    m3 = -0.5 + 0.25 * aOverC + 14.8 * std::pow(1.0 - aOverC, 15.0);
    depth = aOverT;
  } else {
    const double r = 1.0 / aOverC;
    m1 = std::sqrt(r) * (1.08 - 0.03 * r);
    m2 = 0.375 * r * r;
    m3 = -0.25 * r * r;
    depth = aOverT * r;  // g1 and g2 use c/t in place of a/t
  }
  const double g1 = 1.0 + (0.08 + 0.4 * depth * depth) * std::pow(1.0 - sine, 3.0);
  const double g2 = 1.0 + (0.08 + 0.15 * depth * depth) * std::pow(1.0 - cosine, 3.0);
  // Finite-width correction of the corner crack, b the full width (Newman-Raju 1984).
  const double lambda = cOverB * std::sqrt(aOverT);
  const double fw = 1.0 - 0.2 * lambda + 9.4 * lambda * lambda - 19.4 * std::pow(lambda, 3.0) +
                    27.1 * std::pow(lambda, 4.0);
  const double at2 = aOverT * aOverT;
  return (m1 + m2 * at2 + m3 * at2 * at2) * g1 * g2 * AngleFunction(aOverC, phi) * fw;
}

CrackFactors CornerCrackFactors(double aOverC, double aOverT, double cOverB) {
  CrackFactors f;
  f.q = ShapeFactorQ(aOverC);
  f.deepest.g0 = CornerCrackTension(aOverC, aOverT, cOverB, kHalfPi);
  f.surface.g0 = CornerCrackTension(aOverC, aOverT, cOverB, 0.0);
  const BendingSlopes slope = SurfaceCrackBendingSlopes(aOverC, aOverT);
  f.deepest.g1 = 0.5 * f.deepest.g0 * slope.deepest;
  f.surface.g1 = 0.5 * f.surface.g0 * slope.surface;
  return f;
}

double EllipticE(double k) {
  const double k2 = k * k < 1.0 ? k * k : 1.0;
  const double kc = std::sqrt(1.0 - k2);
  if (kc < 1e-6) {
    // E = 1 + (kc^2 / 2) (ln(4 / kc) - 1/2) + ... near k = 1.
    return kc <= 0.0 ? 1.0 : 1.0 + 0.5 * kc * kc * (std::log(4.0 / kc) - 0.5);
  }
  // Arithmetic-geometric mean (Abramowitz and Stegun, Handbook of Mathematical Functions,
  // 17.6): E = pi / (2 a_N) (1 - sum 2^(n-1) c_n^2), c_0 = k.
  double a = 1.0;
  double b = kc;
  double sum = 0.5 * k2;
  double weight = 0.5;
  for (int i = 0; i < 12 && a - b > 1e-16 * a; ++i) {
    const double c = 0.5 * (a - b);
    const double next = 0.5 * (a + b);
    b = std::sqrt(a * b);
    a = next;
    weight *= 2.0;
    sum += weight * c * c;
  }
  return kPi / (2.0 * a) * (1.0 - sum);
}

EmbeddedFactors EmbeddedCrackTension(double aOverC, double aOverT) {
  // Embedded elliptical crack, tension: Newman and Raju, NASA TM-85793 (1984) (M1, M2, M3, g); the
  // infinite-body factor f_phi / E(k) is Irwin's exact elliptical-crack solution (J. Appl.
  // Mech. 29 (1962) 651-654).
  const double ratio = aOverC <= 1.0 ? aOverC : 1.0 / aOverC;  // minor over major semi-axis
  const double m1 = aOverC <= 1.0 ? 1.0 : std::sqrt(1.0 / aOverC);
  const double power = std::pow(aOverC, 1.5);
  const double m2 = 0.05 / (0.11 + power);
  const double m3 = 0.29 / (0.23 + power);
  const double at2 = aOverT * aOverT;
  const double boundary = m1 + m2 * at2 + m3 * at2 * at2;
  const double e = EllipticE(std::sqrt(1.0 - ratio * ratio));
  // g = 1 - [(a/t)^4 sqrt(2.6 - 2 a/t) / (1 + 4 a/c)] |cos(phi)|: 1 at A, the full term at B.
  const double gSurface = 1.0 - at2 * at2 * std::sqrt(2.6 - 2.0 * aOverT) / (1.0 + 4.0 * aOverC);
  EmbeddedFactors f;
  f.deepest = boundary * AngleFunction(aOverC, kHalfPi) / e;
  f.surface = boundary * gSurface * AngleFunction(aOverC, 0.0) / e;
  return f;
}

}  // namespace extlib::sif
