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

// The points still in play while a repeating history is counted from a point of its middle
// (CountRepeatingHistory), kept in the sequence itself without a second buffer. The count reads
// h[L] to h[m] first, and its stack lies from h[L] on (the lower part), never ahead of the point
// being read; it then reads h[1] to h[L], and the points it keeps go on above the lower part up
// to h[m + 1] and then from h[1] on (the upper part), behind the point being read. The stack is
// the lower part followed by the upper part.
class SplitStack {
 public:
  SplitStack(float* lower, std::int32_t lowerCount, std::int32_t lowerRoom, float* upper)
      : lower_(lower), tl_(lowerCount), room_(lowerRoom), upper_(upper) {}

  // Keeps p and counts the pairs that it closes (three-point rule, as CountRainflow).
  template <typename OnCycle>
  void Push(float p, std::int32_t k, std::int32_t& cycles, OnCycle& onCycle) {
    if (tu_ == 0 && tl_ < room_) {
      lower_[tl_++] = p;
    } else {
      upper_[tu_++] = p;
    }
    while (tl_ + tu_ >= 3) {
      const float newest = At(0);
      const float middle = At(1);
      const float oldest = At(2);
      const float y = std::fabs(newest - middle);
      const float x = std::fabs(middle - oldest);
      if (x > y) break;
      ++cycles;
      onCycle(oldest, middle, k);
      // The pair's two points leave; the newest takes the place of the older one.
      if (tu_ >= 3) {
        upper_[tu_ - 3] = upper_[tu_ - 1];
        tu_ -= 2;
      } else if (tu_ == 0) {
        lower_[tl_ - 3] = lower_[tl_ - 1];
        tl_ -= 2;
      } else if (tu_ == 2) {
        upper_[0] = upper_[1];
        tu_ = 1;
        tl_ -= 1;
      } else {
        tl_ -= 2;
      }
    }
  }

 private:
  // The point `fromTop` places below the newest.
  float At(std::int32_t fromTop) const {
    return fromTop < tu_ ? upper_[tu_ - 1 - fromTop] : lower_[tl_ - 1 - (fromTop - tu_)];
  }

  float* lower_;
  std::int32_t tl_;
  std::int32_t room_;
  float* upper_;
  std::int32_t tu_ = 0;
};

// The reduction of a sequence to its peaks and valleys (ASTM E1049-85), a point at a time: a
// point equal to the one kept before it is merged with it, and a point on the way from the one
// kept before it to the next is dropped, the excursion going on through it; the first and the
// last point stay. The last point kept may still move on, so it is handed on (`emit`) only when
// the next point turns away from it.
struct TurningFilter {
  float before = 0.0f;  // the point handed on last
  float held = 0.0f;    // the last point kept, not yet handed on
  std::int32_t kept = 0;

  template <typename Emit>
  void Add(float p, Emit& emit) {
    if (kept == 0) {
      held = p;
      kept = 1;
      return;
    }
    if (p == held) return;
    // Differences of two single values are exact in double.
    if (kept >= 2 && (static_cast<double>(held) - before) * (static_cast<double>(p) - held) > 0) {
      held = p;
      return;
    }
    emit(held);
    before = held;
    held = p;
    ++kept;
  }
};

// The turning points among h[from] to h[to], in place, as TurningFilter keeps them a point at a
// time, with h[1] to h[kept] kept before them (h[kept] the last point kept, which may still move
// on). The number kept.
std::int32_t KeepTurningPointsFrom(float* h, std::int32_t from, std::int32_t to,
                                   std::int32_t kept) {
  for (std::int32_t i = from; i <= to; ++i) {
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

// Whether h[j - 1] and h[j] differ and are ordered (no NaN) for every j from `from` to to - 1.
inline bool NeighboursDiffer(const float* h, std::int32_t from, std::int32_t to) {
  bool differ = true;
  for (std::int32_t j = from; j < to; ++j) differ &= (h[j - 1] < h[j]) | (h[j - 1] > h[j]);
  return differ;
}

// The turning points of h[1] to h[n], in place (TurningFilter), the first point of largest
// magnitude among them (its index into `largest`) and the lowest and highest point. The number
// kept.
//
// The points are read in blocks. In a block where no point equals the one before it (and none is
// NaN), the rule of TurningFilter comes down to the direction of each step: the last point kept
// moves on to the next point where the history goes on in the direction it came, and the next
// point is kept after it where the history turns; so every point is written to the place of the
// last point kept, that place advanced where the history turns, without a branch on the data. A
// block with equal neighbours goes one point at a time through the rule (KeepTurningPointsFrom),
// which merges them.
std::int32_t KeepTurningPoints(float* h, std::int32_t n, std::int32_t& largest, float& low,
                               float& high) {
  largest = 1;
  low = high = n >= 1 ? h[1] : 0.0f;
  if (n < 2) return n;
  constexpr std::int32_t kBlock = 256;
  std::int32_t kept = 1;  // h[1..kept] are the turning points so far, h[kept] may move on
  std::int32_t i = 2;     // the next point to read
  while (i <= n) {
    if (kept < 2) {  // no direction yet
      kept = KeepTurningPointsFrom(h, i, i, kept);
      ++i;
      continue;
    }
    const std::int32_t e = std::min(i + kBlock, n + 1);  // the block is h[i] to h[e - 1]
    const bool differ =
        e - i == kBlock ? NeighboursDiffer(h + i, 0, kBlock) : NeighboursDiffer(h, i, e);
    if (!differ) {
      kept = KeepTurningPointsFrom(h, i, e - 1, kept);
      i = e;
      continue;
    }
    // h[kept] has the value of h[i - 1], and the history came to it going up or down.
    bool up = h[kept] > h[kept - 1];
    std::int32_t k = kept;
    for (std::int32_t j = i; j < e; ++j) {
      const float p = h[j];
      const bool next = p > h[j - 1];  // h[j - 1] is still as read: k <= j - 1 before this
      k += next != up;
      h[k] = p;
      up = next;
    }
    kept = k;
    i = e;
  }
  // Every point not kept lies strictly between two that are, so the extremes and the first
  // point of largest magnitude are those of the points kept.
  float most = std::fabs(h[1]);
  float lo = low, hi = high;
  for (std::int32_t k = 2; k <= kept; ++k) {
    const float p = h[k];
    lo = std::min(lo, p);
    hi = std::max(hi, p);
    if (std::fabs(p) > most) {
      most = std::fabs(p);
      largest = k;
    }
  }
  low = lo;
  high = hi;
  return kept;
}

// A stress history stands for a block that repeats, and is counted as ASTM E1049-85 (5.4.4)
// counts a repeating history: reduced to its peaks and valleys, begun at the peak or valley of
// largest magnitude (the first such point) and closed with that point again, so that counting
// closes every cycle of the block, also those that close only where the block follows itself
// (the largest among them). A history that starts at its highest or lowest point and ends on
// that value is that count as it stands, and keeps its order. The three-point rule of
// CountRainflow counts the sequence so made, and its cycles are reported in the order they
// close.
//
// One pass reduces h[1..n] to its m turning points in place and finds the largest; the count
// then reads them from the largest, h[L] to h[m], and round from h[1] to h[L] again, without
// turning the sequence round: only where h[m] meets h[1] can a point lie on the way or repeat,
// so those few go through TurningFilter, the others being peaks and valleys already. The stack
// lies in the sequence (SplitStack). h[1] to h[n + 1] are rearranged (h[n + 1] is the caller's
// to keep); the number of cycles.
template <typename OnCycle>
std::int32_t CountRepeatingHistory(float* h, std::int32_t n, OnCycle&& onCycle) {
  std::int32_t largest = 1;
  float low = 0.0f;
  float high = 0.0f;
  const std::int32_t m = KeepTurningPoints(h, n, largest, low, high);
  if (m < 2) return 0;
  if ((h[1] == low || h[1] == high) && h[m] == h[1]) return CountRainflow(h, m, onCycle);

  const std::int32_t L = largest;
  std::int32_t cycles = 0;
  // h[L] to h[m - 1]: the three-point rule over a stack from h[L] on, as CountRainflow counts.
  float* s = h + L - 1;  // the stack is s[1..t]
  std::int32_t t = 0;
  std::int32_t k = 0;  // the points read
  for (std::int32_t i = L; i < m; ++i) {
    s[++t] = h[i];
    ++k;
    while (t >= 3) {
      const float y = std::fabs(s[t] - s[t - 1]);
      const float x = std::fabs(s[t - 1] - s[t - 2]);
      if (x > y) break;
      ++cycles;
      onCycle(s[t - 2], s[t - 1], k);
      s[t - 2] = s[t];
      t -= 2;
    }
  }
  // The rest, h[m], h[1], ..., h[L], round the end of the history.
  SplitStack stack(h + L, t, m + 2 - L, h + 1);
  TurningFilter filter;
  const auto emit = [&](float p) { stack.Push(p, ++k, cycles, onCycle); };
  if (L < m) {
    // h[m - 1] turns at h[m]: kept, with nothing to merge.
    filter.kept = 2;
    filter.before = h[m - 1];
    filter.held = h[m];
  } else {
    filter.kept = 1;
    filter.held = h[m];
  }
  // h[1] and h[2] go through the filter; h[3] on turns away from h[2] as it did in the history,
  // and every point after it is a peak or valley between its own neighbours.
  const std::int32_t filtered = std::min<std::int32_t>(L, 2);
  for (std::int32_t i = 1; i <= filtered; ++i) filter.Add(h[i], emit);
  for (std::int32_t i = filtered + 1; i <= L; ++i) {
    const float p = h[i];
    emit(filter.held);
    filter.held = p;
  }
  emit(filter.held);
  return cycles;
}

}  // namespace

std::int32_t ReduceToTurningPoints(float* h, std::int32_t n) {
  std::int32_t largest = 1;
  float low = 0.0f;
  float high = 0.0f;
  return KeepTurningPoints(h, n, largest, low, high);
}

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
  // Rainflow counting, three-point rule of ASTM E1049-85 (CountRainflow).
  const float s = loading.scaleFactor;
  float* range = history.cycleRange.data();
  float* mean = history.cycleMean.data();
  std::int32_t j = 0;
  const auto onCycle = [&](float first, float second, std::int32_t) {
    ++j;
    range[j] = std::fabs((first - second) * s);
    mean[j] = (first + second) * s / 2.0f;
  };
  if (repeating) {
    const auto after = static_cast<std::size_t>(n) + 1;
    if (history.values.size() <= after) history.values.resize(after + 1, 0.0f);
    beyond = history.values[after];
    run.cyclesPerBlock = CountRepeatingHistory(history.values.data(), n, onCycle);
    history.values[after] = beyond;
  } else {
    run.cyclesPerBlock = CountRainflow(history.values.data(), points, onCycle);
  }
}

}  // namespace kavro::engine
