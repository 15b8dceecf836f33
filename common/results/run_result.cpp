/*
 * Converts computed values to optional doubles, empty when not finite or at least 1E+30.
 */
#include "common/results/run_result.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace common::results {

std::optional<double> Single(float v) {
  if (!std::isfinite(v) || v >= 1e30f) return std::nullopt;
  char text[32];
  // to_chars writes no terminator, so one byte stays free for it.
  const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, v);
  *end.ptr = '\0';
  return std::strtod(text, nullptr);
}

std::optional<double> Double(double v) {
  if (!std::isfinite(v) || v >= 1e30) return std::nullopt;
  return v;
}

}  // namespace common::results
