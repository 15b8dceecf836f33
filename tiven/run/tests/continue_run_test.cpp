// The run driver's "&Continue" over the engine's sweep: the numbers of the master curve, and
// the events the window hears (RunEvents) in their order, with no window command from the
// driver or the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/run/continue_run.h"
#include "tiven/run/tests/recording_run_events.h"
#include "tiven/state.h"

namespace tiven::run {
namespace {

using engine::ContinueOutcome;
using engine::NotchAnalysisStatus;
using engine::NotchRecordsOf;
using engine::NotchCurveTable;
using engine::RecordingNotchHooks;
using engine::RunNotchAnalysis;
using engine::WaitLabelPlacement;
using engine::testing::ConstantAmplitudeState;
using engine::testing::HistoryState;
using engine::testing::PassLife;
using engine::testing::PassSurfaces;
using platform::draw::RecordingTarget;
namespace case_kind = engine::case_kind;
namespace control_output = engine::control_output;
namespace loading_kind = engine::loading_kind;
namespace run_kind = engine::run_kind;
namespace run_mode = engine::run_mode;
namespace varied_parameter = engine::varied_parameter;
namespace analysis_level = engine::analysis_level;
using engine::SetOptionTags;

const std::vector<float> kNested = {400, -400, 200, -100, 100, -300, 400};

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

struct SweepRun {
  PassSurfaces surfaces;
  RecordingNotchHooks hooks;
  RecordingRunEvents events;
  ContinueOutcome outcome;
  explicit SweepRun(State& s) : hooks(s.run), events(s.ui) {
    EXPECT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
              NotchAnalysisStatus::kCompleted);
    // What Calculate does after the pass.
    s.ui.ready = 1;
    hooks.events.clear();
    surfaces.plot.clear();
    outcome = ContinueRun(s, surfaces.plot, hooks, events, {});
  }
};

State ConstantMasterCurve(std::int16_t parameter) {
  State s = ConstantAmplitudeState(300);
  s.problem.caseKind = case_kind::kMasterCurve;
  s.problem.variedParameter = parameter;
  return s;
}

// The life of a single deterministic pass of `s` with the table built from scale 1.
float DirectLife(State s) {
  s.problem.caseKind = case_kind::kSingleCase;
  s.table = NotchCurveTable{};
  return PassLife(s);
}

// A master curve over the load level of a constant amplitude: Rc from 300 to 900 MPa in 20
// steps of 30. p(i) = 300 + 30 (i - 1); the lives fall with the range; at Rc = 600 the life is
// the hand-worked 593766 cycles of the local elastic loop -200..400 MPa; each life is that of
// a single pass at its range.
TEST(ContinueRun, MasterCurveOverTheLoadLevel) {
  State s = ConstantMasterCurve(varied_parameter::kLoadLevel);
  s.loading.rangeMax = 900;
  SweepRun sweep(s);
  ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
  const auto& r = s.result;
  for (int i = 1; i <= 21; ++i) {
    EXPECT_FLOAT_EQ(r.masterParams[i], 300.0f + 30.0f * (i - 1)) << i;
    if (i > 1) {
      EXPECT_LT(r.masterLives[i], r.masterLives[i - 1]) << i;
    }
  }
  EXPECT_EQ(r.masterLives[0], 0);
  EXPECT_EQ(r.masterLives[22], 0);  // nothing beyond the 21st
  EXPECT_NEAR(r.masterLives[11], 593766.0, 0.015 * 593766.0);
  for (int i : {1, 11, 21}) {
    State direct = ConstantAmplitudeState(r.masterParams[i]);
    EXPECT_FLOAT_EQ(r.masterLives[i], DirectLife(direct)) << i;
  }
  EXPECT_EQ(s.problem.caseKind, case_kind::kMasterCurve);
  EXPECT_EQ(s.run.runMode, run_mode::kMasterCurveSweep);
  EXPECT_EQ(s.ui.ready, 1) << "the sweep leaves the program ready again at its end";
  EXPECT_FLOAT_EQ(s.loading.range, 900);  // Rc keeps its last value

  // The progress frame in magenta, then 20 blue bars growing by 6 units to fill it.
  const auto bars = sweep.surfaces.plot.lines();
  ASSERT_EQ(bars.size(), 21u);
  EXPECT_EQ(bars[0].color, platform::draw::Rgb(255, 0, 255));
  EXPECT_DOUBLE_EQ(bars[0].x1, 220);
  EXPECT_DOUBLE_EQ(bars[0].y1, 14);
  EXPECT_DOUBLE_EQ(bars[0].x2, 340);
  EXPECT_DOUBLE_EQ(bars[0].y2, 7);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(bars[k].color, platform::draw::Rgb(0, 0, 255));
    EXPECT_DOUBLE_EQ(bars[k].x2, 220 + 6 * k);
    EXPECT_EQ(bars[k].kind, platform::draw::LineKind::FilledBox);
  }
  // The window hears the sweep start, each of its 21 points (busy while their window events
  // run) and its end with the life in cycles; the wait label goes beside the progress frame.
  const auto& events = sweep.events.events;
  ASSERT_EQ(events.size(), 23u);
  EXPECT_EQ(events.front(), "started sweep");
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(events[i], "point " + std::to_string(i) + " of 21 busy");
  }
  EXPECT_EQ(events.back(), "ended master curve swept, unit 1");
  ASSERT_EQ(sweep.events.waitLabels.size(), 1u);
  EXPECT_EQ(sweep.events.waitLabels[0], (WaitLabelPlacement{230, 13, 9, false}));
  EXPECT_FALSE(Has(sweep.hooks.events, "show control output"))
      << "the sweep's analyses write no control output";
}

// A master curve over Kt from 2 to 4 at the nominal level: lives at Kt = 2.0, 2.1, ..., 4.0,
// falling with Kt, each that of a single pass at its Kt.
TEST(ContinueRun, MasterCurveOverKt) {
  State s = ConstantMasterCurve(varied_parameter::kStressConcentration);
  s.problem.analysisLevel = analysis_level::kNominal;
  SetOptionTags(s.problem);
  s.loading.range = s.loading.rangeMin = s.loading.rangeMax = 200;
  s.notch.kt = s.notch.ktMin = 2;
  s.notch.ktMax = 4;
  SweepRun sweep(s);
  ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
  const auto& r = s.result;
  for (int i = 1; i <= 21; ++i) {
    EXPECT_NEAR(r.masterParams[i], 2.0 + 0.1 * (i - 1), 1e-5) << i;
    if (i > 1) {
      EXPECT_LT(r.masterLives[i], r.masterLives[i - 1]) << i;
    }
  }
  for (int i : {1, 6, 21}) {
    State direct = s;
    direct.notch.kt = direct.notch.ktMin = r.masterParams[i];
    direct.loading.range = 200;
    EXPECT_FLOAT_EQ(r.masterLives[i], DirectLife(direct)) << i;
  }
  EXPECT_NEAR(s.notch.kt, 4.0, 1e-5);  // Kt keeps its last value
}

// Calculate starts Kt at its upper limit: the sweep then steps down, Kt = 4.0, 3.9, ..., 2.0,
// the lives rising as Kt falls.
TEST(ContinueRun, MasterCurveOverKtFromTheUpperLimit) {
  State s = ConstantMasterCurve(varied_parameter::kStressConcentration);
  s.problem.analysisLevel = analysis_level::kNominal;
  SetOptionTags(s.problem);
  s.loading.range = s.loading.rangeMin = s.loading.rangeMax = 200;
  s.notch.ktMin = 2;
  s.notch.kt = s.notch.ktMax = 4;
  SweepRun sweep(s);
  ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
  const auto& r = s.result;
  for (int i = 1; i <= 21; ++i) {
    EXPECT_NEAR(r.masterParams[i], 4.0 - 0.1 * (i - 1), 1e-5) << i;
    if (i > 1) {
      EXPECT_GT(r.masterLives[i], r.masterLives[i - 1]) << i;
    }
  }
  EXPECT_NEAR(s.notch.kt, 2.0, 1e-5);
}

// Each point of a sweep is the float nearest the range's point start + i (end - start) / n, not
// a sum of float steps (4 - 0.1 - 0.1 ... drifts to 3.8000002 and ends at 2.000002): the
// shortest text of each, as the tables print it, is the decimal value itself, and the sweep
// ends at its limit. Kt over 2..4 both ways, Kt over 1.3..2.9 in steps of 0.08, the range over
// 0.3..1.5 MPa in steps of 0.06.
TEST(ContinueRun, MasterCurvePointsAreTheRangesPointsNotSumsOfSteps) {
  const struct Case {
    std::int16_t varied;
    float from, to;  // the value Calculate starts the sweep at, and the other limit
    double step;     // the decimal step
  } cases[] = {{varied_parameter::kStressConcentration, 4.0f, 2.0f, -0.1},
               {varied_parameter::kStressConcentration, 2.0f, 4.0f, 0.1},
               {varied_parameter::kStressConcentration, 2.9f, 1.3f, -0.08},
               {varied_parameter::kLoadLevel, 1.5f, 0.3f, -0.06}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    State s = ConstantMasterCurve(c.varied);
    s.problem.analysisLevel = analysis_level::kNominal;
    SetOptionTags(s.problem);
    float* value = &s.notch.kt;
    float* lower = &s.notch.ktMin;
    float* upper = &s.notch.ktMax;
    if (c.varied == varied_parameter::kLoadLevel) {
      value = &s.loading.range;
      lower = &s.loading.rangeMin;
      upper = &s.loading.rangeMax;
    } else {
      s.loading.range = s.loading.rangeMin = s.loading.rangeMax = 200;
    }
    *value = c.from;
    *lower = std::min(c.from, c.to);
    *upper = std::max(c.from, c.to);
    SweepRun sweep(s);
    ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
    for (int i = 1; i <= 21; ++i) {
      // The decimal value of the point, to the step's last digit, as text.
      char expected[32];
      std::snprintf(expected, sizeof expected, "%.10g",
                    std::round((c.from + c.step * (i - 1)) * 100) / 100);
      char printed[32];
      const auto end = std::to_chars(printed, printed + sizeof printed, s.result.masterParams[i]);
      EXPECT_EQ(std::string(printed, end.ptr), expected) << i;
    }
    EXPECT_EQ(*value, c.to);  // the sweep's last point is its limit
  }
}

// A master curve over the residual stress from -200 to 200 MPa: the step (20 MPa) is kept,
// tensile residual stress does not lengthen the life, and Sr returns to its minimum.
TEST(ContinueRun, MasterCurveOverTheResidualStress) {
  State s = ConstantMasterCurve(varied_parameter::kResidualStress);
  s.loading.range = s.loading.rangeMin = s.loading.rangeMax = 500;
  s.notch.residualStress = s.notch.residualStressMin = -200;
  s.notch.residualStressMax = 200;
  SweepRun sweep(s);
  ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
  const auto& r = s.result;
  EXPECT_FLOAT_EQ(s.notch.residualStressStep, 20);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_FLOAT_EQ(r.masterParams[i], -200.0f + 20.0f * (i - 1)) << i;
    if (i > 1) {
      EXPECT_LE(r.masterLives[i], r.masterLives[i - 1]) << i;
    }
  }
  EXPECT_LT(r.masterLives[21], r.masterLives[1]);
  EXPECT_FLOAT_EQ(s.notch.residualStress, -200);
}

// A master curve over the load level of a history with k_min = k_max is a single case: no
// sweep, the history restored, the main window returns with the single life.
TEST(ContinueRun, EmptyRangeBecomesASingleCase) {
  State s = HistoryState(kNested);
  s.problem.caseKind = case_kind::kMasterCurve;
  s.problem.variedParameter = varied_parameter::kLoadLevel;
  s.loading.scale = s.loading.scaleMin = s.loading.scaleMax = 1.0f;
  SweepRun sweep(s);
  EXPECT_EQ(sweep.outcome, ContinueOutcome::kLifeShown);
  EXPECT_EQ(s.problem.caseKind, case_kind::kSingleCase);
  EXPECT_EQ(s.result.masterLives[1], 0);
  EXPECT_EQ(s.run.runMode, run_mode::kNormal);
  EXPECT_TRUE(sweep.surfaces.plot.lines().empty());  // no progress frame
  EXPECT_EQ(s.sequence.pointCount, 7);
  const std::vector<std::string> expected = {"started single case", "ended life shown, unit 2"};
  EXPECT_EQ(sweep.events.events, expected);
  EXPECT_TRUE(sweep.hooks.events.empty()) << "the run driver issues no window command";
  EXPECT_EQ(s.ui.ready, 1);
}

// A single case keeps the history multiplier and residual stress it ran with: the summary
// report and the history window read them as the loading of the life shown. Here k = 1.5
// (typed after a master-curve range left k_min at 1) and Sr = -50 MPa.
TEST(ContinueRun, SingleCaseKeepsTheScaleAndResidualStressItRanWith) {
  State s = HistoryState(kNested);
  s.loading.scaleMin = 1.0f;
  s.loading.scale = s.loading.scaleMax = 1.5f;
  s.notch.residualStressMin = 0;
  s.notch.residualStress = s.notch.residualStressMax = -50;
  SweepRun sweep(s);
  EXPECT_EQ(sweep.outcome, ContinueOutcome::kLifeShown);
  EXPECT_EQ(s.loading.scale, 1.5f);
  EXPECT_EQ(s.notch.residualStress, -50.0f);
}

// A master curve over Kt of a history scaled by k = 1.5 (typed as a single value, so k_min is
// still 1) keeps k: the lives of the curve are those of k = 1.5, and the legend redrawn later
// reads k.
TEST(ContinueRun, SweepOverKtKeepsTheTypedScale) {
  State s = HistoryState(kNested);
  s.problem.caseKind = case_kind::kMasterCurve;
  s.problem.variedParameter = varied_parameter::kStressConcentration;
  s.loading.scaleMin = 1.0f;
  s.loading.scale = s.loading.scaleMax = 1.5f;
  s.notch.kt = s.notch.ktMax = 3;
  s.notch.ktMin = 2;
  SweepRun sweep(s);
  ASSERT_EQ(sweep.outcome, ContinueOutcome::kMasterCurveSwept);
  EXPECT_EQ(s.loading.scale, 1.5f);
}

// The other branches of "&Continue": a simulation's second phase, a refusal while busy (the
// window beeps), a silent redraw, the step-through output stopped.
TEST(ContinueRun, SimulationRefusalRedrawAndStepThrough) {
  {
    State s = ConstantAmplitudeState(600);
    s.problem.runKind = run_kind::kProbabilistic;
    RecordingTarget plot;
    RecordingNotchHooks hooks(s.run);
    RecordingRunEvents events;
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, {}), ContinueOutcome::kSimulationDue);
    EXPECT_TRUE(hooks.events.empty()) << "the run driver, not the engine, starts phase 2";
    EXPECT_EQ(events.events, std::vector<std::string>{"second phase"});
  }
  {
    State s = ConstantAmplitudeState(600);
    s.ui.ready = 0;
    RecordingTarget plot;
    RecordingNotchHooks hooks(s.run);
    RecordingRunEvents events;
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, {}), ContinueOutcome::kRefused);
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, {}), ContinueOutcome::kRefused);
    const std::string refused = "ended refused, unit " + std::to_string(s.result.lifeUnit);
    EXPECT_EQ(events.events, (std::vector<std::string>{refused, refused}));
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_EQ(s.ui.ready, 0) << "a refusal leaves the busy program busy";
  }
  {
    State s = ConstantAmplitudeState(600);
    s.run.redrawFlag = true;
    RecordingTarget plot;
    RecordingNotchHooks hooks(s.run);
    RecordingRunEvents events;
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, {}), ContinueOutcome::kIgnored);
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_TRUE(events.events.empty());
  }
  {
    State s = ConstantAmplitudeState(600);
    s.display.horizontalFactor = 1.5f;
    s.display.verticalFactor = 2.0f;
    RecordingTarget plot;
    RecordingNotchHooks hooks(s.run, control_output::kScreen);
    RecordingRunEvents events(s.ui);
    EXPECT_EQ(ContinueRun(s, plot, hooks, events, {}), ContinueOutcome::kOutputStopped);
    EXPECT_EQ(hooks.ControlOutputDestination(), control_output::kNone);
    EXPECT_TRUE(s.run.stepFlag);
    EXPECT_EQ(s.ui.ready, 0) << "the window's events find the program busy";
    EXPECT_EQ(events.events, std::vector<std::string>{"output stopped busy"});
    ASSERT_EQ(events.waitLabels.size(), 1u);
    EXPECT_EQ(events.waitLabels[0], (WaitLabelPlacement{267, 30, 0, true}));
  }
}

// "&Continue" pressed while the step-through output waits: no further rows appear and the
// analysis runs to its end with the same life as without output.
TEST(ContinueRun, ContinueDuringStepThroughEndsTheOutput) {
  State quiet = HistoryState(kNested);
  const float life = PassLife(quiet);

  State s = HistoryState(kNested);
  PassSurfaces surfaces;
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  RecordingRunEvents continueEvents(s.ui);
  int rowsAtContinue = -1;
  hooks.onYield = [&](std::int64_t) {
    const auto rows = std::count(hooks.events.begin(), hooks.events.end(), "point row");
    if (rows == 3 && rowsAtContinue < 0) {
      rowsAtContinue = static_cast<int>(rows);
      ContinueRun(s, surfaces.plot, hooks, continueEvents, {});
    }
  };
  ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  ASSERT_EQ(rowsAtContinue, 3);
  EXPECT_EQ(std::count(hooks.events.begin(), hooks.events.end(), "point row"), 3);
  EXPECT_EQ(std::count(hooks.events.begin(), hooks.events.end(), "cycle row"), 0);
  EXPECT_EQ(s.result.life, life);
  EXPECT_EQ(continueEvents.events, std::vector<std::string>{"output stopped busy"});
}

}  // namespace
}  // namespace tiven::run
