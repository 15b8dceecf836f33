// Lives under the loading option "Equiv. Stress" in the three growth modes, against the closed
// form of the one equivalent constant amplitude.
//
// The equivalent range of a block of J rainflow cycles (ASTM E1049-85, the block repeating) is
// the root-mean-m range of Paris-type growth summed cycle by cycle (Barsom 1976, to the law's
// exponent m):
//   dS_eq = (sum_j e_j^m / J)^(1/m),
// e_j the range of cycle j as it counts: with the mean stress "Neglect" in full above zero, only
// its maximum when it crosses zero and nothing when it lies wholly in compression; with
// "Account" in full. The loading is then J cycles a block of that one amplitude, between the
// loading's own extremes Smin and Smax, so that under "Account" every cycle takes the correction
// 1 / (1.5 - R) of R = Smin / Smax. For a centre crack with K = S sqrt(pi a) (a in m):
//   blocks = (ai^(1 - m/2) - af^(1 - m/2)) / ((m/2 - 1) C pi^(m/2) (f dS_eq)^m J),
// f the correction (1 under "Neglect"). A block's growth is that of its J counted cycles, so a
// cycle wholly in compression, which adds nothing to the sum, is one of the J cycles of dS_eq
// that do grow the crack: counted as nothing once more, the life would come out J / (J - k)
// too long for k such cycles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/engine/tests/repeating_rainflow.h"
#include "kavro/records/engine_records.h"

namespace kavro::engine {
namespace {

using testing::Cycle;
using testing::FunctionSifLibrary;
using testing::kPi;
using testing::RecordingResidualModelLibrary;

constexpr double kAi = 1.0;   // mm
constexpr double kAf = 10.0;  // mm

// The equivalent amplitude of a history as the closed form takes it.
struct Equivalent {
  int cycles = 0;         // J, the cycles of a block
  int compressive = 0;    // k, those wholly in compression (Smax <= 0)
  double range = 0;       // dS_eq
  double correction = 1;  // f = 1 / (1.5 - R) under "Account" (R <= 0.5), else 1
};

Equivalent EquivalentOf(const std::vector<float>& history, double m, bool account) {
  Equivalent eq;
  double sum = 0;
  for (const Cycle& cycle : testing::RepeatingHistoryCycles(history)) {
    const double smax = cycle.mean + cycle.range / 2.0;
    const double smin = cycle.mean - cycle.range / 2.0;
    double e = cycle.range;
    if (!account) e = smin >= 0 ? cycle.range : std::max(smax, 0.0);
    sum += std::pow(e, m);
    ++eq.cycles;
    if (smax <= 0) ++eq.compressive;
  }
  eq.range = eq.cycles > 0 ? std::pow(sum / eq.cycles, 1.0 / m) : 0.0;
  if (account) {
    const double smax = *std::max_element(history.begin(), history.end());
    const double smin = *std::min_element(history.begin(), history.end());
    const double r = smin / smax;
    eq.correction = r <= 0.5 ? 1.0 / (1.5 - r) : 1.0;
  }
  return eq;
}

double ClosedFormBlocks(const Equivalent& eq, double c, double m) {
  const double e = 1.0 - m / 2.0;
  return (std::pow(kAi / 1000.0, e) - std::pow(kAf / 1000.0, e)) /
         ((m / 2.0 - 1.0) * c * std::pow(kPi, m / 2.0) * std::pow(eq.correction * eq.range, m) *
          eq.cycles);
}

// The C that gives the closed-form life `blocks`: the run's length is chosen, not left to the
// history, so that each mode's tolerance means the same everywhere.
double CoefficientForLife(const Equivalent& eq, double m, double blocks) {
  return ClosedFormBlocks(eq, 1.0, m) / blocks;
}

struct RunResult {
  float life = 0;  // blocks
  std::int16_t outcome = 0;
  double crack = 0;
  float equivalentRange = 0;
};

RunResult RunEquivalent(std::int16_t mode, const std::vector<float>& history, double c, float m,
                        bool account, const FunctionSifLibrary& sif) {
  State state = testing::CentreCrackProblem(kAi, kAf);
  state.problem.growthMode = mode;
  state.problem.loadingOption = loading_option::kEquivalent;
  testing::SetHistory(state, history);
  // A threshold no cycle falls below, a toughness no cycle reaches.
  testing::SetParisLaw(state, c, m, 1e-4f, 1e4f);
  if (account) {
    state.problem.meanStress = option::kAccount;
    state.material.stressRatio = 0.5f;  // leaves the effective C at C
    SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
  }
  testing::PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  return {state.result.life, state.run.outcome, state.result.crackDepth,
          state.run.integrator.equivalentRange};
}

// Seeded histories from -150 to 200 MPa with points on the way between their peaks and valleys,
// each reaching at least 50 MPa, many with cycles wholly in compression; the exponent m and the
// mean-stress option vary with them.
struct Seeded {
  std::vector<float> history;
  float m;
  bool account;
};

std::vector<Seeded> SeededHistories(int count) {
  std::mt19937 random(1049u);
  std::uniform_real_distribution<float> stress(-150.0f, 200.0f);
  const float exponents[] = {3.0f, 2.5f, 4.0f, 3.5f};
  std::vector<Seeded> out;
  for (int i = 0; i < count; ++i) {
    std::vector<float> h;
    while (testing::RepeatingHistoryCycles(h).empty() ||
           *std::max_element(h.begin(), h.end()) < 50.0f) {
      h = testing::SeededHistory(random, 20, false, [&] { return stress(random); });
    }
    out.push_back({h, exponents[i % 4], i % 3 == 2});
  }
  return out;
}

std::string Describe(int trial, const Seeded& s, const Equivalent& eq) {
  return "history " + std::to_string(trial) + " (" + std::to_string(s.history.size()) +
         " points, J = " + std::to_string(eq.cycles) + ", k = " + std::to_string(eq.compressive) +
         ", m = " + std::to_string(s.m) + (s.account ? ", Account" : ", Neglect") + ")";
}

constexpr int kHistories = 120;

// The cycles of the first increment of "da Increment", Δa = 0.0045 mm at ai (the rate at the
// start of each increment makes the sum of the increments' cycles at most this much longer than
// the integral, the rate rising with the crack).
double FirstIncrementCycles(const Equivalent& eq, double c, double m) {
  const double deltaK = eq.correction * eq.range * std::sqrt(kPi * kAi / 1000.0);
  return 0.0045 / (1000.0 * c * std::pow(deltaK, m));
}

// Every step of "Cyc. by Cyc." is one cycle of the equivalent amplitude: the life in blocks is
// the closed form to within a block and 0.1 %, however many of the block's cycles lie in
// compression. (Each cycle takes the rate at the crack before it: at most (m/2) ln(af/ai) < 5
// cycles more than the integral for m <= 4, which the 0.1 % of 5000 cycles or more covers.)
TEST(EquivalentStressLife, CycleByCycleIsTheClosedFormOfTheEquivalentAmplitude) {
  const FunctionSifLibrary sif = testing::UnitThroughCrack();
  const std::vector<Seeded> histories = SeededHistories(kHistories);
  int withCompression = 0;
  for (int trial = 0; trial < kHistories; ++trial) {
    const Seeded& s = histories[static_cast<std::size_t>(trial)];
    const Equivalent eq = EquivalentOf(s.history, s.m, s.account);
    if (eq.compressive > 0) ++withCompression;
    // Some 300 blocks, and at least 5000 cycles, each one step.
    const double c = CoefficientForLife(eq, s.m, std::max(300.0, 5000.0 / eq.cycles));
    const double expected = ClosedFormBlocks(eq, c, s.m);
    const RunResult run =
        RunEquivalent(growth_mode::kCycleByCycle, s.history, c, s.m, s.account, sif);
    const std::string what = Describe(trial, s, eq);
    ASSERT_EQ(run.outcome, 1) << what;
    EXPECT_GE(run.crack, kAf) << what;
    EXPECT_NEAR(run.equivalentRange / eq.range, 1.0, 1e-5) << what << ": equivalent range";
    EXPECT_NEAR(run.life, expected, 1.0 + 0.001 * expected)
        << what << ": " << run.life << " blocks, closed form " << expected << " (ratio "
        << run.life / expected
        << "; J / (J - k) = " << static_cast<double>(eq.cycles) / (eq.cycles - eq.compressive)
        << ")";
  }
  // The histories must hold what the test is about.
  EXPECT_GE(withCompression, kHistories / 3);
}

// Each mode within its method's tolerance and 0.1 % of the closed form. "Blk Repet." (20,000
// blocks) grows its first block cycle by cycle with the same steps, then a block a step with the
// rate where the block starts (Euler steps of one block: at most (m/2) ln(af/ai) < 5 blocks more
// than the integral for m <= 4), and counts its first block step as the second block (one
// block). "da Increment" (100,000 blocks; its steps do not grow with the life) takes whole
// cycles for each of its 2000 increments of 0.0045 mm (at most 0.7 cycle short or 0.3 cycle long
// each) with the rate at the start of the increment (at most the first increment's cycles long).
TEST(EquivalentStressLife, BlockRepetitionAndDaIncrementAgreeWithTheClosedForm) {
  const FunctionSifLibrary sif = testing::UnitThroughCrack();
  const std::vector<Seeded> histories = SeededHistories(kHistories);
  for (int trial = 0; trial < kHistories; ++trial) {
    const Seeded& s = histories[static_cast<std::size_t>(trial)];
    const Equivalent eq = EquivalentOf(s.history, s.m, s.account);
    const std::string what = Describe(trial, s, eq);
    struct Mode {
      std::int16_t mode;
      const char* name;
      double blocks;
    };
    const Mode modes[] = {{growth_mode::kBlockRepetition, "Blk Repet.", 20000.0},
                          {growth_mode::kDaIncrement, "da Increment", 100000.0}};
    for (const Mode& mode : modes) {
      const double c = CoefficientForLife(eq, s.m, mode.blocks);
      const double expected = ClosedFormBlocks(eq, c, s.m);
      const double slack = mode.mode == growth_mode::kBlockRepetition
                               ? s.m / 2.0 * std::log(kAf / kAi) + 1.0
                               : (2000.0 * 0.7 + FirstIncrementCycles(eq, c, s.m)) / eq.cycles;
      const RunResult run = RunEquivalent(mode.mode, s.history, c, s.m, s.account, sif);
      ASSERT_EQ(run.outcome, 1) << what << ", " << mode.name;
      EXPECT_NEAR(run.life, expected, slack + 0.001 * expected)
          << what << ", " << mode.name << ": " << run.life << " blocks, closed form " << expected
          << " (ratio " << run.life / expected << ")";
    }
  }
}

// A block spectrum in "Cyc. by Cyc." and "Blk Repet." runs as its block written out as
// reversals and counted (its levels nested, each level's cycles are counted as they are), and in
// "da Increment" from its levels directly; in every mode its equivalent range is that of its
// levels, a level wholly in compression adding nothing under "Neglect":
//   a) levels -100..100 x 1 and -100..-50 x 10 (S2 the minimum): dS_eq^3 = 100^3 / 11;
//   b) about the mean -60: -160..40 x 2, -110..-10 x 3, -85..-35 x 5: dS_eq^3 = 2 x 40^3 / 10;
//   c) a) under "Account": dS_eq^3 = (200^3 + 10 x 50^3) / 11, every cycle corrected by
//      1 / (1.5 - R) = 0.4 for the loading's R = -100 / 100.
// Centre crack 1 -> 2 mm, Paris m = 3, C for some 500 blocks by the closed form; the ranges so
// found by hand. (Counted twice as no growth, the cycles in compression made such lives up to
// eleven times too long.)
TEST(EquivalentStressLife, ASpectrumWithLevelsInCompressionRunsAsItsEquivalentAmplitude) {
  const FunctionSifLibrary sif = testing::UnitThroughCrack();
  struct Level {
    float value;
    std::int32_t cycles;
  };
  struct Case {
    const char* name;
    float range;  // of level 1
    float s2;     // the minimum or the mean
    std::int16_t rangeMode;
    std::vector<Level> levels;
    bool account;
    double equivalentRange;
    double correction;
  };
  const Case cases[] = {
      {"a) minimum -100, 1 + 10 cycles",
       200.0f,
       -100.0f,
       loading::range_mode::kMinimum,
       {{1.0f, 1}, {0.25f, 10}},
       false,
       std::cbrt(1e6 / 11.0),
       1.0},
      {"b) mean -60, 2 + 3 + 5 cycles",
       200.0f,
       -60.0f,
       loading::range_mode::kMean,
       {{1.0f, 2}, {0.5f, 3}, {0.25f, 5}},
       false,
       std::cbrt(2.0 * 64000.0 / 10.0),
       1.0},
      {"c) a) under Account",
       200.0f,
       -100.0f,
       loading::range_mode::kMinimum,
       {{1.0f, 1}, {0.25f, 10}},
       true,
       std::cbrt((8e6 + 10.0 * 125000.0) / 11.0),
       0.4},
  };
  constexpr double kM = 3.0;
  constexpr double kLifeA = 1.0, kLifeF = 2.0;
  for (const Case& c : cases) {
    std::int32_t cycles = 0;
    for (const Level& level : c.levels) cycles += level.cycles;
    // C for 500 blocks: the Paris life with C = 1 (in cycles) over the cycles of 500 blocks.
    const double cUnit =
        testing::ParisCycles(1.0, kM, c.correction * c.equivalentRange, kLifeA, kLifeF);
    for (const std::int16_t mode : {growth_mode::kCycleByCycle, growth_mode::kBlockRepetition,
                                    growth_mode::kDaIncrement}) {
      // "da Increment" over 100,000 blocks, so that its 2000 whole-cycle increments stay small.
      const double blocks = mode == growth_mode::kDaIncrement ? 100000.0 : 500.0;
      const double coefficient = cUnit / (blocks * cycles);
      const double range = c.correction * c.equivalentRange;
      const double expected = testing::ParisCycles(coefficient, kM, range, kLifeA, kLifeF) / cycles;
      State state = testing::CentreCrackProblem(kLifeA, kLifeF);
      state.problem.growthMode = mode;
      state.problem.loadingOption = loading_option::kEquivalent;
      state.problem.loadingKind = loading_kind::kSpectrum;
      loading::SelectedLoading& l = state.loading;
      l.record = 1;
      l.recordVolume[1] = cycles;
      l.recordLevels[1] = static_cast<float>(c.levels.size());
      l.range = c.range;
      l.mean = c.s2;
      l.rangeMode = c.rangeMode;
      l.levelValue = {};
      l.levelCycles = {};
      for (std::size_t i = 0; i < c.levels.size(); ++i) {
        l.levelValue[i + 1] = c.levels[i].value;
        l.levelCycles[i + 1] = c.levels[i].cycles;
      }
      testing::SetParisLaw(state, coefficient, static_cast<float>(kM), 1e-4f, 1e4f);
      if (c.account) {
        state.problem.meanStress = option::kAccount;
        state.material.stressRatio = 0.5f;
        SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
      }
      testing::PrepareGrowthPass(state);
      RecordingResidualModelLibrary models;
      NullEngineHooks hooks;
      IntegrateCrackGrowth(state, hooks, sif, models);
      const std::string what = std::string(c.name) + ", mode " + std::to_string(mode);
      ASSERT_EQ(state.run.outcome, 1) << what;
      EXPECT_EQ(state.run.cyclesPerBlock, cycles) << what;
      EXPECT_NEAR(state.run.integrator.equivalentRange / c.equivalentRange, 1.0, 1e-5) << what;
      // One block and 0.1 % cycle by cycle; the block steps' Euler error, (m/2) ln 2 blocks,
      // and the one block of their count besides; da Increment's whole cycles of its 2000
      // increments of 0.0005 mm and at most its first increment's cycles.
      const double first =
          testing::ParisCycles(coefficient, kM, range, kLifeA, kLifeA + 0.0005) / cycles;
      const double slack = mode == growth_mode::kCycleByCycle      ? 1.0
                           : mode == growth_mode::kBlockRepetition ? kM / 2.0 * std::log(2.0) + 1.0
                                                                   : 2000.0 * 0.7 / cycles + first;
      EXPECT_NEAR(state.result.life, expected, slack + 0.001 * expected)
          << what << ": " << state.result.life << " blocks, closed form " << expected;
    }
  }
}

}  // namespace
}  // namespace kavro::engine
