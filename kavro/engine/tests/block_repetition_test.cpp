// The block-repetition growth mode: lives against the cycle-by-cycle integration and the
// closed form, the equivalent block stress that reproduces the growth of the first block, the
// counting of blocks, its two ends without growth, and Pause / Continue.

#include "kavro/engine/block_repetition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ModeProblem;
using testing::ParisCycles;
using testing::PrepareGrowthPass;
using testing::RecordingResidualModelLibrary;
using testing::SqrtPiA;
using testing::UnitThroughCrack;

struct LifeCase {
  const char* name;
  double c;
  float m;
  float range;
  double ai;
  double af;
};

std::int64_t Cycles(std::int16_t mode, const LifeCase& c, const FunctionSifLibrary& sif) {
  State state = ModeProblem(mode, c.ai, c.af, 0.0f, c.range, c.c, c.m);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1) << c.name;
  EXPECT_GE(state.result.crackDepth, c.af) << c.name;
  EXPECT_NEAR(state.result.life, static_cast<double>(state.run.cycleCounter) / 500.0,
              1e-6 * static_cast<double>(state.run.cycleCounter))
      << c.name;
  return state.run.cycleCounter;
}

// Lives of 194 and 340 blocks of 500 cycles. (Each block step takes the SIF at the start of its
// block, so the mode is as close as the blocks are many: a life of 20 blocks comes out some
// 8 % long.)
TEST(BlockRepetition, ConstantAmplitudeLifeWithinTwoPercentOfCycleByCycle) {
  const LifeCase cases[] = {
      {"C 1e-11, m 3, dS 200, 1 -> 10 mm", 1e-11, 3.0f, 200.0f, 1.0, 10.0},
      {"C 2e-12, m 3.5, dS 150, 2 -> 12 mm", 2e-12, 3.5f, 150.0f, 2.0, 12.0},
  };
  const FunctionSifLibrary sif = UnitThroughCrack();
  for (const LifeCase& c : cases) {
    const double cycleByCycle = static_cast<double>(Cycles(growth_mode::kCycleByCycle, c, sif));
    const double blocks = static_cast<double>(Cycles(growth_mode::kBlockRepetition, c, sif));
    EXPECT_NEAR(blocks / cycleByCycle, 1.0, 0.02) << c.name << ": " << blocks;
    EXPECT_NEAR(blocks / ParisCycles(c.c, c.m, c.range, c.ai, c.af), 1.0, 0.02) << c.name;
  }
}

// A constant range of 100 MPa at the stress ratios R = Smin / Smax below (C 1e-11, m 3, the mean
// stress neglected, 1 -> 20 mm, blocks of 500 cycles). The first pass starts from zero load:
// its first cycle is the load-up 0 -> Smax = 100 / (1 - R), a range of 1000 MPa at R 0.9 that
// grows as much as 1000 cycles of the block. That one-off is grown once; the block steps grow
// steady blocks, so the life stays with the cycle-by-cycle one (and the closed form
// N = (af^-0.5 - ai^-0.5) / (0.5 C (100 sqrt(pi))^3) = 881,900 cycles, whatever R).
TEST(BlockRepetition, AConstantAmplitudeAboveZeroLivesAsCycleByCycle) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  const auto cycles = [&](std::int16_t mode, float r) {
    const float smax = 100.0f / (1.0f - r);
    State state = ModeProblem(mode, 1.0, 20.0, smax - 100.0f, smax, 1e-11, 3.0f);
    testing::SetParisLaw(state, 1e-11, 3.0f, 2.0f, 1e4f);  // no fracture at Kmax 250 MPa sqrt(m)
    PrepareGrowthPass(state);
    RecordingResidualModelLibrary models;
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << r;
    EXPECT_GE(state.result.crackDepth, 20.0) << r;
    return static_cast<double>(state.run.cycleCounter);
  };
  const double closedForm = ParisCycles(1e-11, 3.0, 100.0, 1.0, 20.0);
  for (const float r : {0.0f, 0.5f, 0.7f, 0.8f, 0.9f}) {
    const double cycleByCycle = cycles(growth_mode::kCycleByCycle, r);
    const double blocks = cycles(growth_mode::kBlockRepetition, r);
    EXPECT_NEAR(blocks / cycleByCycle, 1.0, 0.01)
        << "R " << r << ": " << blocks << " against " << cycleByCycle;
    EXPECT_NEAR(cycleByCycle / closedForm, 1.0, 0.01) << "R " << r;
  }
}

// Loadings whose first pass begins with a load-up from zero that no later block has: a
// three-level spectrum about a mean of 150 MPa (levels 200, 100 and 50 MPa with 10, 100 and 390
// cycles, the last level first, so that the first cycle is 0 -> 175 where every later block
// begins 50 -> 175), and "Rev. - Rev." through a history that begins with a falling pair
// (0 -> 150 first, 10 -> 150 afterwards). Blocks of the steady block's stress live as the
// cycle-by-cycle mode (before: -1.4 % and -5.0 %).
TEST(BlockRepetition, ASpectrumOrHistoryWithALoadUpLivesAsCycleByCycle) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  struct Case {
    const char* name;
    bool spectrum;
    double c;
  };
  const Case cases[] = {{"spectrum about 150 MPa", true, 1e-11},
                        {"history from 150 MPa down", false, 1e-10}};
  for (const Case& c : cases) {
    const auto life = [&](std::int16_t mode) {
      State state = ModeProblem(mode, 1.0, 20.0, 0.0f, 200.0f, c.c, 3.0f);
      testing::SetParisLaw(state, c.c, 3.0f, 1e-3f, 1e4f);
      if (c.spectrum) {
        state.problem.loadingKind = loading_kind::kSpectrum;
        loading::SelectedLoading& l = state.loading;
        l.record = 1;
        l.recordVolume[1] = 500;
        l.recordLevels[1] = 3;
        l.range = 200;
        l.mean = 150;
        l.rangeMode = loading::range_mode::kMean;
        l.levelValue = {};
        l.levelCycles = {};
        l.levelValue[1] = 1.0f;
        l.levelCycles[1] = 10;
        l.levelValue[2] = 0.5f;
        l.levelCycles[2] = 100;
        l.levelValue[3] = 0.25f;
        l.levelCycles[3] = 390;
      } else {
        testing::SetHistory(state, {150, 20, 200, 0, 120, 60, 180, 10, 150});
      }
      PrepareGrowthPass(state);
      RecordingResidualModelLibrary models;
      NullEngineHooks hooks;
      IntegrateCrackGrowth(state, hooks, sif, models);
      EXPECT_EQ(state.run.outcome, 1) << c.name;
      return state.result.life;
    };
    const double cycleByCycle = life(growth_mode::kCycleByCycle);
    const double blocks = life(growth_mode::kBlockRepetition);
    EXPECT_NEAR(blocks / cycleByCycle, 1.0, 0.01)
        << c.name << ": " << blocks << " against " << cycleByCycle;
  }
}

// A negative SIF (K = -S sqrt(pi a)) under -200..0 MPa is the mirror of a positive one under
// 0..200: the same cycles. The cycle extremes of the block steps follow the loading direction
// also for a constant amplitude.
TEST(BlockRepetition, ANegativeSifGrowsAsItsMirror) {
  const LifeCase c{"C 1e-11, m 3, dS 200, 1 -> 10 mm", 1e-11, 3.0f, 200.0f, 1.0, 10.0};
  FunctionSifLibrary negative;
  negative.applied1 = [](double a) { return -SqrtPiA(a); };
  State state = ModeProblem(growth_mode::kBlockRepetition, c.ai, c.af, -c.range, 0.0f, c.c, c.m);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, negative, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_TRUE(hooks.scripted().asked().empty());
  EXPECT_EQ(state.run.cycleCounter, Cycles(growth_mode::kBlockRepetition, c, UnitThroughCrack()));
  EXPECT_EQ(state.loading.smax, 0.0f);  // exchanged back at the end
  EXPECT_EQ(state.loading.smin, -c.range);
}

// A SIF that does not change with the crack: every cycle grows a by C 1000 (0.1 x 200)^3 =
// 2^-10 mm (C = 2^-10 / 8e6), a block of 500 cycles by 0.48828125 mm. The first block step is
// the second block: after it the counter holds 1000 cycles and the crack 1 + 2 x 0.488 mm.
TEST(BlockRepetition, TheFirstBlockStepCountsAsTheSecondBlock) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double) { return 0.1; };
  State state = ModeProblem(growth_mode::kBlockRepetition, 1.0, 9.0, 0.0f, 200.0f,
                            std::ldexp(1.0, -10) / 8e6, 3.0f);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  // Yield 1 is the start of the run, 2 to 501 the cycles of the first block, 502 the first
  // block step.
  hooks.onYield = [&](std::int64_t n) {
    if (n == 502) state.run.pauseFlag = true;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  EXPECT_EQ(state.run.cycleCounter, 1000);
  EXPECT_EQ(state.run.integrator.blockCounter, 2);
  EXPECT_NEAR(state.result.crackDepth, 1.0 + 2 * 0.48828125, 1e-6);  // Seq in single precision

  // The rest of the run: (9 - 1) / 2^-10 = 8192 cycles to af.
  hooks.onYield = nullptr;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / 8192.0, 1.0, 0.02);
}

// The growth of N cycles (mm) under dK by a Paris law C dK^m.
double ParisGrowth(double c, double m, double dk, double cycles) {
  return c * cycles * 1000.0 * std::pow(dk, m);
}

class DeriveBlockStressTest : public ::testing::Test {
 protected:
  DeriveBlockStressTest() : sif(UnitThroughCrack()) {}

  // The state as it stands at the end of the first block of an expanded loading: the crack at
  // 1.0 mm at the start of the block, `after` at its end.
  State Prepared(float smin, float smax, std::int16_t savedKind, double after) {
    State state = ModeProblem(growth_mode::kBlockRepetition, 1.0, 10.0, smin, smax, 1e-10, 3.0f);
    state.problem.savedLoadingKind = savedKind;
    state.problem.loadingKind = loading_kind::kHistory;
    state.run.cyclesPerBlock = 500;
    state.result.crackDepth = after;
    state.result.crackLength = 1e8;
    state.run.integrator.startA = 1.0;
    state.run.integrator.startC = 1e8;
    return state;
  }

  float Derive(State& state, double ga) {
    GrowthContext g{state, hooks, sif, models};
    CopyWorkingLawConstants(g);
    DeriveBlockStress(g, ga, 0.0);
    return state.run.integrator.blockStress;
  }

  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
};

// A constant amplitude is evaluated half way through the block (1.1 mm), a history at its end
// (1.2 mm); either way Seq Ku with the mean-stress correction grows the crack by the block's
// 0.2 mm over 500 cycles.
TEST_F(DeriveBlockStressTest, ParisStressReproducesTheGrowthOfTheBlock) {
  struct Case {
    const char* name;
    std::int16_t savedKind;
    double evaluatedAt;
    std::int16_t meanStress;
    double correction;  // 1 / (1.5 - R) with "Account", R = 0
  };
  const Case cases[] = {
      {"constant amplitude", loading_kind::kConstant, 1.1, option::kNeglect, 1.0},
      {"history", loading_kind::kHistory, 1.2, option::kNeglect, 1.0},
      {"constant amplitude, mean stress accounted", loading_kind::kConstant, 1.1, option::kAccount,
       1.0 / 1.5},
  };
  for (const Case& c : cases) {
    State state = Prepared(0.0f, 200.0f, c.savedKind, 1.2);
    state.problem.meanStress = c.meanStress;
    const float s = Derive(state, 0.2);
    EXPECT_EQ(state.problem.loadingKind, c.savedKind) << c.name;
    EXPECT_EQ(state.run.integrator.cycleMax, 200.0f) << c.name;
    EXPECT_EQ(state.run.integrator.cycleMin, 0.0f) << c.name;
    EXPECT_NEAR(state.result.crackDepth, c.evaluatedAt, 1e-12) << c.name;
    const double dk = c.correction * s * SqrtPiA(c.evaluatedAt);
    EXPECT_NEAR(ParisGrowth(state.constants.effectiveC, 3.0, dk, 500) / 0.2, 1.0, 1e-5) << c.name;
  }
}

// Walker: da/dN = Ceff dK^n / (1 - R)^((1 - gamma) n); R = 0.5 from the loading 100..200.
TEST_F(DeriveBlockStressTest, WalkerStressReproducesTheGrowthOfTheBlock) {
  State state = Prepared(100.0f, 200.0f, loading_kind::kHistory, 1.2);
  state.problem.growthLaw = growth_law::kWalker;
  state.material.law = growth_law::kWalker;
  state.material.gamma = 0.6f;
  const float s = Derive(state, 0.2);
  const double dk = s * SqrtPiA(1.2);
  const double growth = state.constants.effectiveC * 500 * 1000.0 * std::pow(dk, 3.0) /
                        std::pow(0.5, (1 - 0.6f) * 3.0);
  EXPECT_NEAR(growth / 0.2, 1.0, 1e-5);
}

// Forman with the point's ratio R = 0.5: the stress grows the block by no more than 0.2 mm,
// 0.5 % more by more.
TEST_F(DeriveBlockStressTest, FormanStressIsTheFirstSearchStepWithinTheGrowth) {
  State state = Prepared(100.0f, 200.0f, loading_kind::kHistory, 1.2);
  state.problem.growthLaw = growth_law::kForman;
  state.material.law = growth_law::kForman;
  state.constants.kc = 60.0f;
  const float s = Derive(state, 0.2);
  LawConstants law;
  law.effectiveC = state.constants.effectiveC;
  law.exponent = state.constants.n;
  law.kc = state.constants.kc;
  const auto growth = [&](double stress) {
    const double dk = static_cast<float>(stress) * static_cast<float>(SqrtPiA(1.2));
    return GrowthLawIncrement(growth_law::kForman, dk, 2 * dk, 0.5, 500, law).da;
  };
  EXPECT_LE(growth(s), 0.2 * (1 + 1e-5));
  EXPECT_GT(growth(s / 0.995), 0.2 * (1 - 1e-5));
}

TEST_F(DeriveBlockStressTest, AnUnloadedCrackKeepsTheStress) {
  State state = Prepared(-100.0f, -50.0f, loading_kind::kHistory, 1.2);
  state.run.integrator.blockStress = 123.0f;
  EXPECT_EQ(Derive(state, 0.2), 123.0f);
}

// A first block below the threshold grows nothing: the equivalent stress is 0 and the first
// block step ends the run with " (ST)".
TEST(BlockRepetition, ACrackThatStopsGrowingEndsWithTheStopMark) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ModeProblem(growth_mode::kBlockRepetition, 0.5, 5.0, 0.0f, 200.0f, 1e-10, 3.0f);
  testing::SetParisLaw(state, 1e-10, 3.0f, 10.0f);  // threshold crack 0.796 mm
  state.geometry.minCrackSize = 0.5;                // the start does not stop it
  PrepareGrowthPass(state);
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.run.endMark, " (ST)");
  EXPECT_EQ(state.result.life, kInfiniteLife);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].text, "The crack does not grow any more...");
}

// A loading that never opens the crack: the block step finds no positive total maximum SIF.
TEST(BlockRepetition, ABlockStepWithoutPositiveSifEndsTheRun) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  for (const std::int16_t kind : {analysis_kind::kDeterministic, analysis_kind::kProbabilistic}) {
    State state =
        ModeProblem(growth_mode::kBlockRepetition, 1.0, 5.0, -100.0f, -50.0f, 1e-10, 3.0f);
    state.problem.analysisKind = kind;
    state.geometry.minCrackSize = 1.0;
    PrepareGrowthPass(state);
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    const bool deterministic = kind == analysis_kind::kDeterministic;
    EXPECT_EQ(state.run.outcome, deterministic ? 1 : 0);
    EXPECT_EQ(state.result.crackDepth, 1.0);
    EXPECT_EQ(state.run.endMark, "");
    ASSERT_EQ(hooks.scripted().asked().size(), 1u);
    EXPECT_EQ(hooks.scripted().asked()[0].text, "The crack does not grow any more...");
  }
}

// Pause in the first block, in the steady block that follows a load-up (from 100 MPa: Yield 1
// is the start of the run, 2 to 501 the first block, 502 to 1001 the steady one) and in a block
// step; Continue ends as the uninterrupted run.
TEST(BlockRepetition, ContinueEndsAsAnUninterruptedRun) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  struct Case {
    float smin;
    std::vector<std::int64_t> pauses;
  };
  const Case cases[] = {{0.0f, {100, 510}}, {100.0f, {100, 600, 1010}}};
  for (const Case& c : cases) {
    const auto problem = [&] {
      State state =
          ModeProblem(growth_mode::kBlockRepetition, 1.0, 10.0, c.smin, 200.0f, 1e-10, 3.0f);
      PrepareGrowthPass(state);
      return state;
    };
    State whole = problem();
    NullEngineHooks quiet;
    IntegrateCrackGrowth(whole, quiet, sif, models);

    for (const std::int64_t at : c.pauses) {
      State state = problem();
      RecordingEngineHooks hooks;
      hooks.onYield = [&](std::int64_t n) {
        if (n == at) state.run.pauseFlag = true;
      };
      IntegrateCrackGrowth(state, hooks, sif, models);
      ASSERT_TRUE(state.run.integrator.paused) << c.smin << " " << at;
      hooks.onYield = nullptr;
      IntegrateCrackGrowth(state, hooks, sif, models);
      EXPECT_FALSE(state.run.integrator.paused) << c.smin << " " << at;
      EXPECT_EQ(state.run.cycleCounter, whole.run.cycleCounter) << c.smin << " " << at;
      EXPECT_EQ(state.result.crackDepth, whole.result.crackDepth) << c.smin << " " << at;
      EXPECT_EQ(state.result.life, whole.result.life) << c.smin << " " << at;
    }
  }
}

// 100..200 MPa in blocks of 100 cycles: the first block begins with the load-up 0 -> 200,
// which grows as much as 8 cycles of the block. It is grown once; the steady block after it
// gives the block stress, the block's own range of 100 MPa (from the first block it was
// (107 / 100)^(1/3) x 100 = 102.3 MPa, the load-up again in every block). The first block step
// is then the third block (Yield 1 is the start of the run, 2 to 101 the first block, 102 to
// 201 the steady one, 202 the first block step), and the steady block shows on the running
// display as the second block of the cycle-by-cycle mode does: a line at the end of each half
// of the reversal sequence, not one a cycle.
TEST(BlockRepetition, AFirstBlockWithALoadUpIsFollowedByASteadyOne) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  const auto problem = [](std::int16_t mode) {
    State state = ModeProblem(mode, 1.0, 3.0, 100.0f, 200.0f, 1e-10, 3.0f, 100);
    PrepareGrowthPass(state);
    return state;
  };
  State state = problem(growth_mode::kBlockRepetition);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 202) state.run.pauseFlag = true;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  EXPECT_EQ(state.run.cycleCounter, 300);
  EXPECT_EQ(state.run.integrator.blockCounter, 3);
  EXPECT_NEAR(state.run.integrator.blockStress / 100.0, 1.0, 0.001);

  State cycleByCycle = problem(growth_mode::kCycleByCycle);
  RecordingEngineHooks lines;
  IntegrateCrackGrowth(cycleByCycle, lines, sif, models);
  const auto ofBlock1 = [](const std::vector<std::string>& all) {
    std::vector<std::string> block1;
    for (const std::string& line : all) {
      if (line.rfind("  1 ", 0) == 0) block1.push_back(line);
    }
    return block1;
  };
  ASSERT_EQ(ofBlock1(lines.lines).size(), 2u);
  EXPECT_EQ(ofBlock1(hooks.lines), ofBlock1(lines.lines));
}

}  // namespace
}  // namespace kavro::engine
