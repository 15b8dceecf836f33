#include "kavro/engine/rainflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "kavro/engine/tests/repeating_rainflow.h"

namespace kavro::engine {
namespace {

// ---- Expansion of a spectrum into reversals

struct Spectrum {
  ProblemDefinition problem;
  loading::SelectedLoading loading;
  common::loadingdb::StressHistory history;
  // Record 1: level 1 value 1 with 2 cycles, level 2 value 0.5 with 1 cycle; range 100 about
  // S2 = 0.
  explicit Spectrum(std::int16_t rangeMode) {
    problem.loadingKind = loading_kind::kSpectrum;
    loading.record = 1;
    loading.recordLevels[1] = 2;
    loading.levelValue[1] = 1.0f;
    loading.levelCycles[1] = 2;
    loading.levelValue[2] = 0.5f;
    loading.levelCycles[2] = 1;
    loading.range = 100;
    loading.mean = 0;
    loading.rangeMode = rangeMode;
  }
  std::vector<float> Reversals() const {
    return {history.values.begin() + 1, history.values.begin() + 1 + history.reversalCount};
  }
};

TEST(ExpandSpectrumToReversals, WritesTheLastLevelFirstAndClosesTheBlock) {
  // q = 1: peak S2 + 100 v, valley S2. Level 2 (50/0) once, then level 1 (100/0) twice, then
  // h[1] again.
  Spectrum s(1);
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  EXPECT_EQ(s.Reversals(), (std::vector<float>{50, 0, 100, 0, 100, 0, 50}));
  EXPECT_EQ(s.history.reversalCount, 7);
  EXPECT_EQ(s.loading.smax, 100.0f);
  EXPECT_EQ(s.loading.smin, 0.0f);
}

TEST(ExpandSpectrumToReversals, CentresTheRangeOnTheMeanWithRangeMode2) {
  // q = 2: peak S2 + 100 v / 2, valley S2 - 100 v / 2.
  Spectrum s(2);
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  EXPECT_EQ(s.Reversals(), (std::vector<float>{25, -25, 50, -50, 50, -50, 25}));
  EXPECT_EQ(s.loading.smax, 50.0f);
  EXPECT_EQ(s.loading.smin, -50.0f);
}

TEST(ExpandSpectrumToReversals, AConstantAmplitudeUsesLevel1Alone) {
  // S2 = 20 is the minimum: peak 120, valley 20, three cycles; the record's five levels and the
  // cycles of level 2 are not used.
  Spectrum s(1);
  s.problem.loadingKind = loading_kind::kConstant;
  s.loading.recordLevels[1] = 5;
  s.loading.levelCycles[1] = 3;
  s.loading.mean = 20;
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  EXPECT_EQ(s.Reversals(), (std::vector<float>{120, 20, 120, 20, 120, 20, 120}));
  EXPECT_EQ(s.loading.smax, 120.0f);
  EXPECT_EQ(s.loading.smin, 20.0f);
}

TEST(ExpandSpectrumToReversals, ASpectrumWithoutCyclesLeavesOneReversal) {
  Spectrum s(1);
  s.loading.levelCycles[1] = 0;
  s.loading.levelCycles[2] = -4;  // fewer than none adds nothing either
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  EXPECT_EQ(s.history.reversalCount, 1);
  EXPECT_EQ(s.loading.smax, -1e10f);
  EXPECT_EQ(s.loading.smin, 1e10f);
}

TEST(ExpandSpectrumToReversals, RoundsTheLevelCountHalvesToEven) {
  // Three levels of one cycle each, values 1, 0.5 and 0.25 of 100 about 0 (q = 1).
  struct Case {
    float levels;
    std::vector<float> reversals;
  };
  const Case cases[] = {
      {2.5f, {50, 0, 100, 0, 50}},         // 2 levels
      {2.6f, {25, 0, 50, 0, 100, 0, 25}},  // 3 levels
      {3.5f, {25, 0, 50, 0, 100, 0, 25}},  // 4 levels, level 4 has no cycles
      {0.5f, {0}},                         // no level: h[1] stays as it was
  };
  for (const auto& c : cases) {
    Spectrum s(1);
    s.loading.recordLevels[1] = c.levels;
    s.loading.levelCycles[1] = 1;
    s.loading.levelValue[3] = 0.25f;
    s.loading.levelCycles[3] = 1;
    ExpandSpectrumToReversals(s.problem, s.loading, s.history);
    EXPECT_EQ(s.Reversals(), c.reversals) << c.levels;
  }
}

TEST(ExpandSpectrumToReversals, ALevelCountAboveEightUsesTheEightLevels) {
  // A damaged record of 12 levels: levels 1 to 8 exist, one cycle each of value 1 (100/0); the
  // block has 8 cycles, 17 reversals.
  Spectrum s(1);
  s.loading.recordLevels[1] = 12;
  for (int level = 1; level <= loading::kMaxLevels; ++level) {
    s.loading.levelValue[level] = 1.0f;
    s.loading.levelCycles[level] = 1;
  }
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  EXPECT_EQ(s.history.reversalCount, 17);
  EXPECT_EQ(s.loading.smax, 100.0f);
  EXPECT_EQ(s.loading.smin, 0.0f);
}

TEST(ExpandSpectrumToReversals, GrowsASequenceTooShortForTheBlock) {
  Spectrum s(1);
  s.history.values.assign(4, 0.0f);  // room for h[0] to h[3] only; the block needs h[1] to h[7]
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  ASSERT_GE(s.history.values.size(), 8u);
  EXPECT_EQ(s.Reversals(), (std::vector<float>{50, 0, 100, 0, 100, 0, 50}));
}

// ---- Rainflow counting

using testing::Cycle;
using testing::RepeatingHistoryCycles;
using testing::SeededHistory;

// A history record with the points given (h[0] = 0 ahead of them, 0 after them).
struct History {
  ProblemDefinition problem;
  loading::SelectedLoading loading;
  common::loadingdb::StressHistory history;
  RunState run;
  History(std::initializer_list<float> points, float scale = 1.0f) {
    problem.loadingKind = loading_kind::kHistory;
    problem.savedLoadingKind = loading_kind::kHistory;
    loading.record = 3;
    loading.recordPoints[3] = static_cast<std::int32_t>(points.size());
    loading.scaleFactor = scale;
    history.values.assign(1, 0.0f);
    history.values.insert(history.values.end(), points);
    history.values.push_back(0.0f);
  }
  std::vector<Cycle> Count() {
    CountRainflowCycles(problem, loading, history, run);
    std::vector<Cycle> cycles;
    for (std::int32_t j = 1; j <= run.cyclesPerBlock; ++j) {
      cycles.push_back({history.cycleRange[j], history.cycleMean[j]});
    }
    return cycles;
  }
};

struct RainflowCase {
  const char* what;
  std::vector<float> points;
  float scale;
  std::vector<Cycle> cycles;  // in the order they close
};

// The three-point rule itself (CountRainflow), on the sequence as given.
TEST(CountRainflow, CountsFullCyclesInTheOrderTheyClose) {
  const RainflowCase cases[] = {
      // 0, 10, 0: ranges 10 and 10, equal, so the pair 0/10 counts.
      {"one cycle", {0, 10, 0}, 1, {{10, 5}}},
      // 0, 10, 2, 8, 0: 10 > 8 and 8 > 6 go on; 6 <= 8 counts 2/8 (range 6, mean 5); then
      // 0, 10, 0 is left and counts 0/10.
      {"nested cycle first", {0, 10, 2, 8, 0}, 1, {{6, 5}, {10, 5}}},
      // 0, 10, 0, 10: the first two ranges are equal, the pair counts at once; two points are
      // left and counting ends.
      {"equal ranges", {0, 10, 0, 10}, 1, {{10, 5}}},
      // The history of ASTM E1049-85 (5.4.4): -2, 1, -3, 5, -1, 3, -4, 4, -2.
      // -2/1 (3) is not above 1/-3 (4): counts, range 3, mean -0.5 (the standard's half cycle
      // is a full one here). -3, 5, -1: 8 > 6; 5, -1, 3: 6 > 4; -1, 3, -4: 4 <= 7 counts -1/3
      // (4, mean 1). Left -3, 5, -4: 8 <= 9 counts -3/5 (8, mean 1). Left -4, 4, -2: 8 > 6 and
      // the history ends; the residue -4, 4, -2 stays uncounted.
      {"ASTM E1049 history", {-2, 1, -3, 5, -1, 3, -4, 4, -2}, 1, {{3, -0.5f}, {4, 1}, {8, 1}}},
      // Ranges that keep falling count nothing.
      {"falling ranges", {0, 10, 5}, 1, {}},
      {"two points", {0, 10}, 1, {}},
  };
  for (const auto& c : cases) {
    std::vector<float> h{0.0f};
    h.insert(h.end(), c.points.begin(), c.points.end());
    std::vector<Cycle> cycles;
    CountRainflow(h.data(), static_cast<std::int32_t>(c.points.size()),
                  [&](float first, float second, std::int32_t) {
                    cycles.push_back({std::fabs(first - second), (first + second) / 2.0f});
                  });
    EXPECT_EQ(cycles, c.cycles) << c.what;
  }
}

// A sequence taken once, with the standard's half cycles (CountRainflowOnce). The history of
// ASTM E1049-85, Fig. 6, A to I = -2, 1, -3, 5, -1, 3, -4, 4, -2, and the standard's table of its
// count: range 3 half a cycle (A-B), 4 one and a half (B-C, E-F), 6 half (H-I), 8 one (C-D and
// G-H), 9 half (D-G). In the order counted: A-B and B-C hold the start, half cycles; E-F a full
// one; C-D holds the start; D-G, G-H and H-I are the residue.
TEST(CountRainflowOnce, CountsTheStandardsHistoryWithItsHalfCycles) {
  struct Counted {
    float first, second, count;
    bool operator==(const Counted&) const = default;
  };
  const std::vector<Counted> standard{{-2, 1, 0.5f}, {1, -3, 0.5f}, {-1, 3, 1},   {-3, 5, 0.5f},
                                      {5, -4, 0.5f}, {-4, 4, 0.5f}, {4, -2, 0.5f}};
  const struct {
    const char* what;
    std::vector<float> points;
    std::vector<Counted> counted;
  } cases[] = {
      {"the standard's history", {-2, 1, -3, 5, -1, 3, -4, 4, -2}, standard},
      // Points on the way and repeated points reduce to the same peaks and valleys.
      {"with points on the way and plateaus",
       {-2, -2, 0, 1, 1, -3, 5, 2, 2, -1, 3, 3, -4, 0, 4, -2, -2},
       standard},
      // 0 10 0: the range 0-10 holds the start (half), 10-0 is the residue (half).
      {"one swing and back", {0, 10, 0}, {{0, 10, 0.5f}, {10, 0, 0.5f}}},
      // Starting on the way up: 0 stays as the start, 3 is dropped; 2-8 closes inside 0-10.
      {"start on the way", {0, 3, 10, 2, 8, 0}, {{2, 8, 1}, {0, 10, 0.5f}, {10, 0, 0.5f}}},
      {"two points", {4, 4, 9}, {{4, 9, 0.5f}}},
      {"one point", {7, 7}, {}},
      {"no point", {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<float> h{0.0f};
    h.insert(h.end(), c.points.begin(), c.points.end());
    std::vector<Counted> counted;
    CountRainflowOnce(h.data(), static_cast<std::int32_t>(c.points.size()),
                      [&](float first, float second, float count) {
                        counted.push_back({first, second, count});
                      });
    EXPECT_EQ(counted, c.counted) << c.what;
  }
}

// A history counted as the block it stands for repeats (ASTM E1049-85, 5.4.4): reduced to its
// peaks and valleys and closed round from its point of largest magnitude, every cycle of the
// block is counted, also those that close only where the block follows itself.
TEST(CountRainflowCycles, CountsAHistoryAsItRepeats) {
  const RainflowCase cases[] = {
      // Histories that start at their lowest point and end on it count as they stand.
      // 0, 10, 0: ranges 10 and 10, equal, so the pair 0/10 counts.
      {"one cycle", {0, 10, 0}, 1, {{10, 5}}},
      // 0, 10, 2, 8, 0: 10 > 8 and 8 > 6 go on; 6 <= 8 counts 2/8 (range 6, mean 5); then
      // 0, 10, 0 is left and counts 0/10.
      {"nested cycle first", {0, 10, 2, 8, 0}, 1, {{6, 5}, {10, 5}}},
      // The range is |(0 - 10) (-2)| = 20, the mean (0 + 10) (-2) / 2 = -10.
      {"scaled by -2", {0, 10, 0}, -2, {{20, -10}}},
      // 0, 10, 0, 10 repeats as 10, 0, 10, 0, 10: two cycles 10/0 a block.
      {"equal ranges", {0, 10, 0, 10}, 1, {{10, 5}, {10, 5}}},
      // The history of ASTM E1049-85 (5.4.4) as it repeats, from its largest point 5:
      // 5, -1, 3, -4, 4, -2, -2, 1, -3, 5, where the -2 at the end meets the -2 at the start.
      // 5, -1, 3, -4: 4 <= 7 counts -1/3 (4, mean 1); 5, -4, 4, -2, 1, -3: 3 <= 4 counts -2/1
      // (3, mean -0.5); 5, -4, 4, -3, 5: 7 <= 8 counts 4/-3 (7, mean 0.5); 5, -4, 5: 9 <= 9
      // counts 5/-4 (9, mean 0.5). The standard's count of the repeating history: ranges 3,
      // 4, 7 and 9, one cycle each.
      {"ASTM E1049 history",
       {-2, 1, -3, 5, -1, 3, -4, 4, -2},
       1,
       {{4, 1}, {3, -0.5f}, {7, 0.5f}, {9, 0.5f}}},
      // 0, 10, 5 goes on to 0 again: 5 lies on the way, and the block is one cycle 0/10.
      {"falling ranges", {0, 10, 5}, 1, {{10, 5}}},
      {"two points", {0, 10}, 1, {{10, 5}}},
      // Points on the way and repeated points are no reversals: 0, 4, 10, 10, 2, 8, 0 is
      // 0, 10, 2, 8, 0.
      {"points on the way", {0, 4, 10, 10, 2, 8, 5, 0}, 1, {{6, 5}, {10, 5}}},
      // The example of record 2 ends 100, 80, -20: 80 on the way down is no reversal, so no
      // cycle 100/80 is counted, and -20 / 130 is. (A shortened history of the same kind.)
      {"point on the way at the end", {-20, 80, 60, 130, 70, 100, 80, -20}, 1,
       {{20, 70}, {30, 85}, {150, 55}}},
      // From its point of largest magnitude -973: -973, 430, -321, 304, 134, 772, -875, -658,
      // -969, -937, -973 (304 at the end and at the start merged). 304/134 (170) against the
      // rise to 772; 430/-321 (751) against 772; -875/-658 (217) against the fall to -969;
      // -969/-937 (32) against the fall to -973; -973/772 (1745) closes the block. Counted as
      // it stands it gave three small pairs and never the largest cycle.
      {"a history that starts on the way",
       {304, 134, 772, -875, -658, -969, -937, -973, 430, -321, 304},
       1,
       {{170, 219}, {751, 54.5f}, {217, -766.5f}, {32, -953}, {1745, -100.5f}}},
      // Every point the same: no peak, no valley, no cycle.
      {"flat", {7, 7, 7}, 1, {}},
  };
  for (const auto& c : cases) {
    History h({}, c.scale);
    h.history.values.assign(1, 0.0f);
    h.history.values.insert(h.history.values.end(), c.points.begin(), c.points.end());
    h.history.values.push_back(0.0f);
    h.loading.recordPoints[3] = static_cast<std::int32_t>(c.points.size());
    EXPECT_EQ(h.Count(), c.cycles) << c.what;
  }
}

TEST(CountRainflowCycles, StopsAtTheEndOfTheHistory) {
  // 0, 10, 5 has falling ranges. A point read past h[3] would close a cycle: with 100 at h[4]
  // the range 5/100 is larger than 10/5, and 10/5 would count.
  std::vector<float> h{0, 0, 10, 5, 100, -100, 100};
  std::int32_t cycles = 0;
  EXPECT_EQ(CountRainflow(h.data(), 3, [&](float, float, std::int32_t) { ++cycles; }), 0);
  EXPECT_EQ(cycles, 0);
  // The history of these points repeats 0, 10, 5, 0, 10, 5: one cycle 0/10 a block, whatever
  // lies beyond it; the point after the history is given back as it was.
  History history({0, 10, 5});
  history.history.values = {0, 0, 10, 5, 100, -100, 100};
  EXPECT_EQ(history.Count(), (std::vector<Cycle>{{10, 5}}));
  EXPECT_EQ(history.history.values[4], 100.0f);
  EXPECT_EQ(history.history.values[5], -100.0f);
}

// ---- Against a plain count of the repeating history

std::vector<Cycle> Sorted(std::vector<Cycle> cycles) {
  std::sort(cycles.begin(), cycles.end(), [](const Cycle& a, const Cycle& b) {
    return a.range != b.range ? a.range < b.range : a.mean < b.mean;
  });
  return cycles;
}

// Over many seeded histories the counted block holds the cycles of the plain count of the
// repeating history, whatever point the history starts at. A history that starts at its highest
// or lowest point, ends on that value and holds only peaks and valleys counts as it stands, in
// the order of the three-point rule over its points.
TEST(CountRainflowCycles, CountsEverySeededHistoryAsTheRepeatingHistoryIsCounted) {
  std::mt19937 random(75031u);
  int alreadyClosed = 0;
  int rotated = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    // On a coarse grid (whole numbers from -6 to 6, so that values recur and ranges tie) or in
    // floats.
    const bool grid = trial % 2 == 0;
    std::uniform_int_distribution<int> whole(-6, 6);
    std::uniform_real_distribution<float> real(-1000.0f, 1000.0f);
    std::vector<float> points = SeededHistory(random, 24, grid, [&] {
      return grid ? static_cast<float>(whole(random)) : real(random);
    });
    // Every fifth history is made to start and end at its extreme, with its turning points only.
    const bool closed = trial % 5 == 0;
    if (closed) {
      std::vector<float> turning;
      for (const float x : points) {
        if (!turning.empty() && x == turning.back()) continue;
        if (turning.size() >= 2 && (static_cast<double>(turning.back()) - turning.end()[-2]) *
                                           (static_cast<double>(x) - turning.back()) > 0) {
          turning.back() = x;
        } else {
          turning.push_back(x);
        }
      }
      const auto top = std::max_element(turning.begin(), turning.end());
      std::rotate(turning.begin(), top, turning.end());
      turning.push_back(turning.front());
      points.clear();
      for (const float x : turning) {
        if (points.size() >= 2 && (static_cast<double>(points.back()) - points.end()[-2]) *
                                          (static_cast<double>(x) - points.back()) >= 0) {
          points.back() = x;  // the joint of the rotation may leave a point on the way
        } else if (points.empty() || x != points.back()) {
          points.push_back(x);
        }
      }
    }
    const float scale = trial % 3 == 0 ? -2.0f : 1.0f;
    History h({}, scale);
    h.history.values.assign(1, 0.0f);
    h.history.values.insert(h.history.values.end(), points.begin(), points.end());
    h.history.values.push_back(0.0f);
    h.loading.recordPoints[3] = static_cast<std::int32_t>(points.size());
    SizeCycleTables(h.history, static_cast<std::int32_t>(points.size()));
    const std::vector<Cycle> counted = h.Count();
    const std::vector<Cycle> expected = RepeatingHistoryCycles(points, scale);
    ASSERT_EQ(Sorted(counted), Sorted(expected))
        << "trial " << trial << ", " << points.size() << " points";
    // A history that does not start at its highest or lowest point is counted from its point
    // of largest magnitude round to it again, as the plain count counts it: the same cycles in
    // the same order.
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    if (points.front() != *low && points.front() != *high) {
      ++rotated;
      ASSERT_EQ(counted, expected) << "trial " << trial << ": the cycles close in another order";
    }
    if (closed && points.size() >= 3) {
      ++alreadyClosed;
      std::vector<float> sequence{0.0f};
      sequence.insert(sequence.end(), points.begin(), points.end());
      std::vector<Cycle> asItStands;
      CountRainflow(sequence.data(), static_cast<std::int32_t>(points.size()),
                    [&](float first, float second, std::int32_t) {
                      asItStands.push_back(
                          {std::fabs((first - second) * scale), (first + second) * scale / 2.0f});
                    });
      ASSERT_EQ(counted, asItStands) << "trial " << trial;
    }
  }
  EXPECT_GT(alreadyClosed, 400);
  EXPECT_GT(rotated, 1000);
}

// Long histories, where most points stay in play across the end of the history: random ones
// and ones whose ranges keep shrinking and then widen again, begun anywhere. Each is counted as
// the plain count of the repeating history counts it, cycle for cycle in the same order unless
// it starts at its highest or lowest point (then the same cycles).
TEST(CountRainflowCycles, CountsLongHistoriesAsThePlainCountInItsOrder) {
  std::mt19937 random(90217u);
  for (int trial = 0; trial < 300; ++trial) {
    std::uniform_real_distribution<float> real(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int> whole(-40, 40);
    std::vector<float> points;
    if (trial % 3 == 2) {
      // Shrinking then widening swings about a drifting middle, turned round to start at a
      // random point.
      std::uniform_int_distribution<int> length(50, 1500);
      const int n = length(random);
      for (int i = 0; i < n; ++i) {
        const float amplitude = 10.0f + static_cast<float>(std::abs(n / 2 - i));
        points.push_back((i % 2 == 0 ? amplitude : -amplitude) + real(random) / 100.0f);
      }
      std::uniform_int_distribution<std::size_t> start(0, points.size() - 1);
      std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start(random)),
                  points.end());
    } else {
      const bool grid = trial % 3 == 0;
      points = SeededHistory(random, 2000, grid, [&] {
        return grid ? static_cast<float>(whole(random)) : real(random);
      });
    }
    History h({});
    h.history.values.assign(1, 0.0f);
    h.history.values.insert(h.history.values.end(), points.begin(), points.end());
    h.history.values.push_back(0.0f);
    h.loading.recordPoints[3] = static_cast<std::int32_t>(points.size());
    SizeCycleTables(h.history, static_cast<std::int32_t>(points.size()));
    const std::vector<Cycle> counted = h.Count();
    const std::vector<Cycle> expected = RepeatingHistoryCycles(points);
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    if (points.front() != *low && points.front() != *high) {
      ASSERT_EQ(counted, expected) << "trial " << trial << ", " << points.size() << " points";
    } else {
      ASSERT_EQ(Sorted(counted), Sorted(expected))
          << "trial " << trial << ", " << points.size() << " points";
    }
  }
}

// Long sampled histories, tens of thousands of points of which most lie on the way between
// peaks and valleys or repeat the point before them, as a measured load comes: a narrow-band load
// (a resonance driven by noise, about 16 samples a period), random walks in floats and on a grid
// of whole numbers (steps of -2 to 2, so that points repeat in runs), a walk whose largest point
// comes a few points before its end (counted round from there, the stack has the points after the
// turning points to grow into), and peaks and valleys alone with the largest near the end (no such
// room). Each is counted cycle for cycle as the plain count of the repeating history counts it, in
// its order unless the history starts at its highest or lowest point; the point after the history
// is given back as it was.
TEST(CountRainflowCycles, CountsLongSampledHistoriesAsThePlainCountInItsOrder) {
  std::mt19937 random(40127u);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::uniform_int_distribution<int> gridStep(-2, 2);
  std::uniform_int_distribution<int> length(20000, 40000);
  const auto band = [&](int n) {
    const double r = 0.98;
    const double a1 = 2.0 * r * std::cos(2.0 * 3.14159265358979323846 / 16.0);
    std::vector<float> h;
    double x1 = 0.0, x2 = 0.0;
    for (int i = 0; i < n; ++i) {
      const double x = a1 * x1 - r * r * x2 + noise(random);
      x2 = x1;
      x1 = x;
      h.push_back(static_cast<float>(x));
    }
    return h;
  };
  const auto walk = [&](int n, bool grid) {
    std::vector<float> h;
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
      x += grid ? gridStep(random) : noise(random);
      h.push_back(static_cast<float>(x));
    }
    return h;
  };
  const struct {
    const char* what;
    int kind;  // 0 band, 1 walk, 2 walk on a grid, 3 walk with its largest point near the end,
               // 4 peaks and valleys alone with the largest near the end
    float scale;
  } cases[] = {{"band", 0, 1.0f},           {"band scaled by -2", 0, -2.0f},
               {"walk", 1, 1.0f},           {"walk on a grid", 2, 1.0f},
               {"walk on a grid, scaled by 0.5", 2, 0.5f},
               {"walk, largest near the end", 3, 1.0f},
               {"peaks and valleys, largest near the end", 4, 1.0f}};
  for (const auto& c : cases) {
    for (int trial = 0; trial < 3; ++trial) {
      const int n = length(random);
      std::vector<float> points;
      if (c.kind == 0) {
        points = band(n);
      } else if (c.kind <= 3) {
        points = walk(n, c.kind == 2);
      } else {
        for (int i = 0; i < n; ++i) {
          const float amplitude = 1.0f + std::fabs(static_cast<float>(noise(random))) * 100.0f;
          points.push_back(i % 2 == 0 ? amplitude : -amplitude);
        }
      }
      if (c.kind >= 3) {
        float most = 0.0f;
        for (const float x : points) most = std::max(most, std::fabs(x));
        points[points.size() - 3 - static_cast<std::size_t>(trial)] =
            (trial % 2 == 0 ? 2.0f : -2.0f) * most;
      }
      History h({}, c.scale);
      h.history.values.assign(1, 0.0f);
      h.history.values.insert(h.history.values.end(), points.begin(), points.end());
      h.history.values.push_back(12345.0f);
      h.loading.recordPoints[3] = static_cast<std::int32_t>(points.size());
      SizeCycleTables(h.history, static_cast<std::int32_t>(points.size()));
      const std::vector<Cycle> counted = h.Count();
      const std::vector<Cycle> expected = RepeatingHistoryCycles(points, c.scale);
      const auto [low, high] = std::minmax_element(points.begin(), points.end());
      if (points.front() != *low && points.front() != *high) {
        ASSERT_EQ(counted, expected) << c.what << ", trial " << trial << ", " << n << " points";
      } else {
        ASSERT_EQ(Sorted(counted), Sorted(expected))
            << c.what << ", trial " << trial << ", " << n << " points";
      }
      EXPECT_GT(counted.size(), static_cast<std::size_t>(n / 40)) << c.what;
      EXPECT_EQ(h.history.values[points.size() + 1], 12345.0f) << c.what;
    }
  }
}

// Long histories with what the count of a long history must get right where it reads blocks of
// points at once and puts points on the stack without a branch, and a few short edges: a float
// walk with equal neighbours and plateaus here and there (blocks with and without them), plateaus
// and turns at the edges of the blocks of 256 points, a square wave on a grid (ranges equal to
// the one before them close) with bursts, a widening swing (every range closes the one before
// it, the stack runs down to its last points), a swing that shrinks and then widens (the stack
// fills, then empties at once), two points, one value, and plateaus at both ends. Each is counted
// as the plain count of the repeating history counts it, cycle for cycle in its order unless it
// starts at its highest or lowest point (then the same cycles), place 0 of the tables is left as
// it was, and its turning points (ReduceToTurningPoints) are those a plain reduction keeps.
TEST(CountRainflowCycles, CountsLongHistoriesWithTiesPlateausAndSwingsAsThePlainCount) {
  std::mt19937 random(61253u);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> whole(0, 5);
  const auto walk = [&](int n, int plateauPerMille) {
    std::vector<float> h;
    double x = 0.0;
    std::uniform_int_distribution<int> perMille(0, 999);
    while (static_cast<int>(h.size()) < n) {
      x += noise(random);
      h.push_back(static_cast<float>(x));
      if (perMille(random) < plateauPerMille) {
        for (int k = percent(random) % 3; k >= 0; --k) h.push_back(h.back());
      }
    }
    return h;
  };
  const struct {
    const char* what;
    int kind;
  } cases[] = {{"walk with equal neighbours and plateaus here and there", 0},
               {"plateaus and turns at the edges of the blocks", 1},
               {"square wave of equal ranges with bursts", 2},
               {"widening swing", 3},
               {"shrinking then widening swing", 4},
               {"two points", 5},
               {"one value", 6},
               {"plateaus at both ends", 7}};
  for (const auto& c : cases) {
    for (int trial = 0; trial < 2; ++trial) {
      std::vector<float> points;
      if (c.kind == 0) {
        points = walk(30000, 3);
      } else if (c.kind == 1) {
        points = walk(40 * 256, 0);
        // Point j + 1 of the history is points[j]; the blocks start at the third point, so a
        // block ends at points[256 k]: equal neighbours and turns just before, at and after.
        for (std::size_t k = 1; k < 40; ++k) {
          const std::size_t edge = 256 * k + (k % 5) - 2;
          if (k % 2 == 0) {
            points[edge + 1] = points[edge];
          } else {
            points[edge + 1] = points[edge] - (points[edge] - points[edge - 1]);
          }
        }
      } else if (c.kind == 2) {
        for (int i = 0; i < 30000; ++i) {
          const float swing = percent(random) < 10 ? 10.0f + static_cast<float>(whole(random)) : 10.0f;
          points.push_back(i % 2 == 0 ? swing : -swing);
          if (percent(random) < 2) points.push_back(points.back());
        }
      } else if (c.kind == 3) {
        for (int i = 0; i < 20000; ++i) {
          const float amplitude = 1.0f + 0.01f * static_cast<float>(i) +
                                  static_cast<float>(noise(random)) * 0.02f;
          points.push_back(i % 2 == 0 ? amplitude : -amplitude);
        }
      } else if (c.kind == 4) {
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
          const float amplitude = 10.0f + static_cast<float>(std::abs(n / 2 - i));
          points.push_back((i % 2 == 0 ? amplitude : -amplitude) +
                           static_cast<float>(noise(random)));
        }
        std::rotate(points.begin(), points.begin() + 777 + 5000 * trial, points.end());
      } else if (c.kind == 5) {
        points = {3.0f, -2.0f + static_cast<float>(trial)};
      } else if (c.kind == 6) {
        points.assign(1000, 5.0f);
      } else {
        points = walk(3000, 0);
        points.insert(points.begin(), 300, points.front());
        points.insert(points.end(), 300, points.back());
      }
      const auto n = static_cast<std::int32_t>(points.size());
      History h({});
      h.history.values.assign(1, 0.0f);
      h.history.values.insert(h.history.values.end(), points.begin(), points.end());
      h.history.values.push_back(12345.0f);
      h.loading.recordPoints[3] = n;
      SizeCycleTables(h.history, n);
      h.history.cycleRange[0] = -7.0f;
      h.history.cycleMean[0] = -8.0f;
      const std::vector<Cycle> counted = h.Count();
      const std::vector<Cycle> expected = RepeatingHistoryCycles(points);
      const auto [low, high] = std::minmax_element(points.begin(), points.end());
      if (points.front() != *low && points.front() != *high) {
        ASSERT_EQ(counted, expected) << c.what << ", trial " << trial << ", " << n << " points";
      } else {
        ASSERT_EQ(Sorted(counted), Sorted(expected))
            << c.what << ", trial " << trial << ", " << n << " points";
      }
      EXPECT_EQ(h.history.cycleRange[0], -7.0f) << c.what;
      EXPECT_EQ(h.history.cycleMean[0], -8.0f) << c.what;
      EXPECT_EQ(h.history.values[points.size() + 1], 12345.0f) << c.what;

      std::vector<float> turning;  // equal neighbours merged, points on the way dropped
      for (const float x : points) {
        if (!turning.empty() && x == turning.back()) continue;
        if (turning.size() >= 2 && (static_cast<double>(turning.back()) - turning.end()[-2]) *
                                           (static_cast<double>(x) - turning.back()) > 0) {
          turning.back() = x;
        } else {
          turning.push_back(x);
        }
      }
      std::vector<float> sequence{0.0f};
      sequence.insert(sequence.end(), points.begin(), points.end());
      const std::int32_t kept = ReduceToTurningPoints(sequence.data(), n);
      EXPECT_EQ(std::vector<float>(sequence.begin() + 1, sequence.begin() + 1 + kept), turning)
          << c.what << ", trial " << trial;
    }
  }
}

// The history of the rainflow benchmark at 10^4 points, drawn as the benchmark draws it (seed
// 7321 + n), a point half-way between some peaks and valleys. A history that repeats gives one
// cycle a block for every two of its turning points taken round the block (each closed loop
// takes two and every one ends in a loop): the program's count, the plain count from the
// largest point and the benchmark's anchor counter all hold those cycles.
TEST(CountRainflowCycles, CountsTheBenchmarksHistoryAsThePlainCounts) {
  constexpr std::int32_t n = 10000;
  const std::vector<float> points = testing::PointsWithSomeOnTheWay(n, 7321u + n);
  std::vector<float> v;  // equal neighbours merged, round the block
  for (const float x : points) {
    if (v.empty() || x != v.back()) v.push_back(x);
  }
  while (v.size() > 1 && v.front() == v.back()) v.pop_back();
  std::size_t turningPoints = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const float before = v[(i + v.size() - 1) % v.size()];
    const float after = v[(i + 1) % v.size()];
    if ((v[i] > before && v[i] > after) || (v[i] < before && v[i] < after)) ++turningPoints;
  }

  History h({});
  h.history.values.assign(1, 0.0f);
  h.history.values.insert(h.history.values.end(), points.begin(), points.end());
  h.history.values.push_back(0.0f);
  h.loading.recordPoints[3] = n;
  SizeCycleTables(h.history, n);
  const std::vector<Cycle> counted = Sorted(h.Count());
  EXPECT_EQ(counted.size() * 2, turningPoints);
  EXPECT_EQ(counted, Sorted(RepeatingHistoryCycles(points)));

  testing::PlainRainflowCounter plain;
  const std::int32_t plainCycles = plain.Count(points.data(), n);
  std::vector<Cycle> plainList;
  for (std::size_t j = 0; j < plain.ranges().size(); ++j) {
    plainList.push_back({plain.ranges()[j], plain.means()[j]});
  }
  EXPECT_EQ(static_cast<std::size_t>(plainCycles) * 2, turningPoints);
  EXPECT_EQ(Sorted(plainList), counted);
}

TEST(CountRainflowCycles, ReportsTheReversalThatClosedEachCycle) {
  std::vector<float> h{0, -2, 1, -3, 5, -1, 3, -4, 4, -2};
  std::vector<std::int32_t> closedAt;
  const std::int32_t n =
      CountRainflow(h.data(), 9, [&](float, float, std::int32_t k) { closedAt.push_back(k); });
  EXPECT_EQ(n, 3);
  EXPECT_EQ(closedAt, (std::vector<std::int32_t>{3, 7, 7}));
}

TEST(CountRainflowCycles, CountsTheWholeBlockOfAnExpandedSpectrum) {
  // The spectrum record has no history points; after the expansion the pass made the loading
  // kind a history, and counting goes through the 2T + 1 reversals.
  Spectrum s(1);
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  s.problem.savedLoadingKind = loading_kind::kSpectrum;
  s.problem.loadingKind = loading_kind::kHistory;
  EXPECT_EQ(RainflowPointCount(s.problem, s.loading, s.history), 7);
  // 50, 0, 100, 0, 100, 0 repeats. Counted as a repeating block (ASTM E1049-85, 5.4.4) from its
  // largest point: 100, 0, 100, 0, 50, 0, 100. 100, 0, 100 counts 100/0 (mean 50); then
  // 100, 0, 50, 0 counts 0/50 (50, mean 25); 100, 0, 100 is left and counts 100/0. The three
  // cycles of the block: two of level 1, one of level 2.
  RunState run;
  CountRainflowCycles(s.problem, s.loading, s.history, run);
  ASSERT_EQ(run.cyclesPerBlock, 3);
  EXPECT_EQ(s.history.cycleRange[1], 100.0f);
  EXPECT_EQ(s.history.cycleMean[1], 50.0f);
  EXPECT_EQ(s.history.cycleRange[2], 50.0f);
  EXPECT_EQ(s.history.cycleMean[2], 25.0f);
  EXPECT_EQ(s.history.cycleRange[3], 100.0f);
  EXPECT_EQ(s.history.cycleMean[3], 50.0f);
}

// Every level of an expanded spectrum comes out with its own cycles, whichever level holds the
// largest point and whatever the range convention. Three levels: value 1 with 1 cycle, 0.5 with
// 2 and 0.25 with 3, range 200 (T = 6).
TEST(CountRainflowCycles, AnExpandedSpectrumGivesEveryCycleOfEveryLevel) {
  struct Case {
    std::int16_t rangeMode;
    float mean;
    std::vector<float> ranges;  // sorted
  };
  const Case cases[] = {
      // q = 1: from S2 = 0 up to 200 v.
      {1, 0.0f, {50, 50, 50, 100, 100, 200}},
      // q = 2 about S2 = -30: the valley of level 1 (-130) is the point of largest magnitude.
      {2, -30.0f, {50, 50, 50, 100, 100, 200}},
  };
  for (const Case& c : cases) {
    Spectrum s(c.rangeMode);
    s.loading.recordLevels[1] = 3;
    s.loading.range = 200;
    s.loading.mean = c.mean;
    s.loading.levelValue = {};
    s.loading.levelCycles = {};
    s.loading.levelValue[1] = 1.0f;
    s.loading.levelCycles[1] = 1;
    s.loading.levelValue[2] = 0.5f;
    s.loading.levelCycles[2] = 2;
    s.loading.levelValue[3] = 0.25f;
    s.loading.levelCycles[3] = 3;
    ExpandSpectrumToReversals(s.problem, s.loading, s.history);
    s.problem.savedLoadingKind = loading_kind::kSpectrum;
    s.problem.loadingKind = loading_kind::kHistory;
    RunState run;
    CountRainflowCycles(s.problem, s.loading, s.history, run);
    ASSERT_EQ(run.cyclesPerBlock, 6) << c.rangeMode;
    std::vector<float> ranges(s.history.cycleRange.begin() + 1,
                              s.history.cycleRange.begin() + 7);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, c.ranges) << c.rangeMode;
  }
}

TEST(CountRainflowCycles, ACountedConstantAmplitudeBlockGivesItsCycles) {
  // 2T + 1 reversals of one level count T cycles: each P, V, P counts P/V.
  Spectrum s(2);
  s.problem.loadingKind = loading_kind::kConstant;
  s.loading.levelCycles[1] = 4;
  ExpandSpectrumToReversals(s.problem, s.loading, s.history);
  s.problem.savedLoadingKind = loading_kind::kConstant;
  s.problem.loadingKind = loading_kind::kHistory;
  RunState run;
  CountRainflowCycles(s.problem, s.loading, s.history, run);
  ASSERT_EQ(run.cyclesPerBlock, 4);
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(s.history.cycleRange[j], 100.0f) << j;
    EXPECT_EQ(s.history.cycleMean[j], 0.0f) << j;
  }
}

TEST(CountRainflowCycles, SizesTheCycleTablesFromTheSequence) {
  // 2001 points alternating 0 and 10 give 1000 cycles; the tables were sized for 10 cycles.
  History h({});
  h.history.values.assign(2003, 0.0f);
  for (int i = 1; i <= 2001; ++i) h.history.values[i] = (i % 2 == 0) ? 10.0f : 0.0f;
  h.loading.recordPoints[3] = 2001;
  h.history.cycleRange.assign(21, 0.0f);
  h.history.cycleMean.assign(21, 0.0f);
  const std::vector<Cycle> cycles = h.Count();
  ASSERT_EQ(cycles.size(), 1000u);
  EXPECT_GE(h.history.cycleRange.size(), 1001u);
  EXPECT_GE(h.history.cycleMean.size(), 1001u);
  for (const Cycle& c : cycles) ASSERT_EQ(c, (Cycle{10, 5}));
}

TEST(CountRainflowCycles, APointCountBeyondTheSequenceCountsWhatItHolds) {
  // The record claims 5000 points; the sequence holds 0, 10, 0 and the 0 after them.
  History h({0, 10, 0});
  h.loading.recordPoints[3] = 5000;
  EXPECT_EQ(RainflowPointCount(h.problem, h.loading, h.history), 4);
  EXPECT_EQ(h.Count(), (std::vector<Cycle>{{10, 5}}));
}

}  // namespace
}  // namespace kavro::engine
