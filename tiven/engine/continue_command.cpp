// The "&Continue" command of the analysis window and the master-curve sweep.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "common/loadingdb/loading_database.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/notch_records.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::engine {
namespace {

using platform::draw::DrawTarget;
using platform::draw::LineKind;

// The progress frame of the sweep on the analysis plot: 20 steps of 6 units fill it.
constexpr double kProgressLeft = 220;
constexpr double kProgressTop = 14;
constexpr double kProgressBottom = 7;
constexpr double kProgressRight = 340;
constexpr double kProgressStep = 6;

// The decimal value a single-precision field holds: the shortest text that reads back as the
// float ("2.9" for 2.9f, which is 2.9000001 as a double), read as a double.
double DecimalValue(float v) {
  char text[32];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
  double value = v;
  if (r.ec == std::errc()) std::from_chars(text, r.ptr, value);
  return value;
}

// The varied parameter of the sweep and its step; null when nothing is varied. `decimalStep` is
// the step between the decimal values of the limits: each point of the sweep is the float
// nearest start + i step worked out in double, as the field would hold it typed (a sum of
// float steps drifts: 4 - 0.1 - 0.1 ... gives 3.8000002 and ends at 2.000002).
struct SweepParameter {
  float* value = nullptr;
  float step = 0;
  double decimalStep = 0;
};

// The step of the varied parameter over `steps` steps; an empty range makes the problem a
// single case.
SweepParameter ChooseParameter(NotchRecords state, std::int16_t steps) {
  auto& problem = state.problem;
  auto& loading = state.loading;
  auto& notch = state.notch;
  const float n = steps;
  // k, the range and Kt run from the limit they start at towards the other one: Calculate
  // starts them at their upper limit, so the sweep steps down.
  auto towardsOtherLimit = [n](float value, float lower, float upper) {
    return value == upper ? (lower - upper) / n : (upper - lower) / n;
  };
  auto exactTowardsOtherLimit = [n](float value, float lower, float upper) {
    const double span = DecimalValue(upper) - DecimalValue(lower);
    return (value == upper ? -span : span) / n;
  };
  SweepParameter p;
  switch (problem.variedParameter) {
    case varied_parameter::kLoadLevel: {
      const float dk = towardsOtherLimit(loading.scale, loading.scaleMin, loading.scaleMax);
      const float dr = towardsOtherLimit(loading.range, loading.rangeMin, loading.rangeMax);
      if (problem.loadingKind == loading_kind::kHistory) {
        p = {&loading.scale, dk,
             exactTowardsOtherLimit(loading.scale, loading.scaleMin, loading.scaleMax)};
      } else {
        p = {&loading.range, dr,
             exactTowardsOtherLimit(loading.range, loading.rangeMin, loading.rangeMax)};
      }
      break;
    }
    case varied_parameter::kStressConcentration:
      p = {&notch.kt, towardsOtherLimit(notch.kt, notch.ktMin, notch.ktMax),
           exactTowardsOtherLimit(notch.kt, notch.ktMin, notch.ktMax)};
      break;
    case varied_parameter::kResidualStress:
      notch.residualStressStep = (notch.residualStressMax - notch.residualStressMin) / n;
      p = {&notch.residualStress, notch.residualStressStep,
           (DecimalValue(notch.residualStressMax) - DecimalValue(notch.residualStressMin)) / n};
      break;
    default:
      return {};
  }
  if (p.step == 0) problem.caseKind = case_kind::kSingleCase;
  return p;
}

}  // namespace

ContinueOutcome ContinueNotchRun(NotchRecords state, CommandReadiness ui, DrawTarget& plot,
                                 NotchHooks& hooks) {
  auto& problem = state.problem;
  auto& run = state.run;
  auto& result = state.result;
  auto& sq = state.sequence;
  const auto& display = state.display;

  // The second phase of a simulation is the run driver's to start.
  if (problem.runKind == run_kind::kProbabilistic) return ContinueOutcome::kSimulationDue;
  if (ui.ready != 1) {
    hooks.prompter().Beep();
    return ContinueOutcome::kRefused;
  }
  if (run.redrawFlag) return ContinueOutcome::kIgnored;

  hooks.HideScreenControlOutput();

  if (hooks.ControlOutputDestination() == control_output::kScreen) {
    // The analysis waiting for "&Next" goes on without output.
    hooks.SetControlOutputDestination(control_output::kNone);
    hooks.SetBusyPointer(true);
    run.stepFlag = true;
    hooks.ShowWaitLabel({178.0 * display.horizontalFactor, 15.0 * display.verticalFactor, 0, true});
    hooks.ReportBusy(true);
    hooks.SetContinueVisible(false);
    return ContinueOutcome::kOutputStopped;
  }

  // The run is finished. The arrays hold 33 entries: at most 31 steps fit.
  const std::int16_t steps = std::clamp<std::int16_t>(
      result.masterCurveSteps, 1, static_cast<std::int16_t>(kMasterCurveSlots - 2));
  SweepParameter parameter = ChooseParameter(state, steps);
  if (parameter.value == nullptr) problem.caseKind = case_kind::kSingleCase;
  hooks.ReportBusy(true);

  const bool masterCurve = problem.caseKind == case_kind::kMasterCurve;
  double progress = 0;
  if (masterCurve) {
    plot.Line(kProgressLeft, kProgressTop, kProgressRight, kProgressBottom,
              platform::draw::Rgb(255, 0, 255), LineKind::FilledBox);
    hooks.ShowWaitLabel(
        {30.0 * display.horizontalFactor + 200, 13, 9.0 * display.fontFactor, false});
    hooks.ReportSweepStarted();
    run.runMode = run_mode::kMasterCurveSweep;
  } else {
    hooks.HideMasterCurveLabels();
  }

  const SelectedRecordFacts record = SelectedRecord(state);
  const bool history = problem.loadingKind == loading_kind::kHistory;
  const double start = parameter.value != nullptr ? DecimalValue(*parameter.value) : 0.0;
  for (int i = 1;; ++i) {
    if (history) {
      CopySavedHistory(sq, record.historyPoints);
      sq.pointCount = static_cast<float>(record.historyPoints);
    }
    if (!masterCurve) break;
    hooks.SetBusyPointer(true);
    hooks.Yield();
    result.masterLives[i] = result.life;
    result.masterParams[i] = *parameter.value;
    if (i == steps + 1) break;
    *parameter.value = static_cast<float>(start + parameter.decimalStep * i);
    result.life = 0;
    progress += kProgressStep;
    plot.Line(kProgressLeft, kProgressTop, kProgressLeft + progress, kProgressBottom,
              platform::draw::Rgb(0, 0, 255), LineKind::FilledBox);
    if (!history) {
      BuildLoadSequence(problem, state.notch, state.loading, state.simulation, sq);
    }
    AnalyseSelectedSequence(state, plot, nullptr, hooks);
  }

  hooks.SetBusyPointer(false);
  if (!history) {
    // The rebuilt sequence does not depend on this; the copy holds the last history selected.
    CopySavedHistory(sq, 2 * static_cast<std::int32_t>(record.levels) + 1);
    state.loading.historyPointsLoaded = record.historyPoints;
  }
  hooks.ReportBusy(false);
  hooks.HideWaitLabel();
  hooks.ShowFatigueLife(result.lifeUnit);
  hooks.ShowPrintSummary();
  if (masterCurve) {
    hooks.ShowBackMenu();
  } else {
    hooks.ReturnToMainWindow();
  }
  // A sweep leaves its parameter at its last step: k (when the sweep ran over the history's
  // k) and Sr go back to the start of their ranges. Otherwise k stays as the run used it: a
  // single case or a sweep over another parameter ran with the k the user entered (the upper
  // limit, which Calculate set; the lower one is not theirs), and the summary report, the
  // master-curve legend and the history window read k as the loading of the lives shown.
  // (A typed Sr is also its own lower limit, so a master curve may always reset it.)
  if (masterCurve) {
    if (parameter.value == &state.loading.scale) state.loading.scale = state.loading.scaleMin;
    state.notch.residualStress = state.notch.residualStressMin;
  }
  return masterCurve ? ContinueOutcome::kMasterCurveSwept : ContinueOutcome::kLifeShown;
}

}  // namespace tiven::engine
