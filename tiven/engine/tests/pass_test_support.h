// Problems set up in code for the tests of the analysis pass, the sweep and the analysis
// window: what Calculate and the loading selection leave before a run.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/notch_test_support.h"
#include "tiven/state.h"

namespace tiven::engine::testing {

// SAE 1045 type steel: E = 200000 MPa, K' = 1258 MPa, n' = 0.208, Sy = 448 MPa; Sf' = 948 MPa,
// b = -0.092, ef' = 0.26, c = -0.445, 2No = 2e7. A constant amplitude of range Rc about the
// mean 100 MPa (record 1 without history), local elastic level, Neuber, Morrow; deterministic.
inline State ConstantAmplitudeState(float range) {
  State s;
  s.material.name = "SAE 1045";
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1258.0f;
  s.material.cyclicExponent = 0.208f;
  s.material.cyclicYield = 448.0f;
  s.material.strengthCoefficient = 948.0f;
  s.material.strengthExponent = -0.092f;
  s.material.ductilityCoefficient = 0.26f;
  s.material.ductilityExponent = -0.445f;
  s.material.reversalsAtFatigueLimit = 2e7;
  s.randomVariables.nominalStrengthCoefficient = 948.0f;
  s.randomVariables.nominalDuctilityCoefficient = 0.26f;
  s.problem.loadingKind = loading_kind::kConstant;
  s.problem.analysisLevel = analysis_level::kLocalElastic;
  s.problem.localRule = local_rule::kNeuber;
  s.problem.meanStressModel = mean_stress_model::kMorrow;
  s.problem.runKind = run_kind::kDeterministic;
  SetOptionTags(s.problem);
  s.loadingDatabase.recordCount = 1;
  s.loadingDatabase.levelCount[1] = 1;
  s.loading.record = 1;
  s.loading.range = s.loading.rangeMin = s.loading.rangeMax = range;
  s.loading.referenceRange = 100;
  s.loading.levelValues[1] = 100;
  s.loading.levelCycles[1] = 1;  // Calculate: one cycle per block
  s.loading.levelCount = 1;
  s.loading.base = 100;
  s.loading.rangeCode = databases::range_code::kAboutMean;
  s.loading.inputUnit = "MPa";
  s.sequence.firstLevelValue = 100;  // R(1) and n(1) as Calculate saved them
  s.sequence.firstLevelCycles = 5000;
  s.simulation.fastSimulation = 0;
  s.table.tableScale = 1.0f;
  return s;
}

// The steel of SteelState (K' = 1000 MPa, n' = 0.1, E = 200000 MPa; Sf' = 900 MPa, b = -0.09,
// ef' = 0.35, c = -0.55) with the history `points` of local stress (level 3, input "Stress ")
// selected as record 1: the history in seq(1..c) and in the saved copy, N = c, the record's
// extremes, no block duration. Level 1 of the record equals its reference range, so that a
// constant amplitude built from it has the range Rc.
inline State HistoryState(const std::vector<float>& points) {
  State s = SteelState();
  s.material.name = "Steel";
  s.problem.runKind = run_kind::kDeterministic;
  SetOptionTags(s.problem);
  SetHistory(s, points);
  s.sequence.savedHistory = s.sequence.seq;
  const auto c = static_cast<std::int32_t>(points.size());
  s.loadingDatabase.recordCount = 1;
  s.loadingDatabase.historyPoints[1] = c;
  s.loadingDatabase.historyMax[1] = s.sequence.smax;
  s.loadingDatabase.historyMin[1] = s.sequence.smin;
  s.loading.record = 1;
  s.loading.referenceRange = 100;
  s.loading.levelValues[1] = 100;
  s.loading.levelCycles[1] = 1;
  s.loading.inputUnit = "MPa";
  s.loading.title = "Nested";
  s.sequence.firstLevelValue = 100;
  s.sequence.firstLevelCycles = 1;
  s.simulation.fastSimulation = 0;
  s.table.tableScale = 1.0f;
  return s;
}

// The surfaces of one pass: the analysis plot and the input panel on the screen.
struct PassSurfaces {
  platform::draw::RecordingTarget plot{platform::draw::TargetKind::ScreenPicture, 7500, 3000};
  platform::draw::RecordingTarget panel{platform::draw::TargetKind::ScreenPicture, 2500, 3000};
};

// One pass with no control output; the status must be kCompleted.
inline float PassLife(State& s) {
  PassSurfaces surfaces;
  NullNotchHooks hooks;
  EXPECT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  return s.result.life;
}

// The engine's part of "&Continue" after a completed pass, as the run driver sequences it with
// no window: what the click is to do, then the single case or the sweep with the window
// events let run (busy pointer, Yield) before each point, and the swept parameter reset.
inline ContinueOutcome ContinueWithoutWindows(State& s, platform::draw::DrawTarget& plot,
                                              NotchHooks& hooks) {
  const NotchRecords records = NotchRecordsOf(s);
  const ContinueOutcome due =
      ContinueDue(records, {s.ui.ready}, hooks.ControlOutputDestination());
  if (due != ContinueOutcome::kLifeShown) return due;
  ContinueSweep sweep(records);
  sweep.Begin(plot);
  const ContinueOutcome outcome = sweep.Run(plot, hooks, [&hooks](int) {
    hooks.SetBusyPointer(true);
    hooks.Yield();
  });
  sweep.ResetSweptParameter();
  return outcome;
}

}  // namespace tiven::engine::testing
