// The domains of the loading values that both a value box of the loading windows and the
// job-file reader take: one rule per value, so that a job file cannot bring in what the box
// refuses (a range of 0, a scaling factor of 0). Each gives nothing for a value inside, else
// the broken condition as the box's refusal shows it. Not a number lies outside every domain.
#pragma once

#include <cmath>
#include <optional>
#include <string>

namespace tiven::databases {

// The range (or amplitude) of a constant amplitude or spectrum as the range boxes of the
// spectrum window take it: above 0. The condition carries its own leading blank, as the box
// shows it after "Sorry, Data Incorrect! ".
inline std::optional<std::string> SpectrumRangeOutside(float range) {
  if (!(range > 0)) return " (SS <= 0)";
  return std::nullopt;
}

// The range of a spectrum as the range boxes of the loading-distribution window take it: any
// value but 0 (a negative range turns the blocks over).
inline std::optional<std::string> DistributionRangeOutside(float range) {
  if (range == 0 || std::isnan(range)) return "(SSmax = 0)";
  return std::nullopt;
}

// The scaling factor RSF of a history as its boxes take it: not 0, and the scaled history
// (its largest and smallest point `historyMax`, `historyMin`) within the five digits of the
// windows. Without a history (both 0) only the 0 is refused.
inline std::optional<std::string> ScalingFactorOutside(float k, float historyMax,
                                                       float historyMin) {
  if (k == 0 || std::isnan(k) || std::fabs(static_cast<float>(k * historyMax)) >= 10000 ||
      std::fabs(static_cast<float>(k * historyMin)) >= 10000) {
    return "(|RSF| to big)";
  }
  return std::nullopt;
}

}  // namespace tiven::databases
