// The reversal sequence of a loading and its rainflow cycles.
//
// ExpandSpectrumToReversals writes a block spectrum or a constant amplitude out as peaks and
// valleys, so that the cycle-by-cycle and block-repetition modes treat every loading as a
// stress history. CountRainflowCycles reduces a reversal sequence to full cycles, each with its
// range and mean (rainflow counting after Matsuishi and Endo, 1968, in the three-point form of
// ASTM E1049-85, but with full cycles only, see CountRainflow). CountRainflowOnce counts a
// sequence taken once, with the standard's half cycles (the Python module's count).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kavro/records/engine_records.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"

namespace kavro::engine {

// Counts the full rainflow cycles of h[1] to h[n] in place; h[0] stands ahead of the points and
// is never compared. For every cycle it calls onCycle(first, second, k) with the two points of
// the pair in the order of the sequence and the index k of the reversal that closed it; cycles
// are reported in the order they close. Returns the number of cycles.
//
// The rules of this counting: a pair is counted as soon as its range is not larger than the
// range that follows it (equal ranges count), and it is never compared with the range ahead of
// it; the first point may belong to a counted pair (this counter takes the sequence as given:
// CountRainflowCycles below first closes a repeating block); ranges are compared in single
// precision; there are no half cycles.
// Counting ends when fewer than three points of the history remain, or at the end of the
// sequence, where the residue of ranges that keep falling is left uncounted.
//
// The points still in play are kept at the front of the sequence, h[1] to h[t], as a stack that
// never overtakes the point being read; a counted pair is taken off by moving the newest point
// down two places, so a removal costs the same however many points are in play. The sequence is
// destroyed. h must hold at least n + 1 values; nothing is allocated.
template <typename OnCycle>
std::int32_t CountRainflow(float* h, std::int32_t n, OnCycle&& onCycle) {
  std::int32_t t = 0;  // points in play
  std::int32_t cycles = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    h[++t] = h[k];
    while (t >= 3) {
      const float y = std::fabs(h[t] - h[t - 1]);      // the newest range
      const float x = std::fabs(h[t - 1] - h[t - 2]);  // the range before it
      if (x > y) break;
      ++cycles;
      onCycle(h[t - 2], h[t - 1], k);
      h[t - 2] = h[t];
      t -= 2;
      if (n - (k - t) < 3) return cycles;  // fewer than three points left of the history
    }
  }
  return cycles;  // the end of the sequence: the residue stays uncounted
}

// The turning points of h[1] to h[n], in place, as a history is reduced before it is counted
// (CountRainflowCycles): a point equal to the one kept before it is merged with it, a point on
// the way from the one kept before it to the next is dropped; the first and the last point stay.
// The number kept.
std::int32_t ReduceToTurningPoints(float* h, std::int32_t n);

// The rainflow count of a sequence taken once, not as a block that repeats (ASTM E1049-85,
// 5.4.4, steps 1 to 6, with half cycles): h[1] to h[n] reduced to their turning points
// (ReduceToTurningPoints), then read a point at a time. With X the newest range and Y the one
// before it (the standard's names), X >= Y counts Y: as one cycle, its two points discarded, or,
// when Y holds the starting point, as half a cycle, the starting point discarded and the next
// point becoming the start. Each range left at the end (the residue) counts as half a cycle.
// Calls onCycle(first, second, count) for each, the points in the order of the sequence and
// count 1 or 0.5, in the order counted, the residue last in its order. Ranges are compared in
// single precision. The sequence is destroyed; h[0] is not used.
template <typename OnCycle>
void CountRainflowOnce(float* h, std::int32_t n, OnCycle&& onCycle) {
  const std::int32_t m = ReduceToTurningPoints(h, n);
  std::int32_t s = 1;  // the starting point, at the bottom of the points in play h[s] to h[t]
  std::int32_t t = 0;
  for (std::int32_t k = 1; k <= m; ++k) {
    h[++t] = h[k];
    while (t - s >= 2) {
      const float x = std::fabs(h[t] - h[t - 1]);
      const float y = std::fabs(h[t - 1] - h[t - 2]);
      if (x < y) break;
      if (t - 2 == s) {
        onCycle(h[s], h[s + 1], 0.5f);
        ++s;
      } else {
        onCycle(h[t - 2], h[t - 1], 1.0f);
        h[t - 2] = h[t];
        t -= 2;
      }
    }
  }
  for (std::int32_t i = s; i < t; ++i) onCycle(h[i], h[i + 1], 0.5f);
}

// The number of points that rainflow counting works through: the history point count of the
// selected record, or, for a spectrum or constant amplitude that the pass expanded into
// reversals, the reversal count of the expansion (a record without history has no points, and
// counting must see the whole expanded block). Limited to what the sequence holds.
// Asked before every cycle-by-cycle step, so defined here.
inline std::int32_t RainflowPointCount(const ProblemDefinition& problem,
                                       const loading::SelectedLoading& loading,
                                       const common::loadingdb::StressHistory& history) {
  const bool expanded = problem.loadingKind == loading_kind::kHistory &&
                        problem.savedLoadingKind > loading_kind::kHistory;
  const std::int64_t n =
      expanded ? history.reversalCount : loading.recordPoints[loading::RecordIndex(loading)];
  const std::int64_t last = static_cast<std::int64_t>(history.values.size()) - 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, std::max<std::int64_t>(last, 0)));
}

// Makes the cycle tables big enough for the cycles that n points can give (index 0 unused).
// They only grow, so a run sizes them once before counting.
void SizeCycleTables(common::loadingdb::StressHistory& history, std::int32_t pointCount);

// Writes the reversals of one block into history.values[1 .. 2T + 1] (T the cycles of the
// block): level by level from the last level to the first, peak and valley for every cycle,
// and h[2T + 1] = h[1] closing the block. Sets the reversal count and the loading's smax and
// smin to the extremes of the sequence. A constant amplitude uses level 1 alone. The sequence
// grows when it is too short for the block.
void ExpandSpectrumToReversals(const ProblemDefinition& problem, loading::SelectedLoading& loading,
                               common::loadingdb::StressHistory& history);

// Counts the rainflow cycles of the reversal sequence (rearranging it) into the cycle tables:
// range |(h1 - h2) s| and mean (h1 + h2) s / 2 with s the history scaling factor. The cycles per
// block become the number of cycles. Both kinds of sequence are counted as a repeating block
// (ASTM E1049-85, 5.4.4), so that the tables hold every cycle of the block, also those that
// close only where the block follows itself: a block that the pass expanded
// (ExpandSpectrumToReversals) from its point of largest magnitude round to it again; a history
// first reduced to its peaks and valleys (a point on the way between two of them dropped, equal
// neighbours merged), then, unless it starts at its highest or lowest point and ends on that
// value, turned round to start at its point of largest magnitude and closed with it. The
// record's history keeps every point (the pass copies it back after the run); h[n + 1] is
// given back as it was.
void CountRainflowCycles(const ProblemDefinition& problem, const loading::SelectedLoading& loading,
                         common::loadingdb::StressHistory& history, RunState& run);

}  // namespace kavro::engine
