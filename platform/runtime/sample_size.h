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

// A run keeps one life (result) of single precision a sample, 1 to N, and nothing else that
// grows with N: the bytes those take for `count` samples.
std::uint64_t SampleResultBytes(std::int64_t count);

// The machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t PhysicalMemoryBytes();

// Whether the results of `count` samples fit in `memory` bytes of physical memory (any count
// fits when the memory is not known, 0). A run whose results cannot fit is refused before it
// starts rather than failing, or swapping, near its end.
bool SampleResultsFit(std::int64_t count, std::uint64_t memory);

// Why such a count is refused: "The results of N samples need M MB, more than the memory of
// this machine (P MB). Choose fewer samples."
std::string SampleResultsTooLargeText(std::int64_t count, std::uint64_t memory);

}  // namespace platform::runtime
