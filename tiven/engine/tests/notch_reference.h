// Plain reference solutions for the notch-analysis tests, worked out in double precision by
// bisection: the Ramberg-Osgood curve, Neuber's and Glinka's local solutions, the plastic-zone
// factor of the equivalent strain energy density rule and the strain-life equation.
#pragma once

#include <cmath>
#include <functional>

#include "tiven/records/strain_life_material.h"

namespace tiven::engine::testing::reference {

// The root of f on [lo, hi], where f changes sign once (either way), by bisection.
inline double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool risingAtHi = f(hi) > 0;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    ((f(mid) > 0) == risingAtHi ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}

// The cyclic curve eps = s/E + (s/K)^(1/n) for s >= 0. A plane-strain notch root follows it with
// E* = E/(1 - nu^2) and K* = K (2/sqrt 3)^(n+1) (von Mises equivalence).
struct RambergOsgood {
  double e, k, n;

  static RambergOsgood Of(const databases::StrainLifeMaterialData& m, bool planeStrain) {
    const double nu = m.poissonRatio;
    const double n = m.cyclicExponent;
    if (!planeStrain) return {m.modulus, m.cyclicCoefficient, n};
    return {m.modulus / (1 - nu * nu), m.cyclicCoefficient * std::pow(2 / std::sqrt(3.0), n + 1),
            n};
  }
  double Strain(double s) const { return s / e + std::pow(s / k, 1 / n); }
  // Strain energy density under the curve up to s: s^2/(2E) + s/(n+1) (s/K)^(1/n).
  double Energy(double s) const { return s * s / (2 * e) + s / (n + 1) * std::pow(s / k, 1 / n); }
  // The stress at the strain eps.
  double StressAtStrain(double eps) const {
    return Bisect([&](double s) { return Strain(s) - eps; }, 0, 20 * k);
  }
  // Neuber: the stress whose product s eps(s) is `product`.
  double NeuberStress(double product) const {
    return Bisect([&](double s) { return s * Strain(s) - product; }, 0, 20 * k);
  }
  // Glinka: the stress whose strain energy density is `energy`.
  double EsedStress(double energy) const {
    return Bisect([&](double s) { return Energy(s) - energy; }, 0, 20 * k);
  }
};

// The factor by which the equivalent strain energy density rule multiplies its target for the
// plastic zone at the notch root, for the local elastic stress `local` of an excursion on a
// branch of yield stress `yield` (Sy, or 2 Sy on a reversal branch). The zone parameter
// r > 0.5 solves g(r) = G = 2 sqrt2 Y/local with
//   g(r) = sqrt(1/r + 0.75/r^3) (plane stress), sqrt((1 - 2nu)^2/r + 0.75/r^3) (plane strain),
//   times ((0.5 - r)/beta + 1) in bending, beta = Lo/Ro;
// then P = sqrt(1/r) + 0.5 (1/r)^1.5 (times the bending term),
//   F = ((2 sqrt r - sqrt(1/r))/P - r + 0.5)/r + 1 (tension),
//   F = ((2 sqrt2/(3 beta) - 2 r^1.5/(3 beta) + 2 sqrt r - (2 beta + 1) sqrt(1/r)/(2 beta))/P
//        - r + 0.5)/r + 1 (bending),
//   factor = F^3 (A + 0.25 (1 + nu)/r^2) / (F^2 A + 0.25 (1 + nu)/r^2),
// A = 1 - nu (plane stress) or 1 - nu - 2 nu^2 (plane strain). Elastic, factor 1, while
// local q <= Y, q = 1 (plane stress) or sqrt(nu^2 - nu + 1) (plane strain).
inline double EsedZoneFactor(double local, double yield, double nu, bool planeStrain,
                             bool bending, double beta) {
  const double q = planeStrain ? std::sqrt(nu * nu - nu + 1) : 1.0;
  if (!(local * q > yield)) return 1.0;
  const double target = 2 * std::sqrt(2.0) * yield / local;
  const double biaxial = planeStrain ? (1 - 2 * nu) * (1 - 2 * nu) : 1.0;
  const auto g = [&](double r) {
    double v = std::sqrt(biaxial / r + 0.75 / (r * r * r));
    if (bending) v *= (0.5 - r) / beta + 1;
    return v;
  };
  // g falls from g(0.5) = 2 sqrt2 q, and in bending reaches 0 at r = 0.5 + beta.
  const double r = Bisect([&](double x) { return g(x) - target; }, 0.5,
                          bending ? 0.5 + beta : 1e9);
  double p = std::sqrt(1 / r) + 0.5 * std::pow(1 / r, 1.5);
  double f;
  if (bending) {
    p *= (0.5 - r) / beta + 1;
    f = ((2 * std::sqrt(2.0) / (3 * beta) - 2 * std::pow(r, 1.5) / (3 * beta) + 2 * std::sqrt(r) -
          (2 * beta + 1) * std::sqrt(1 / r) / (2 * beta)) /
             p -
         r + 0.5) /
            r +
        1;
  } else {
    f = ((2 * std::sqrt(r) - std::sqrt(1 / r)) / p - r + 0.5) / r + 1;
  }
  const double a = planeStrain ? 1 - nu - 2 * nu * nu : 1 - nu;
  const double zone = 0.25 * (1 + nu) / (r * r);
  return f * f * f * (a + zone) / (f * f * a + zone);
}

// Cycles N of the strain-life curve for a cycle of strain amplitude `amplitude`:
//   Morrow (1968):              eps_a = (Sf' - sigma_m)/E (2N)^b + ef' (2N)^c
//   Smith-Watson-Topper (1970): sigma_max eps_a = Sf'^2/E (2N)^(2b) + Sf' ef' (2N)^(b+c)
// solved by bisection on log(2N).
inline double MorrowCycles(double amplitude, double meanStress,
                           const databases::StrainLifeMaterialData& m) {
  const double sf = m.strengthCoefficient, ef = m.ductilityCoefficient;
  const double b = m.strengthExponent, c = m.ductilityExponent, e = m.modulus;
  const double x = Bisect(
      [&](double lr) {
        return (sf - meanStress) / e * std::exp(b * lr) + ef * std::exp(c * lr) - amplitude;
      },
      0, 100);
  return std::exp(x) / 2;
}

inline double SwtCycles(double amplitude, double maxStress,
                        const databases::StrainLifeMaterialData& m) {
  const double sf = m.strengthCoefficient, ef = m.ductilityCoefficient;
  const double b = m.strengthExponent, c = m.ductilityExponent, e = m.modulus;
  const double x = Bisect(
      [&](double lr) {
        return sf * sf / e * std::exp(2 * b * lr) + sf * ef * std::exp((b + c) * lr) -
               maxStress * amplitude;
      },
      0, 100);
  return std::exp(x) / 2;
}

}  // namespace tiven::engine::testing::reference
