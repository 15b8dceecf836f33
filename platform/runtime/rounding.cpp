#include "platform/runtime/rounding.h"

#include <cmath>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace platform::runtime {

double RoundHalfEven(double value) {
  // Done by hand rather than with nearbyint so that no floating-point mode set elsewhere can
  // change it; std::round would send halves away from zero.
  const double whole = std::floor(value);
  const double diff = value - whole;
  if (diff < 0.5) return whole;
  if (diff > 0.5) return whole + 1.0;
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
}

namespace {
template <typename T>
T RoundToInteger(double value) {
  if (std::isnan(value)) throw RuntimeError(RuntimeError::kOverflow);
  const double r = RoundHalfEven(value);
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max())) {
    throw RuntimeError(RuntimeError::kOverflow);
  }
  return static_cast<T>(r);
}
}  // namespace

std::optional<std::int32_t> WholeWithin(double value, std::int32_t low, std::int32_t high) {
  const double r = RoundHalfEven(value);  // NaN stays NaN and fails both comparisons
  if (!(r >= static_cast<double>(low) && r <= static_cast<double>(high))) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::int16_t CInt(double value) { return RoundToInteger<std::int16_t>(value); }
std::int32_t CLng(double value) { return RoundToInteger<std::int32_t>(value); }

double Int(double value) { return std::floor(value); }

}  // namespace platform::runtime
