// RunSimulation with the engine's own analysis pass.
#include "kavro/engine/analysis_pass.h"
#include "kavro/run/run_simulation.h"

namespace kavro::run {

// The engine's own function, called by the driver with no step between.
AnalysisPass EngineAnalysisPass() {
  return static_cast<void (*)(engine::CrackRecords&, engine::EngineHooks&)>(
      &engine::RunAnalysisPass);
}

void RunSimulation(State& state, engine::EngineHooks& hooks, RunEvents& events) {
  RunSimulation(state, hooks, events, EngineAnalysisPass(), SimulationThreadCount());
}

void RunSimulation(State& state, engine::EngineHooks& hooks) {
  RunSimulation(state, hooks, EngineAnalysisPass(), SimulationThreadCount());
}

}  // namespace kavro::run
