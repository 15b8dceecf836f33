/*
 * Decides from the stored records and two screen flags whether the Run menu and its Calculate item
 * may be used, changing nothing itself.
 */
#include "tiven/run/calculate_allowed.h"

namespace tiven::run {

bool CalculateAllowed(const State& state, const RunScreen& screen) {
  return state.ui.inputComplete && screen.inputWindowsShown && !screen.masterCurveShown;
}

bool LoadingComplete(const State& state, std::int16_t kind) {
  namespace lk = engine::loading_kind;
  if (state.ui.loadingNotRestored) return false;
  const int r = state.loading.record;
  // The test on r comes first so that a record number of 0 or less never indexes the tables.
  const bool levels = r > 0 && state.loadingDatabase.levelCount[r] > 0;
  const bool points = r > 0 && state.loadingDatabase.historyPoints[r] > 0;
  return (levels && (kind == lk::kSpectrum || kind == lk::kConstant)) || kind == lk::kConstant ||
         (points && kind == lk::kHistory);
}

bool RunMenuAllowed(const State& state) {
  if (state.ui.runMenuHeld) return false;
  return state.ui.inputComplete || LoadingComplete(state, state.problem.loadingKind);
}

}  // namespace tiven::run
