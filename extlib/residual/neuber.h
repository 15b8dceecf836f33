// Elastic-plastic response of the crack-tip material element: the cyclic stress-strain curve
// and Neuber's rule.
//
// Cyclic curve (Ramberg-Osgood form, NACA TN 902, 1943): eps = sigma/E + (sigma/K')^(1/n')
// Masing branch for a reversal (Masing, "Eigenspannungen und Verfestigung beim Messing", Proc.
// 2nd Int. Congr. Appl. Mech., Zurich 1926, 332-335): deps = dsigma/E + 2 (dsigma/(2K'))^(1/n')
// Neuber's rule (Neuber, "Theory of stress concentration for shear-strained prismatical bodies
// with arbitrary nonlinear stress-strain law", J. Appl. Mech. 28 (1961) 544-550): the product
// of actual stress and strain equals that of the linear-elastic solution,
// sigma * eps = sigma_e^2 / E, and for a reversal dsigma * deps = dsigma_e^2 / E.
//
// Because the Masing branch is the cyclic curve scaled by two, the reversal solution is twice
// the loading solution at half the elastic range: dsigma = 2 * NeuberStress(dsigma_e / 2).
#pragma once

namespace extlib::residual {

// Cyclic stress-strain curve. Stresses in MPa; `modulus` is the elastic modulus used in the
// elastic part of the curve and in Neuber's product (the crack-tip model passes the
// plane-strain modulus E/(1 - nu^2)).
struct CyclicCurve {
  double modulus = 0.0;              // MPa
  double strengthCoefficient = 0.0;  // K', MPa
  double hardeningExponent = 0.0;    // n'
};

// Total strain on the cyclic curve at `stress` (odd in the stress).
double CyclicStrain(const CyclicCurve& curve, double stress);

// Neuber's rule on one cyclic curve, for many elastic stresses in a row.
class NeuberSolver {
 public:
  explicit NeuberSolver(const CyclicCurve& curve);

  // Actual stress for the linear-elastic stress `elasticStress` (odd in it;
  // |result| <= |elasticStress|).
  double Stress(double elasticStress) const;
  // The same, started from `nearStress`, a solution for a nearby elastic stress of the same
  // sign (fewer iterations along a stress field); any start converges.
  double Stress(double elasticStress, double nearStress) const;

 private:
  double Solve(double elasticStress, double startLog) const;

  double strengthCoefficient_;
  double lnC_;  // ln(K'/E)
  double m_;    // 1 + 1/n'
};

// Actual stress by Neuber's rule on the cyclic curve for the linear-elastic stress
// `elasticStress` (odd in the elastic stress; |result| <= |elasticStress|).
double NeuberStress(const CyclicCurve& curve, double elasticStress);

// Actual stress range by Neuber's rule on the Masing branch for the linear-elastic range
// `elasticRange` (odd in the range).
double NeuberMasingRange(const CyclicCurve& curve, double elasticRange);

}  // namespace extlib::residual
