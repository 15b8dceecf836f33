/*
 * Turns the clicks on a run's buttons into flag changes and, when the integrator has already
 * returned, into a new call of it followed by the completion step. The pause flag and the
 * integrator's own paused mark together tell which case holds. Break and the toggle both resume
 * through ContinueCrackGrowth, so the order of a resumption is kept in one place.
 */
#include "kavro/engine/run_control.h"

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/crack_growth.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

const char* PauseButtonCaption(const RunState& run) {
  return run.pauseFlag ? kContinueCaption : kPauseCaption;
}

// The flag alone only says that a pause was asked for; the integrator's mark says that it has
// returned.
bool CrackGrowthPaused(const RunState& run) { return run.pauseFlag && run.integrator.paused; }

void PauseCrackGrowth(RunState& run) { run.pauseFlag = true; }

void ContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                         ResidualModelLibrary& models, const GrowthCompletion& complete) {
  RunState& run = state.run;
  if (!run.pauseFlag) return;
  if (!run.integrator.paused) {
    // The click came while the integrator was still inside its step (it lets events run
    // there): calling it again now would run a second integration inside the first.
    run.pauseFlag = false;
    return;
  }
  hooks.Working(true);
  IntegrateCrackGrowth(state, hooks, sif, models);
  // An empty std::function throws when called, so a caller may pass none.
  if (complete) complete(state, hooks);
}

void BreakCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                      ResidualModelLibrary& models, const GrowthCompletion& complete) {
  // Set before the continuation, because the resumed integrator runs inside that call and would
  // otherwise not see the flag.
  state.run.breakFlag = true;
  if (CrackGrowthPaused(state.run)) ContinueCrackGrowth(state, hooks, sif, models, complete);
}

void PauseOrContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                                ResidualModelLibrary& models, const GrowthCompletion& complete) {
  // Tests the flag and not CrackGrowthPaused, so that a second click before the pause takes effect
  // reaches ContinueCrackGrowth and takes it back.
  if (!state.run.pauseFlag) {
    PauseCrackGrowth(state.run);
    hooks.Working(false);
  } else {
    ContinueCrackGrowth(state, hooks, sif, models, complete);
  }
}

void ContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks) {
  ContinueCrackGrowth(state, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary(),
                      FinishCrackGrowthRun);
}

void BreakCrackGrowth(CrackRecords& state, EngineHooks& hooks) {
  BreakCrackGrowth(state, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary(),
                   FinishCrackGrowthRun);
}

void PauseOrContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks) {
  PauseOrContinueCrackGrowth(state, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary(),
                             FinishCrackGrowthRun);
}

}  // namespace kavro::engine
