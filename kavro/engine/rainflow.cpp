#include "kavro/engine/rainflow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/runtime/rounding.h"

namespace kavro::engine {

void SizeCycleTables(common::loadingdb::StressHistory& history, std::int32_t pointCount) {
  const std::size_t needed = static_cast<std::size_t>(std::max(pointCount, 0)) / 2 + 1;
  if (history.cycleRange.size() < needed) history.cycleRange.resize(needed, 0.0f);
  if (history.cycleMean.size() < needed) history.cycleMean.resize(needed, 0.0f);
}

void ExpandSpectrumToReversals(const ProblemDefinition& problem, loading::SelectedLoading& loading,
                               common::loadingdb::StressHistory& history) {
  int levels = 1;
  if (problem.loadingKind != loading_kind::kConstant) {
    const double rounded =
        platform::runtime::RoundHalfEven(loading.recordLevels[loading::RecordIndex(loading)]);
    levels = static_cast<int>(std::clamp(rounded, 0.0, double{loading::kMaxLevels}));
  }

  // The caller sizes the sequence for the block; a block longer than that would be written past
  // its end, so the sequence grows first.
  std::int64_t blockCycles = 0;
  for (int level = 1; level <= levels; ++level) {
    blockCycles += std::max<std::int32_t>(loading.levelCycles[level], 0);
  }
  const std::size_t needed = static_cast<std::size_t>(2 * blockCycles + 2);
  if (history.values.size() < needed) history.values.resize(needed, 0.0f);
  float* h = history.values.data();

  float smax = -1e10f;
  float smin = 1e10f;
  std::int64_t b = 1;
  std::int64_t t = 0;
  const float reference = loading.levelValue[1];
  const auto q = static_cast<float>(loading.rangeMode);
  for (int i = 1; i <= levels; ++i) {
    const int level = levels - i + 1;  // the last level first
    const std::int32_t cycles = loading.levelCycles[level];
    if (cycles <= 0) continue;
    t += cycles;
    const float value = loading.levelValue[level];
    const float peak = loading.range / reference * value / q + loading.mean;
    const float valley = loading.range / reference * value / q * (1.0f - q) + loading.mean;
    for (std::int32_t cycle = 1; cycle <= cycles; ++cycle) {
      h[b] = peak;
      h[b + 1] = valley;
      if (b + 1 != 2 * t) b += 2;  // b stays on the level's last pair
    }
    for (const float v : {h[b + 1], h[b]}) {
      if (v > smax) smax = v;
      if (v < smin) smin = v;
    }
    b += 2;
  }
  h[b] = h[1];  // closes the block
  history.reversalCount = static_cast<std::int32_t>(b);
  loading.smax = smax;
  loading.smin = smin;
}

namespace {

// A block written out by ExpandSpectrumToReversals repeats: its reversals h[1] to h[2T] run
// round, and h[2T + 1] = h[1] closes them. Counted as it stands, the cycle that closes only
// across the end of the block (the largest, between the extremes of different levels) would
// stay in the residue. The simplified rainflow counting of a repeating history (ASTM
// E1049-85, 5.4.4) starts at the peak or valley of largest magnitude: the sequence is turned
// round to start there (the first such point) and closed with it again, so that counting
// closes every cycle of the block, T for T cycles.
void StartAtTheLargestExtreme(common::loadingdb::StressHistory& history, std::int32_t n) {
  if (n < 3) return;
  float* h = history.values.data();
  float* first = h + 1;
  float* last = h + n;  // h[n] repeats h[1]; the block is h[1] .. h[n - 1]
  float* largest = first;
  for (float* p = first; p != last; ++p) {
    if (std::fabs(*p) > std::fabs(*largest)) largest = p;
  }
  std::rotate(first, largest, last);
  h[n] = h[1];
}

}  // namespace

void CountRainflowCycles(const ProblemDefinition& problem, const loading::SelectedLoading& loading,
                         common::loadingdb::StressHistory& history, RunState& run) {
  const std::int32_t n = RainflowPointCount(problem, loading, history);
  SizeCycleTables(history, n);
  const bool expanded = problem.loadingKind == loading_kind::kHistory &&
                        problem.savedLoadingKind > loading_kind::kHistory;
  if (expanded && n == history.reversalCount) StartAtTheLargestExtreme(history, n);
  // Rainflow counting, three-point rule of ASTM E1049-85 (CountRainflow).
  const float s = loading.scaleFactor;
  float* range = history.cycleRange.data();
  float* mean = history.cycleMean.data();
  std::int32_t j = 0;
  run.cyclesPerBlock =
      CountRainflow(history.values.data(), n, [&](float first, float second, std::int32_t) {
        ++j;
        range[j] = std::fabs((first - second) * s);
        mean[j] = (first + second) * s / 2.0f;
      });
}

}  // namespace kavro::engine
