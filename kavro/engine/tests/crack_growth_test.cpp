// The cycle-by-cycle crack-growth integrator: the start of a run, the SIF evaluation with its
// sign, mean-stress and point rules, the three loading options, the end tests the step makes,
// the running display, and Pause / Continue / Break.
//
// Most cases run a crack whose SIF the test sets directly (FunctionSifLibrary): a through crack
// with K = S sqrt(pi a) per unit stress, a in mm inside sqrt(pi a / 1000). Its Paris life from
// ai to af under a constant range dS is, with a in m,
//   N = (af^(1 - m/2) - ai^(1 - m/2)) / (C (dS sqrt(pi))^m (1 - m/2)).

#include "kavro/engine/crack_growth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/engine/growth_rate.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/residual_model.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::CentreCrackProblem;
using testing::FunctionSifLibrary;
using testing::PrepareGrowthPass;
using testing::RecordingResidualModelLibrary;
using testing::SetConstantAmplitude;
using testing::SetHistory;
using testing::SetParisLaw;

constexpr double kPi = 3.14159265358979323846;

double SqrtPiA(double a) { return std::sqrt(kPi * a / 1000.0); }

double ParisCycles(double c, double m, double range, double ai, double af) {
  ai /= 1000.0;
  af /= 1000.0;
  return (std::pow(af, 1 - m / 2) - std::pow(ai, 1 - m / 2)) /
         (c * std::pow(range * std::sqrt(kPi), m) * (1 - m / 2));
}

// A fake SIF library with K = sqrt(pi a) at point A.
FunctionSifLibrary UnitThroughCrack() {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };
  return library;
}

// The centre-crack problem under 0..range, Paris C = 1e-10, m = 3, ready for a run.
State ParisProblem(double ai, double af, float smin, float smax, std::int32_t blockCycles = 500) {
  State state = CentreCrackProblem(ai, af);
  SetConstantAmplitude(state, smin, smax, blockCycles);
  SetParisLaw(state, 1e-10, 3.0f);
  PrepareGrowthPass(state);
  return state;
}

TEST(CrackGrowthStart, FinalCrackEqualToTheInitialCrackEndsAtOnce) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(2.0, 2.0, 0.0f, 200.0f);
  state.crack.initialAspectRatio = 0.4;
  state.run.cycleCounter = 12345;  // left from an earlier run
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.result.crackDepth, 2.0);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_EQ(state.result.life, 0.0f);
  EXPECT_EQ(state.result.aspectRatio, 0.4);
  EXPECT_EQ(sif.calls, 0);
  EXPECT_TRUE(hooks.captions.empty());
}

TEST(CrackGrowthStart, InitialCrackBelowTheSmallestCrackIsRaisedToIt) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(0.001, 0.5, 0.0f, 200.0f);
  state.geometry.minCrackSize = 0.3;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.crack.initialCrack, 0.3);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, 0.3, 0.5),
              1.0, 0.001);
}

// dS = 200 and Kth = 10 give the threshold crack 1000 / pi (10 / 200)^2 = 0.796 mm.
TEST(CrackGrowthStart, InitialCrackAtOrBelowTheThresholdCrackDoesNotGrow) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(0.5, 5.0, 0.0f, 200.0f);
  SetParisLaw(state, 1e-10, 3.0f, 10.0f);
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.result.crackDepth, 0.5);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_EQ(state.result.life, kInfiniteLife);
  EXPECT_GE(state.result.criticalCrackSize, 0.795);  // within 1 % above Kth
  EXPECT_LE(state.result.criticalCrackSize, 0.813);
  EXPECT_EQ(hooks.yields, 1);  // the start only: no step
  EXPECT_TRUE(hooks.scripted().asked().empty());

  // The same crack as the smallest crack of the geometry is integrated: it does not grow below
  // Kth, and the first pass ends the run.
  State smallest = ParisProblem(0.5, 5.0, 0.0f, 200.0f);
  SetParisLaw(smallest, 1e-10, 3.0f, 10.0f);
  smallest.geometry.minCrackSize = 0.5;
  RecordingEngineHooks hooks2;
  IntegrateCrackGrowth(smallest, hooks2, sif, models);
  EXPECT_EQ(smallest.run.outcome, 0);
  EXPECT_EQ(smallest.run.cycleCounter, 500);  // one block
  EXPECT_EQ(smallest.result.life, kInfiniteLife);
  ASSERT_EQ(hooks2.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks2.scripted().asked()[0].text,
            "The crack does not grow any more.\r\nCan't continue...");
  EXPECT_EQ(hooks2.scripted().asked()[0].title, "Crack Growth Analysis");
}

// A crack the loading closes: K = -S sqrt(pi a) under a compressive loading -200 .. -10. The
// loading sign is -1, Smax and Smin are exchanged for the run and back at its end, and the
// crack grows under the range 190.
TEST(CrackGrowthStart, NegativeSifExchangesTheLoadingExtremesForTheRun) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return -SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 5.0, -200.0f, -10.0f);
  ASSERT_EQ(state.loading.smax, -10.0f);
  RecordingEngineHooks hooks;
  float smaxDuringRun = 0;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 10) smaxDuringRun = state.loading.smax;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(smaxDuringRun, -200.0f);
  EXPECT_EQ(state.loading.smax, -10.0f);
  EXPECT_EQ(state.loading.smin, -200.0f);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 190, 1, 5), 1.0,
              0.001);
}

// The threshold-crack search of a run exchanges Smax and Smin where the SIF at a crack of its
// walk is negative; the run itself keeps the loading as it was, whose sign it set at ai / 1000.
// The crack: K = S sqrt(pi a) up to 4.5 mm, falling to 0 at 5 mm and negative beyond (a crack
// that runs into compression). With Kth = 30 no crack up to 4.5 mm reaches the threshold
// (200 sqrt(pi 4.5e-3) = 23.8), so the walk (steps of 1 mm to the largest crack, 100 mm) goes on
// into the negative part: the threshold crack is the largest one and the crack does not grow.
// The next run of the same job with Kth = 2 (threshold crack 1000 / pi (2 / 200)^2 = 0.03 mm)
// grows from 1 to 4 mm in the Paris life under 0 .. 200 MPa.
TEST(CrackGrowthStart, TheThresholdSearchLeavesTheLoadingOfTheRun) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) {
    return a <= 4.5 ? SqrtPiA(a) : SqrtPiA(a) * (1.0 - (a - 4.5) / 0.5);
  };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 4.0, 0.0f, 200.0f);
  SetParisLaw(state, 1e-10, 3.0f, 30.0f, 100.0f);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.result.criticalCrackSize, 100.0);
  EXPECT_EQ(state.loading.smax, 200.0f);
  EXPECT_EQ(state.loading.smin, 0.0f);

  SetParisLaw(state, 1e-10, 3.0f, 2.0f, 100.0f);
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, 1, 4),
              1.0, 0.002);
  EXPECT_EQ(state.loading.smax, 200.0f);
  EXPECT_EQ(state.loading.smin, 0.0f);
}

// The same with the SIF library: a surface crack (t = 10 mm, a/c0 = 0.3) under a crack-loading
// stress falling from 1 at the surface to -4 at the back face, a steep bending gradient. The
// SIF of the deepest point turns negative deep in the walk while the surface point stays
// positive, so the sign of the run stays +1; the run leaves Smax and Smin where they were.
TEST(CrackGrowthStart, ASurfaceCrackInBendingKeepsItsLoading) {
  State state = testing::SurfaceCrackProblem(2.0, 3.0, 0.3, 10.0, 200.0, -4.0);
  SetConstantAmplitude(state, 0.0f, 200.0f);
  SetParisLaw(state, 1e-10, 3.0f, 8.0f);
  state.problem.meanStress = option::kAccount;
  PrepareGrowthPass(state);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks);
  EXPECT_EQ(state.run.integrator.loadingSign, 1.0f);
  EXPECT_EQ(state.loading.smax, 200.0f);
  EXPECT_EQ(state.loading.smin, 0.0f);
}

// A run given an input it cannot compute with (a width or a load scale factor that is not
// above 0) makes no step: it says why, reports no life (0, not the infinite life of a crack
// that does not grow) and sets the break flag, so that a simulation stops.
TEST(CrackGrowthStart, AnInputThatCannotBeComputedWithStopsTheRun) {
  struct Case {
    const char* what;
    double width;
    float scale;
    const char* message;
  };
  const Case cases[] = {
      {"width 0", 0.0, 1.0f, "The width W = 0.0 mm cannot be used: it must be greater than 0."},
      {"load scale -2", 1e6, -2.0f,
       "The load scale factor k = -2.0 cannot be used: it must be greater than 0."},
  };
  for (const Case& c : cases) {
    FunctionSifLibrary sif = UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = ParisProblem(1.0, 3.0, 0.0f, 200.0f);
    state.geometry.committedWidth = c.width;
    state.mcs.scaleFactorInUse = c.scale;
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << c.what;
    EXPECT_EQ(hooks.scripted().asked()[0].text, c.message);
    EXPECT_EQ(sif.calls, 0) << c.what;
    EXPECT_EQ(state.run.outcome, 0) << c.what;
    EXPECT_EQ(state.result.life, 0.0f) << c.what;
    EXPECT_TRUE(state.run.breakFlag) << c.what;
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kRefused) << c.what;
    EXPECT_EQ(state.run.failure.message, c.message) << c.what;
    EXPECT_TRUE(hooks.lines.empty()) << c.what;
  }
}

// The sign test at ai / 1000 asks for the SIF of a crack of the initial shape, not of the shape
// an earlier run (or the previous sample of a simulation) ended with: otherwise a simulation's
// sample would depend on the sample before it.
TEST(CrackGrowthStart, TheSignTestTakesTheInitialAspectRatio) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 2.0, 0.0f, 200.0f);
  state.crack.initialAspectRatio = 0.6;
  state.result.aspectRatio = 0.2;  // left from an earlier run
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_FALSE(sif.depths.empty());
  EXPECT_DOUBLE_EQ(sif.depths.front(), 1.0 / 1000.0);
  EXPECT_DOUBLE_EQ(sif.aspectRatios.front(), 0.6);
}

// A zero SIF at ai / 1000 (the sign test) counts as a positive loading.
TEST(CrackGrowthStart, ZeroSifAtTheSignTestCountsAsPositive) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return a < 0.01 ? 0.0 : SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 5.0, 0.0f, 200.0f);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, 5.0);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, 1, 5), 1.0,
              0.001);
}

// With a falling first pair the sequence index starts at -1 and the first cycle is h[0], h[1];
// with a rising one it starts at 0 and the first cycle is h[1], h[2].
TEST(CrackGrowthSequence, FirstPairFollowsTheDirectionOfTheSequence) {
  struct Row {
    std::vector<float> points;
    float cycleMin;
    float cycleMax;
    std::int32_t index;
    std::int32_t offset;
  } rows[] = {
      {{100, 0, 100, 0, 100}, -50, 100, 1, 1},
      {{0, 100, 0, 100, 0}, 0, 100, 2, 0},
  };
  for (const Row& row : rows) {
    FunctionSifLibrary sif = UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = CentreCrackProblem(1.0, 5.0);
    SetHistory(state, row.points);
    state.history.values[0] = -50;
    SetParisLaw(state, 1e-10, 3.0f);
    PrepareGrowthPass(state);
    RecordingEngineHooks hooks;
    IntegratorState first;
    hooks.onYield = [&](std::int64_t n) {
      if (n == 2) {  // after the first step
        first = state.run.integrator;
        state.run.breakFlag = true;
      }
    };
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(first.cycleMin, row.cycleMin) << row.points[0];
    EXPECT_EQ(first.cycleMax, row.cycleMax) << row.points[0];
    EXPECT_EQ(first.sequenceIndex, row.index) << row.points[0];
    EXPECT_EQ(first.startOffset, row.offset) << row.points[0];
    EXPECT_EQ(state.run.cycleCounter, 1);  // one cycle (two reversals) before Break
  }
}

// Pairs that do not rise are skipped; when they are the last of the sequence the pass ends
// there. The points past the history (here a cycle of 5000 that would break the crack at once)
// are never read.
TEST(CrackGrowthSequence, SkippedPairsAtTheEndOfTheSequenceEndThePass) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = CentreCrackProblem(1.0, 2.0);
  SetHistory(state, {0, 100, 0, 100, 100, 100, 100, 0});
  state.history.values.resize(20, 0.0f);
  for (std::size_t i = 10; i < 20; i += 2) state.history.values[i] = 5000;
  SetParisLaw(state, 1e-10, 3.0f, 2.0f, 50.0f);
  PrepareGrowthPass(state);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.endMark, "");
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, 2.0);
  EXPECT_LT(state.result.crackDepth, 2.01);
}

// The three loading options on one constant amplitude give the same life in cycles: rising
// reversal pairs, rainflow cycles, or the equivalent range of the (equal) cycles. "Equiv.
// Stress" counts its steps in cycles, not reversals, and puts the loading back at the end.
TEST(CrackGrowthLoadingOptions, AgreeOnAConstantAmplitude) {
  const double expected = ParisCycles(1e-10, 3, 200, 1, 5);
  for (const std::int16_t option :
       {loading_option::kReversals, loading_option::kRainflow, loading_option::kEquivalent}) {
    FunctionSifLibrary sif = UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = CentreCrackProblem(1.0, 5.0);
    state.problem.loadingOption = option;
    SetConstantAmplitude(state, 0.0f, 200.0f, 500);
    SetParisLaw(state, 1e-10, 3.0f);
    PrepareGrowthPass(state);
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << option;
    const double cycles = static_cast<double>(state.run.cycleCounter);
    EXPECT_NEAR(cycles / expected, 1.0, 0.002) << option << ": " << cycles;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kHistory) << option;
    EXPECT_GT(state.run.cyclesPerBlock, 0) << option;
    EXPECT_NEAR(state.result.life, cycles / state.run.cyclesPerBlock, 1e-3) << option;
  }
}

// With the mean stress "Account" and a Paris law the range is divided by 1.5 - R up to R = 0.5
// and the coefficient multiplied by (1.5 - R0)^n: at R = R0 the life is that of the plain
// range. Above R = 0.5 the correction stays 1 (R0 = 0.6 leaves C unchanged too).
TEST(CrackGrowthMeanStress, AccountCorrectsTheRangeUpToRHalf) {
  struct Row {
    float smin;
    float smax;
    float r0;
  } rows[] = {{0, 200, 0.0f}, {120, 200, 0.6f}, {100, 200, 0.5f}};
  for (const Row& row : rows) {
    FunctionSifLibrary sif = UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = CentreCrackProblem(1.0, 5.0);
    SetConstantAmplitude(state, row.smin, row.smax);
    state.material.stressRatio = row.r0;
    SetParisLaw(state, 1e-10, 3.0f);
    state.problem.meanStress = option::kAccount;
    SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
    PrepareGrowthPass(state);
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    const double expected = ParisCycles(1e-10, 3, row.smax - row.smin, 1, 5);
    EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / expected, 1.0, 0.002) << row.smin;
  }
}

// A crack with one front point grows at A only and keeps c = 1e8 (a/c0 = 0), even when the
// library gives a SIF at its second point.
TEST(CrackGrowthPoints, SinglePointCrackGrowsAtAOnly) {
  FunctionSifLibrary sif = UnitThroughCrack();
  sif.applied2 = [](double a) { return 5 * SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 3.0, 0.0f, 200.0f);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  const IntegratorState& it = state.run.integrator;
  EXPECT_EQ(state.result.crackLength, 1e8);
  EXPECT_EQ(it.trueLength, 1e8);
  EXPECT_DOUBLE_EQ(it.finalAspectRatio, it.trueDepth / 1e8);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, 1, 3), 1.0,
              0.001);
}

// An embedded crack grows its two semi-axes separately (here A twice as fast in K as B) and is
// evaluated at the radius r of the circle of the same area: r0 = sqrt(ai c0), and every step
// takes r to sqrt((r + daA)(r + dcB)). The true semi-axes only follow the shape.
TEST(CrackGrowthPoints, EmbeddedCrackRunsAtTheRadiusOfTheCircleOfTheSameArea) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return 2 * SqrtPiA(a); };
  sif.applied2 = [](double a) { return SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 3.0, 0.0f, 100.0f);
  state.geometry.category = geometry::category::kEmbedded;
  state.geometry.thickness[5] = 100;
  state.geometry.minAspectRatio = 0;
  state.crack.initialAspectRatio = 0.5;  // c0 = 2 mm: radius sqrt(2)
  RecordingEngineHooks hooks;
  std::vector<double> radiusAfterStep;
  hooks.onYield = [&](std::int64_t n) {
    if (n > 1) radiusAfterStep.push_back(state.result.crackDepth);
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  const IntegratorState& it = state.run.integrator;
  ASSERT_GT(radiusAfterStep.size(), 10u);
  EXPECT_GT(it.trueDepth - 1.0, 1.5 * (it.trueLength - 2.0));  // A grew faster
  EXPECT_GT(it.trueLength, 2.0);
  EXPECT_DOUBLE_EQ(state.result.crackLength, state.result.crackDepth);
  EXPECT_DOUBLE_EQ(it.finalAspectRatio, it.trueDepth / it.trueLength);
  EXPECT_GE(state.result.crackDepth, 3.0);
  // Paris (C = 1e-10, m = 3) at the radius r, dK = 100 sqrt(pi r): dcB = C dK^3 per cycle at B
  // and daA = 8 dcB at A, whose K is twice B's.
  for (std::size_t i = 0; i + 1 < radiusAfterStep.size(); i += 37) {
    const double r = radiusAfterStep[i];
    const double dc = 1e-10 * std::pow(100.0 * SqrtPiA(r), 3) * 1000.0;
    EXPECT_NEAR(radiusAfterStep[i + 1] / std::sqrt((r + 8 * dc) * (r + dc)), 1.0, 1e-9) << i;
  }
  // Each step takes the SIF at the radius the step before left.
  ASSERT_GE(sif.depths.size(), radiusAfterStep.size());
  // (The last step ends the run before its Yield.)
  const std::size_t firstStep = sif.depths.size() - radiusAfterStep.size() - 1;
  EXPECT_DOUBLE_EQ(sif.depths[firstStep], std::sqrt(1.0 * 2.0));
  EXPECT_DOUBLE_EQ(sif.depths[firstStep + 5], radiusAfterStep[4]);
}

// With the same K at both points the radius grows as a through crack of radius r0 = sqrt(ai c0)
// does, so the life is the Paris integral from r0 to af whatever a/c0 (the true semi-axes, 1 and
// 1 / (a/c0) mm at the start, would give a radius that runs ahead of it for a/c0 below 1).
TEST(CrackGrowthPoints, EmbeddedCrackLifeIsTheParisLifeOfItsRadius) {
  for (const double aOverC0 : {0.25, 0.5, 1.0}) {
    FunctionSifLibrary sif;
    sif.applied1 = [](double a) { return SqrtPiA(a); };
    sif.applied2 = [](double a) { return SqrtPiA(a); };
    RecordingResidualModelLibrary models;
    State state = ParisProblem(1.0, 5.0, 0.0f, 200.0f);
    state.geometry.category = geometry::category::kEmbedded;
    state.geometry.thickness[5] = 100;
    state.geometry.minAspectRatio = 0;
    state.crack.initialAspectRatio = aOverC0;
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    const double r0 = std::sqrt(1.0 * 1.0 / aOverC0);
    EXPECT_EQ(state.run.outcome, 1) << aOverC0;
    EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, r0, 5.0),
                1.0, 0.002)
        << aOverC0;
  }
}

// A step whose total maximum SIF reaches Kc (here exactly: 160 x 0.5 = 80) ends the run as a
// fracture, " (BF)" with outcome 1.
TEST(CrackGrowthEnd, MaximumSifAtKcEndsAsFracture) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return a < 1.5 ? 0.1 : 0.5; };
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 5.0, 0.0f, 160.0f);
  SetParisLaw(state, 1e-11, 3.0f, 2.0f, 80.0f);
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.endMark, " (BF)");
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.run.integrator.pointA.ktot, 80.0);
  EXPECT_LT(state.result.crackDepth, 5.0);
}

// The Forman rate has no bound where Kmax reaches Kc. With "Neglect the Toughness" (a
// probabilistic run) the run still ends there as a fracture, with the crack where it stood
// (it does not shrink): Kmax = 200 sqrt(pi a) reaches Kc = 30 at a = 7.162 mm.
TEST(CrackGrowthEnd, FormanAtTheToughnessEndsAsFractureAlsoWithTheToughnessNeglected) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = CentreCrackProblem(1.0, 10.0);
  SetConstantAmplitude(state, 0.0f, 200.0f);
  state.problem.growthLaw = growth_law::kForman;
  state.material.law = growth_law::kForman;
  state.constants.c = 5e-10;
  state.constants.n = 3.2f;
  state.constants.kc = 30.0f;
  state.constants.kth = 2.0f;
  SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.neglectToughness = 1;
  state.mcs.neglectThreshold = 1;
  state.mcs.fastSimulation = 0;
  PrepareGrowthPass(state);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n > 10000000) state.run.breakFlag = true;  // a run that does not end fails, not hangs
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.endMark, " (BF)");
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, 7.162);
  EXPECT_LT(state.result.crackDepth, 10.0);
  EXPECT_GE(static_cast<float>(state.run.integrator.pointA.ktot), 30.0f);
}

// A step of one cycle that overshoots the final crack by far is accepted as it is.
TEST(CrackGrowthEnd, OvershootingStepOfOneCycleIsAccepted) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 2.0, 0.0f, 200.0f);
  SetParisLaw(state, 1e-5, 3.0f);  // 1e-5 x 1000 x 11.2^3 = 14 mm in the first cycle
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.cycleCounter, 1);
  EXPECT_GT(state.result.crackDepth, 1.01 * 2.0);
  EXPECT_EQ(state.run.outcome, 1);
}

// Break ends the run with outcome 1 and the life of the cycles counted so far.
TEST(CrackGrowthEnd, BreakKeepsTheCyclesSoFar) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 5.0, 0.0f, 200.0f);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 101) state.run.breakFlag = true;  // after the 100th step
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.run.cycleCounter, 100);
  EXPECT_FLOAT_EQ(state.result.life, 100.0f / 500.0f);
  EXPECT_EQ(state.mcs.referenceLife, state.result.life);
  EXPECT_LT(state.result.crackDepth, 5.0);
}

TEST(CrackGrowthEnd, AGrowthModeCodeOutsideTheThreeSaysSo) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  for (const std::int16_t mode : {0, 4}) {
    State state = ParisProblem(1.0, 5.0, 0.0f, 200.0f);
    state.problem.growthMode = mode;
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 0);
    EXPECT_EQ(state.result.life, kInfiniteLife);
    EXPECT_EQ(sif.calls, 0);
    ASSERT_EQ(hooks.scripted().asked().size(), 1u);
    EXPECT_EQ(hooks.scripted().asked()[0].text, "Sorry, this growth mode is not available.");
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kRefused);
  }
}

// Pause returns with the pause flag set; Continue (a call with the flag set) resumes at the
// next step. With the crack-tip model ("KQ") the model sees the previous cycle's SIF across the
// pause too, and the run ends exactly as an uninterrupted one.
TEST(CrackGrowthPause, ContinueEndsAsAnUninterruptedRunDoesAlsoWithTheCrackTipModel) {
  const auto problem = [] {
    State state = CentreCrackProblem(1.0, 2.0);
    SetConstantAmplitude(state, 0.0f, 200.0f);
    state.problem.growthLaw = growth_law::kTwoParameter;
    state.problem.kqOption = 1;
    material::FcgMaterialData& m = state.material;
    m.law = growth_law::kTwoParameter;
    m.segmentCount = 1;
    m.segmentC[1] = 1e-10;
    m.segmentN[1] = 3.0f;
    m.segmentK[1] = 2.0f;
    m.segmentGamma[1] = 0.5f;
    m.gamma = 0.5f;
    state.constants.c = 1e-10;
    state.constants.n = 3.0f;
    state.constants.kth = 2.0f;
    SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
    PrepareGrowthPass(state);
    return state;
  };
  FunctionSifLibrary sif = UnitThroughCrack();

  State whole = problem();
  RecordingResidualModelLibrary wholeModels;
  RenewResidualModels(whole.run.residualModels, wholeModels);
  NullEngineHooks quiet;
  IntegrateCrackGrowth(whole, quiet, sif, wholeModels);
  ASSERT_EQ(whole.run.outcome, 1);
  ASSERT_GT(wholeModels.calls.size(), 1000u);

  State paused = problem();
  RecordingResidualModelLibrary pausedModels;
  RenewResidualModels(paused.run.residualModels, pausedModels);
  RecordingEngineHooks hooks;
  int pauses = 0;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 3 || n == 400 || n == 1001) paused.run.pauseFlag = true;
  };
  IntegrateCrackGrowth(paused, hooks, sif, pausedModels);
  while (paused.run.pauseFlag && pauses < 10) {
    ++pauses;
    EXPECT_EQ(paused.run.outcome, 1);
    IntegrateCrackGrowth(paused, hooks, sif, pausedModels);
  }
  EXPECT_EQ(pauses, 3);
  EXPECT_FALSE(paused.run.pauseFlag);
  EXPECT_EQ(hooks.captions.size(), 1u);  // Continue does not start the display again

  EXPECT_EQ(paused.run.cycleCounter, whole.run.cycleCounter);
  EXPECT_EQ(paused.result.crackDepth, whole.result.crackDepth);
  EXPECT_EQ(paused.result.life, whole.result.life);
  ASSERT_EQ(pausedModels.calls.size(), wholeModels.calls.size());
  for (std::size_t i = 0; i < wholeModels.calls.size(); ++i) {
    ASSERT_EQ(pausedModels.calls[i].values, wholeModels.calls[i].values) << "call " << i;
  }
}

// "KQ": the crack-tip model gets, per cycle, the maximum SIF with the KQ factor
// q = 1 + 0.5 sqrt(r / a), the minimum SIF (replaced, when negative, by the crack-face SIF of the
// minimum stress over r: 1.5 Smin sqrt(pi r) for the uniform table), and the previous cycle's
// two values (0 in the first cycle). r = 0.003 mm, loading -100 .. 200; the first cycle runs
// from h[0] = 0 to the first peak.
TEST(CrackGrowthKq, CrackTipModelCallsOfTheFirstCycles) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = CentreCrackProblem(1.0, 1.5);
  SetConstantAmplitude(state, -100.0f, 200.0f);
  state.problem.growthLaw = growth_law::kTwoParameter;
  state.problem.kqOption = 1;
  state.material.law = growth_law::kTwoParameter;
  state.material.segmentCount = 1;
  state.material.kqLength = 0.003;
  state.constants.c = 1e-10;
  state.constants.n = 3.0f;
  state.constants.kth = 2.0f;
  SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
  PrepareGrowthPass(state);
  RenewResidualModels(state.run.residualModels, models);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 3) state.run.breakFlag = true;  // two steps
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_EQ(models.calls.size(), 6u);  // two destroys, two creates, two evaluations
  const std::vector<double>& first = models.calls[4].values;
  const std::vector<double>& second = models.calls[5].values;
  EXPECT_EQ(models.calls[4].handle, state.run.residualModels.pointA);
  for (const std::vector<double>* call : {&first, &second}) {
    const double a = (*call)[0] * 1000.0;
    const double q = 1 + 0.5 * std::sqrt(0.003 / a);
    EXPECT_NEAR((*call)[1], 200 * SqrtPiA(a) * q, 1e-9);
    EXPECT_NEAR((*call)[10], 0.003 / 1000.0, 1e-15);
  }
  EXPECT_DOUBLE_EQ(first[0], 1.0 / 1000.0);
  EXPECT_EQ(first[2], 0.0);  // from h[0] = 0
  EXPECT_EQ(first[3], 0.0);
  EXPECT_EQ(first[4], 0.0);
  EXPECT_NEAR(second[2], -150.0 * std::sqrt(kPi * 0.003 / 1000.0), 1e-6);
  EXPECT_EQ(second[3], first[1]);
  EXPECT_EQ(second[4], first[2]);
}

// Continue without a paused run starts a fresh one.
TEST(CrackGrowthPause, PauseFlagWithoutAPausedRunStartsAFreshRun) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 5.0, 0.0f, 200.0f);
  state.run.pauseFlag = true;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_FALSE(state.run.pauseFlag);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_NEAR(static_cast<double>(state.run.cycleCounter) / ParisCycles(1e-10, 3, 200, 1, 5), 1.0,
              0.001);
}

// The cycle counter counts reversals in 64 bits: a run that passes 2^31 reversals keeps its
// count and its life.
TEST(CrackGrowthPause, CycleCounterPassesTwoToThe31Reversals) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State whole = ParisProblem(1.0, 2.0, 0.0f, 200.0f);
  NullEngineHooks quiet;
  IntegrateCrackGrowth(whole, quiet, sif, models);

  State state = ParisProblem(1.0, 2.0, 0.0f, 200.0f);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 50) state.run.pauseFlag = true;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.pauseFlag);
  state.run.cycleCounter += std::int64_t{1} << 32;  // 2^32 reversals more
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.cycleCounter, whole.run.cycleCounter + (std::int64_t{1} << 31));
  EXPECT_FLOAT_EQ(state.result.life,
                  static_cast<float>((whole.run.cycleCounter + 2147483648.0) / 500.0));
}

// The progress bar is drawn every block of 10 or more cycles, else every 3 blocks, with the
// total maximum SIF at A and B.
TEST(CrackGrowthDisplay, ProgressBarEveryBlockOrEveryThreeSmallBlocks) {
  for (const std::int32_t blockCycles : {500, 5}) {
    FunctionSifLibrary sif = UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = ParisProblem(1.0, 2.0, 0.0f, 200.0f, blockCycles);
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    const std::int64_t period = blockCycles < 10 ? 3 * blockCycles : blockCycles;
    EXPECT_EQ(static_cast<std::int64_t>(hooks.progress.size()), state.run.cycleCounter / period)
        << blockCycles;
    ASSERT_FALSE(hooks.progress.empty());
    // K at A between 200 sqrt(pi 1) and 200 sqrt(pi 2); nothing at B.
    EXPECT_GT(hooks.progress.front().kmaxA, 11.2f);
    EXPECT_LT(hooks.progress.back().kmaxA, 15.9f);
    EXPECT_EQ(hooks.progress.front().kmaxB, 0.0f);
  }
}

// The running display: the caption and the first line at the start, a line after every step
// of the first block with the cycle within the block, and afterwards (cycle by cycle) the
// cycles per block when the position in the reversal sequence is a whole number of blocks.
TEST(CrackGrowthDisplay, RunningDisplayLines) {
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ParisProblem(1.0, 2.0, 0.0f, 200.0f, 100);
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_EQ(hooks.captions.size(), 1u);
  EXPECT_EQ(hooks.captions[0], "  BLK              cycle              a [mm]     ");
  ASSERT_GT(hooks.lines.size(), 110u);
  const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  EXPECT_EQ(hooks.lines[0], "  0 " + blanks(8) + "0" + blanks(11) + "1.0");
  // Steps 1 and 100 of block 0 (the sequence starts with a falling pair: offset 1).
  EXPECT_EQ(hooks.lines[1].substr(0, 24), "  0 " + blanks(8) + " 1 " + blanks(9));
  EXPECT_EQ(hooks.lines[100].substr(0, 24), "  0 " + blanks(8) + " 100 " + blanks(7));
  // Block 1: at positions 100 and 200 of the sequence (cycles 50 and 100 of the block).
  EXPECT_EQ(hooks.lines[101].substr(0, 24), "  1 " + blanks(8) + " 100 " + blanks(7));
  EXPECT_EQ(hooks.lines[102].substr(0, 24), "  1 " + blanks(8) + " 100 " + blanks(7));
  EXPECT_EQ(hooks.lines[103].substr(0, 24), "  2 " + blanks(8) + " 100 " + blanks(7));
  // The crack column holds the depth after the step.
  EXPECT_GT(std::stod(hooks.lines[1].substr(24)), 1.0);
}

// Hooks that show no running line are spared the lines of the steps (the caption and the first
// line at the start still come); the run itself is the same.
TEST(CrackGrowthDisplay, NoStepLinesForHooksThatShowNone) {
  class SilentLines : public RecordingEngineHooks {
   public:
    bool ShowsRunningLine() const override { return false; }
  };
  FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State shown = ParisProblem(1.0, 2.0, 0.0f, 200.0f, 100);
  State silent = shown;
  RecordingEngineHooks showing;
  SilentLines hooks;
  IntegrateCrackGrowth(shown, showing, sif, models);
  IntegrateCrackGrowth(silent, hooks, sif, models);
  ASSERT_GT(showing.lines.size(), 110u);
  EXPECT_EQ(hooks.captions, showing.captions);
  ASSERT_EQ(hooks.lines.size(), 1u);
  EXPECT_EQ(hooks.lines[0], showing.lines[0]);
  EXPECT_EQ(silent.run.cycleCounter, shown.run.cycleCounter);
  EXPECT_EQ(silent.result.crackDepth, shown.result.crackDepth);
  EXPECT_FALSE(NullEngineHooks().ShowsRunningLine());
}

// A semi-elliptical surface crack under a linear crack-loading table, with the SIF library:
// the crack is followed at two points, so the display shows a/c, and the shape changes.
TEST(CrackGrowthPoints, SurfaceCrackGrowsAtBothPoints) {
  State state = testing::SurfaceCrackProblem(0.5, 5.0, 1.0, 20.0, 200.0, 0.0);
  SetConstantAmplitude(state, 0.0f, 300.0f);
  SetParisLaw(state, 1e-10, 3.0f);
  PrepareGrowthPass(state);
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_GE(state.result.crackDepth, 5.0);
  EXPECT_GT(state.result.crackLength, 0.5);
  EXPECT_NE(state.result.aspectRatio, 1.0);
  EXPECT_DOUBLE_EQ(state.run.integrator.finalAspectRatio,
                   state.result.crackDepth / state.result.crackLength);
  ASSERT_EQ(hooks.captions.size(), 1u);
  EXPECT_EQ(hooks.captions[0].substr(hooks.captions[0].size() - 3), "a/c");
}

}  // namespace
}  // namespace kavro::engine
