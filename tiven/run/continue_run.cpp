#include "tiven/run/continue_run.h"

#include "tiven/engine/notch_records.h"

namespace tiven::run {

engine::ContinueOutcome ContinueRun(State& state, platform::draw::DrawTarget& plot,
                                    engine::NotchHooks& hooks, const SecondPhase& secondPhase) {
  const engine::ContinueOutcome outcome =
      engine::ContinueNotchRun(engine::NotchRecordsOf(state), {state.ui.ready}, plot, hooks);
  if (outcome == engine::ContinueOutcome::kSimulationDue) {
    if (secondPhase.returnToMainWindow) secondPhase.returnToMainWindow();
    if (secondPhase.runSamples) secondPhase.runSamples();
  }
  return outcome;
}

}  // namespace tiven::run
