// The domains of the values of a random variable that both the random-variable panel and the
// job-file reader take: the coefficient of variation and the truncation limits of the drawn
// multiplier. Each gives nothing for a value inside, else the panel's own refusal text.
// Not a number lies outside every domain.
#pragma once

#include <optional>
#include <string>

namespace tiven::databases {

inline constexpr char kCovTitle[] = "Coefficienf of Variation";
inline constexpr char kTruncationTitle[] = "Truncate Distribution";

// The C.O.V. of a distribution: 0.01 to 1.
inline std::optional<std::string> CovOutside(float cov) {
  if (!(cov >= 0.01f && cov <= 1.0f)) return "C.O.V. out of range (0.01-1.0).";
  return std::nullopt;
}

// A truncation limit of a distribution, `lower` for Xmin (else Xmax), against the other limit
// `xMin` or `xMax` held: 0.01 to 3.5, Xmin not above Xmax, Xmax above Xmin.
inline std::optional<std::string> TruncationLimitOutside(bool lower, float v, float xMin,
                                                         float xMax) {
  if (!(v >= 0.01f && v <= 3.5f))
    return std::string(lower ? "Xmin" : "Xmax") + " out of range (0.01 - 3.5).";
  if (lower && v > xMax) return "Xmin greater than Xmax.";
  if (!lower && !(v > xMin)) return "Xmax smaller than Xmin.";
  return std::nullopt;
}

}  // namespace tiven::databases
