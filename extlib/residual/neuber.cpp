#include "extlib/residual/neuber.h"

#include <algorithm>
#include <cmath>

namespace extlib::residual {

double CyclicStrain(const CyclicCurve& curve, double stress) {
  const double magnitude = std::fabs(stress);
  const double strain = magnitude / curve.modulus + std::pow(magnitude / curve.strengthCoefficient,
                                                             1.0 / curve.hardeningExponent);
  return std::copysign(strain, stress);
}

// Neuber's rule (Neuber, J. Appl. Mech. 28 (1961) 544-550) on the cyclic curve: in the scaled
// stress s = sigma/K' it reads
//   c s^2 + s^m = c s_e^2,   c = K'/E,  m = 1 + 1/n'.
// Taken in t = ln s it becomes phi(t) = ln(e^(ln c + 2t) + e^(m t)) - ln(c s_e^2) = 0: a
// log-sum-exp of linear functions, hence increasing and convex, with slope between 2 and m.
// Newton's method converges from any start (the first step from the left lands right of the
// root, and from the right it descends monotonically), and no power is ever formed
// explicitly, so nothing overflows even for very small n' or very large elastic stresses.
NeuberSolver::NeuberSolver(const CyclicCurve& curve)
    : strengthCoefficient_(curve.strengthCoefficient),
      lnC_(std::log(curve.strengthCoefficient / curve.modulus)),
      m_(1.0 + 1.0 / curve.hardeningExponent) {}

double NeuberSolver::Stress(double elasticStress) const {
  if (elasticStress == 0.0 || !std::isfinite(elasticStress)) return 0.0;
  const double lnSe = std::log(std::fabs(elasticStress) / strengthCoefficient_);
  // Each term alone reaching the right side gives a root of a one-term equation; the smaller
  // of the two lies at or right of the true root.
  return Solve(elasticStress, std::min(lnSe, (lnC_ + 2.0 * lnSe) / m_));
}

double NeuberSolver::Stress(double elasticStress, double nearStress) const {
  if (elasticStress == 0.0 || !std::isfinite(elasticStress)) return 0.0;
  if (!(nearStress * elasticStress > 0.0) || !std::isfinite(nearStress)) {
    return Stress(elasticStress);
  }
  return Solve(elasticStress, std::log(std::fabs(nearStress) / strengthCoefficient_));
}

double NeuberSolver::Solve(double elasticStress, double startLog) const {
  const double lnSe = std::log(std::fabs(elasticStress) / strengthCoefficient_);
  const double rhs = lnC_ + 2.0 * lnSe;
  double t = startLog;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double p1 = lnC_ + 2.0 * t;
    const double p2 = m_ * t;
    const double ratio = std::exp(-std::fabs(p1 - p2));  // smaller term over larger, <= 1
    const double phi = std::max(p1, p2) + std::log1p(ratio) - rhs;
    const double w1 = p1 >= p2 ? 1.0 : ratio;
    const double w2 = p1 >= p2 ? ratio : 1.0;
    const double slope = (2.0 * w1 + m_ * w2) / (w1 + w2);
    const double step = phi / slope;
    t -= step;
    // Quadratic convergence: after a step below 1e-8 the error in t (the relative error of
    // the stress) is of the order of its square.
    if (std::fabs(step) <= 1e-8) break;
  }
  return std::copysign(strengthCoefficient_ * std::exp(t), elasticStress);
}

double NeuberStress(const CyclicCurve& curve, double elasticStress) {
  return NeuberSolver(curve).Stress(elasticStress);
}

// Masing (1926): the reversal follows the cyclic curve scaled by two, so Neuber's rule for the
// range is the loading solution at half the elastic range, doubled.
double NeuberMasingRange(const CyclicCurve& curve, double elasticRange) {
  return 2.0 * NeuberStress(curve, 0.5 * elasticRange);
}

}  // namespace extlib::residual
