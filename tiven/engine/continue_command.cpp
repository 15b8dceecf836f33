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

ContinueOutcome ContinueDue(NotchRecordsView state, CommandReadiness ui,
                            std::int16_t destination) {
  // The second phase of a simulation is the run driver's to start.
  if (state.problem.runKind == run_kind::kProbabilistic) return ContinueOutcome::kSimulationDue;
  if (ui.ready != 1) return ContinueOutcome::kRefused;
  if (state.run.redrawFlag) return ContinueOutcome::kIgnored;
  if (destination == control_output::kScreen) return ContinueOutcome::kOutputStopped;
  return ContinueOutcome::kLifeShown;
}

void StopStepThrough(NotchRecords state) { state.run.stepFlag = true; }

ContinueSweep::ContinueSweep(NotchRecords state) : state_(state) {
  // The arrays hold 33 entries: at most 31 steps fit.
  steps_ = std::clamp<std::int16_t>(state.result.masterCurveSteps, 1,
                                    static_cast<std::int16_t>(kMasterCurveSlots - 2));
  const SweepParameter parameter = ChooseParameter(state, steps_);
  if (parameter.value == nullptr) state.problem.caseKind = case_kind::kSingleCase;
  value_ = parameter.value;
  decimalStep_ = parameter.decimalStep;
  masterCurve_ = state.problem.caseKind == case_kind::kMasterCurve;
}

void ContinueSweep::Begin(DrawTarget& plot) {
  if (!masterCurve_) return;
  plot.Line(kProgressLeft, kProgressTop, kProgressRight, kProgressBottom,
            platform::draw::Rgb(255, 0, 255), LineKind::FilledBox);
  state_.run.runMode = run_mode::kMasterCurveSweep;
}

ContinueOutcome ContinueSweep::Run(DrawTarget& plot, NotchHooks& hooks,
                                   const std::function<void(int point)>& pointDone) {
  NotchRecords& state = state_;
  auto& result = state.result;
  auto& sq = state.sequence;
  double progress = 0;
  const SelectedRecordFacts record = SelectedRecord(state);
  const bool history = state.problem.loadingKind == loading_kind::kHistory;
  const double start = value_ != nullptr ? DecimalValue(*value_) : 0.0;
  for (int i = 1;; ++i) {
    if (history) {
      CopySavedHistory(sq, record.historyPoints);
      sq.pointCount = static_cast<float>(record.historyPoints);
    }
    if (!masterCurve_) break;
    if (pointDone) pointDone(i);
    result.masterLives[i] = result.life;
    result.masterParams[i] = *value_;
    if (i == steps_ + 1) break;
    *value_ = static_cast<float>(start + decimalStep_ * i);
    result.life = 0;
    progress += kProgressStep;
    plot.Line(kProgressLeft, kProgressTop, kProgressLeft + progress, kProgressBottom,
              platform::draw::Rgb(0, 0, 255), LineKind::FilledBox);
    if (!history) {
      BuildLoadSequence(state.problem, state.notch, state.loading, state.simulation, sq);
    }
    AnalyseSelectedSequence(state, plot, nullptr, hooks);
  }
  if (!history) {
    // The rebuilt sequence does not depend on this; the copy holds the last history selected.
    CopySavedHistory(sq, 2 * static_cast<std::int32_t>(record.levels) + 1);
    state.loading.historyPointsLoaded = record.historyPoints;
  }
  return masterCurve_ ? ContinueOutcome::kMasterCurveSwept : ContinueOutcome::kLifeShown;
}

// Otherwise k stays as the run used it: a single case or a sweep over another parameter ran
// with the k the user entered (the upper limit, which Calculate set; the lower one is not
// theirs), and the summary report, the master-curve legend and the history window read k as
// the loading of the lives shown. (A typed Sr is also its own lower limit, so a master curve
// may always reset it.)
void ContinueSweep::ResetSweptParameter() {
  if (!masterCurve_) return;
  if (value_ == &state_.loading.scale) state_.loading.scale = state_.loading.scaleMin;
  state_.notch.residualStress = state_.notch.residualStressMin;
}

}  // namespace tiven::engine
