#include "kavro/run/calculate_allowed.h"

namespace kavro::run {

bool CalculateAllowed(const State& state, const RunScreen& screen) {
  const engine::ProblemDefinition& p = state.problem;
  const bool loadingReady = p.target == engine::target::kCriticalCrack ||
                            p.target == engine::target::kKaDiagram || state.ui.loadingReady;
  const bool residualMissing =
      p.residualStress == engine::option::kAccount && !state.tables.residSelected;
  return screen.inputWindowsShown && !screen.scaleFactorAsked && loadingReady && !residualMissing;
}

}  // namespace kavro::run
