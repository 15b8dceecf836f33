#pragma once
// Newman and Raju's surface-crack equations written out as published, at any point of the
// crack front, for the tests to compare the library with: J.C. Newman Jr. and I.S. Raju, "An
// empirical stress-intensity factor equation for the surface crack", Eng. Fract. Mech. 15
// (1981) 185-192 (a/c <= 1), and NASA TM-85793 (1984) for a/c > 1.
//
// The library folds these into constants at the two crack-front points it uses; here every term
// is its own function of the parametric angle phi (pi/2 at the deepest point A, 0 at the surface
// point B), as in the papers, so that the two are worked out along different routes.
//
// a/c the aspect ratio, a/t the relative depth, c/b the half length over the half width.
// K = S F sqrt(pi a / Q) in tension, K = S_b H F sqrt(pi a / Q) in bending S_b (1 - 2x/t).

#include <cmath>
#include <numbers>

namespace extlib::sif::testing::newman_raju {

inline double M1(double aOverC) {
  if (aOverC <= 1.0) return 1.13 - 0.09 * aOverC;
  const double cOverA = 1.0 / aOverC;
  return std::sqrt(cOverA) * (1.0 + 0.04 * cOverA);
}

inline double M2(double aOverC) {
  if (aOverC <= 1.0) return -0.54 + 0.89 / (0.2 + aOverC);
  return 0.2 * std::pow(1.0 / aOverC, 4);
}

inline double M3(double aOverC) {
  if (aOverC <= 1.0) return 0.5 - 1.0 / (0.65 + aOverC) + 14.0 * std::pow(1.0 - aOverC, 24);
  return -0.11 * std::pow(1.0 / aOverC, 4);
}

inline double G(double aOverC, double aOverT, double phi) {
  const double depthTerm =
      aOverC <= 1.0 ? 0.35 * std::pow(aOverT, 2) : 0.35 * (1.0 / aOverC) * std::pow(aOverT, 2);
  return 1.0 + (0.1 + depthTerm) * std::pow(1.0 - std::sin(phi), 2);
}

inline double FPhi(double aOverC, double phi) {
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  if (aOverC <= 1.0) return std::pow(std::pow(aOverC * c, 2) + std::pow(s, 2), 0.25);
  return std::pow(std::pow(s / aOverC, 2) + std::pow(c, 2), 0.25);
}

inline double Q(double aOverC) {
  return 1.0 + 1.464 * std::pow(aOverC <= 1.0 ? aOverC : 1.0 / aOverC, 1.65);
}

// f_w = [sec(pi c / (2 b) sqrt(a/t))]^(1/2), b the half width.
inline double Fw(double cOverB, double aOverT) {
  const double secant = 1.0 / std::cos(std::numbers::pi * cOverB * std::sqrt(aOverT) / 2.0);
  return std::sqrt(secant);
}

// Boundary-correction factor F in tension.
inline double F(double aOverC, double aOverT, double cOverB, double phi) {
  const double m = M1(aOverC) + M2(aOverC) * std::pow(aOverT, 2) + M3(aOverC) * std::pow(aOverT, 4);
  return m * G(aOverC, aOverT, phi) * FPhi(aOverC, phi) * Fw(cOverB, aOverT);
}

// Bending multiplier H = H1 + (H2 - H1) sin^p(phi).
inline double H(double aOverC, double aOverT, double phi) {
  double p, h1, h2;
  if (aOverC <= 1.0) {
    p = 0.2 + aOverC + 0.6 * aOverT;
    h1 = 1.0 - 0.34 * aOverT - 0.11 * aOverC * aOverT;
    const double g1 = -1.22 - 0.12 * aOverC;
    const double g2 = 0.55 - 1.05 * std::pow(aOverC, 0.75) + 0.47 * std::pow(aOverC, 1.5);
    h2 = 1.0 + g1 * aOverT + g2 * std::pow(aOverT, 2);
  } else {
    const double r = 1.0 / aOverC;
    p = 0.2 + r + 0.6 * aOverT;
    h1 = 1.0 + (-0.04 - 0.41 * r) * aOverT +
         (0.55 - 1.93 * std::pow(r, 0.75) + 1.38 * std::pow(r, 1.5)) * std::pow(aOverT, 2);
    h2 = 1.0 + (-2.11 + 0.77 * r) * aOverT +
         (0.55 - 0.72 * std::pow(r, 0.75) + 0.14 * std::pow(r, 1.5)) * std::pow(aOverT, 2);
  }
  return h1 + (h2 - h1) * std::pow(std::sin(phi), p);
}

}  // namespace extlib::sif::testing::newman_raju
