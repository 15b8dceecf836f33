#include "kavro/engine/rainflow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
// to h[n + 1] (past the m turning points of the n points) and then from h[1] on (the upper part),
// behind the point being read. The stack is the lower part followed by the upper part.
class SplitStack {
 public:
  SplitStack(float* lower, std::int32_t lowerCount, std::int32_t lowerRoom, float* upper)
      : lower_(lower), tl_(lowerCount), room_(lowerRoom), upper_(upper) {}

  // Keeps p and counts the pairs that it closes (three-point rule, as CountRainflow). While the
  // three newest points lie in the upper part it is a plain stack there.
  template <typename OnCycle>
  [[gnu::always_inline]] void Push(float p, std::int32_t& cycles, OnCycle& onCycle) {
    if (tu_ == 0 && tl_ < room_) {
      // A plain stack in the lower part.
      lower_[tl_++] = p;
      while (tl_ >= 3) {
        const float newest = lower_[tl_ - 1];
        const float middle = lower_[tl_ - 2];
        const float oldest = lower_[tl_ - 3];
        const float y = std::fabs(newest - middle);
        const float x = std::fabs(middle - oldest);
        if (x > y) return;
        ++cycles;
        onCycle(oldest, middle);
        lower_[tl_ - 3] = newest;
        tl_ -= 2;
      }
      return;
    }
    upper_[tu_++] = p;
    for (;;) {
      if (tu_ >= 3) {
        const float newest = upper_[tu_ - 1];
        const float middle = upper_[tu_ - 2];
        const float oldest = upper_[tu_ - 3];
        const float y = std::fabs(newest - middle);
        const float x = std::fabs(middle - oldest);
        if (x > y) return;
        ++cycles;
        onCycle(oldest, middle);
        upper_[tu_ - 3] = newest;
        tu_ -= 2;
      } else if (!CloseAcross(cycles, onCycle)) {
        return;
      }
    }
  }

 private:
  // The three-point rule once, with the newest point in the upper part and one or both of the
  // two before it in the lower part: whether a pair closed (and left).
  template <typename OnCycle>
  [[gnu::noinline]] bool CloseAcross(std::int32_t& cycles, OnCycle& onCycle) {
    if (tl_ + tu_ < 3) return false;
    const float newest = At(0);
    const float middle = At(1);
    const float oldest = At(2);
    const float y = std::fabs(newest - middle);
    const float x = std::fabs(middle - oldest);
    if (x > y) return false;
    ++cycles;
    onCycle(oldest, middle);
    // The pair's two points leave; the newest takes the place of the older one.
    if (tu_ == 2) {
      upper_[0] = upper_[1];
      tu_ = 1;
      tl_ -= 1;
    } else {
      tl_ -= 2;
    }
    return true;
  }

 public:
  // Whether the stack lies in the lower part alone, a plain stack lower()[0 .. lowerCount()) that
  // may grow to lowerRoom() points.
  bool InLowerPart() const { return tu_ == 0; }
  float* lower() const { return lower_; }
  std::int32_t& lowerCount() { return tl_; }
  std::int32_t lowerRoom() const { return room_; }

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

// Whether none of h[from] to h[to - 1] is NaN: its bits, sign left off, above those of infinity.
inline bool NoneIsNaN(const float* h, std::int32_t from, std::int32_t to) {
  std::int32_t nan = 0;
  for (std::int32_t j = from; j < to; ++j) {
    const std::int32_t bits = std::bit_cast<std::int32_t>(h[j]) & 0x7fffffff;
    nan |= bits > 0x7f800000 ? 1 : 0;
  }
  return nan == 0;
}

// The turning points of h[1] to h[n], in place (TurningFilter), the first point of largest
// magnitude among them (its index into `largest`) and the lowest and highest point. The number
// kept.
//
// The points are read in blocks. Where no point is NaN, the rule of TurningFilter comes down to
// the direction of each step: a point equal to the one before it changes nothing, the last point
// kept moves on to the next point where the history goes on in the direction it came, and the
// next point is kept after it where the history turns; so every point is written to the place of
// the last point kept, that place advanced where the history turns, without a branch on the
// data. A block with a NaN goes one point at a time through the rule (KeepTurningPointsFrom).
std::int32_t KeepTurningPoints(float* h, std::int32_t n, std::int32_t& largest, float& low,
                               float& high) {
  largest = 1;
  low = high = n >= 1 ? h[1] : 0.0f;
  if (n < 2) return n;
  constexpr std::int32_t kBlock = 256;
  std::int32_t kept = 1;  // h[1..kept] are the turning points so far, h[kept] may move on
  std::int32_t i = 2;     // the next point to read
  std::uint8_t turns[kBlock];
  while (i <= n) {
    if (kept < 2) {  // no direction yet
      kept = KeepTurningPointsFrom(h, i, i, kept);
      ++i;
      continue;
    }
    const std::int32_t e = std::min(i + kBlock, n + 1);  // the block is h[i] to h[e - 1]
    const bool ordered =
        e - i == kBlock ? NoneIsNaN(h + i, 0, kBlock) : NoneIsNaN(h, i, e);
    if (!ordered || !(h[kept] == h[kept]) || !(h[kept - 1] == h[kept - 1])) {
      kept = KeepTurningPointsFrom(h, i, e - 1, kept);
      i = e;
      continue;
    }
    // h[kept] has the value of h[i - 1], and the history came to it going up or down.
    const bool up = h[kept] > h[kept - 1];
    std::int32_t k = kept;
    // A whole block where no point equals the one before it: the history turns at h[j - 1]
    // where the step into h[j] goes the other way than the step into h[j - 1], which the raw
    // points tell before any of them is written over (h[i - 2] may already be, so the first
    // step is compared with the direction kept). The turns are found for the block at once,
    // then the points written down without a comparison between them.
    std::int32_t equal = 1;
    if (e - i == kBlock && i >= 3) {
      const float* g = h + i;
      equal = 0;
      for (std::int32_t q = 0; q < kBlock; ++q) {
        equal |= g[q] == g[q - 1] ? 1 : 0;
        turns[q] = (g[q] > g[q - 1]) != (g[q - 1] > g[q - 2]) ? 1 : 0;
      }
      turns[0] = (g[0] > g[-1]) != up ? 1 : 0;
    }
    if (equal == 0) {
      const float* g = h + i;
      for (std::int32_t q = 0; q < kBlock; ++q) {
        k += turns[q];
        h[k] = g[q];  // k <= i + q: a place already read
      }
    } else {
      bool dir = up;
      float held = h[kept];
      float before = h[i - 1];
      for (std::int32_t j = i; j < e; ++j) {
        const float p = h[j];
        const bool same = p == before;
        const bool next = p > before;
        k += !same & (next != dir);
        held = same ? held : p;
        h[k] = held;  // k <= j: a place already read
        dir = same ? dir : next;
        before = p;
      }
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

// The cycle tables that a count fills: range |(first - second) scale| and mean
// (first + second) scale / 2 of each cycle, at index 1 on.
struct CycleTables {
  float* range;
  float* mean;
  float scale;
  std::int32_t count = 0;

  void Add(float first, float second) {
    ++count;
    range[count] = std::fabs((first - second) * scale);
    mean[count] = (first + second) * scale / 2.0f;
  }
};

// Lane 0 of a vector of four floats carries the points of the stack loop of ReadOntoStack, so
// that choosing between two points is a mask operation rather than a branch.
typedef float Float4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));

inline Float4 Magnitude(Float4 v) { return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & 0x7fffffff); }

// k, or 0 where k is below 0.
inline std::int32_t NotBelowZero(std::int32_t k) { return k & ~(k >> 31); }

// The loop of ReadOntoStack is a long run of mask operations, which take one instruction each
// with the three-operand and blend instructions of AVX and about four without: on x86-64 it is
// compiled for both and the processor's kind chosen when the program loads. Both give the same
// numbers (the same single-precision operations; none is fused).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define STACK_LOOP_CLONES __attribute__((target_clones("avx", "default")))
#else
#define STACK_LOOP_CLONES
#endif

// From this many points to read on, ReadOntoStack reads them without a branch on the data.
constexpr std::int32_t kStraightReadFrom = 8192;

// Reads in[0 .. count) onto the stack s[0 .. t) by the three-point rule (as CountRainflow) and
// adds each pair closed to the tables, until the stack would grow to `room` points. The number
// of points read. The stack as given closes no pair (as this function and SplitStack leave it).
// The stack and the tables are plain arrays here, with nothing called per cycle.
//
// Whether a point closes a pair, and how many, follows the load and cannot be foretold: on a
// random history a branch on it goes wrong about every other point. So a long sequence is read
// in steps that each take one of three ways chosen by masks, with the five newest points of the
// stack in registers: the newest pair closes (it leaves, the newest point moving down two
// places), or the next point closes the pair below it (it is read, and that pair leaves), or the
// next two points are read. Each step writes the cycle it closes (into place 0 of the tables,
// kept aside and given back, when it closes none) and the two newest points of the stack. A
// short sequence counted block after block is learnt by the branch predictor, and keeps the
// plain loop; so do the first and last points.
STACK_LOOP_CLONES
std::int32_t ReadOntoStack(float* s, std::int32_t& top, std::int32_t room, const float* in,
                           std::int32_t count, CycleTables& tables) {
  std::int32_t t = top;
  float* const range = tables.range;
  float* const mean = tables.mean;
  const float scale = tables.scale;
  std::int32_t j = tables.count;
  std::int32_t i = 0;
  // The pairs that the newest point closes.
  const auto settle = [&]() {
    while (t >= 3) {
      const float y = std::fabs(s[t - 1] - s[t - 2]);
      const float x = std::fabs(s[t - 2] - s[t - 3]);
      if (x > y) break;
      ++j;
      range[j] = std::fabs((s[t - 3] - s[t - 2]) * scale);
      mean[j] = (s[t - 3] + s[t - 2]) * scale / 2.0f;
      s[t - 3] = s[t - 1];
      t -= 2;
    }
  };
  if (count >= kStraightReadFrom) {
    const float range0 = range[0];
    const float mean0 = mean[0];
    const Float4 factor = {scale};
    while (count - i >= 4 && room - t >= 2) {
      if (t < 3) {  // too few points to close a pair
        s[t++] = in[i++];
        settle();
        continue;
      }
      // r0 the newest point, r4 the fifth newest (a place below the stack gives an unused value).
      Float4 r0 = {s[t - 1]};
      Float4 r1 = {s[t - 2]};
      Float4 r2 = {s[t - 3]};
      Float4 r3 = {s[NotBelowZero(t - 4)]};
      Float4 r4 = {s[NotBelowZero(t - 5)]};
      // p and q the next two points to read, chosen for the next step from them and the two
      // after them (p2, p3) with the rest, so that no step waits for a point read at a place
      // that it has just worked out.
      Float4 p = {in[i]};
      Float4 q = {in[i + 1]};
      do {
        const Float4 p2 = {in[i + 2]};
        const Float4 p3 = {in[i + 3]};
        const Float4 below5 = {s[NotBelowZero(t - 6)]};
        const Float4 below6 = {s[NotBelowZero(t - 7)]};
        // -1 where the newest pair r2, r1 closes; where p closes the pair r1, r0 (X >= Y, as
        // CountRainflow: not X < Y, so that a NaN closes as it does there).
        const Int4 a = ~(Magnitude(r1 - r2) > Magnitude(r0 - r1));
        const Int4 b = ~(Magnitude(r0 - r1) > Magnitude(p - r0));
        const Float4 n0 = a ? r0 : (b ? p : q);
        const Float4 n1 = a ? r3 : (b ? r2 : p);
        const Float4 n2 = a ? r4 : (b ? r3 : r0);
        const Float4 n3 = a ? below5 : (b ? r4 : r1);
        const Float4 n4 = a ? below6 : (b ? below5 : r2);
        const Float4 np = a ? p : (b ? q : p2);
        const Float4 nq = a ? q : (b ? p2 : p3);
        const Float4 first = a ? r2 : r1;
        const Float4 second = a ? r1 : r0;
        const std::int32_t closesNewest = -a[0];
        const std::int32_t closesNext = -b[0] & ~a[0] & 1;
        const std::int32_t closes = closesNewest | closesNext;
        const std::int32_t slot = (j + 1) & -closes;
        range[slot] = Magnitude((first - second) * factor)[0];
        mean[slot] = ((first + second) * factor / 2.0f)[0];
        j += closes;
        t += 2 - 4 * closesNewest - 3 * closesNext;  // -2, -1 or +2
        i += 2 - 2 * closesNewest - closesNext;      // 0, 1 or 2
        r0 = n0;
        r1 = n1;
        r2 = n2;
        r3 = n3;
        r4 = n4;
        p = np;
        q = nq;
        s[NotBelowZero(t - 2)] = r1[0];  // written over by r0 where the stack holds one point
        s[t - 1] = r0[0];
      } while (count - i >= 4 && room - t >= 2 && t >= 3);
    }
    range[0] = range0;
    mean[0] = mean0;
    settle();  // the pairs that the last point read still closes
  }
  for (; i < count && t < room; ++i) {
    s[t++] = in[i];
    settle();
  }
  tables.count = j;
  top = t;
  return i;
}

// A stress history stands for a block that repeats, and is counted as ASTM E1049-85 (5.4.4)
// counts a repeating history: reduced to its peaks and valleys, begun at the peak or valley of
// largest magnitude (the first such point) and closed with that point again, so that counting
// closes every cycle of the block, also those that close only where the block follows itself
// (the largest among them). A history that starts at its highest or lowest point and ends on
// that value is that count as it stands, and keeps its order. The three-point rule of
// CountRainflow counts the sequence so made, and its cycles are added to the tables in the order
// they close.
//
// One pass reduces h[1..n] to its m turning points in place and finds the largest; the count
// then reads them from the largest, h[L] to h[m], and round from h[1] to h[L] again, without
// turning the sequence round: only where h[m] meets h[1] can a point lie on the way or repeat,
// so those few go through TurningFilter, the others being peaks and valleys already. The stack
// lies in the sequence (SplitStack), and while it lies in its lower part the points are read
// onto it by ReadOntoStack. h[1] to h[n + 1] are rearranged (h[n + 1] is the caller's to keep);
// the number of cycles.
std::int32_t CountRepeatingHistory(float* h, std::int32_t n, CycleTables& tables) {
  std::int32_t largest = 1;
  float low = 0.0f;
  float high = 0.0f;
  const std::int32_t m = KeepTurningPoints(h, n, largest, low, high);
  if (m < 2) return 0;
  if ((h[1] == low || h[1] == high) && h[m] == h[1]) {
    // As CountRainflow counts h[1..m] (which stops where no pair can close any more).
    std::int32_t t = 0;
    ReadOntoStack(h + 1, t, m, h + 1, m, tables);
    return tables.count;
  }

  const std::int32_t L = largest;
  // h[L] to h[m - 1]: the stack from h[L] on, never ahead of the point being read.
  std::int32_t t = 0;
  ReadOntoStack(h + L, t, m - L, h + L, m - L, tables);
  // The rest, h[m], h[1], ..., h[L], round the end of the history.
  // The lower part may grow up to h[n + 1]: h[m + 1] to h[n] are free once the turning points
  // are kept, and h[n + 1] is the caller's to give back.
  SplitStack stack(h + L, t, n + 2 - L, h + 1);
  std::int32_t cycles = 0;  // counted through the stack, added to the tables as they close
  const auto onCycle = [&](float first, float second) { tables.Add(first, second); };
  TurningFilter filter;
  const auto emit = [&](float p) __attribute__((always_inline)) {
    stack.Push(p, cycles, onCycle);
  };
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
  // and every point after it is a peak or valley between its own neighbours: the points handed
  // on are what the filter holds after h[2], then h[3] to h[L].
  const std::int32_t filtered = std::min<std::int32_t>(L, 2);
  for (std::int32_t i = 1; i <= filtered; ++i) filter.Add(h[i], emit);
  emit(filter.held);
  std::int32_t i = filtered + 1;
  while (i <= L) {
    if (stack.InLowerPart()) {
      i += ReadOntoStack(stack.lower(), stack.lowerCount(), stack.lowerRoom(), h + i, L + 1 - i,
                         tables);
      if (i > L) break;
    }
    emit(h[i]);
    ++i;
  }
  return tables.count;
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
  CycleTables tables{history.cycleRange.data(), history.cycleMean.data(), loading.scaleFactor};
  if (repeating) {
    const auto after = static_cast<std::size_t>(n) + 1;
    if (history.values.size() <= after) history.values.resize(after + 1, 0.0f);
    beyond = history.values[after];
    run.cyclesPerBlock = CountRepeatingHistory(history.values.data(), n, tables);
    history.values[after] = beyond;
  } else {
    const auto onCycle = [&](float first, float second, std::int32_t) {
      tables.Add(first, second);
    };
    run.cyclesPerBlock = CountRainflow(history.values.data(), points, onCycle);
  }
}

}  // namespace kavro::engine
