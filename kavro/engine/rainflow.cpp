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

// The turning points of h[1] to h[n], in place (ASTM E1049-85: the history is reduced to its
// peaks and valleys before it is counted): a point equal to the one kept before it is merged
// with it, and a point on the way from the one kept before it to the next is dropped, the
// excursion going on through it. The first and the last point stay. The number kept.
std::int32_t KeepTurningPoints(float* h, std::int32_t n) {
  if (n < 2) return n;
  std::int32_t kept = 1;  // h[1..kept] are the turning points so far
  for (std::int32_t i = 2; i <= n; ++i) {
    const float p = h[i];
    if (p == h[kept]) continue;
    // Differences of two single values are exact in double.
    if (kept >= 2 &&
        (static_cast<double>(h[kept]) - h[kept - 1]) * (static_cast<double>(p) - h[kept]) > 0) {
      h[kept] = p;
    } else {
      h[++kept] = p;
    }
  }
  return kept;
}

// A stress history stands for a block that repeats, and is counted as ASTM E1049-85 (5.4.4)
// counts a repeating history: reduced to its peaks and valleys, begun at the peak or valley of
// largest magnitude (the first such point) and closed with that point again, so that counting
// closes every cycle of the block, also those that close only where the block follows itself
// (the largest among them). A history that starts at its highest or lowest point and ends on
// that value is that count as it stands, and keeps its order. Rearranges h[1] onwards and
// returns the number of points to count, at most n + 1 (h[n + 1] is the caller's to keep).
std::int32_t CloseTheRepeatingBlock(float* h, std::int32_t n) {
  std::int32_t m = KeepTurningPoints(h, n);
  if (m < 2) return m;
  float* first = h + 1;
  float* end = h + 1 + m;
  const auto [low, high] = std::minmax_element(first, end);
  if ((h[1] == *low || h[1] == *high) && h[m] == h[1]) return m;
  float* largest = first;
  for (float* p = first; p != end; ++p) {
    if (std::fabs(*p) > std::fabs(*largest)) largest = p;
  }
  std::rotate(first, largest, end);
  h[m + 1] = h[1];
  // Where the end of the history meets its start, a point may now lie on the way or repeat.
  return KeepTurningPoints(h, m + 1);
}

}  // namespace

void CountRainflowCycles(const ProblemDefinition& problem, const loading::SelectedLoading& loading,
                         common::loadingdb::StressHistory& history, RunState& run) {
  const std::int32_t n = RainflowPointCount(problem, loading, history);
  SizeCycleTables(history, n);
  const bool expanded = problem.loadingKind == loading_kind::kHistory &&
                        problem.savedLoadingKind > loading_kind::kHistory;
  std::int32_t points = n;
  float beyond = 0.0f;  // h[n + 1], which closing a history may take and is given back
  const bool repeating = !expanded && n > 0;  // a history, closed as a repeating block
  if (expanded && n == history.reversalCount) StartAtTheLargestExtreme(history, n);
  if (repeating) {
    const auto after = static_cast<std::size_t>(n) + 1;
    if (history.values.size() <= after) history.values.resize(after + 1, 0.0f);
    beyond = history.values[after];
    points = CloseTheRepeatingBlock(history.values.data(), n);
  }
  // Rainflow counting, three-point rule of ASTM E1049-85 (CountRainflow).
  const float s = loading.scaleFactor;
  float* range = history.cycleRange.data();
  float* mean = history.cycleMean.data();
  std::int32_t j = 0;
  run.cyclesPerBlock =
      CountRainflow(history.values.data(), points, [&](float first, float second, std::int32_t) {
        ++j;
        range[j] = std::fabs((first - second) * s);
        mean[j] = (first + second) * s / 2.0f;
      });
  if (repeating) history.values[static_cast<std::size_t>(n) + 1] = beyond;
}

}  // namespace kavro::engine
