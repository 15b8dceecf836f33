// The preparation Calculate makes before the engine: cycles per block by loading kind, the
// first level kept for the load sequence, a typed constant amplitude as one cycle at the
// reference range, Kt, range and scaling at their largest, and the nominal values of the
// deterministic road.
#include "tiven/run/prepare_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tiven/state.h"

namespace tiven::run {
namespace {

struct LoadingCase {
  const char* name;
  std::int16_t kind;
  std::int16_t source;       // 1 a database record, 2 typed
  std::int32_t points;       // history points of record 2
  std::int32_t volume;       // spectrum cycles of record 2
  float levels;              // spectrum levels of record 2
  std::int32_t wantCycles;   // cycles per block
  std::int16_t wantLevels;   // levels in use
  std::int32_t wantFirstCycles;
  float wantFirstValue;
};

// Record 2 selected; level 1 holds 40 cycles at 90 MPa and the levels in use are 7 before the
// run; the reference range is 250 MPa.
constexpr LoadingCase kLoadingCases[] = {
    // (9 - 1) / 2 = 4; (6 - 1) / 2 = 2.5 -> 2 and (8 - 1) / 2 = 3.5 -> 4, halves to even.
    {"history9", engine::loading_kind::kHistory, 1, 9, 0, 0, 4, 7, 40, 90.0f},
    {"history6", engine::loading_kind::kHistory, 1, 6, 0, 0, 2, 7, 40, 90.0f},
    {"history8", engine::loading_kind::kHistory, 1, 8, 0, 0, 4, 7, 40, 90.0f},
    {"spectrum", engine::loading_kind::kSpectrum, 1, 0, 1000000, 8.0f, 1000000, 8, 40, 90.0f},
    // A record's constant amplitude keeps its level; a typed one is one cycle at the
    // reference range. Both count one cycle of one level per block.
    {"constantRecord", engine::loading_kind::kConstant, 1, 0, 0, 0, 1, 1, 1, 90.0f},
    {"constantTyped", engine::loading_kind::kConstant, 2, 0, 0, 0, 1, 1, 1, 250.0f},
};

class PrepareRunLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(PrepareRunLoading, CyclesPerBlockAndFirstLevel) {
  const LoadingCase& c = GetParam();
  State s;
  s.problem.loadingKind = c.kind;
  s.loading.source = c.source;
  s.loading.record = 2;
  s.loadingDatabase.historyPoints[2] = c.points;
  s.loadingDatabase.volume[2] = c.volume;
  s.loadingDatabase.levelCount[2] = c.levels;
  s.loading.referenceRange = 250.0f;
  s.loading.levelCount = 7;
  s.loading.levelCycles[1] = 40;
  s.loading.levelValues[1] = 90.0f;

  PrepareRun(s);

  EXPECT_EQ(s.result.cyclesPerBlock, c.wantCycles);
  EXPECT_EQ(s.loading.levelCount, c.wantLevels);
  EXPECT_EQ(s.loading.levelValues[1], c.wantFirstValue);
  // The load sequence keeps level 1 as the run found it (after a typed constant's level).
  EXPECT_EQ(s.sequence.firstLevelValue, c.wantFirstValue);
  EXPECT_EQ(s.sequence.firstLevelCycles,
            c.kind == engine::loading_kind::kConstant && c.source != 1 ? 1 : 40);
  EXPECT_EQ(s.loading.levelCycles[1], c.wantFirstCycles);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrepareRunLoading, ::testing::ValuesIn(kLoadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrepareRun, StartsAtTheLargestKtRangeAndScale) {
  State s;
  s.table.tableScale = 0.25f;
  s.notch.kt = 2.0f;
  s.notch.ktMax = 3.5f;
  s.loading.range = 100.0f;
  s.loading.rangeMax = 300.0f;
  s.loading.scale = 0.5f;
  s.loading.scaleMax = 1.5f;
  s.simulation.sampleCounter = 17;
  s.run.failure.Set(engine::RunFailure::Kind::kUnwritable, "Disk full", "/x/zp2pl.res");
  PrepareRun(s);
  EXPECT_EQ(s.table.tableScale, 1.0f);
  EXPECT_EQ(s.notch.kt, 3.5f);
  EXPECT_EQ(s.loading.range, 300.0f);
  EXPECT_EQ(s.loading.scale, 1.5f);
  EXPECT_EQ(s.simulation.sampleCounter, 0);
  // The failure of the last run is not this run's.
  EXPECT_FALSE(s.run.failure.failed());
  EXPECT_EQ(s.run.failure.message, "");
  EXPECT_EQ(s.run.failure.file, "");
}

TEST(PrepareRun, TheDeterministicRoadStartsFromTheNominalValues) {
  State s;
  s.randomVariables.nominalStrengthCoefficient = 765.0f;
  s.randomVariables.nominalDuctilityCoefficient = 0.59f;
  s.randomVariables.nominalKPrime = 841.5f;
  s.randomVariables.nominalResidualStress = -50.0f;
  s.material.strengthCoefficient = 700.0f;  // as a last sample left them
  s.material.ductilityCoefficient = 0.5f;
  s.material.cyclicCoefficient = 800.0f;
  s.notch.residualStress = 20.0f;
  State simulation = s;
  simulation.problem.runKind = engine::run_kind::kProbabilistic;
  s.problem.runKind = engine::run_kind::kDeterministic;
  PrepareRun(s);
  EXPECT_EQ(s.material.strengthCoefficient, 765.0f);
  EXPECT_EQ(s.material.ductilityCoefficient, 0.59f);
  EXPECT_EQ(s.material.cyclicCoefficient, 841.5f);
  EXPECT_EQ(s.notch.residualStress, -50.0f);
  // A simulation draws its own values: the working records stay for it.
  PrepareRun(simulation);
  EXPECT_EQ(simulation.material.strengthCoefficient, 700.0f);
  EXPECT_EQ(simulation.material.ductilityCoefficient, 0.5f);
  EXPECT_EQ(simulation.material.cyclicCoefficient, 800.0f);
  EXPECT_EQ(simulation.notch.residualStress, 20.0f);
}

}  // namespace
}  // namespace tiven::run

namespace tiven::run {
namespace {

// "MCS Options" opened by Calculate: the boxes show the options again, and only a box whose
// value changes runs its Click, which writes the tags the summary and the results file print.
TEST(OpenMcsOptions, AConstantAmplitudeRunsWithoutTheFastAlgorithmAndOnlyChangedBoxesClick) {
  const struct {
    const char* what;
    std::int16_t loadingKind;
    simulation::McsOptionBoxes shown;
    std::int16_t fast, neglect;
    // After the opening.
    std::int16_t fastAfter;
    const char* algorithmTag;
    const char* fatigueLimitTag;
  } cases[] = {
      {"a program just started, constant amplitude", engine::loading_kind::kConstant,
       simulation::BoxesShowing(), 1, 1, 0, "SSA", "/NoFL"},
      {"a program just started, history", engine::loading_kind::kHistory,
       simulation::BoxesShowing(), 1, 1, 1, "/FSA", "/NoFL"},
      {"boxes clear, history: both Click", engine::loading_kind::kHistory, {0, 0, 0}, 1, 1, 1,
       "FSA", "/NoFL"},
      {"boxes ticked, options off: both Click", engine::loading_kind::kHistory, {1, 1, 1}, 0,
       0, 0, "SSA", "/FL"},
      {"constant amplitude, fast box already clear: no Click", engine::loading_kind::kConstant,
       {1, 1, 0}, 1, 1, 0, "/FSA", "/NoFL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.ui.ready = 1;
    s.problem.loadingKind = c.loadingKind;
    s.simulation.fastSimulation = c.fast;
    s.simulation.neglectFatigueLimit = c.neglect;
    simulation::McsOptionBoxes boxes = c.shown;
    OpenMcsOptions(s, boxes);
    EXPECT_EQ(s.ui.ready, 0) << "the program is busy while the panel is open";
    EXPECT_EQ(s.simulation.fastSimulation, c.fastAfter);
    EXPECT_EQ(s.simulation.algorithmTag, c.algorithmTag);
    EXPECT_EQ(s.simulation.fatigueLimitTag, c.fatigueLimitTag);
    EXPECT_EQ(boxes.fastSimulation, c.fastAfter) << "the box shows the option";
    EXPECT_EQ(boxes.neglectFatigueLimit, c.neglect);
    EXPECT_EQ(boxes.randomStart, s.simulation.randomStart);
  }
}

TEST(OpenMcsOptions, OkStartsTheRunAtTheFullLoad) {
  State s;
  s.run.quickPassFactor = 0.25f;
  StartMcsRun(s);
  EXPECT_EQ(s.run.quickPassFactor, 1.0f);
}

// Calculate refuses a history too long for the memory available, counted by hand (10 bytes a
// point once; on a pool of threads 10 more for the pool's copy and each worker's) and said as
// tiven-batch says it; a history that fits, another loading or an unknown memory is not refused.
TEST(HistoryMemoryRefusal, AHistoryBeyondTheMemoryIsRefusedWithItsSize) {
  State s;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.loading.record = 1;
  s.loadingDatabase.historyPoints[1] = 10'000'000;
  // One run: 100,000,000 bytes against 90 MiB and 100 MiB.
  s.problem.runKind = engine::run_kind::kDeterministic;
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 90ull << 20),
            "The history of 10000000 points needs 96 MB of memory for its analysis, more than "
            "the 90 MB available.");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 100ull << 20), "");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 0), "") << "an unknown memory refuses nothing";
  // A Monte Carlo run on 4 threads: 10^7 x (10 + 5 x 10) = 600,000,000 bytes; on 1: 100 MB.
  s.problem.runKind = engine::run_kind::kProbabilistic;
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, 500ull << 20),
            "The history of 10000000 points needs 573 MB of memory for its analysis on 4 "
            "threads, more than the 500 MB available.");
  EXPECT_EQ(HistoryMemoryRefusal(s, 1, 500ull << 20), "");
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, 1), "");
}

}  // namespace
}  // namespace tiven::run
