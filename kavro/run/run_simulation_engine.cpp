// RunSimulation with the engine's own analysis pass.
#include "kavro/engine/analysis_pass.h"
#include "kavro/run/run_simulation.h"

namespace kavro::run {

void RunSimulation(State& state, engine::EngineHooks& hooks) {
  RunSimulation(state, hooks, [](State& s, engine::EngineHooks& h) {
    engine::RunAnalysisPass(s, h);
  });
}

}  // namespace kavro::run
