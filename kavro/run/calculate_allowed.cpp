/*
 * Answers from the records and the screen flags whether a run may be offered, changing neither.
 * One function holds the ordered checks and returns the first reason that applies; the yes-or-no
 * form just tests that result for null, so the two cannot disagree.
 */
#include "kavro/run/calculate_allowed.h"

#include "kavro/inputs/field_rule.h"
#include "kavro/records/selected_loading.h"

namespace kavro::run {

const char* CalculateWithheld(const State& state, const RunScreen& screen) {
  const engine::ProblemDefinition& p = state.problem;
  const bool loadingReady = p.target == engine::target::kCriticalCrack ||
                            p.target == engine::target::kKaDiagram || state.ui.loadingReady;
  if (!screen.inputWindowsShown) return "the input windows are not shown";
  if (!loadingReady) return "the loading is not ready";
  if (p.residualStress == engine::option::kAccount && !state.tables.residSelected) {
    return "the residual-stress table is not selected";
  }
  if (screen.scaleFactorAsked) return "the scaling factor waits for its value";
  return nullptr;
}

bool CalculateAllowed(const State& state, const RunScreen& screen) {
  return CalculateWithheld(state, screen) == nullptr;
}

bool RunMenuAllowed(const State& state, const RunScreen& screen) {
  const engine::ProblemDefinition& p = state.problem;
  if (state.ui.inputStepOpen) return false;
  if (p.residualStress == engine::option::kAccount && !state.tables.residSelected) return false;
  // Looser than Calculate: once the checks above pass, a loading that is not ready still gives
  // true while the input windows are hidden, where CalculateWithheld returns its first reason.
  return inputs::RunMenuReleased(state) || !screen.inputWindowsShown;
}

bool InputComplete(const State& state) {
  const int record = loading::RecordIndex(state.loading);
  const int kind = state.problem.loadingKind;
  // A constant amplitude needs no record count; a loading kind other than these three gives false.
  return !state.ui.loadingNotRestored &&
         ((kind == engine::loading_kind::kSpectrum && state.loading.recordLevels[record] > 0) ||
          kind == engine::loading_kind::kConstant ||
          (kind == engine::loading_kind::kHistory && state.loading.recordPoints[record] > 0));
}

}  // namespace kavro::run
