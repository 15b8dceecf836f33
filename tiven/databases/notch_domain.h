// The domains of the notch values that both an input box of the data box and the job-file
// reader take: one rule per value, so that a job file cannot bring in what the box refuses (a
// Kt of 25, a residual stress beyond the yield stress, a notch radius above its distance from
// the neutral axis). Each gives nothing for a value inside, else the broken condition as the
// box's refusal shows it. Not a number lies outside every domain.
#pragma once

#include <cmath>
#include <optional>
#include <string>

namespace tiven::databases {

// Stress concentration factor Kt: above 1.01 (compared in single precision), at most 20.
inline std::optional<std::string> StressConcentrationOutside(float kt) {
  if (kt > 1.01f && kt <= 20.0f) return std::nullopt;
  return kt <= 1.01f ? "(Kt <= 1)" : "(Kt > 20)";
}

// Residual stress Sr, MPa: its magnitude at most twice the cyclic yield stress Sy, or Sy alone
// for the smallest Sr of a master curve over Sr.
inline std::optional<std::string> ResidualStressOutside(float sr, float cyclicYield,
                                                        bool masterCurveOverSr) {
  const float limit = masterCurveOverSr ? cyclicYield : 2.0f * cyclicYield;
  if (std::fabs(sr) <= limit) return std::nullopt;
  return "(|Sr| > Sy)";
}

// The distance Lo from the neutral axis to the notch tip and the notch radius Ro, mm: both
// above 0, Ro never above Lo.
inline std::optional<std::string> NotchGeometryOutside(float lo, float ro) {
  if (!(lo > 0) || !(ro > 0)) return "(Ro or Lo <0)";
  if (ro > lo) return "(Ro >Lo)";
  return std::nullopt;
}

}  // namespace tiven::databases
