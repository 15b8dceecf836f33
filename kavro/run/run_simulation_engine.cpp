// RunSimulation with the engine's own analysis pass.
#include "kavro/engine/analysis_pass.h"
#include "kavro/run/run_simulation.h"

namespace kavro::run {

AnalysisPass EngineAnalysisPass() {
  return [](State& s, engine::EngineHooks& h) { engine::RunAnalysisPass(s, h); };
}

void RunSimulation(State& state, engine::EngineHooks& hooks) {
  RunSimulation(state, hooks, EngineAnalysisPass(), SimulationThreadCount());
}

}  // namespace kavro::run
