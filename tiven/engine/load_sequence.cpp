#include "tiven/engine/load_sequence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/numeric/swap_values.h"
#include "platform/runtime/rounding.h"

namespace tiven::engine {
namespace {

// Room for points 0..last.
template <typename T>
void EnsureSize(std::vector<T>& values, int last) {
  if (static_cast<int>(values.size()) < last + 1) values.resize(static_cast<std::size_t>(last) + 1);
}

int WholePoints(float pointCount) { return static_cast<int>(std::lround(pointCount)); }

// Turns every level to start with its other point: seq(1)<->seq(2), seq(3)<->seq(4), ...
void SwapPairs(std::vector<float>& seq, int n) {
  for (int i = 1; i + 1 <= n; i += 2) common::numeric::SwapValues(seq[i], seq[i + 1]);
}

// A block is repeated: the level built last is followed by the level built first. Rainflow
// counting of a repeating block begins at its largest peak or valley (ASTM E1049-85, rainflow
// counting of a repeating history), and the start point of the sequence is that extreme, the
// extreme of the largest level. The levels are turned round, in the order in which they
// repeat, so that the largest level is built last and the sequence ends where it starts: every
// level then closes one loop of its own range. Otherwise the sequence ends short of its
// extreme and its last level closes no loop of its own (60, 100, 90 about a zero mean closes
// loops of 60, 100 and 95, none of 90; from a minimum the start closes the largest range a
// second time). A record listed from its largest level down is built with the largest level
// last and stays as built. The pairs of points move; the cycles and ranges stay in their slots
// (the damage chart pairs the slots with the levels).
void EndWithTheLargestLevel(NotchLoadSequence& sequence, int builtLevels) {
  int largest = 0;
  for (int k = 1; k <= builtLevels; ++k) {
    if (largest == 0 || sequence.levelRange[k] >= sequence.levelRange[largest]) largest = k;
  }
  if (largest == 0 || largest == builtLevels) return;
  auto first = sequence.seq.begin() + 1;
  std::rotate(first, first + 2 * largest, first + 2 * builtLevels);
}

}  // namespace

bool BuildLoadSequence(const NotchProblemDefinition& problem, const NotchData& notch,
                       const databases::NotchSelectedLoading& loading,
                       const simulation::NotchSimulationState& simulation,
                       NotchLoadSequence& sequence) {
  const bool spectrum = problem.loadingKind == loading_kind::kSpectrum;
  const bool constant = problem.loadingKind == loading_kind::kConstant;
  if (!spectrum && !constant) return false;

  const int levels =
      constant ? 1 : std::clamp<int>(loading.levelCount, 0, databases::kMaxLoadingLevels);
  sequence.levelsInUse = static_cast<std::int16_t>(levels);
  EnsureSize(sequence.seq, 2 * levels + 4);  // the shift, the insertion and the closing point
  EnsureSize(sequence.cyc, levels + 1);
  sequence.levelRange.assign(spectrum ? static_cast<std::size_t>(levels) + 1 : 0, 0.0);
  auto& seq = sequence.seq;
  float smax = -1e10f;
  float smin = 1e10f;
  int b = 1;

  // Last level first.
  const double d = loading.rangeCode;
  for (int l = levels; l >= 1; --l) {
    if (spectrum && !(loading.levelCycles[l] > 0)) continue;  // its slot is reused
    const double r =
        static_cast<double>(loading.range) * loading.levelValues[l] / loading.referenceRange;
    seq[b + 1] = static_cast<float>(loading.base + r / d);          // peak
    seq[b] = static_cast<float>(loading.base + (r / d) * (1 - d));  // valley
    if (spectrum) {
      sequence.cyc[(b + 1) / 2] = platform::runtime::CLng(loading.levelCycles[l]);
      // Differences of two single values are exact in double: a loop between these two
      // values, or copies of them, has exactly this range.
      sequence.levelRange[(b + 1) / 2] = std::fabs(static_cast<double>(seq[b + 1]) - seq[b]);
      smax = std::max({smax, seq[b + 1], seq[b]});
      smin = std::min({smin, seq[b + 1], seq[b]});
    } else {
      sequence.cyc[(b + 1) / 2] = 1;
      smin = seq[b];
      smax = seq[b + 1];
    }
    b += 2;
  }

  int n = b - 1;
  if (spectrum) {
    sequence.levelRange.resize(static_cast<std::size_t>(n / 2) + 1);
    EndWithTheLargestLevel(sequence, n / 2);
  }
  if (n == 0) {
    // No level with cycles: there is no sequence, and no extreme to start it from.
    sequence.pointCount = 0;
    sequence.savedPointCount = 0;
    sequence.smax = 0;
    sequence.smin = 0;
    return false;
  }
  sequence.smax = smax;
  sequence.smin = smin;
  const float sr = notch.residualStress;

  // Start point and orientation.
  if ((sr > 0 && smax > 0) || (sr == 0 && std::fabs(smax) >= std::fabs(smin)) ||
      (sr < 0 && smin >= 0)) {
    seq[0] = smax;
    if (sr > 0 && std::fabs(smin) > std::fabs(smax)) SwapPairs(seq, n);
  } else if ((sr <= 0 && smin < 0) || (sr > 0 && smax <= 0)) {
    seq[0] = smin;
    if ((sr <= 0 && std::fabs(smin) >= std::fabs(smax)) || (sr > 0 && smax <= 0)) {
      SwapPairs(seq, n);
    }
  }

  // The start point becomes seq(1).
  for (int i = n + 1; i >= 1; --i) seq[i] = seq[i - 1];
  ++n;

  // Second point.
  bool insert = false;
  float v = 0;
  if (sr > 0 && std::fabs(smin) > std::fabs(smax) && smax > 0) {
    insert = true;
    v = smin;
  } else if (sr < 0 && std::fabs(smin) < std::fabs(smax) && smin < 0) {
    insert = true;
    v = smax;
  }
  if (insert) {
    for (int i = n + 1; i >= 3; --i) seq[i] = seq[i - 1];
    seq[2] = v;
    ++n;
  }

  // The counts of the built sequence. The cycles of the sequence are the damage chart's: it
  // pairs them with the levels. The quick pass of the Fast Simulation Algorithm builds a
  // constant amplitude of its own on the reference sample of a simulation, which must not
  // replace those of the loading analysed; in a deterministic run there is no quick pass, so a
  // constant amplitude sets them whatever the switch says (it is on from the start), or the
  // chart would find no bar for its one level.
  sequence.pointCount = static_cast<float>(n);
  sequence.savedPointCount = sequence.pointCount;
  if (simulation.sampleCounter == 0 &&
      (problem.loadingKind < loading_kind::kConstant || simulation.fastSimulation == 0 ||
       problem.runKind == run_kind::kDeterministic)) {
    sequence.sequenceCycles = (sequence.pointCount - 1) / 2;
  }
  return true;
}

void ReorderHistoryFromPeak(const NotchData& notch, const databases::NotchSelectedLoading& loading,
                            NotchLoadSequence& sequence) {
  int n = WholePoints(sequence.pointCount);
  if (n < 0) return;
  EnsureSize(sequence.seq, n + 2);
  auto& seq = sequence.seq;
  const float sr = notch.residualStress;
  const float kMin = loading.scaleMin;

  if (n > 3) {
    // A history or a spectrum of two or more levels: the extreme that opposes the first load
    // goes in front, in the record's scale, and the sequence ends where it starts.
    if (sr < 0 && sequence.smin < 0) {
      seq[0] = sequence.smin / kMin;
    } else if (sr > 0 && sequence.smax > 0) {
      seq[0] = sequence.smax / kMin;
    }
    ++n;
    for (int i = n; i >= 1; --i) seq[i] = seq[i - 1];
    ++n;
    seq[n] = seq[1];
  } else if (n % 2 == 1) {
    // The closed three-point sequence of the scaling pass: rotate it to start at the first
    // point at or beyond the extreme opposite to its first point, then close it again.
    --n;
    int j = 0;
    for (int k = 1; k <= n && j == 0; ++k) {
      const bool beyond =
          kMin * seq[1] > 0 ? kMin * seq[k] <= sequence.smin : kMin * seq[k] >= sequence.smax;
      if (beyond) j = k;
    }
    if (j > 1) {
      const std::vector<float> old(seq.begin(), seq.begin() + n + 1);
      for (int k = 1; k < j; ++k) seq[k + n - j + 1] = old[k];
      for (int k = j; k <= n; ++k) seq[k - j + 1] = old[k];
    }
    ++n;
    seq[n] = seq[1];
  } else {
    // A single cycle: Smin goes in front.
    for (int i = n; i >= 1; --i) seq[i + 1] = seq[i];
    seq[1] = sequence.smin;
    ++n;
  }
  sequence.pointCount = static_cast<float>(n);
}

}  // namespace tiven::engine
