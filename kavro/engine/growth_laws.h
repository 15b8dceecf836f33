// The five crack-growth laws and the small rules around them that every growth mode shares:
// which cracks have a second crack-front point, which options of a probabilistic run are in
// force, and the mean-stress correction of the SIF range.
//
// Units: delta K and Kmax in MPa*sqrt(m), C in m per cycle per (MPa*sqrt(m))^n; the laws give
// metres per cycle and the increments here are in mm (factor 1000).
#pragma once

#include <cmath>
#include <cstdint>

#include "kavro/engine/growth_law_table.h"
#include "kavro/engine/range_power.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

// Cracks followed at the deepest point A and at the surface point B: the semi-elliptical and
// the corner crack of a plate, a cylinder crack with the two-point flag, every embedded crack.
// Asked at every cycle, so defined here.
inline bool HasPointB(const geometry::ComponentGeometry& geometry) {
  switch (geometry.category) {
    case geometry::category::kPlate:
      return geometry.crackCase == 1 || geometry.crackCase == 5;
    case geometry::category::kCylinder:
      return geometry.twoPointCrack == 1;
    case geometry::category::kEmbedded:
      return true;
    default:
      return false;
  }
}

// The options of "MCS Options" as the engine reads them: in force only in a probabilistic run
// (their flags keep their start-up value 1 in a deterministic one, where they must not act).
inline bool NeglectThreshold(const CrackRecords& state) {
  return state.problem.analysisKind == analysis_kind::kProbabilistic &&
         state.mcs.neglectThreshold != 0;
}
bool NeglectToughness(const CrackRecords& state);
bool FastSimulation(const CrackRecords& state);

// The mean-stress correction of a SIF range: 1 / (1.5 - R) for R <= 0.5 (compared in single
// precision) with the mean stress "Account", else 1. It is the program's own empirical factor,
// 1 at R = 0.5, not a crack-closure law. A law that carries the stress ratio itself (the
// table's carriesRatio: Forman, Walker, two-parameter) always takes 1.
inline double StressRatioCorrection(double ratio, std::int16_t meanStress, std::int16_t law) {
  if (GrowthLaw(law).carriesRatio) return 1.0;
  if (meanStress != option::kAccount || static_cast<float>(ratio) > 0.5f) return 1.0;
  return 1.0 / (1.5 - ratio);
}

// The constants a growth law takes for one point of one step.
struct LawConstants {
  double c = 0;           // Cw: the effective C, or the C of the segment (two-param, custom)
  double n = 0;           // nw: the working n, or the n of the segment
  double effectiveC = 0;  // effective C (Forman, Walker)
  double exponent = 0;    // the working n (Forman, Walker)
  double gamma1 = 0;      // gamma/p of the first segment (Walker, two-param)
  float kc = 0;           // fracture toughness (Forman)
};

// Growth of one point over `cycles` cycles, mm:
//   Paris, custom   Cw N 1000 dK^nw
//   Forman, R >= 0  Ceff N 1000 dK^n / ((1 - R) Kc - dK)
//   Forman, R < 0   Ceff N 1000 Kmax^n / (Kc - Kmax)
//   Walker          Ceff N 1000 dK^n / (1 - R)^((1 - gamma1) n)
//   two-param       Cw N 1000 (dK^(1 - gamma1) Kmax^gamma1)^nw
// (Paris and Erdogan 1963, "A critical analysis of crack propagation laws", J. Basic Eng. 85;
// Forman, Kearney and Engle 1967, "Numerical analysis of crack propagation in cyclic-loaded
// structures", J. Basic Eng. 89; Walker 1970, ASTM STP 462; the two-parameter driving force
// dK^(1-p) Kmax^p of Noroozi, Glinka and Lambert 2005, Int. J. Fatigue 27. The custom law is
// the Paris form with the user's segments. No crack-closure model (Elber) and no NASGRO /
// Forman-Mettu equation is used.)
//
// A range or maximum that is not positive drives no growth (the laws would give a negative
// increment or no number at all), nor does a Walker ratio of 1 or more. When the Forman
// denominator is not positive the maximum SIF has reached the toughness and the rate has no
// bound: `unstable` is set and the increment is 0.
struct LawIncrement {
  double da = 0;
  bool unstable = false;
};
//
// The law's form (growth_law_table.h) chooses the equation. The Paris form (Paris and custom
// laws) is defined here, as a cycle-by-cycle run asks at every cycle; the others
// (RatioLawIncrement) in growth_laws.cpp.
LawIncrement RatioLawIncrement(LawForm form, double deltaK, double kmax, double ratio,
                               double cycles, const LawConstants& constants);
// `power` forms dK^n as RangePower does (the cycle lane passes its form in line).
template <typename Power>
[[gnu::always_inline]] inline LawIncrement GrowthLawIncrementWith(
    Power power, std::int16_t law, double deltaK, double kmax, double ratio, double cycles,
    const LawConstants& constants) {
  const LawForm form = GrowthLaw(law).form;
  if (form != LawForm::kParis) {
    return RatioLawIncrement(form, deltaK, kmax, ratio, cycles, constants);
  }
  // Paris and Erdogan 1963: da/dN = C dK^n.
  LawIncrement out;
  if (!(deltaK > 0)) return out;
  const double perCycleToMm = cycles * 1000.0;
  out.da = constants.c * perCycleToMm * power(deltaK, constants.n);
  return out;
}
inline LawIncrement GrowthLawIncrement(std::int16_t law, double deltaK, double kmax, double ratio,
                                       double cycles, const LawConstants& constants) {
  return GrowthLawIncrementWith([](double x, double n) { return RangePower(x, n); }, law, deltaK,
                                kmax, ratio, cycles, constants);
}

// The law read backwards, as the growth modes take it; each a switch over the form in
// growth_laws.cpp beside the increment, so that a new form is written in one file. `k` carries
// the constants as each mode has them (its c and n the working or segment ones, effectiveC,
// exponent and kc the working constants, gamma1 the material's gamma/p).
//
// The cycles that grow a point by `metres` (m), plus 0.3: the rate inverted (Forman, Kearney
// and Engle 1967; Walker 1970; the two-parameter force of Noroozi, Glinka and Lambert 2005;
// Paris and Erdogan 1963, the custom law in its form).
double CyclesForGrowth(LawForm form, double metres, double deltaK, double kmax, double ratio,
                       const LawConstants& k);
// The equivalent range X of the fast simulation, with which the Paris form C X^n gives the
// law's rate: +infinity when the Forman denominator is not positive (the crack is critical).
double EquivalentLawRange(LawForm form, double deltaK, double kmax, double ratio,
                          const LawConstants& k);
// The range the tolerable-crack walk holds against Kth, `gamma` the material's gamma/p: the
// two-parameter force dK^(1-p) Kmax^p (0 without a positive range and maximum), the Walker range
// dK / (1 - R)^(1 - gamma), else the range with the mean-stress factor `beta`.
double ThresholdLawRange(LawForm form, double deltaK, double kmax, double ratio, double beta,
                         double gamma);

// The growth of one step at both points.
struct StepGrowth {
  double daA = 0;         // increment of the depth a, mm
  double dcB = 0;         // increment of the half length c, mm
  bool unstable = false;  // a Forman rate without bound at either point
};

}  // namespace kavro::engine
