// The analysis pass as the program starts it: for a crack-growth target, Calculate's preparation
// of the loading block (run::PrepareLoadingBlock: the cycles per block and the levels in use)
// before the first pass of a run, which the pass takes as given.
#pragma once

#include "kavro/engine/analysis_pass.h"
#include "kavro/run/prepare_run.h"
#include "kavro/state.h"

namespace kavro::engine::testing {

inline void PreparedPass(State& state, EngineHooks& hooks, const SifLibrary& sif,
                         ResidualModelLibrary& residual) {
  if (state.mcs.sampleCounter < 1 && state.problem.target == target::kCrackGrowth) {
    run::PrepareLoadingBlock(state);
  }
  RunAnalysisPass(state, hooks, sif, residual);
}

}  // namespace kavro::engine::testing
