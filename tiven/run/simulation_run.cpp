#include "tiven/run/simulation_run.h"

#include "tiven/engine/notch_pass.h"

namespace tiven::run {

simulation::NotchAnalysisPass EngineAnalysisPass(platform::draw::DrawTarget& plot,
                                                 platform::draw::DrawTarget& panel,
                                                 platform::runtime::PrintLine* controlOutput,
                                                 engine::NotchHooks& engineHooks) {
  return [&plot, &panel, controlOutput, &engineHooks](State& state) {
    return engine::RunNotchAnalysis(state, plot, panel, controlOutput, engineHooks) ==
           engine::NotchAnalysisStatus::kCompleted;
  };
}

void RunSimulationNotch(State& state, simulation::NotchSimulationHooks& hooks,
                        platform::draw::DrawTarget& plot, platform::draw::DrawTarget& panel,
                        platform::runtime::PrintLine* controlOutput,
                        engine::NotchHooks& engineHooks) {
  simulation::RunSimulationNotch(state, hooks,
                                 EngineAnalysisPass(plot, panel, controlOutput, engineHooks));
}

}  // namespace tiven::run
