// The points of the selected stress history and the work arrays that the crack-growth engine
// builds from them. All arrays hold single-precision values and are indexed from 0; the data
// start at index 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace common::loadingdb {

inline constexpr std::size_t kStartHistorySize = 1002;  // indices 0 to 1001

struct StressHistory {
  // The reversal sequence h: the history as read (points 1 to n, 0 at index 0 and n + 1), or
  // the sequence written by the expansion of a spectrum (index 0 holds the point ahead of the
  // first). Rainflow counting rearranges it in place.
  std::vector<float> values = std::vector<float>(kStartHistorySize, 0.0f);
  // Points of the history read from a history file (values 1 to pointCount); 0 when no valid
  // history is loaded.
  std::int32_t pointCount = 0;
  // Index of the last reversal written by the expansion (2T + 1 for T cycles per block).
  std::int32_t reversalCount = 0;
  // The record's history as read, index for index with `values` (points 1 to n, index 0
  // unused); the run copies it back into `values` after rainflow counting has rearranged them.
  std::vector<float> pristine;
  // Counted cycles 1 to J in the order they close (index 0 unused): range and mean. For a
  // spectrum the equivalent-stress routine puts the range of each level into cycleRange.
  std::vector<float> cycleRange;
  std::vector<float> cycleMean;
};

}  // namespace common::loadingdb
