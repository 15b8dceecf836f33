// Whole-number conversions as the programs' arithmetic expects them.
//
// A rounding to the nearest whole number sends an exact half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); Int(x) is the floor, the largest whole number not
// above x (Int(-2.5) = -3). Values held in single precision are plain `float`.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::runtime {

// Nearest whole number, halves to even, as a double (no range check).
double RoundHalfEven(double value);

// Nearest 16-bit / 32-bit integer, halves to even. A value outside the type's range throws
// RuntimeError 6 "Overflow", as the conversion of the original runtime did.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// A number read from a file taken as a count or size: the nearest whole number (halves to
// even) when it lies within low..high, else nothing (also for NaN). Readers refuse the file
// with a message naming the value and the range instead of converting a value the integer
// cannot hold.
std::optional<std::int32_t> WholeWithin(double value, std::int32_t low, std::int32_t high);

// Largest whole number not above `value`.
double Int(double value);

// A double taken in single precision (round to nearest float).
inline float ToSingle(double value) { return static_cast<float>(value); }

}  // namespace platform::runtime
