#include "tiven/run/calculate_allowed.h"

namespace tiven::run {

bool CalculateAllowed(const State& state, const RunScreen& screen) {
  return state.ui.inputComplete && screen.inputWindowsShown && !screen.masterCurveShown;
}

}  // namespace tiven::run
