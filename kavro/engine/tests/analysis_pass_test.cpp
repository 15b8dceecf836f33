// The analysis pass through its public entry point, one target at a time: what it prepares,
// what it shows, and that it leaves the loading as it found it (the loading kind, the reversal
// sequence, the extremes) once the run has ended, also when the SIF of the loading is negative;
// the completion step after a pause and Continue; the result in the data box.

#include "kavro/engine/analysis_pass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/data_box_hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/prepared_pass.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "platform/runtime/numbers.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ModeProblem;
using testing::PreparedPass;
using testing::RecordingResidualModelLibrary;
using testing::SqrtPiA;
using testing::UnitThroughCrack;

// A K = -sqrt(pi a) crack: the loading sign is negative.
FunctionSifLibrary NegativeThroughCrack() {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return -SqrtPiA(a); };
  return library;
}

// The centre crack from 1 to 2 mm under a constant amplitude smin..smax, a short life (Paris
// C = 1e-9, m = 3), followed at one point.
State GrowthPass(std::int16_t mode, float smin, float smax) {
  State state = ModeProblem(mode, 1.0, 2.0, smin, smax, 1e-9, 3.0f);
  state.geometry.twoPointCrack = 0;
  return state;
}

TEST(AnalysisPass, CyclesPerBlockOfAHistory) {
  EXPECT_EQ(HistoryCyclesPerBlock(9), 4);
  EXPECT_EQ(HistoryCyclesPerBlock(6), 2);  // 2.5
  EXPECT_EQ(HistoryCyclesPerBlock(8), 4);  // 3.5
  EXPECT_EQ(HistoryCyclesPerBlock(7), 3);
}

// Target 1, a constant amplitude in "Cyc. by Cyc." and "Blk Repet.": expanded for the run and
// put back; with a negative SIF the extremes, exchanged for the run, come back too.
TEST(AnalysisPass, CrackGrowthLeavesTheConstantAmplitudeAsItFoundIt) {
  struct Case {
    const char* name;
    std::int16_t mode;
    float smin;
    float smax;
    bool negative;
  };
  const Case cases[] = {
      {"cycle by cycle", growth_mode::kCycleByCycle, 0.0f, 200.0f, false},
      {"cycle by cycle, negative SIF", growth_mode::kCycleByCycle, -200.0f, 0.0f, true},
      {"block repetition", growth_mode::kBlockRepetition, 0.0f, 200.0f, false},
      {"block repetition, negative SIF", growth_mode::kBlockRepetition, -200.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    const FunctionSifLibrary sif = c.negative ? NegativeThroughCrack() : UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = GrowthPass(c.mode, c.smin, c.smax);
    RecordingEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);

    EXPECT_EQ(state.run.outcome, 1) << c.name;
    EXPECT_GE(state.result.crackDepth, 2.0) << c.name;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant) << c.name;
    EXPECT_EQ(state.problem.savedLoadingKind, loading_kind::kConstant) << c.name;
    EXPECT_EQ(state.loading.smax, c.smax) << c.name;
    EXPECT_EQ(state.loading.smin, c.smin) << c.name;
    EXPECT_EQ(state.run.cyclesPerBlock, 500) << c.name;
    EXPECT_EQ(state.loading.levelCycles[1], 500) << c.name;
    EXPECT_EQ(state.loading.levelsInUse, 1) << c.name;
    EXPECT_FALSE(state.run.integrator.paused) << c.name;
  }
}

// The display of a deterministic pass, and the lives of its three units.
TEST(AnalysisPass, CrackGrowthShowsTheRunAndItsResult) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.run.resultsFileFlag = 0;
  RecordingEngineHooks hooks;
  hooks.units.fontFactor = 0.5f;
  PreparedPass(state, hooks, sif, models);

  EXPECT_EQ(hooks.working, (std::vector<bool>{true, false}));
  EXPECT_EQ(hooks.runningDisplayShown, (std::vector<bool>{true}));  // with Break and Pause
  EXPECT_EQ(hooks.runningDisplayHidden, 1);
  EXPECT_EQ(hooks.lifeResults, (std::vector<std::int16_t>{life_unit::kBlocks}));
  EXPECT_TRUE(hooks.resultCaptions.empty());  // a deterministic life is not captioned
  ASSERT_EQ(hooks.growthResults.size(), 1u);
  const GrowthResultView& view = hooks.growthResults[0];
  EXPECT_TRUE(view.resultsFileUnchecked);
  EXPECT_FALSE(view.resultTooltipCleared);
  EXPECT_FALSE(view.aspectRatioShown);
  ASSERT_TRUE(view.finalBoxSet);
  // "####0.0##" of a crack of 2.00x mm (the window fits the box to the text: FinalCrackBoxWidth).
  EXPECT_EQ(view.finalBoxText.substr(0, 4), "2.00");

  const float life = state.result.life;
  EXPECT_EQ(state.result.lives[life_unit::kBlocks], life);
  EXPECT_EQ(state.result.lives[life_unit::kCycles], life * 500);
  EXPECT_EQ(state.result.lives[life_unit::kHours], 0.0f);  // no block duration
}

// Outcome 0 (an initial crack below the threshold crack): the value text, the caption.
TEST(AnalysisPass, AnInfiniteLifeIsCaptioned) {
  struct Case {
    const char* name;
    std::int16_t finalLifeMode;
    std::string caption;
  };
  const Case cases[] = {
      {"life", 0, "Fatigue life:     INFINITE..."},
      {"final-life mode", 1, "Final crack:    af =  0.5 [mm]  (NG)"},
  };
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  for (const Case& c : cases) {
    State state = ModeProblem(growth_mode::kCycleByCycle, 0.5, 5.0, 0.0f, 200.0f, 1e-10, 3.0f);
    testing::SetParisLaw(state, 1e-10, 3.0f, 10.0f);  // threshold crack 0.796 mm
    state.problem.finalLifeMode = c.finalLifeMode;
    RecordingEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 0) << c.name;
    EXPECT_EQ(hooks.resultCaptions, (std::vector<std::string>{c.caption})) << c.name;
    ASSERT_EQ(hooks.growthResults.size(), 1u) << c.name;
    EXPECT_TRUE(hooks.growthResults[0].resultTooltipCleared) << c.name;
    EXPECT_FALSE(hooks.growthResults[0].finalBoxSet) << c.name;
  }
}

// Final-life mode: the box shows the life in the unit of the data box, "0.0##E+##". 50000
// cycles are 100 blocks.
TEST(AnalysisPass, FinalLifeModeShowsTheLife) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = ModeProblem(growth_mode::kCycleByCycle, 1.0, 10.0, 0.0f, 200.0f, 1e-11, 3.0f);
  state.problem.finalLifeMode = 1;
  state.problem.givenLife = 50000;
  RecordingEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(state.result.life, 100.0f);
  ASSERT_EQ(hooks.growthResults.size(), 1u);
  EXPECT_EQ(hooks.growthResults[0].finalBoxText, "1.0E+2");
}

// "da Increment" does not expand: the sequence is untouched and a constant amplitude shows
// cycles; a spectrum without a block duration shown in hours goes to blocks, but only in this
// mode (after an expansion the kind in force is a history).
TEST(AnalysisPass, DaIncrementKeepsTheLoadingAndSetsTheLifeUnit) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  {
    State state = GrowthPass(growth_mode::kDaIncrement, 0.0f, 200.0f);
    state.history.values.assign(10, 7.0f);
    testing::DataBoxHooks<RecordingEngineHooks> hooks(state);
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1);
    EXPECT_EQ(state.history.values, std::vector<float>(10, 7.0f));
    EXPECT_EQ(state.dataBox.lifeUnit, life_unit::kCycles);
    EXPECT_EQ(hooks.lifeResults, (std::vector<std::int16_t>{life_unit::kCycles}));
  }
  for (const std::int16_t mode : {growth_mode::kDaIncrement, growth_mode::kCycleByCycle}) {
    State state = GrowthPass(mode, 0.0f, 200.0f);
    state.problem.loadingKind = loading_kind::kSpectrum;
    loading::SelectedLoading& l = state.loading;
    l.record = 1;
    l.recordVolume[1] = 100;
    l.recordLevels[1] = 2;
    l.recordTime[1] = 0;
    l.levelValue[1] = 1.0f;
    l.levelValue[2] = 0.5f;
    l.levelCycles[1] = 20;
    l.levelCycles[2] = 80;
    state.dataBox.lifeUnit = life_unit::kHours;
    testing::DataBoxHooks<RecordingEngineHooks> hooks(state);
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << mode;
    EXPECT_EQ(state.run.cyclesPerBlock, 100) << mode;
    EXPECT_EQ(state.loading.levelsInUse, 2) << mode;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kSpectrum) << mode;
    EXPECT_EQ(state.dataBox.lifeUnit,
              mode == growth_mode::kDaIncrement ? life_unit::kBlocks : life_unit::kHours)
        << mode;
  }
}

// A history: rainflow counting rearranges the sequence and every pass rewrites the point ahead
// of it; after the pass the sequence is the history again, so that the next run starts as this
// one did and gives the same life.
TEST(AnalysisPass, AHistoryComesBackWhole) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  for (const std::int16_t option : {loading_option::kReversals, loading_option::kRainflow}) {
    State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
    state.problem.loadingOption = option;
    // Starts with a falling pair, so that the first pass uses the point ahead of it.
    testing::SetHistory(state, {150, 20, 200, 0, 120, 60, 180, 10, 150});
    state.history.pristine = state.history.values;  // the copy as the loading selection keeps it
    const std::vector<float> history = state.history.values;
    NullEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << option;
    EXPECT_EQ(state.history.values, history) << option;
    const std::int64_t cycles = state.run.cycleCounter;

    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.cycleCounter, cycles) << option;
  }
}

// A three-level spectrum with "Equiv. Stress": levels 200 (1 cycle), 100 (2) and 50 (3) from 0,
// T = 6. Every mode runs the one equivalent range of the whole block,
// dSeq = ((200^3 + 2 * 100^3 + 3 * 50^3) / 6)^(1/3) = 120.0231 MPa, so the life in blocks is the
// Paris life under dSeq divided by the 6 cycles of a block, in "da Increment" (level by level)
// as in "Cyc. by Cyc." and "Blk Repet." (the expanded block counted by rainflow).
TEST(AnalysisPass, AnEquivalentSpectrumLivesAsLongInEveryMode) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  const double range = std::cbrt((8e6 + 2e6 + 3 * 125000.0) / 6.0);
  // Paris C = 1e-11, m = 3: some 190,000 cycles, so that the whole cycles of each increment of
  // "da Increment" come close to the integral.
  const double blocks = testing::ParisCycles(1e-11, 3.0, range, 1.0, 2.0) / 6.0;
  struct Case {
    std::int16_t mode;
    double tolerance;
  };
  // (da Increment truncates the cycles of each increment to whole cycles.)
  const Case cases[] = {{growth_mode::kCycleByCycle, 0.0005},
                        {growth_mode::kBlockRepetition, 0.001},
                        {growth_mode::kDaIncrement, 0.002}};
  for (const Case& c : cases) {
    State state = GrowthPass(c.mode, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-11, 3.0f);
    state.problem.loadingKind = loading_kind::kSpectrum;
    state.problem.loadingOption = loading_option::kEquivalent;
    loading::SelectedLoading& l = state.loading;
    l.record = 1;
    l.recordVolume[1] = 6;
    l.recordLevels[1] = 3;
    l.range = 200;
    l.mean = 0;
    l.rangeMode = 1;
    l.levelValue = {};
    l.levelCycles = {};
    l.levelValue[1] = 1.0f;
    l.levelCycles[1] = 1;
    l.levelValue[2] = 0.5f;
    l.levelCycles[2] = 2;
    l.levelValue[3] = 0.25f;
    l.levelCycles[3] = 3;
    NullEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << c.mode;
    EXPECT_EQ(state.run.cyclesPerBlock, 6) << c.mode;
    EXPECT_NEAR(state.run.integrator.equivalentRange / range, 1.0, 1e-6) << c.mode;
    EXPECT_NEAR(state.result.life / blocks, 1.0, c.tolerance) << c.mode;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kSpectrum) << c.mode;
  }
}

// "da Increment" takes the equivalent stress of a history by rainflow counting, which
// rearranges the sequence, whatever the loading option: the pass puts the history back, so
// that a second run of the same job starts from the same history and gives the same life.
TEST(AnalysisPass, DaIncrementPutsTheCountedHistoryBack) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  for (const std::int16_t option :
       {loading_option::kReversals, loading_option::kRainflow, loading_option::kEquivalent}) {
    State state = GrowthPass(growth_mode::kDaIncrement, 0.0f, 200.0f);
    state.problem.loadingOption = option;
    testing::SetHistory(state, {150, 20, 200, 0, 120, 60, 180, 10, 150});
    const std::vector<float> history = state.history.values;
    NullEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << option;
    EXPECT_EQ(state.history.values, history) << option;
    const float life = state.result.life;

    PreparedPass(state, hooks, sif, models);
    EXPECT_EQ(state.result.life, life) << option;
    EXPECT_EQ(state.history.values, history) << option;
  }
}

// A pass given an input it cannot compute with says so and shows no life: no run, no result,
// the pointer back to normal, and the break flag set so that a simulation stops.
TEST(AnalysisPass, AnInputThatCannotBeComputedWithIsRefused) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  struct Case {
    const char* what;
    std::int16_t mode;
    std::function<void(State&)> spoil;
    const char* message;  // the start of the message
  };
  const Case cases[] = {
      {"width 0", growth_mode::kCycleByCycle,
       [](State& s) { s.geometry.committedWidth = 0; }, "The width W = 0.0 mm"},
      {"negative width", growth_mode::kDaIncrement,
       [](State& s) { s.geometry.committedWidth = -5; }, "The width W = -5.0 mm"},
      {"load scale 0", growth_mode::kCycleByCycle,
       [](State& s) { s.mcs.scaleFactorInUse = 0; }, "The load scale factor k = 0.0"},
      {"negative load scale", growth_mode::kBlockRepetition,
       [](State& s) { s.mcs.scaleFactorInUse = -1; }, "The load scale factor k = -1.0"},
      {"no cycles per block", growth_mode::kCycleByCycle,
       [](State& s) { s.loading.blockCycles = 0; }, "The cycles per block = 0"},
      {"negative cycles per block", growth_mode::kDaIncrement,
       [](State& s) { s.loading.blockCycles = -20; }, "The cycles per block = -20"},
      // 2^31 - 1 cycles: 2 T + 1 passes the 32-bit range, and the sequence would take 16 GB.
      {"a block too long to expand", growth_mode::kCycleByCycle,
       [](State& s) { s.loading.blockCycles = 2147483647; },
       "The block of 2147483647 cycles is too long"},
      {"a spectrum too long to expand", growth_mode::kBlockRepetition,
       [](State& s) {
         s.problem.loadingKind = loading_kind::kSpectrum;
         s.loading.record = 1;
         s.loading.recordVolume[1] = 2000000000;
         s.loading.recordLevels[1] = 2;
         s.loading.levelValue[1] = 1.0f;
         s.loading.levelCycles[1] = 1000000000;
         s.loading.levelValue[2] = 0.5f;
         s.loading.levelCycles[2] = 1000000000;
       },
       "The block of 2000000000 cycles is too long"},
  };
  for (const Case& c : cases) {
    RecordingResidualModelLibrary models;
    State state = GrowthPass(c.mode, 0.0f, 200.0f);
    c.spoil(state);
    state.result.life = 123.0f;  // left from an earlier run
    const std::vector<float> values = state.history.values;
    RecordingEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << c.what;
    const platform::runtime::Question& q = hooks.scripted().asked()[0];
    EXPECT_EQ(q.text.rfind(c.message, 0), 0u) << c.what << ": " << q.text;
    EXPECT_EQ(q.title, "Crack Growth Analysis") << c.what;
    EXPECT_EQ(sif.calls, 0) << c.what;
    EXPECT_TRUE(hooks.lifeResults.empty()) << c.what;
    EXPECT_TRUE(hooks.growthResults.empty()) << c.what;
    EXPECT_TRUE(hooks.resultCaptions.empty()) << c.what;
    EXPECT_TRUE(hooks.runningDisplayShown.empty()) << c.what;
    EXPECT_EQ(hooks.working.back(), false) << c.what;
    EXPECT_EQ(state.result.life, 0.0f) << c.what;
    EXPECT_TRUE(state.run.breakFlag) << c.what;
    EXPECT_EQ(state.history.values, values) << c.what;  // nothing expanded
  }
}

// The cycle tables of an expanded spectrum are sized with the typed block cycles of a constant
// amplitude too, which a spectrum does not use: a stray 5 x 10^7 there neither stops the run nor
// sizes the tables beyond the 10^7 cycles a pass writes out.
TEST(AnalysisPass, StrayConstantAmplitudeCyclesDoNotSizeASpectrumsTables) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.problem.loadingKind = loading_kind::kSpectrum;
  state.loading.blockCycles = 50'000'000;
  loading::SelectedLoading& l = state.loading;
  l.record = 1;
  l.recordVolume[1] = 4;
  l.recordLevels[1] = 1;
  l.levelValue[1] = 1.0f;
  l.levelCycles[1] = 4;
  RecordingEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_TRUE(hooks.scripted().asked().empty());
  EXPECT_LE(state.history.cycleRange.size(), 10'000'002u);
  EXPECT_LE(state.history.cycleMean.size(), 10'000'002u);
}

// A simulation: the reference sample shows the display without Break and Pause and captions
// the life with its (empty) value text; a later sample shows no running display and no result.
TEST(AnalysisPass, ALaterSampleShowsNothing) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.fastSimulation = 0;
  state.mcs.sampleCounter = 0;
  RecordingEngineHooks first;
  PreparedPass(state, first, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(first.runningDisplayShown, (std::vector<bool>{false}));
  EXPECT_EQ(first.resultCaptions, (std::vector<std::string>{"Fatigue life:   "}));
  EXPECT_EQ(first.lifeResults.size(), 1u);

  state.mcs.sampleCounter = 3;
  RecordingEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_TRUE(hooks.runningDisplayShown.empty());
  EXPECT_TRUE(hooks.lines.empty());
  EXPECT_TRUE(hooks.lifeResults.empty());
  EXPECT_TRUE(hooks.growthResults.empty());
  EXPECT_TRUE(hooks.resultCaptions.empty());
  EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant);
}

// "KQ": every sample starts with two fresh crack-tip model objects, A first.
TEST(AnalysisPass, KqRenewsTheModelObjectsForEverySample) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  models.answer = 0.0;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.problem.kqOption = 1;
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.fastSimulation = 0;
  NullEngineHooks hooks;
  for (const std::int32_t sample : {0, 1}) {
    state.mcs.sampleCounter = sample;
    PreparedPass(state, hooks, sif, models);
  }
  std::vector<std::string> lifecycle;
  for (const auto& call : models.calls) {
    if (call.routine != "ResidualSIF") {
      lifecycle.push_back(call.routine + " " + std::to_string(call.handle));
    }
  }
  EXPECT_EQ(lifecycle,
            (std::vector<std::string>{"Destroy 0", "Destroy 0", "Create 101", "Create 102",
                                      "Destroy 101", "Destroy 102", "Create 103", "Create 104"}));
}

// A paused pass leaves the loading expanded and the running display up; Continue and the
// completion step end it as an uninterrupted pass.
TEST(AnalysisPass, APausedPassFinishesAfterContinue) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State whole = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  NullEngineHooks quiet;
  PreparedPass(whole, quiet, sif, models);

  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  RecordingEngineHooks hooks;
  hooks.onYield = [&](std::int64_t n) {
    if (n == 50) state.run.pauseFlag = true;
  };
  PreparedPass(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  EXPECT_EQ(state.problem.loadingKind, loading_kind::kHistory);
  EXPECT_EQ(hooks.runningDisplayHidden, 0);
  EXPECT_TRUE(hooks.lifeResults.empty());
  EXPECT_EQ(hooks.working, (std::vector<bool>{true}));

  hooks.onYield = nullptr;
  IntegrateCrackGrowth(state, hooks, sif, models);
  FinishCrackGrowthRun(state, hooks);
  EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant);
  EXPECT_EQ(hooks.runningDisplayHidden, 1);
  EXPECT_EQ(hooks.lifeResults.size(), 1u);
  EXPECT_EQ(state.result.life, whole.result.life);
  EXPECT_EQ(state.run.cycleCounter, whole.run.cycleCounter);
}

// The number between the relation and the mark of the value caption ("= 79.577 (BF)").
double CaptionNumber(const std::string& caption) {
  return platform::runtime::Val(caption.substr(caption.find(' ') + 1));
}

// Targets 2 and 3 on the centre crack under 0..200 MPa: the critical crack for Kc = 100 is
// 1000 / pi (100 / 200)^2 = 79.577 mm, the tolerable crack for Kth = 10 (mean stress neglected)
// 1000 / pi (10 / 200)^2 = 0.796 mm. A negative SIF exchanges the loading's extremes for the
// search; the pass puts them back.
TEST(AnalysisPass, CriticalAndTolerableCracksAreShownAndTheLoadingKept) {
  struct Case {
    const char* name;
    std::int16_t target;
    bool negative;
    std::string caption;
    double size;
    double tolerance;
  };
  const Case cases[] = {
      {"critical", target::kCriticalCrack, false, "Critical Crack Size:   a [mm] ", 79.577, 0.003},
      {"critical, negative SIF", target::kCriticalCrack, true, "Critical Crack Size:   a [mm] ",
       79.577, 0.003},
      {"tolerable", target::kTolerableCrack, false, "Acceptable Crack Size:   a [mm] ", 0.804,
       0.009},
  };
  for (const Case& c : cases) {
    const FunctionSifLibrary sif = c.negative ? NegativeThroughCrack() : UnitThroughCrack();
    RecordingResidualModelLibrary models;
    State state = c.negative ? GrowthPass(growth_mode::kCycleByCycle, -200.0f, 0.0f)
                             : GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
    state.problem.target = c.target;
    testing::SetParisLaw(state, 1e-10, 3.0f, 10.0f, 100.0f);
    const std::vector<float> sequence = state.history.values;
    RecordingEngineHooks hooks;
    PreparedPass(state, hooks, sif, models);

    ASSERT_EQ(hooks.crackSizeResults.size(), 1u) << c.name;
    const CrackSizeResultView& view = hooks.crackSizeResults[0];
    EXPECT_TRUE(view.captionsSet) << c.name;
    EXPECT_EQ(view.sizeCaption, c.caption) << c.name;
    EXPECT_EQ(view.valueCaption.substr(0, 2), "= ") << c.name;
    EXPECT_NEAR(CaptionNumber(view.valueCaption), c.size, c.tolerance) << c.name;
    EXPECT_EQ(state.loading.smax, c.negative ? 0.0f : 200.0f) << c.name;
    EXPECT_EQ(state.loading.smin, c.negative ? -200.0f : 0.0f) << c.name;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant) << c.name;
    EXPECT_EQ(state.history.values, sequence) << c.name;
    EXPECT_EQ(hooks.working, (std::vector<bool>{true, false})) << c.name;
  }

  // A probabilistic run shows the labels without setting them.
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.problem.target = target::kCriticalCrack;
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  RecordingEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  ASSERT_EQ(hooks.crackSizeResults.size(), 1u);
  EXPECT_FALSE(hooks.crackSizeResults[0].captionsSet);
}

// Target 4: the K-a table written to the work folder and listed; the loading untouched.
TEST(AnalysisPass, KaDiagramWritesAndListsTheTable) {
  static std::atomic<int> counter{0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kavro_pass_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::create_directories(folder);
  const FunctionSifLibrary sif = UnitThroughCrack();
  RecordingResidualModelLibrary models;
  State state = GrowthPass(growth_mode::kCycleByCycle, 0.0f, 200.0f);
  state.problem.target = target::kKaDiagram;
  state.run.workFolderPrefix = folder.string() + "/";
  state.mcs.nominalInitialCrack = 1.0;
  state.crack.kaCrackStep = 0.25f;
  const std::vector<float> sequence = state.history.values;
  RecordingEngineHooks hooks;
  PreparedPass(state, hooks, sif, models);
  EXPECT_TRUE(std::filesystem::exists(folder / "kvera.res"));
  EXPECT_EQ(state.run.resultRowCount, 4);  // 1 to 2 mm in steps of 0.25
  EXPECT_EQ(hooks.sifLists, 1);
  EXPECT_EQ(hooks.working, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(state.loading.smax, 200.0f);
  EXPECT_EQ(state.loading.smin, 0.0f);
  EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant);
  EXPECT_EQ(state.history.values, sequence);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kavro::engine
