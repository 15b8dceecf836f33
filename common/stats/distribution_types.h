// The distribution type codes of a random variable.
#pragma once

#include <cstdint>

namespace common::stats::distribution {

inline constexpr std::int16_t kDependent = -1;  // slot 1 only: log10 C = A + B n
inline constexpr std::int16_t kNone = 0;        // deterministic
inline constexpr std::int16_t kNormal = 1;
inline constexpr std::int16_t kLogNormal = 2;
inline constexpr std::int16_t kWeibull = 3;
inline constexpr std::int16_t kShiftedExponential = 4;
inline constexpr std::int16_t kUniform = 5;

}  // namespace common::stats::distribution
