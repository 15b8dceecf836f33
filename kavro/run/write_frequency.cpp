/*
 * Measures the growth life with one reference pass on a copied state, then divides its cycles into
 * a row interval.
 */
#include "kavro/run/write_frequency.h"

#include <algorithm>
#include <limits>

#include "kavro/engine/an_results_file.h"
#include "kavro/engine/residual_model.h"

namespace kavro::run {

std::int32_t ReachingWriteFrequency(const State& state, const AnalysisPass& pass,
                                    const ProbeHooks& hooks) {
  State probe = state;
  probe.run.resultsFileFlag = 0;
  probe.mcs.requestedSampleCount = 1;  // a simulation's reference sample alone
  probe.ui.dropRunResults = true;      // whose results file is not kept
  const std::unique_ptr<engine::EngineHooks> probeHooks = hooks(probe);
  RunSimulation(probe, *probeHooks, pass, 1);
  // Released before the early return, so a cut pass frees its models too.
  if (probe.problem.kqOption == 1) engine::ReleaseResidualModels(probe.run.residualModels);
  const std::int64_t cycles = probe.run.cycleCounter;
  if (probe.run.passCut || cycles <= 0) return 0;
  constexpr std::int64_t rows = engine::kAnResultsRowLimit - 2;
  // Adding rows - 1 rounds up: if rows were 100, 101 cycles give 2, since 1 would need 101 rows.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>((cycles + rows - 1) / rows, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace kavro::run
