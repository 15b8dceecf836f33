// The fast simulation algorithm: the reference sample keeps the closed-form Paris life (or
// crack) and is integrated in full; a later sample makes no step and is scaled from it by the
// ratio of the closed forms, which carry pi^(m/2) so that the ratio holds when the exponent is
// drawn too. "Neglect the Toughness", which the reference sample may switch on, is put back.
//
// The crack: K = S sqrt(pi a) per unit stress (geometry factor 1), where the closed form is the
// exact Paris integral (growth_modes_setup.h).

#include "kavro/engine/fast_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/prepared_pass.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ModeProblem;
using testing::PreparedPass;
using testing::ParisCrackAfter;
using testing::ParisCycles;
using testing::RecordingResidualModelLibrary;
using testing::SetParisLaw;
using testing::UnitThroughCrack;

// A simulation from 1 to 10 mm under 0..200 MPa, blocks of 500 cycles, sample 0 with C = 1e-11,
// m = 3.
State Simulation() {
  State state = ModeProblem(growth_mode::kCycleByCycle, 1.0, 10.0, 0.0f, 200.0f, 1e-11, 3.0f);
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.fastSimulation = 1;
  state.mcs.sampleCounter = 0;
  return state;
}

TEST(FastSimulationExponent, TwoAndLargeExponentsAreReplaced) {
  EXPECT_EQ(FastSimulationExponent(2.0), 2.01);
  EXPECT_EQ(FastSimulationExponent(3.0), 3.0);
  EXPECT_EQ(FastSimulationExponent(10.0), 10.0);
  EXPECT_EQ(FastSimulationExponent(10.5), 3.0);
}

TEST(FastSimulation, ALaterSampleIsTheReferenceLifeTimesTheRatioOfParisLives) {
  struct Drawn {
    double c;
    float m;
  };
  const Drawn samples[] = {{2e-11, 3.0f}, {2e-12, 3.5f}, {5e-11, 2.5f}};
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;

  State state = Simulation();
  NullEngineHooks quiet;
  PreparedPass(state, quiet, sif, models);
  const double n0 = ParisCycles(1e-11, 3.0, 200.0, 1.0, 10.0);
  EXPECT_NEAR(state.mcs.fsaReferenceCycles, n0, 1.0);
  const float referenceLife = state.mcs.referenceLife;
  EXPECT_NEAR(referenceLife * 500.0 / n0, 1.0, 0.001);  // integrated in full

  for (const Drawn& d : samples) {
    state.mcs.sampleCounter = 1;
    SetParisLaw(state, d.c, d.m);
    const std::int64_t calls = sif.calls;
    RecordingEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << d.m;
    const double expected = referenceLife * ParisCycles(d.c, d.m, 200.0, 1.0, 10.0) / n0;
    EXPECT_NEAR(state.result.life / expected, 1.0, 1e-4) << d.m;
    // No step: the SIF at ai / 1000 for the sign and at ai for the closed form.
    EXPECT_EQ(sif.calls - calls, 2) << d.m;
    EXPECT_TRUE(hooks.lines.empty()) << d.m;
    EXPECT_TRUE(hooks.lifeResults.empty()) << d.m;
  }
}

// Final-life mode: after L = 50000 cycles the Paris crack is a(L), from
// a^(1 - m/2) = ai^(1 - m/2) + (1 - m/2) C (dS sqrt(pi))^m L.
TEST(FastSimulation, FinalLifeModeScalesTheReferenceCrack) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = Simulation();
  state.problem.finalLifeMode = 1;
  state.problem.givenLife = 50000;
  NullEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  const double a0 = ParisCrackAfter(1e-11, 3.0, 200.0, 1.0, 50000);
  EXPECT_NEAR(state.mcs.fsaReferenceCrack / a0, 1.0, 1e-6);
  state.mcs.referenceCrack = 3.0f;  // as the run driver keeps it

  state.mcs.sampleCounter = 1;
  SetParisLaw(state, 5e-12, 3.2f);
  PreparedPass(state, hooks, sif, models);
  const double a1 = ParisCrackAfter(5e-12, 3.2, 200.0, 1.0, 50000);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(state.result.crackDepth / (3.0 * a1 / a0), 1.0, 1e-6);

  // A rate that takes the crack beyond every size within L cycles: the largest crack, no
  // finite result.
  SetParisLaw(state, 1e-8, 3.0f);
  PreparedPass(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.result.crackDepth, state.geometry.maxCrackSize);
}

// A long reference life: 1 to 10 mm at 0 .. 5 MPa with C = 1e-11, m = 3 takes N0 = 6.2e9
// cycles, beyond 2^31. The reference sample keeps N0 whole (its own life comes from
// "da Increment", which reaches it in a few thousand steps), and a later sample is scaled by
// the true ratio: the reference's own constants give the reference life, half the C twice it.
TEST(FastSimulation, AReferenceLifeBeyond2To31CyclesScalesTheSamples) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 10.0, 0.0f, 5.0f, 1e-11, 3.0f);
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.fastSimulation = 1;
  state.mcs.sampleCounter = 0;
  NullEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  const double n0 = ParisCycles(1e-11, 3.0, 5.0, 1.0, 10.0);
  ASSERT_GT(n0, 2147483647.0 * 2);
  EXPECT_NEAR(state.mcs.fsaReferenceCycles / n0, 1.0, 1e-6);
  const float referenceLife = state.mcs.referenceLife;
  EXPECT_NEAR(referenceLife * 500.0 / n0, 1.0, 0.02);

  struct Drawn {
    double c;
    double lifeRatio;
  };
  for (const Drawn d : {Drawn{1e-11, 1.0}, Drawn{5e-12, 2.0}, Drawn{4e-11, 0.25}}) {
    state.mcs.sampleCounter = 1;
    SetParisLaw(state, d.c, 3.0f);
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << d.c;
    EXPECT_NEAR(state.result.life / (referenceLife * d.lifeRatio), 1.0, 1e-6) << d.c;
  }
}

TEST(FastSimulation, ALaterSampleTheLoadingDoesNotOpenHasAnInfiniteLife) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = Simulation();
  NullEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  state.mcs.sampleCounter = 1;
  testing::SetConstantAmplitude(state, -100.0f, -50.0f);
  PreparedPass(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.result.life, kInfiniteLife);
}

// The initial crack 0.5 mm lies below the threshold crack (Kth = 10: 0.796 mm), so the
// reference sample switches both "Neglect" options on and grows through Kc = 30 (reached at
// 7.16 mm) to af. The run puts the toughness option back when it ends, not when it pauses; the
// threshold option stays for the run driver.
TEST(FastSimulation, TheReferenceSamplePutsNeglectTheToughnessBack) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = Simulation();
  state.crack.initialCrack = 0.5;
  SetParisLaw(state, 1e-10, 3.0f, 10.0f, 30.0f);
  state.mcs.neglectThreshold = 0;
  state.mcs.savedNeglectThreshold = 0;
  state.mcs.neglectToughness = 0;
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 1000) state.run.pauseFlag = true;
  };
  PreparedPass(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  EXPECT_EQ(state.mcs.neglectToughness, 1);

  hooks.onYield = nullptr;
  IntegrateCrackGrowth(state, hooks, sif, models);
  FinishCrackGrowthRun(state, hooks);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.run.endMark, "");
  EXPECT_GE(state.result.crackDepth, 10.0);
  EXPECT_EQ(state.mcs.neglectToughness, 0);
  EXPECT_EQ(state.mcs.neglectThreshold, 1);
}

}  // namespace
}  // namespace kavro::engine
