#include "tiven/engine/load_sequence.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tiven/state.h"

namespace tiven::engine {
namespace {

std::vector<float> Points(const NotchLoadSequence& s) {
  const int n = static_cast<int>(s.pointCount);
  return std::vector<float>(s.seq.begin() + 1, s.seq.begin() + 1 + n);
}

bool Build(State& s) {
  return BuildLoadSequence(s.problem, s.notch, s.loading, s.simulation, s.sequence);
}

// A constant amplitude of range `range` about the base (d = 2) or from it (d = 1). The level
// value equals the reference range, so R = Rc.
State Constant(float base, float range, std::int16_t d, float sr) {
  State s;
  s.problem.loadingKind = loading_kind::kConstant;
  s.loading.base = base;
  s.loading.range = range;
  s.loading.referenceRange = 100;
  s.loading.levelValues[1] = 100;
  s.loading.rangeCode = d;
  s.notch.residualStress = sr;
  return s;
}

struct ConstantCase {
  float base, range;
  std::int16_t d;
  float sr;
  std::vector<float> points;
  float smax, smin;
  const char* working;
};

TEST(BuildLoadSequence, ConstantAmplitudeStartsAtTheExtremeTheResidualStressSelects) {
  const ConstantCase cases[] = {
      {100,
       200,
       2,
       0,
       {200, 0, 200},
       200,
       0,
       "mean 100, range 200: valley 0, peak 200; |Smax| >= |Smin| starts at Smax"},
      {100, 200, 2, -50, {200, 0, 200}, 200, 0, "Sr < 0 and Smin = 0 >= 0: start at Smax"},
      {-50, 200, 1, 0, {150, -50, 150}, 150, -50, "d = 1: from the minimum -50 to 150"},
      {-100,
       200,
       2,
       0,
       {-200, 0, -200},
       0,
       -200,
       "mostly compressive, Sr = 0: start at Smin, the level turned to start at its peak"},
      {50,
       200,
       2,
       -20,
       {-50, 150, -50, 150},
       150,
       -50,
       "Sr < 0, Smin < 0: start at Smin, Smax inserted as the second point"},
      {-50,
       200,
       2,
       30,
       {50, -150, 50, -150},
       50,
       -150,
       "Sr > 0, |Smin| > |Smax| > 0: start Smax, second point Smin, level turned"},
  };
  for (const auto& c : cases) {
    State s = Constant(c.base, c.range, c.d, c.sr);
    ASSERT_TRUE(Build(s)) << c.working;
    EXPECT_EQ(Points(s.sequence), c.points) << c.working;
    EXPECT_EQ(s.sequence.pointCount, static_cast<float>(c.points.size())) << c.working;
    EXPECT_EQ(s.sequence.savedPointCount, s.sequence.pointCount) << c.working;
    EXPECT_EQ(s.sequence.smax, c.smax) << c.working;
    EXPECT_EQ(s.sequence.smin, c.smin) << c.working;
    EXPECT_EQ(s.sequence.cyc[1], 1) << c.working;
    EXPECT_EQ(s.sequence.levelsInUse, 1) << c.working;
  }
}

TEST(BuildLoadSequence, CountsTheSequenceCyclesOnSampleZeroUnlessTheQuickPassOwnsThem) {
  State s = Constant(100, 200, 2, 0);
  s.sequence.sequenceCycles = -1;
  // A deterministic run has no quick pass: its constant amplitude counts its cycle whatever
  // the Fast Simulation Algorithm switch says (on from the start).
  ASSERT_EQ(s.simulation.fastSimulation, 1);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(s.sequence.sequenceCycles, 1);
  s.sequence.sequenceCycles = -1;
  s.problem.runKind = run_kind::kProbabilistic;
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(s.sequence.sequenceCycles, -1);  // the quick pass's constant amplitude in a simulation
  s.simulation.fastSimulation = 0;
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(s.sequence.sequenceCycles, 1);  // (3 - 1)/2
  s.sequence.sequenceCycles = -1;
  s.simulation.sampleCounter = 4;
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(s.sequence.sequenceCycles, -1);
}

State Spectrum(std::initializer_list<std::pair<float, float>> levels, float base, float sr) {
  State s;
  s.problem.loadingKind = loading_kind::kSpectrum;
  s.loading.range = 100;
  s.loading.referenceRange = 100;
  s.loading.base = base;
  s.loading.rangeCode = 2;
  s.notch.residualStress = sr;
  int l = 0;
  for (const auto& [value, cycles] : levels) {
    ++l;
    s.loading.levelValues[l] = value;
    s.loading.levelCycles[l] = cycles;
  }
  s.loading.levelCount = static_cast<std::int16_t>(l);
  return s;
}

TEST(BuildLoadSequence, ASpectrumLevelWithoutCyclesGetsNoPointsAndNoSlot) {
  // Last level first: level 3 (+-40, 2.5 cycles -> 2, halves to even), level 2 skipped,
  // level 1 (+-50, 10 cycles). Start Smax = 50 (Sr = 0, |50| >= |-50|).
  State s = Spectrum({{100, 10}, {50, 0}, {80, 2.5f}}, 0, 0);
  s.sequence.cyc.assign(5, -7);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(Points(s.sequence), (std::vector<float>{50, -40, 40, -50, 50}));
  EXPECT_EQ(s.sequence.cyc[1], 2);
  EXPECT_EQ(s.sequence.cyc[2], 10);
  EXPECT_EQ(s.sequence.cyc[3], -7);         // no slot for the skipped level
  EXPECT_EQ(s.sequence.levelsInUse, 3);     // the record's levels
  EXPECT_EQ(s.sequence.sequenceCycles, 2);  // (5 - 1)/2 on sample 0 of a spectrum
}

TEST(BuildLoadSequence, APositiveResidualStressTurnsEveryLevelToStartAtItsPeak) {
  // Base -50: level 2 (R 100) from -100 to 0, level 1 (R 200) from -150 to 50.
  // Sr > 0, Smax = 50 > 0 and |Smin| = 150 > 50: start 50, pairs turned peak first,
  // second point Smin.
  State s = Spectrum({{200, 1}, {100, 1}}, -50, 30);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(Points(s.sequence), (std::vector<float>{50, -150, 0, -100, 50, -150}));
  EXPECT_EQ(s.sequence.smax, 50);
  EXPECT_EQ(s.sequence.smin, -150);
}

TEST(BuildLoadSequence, GrowsTheArraysForEightLevels) {
  State s =
      Spectrum({{10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}, {60, 1}, {70, 1}, {80, 1}}, 0, 0);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(s.sequence.pointCount, 17);
  EXPECT_GE(s.sequence.seq.size(), 17u + 4u);  // room for the insertion and closing points
  // Built last level first, 8 (+-40) down to 1 (+-5), and turned round to end with the
  // largest, level 8: level 7 (+-35) first, level 1 (+-5), then level 8; the start is
  // Smax = 40.
  EXPECT_EQ(s.sequence.seq[1], 40);
  EXPECT_EQ(s.sequence.seq[2], -35);
  EXPECT_EQ(s.sequence.seq[3], 35);
  EXPECT_EQ(s.sequence.seq[4], -30);
  EXPECT_EQ(s.sequence.seq[14], -5);
  EXPECT_EQ(s.sequence.seq[15], 5);
  EXPECT_EQ(s.sequence.seq[16], -40);
  EXPECT_EQ(s.sequence.seq[17], 40);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.sequence.cyc[k], 1) << k;
}

// The levels repeat block after block: the sequence begins at the extreme of the largest level
// and ends with that level, the levels in the order in which they repeat (the record's last
// level first). The cycles and ranges keep the slots of the levels as built, last level first.
// Listed 90 (5 cycles), 100 (7), 60 (11) about a zero mean: built 60, 100, 90, turned to 90,
// 60, 100. Listed from the largest down, a record stays as built.
TEST(BuildLoadSequence, ASpectrumEndsWithItsLargestLevel) {
  State s = Spectrum({{90, 5}, {100, 7}, {60, 11}}, 0, 0);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(Points(s.sequence), (std::vector<float>{50, -45, 45, -30, 30, -50, 50}));
  EXPECT_EQ(s.sequence.cyc[1], 11);
  EXPECT_EQ(s.sequence.cyc[2], 7);
  EXPECT_EQ(s.sequence.cyc[3], 5);
  EXPECT_EQ(s.sequence.levelRange, (std::vector<double>{0, 60, 100, 90}));

  // From a minimum of 20: every level starts at 20; the start is the largest peak.
  s = Spectrum({{60, 1}, {100, 1}, {30, 1}}, 20, 0);
  s.loading.rangeCode = 1;
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(Points(s.sequence), (std::vector<float>{120, 20, 80, 20, 50, 20, 120}));

  s = Spectrum({{100, 1}, {90, 1}, {60, 1}}, 0, 0);
  ASSERT_TRUE(Build(s));
  EXPECT_EQ(Points(s.sequence), (std::vector<float>{50, -30, 30, -45, 45, -50, 50}));
}

TEST(BuildLoadSequence, RefusesAHistoryAndASpectrumWithoutCycles) {
  State history;
  history.problem.loadingKind = loading_kind::kHistory;
  history.sequence.seq = {0, 1, 2, 3, 4};
  history.sequence.pointCount = 4;
  EXPECT_FALSE(Build(history));
  EXPECT_EQ(history.sequence.seq, (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(history.sequence.pointCount, 4);

  State empty = Spectrum({{100, 0}, {50, -1}}, 0, 0);
  EXPECT_FALSE(Build(empty));
  EXPECT_EQ(empty.sequence.pointCount, 0);
  EXPECT_EQ(empty.sequence.smax, 0);
  EXPECT_EQ(empty.sequence.smin, 0);
}

void SetHistory(State& s, std::vector<float> points, float smax, float smin) {
  s.sequence.seq.assign(points.size() + 1, 0);
  for (std::size_t i = 0; i < points.size(); ++i) s.sequence.seq[i + 1] = points[i];
  s.sequence.pointCount = static_cast<float>(points.size());
  s.sequence.smax = smax;
  s.sequence.smin = smin;
}

struct ReorderCase {
  std::vector<float> points;
  float smax, smin, sr, kMin;
  std::vector<float> expected;
  const char* working;
};

TEST(ReorderHistoryFromPeak, GivesTheSequenceAStartAndAClosingPoint) {
  const ReorderCase cases[] = {
      {{10, -20, 30, -40, 25},
       15,
       -20,
       5,
       0.5f,
       {30, 10, -20, 30, -40, 25, 30},
       "5 points, Sr > 0, Smax > 0: Smax/k_min = 15/0.5 in front and at the end"},
      {{10, -20, 30, -40, 25},
       15,
       -20,
       -5,
       0.5f,
       {-40, 10, -20, 30, -40, 25, -40},
       "Sr < 0, Smin < 0: Smin/k_min = -40"},
      {{10, -20, 30, -40, 25},
       15,
       -20,
       0,
       0.5f,
       {0, 10, -20, 30, -40, 25, 0},
       "Sr = 0: the start slot as it stands (0)"},
      {{200, 0, 200},
       200,
       0,
       -50,
       1,
       {0, 200, 0},
       "three points, first positive: rotated to the first point <= Smin, closed"},
      {{-200, 0, -200},
       0,
       -200,
       50,
       1,
       {0, -200, 0},
       "first point negative: rotated to the first point >= Smax"},
      {{100, 0, 100},
       100,
       -10,
       -50,
       0.5f,
       {100, 0, 100},
       "no point at or below Smin = -10: the order stays"},
      {{100, -50}, 100, -50, -50, 1, {-50, 100, -50}, "a single cycle: Smin in front"},
  };
  for (const auto& c : cases) {
    State s;
    SetHistory(s, c.points, c.smax, c.smin);
    s.notch.residualStress = c.sr;
    s.loading.scaleMin = c.kMin;
    ReorderHistoryFromPeak(s.notch, s.loading, s.sequence);
    EXPECT_EQ(Points(s.sequence), c.expected) << c.working;
  }
}

}  // namespace
}  // namespace tiven::engine
