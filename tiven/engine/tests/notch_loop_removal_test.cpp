// Loops that close one after another: a history whose ranges shrink from point to point keeps
// every loop open until the history starts again, where all of them close, innermost first;
// small loops set into it close at once. Each closed loop leaves the live part of the sequence, so the
// pairing of the later cycles shows that the points below the removed loops kept their place.
//
// At the local elastic-plastic level with stress input the local stress of a point is its
// input value and a reversal branch of range r has the strain range 2 TableStrain(r/2)
// (Masing), so the damage of every counted cycle follows by hand from the two points it pairs
// and the strain-life solution of that range and mean stress.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/strain_life.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine::testing {
namespace {

// The damage of a cycle between the local stresses s1 and s2, every cycle solved.
float CycleDamage(const State& s, double s1, double s2) {
  const double range = std::fabs(s1 - s2);
  StrainLifeRules rules;
  rules.neglectFatigueLimit = true;
  const StrainLifeSolution life =
      SolveStrainLife(2 * TableStrain(s.table, range / 2), static_cast<float>((s1 + s2) / 2), range,
                      s.problem.meanStressModel, s.material, rules);
  return life.cycles > kNoDamageLife ? 0.0f : static_cast<float>(1.0 / life.cycles);
}

TEST(NotchLoopRemoval, ConvergingHistoryClosesEveryLoopInnermostFirst) {
  State s = SteelState();
  s.simulation.neglectFatigueLimit = 1;
  // Peaks and valleys of height 500, 480, ..., 120 about 10 MPa; after the 5th, 9th and 13th
  // point a small loop of 40 MPa that closes exactly on the point it left.
  std::vector<float> points;
  std::vector<double> envelope;
  std::vector<std::pair<double, double>> small;  // the small loops in the order they close
  for (int i = 1; i <= 20; ++i) {
    const double sign = i % 2 == 1 ? 1.0 : -1.0;
    const double p = sign * (500.0 - 20.0 * (i - 1)) + 10.0;
    points.push_back(static_cast<float>(p));
    envelope.push_back(p);
    if (i == 5 || i == 9 || i == 13) {
      const double inner = p - sign * 40.0;
      points.push_back(static_cast<float>(inner));
      points.push_back(static_cast<float>(p));
      small.emplace_back(p, inner);
    }
  }
  // The history is one block of a repeated loading and ends short of its first point, the
  // highest one: the first point of the next block closes every loop still open, from the
  // inside out: the pairs of the 19th and 20th point, the 17th and 18th, ..., the 1st and 2nd,
  // the largest cycle (510, -490). The small loops of that block close as they did in the first.
  std::vector<std::pair<double, double>> expected;  // the cycles in the order they close
  for (int i = 19; i >= 1; i -= 2) expected.emplace_back(envelope[i - 1], envelope[i]);
  expected.insert(expected.end(), small.begin(), small.end());

  SetHistory(s, points);
  platform::draw::RecordingTarget surface;
  NullNotchHooks hooks;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);

  ASSERT_EQ(s.sequence.countedCycles, static_cast<std::int32_t>(expected.size()));
  float sum = 0.0f;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const float d = CycleDamage(s, expected[k].first, expected[k].second);
    EXPECT_NEAR(s.sequence.dmg[k + 1], d, 1e-4 * d) << "cycle " << k + 1;
    sum += d;
  }
  EXPECT_NEAR(s.result.life, 1.0f / sum, 1e-4 / sum);
}

}  // namespace
}  // namespace tiven::engine::testing
