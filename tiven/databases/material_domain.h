// The domains of the material constants that both an input box of the cyclic-curve and
// strain-life windows and the job-file reader take: one rule per value, so that a job file
// cannot bring in what the box refuses (an E below 10000, a 2No of 7 reversals). Each
// gives nothing for a value inside, else the broken condition as the box's refusal shows it.
// Not a number lies outside every domain.
#pragma once

#include <optional>
#include <string>

namespace tiven::databases {

// Young's modulus E, MPa: from 10000 on.
inline std::optional<std::string> ModulusOutside(float e) {
  if (!(e >= 10000)) return "(E <10000)";
  return std::nullopt;
}

// Cyclic strength coefficient K', MPa: above 1.
inline std::optional<std::string> CyclicCoefficientOutside(float k) {
  if (!(k > 1)) return "(K' < 1)";
  return std::nullopt;
}

// Cyclic strain hardening exponent n': above 0, at most 1.
inline std::optional<std::string> CyclicExponentOutside(float n) {
  if (!(n > 0)) return "(n' < 0)";
  if (n > 1) return "(n' > 1)";
  return std::nullopt;
}

// Poisson's ratio v: above 0, at most 0.5.
inline std::optional<std::string> PoissonRatioOutside(float nu) {
  if (!(nu > 0)) return "(v < 0)";
  if (nu > 0.5f) return "(v > 0.5)";
  return std::nullopt;
}

// Fatigue strength coefficient Sf', MPa: above 1.
inline std::optional<std::string> StrengthCoefficientOutside(float sf) {
  if (!(sf > 1)) return "(Sf' < 1)";
  return std::nullopt;
}

// Fatigue strength exponent b, with the fatigue ductility exponent c: 0.5*c < b < 0.
inline std::optional<std::string> StrengthExponentOutside(float b, float c) {
  if (!(b > 0.5f * c)) return "(b < 0.5*c)";
  if (!(b < 0)) return "(b > 0)";
  return std::nullopt;
}

// Fatigue ductility coefficient ef': above 0.
inline std::optional<std::string> DuctilityCoefficientOutside(float ef) {
  if (!(ef > 0)) return "(ef' < 0)";
  return std::nullopt;
}

// Fatigue ductility exponent c, with the fatigue strength exponent b: c < 2*b and c < 0.
inline std::optional<std::string> DuctilityExponentOutside(float c, float b) {
  if (!(c < 2 * b)) return "(c > 2*b)";
  if (!(c < 0)) return "(c > 0)";
  return std::nullopt;
}

// Reversals at the fatigue limit 2No: a count from 1E+5 on and below 1E+38 (the single
// nearest to it, which the box shows as "1E+38"), the decimal exponents 5 to 37 that the box
// takes in its own form "2E+09". Each message names the bound the count broke.
inline std::optional<std::string> FatigueLimitReversalsOutside(double reversals) {
  if (!(reversals >= 1e5)) return "(2No < 1E+5)";
  if (reversals >= static_cast<double>(1e38f)) return "(2No >= 1E+38)";
  return std::nullopt;
}

}  // namespace tiven::databases
