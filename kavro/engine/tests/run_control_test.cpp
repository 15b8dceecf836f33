// Pause, Continue and Break of a run, driven the way the buttons drive them: the test sets the
// flags (or calls the button actions) from inside the Yield the integrator makes after a step.
// The run is the two-point problem of results_file_setup.h, whose a-N file is the golden file
// golden_two_point.pro: a grows by 0.06103515625 mm a cycle, a row every 2 cycles, the crack
// passes af in cycle 9.

#include "kavro/engine/run_control.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/data_box_hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/engine/tests/results_file_setup.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::RecordingResidualModelLibrary;
using testing::ScratchFolder;

std::string Golden() {
  return testing::ReadBytes(std::filesystem::path(FS_TEST_DATA_DIR) / "golden_two_point.pro");
}

// The golden file up to the row of `cycles` (lines 1 to 12 with the pre-row, then one row per 2
// cycles), without the last row and the terminating row: what a run paused after that cycle
// has on the disk.
std::string GoldenBefore(std::int64_t cycles) {
  const std::string golden = Golden();
  const std::int64_t lines = 12 + cycles / 2;
  std::size_t end = 0;
  for (std::int64_t i = 0; i < lines; ++i) end = golden.find("\r\n", end) + 2;
  return golden.substr(0, end);
}

// The cycles applied so far (the counter counts reversals during the run).
std::int64_t Cycles(const State& state) { return state.run.cycleCounter / 2; }

struct GrowthRun {
  ScratchFolder folder;
  std::filesystem::path file = folder / "run.pro";
  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  State state = testing::TwoPointResultsProblem(sif, file);
  testing::DataBoxHooks<RecordingEngineHooks> hooks{state};
  int completions = 0;
  bool pausedAtCompletion = false;
  GrowthCompletion complete = [this](CrackRecords& s, EngineHooks&) {
    ++completions;
    pausedAtCompletion = s.run.pauseFlag;
  };

  void Continue() { ContinueCrackGrowth(state, hooks, sif, models, complete); }
  void Break() { BreakCrackGrowth(state, hooks, sif, models, complete); }
  void Start() { IntegrateCrackGrowth(state, hooks, sif, models); }
};

// Paused after the given cycles and continued each time, the run ends with the crack, cycles,
// life and a-N file of the run that was never paused; while paused, the file holds the rows
// written so far, and the pre-row is not written a second time.
TEST(RunControl, PauseAndContinueChangeNothing) {
  GrowthRun plain;
  plain.Start();
  ASSERT_EQ(plain.state.run.outcome, 1);
  ASSERT_EQ(testing::ReadBytes(plain.file), Golden());

  const std::vector<std::set<std::int64_t>> pauses = {{1}, {3}, {2, 3, 4}, {1, 5, 8}};
  for (const std::set<std::int64_t>& pauseAfter : pauses) {
    GrowthRun run;
    std::set<std::int64_t> pending = pauseAfter;
    run.hooks.onYield = [&](std::int64_t) {
      const std::int64_t cycles = Cycles(run.state);
      if (pending.erase(cycles) == 1) PauseCrackGrowth(run.state.run);
    };
    run.Start();
    int pausesSeen = 0;
    while (CrackGrowthPaused(run.state.run)) {
      ++pausesSeen;
      EXPECT_STREQ(PauseButtonCaption(run.state.run), "&Continue");
      EXPECT_EQ(testing::ReadBytes(run.file), GoldenBefore(Cycles(run.state)))
          << "paused after " << Cycles(run.state);
      EXPECT_EQ(run.state.loading.smax, 256.0f);
      run.Continue();
    }
    EXPECT_EQ(pausesSeen, static_cast<int>(pauseAfter.size()));
    EXPECT_EQ(run.completions, pausesSeen);
    EXPECT_FALSE(run.pausedAtCompletion);
    EXPECT_STREQ(PauseButtonCaption(run.state.run), "&Pause");
    EXPECT_EQ(run.state.result.crackDepth, plain.state.result.crackDepth);
    EXPECT_EQ(run.state.run.cycleCounter, plain.state.run.cycleCounter);
    EXPECT_EQ(run.state.result.life, plain.state.result.life);
    EXPECT_EQ(run.state.run.outcome, plain.state.run.outcome);
    EXPECT_EQ(testing::ReadBytes(run.file), Golden());
  }
}

// The Pause / Continue button: the first click asks for the pause, the click on "&Continue"
// resumes; with no pause, Continue does nothing.
TEST(RunControl, PauseOrContinueToggles) {
  GrowthRun run;
  run.hooks.onYield = [&](std::int64_t) {
    if (Cycles(run.state) == 4 && !run.state.run.pauseFlag) {
      PauseOrContinueCrackGrowth(run.state, run.hooks, run.sif, run.models, run.complete);
    }
  };
  run.Start();
  ASSERT_TRUE(CrackGrowthPaused(run.state.run));
  EXPECT_EQ(Cycles(run.state), 4);
  EXPECT_EQ(run.hooks.working, std::vector<bool>{false});
  run.hooks.onYield = nullptr;
  PauseOrContinueCrackGrowth(run.state, run.hooks, run.sif, run.models, run.complete);
  EXPECT_EQ(run.hooks.working, (std::vector<bool>{false, true}));
  EXPECT_FALSE(run.state.run.pauseFlag);
  EXPECT_EQ(run.completions, 1);
  EXPECT_EQ(run.state.run.cycleCounter, 9);

  run.Continue();  // nothing paused
  EXPECT_EQ(run.completions, 1);
  EXPECT_EQ(run.state.run.cycleCounter, 9);
}

// Break on a paused run continues it, and it ends at the break test of the one step it makes:
// outcome 1, the cycles counted so far, the completion step runs once, the file is complete.
TEST(RunControl, BreakOnAPausedRunEndsIt) {
  GrowthRun run;
  run.hooks.onYield = [&](std::int64_t) {
    if (Cycles(run.state) == 3) PauseCrackGrowth(run.state.run);
  };
  run.Start();
  ASSERT_TRUE(CrackGrowthPaused(run.state.run));
  run.hooks.onYield = nullptr;
  run.Break();
  EXPECT_FALSE(CrackGrowthPaused(run.state.run));
  EXPECT_EQ(run.completions, 1);
  EXPECT_EQ(run.state.run.outcome, 1);
  EXPECT_EQ(run.state.run.cycleCounter, 4);
  EXPECT_EQ(run.state.result.life, 4.0f / 500.0f);
  EXPECT_EQ(run.state.result.crackDepth, 1.0 + 4 * testing::kCycleGrowth);
  EXPECT_EQ(testing::ReadBytes(run.file),
            GoldenBefore(3) + " 1.244140625  2  2  16  1 \r\n 0  0  1  1  1 \r\n");
}

// A click that comes before the integrator has returned from the step in which Pause was
// clicked (both run inside the same step's event processing) must not start a second
// integration inside the first: Continue takes the pause back, Break ends the run, and the run
// is never left paused with its flag answered.
TEST(RunControl, ClicksBeforeThePauseTakesEffect) {
  enum class Click { kContinue, kBreak };
  struct Row {
    const char* what;
    Click click;
    bool inPauseYield;  // the click comes in the Yield of the pause itself
    std::int64_t cycles;
  } rows[] = {
      {"Continue in the step's Yield", Click::kContinue, false, 9},
      {"Continue in the pause's Yield", Click::kContinue, true, 9},
      {"Break in the step's Yield", Click::kBreak, false, 3},
      {"Break in the pause's Yield", Click::kBreak, true, 4},
  };
  for (const Row& row : rows) {
    GrowthRun run;
    int yieldsAtThree = 0;
    run.hooks.onYield = [&](std::int64_t) {
      if (Cycles(run.state) != 3) return;
      ++yieldsAtThree;
      if (yieldsAtThree == 1) PauseCrackGrowth(run.state.run);
      if (yieldsAtThree == (row.inPauseYield ? 2 : 1)) {
        if (row.click == Click::kContinue) {
          run.Continue();
        } else {
          run.Break();
        }
      }
    };
    run.Start();
    EXPECT_FALSE(run.state.run.pauseFlag) << row.what;
    EXPECT_FALSE(run.state.run.integrator.paused) << row.what;
    EXPECT_EQ(run.completions, 0) << row.what;  // the integrator was never called again
    EXPECT_EQ(run.state.run.cycleCounter, row.cycles) << row.what;
    EXPECT_EQ(run.state.run.outcome, 1) << row.what;
    if (row.click == Click::kContinue) {
      EXPECT_EQ(testing::ReadBytes(run.file), Golden()) << row.what;
    }
  }
}

// The buttons' actions of the program (linked SIF library, the pass's completion step): a
// paused run continued or broken ends with the result shown once and the loading kind of the
// job back, the continued one with the life of the run that was never paused. A centre crack
// in a wide plate under 0 to 200 MPa, Paris C = 1e-10, n = 3, from 1 to 1.5 mm.
TEST(RunControl, ProgramButtonsFinishThePass) {
  const auto problem = [] {
    State state = testing::CentreCrackProblem(1.0, 1.5);
    testing::SetConstantAmplitude(state, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-10, 3.0f);
    testing::PrepareGrowthPass(state);
    return state;
  };
  State plain = problem();
  NullEngineHooks quiet;
  IntegrateCrackGrowth(plain, quiet);
  ASSERT_EQ(plain.run.outcome, 1);
  ASSERT_GT(plain.run.cycleCounter, 50);

  for (const bool byBreak : {false, true}) {
    State state = problem();
    RecordingEngineHooks hooks;
    hooks.onYield = [&](std::int64_t) {
      if (Cycles(state) == 50) PauseCrackGrowth(state.run);
    };
    IntegrateCrackGrowth(state, hooks);
    ASSERT_TRUE(CrackGrowthPaused(state.run)) << byBreak;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kHistory);  // still written out
    hooks.onYield = nullptr;
    if (byBreak) {
      BreakCrackGrowth(state, hooks);
      EXPECT_EQ(state.run.cycleCounter, 51);
    } else {
      PauseOrContinueCrackGrowth(state, hooks);
      EXPECT_EQ(state.run.cycleCounter, plain.run.cycleCounter);
      EXPECT_EQ(state.result.life, plain.result.life);
      EXPECT_EQ(state.result.crackDepth, plain.result.crackDepth);
    }
    EXPECT_FALSE(state.run.pauseFlag) << byBreak;
    EXPECT_EQ(hooks.lifeResults.size(), 1u) << byBreak;
    EXPECT_EQ(state.problem.loadingKind, loading_kind::kConstant) << byBreak;
  }
}

TEST(RunControl, ButtonCaptions) {
  RunState run;
  EXPECT_STREQ(PauseButtonCaption(run), "&Pause");
  PauseCrackGrowth(run);
  EXPECT_STREQ(PauseButtonCaption(run), "&Continue");
  EXPECT_FALSE(CrackGrowthPaused(run));  // asked for, not yet taken effect
  run.integrator.paused = true;
  EXPECT_TRUE(CrackGrowthPaused(run));
}

}  // namespace
}  // namespace kavro::engine
