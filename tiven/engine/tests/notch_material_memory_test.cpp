// Masing's rule with material memory at the notch root, the local stress by Neuber's rule from
// the nominal stress (Seeger and Heuler: the nominal strain from the same cyclic curve). The
// analysis is held against a plain solve of the HCM method (Clormann & Seeger 1986) written
// here: the local state of every reversal from Neuber's rule on the first-loading curve
// (sigma eps(sigma) = Kt^2 S e(S)) or on a reversal branch doubled (Masing), a stack of the
// reversals of the open hysteresis loops, a loop closed when a branch passes the reversal it
// started from, the branch then going on from the reversal before it, and the first-loading
// curve rejoined when a branch passes the mirror image of its start on it. A history is one
// block of a repeated loading: the solve walks it three times from the unloaded state and
// counts the loops that the points of the second block close. The curve is the tabulated one
// the analysis walks (TableStrain), so that the two differ only in how they walk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/strain_life.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine::testing {
namespace {

// SAE 1045 steel (E = 200000 MPa, K' = 1258 MPa, n' = 0.208, Sy = 448 MPa; Sf' = 948 MPa,
// b = -0.092, ef' = 0.26, c = -0.445, 2No = 2e7), a stress history at the nominal level,
// Neuber's rule, Morrow, no residual stress.
State NominalState(float kt, std::int16_t meanStressModel = mean_stress_model::kMorrow) {
  State s = SteelState();
  s.material.name = "SAE 1045";
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1258.0f;
  s.material.cyclicExponent = 0.208f;
  s.material.cyclicYield = 448.0f;
  s.material.strengthCoefficient = 948.0f;
  s.material.strengthExponent = -0.092f;
  s.material.ductilityCoefficient = 0.26f;
  s.material.ductilityExponent = -0.445f;
  s.material.reversalsAtFatigueLimit = 2e7;
  s.randomVariables.nominalStrengthCoefficient = 948.0f;
  s.randomVariables.nominalDuctilityCoefficient = 0.26f;
  s.problem.analysisLevel = analysis_level::kNominal;
  s.problem.localRule = local_rule::kNeuber;
  s.problem.meanStressModel = meanStressModel;
  s.notch.kt = kt;
  s.loading.inputConversionFactor = 1.0f;
  return s;
}

struct LocalPoint {
  double nominal = 0, stress = 0, strain = 0;
};

struct Loop {
  LocalPoint from, to;
};

// The HCM solve of a repeated block on the tabulated curve of `table`.
class HcmSolve {
 public:
  HcmSolve(const NotchCurveTable& table, double kt) : table_(table), kt2_(kt * kt) {}

  // The local stress on the first-loading curve at the nominal stress S: Neuber's rule
  // sigma eps(sigma) = Kt^2 S e(S), solved by bisection.
  double FirstLoadingStress(double nominal) const {
    const double s = std::fabs(nominal);
    const double product = kt2_ * s * TableStrain(table_, s);
    double low = 0, high = table_.st[table_.n + 1];
    for (int k = 0; k < 200; ++k) {
      const double mid = (low + high) / 2;
      (mid * TableStrain(table_, mid) < product ? low : high) = mid;
    }
    const double stress = (low + high) / 2;
    // The table the analysis walked holds the curve far enough.
    EXPECT_LT(stress, table_.st[table_.n + 1]) << nominal;
    return nominal < 0 ? -stress : stress;
  }

  LocalPoint OnFirstLoadingCurve(double nominal) const {
    const double stress = FirstLoadingStress(nominal);
    return {nominal, stress, TableStrain(table_, stress)};
  }

  // The end of a reversal branch from `start` to the nominal stress S: every increment twice
  // that of the first-loading curve at half the nominal excursion (Masing).
  LocalPoint OnBranch(const LocalPoint& start, double nominal) const {
    const double excursion = nominal - start.nominal;
    const double half = FirstLoadingStress(std::fabs(excursion) / 2);
    const double sign = excursion < 0 ? -1.0 : 1.0;
    return {nominal, start.stress + sign * 2 * half,
            start.strain + sign * 2 * TableStrain(table_, half)};
  }

  // Walks the block three times in a row from the unloaded state. Leaves the local state of
  // every reversal in `reached` and the loops closed by the points of the second block in
  // `counted`.
  void Walk(const std::vector<float>& block) {
    // The reversals of the three blocks, each with the block of the point it was taken from
    // (a point on the way is replaced by the later one).
    std::vector<std::pair<double, int>> reversals;
    for (int copy = 0; copy < 3; ++copy) {
      for (const float p : block) {
        const double v = p;
        if (!reversals.empty() && v == reversals.back().first) {
          reversals.back().second = copy;
          continue;
        }
        const std::size_t k = reversals.size();
        if (k >= 2 && (reversals[k - 1].first - reversals[k - 2].first) *
                              (v - reversals[k - 1].first) > 0) {
          reversals.back() = {v, copy};
        } else {
          reversals.emplace_back(v, copy);
        }
      }
    }
    std::vector<LocalPoint> stack;  // the open reversals above the unloaded start
    for (const auto& [nominal, copy] : reversals) {
      // Loops closed by the branch to this point: the branch passes the reversal that the
      // branch at the top of the stack started from.
      while (stack.size() >= 2) {
        const LocalPoint& top = stack[stack.size() - 1];
        const LocalPoint& below = stack[stack.size() - 2];
        if (std::fabs(nominal - top.nominal) < std::fabs(top.nominal - below.nominal)) break;
        if (copy == 1) counted.push_back({below, top});
        stack.resize(stack.size() - 2);
      }
      LocalPoint point;
      if (stack.size() == 1) {
        // The only open reversal lies on the first-loading curve: a branch that passes its
        // mirror image, or goes on in the direction of the first loading, rejoins the curve.
        const double first = stack[0].nominal;
        const double branch = nominal - first;
        if (first * branch > 0 || std::fabs(branch) > 2 * std::fabs(first)) stack.clear();
      }
      point = stack.empty() ? OnFirstLoadingCurve(nominal) : OnBranch(stack.back(), nominal);
      stack.push_back(point);
      reached.push_back(point);
    }
  }

  std::vector<LocalPoint> reached;
  std::vector<Loop> counted;

 private:
  const NotchCurveTable& table_;
  const double kt2_;
};

// The damage of a closed loop, as the strain-life solution gives it.
double LoopDamage(const State& s, const Loop& loop) {
  StrainLifeRules rules;
  rules.neglectFatigueLimit = s.simulation.neglectFatigueLimit != 0;
  const StrainLifeSolution life = SolveStrainLife(
      std::fabs(loop.to.strain - loop.from.strain),
      static_cast<float>((loop.to.stress + loop.from.stress) / 2),
      std::fabs(loop.to.stress - loop.from.stress), s.problem.meanStressModel, s.material, rules);
  return life.cycles > kNoDamageLife ? 0.0 : 1.0 / life.cycles;
}

double HcmLife(const State& s, const HcmSolve& solve) {
  double damage = 0;
  for (const Loop& loop : solve.counted) damage += LoopDamage(s, loop);
  return damage > 0 ? 1 / damage : kInfiniteLife;
}

// The rows of the control output: the points (number, input, local stress, local strain in
// microstrain) and the cycles (number, local stresses of the two reversals, strain range in
// microstrain, damage).
struct Rows {
  std::vector<std::vector<double>> points, cycles;
  // The ends of the lines of the path drawn on the analysis plot, scaled to (local strain,
  // local stress).
  std::vector<std::pair<double, double>> drawn;
};

Rows Analyse(State& s, const std::vector<float>& history) {
  SetHistory(s, history);
  s.table.tableScale = 1.0f;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  s.table.sx = 1;
  s.table.sy = 1;
  s.table.x = 0;
  s.table.y = 0;
  platform::draw::RecordingTarget surface;
  platform::runtime::StringPrintLine filed;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &filed, hooks),
            NotchAnalysisStatus::kCompleted);
  Rows rows;
  for (const std::string& line : filed.lines()) {
    std::istringstream in(line);
    std::vector<double> values;
    std::string word;
    bool numbers = true;
    while (in >> word) {
      char* end = nullptr;
      values.push_back(std::strtod(word.c_str(), &end));
      numbers = numbers && *end == '\0';
    }
    if (!numbers) continue;
    // A walk that ran off the table starts again on a larger one, from the row of point 0.
    if (values.size() == 4 && values[0] == 0) rows = Rows{};
    if (values.size() == 4) rows.points.push_back(values);
    if (values.size() == 5) rows.cycles.push_back(values);
  }
  for (const auto& op : surface.ops()) {
    if (const auto* line = std::get_if<platform::draw::LineOp>(&op)) {
      rows.drawn.emplace_back(line->x2, line->y2);
    }
  }
  return rows;
}

std::string Text(const std::vector<float>& history) {
  std::string text;
  for (const float p : history) text += std::to_string(p) + " ";
  return text;
}

// The local states the analysis reports for its points (row 0, the start, left out) are those
// of the solve, reversal by reversal, to the printed digits; and no local stress lies outside
// the first-loading curve's envelope, the stress of the history's largest magnitude.
void ExpectPointsAsSolved(const Rows& rows, const HcmSolve& solve, double envelope,
                          std::size_t reversalsOfABlock) {
  ASSERT_GE(rows.points.size(), reversalsOfABlock + 1);
  ASSERT_LE(rows.points.size(), solve.reached.size() + 1);
  for (std::size_t k = 1; k < rows.points.size(); ++k) {
    const LocalPoint& expected = solve.reached[k - 1];
    SCOPED_TRACE(k);
    EXPECT_NEAR(rows.points[k][1], expected.nominal, 0.0051);
    EXPECT_NEAR(rows.points[k][2], expected.stress, 0.011);
    EXPECT_NEAR(rows.points[k][3], 1e6 * expected.strain, 0.011 + 1e-6 * std::fabs(1e6 * expected.strain));
    EXPECT_LE(std::fabs(rows.points[k][2]), envelope + 0.011);
  }
}

float LargestMagnitude(const std::vector<float>& history) {
  float m = 0;
  for (const float p : history) m = std::max(m, std::fabs(p));
  return m;
}

// The smallest case: -20, 130, 60, 100 MPa, SAE 1045, Kt 4. From the unloaded state the load
// goes to -20 on the first-loading curve; the branch up from there meets the curve again at
// +20 (its mirror image) and follows it to 130: 351.5 MPa, where the branch doubled from -20
// reached 432.6. In every repeated block the branch down from 130 to -20 reaches -161.0 MPa,
// and the largest loop, -161.0 .. 351.5 MPa (mean 95 MPa), closes on the way back up; the
// loop (60, 100) hangs on the branch from -20. The loop the analysis counted stood at
// -80.0 .. 432.6 MPa.
TEST(MaterialMemory, BranchThatPassesTheMirrorOfItsStartRejoinsTheFirstLoadingCurve) {
  const std::vector<float> history = {-20, 130, 60, 100};
  State s = NominalState(4);
  const Rows rows = Analyse(s, history);
  HcmSolve solve(s.table, 4);
  solve.Walk(history);
  // The figures above are those of the Ramberg-Osgood curve; the tabulated one lies within
  // 0.5 MPa of them.
  EXPECT_NEAR(solve.FirstLoadingStress(130), 351.5, 0.5);
  ASSERT_EQ(solve.counted.size(), 2u);
  const Loop& largest = solve.counted[1];
  EXPECT_NEAR(largest.from.stress, 351.5, 0.5);
  EXPECT_NEAR(largest.to.stress, -161.0, 0.5);

  ExpectPointsAsSolved(rows, solve, solve.FirstLoadingStress(130), 4);
  EXPECT_NEAR(rows.points[2][2], largest.from.stress, 0.011);  // 130 MPa, the first time
  ASSERT_EQ(rows.cycles.size(), 2u);
  EXPECT_NEAR(rows.cycles[1][1], largest.from.stress, 0.011);
  EXPECT_NEAR(rows.cycles[1][2], largest.to.stress, 0.011);
  const double life = HcmLife(s, solve);
  EXPECT_NEAR(s.result.life, life, 1e-4 * life);

  // The path drawn stays inside the envelope too, and meets the first-loading curve at the
  // mirror image of -20 MPa (not along a line from there back to the start).
  const double envelope = solve.FirstLoadingStress(130);
  const LocalPoint first = solve.reached[0];
  ASSERT_FALSE(rows.drawn.empty());
  for (const auto& [strain, stress] : rows.drawn) EXPECT_LE(std::fabs(stress), envelope + 1e-6);
  // (The last time: a walk that ran off the table drew the path again on a larger one.)
  const auto mirror = std::find_if(rows.drawn.rbegin(), rows.drawn.rend(), [&](const auto& p) {
    return std::fabs(p.first + first.strain) < 1e-9 && std::fabs(p.second + first.stress) < 1e-6;
  });
  ASSERT_NE(mirror, rows.drawn.rend());
  ASSERT_NE(mirror, rows.drawn.rbegin());
  EXPECT_GT((mirror - 1)->second, -first.stress);
}

// A first point on the way from the unloaded state to the second (10 in 0, 10, 130), or at
// the unloaded state itself, is no reversal: the load goes on along the first-loading curve.
// Loads to either side of the start, each point beyond the mirror image of the one before it,
// follow the first-loading curve at every point of the first block.
TEST(MaterialMemory, FirstLoadingCurveIsFollowedWhereNoBranchStartsOrEveryBranchPassesTheMirror) {
  const struct {
    const char* what;
    std::vector<float> history;
    int onFirstLoading;  // the points of the first block reached on the first-loading curve
  } cases[] = {
      {"a first point on the way up", {10, 130, -50, 90}, 2},
      {"a first point on the way down", {-10, -130, 50, -90}, 2},
      {"a first point at the start", {0, 130, -50, 90}, 2},
      {"each point beyond the mirror of the one before", {-20, 40, -60, 80, -100, 120}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s = NominalState(2.5f);
    s.simulation.neglectFatigueLimit = 1;
    const Rows rows = Analyse(s, c.history);
    HcmSolve solve(s.table, 2.5);
    solve.Walk(c.history);
    ExpectPointsAsSolved(rows, solve, solve.FirstLoadingStress(LargestMagnitude(c.history)),
                         c.history.size());
    for (int k = 1; k <= c.onFirstLoading; ++k) {
      EXPECT_NEAR(rows.points[k][2], solve.FirstLoadingStress(c.history[k - 1]), 0.011) << k;
    }
    const double life = HcmLife(s, solve);
    EXPECT_NEAR(s.result.life, life, 1e-3 * life);
  }
}

// Seeded histories that start at a small load (in floats, and on a coarse grid so that
// values, ranges and the mirror images recur): the analysis reaches the local state of the
// solve at every point, within the first-loading curve's envelope, and its life is the
// solve's within 1 %. Histories that start at their largest magnitude are walked as before
// and agree with the solve as well. The same with Smith-Watson-Topper.
TEST(MaterialMemory, SeededHistoriesLiveAsTheHcmSolve) {
  std::uint32_t stream = 75004;
  auto next = [&stream](std::uint32_t count) {
    stream = stream * 1664525u + 1013904223u;
    return static_cast<int>((stream >> 8) % count);
  };
  int smallStart = 0, largestStart = 0;
  for (int k = 0; k < 400; ++k) {
    const bool grid = k % 2 == 0;
    std::vector<float> history(2 + next(14));
    for (float& p : history) {
      p = grid ? static_cast<float>(40 * (next(11) - 5))
               : static_cast<float>(next(400001) - 200000) / 1000.0f;
    }
    const float largest = LargestMagnitude(history);
    if (largest == 0) continue;
    const bool small = std::fabs(history.front()) < largest;
    (small ? smallStart : largestStart) += 1;
    SCOPED_TRACE(Text(history));
    const float kt = k % 3 == 0 ? 4.0f : 2.5f;
    State s = NominalState(kt, k % 4 == 1 ? mean_stress_model::kSmithWatsonTopper
                                          : mean_stress_model::kMorrow);
    s.simulation.neglectFatigueLimit = 1;
    const Rows rows = Analyse(s, history);
    HcmSolve solve(s.table, kt);
    solve.Walk(history);
    if (solve.counted.empty()) {
      EXPECT_EQ(s.result.life, kInfiniteLife);
      continue;
    }
    ExpectPointsAsSolved(rows, solve, solve.FirstLoadingStress(largest), 1);
    const double life = HcmLife(s, solve);
    EXPECT_NEAR(s.result.life, life, 0.01 * life);
    EXPECT_EQ(s.sequence.countedCycles, static_cast<std::int32_t>(solve.counted.size()));
  }
  EXPECT_GT(smallStart, 250);
  EXPECT_GT(largestStart, 30);
}

// The example flight history (record 2 of the example loading database, examples/zebhs.2): it
// starts at -20 MPa and peaks at 130 MPa. SAE 1045, Kt 4, no residual stress, the fatigue
// limit in force: by the solve 4.824E+5 blocks with Morrow and 2.331E+5 with
// Smith-Watson-Topper (pylife's HCM count with its extended Neuber rule gives 4.89E+5 and
// 2.356E+5); the largest loop hung from the branch doubled from -20 gave 3.572E+5 and
// 1.195E+5.
TEST(MaterialMemory, ExampleFlightHistoryLivesAsTheHcmSolve) {
  std::ifstream in(std::filesystem::path(FS_TEST_DATA_DIR) / ".." / ".." / ".." / ".." /
                   "examples" / "zebhs.2");
  std::string head;
  std::getline(in, head);
  std::vector<float> history;
  float v = 0;
  while (in >> v) history.push_back(v);
  ASSERT_EQ(history.size(), 40u);
  const struct {
    std::int16_t model;
    double about;
  } cases[] = {{mean_stress_model::kMorrow, 4.89e5}, {mean_stress_model::kSmithWatsonTopper, 2.356e5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    State s = NominalState(4, c.model);
    const Rows rows = Analyse(s, history);
    HcmSolve solve(s.table, 4);
    solve.Walk(history);
    // 80 of the last three points lies on the way down: 39 reversals.
    ExpectPointsAsSolved(rows, solve, solve.FirstLoadingStress(130), 39);
    const double life = HcmLife(s, solve);
    EXPECT_NEAR(s.result.life, life, 0.01 * life);
    // The peer solves the Ramberg-Osgood curve, the analysis its table (351.9 MPa at 130
    // where the curve gives 351.5): 1.4 % and 1.1 % fewer blocks.
    EXPECT_NEAR(s.result.life, c.about, 0.02 * c.about);
  }
}

}  // namespace
}  // namespace tiven::engine::testing
