// The run driver's "&Continue" and the owner of the Run menu's state: the driver, not the
// engine, starts a simulation's second phase, and the busy flag follows the engine's reports.
#include "tiven/run/continue_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/tests/recording_run_events.h"
#include "tiven/state.h"

namespace tiven::run {
namespace {

using engine::ContinueOutcome;
using engine::RecordingNotchHooks;
using engine::run_kind::kDeterministic;
using engine::run_kind::kProbabilistic;

struct SwitchLog : RunMenuSwitches {
  void SwitchRunMenuItem(RunMenuItem item, bool enabled) override {
    switched.push_back({item, enabled});
  }
  std::vector<std::pair<RunMenuItem, bool>> switched;
};

TEST(ContinueRun, AProbabilisticRunReturnsToTheMainWindowThenRunsTheSecondPhase) {
  State s = engine::testing::ConstantAmplitudeState(600);
  s.problem.runKind = kProbabilistic;
  platform::draw::RecordingTarget plot;
  RecordingNotchHooks hooks(s.run);
  RecordingRunEvents events;
  const SecondPhase phase{[&] { events.events.push_back("run"); }};
  EXPECT_EQ(ContinueRun(s, plot, hooks, events, phase), ContinueOutcome::kSimulationDue);
  EXPECT_EQ(events.events, (std::vector<std::string>{"second phase", "run"}))
      << "the second phase must start after the main window is back, and once";
}

TEST(ContinueRun, ADeterministicRunNeverStartsTheSecondPhase) {
  struct Case {
    std::int16_t ready;
    ContinueOutcome outcome;
  };
  for (const Case c : {Case{1, ContinueOutcome::kLifeShown}, Case{0, ContinueOutcome::kRefused}}) {
    State s = engine::testing::ConstantAmplitudeState(600);
    s.problem.runKind = kDeterministic;
    s.ui.ready = c.ready;
    platform::draw::RecordingTarget plot;
    RecordingNotchHooks hooks(s.run);
    RecordingRunEvents events;
    int phases = 0;
    const SecondPhase phase{[&] { ++phases; }};
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, phase), c.outcome) << "ready " << c.ready;
    EXPECT_EQ(phases, 0) << "a deterministic run started the simulation's second phase";
    EXPECT_FALSE(std::count(events.events.begin(), events.events.end(), "second phase"))
        << "a deterministic run asked for the main window of a second phase";
  }
}

TEST(MenuStates, WritesTheBusyFlagAndSwitchesTheRunMenuThroughTheWindow) {
  shell::UiState ui;
  SwitchLog log;
  MenuStates states(ui, &log);
  states.MarkBusy();
  EXPECT_EQ(ui.ready, 0);
  EXPECT_FALSE(states.IsReady());
  states.MarkPanelHidden(4);
  EXPECT_EQ(states.Ready(), 4);
  states.SetBusy(false);
  EXPECT_EQ(ui.ready, 1);
  states.SetBusy(true);
  EXPECT_EQ(ui.ready, 0);
  states.MarkReady();
  EXPECT_TRUE(states.IsReady());

  states.EnableCheckInput(true);
  states.EnableCalculate(false);
  // Without the records the Run menu's rule is not read: Hold and Release keep the note only.
  states.HoldRun();
  EXPECT_TRUE(ui.runMenuHeld);
  states.ReleaseRun();
  EXPECT_FALSE(ui.runMenuHeld);
  const std::vector<std::pair<RunMenuItem, bool>> expected{{RunMenuItem::kCheckInput, true},
                                                           {RunMenuItem::kCalculate, false}};
  EXPECT_EQ(log.switched, expected);

  // Without a window only the flag is kept.
  MenuStates alone(ui);
  alone.HoldRun();
  alone.MarkBusy();
  EXPECT_EQ(ui.ready, 0);
  EXPECT_EQ(log.switched.size(), expected.size());
}

// Every step sets the Run menu by its rule over the records: held off while a step is open or a
// run under way, and on its release as the input and the loading then stand.
TEST(MenuStates, TheRunMenuFollowsItsRuleThroughTheInputSteps) {
  State s = engine::testing::ConstantAmplitudeState(600);
  s.ui.inputComplete = false;
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  s.loading.record = 0;  // no spectrum selected yet
  SwitchLog log;
  MenuStates states(s, &log);
  auto run = [&log] {
    EXPECT_FALSE(log.switched.empty());
    return log.switched.back() == std::make_pair(RunMenuItem::kRun, true);
  };
  states.HoldRun();  // the analysis options open
  EXPECT_FALSE(run());
  states.ReleaseRun();  // closed without a spectrum: still off
  EXPECT_FALSE(run());
  states.HoldRun();  // the Data Services open
  s.loading.record = 1;  // the record taken: the loading is there
  EXPECT_FALSE(run()) << "taken while the step is open";
  states.ReleaseRun();
  EXPECT_TRUE(run()) << "a spectrum taken offers Run before the input is checked";
  states.HoldRun();  // Calculate: the run under way
  s.ui.inputComplete = true;
  EXPECT_FALSE(run());
  states.RefreshRun();
  EXPECT_FALSE(run()) << "a refresh keeps a held menu off";
  states.ReleaseRun();  // the life shown
  EXPECT_TRUE(run());
  s.ui.loadingNotRestored = true;
  s.ui.inputComplete = false;
  states.RefreshRun();
  EXPECT_FALSE(run()) << "a job's record that could not be taken again";
}

}  // namespace
}  // namespace tiven::run
