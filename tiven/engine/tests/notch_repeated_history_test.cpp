// A stress history is one block of a loading that repeats. The analysis counts the cycles of
// every repeated block: those of the rainflow count of a repeating history (ASTM E1049-85,
// 5.4.5), which begins at the history's largest peak or valley and ends on its return there,
// so that the largest cycle is always counted. Here that count is made independently over
// the history turned to start at its largest absolute point, and each counted cycle's damage
// follows from its two local stresses: at the local elastic-plastic level with stress input
// the local stress of a point is its input value, and a cycle of range r has the strain range
// 2 TableStrain(r/2) (Masing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/strain_life.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine::testing {
namespace {

using Cycle = std::pair<double, double>;  // the two reversal points of a full cycle

// ASTM E1049 rainflow counting of a repeating history: turned to start at its largest absolute
// point and closed with it, reduced to its reversals, then the three-point rule: with X the
// range being considered and Y the one before it, X >= Y counts Y as a full cycle and
// discards its two points.
std::vector<Cycle> RepeatingRainflow(const std::vector<float>& history) {
  const std::size_t n = history.size();
  std::size_t start = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (std::fabs(history[i]) > std::fabs(history[start])) start = i;
  }
  std::vector<double> points;
  for (std::size_t i = 0; i <= n; ++i) points.push_back(history[(start + i) % n]);
  std::vector<double> reversals{points.front()};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double p = points[i];
    if (p == reversals.back()) continue;
    if (reversals.size() >= 2 && (reversals.back() - reversals[reversals.size() - 2]) *
                                         (p - reversals.back()) > 0) {
      reversals.back() = p;  // the excursion goes on
    } else {
      reversals.push_back(p);
    }
  }
  std::vector<double> stack;
  std::vector<Cycle> cycles;
  for (double p : reversals) {
    stack.push_back(p);
    while (stack.size() >= 3) {
      const std::size_t k = stack.size();
      const double x = std::fabs(stack[k - 1] - stack[k - 2]);
      const double y = std::fabs(stack[k - 2] - stack[k - 3]);
      if (x < y) break;
      cycles.emplace_back(stack[k - 3], stack[k - 2]);
      stack.erase(stack.end() - 3, stack.end() - 1);
    }
  }
  return cycles;
}

// The damage of a cycle between the local stresses s1 and s2, every cycle solved.
float CycleDamage(const State& s, const Cycle& c) {
  const double range = std::fabs(c.first - c.second);
  StrainLifeRules rules;
  rules.neglectFatigueLimit = true;
  const StrainLifeSolution life =
      SolveStrainLife(2 * TableStrain(s.table, range / 2), static_cast<float>((c.first + c.second) / 2),
                      range, s.problem.meanStressModel, s.material, rules);
  return life.cycles > kNoDamageLife ? 0.0f : static_cast<float>(1.0 / life.cycles);
}

// The damages of the cycles the analysis counted (dmg(1..countedCycles)) are `expected`, in
// any order.
void ExpectCountedDamages(const State& s, std::vector<float> expected) {
  ASSERT_EQ(s.sequence.countedCycles, static_cast<std::int32_t>(expected.size()));
  std::vector<float> counted(s.sequence.dmg.begin() + 1,
                             s.sequence.dmg.begin() + 1 + s.sequence.countedCycles);
  std::sort(expected.begin(), expected.end());
  std::sort(counted.begin(), counted.end());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(counted[k], expected[k], 1e-4 * expected[k]) << k;
  }
}

TEST(RepeatedHistory, CountsTheCyclesOfTheRepeatingRainflowCount) {
  const struct {
    const char* what;
    std::vector<float> history;
  } cases[] = {
      // The largest cycle (-450, 400) closes only on the repetition.
      {"issue", {-350, 250, -450, 400, -400, 300, -250, 300}},
      {"the same, mirrored", {350, -250, 450, -400, 400, -300, 250, -300}},
      // An odd number of points: the last point lies on the way back to the first.
      {"odd, last passed", {-100, 300, -200, 250, -350, 150, -50, 200, 100}},
      // The first point lies on the way from the last to the second.
      {"first passed", {100, -300, 250, -200, 350, -400, 300}},
      // Ground-air-ground with the ground above the lowest valley: equal ends.
      {"equal ends", {0, 300, 100, 250, -150, 200, 50, 280, 0}},
      {"long", {50, 200, -200, 250, -300, 250, 150, 350, -100, 100, -250, 0, -50, 30}},
      // Histories that start at an extreme and return to it: counted as before.
      {"starts at its minimum", {-400, 300, -100, 200, -300, 350, 0, 100, -400}},
      {"starts at its maximum", {450, -300, 100, -100, 200, -400, 300, -200, 450}},
      // Histories that start at an extreme and end short of it: the largest cycle closes on
      // the return to the first point in the repetition.
      {"starts at its minimum, ends inside", {-450, 400, -400, 300, -250, 300, 250}},
      {"starts at its maximum, ends inside", {400, 0, 150, -50}},
      {"starts at its maximum, ends at its minimum", {400, -400, 300, -300, 200, -400}},
      {"starts at its minimum, ends on the way", {-300, 250, -200, 150, -100, 200}},
      {"exact closure at the last point", {100, -100, 50, -50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s = SteelState();
    s.simulation.neglectFatigueLimit = 1;
    const float life = Life(s, c.history);
    std::vector<float> expected;
    float sum = 0;
    for (const Cycle& cycle : RepeatingRainflow(c.history)) {
      expected.push_back(CycleDamage(s, cycle));
      sum += expected.back();
    }
    ExpectCountedDamages(s, expected);
    EXPECT_NEAR(life, 1.0f / sum, 1e-4 / sum);
  }
}

// The history of the report: four cycles, (-350, 250), (300, -250), (-400, 300) and the largest,
// (-450, 400), which alone does 2.24E-5 of the 3.06E-5 damage of a block: about 32,700
// blocks, where the largest cycle left out gave 122,280.
TEST(RepeatedHistory, LargestCycleOfAHistoryThatDoesNotStartAtItsExtremeIsCounted) {
  State s = SteelState();
  s.simulation.neglectFatigueLimit = 1;
  const float life = Life(s, {-350, 250, -450, 400, -400, 300, -250, 300});
  ASSERT_EQ(s.sequence.countedCycles, 4);
  const float largest = CycleDamage(s, {-450, 400});
  EXPECT_NEAR(largest, 2.24e-5f, 0.01e-5f);
  float sum = largest;
  for (const Cycle& c : {Cycle{-350, 250}, Cycle{300, -250}, Cycle{-400, 300}}) {
    sum += CycleDamage(s, c);
  }
  EXPECT_NEAR(life, 1.0f / sum, 1e-4f / sum);
  EXPECT_NEAR(life, 32700.0f, 100.0f);
}

// Histories that start at their lowest or highest point and wander inside, some coming back
// to it: the largest cycle, between the lowest and the highest point, is counted in every one
// of them, once per block. Where the history never comes back to its first point its count is
// that of the repeating history.
TEST(RepeatedHistory, LargestCycleOfAHistoryThatStartsAtItsExtremeIsAlwaysCounted) {
  std::uint32_t stream = 777;
  auto next = [&stream](int count) {
    stream = stream * 1664525u + 1013904223u;
    return static_cast<int>((stream >> 8) % static_cast<std::uint32_t>(count));
  };
  int returning = 0, compared = 0;
  for (int k = 0; k < 2000; ++k) {
    // On a 50 MPa grid: from -400 or 400, alternating points within +-350, now and then a
    // return to the first point.
    bool up = next(2) == 0;
    int previous = up ? -400 : 400;
    std::vector<float> history{static_cast<float>(previous)};
    const int length = 2 + next(12);
    for (int i = 0; i < length; ++i) {
      int value = 0;
      if (next(8) == 0 && (up ? history.front() > previous : history.front() < previous)) {
        value = static_cast<int>(history.front());
      } else {
        const int low = up ? previous / 50 + 1 : -7;
        const int high = up ? 7 : (previous + 399) / 50 - 8;
        if (high < low) break;
        value = 50 * (low + next(high - low + 1));
      }
      history.push_back(static_cast<float>(value));
      previous = value;
      up = !up;
    }
    if (history.size() < 3) continue;
    std::string text;
    for (float p : history) text += std::to_string(static_cast<int>(p)) + " ";
    SCOPED_TRACE(text);
    State s = SteelState();
    s.simulation.neglectFatigueLimit = 1;
    const float life = Life(s, history);
    const auto [low, high] = std::minmax_element(history.begin(), history.end());
    const float largest = CycleDamage(s, {*low, *high});
    const auto counted = s.sequence.dmg.begin() + 1;
    EXPECT_GE(std::count_if(counted, counted + s.sequence.countedCycles,
                            [&](float d) { return std::fabs(d - largest) <= 1e-4f * largest; }),
              1);
    if (std::count(history.begin() + 1, history.end(), history.front()) > 0) {
      ++returning;
      continue;
    }
    ++compared;
    float sum = 0;
    for (const Cycle& cycle : RepeatingRainflow(history)) sum += CycleDamage(s, cycle);
    EXPECT_NEAR(life, 1.0f / sum, 1e-4f / sum);
  }
  EXPECT_GT(returning, 300);
  EXPECT_GT(compared, 1000);
}

// ---------------------------------------------------------------------------------------------
// Histories whose values recur.

// The strain-life equation with Morrow's mean-stress correction solved plainly for the cycles
// of a Masing loop of stress range `range` about `mean`: the strain range from the
// Ramberg-Osgood curve, de = dS/E + 2 (dS/2K')^(1/n'), and 2N from
// de/2 = (Sf' - Sm)/E (2N)^b + ef' (2N)^c by bisection on log N.
double MorrowCycles(const databases::StrainLifeMaterialData& m, double range, double mean) {
  const double strainRange =
      range / m.modulus + 2 * std::pow(range / 2 / m.cyclicCoefficient, 1 / m.cyclicExponent);
  double low = 0.5, high = 1e30;
  for (int k = 0; k < 300; ++k) {
    const double n = std::sqrt(low * high);
    const double computed = 2 * ((m.strengthCoefficient - mean) / m.modulus *
                                     std::pow(2 * n, static_cast<double>(m.strengthExponent)) +
                                 m.ductilityCoefficient *
                                     std::pow(2 * n, static_cast<double>(m.ductilityExponent)));
    (computed > strainRange ? low : high) = n;
  }
  return low;
}

// The analyses a history is counted in: the local elastic-plastic level (stress input), the
// nominal level with Neuber's rule and the factor `kt`, the strain-driven analysis (the
// history read as microstrain, ten per MPa) and the local level after the residual stress
// `sr`. Every cycle's life is solved (the fatigue limit neglected). Leaves the analysed state
// in `s`.
enum Analysis { kLocal, kNominalNeuber, kStrainDriven, kResidualStress };
float Analyse(Analysis analysis, std::vector<float> history, State& s, float sr = 100,
              float kt = 2.5f) {
  s = SteelState();
  s.simulation.neglectFatigueLimit = 1;
  if (analysis == kNominalNeuber) {
    s.problem.analysisLevel = analysis_level::kNominal;
    s.notch.kt = kt;
  }
  if (analysis == kResidualStress) s.notch.residualStress = sr;
  if (analysis != kStrainDriven) return Life(s, history);
  s.problem.inputKind = kStrainInput;
  for (float& p : history) p *= 10;
  SetHistory(s, history);
  platform::draw::RecordingTarget surface;
  NullNotchHooks hooks;
  EXPECT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  return s.result.life;
}

std::vector<float> Repeated(const std::vector<float>& history, int times) {
  std::vector<float> all;
  for (int k = 0; k < times; ++k) all.insert(all.end(), history.begin(), history.end());
  return all;
}

// Two histories of the report that start at their lowest point and come back to a value they
// held before, with the fatigue limit in force (the steel of SteelState, local stress, Morrow,
// Sr = 0). Counted as a repeating history (started at the point of largest magnitude, its end
// joined to its start, E1049 three-point rule), by hand:
//  -450 450 -450 400 -350 250 -350: 250 -> -350 -> -450 goes on through -350 at the join, so
//    the block is -450 450 -450 400 -350 250 (-450): (-450, 450) closes at the second -450,
//    (-350, 250) and then (-450, 400) at the return to -450. Ramberg-Osgood and Morrow give
//    the three cycles 25,789, 601,133 and 44,905 cycles: 1/(1/25789 + 1/601133 + 1/44905) =
//    15,946 blocks (the tabulated curve and the 0.1 % strain tolerance of the solution give
//    about 15,830). A single pass from the unloaded start left (-350, 250) and (-450, 400)
//    to close at its last point and counted 19,173.
//  -350 550 -250 400 -350 400 -250 250 -300 350, from 550: (-250, 400), (-250, 250),
//    (-300, 350), (-350, 400) and (550, -350), by Ramberg-Osgood and Morrow 164,504,
//    1,711,050, 216,744, 88,319 and 19,471 cycles: 13,521 blocks (15,040 by a single pass).
// The same history 40 times over is 40 blocks: its life in repetitions is the same.
TEST(RepeatedHistory, HistoriesWhoseValuesRecurCountEveryCycleOfTheRepeatingCount) {
  const struct {
    std::vector<float> history;
    std::vector<Cycle> cycles;  // by hand, as above
  } cases[] = {
      {{-450, 450, -450, 400, -350, 250, -350}, {{-450, 450}, {-350, 250}, {-450, 400}}},
      {{-350, 550, -250, 400, -350, 400, -250, 250, -300, 350},
       {{-250, 400}, {-250, 250}, {-300, 350}, {-350, 400}, {550, -350}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.history.size());
    State s = SteelState();
    const float life = Life(s, c.history);
    ASSERT_EQ(RepeatingRainflow(c.history), c.cycles);
    double damage = 0;
    std::vector<float> expected;
    for (const Cycle& cycle : c.cycles) {
      damage += 1 / MorrowCycles(s.material, std::fabs(cycle.first - cycle.second),
                                 (cycle.first + cycle.second) / 2);
      expected.push_back(CycleDamage(s, cycle));
    }
    EXPECT_NEAR(life, 1 / damage, 0.02 / damage);
    ExpectCountedDamages(s, expected);

    State forty = SteelState();
    const float fortyLife = Life(forty, Repeated(c.history, 40));
    EXPECT_EQ(forty.sequence.countedCycles, 40 * s.sequence.countedCycles);
    EXPECT_NEAR(40 * fortyLife, life, 1e-4 * life);
  }
}

// Seeded histories whose values recur: points on a coarse grid (nine values 100 MPa apart, so
// that equal values, equal neighbours, equal ranges and points on the way are common), and
// points anywhere in single precision. Whatever ties a history holds, the analysis counts the
// cycles of the repeating count and its life is 1/(the sum of their damages), once per block,
// also when the history is repeated two or three times in a row. The nominal level with
// Neuber's rule (Kt 1.5, which keeps the local stresses below Sf'), the strain-driven analysis
// and a residual stress of the sign of the first point (which keeps the sequence as it is)
// count as many cycles.
TEST(RepeatedHistory, SeededHistoriesCountAsTheRepeatingRainflowCount) {
  std::uint32_t stream = 20261215;
  auto next = [&stream](std::uint32_t count) {
    stream = stream * 1664525u + 1013904223u;
    return static_cast<int>((stream >> 8) % count);
  };
  int compared = 0, recurring = 0;
  for (int k = 0; k < 3000; ++k) {
    const bool grid = k % 3 != 2;
    std::vector<float> history(2 + next(13));
    for (float& p : history) {
      p = grid ? static_cast<float>(100 * (next(9) - 4))
               : static_cast<float>(next(900001) - 450000) / 1000.0f;
    }
    const std::vector<Cycle> cycles = RepeatingRainflow(history);
    if (cycles.empty()) continue;
    std::string text;
    for (float p : history) text += std::to_string(p) + " ";
    SCOPED_TRACE(text);
    ++compared;
    std::vector<float> sorted = history;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) ++recurring;

    State s;
    const int times = 1 + k % 3;
    const float life = Analyse(kLocal, Repeated(history, times), s);
    std::vector<float> expected;
    float sum = 0;
    for (const Cycle& cycle : cycles) {
      expected.push_back(CycleDamage(s, cycle));
      sum += expected.back();
    }
    ExpectCountedDamages(s, Repeated(expected, times));
    EXPECT_NEAR(times * life, 1.0f / sum, 1e-4f / sum);
    for (const Analysis analysis : {kNominalNeuber, kStrainDriven, kResidualStress}) {
      // A first point of 0 gives the residual stress no sign to take.
      if (analysis == kResidualStress && history.front() == 0) continue;
      State other;
      Analyse(analysis, history, other, history.front() < 0 ? -100.0f : 100.0f, 1.5f);
      EXPECT_EQ(other.sequence.countedCycles, static_cast<std::int32_t>(cycles.size()))
          << analysis;
    }
  }
  EXPECT_GT(compared, 2500);
  EXPECT_GT(recurring, 1500);
}

// ---------------------------------------------------------------------------------------------
// A point that is no reversal.

// The load turns only at a peak or a valley: a point on the way from the point before it to
// the point after it, or one that repeats the point before it, is passed by one excursion that
// goes on along its branch. Each history here holds such points; its cycles and life are those
// of the same history with them struck out by hand, in every analysis: the local
// elastic-plastic level (stress input), the nominal level with Neuber's rule, the strain-driven
// analysis (the history read as microstrain, ten per MPa) and a residual stress that opposes a
// first load below zero (the sequence then gets a new start and closing point).
TEST(NonReversalPoints, AreWalkedAsPartOfTheExcursionThroughThem) {
  const struct {
    const char* what;
    std::vector<float> history;
    std::vector<float> reversals;  // struck out by hand
  } cases[] = {
      // As the example flight history ends: 150 lies on the way from 200 down to -200.
      {"on the way down at the end", {-200, 300, 100, 200, 150, -200}, {-200, 300, 100, 200, -200}},
      {"a repeated valley", {300, -300, -300, 200, -100, 300}, {300, -300, 200, -100, 300}},
      {"several on the way", {-300, -100, 0, 250, -50, 100, 200, 300, -300},
       {-300, 250, -50, 300, -300}},
      {"a repeated first point", {200, 200, -300, 300, -300}, {200, -300, 300, -300}},
      {"the last point goes on", {-300, 300, -200, 100, 200}, {-300, 300, -200, 200}},
      {"the last point repeated", {-300, 300, -200, 200, 200}, {-300, 300, -200, 200}},
      {"small steps after the largest cycle", {300, -300, 300, 280, 260}, {300, -300, 300, 260}},
      // Not starting at an extreme: the block is walked with its repetition.
      {"a repeated block", {100, -300, -200, 250, 50, 150, 200, -100},
       {100, -300, 250, 50, 200, -100}},
  };
  for (const Analysis analysis : {kLocal, kNominalNeuber, kStrainDriven, kResidualStress}) {
    SCOPED_TRACE(analysis);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      State walked, reduced;
      const float life = Analyse(analysis, c.history, walked);
      const float expected = Analyse(analysis, c.reversals, reduced);
      EXPECT_LT(expected, kInfiniteLife);
      EXPECT_EQ(life, expected);
      EXPECT_EQ(walked.sequence.countedCycles, reduced.sequence.countedCycles);
      if (walked.sequence.countedCycles != reduced.sequence.countedCycles) continue;
      for (std::int32_t k = 1; k <= reduced.sequence.countedCycles; ++k) {
        EXPECT_EQ(walked.sequence.dmg[k], reduced.sequence.dmg[k]) << k;
      }
    }
  }
}

// A history whose points are all equal keeps one point once the repeats are struck out; it
// holds no excursion, so the run ends with no damage: an infinite life, not a hang or a crash.
TEST(NonReversalPoints, AFlatHistoryEndsWithAnInfiniteLife) {
  for (const std::vector<float>& history :
       {std::vector<float>{200, 200, 200}, std::vector<float>{-50, -50}}) {
    State s = SteelState();
    s.simulation.neglectFatigueLimit = 1;
    EXPECT_EQ(Life(s, history), kInfiniteLife) << history.size();
    EXPECT_EQ(s.sequence.countedCycles, 0);
  }
}

// The example flight history (record 2 of the example loading database, examples/zebhs.2),
// scaled by 3 to local stresses of -60 to 390 MPa. It starts and ends at its lowest valley and
// ends 300, 240, -60: 240 lies on the way down, so the block's 39 reversals hold 19 peaks,
// each closing one cycle of the repeating history; the largest, (-60, 390), closes when the
// block returns to its lowest valley. Walked
// as a reversal, 240 made the count pair (390, 165) instead and left (-60, 390) out, a life
// some 70 times too long.
TEST(NonReversalPoints, ExampleFlightHistoryCountsItsLargestCycle) {
  std::vector<float> history = {-20, 80,  60, 105, 70,  95, 55, 120, 75, 90,  65, 110, 80, 100,
                                50,  130, 70, 85,  60,  115, 75, 95,  65, 105, 80, 90,  70, 125,
                                60,  100, 75, 95,  55,  110, 80, 85,  70, 100, 80, -20};
  ASSERT_EQ(history.size(), 40u);
  for (float& p : history) p *= 3;
  State s = SteelState();
  s.simulation.neglectFatigueLimit = 1;
  const float life = Life(s, history);
  const std::vector<Cycle> cycles = RepeatingRainflow(history);
  ASSERT_EQ(cycles.size(), 19u);
  ASSERT_EQ(s.sequence.countedCycles, 19);
  const float largest = CycleDamage(s, {-60, 390});
  std::vector<float> counted(s.sequence.dmg.begin() + 1, s.sequence.dmg.begin() + 20);
  EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                          [&](float d) { return std::fabs(d - largest) <= 1e-4f * largest; }),
            1);
  std::vector<float> expected;
  float sum = 0;
  for (const Cycle& cycle : cycles) {
    expected.push_back(CycleDamage(s, cycle));
    sum += expected.back();
  }
  std::sort(expected.begin(), expected.end());
  std::sort(counted.begin(), counted.end());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(counted[k], expected[k], 1e-4 * expected[k]) << k;
  }
  EXPECT_NEAR(life, 1.0f / sum, 1e-4f / sum);
}

}  // namespace
}  // namespace tiven::engine::testing
