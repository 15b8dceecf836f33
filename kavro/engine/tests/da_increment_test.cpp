// The da-increment growth mode: the size of the increment, lives against the cycle-by-cycle
// integration and the closed form, the other crack-front point growing over the increment's
// cycles, the larger increment of a step that needs no whole cycle, and the ends of the mode.

#include "kavro/engine/da_increment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "kavro/engine/crack_growth.h"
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
using testing::UnitThroughCrack;

TEST(DaIncrementSize, HalvesOrDoublesThe1000StepsUntilTheIncrementFits) {
  struct Case {
    double ai;
    double af;
    float expected;  // mm
  };
  const Case cases[] = {
      {0.0, 0.8, 0.0016f},                              // 0.0008 -> 500 steps
      {0.0, 10.0, 0.005f},                              // 0.01 -> 2000 steps
      {0.0, 2.0, 0.002f},                               // 1000 steps
      {0.0, 50.0, 0.003125f},                           // 16000 steps
      {0.0, 0.2, 0.0016f},                              // 500, 250, 125 steps
      {1.0, 1.0005, static_cast<float>(1.0005 - 1.0)},  // one step of the whole distance
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaIncrementSize(c.ai, c.af), c.expected) << c.af - c.ai;
  }
}

std::int64_t Cycles(std::int16_t mode, double c, float m, float range, double ai, double af) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  State state = ModeProblem(mode, ai, af, 0.0f, range, c, m);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, af);
  return state.run.cycleCounter;
}

// Lives of some 97000 and 170000 cycles. (Every step truncates its cycles after adding 0.3,
// losing 0.2 cycles on average: a life of 9700 cycles in 1800 increments comes out 4 % short.)
TEST(DaIncrement, ConstantAmplitudeLifeWithinTwoPercentOfCycleByCycle) {
  struct Case {
    double c;
    float m;
    float range;
    double ai;
    double af;
  };
  const Case cases[] = {{1e-11, 3.0f, 200.0f, 1.0, 10.0}, {2e-12, 3.5f, 150.0f, 2.0, 12.0}};
  for (const Case& c : cases) {
    const double cycleByCycle =
        static_cast<double>(Cycles(growth_mode::kCycleByCycle, c.c, c.m, c.range, c.ai, c.af));
    const double increments =
        static_cast<double>(Cycles(growth_mode::kDaIncrement, c.c, c.m, c.range, c.ai, c.af));
    EXPECT_NEAR(increments / cycleByCycle, 1.0, 0.02) << c.c << ": " << increments;
    EXPECT_NEAR(increments / ParisCycles(c.c, c.m, c.range, c.ai, c.af), 1.0, 0.02) << c.c;
  }
}

// A surface crack with SIF per unit stress 0.1 at A and 0.05 at B, not changing with the crack,
// under dS = 100 and C = 2e-10, m = 3: A grows 0.0002 mm a cycle, B 0.125 of that. The
// increment from 1 to 2 mm is 0.001 mm, 5 cycles (5.3 truncated); over them B grows 5 x
// 2.5e-5 mm.
TEST(DaIncrement, TheOtherPointGrowsOverTheCyclesOfTheIncrement) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double) { return 0.1; };
  sif.applied2 = [](double) { return 0.05; };
  State state = testing::SurfaceCrackProblem(1.0, 2.0, 0.5, 10.0, 100.0, 1.0);
  state.problem.growthMode = growth_mode::kDaIncrement;
  testing::SetConstantAmplitude(state, 0.0f, 100.0f);
  testing::SetParisLaw(state, 2e-10, 3.0f);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);

  EXPECT_EQ(state.run.outcome, 1);
  const double da = 0.001f;
  const double steps = std::round((state.result.crackDepth - 1.0) / da);
  EXPECT_GE(steps, 999);
  EXPECT_EQ(state.run.cycleCounter, static_cast<std::int64_t>(5 * steps));
  EXPECT_NEAR(state.result.crackLength - 2.0, steps * 5 * 2.5e-5, 1e-8);
  EXPECT_EQ(state.result.life, static_cast<float>(5 * steps / 500));
}

// C = 1e-3 grows the crack by about 200 mm a cycle: no increment below af / 10 = 0.05 mm needs
// a cycle. From 0.0016 mm the step doubles to 0.0256; 0.0512 is not below 0.05, so the step goes
// on with 0.0256 mm and no cycles.
TEST(DaIncrement, AStepOfNoWholeCycleDoublesTheIncrementUpToATenthOfTheFinalCrack) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  State state = ModeProblem(growth_mode::kDaIncrement, 0.3, 0.5, 0.0f, 200.0f, 1e-3, 3.0f);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.integrator.daIncrement, 0.0016f * 16);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_GE(state.result.crackDepth, 0.5);
}

// At 1 mm the rate is 1000 C (200 sqrt(pi / 1000))^3 = 0.02 mm a cycle with C = 1.4195e-8:
// 0.0045 mm (0.225 cycles) and 0.009 mm (0.45) need none, 0.018 mm (0.9 + 0.3) one cycle.
TEST(DaIncrement, TheDoubledIncrementStaysForTheFollowingSteps) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  const double c = 0.02 / 1000.0 / std::pow(200.0 * testing::SqrtPiA(1.0), 3.0);
  State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 10.0, 0.0f, 200.0f, c, 3.0f);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 2) state.run.pauseFlag = true;  // after the first step
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  EXPECT_EQ(state.run.integrator.daIncrement, 0.0045f * 4);
  EXPECT_EQ(state.run.cycleCounter, 1);
  EXPECT_NEAR(state.result.crackDepth, 1.0 + 0.0045f * 4, 1e-12);
}

// C = 1e-20: one increment takes some 1e13 cycles.
TEST(DaIncrement, MoreThan1e8CyclesForOneIncrementEndTheRun) {
  struct Case {
    const char* name;
    double kA;
    double kB;
    std::int16_t analysisKind;
    std::string message;
    std::int16_t outcome;
  };
  const Case cases[] = {
      {"A governs", 0.1, 0.05, analysis_kind::kDeterministic,
       "The number of cycles exceeds 100M cycles...", 1},
      {"B governs", 0.05, 0.1, analysis_kind::kDeterministic,
       "The number of cycles exceeds 100M cycles.\r\nCan't continue...", 1},
      {"probabilistic", 0.1, 0.05, analysis_kind::kProbabilistic,
       "The number of cycles exceeds 100M cycles...", 0},
  };
  for (const Case& c : cases) {
    FunctionSifLibrary sif;
    sif.applied1 = [&](double) { return c.kA; };
    sif.applied2 = [&](double) { return c.kB; };
    State state = testing::SurfaceCrackProblem(1.0, 2.0, 0.5, 10.0, 100.0, 1.0);
    state.problem.growthMode = growth_mode::kDaIncrement;
    state.problem.analysisKind = c.analysisKind;
    state.mcs.fastSimulation = 0;
    testing::SetConstantAmplitude(state, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-20, 3.0f);
    PrepareGrowthPass(state);
    RecordingResidualModelLibrary models;
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, c.outcome) << c.name;
    EXPECT_EQ(state.run.cycleCounter, 100000000) << c.name;
    EXPECT_EQ(state.result.crackDepth, 1.0) << c.name;
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << c.name;
    EXPECT_EQ(hooks.scripted().asked()[0].text, c.message) << c.name;
    EXPECT_EQ(hooks.scripted().asked()[0].title, "Crack Growth Analysis") << c.name;
  }
}

// dS = 200 at 0.5 mm: dK = 200 sqrt(pi 0.0005) = 7.93, below Kth = 10 (the initial crack is the
// smallest crack, so the start does not stop the run).
TEST(DaIncrement, RangesBelowTheEquivalentThresholdEndWithoutGrowth) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  State state = ModeProblem(growth_mode::kDaIncrement, 0.5, 5.0, 0.0f, 200.0f, 1e-10, 3.0f);
  testing::SetParisLaw(state, 1e-10, 3.0f, 10.0f);
  state.geometry.minCrackSize = 0.5;
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.result.life, kInfiniteLife);
  EXPECT_EQ(state.result.crackDepth, 0.5);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].text, "The crack does not grow any more...");
}

// dS = 160 with a SIF per unit stress of 1/16 at A gives a threshold range of exactly Kth = 10:
// not below it (the run goes on) and not above it (A cannot grow); B, at 5, cannot grow either.
// Neither point can take the increment, and the crack stops rather than repeating the same
// step without end.
TEST(DaIncrement, NoPointAboveTheThresholdStopsTheCrack) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double) { return 0.0625; };
  sif.applied2 = [](double) { return 0.03125; };
  State state = testing::SurfaceCrackProblem(1.0, 2.0, 0.5, 10.0, 100.0, 1.0);
  state.problem.growthMode = growth_mode::kDaIncrement;
  testing::SetConstantAmplitude(state, 0.0f, 160.0f);
  testing::SetParisLaw(state, 1e-10, 3.0f, 10.0f);
  state.geometry.minCrackSize = 1.0;
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_EQ(state.result.crackDepth, 1.0);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].text, "The crack does not grow any more...");
}

// Kc = 30 is reached at a = 1000 / pi (30 / 200)^2 = 7.162 mm, before af = 10.
TEST(DaIncrement, NeglectTheToughnessSparesOnlyTheLaterSamples) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  for (const std::int32_t sample : {0, 1}) {
    State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 10.0, 0.0f, 200.0f, 1e-10, 3.0f);
    testing::SetParisLaw(state, 1e-10, 3.0f, 2.0f, 30.0f);
    state.problem.analysisKind = analysis_kind::kProbabilistic;
    state.mcs.fastSimulation = 0;
    state.mcs.neglectToughness = 1;
    state.mcs.sampleCounter = sample;
    PrepareGrowthPass(state);
    RecordingResidualModelLibrary models;
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << sample;
    if (sample == 0) {
      EXPECT_EQ(state.run.endMark, " (BF)");
      EXPECT_NEAR(state.result.crackDepth, 7.162, 0.006);
    } else {
      EXPECT_EQ(state.run.endMark, "");
      EXPECT_GE(state.result.crackDepth, 10.0);
    }
  }
}

TEST(DaIncrement, ContinueEndsAsAnUninterruptedRun) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  const auto problem = [] {
    State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 10.0, 0.0f, 200.0f, 1e-10, 3.0f);
    PrepareGrowthPass(state);
    return state;
  };
  State whole = problem();
  NullEngineHooks quiet;
  IntegrateCrackGrowth(whole, quiet, sif, models);

  State state = problem();
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 700) state.run.pauseFlag = true;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  hooks.onYield = nullptr;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.cycleCounter, whole.run.cycleCounter);
  EXPECT_EQ(state.result.crackDepth, whole.result.crackDepth);
  EXPECT_EQ(state.result.life, whole.result.life);
}

// A block of one cycle and a life of 6.2e9 cycles (1 to 10 mm at 0 .. 5 MPa, C = 1e-11, m = 3,
// the threshold 0.1): the cycle counter passes 2^31, and so does the count of blocks, which the
// 32-bit block counter holds at its largest value. The display never shows a negative block,
// and the life in blocks is the Paris life, which the 64-bit cycle counter carries.
TEST(DaIncrement, ABlockCountBeyond2To31StaysInRange) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 10.0, 0.0f, 5.0f, 1e-11, 3.0f, 1);
  testing::SetParisLaw(state, 1e-11, 3.0f, 0.1f);
  PrepareGrowthPass(state);
  RecordingResidualModelLibrary models;
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  const double cycles = ParisCycles(1e-11, 3.0, 5.0, 1.0, 10.0);
  ASSERT_GT(cycles, 2147483647.0 * 2);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.run.integrator.blockCounter, 2147483647);
  EXPECT_GE(state.run.integrator.sequenceIndex, 0);
  EXPECT_NEAR(state.result.life / cycles, 1.0, 0.02);
  ASSERT_FALSE(hooks.lines.empty());
  for (const std::string& line : hooks.lines) {
    ASSERT_EQ(line.find('-'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kavro::engine
