// A crack whose SIF the growth-mode and analysis-pass tests set directly: a through crack with
// K = S sqrt(pi a) per unit stress at A (a in mm inside sqrt(pi a / 1000)), whose Paris life from
// ai to af under a constant range dS is, with a in m,
//   N = (af^(1 - m/2) - ai^(1 - m/2)) / (C (dS sqrt(pi))^m (1 - m/2)).
#pragma once

#include <cmath>
#include <cstdint>

#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/state.h"

namespace kavro::engine::testing {

inline constexpr double kPi = 3.14159265358979323846;

inline double SqrtPiA(double a) { return std::sqrt(kPi * a / 1000.0); }

inline double ParisCycles(double c, double m, double range, double ai, double af) {
  ai /= 1000.0;
  af /= 1000.0;
  return (std::pow(af, 1 - m / 2) - std::pow(ai, 1 - m / 2)) /
         (c * std::pow(range * std::sqrt(kPi), m) * (1 - m / 2));
}

// The crack (mm) after L cycles of the same integral from ai.
inline double ParisCrackAfter(double c, double m, double range, double ai, double cycles) {
  const double e = 1 - m / 2;
  const double a = std::pow(
      std::pow(ai / 1000.0, e) + e * c * std::pow(range * std::sqrt(kPi), m) * cycles, 1 / e);
  return 1000.0 * a;
}

inline FunctionSifLibrary UnitThroughCrack() {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };
  return library;
}

// The centre crack from ai to af under the constant amplitude smin..smax (block of
// `blockCycles`), Paris C, m, in the given growth mode, not yet prepared for the integrator.
inline State ModeProblem(std::int16_t mode, double ai, double af, float smin, float smax, double c,
                         float m, std::int32_t blockCycles = 500) {
  State state = CentreCrackProblem(ai, af);
  state.problem.growthMode = mode;
  SetConstantAmplitude(state, smin, smax, blockCycles);
  SetParisLaw(state, c, m);
  return state;
}

}  // namespace kavro::engine::testing
