// The domains of the material constants that both an input box of the cyclic-curve and
// strain-life windows and the job-file reader take: one rule per value, so that a job file
// cannot bring in what the box refuses (an E, K' or n' of 0 or below, a 2No below 0). Each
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

// Reversals at the fatigue limit 2No: above 0. (The box reads the exponent of what was typed
// as well, "2E+5" at least; the value itself must be a positive count.)
inline std::optional<std::string> FatigueLimitReversalsOutside(double reversals) {
  if (!(reversals > 0)) return "(2No < 2E+5)";
  return std::nullopt;
}

}  // namespace tiven::databases
