// The sample size of a Monte Carlo simulation as typed in the "MCS Options" panel of either
// program: a whole typed number, rounded to the nearest whole number (an exact half to the
// even one), from 100 up to the largest 32-bit whole number.
#pragma once

#include <cstdint>
#include <string>

namespace platform::runtime {

inline constexpr std::int32_t kMinimumSampleSize = 100;

struct SampleSizeEntry {
  bool accepted = false;
  std::int32_t count = 0;     // when accepted
  bool belowMinimum = false;  // a number below 100 (the refusal says so)
};

SampleSizeEntry ReadSampleSize(const std::string& text);

}  // namespace platform::runtime
