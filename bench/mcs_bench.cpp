// Speed of a probabilistic run with the fast simulation algorithm: 1000 samples of a
// constant-amplitude semi-elliptical surface crack in a plate (t = 10 mm, W = 100 mm, ai = 0.5
// mm, a/c0 = 0.5, af = 8 mm, 0 to 150 MPa, Paris law C = 6.9e-12, n = 3), crack increment mode,
// with the initial crack (log-normal, C.O.V. 0.2) and the load scaling factor (log-normal,
// C.O.V. 0.1) random. Sample 0 is integrated, the other 999 scaled from it; the run writes its
// result file, evaluates it (sort, sorted rewrite, cut-off search) and builds the histogram.
// Hooks that show nothing. Reports samples per second.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "kavro/engine/hooks.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/simulation/mcs_state.h"
#include "kavro/state.h"

namespace {

namespace run = kavro::run;
namespace sim = kavro::simulation;

constexpr std::int32_t kSamples = 1000;

void BM_SimulateSurfaceCrackFastAlgorithm(benchmark::State& bench) {
  run::testing::ScratchFolder folder;
  kavro::State prepared = run::testing::SurfaceCrackSimulation(folder.prefix(), kSamples);
  run::testing::SetRandom(prepared, sim::slot::kInitialCrack, sim::distribution::kLogNormal,
                          0.2f);
  run::testing::SetRandom(prepared, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  std::int32_t evaluated = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    kavro::State state = prepared;
    kavro::engine::NullEngineHooks hooks;
    bench.ResumeTiming();
    run::RunSimulation(state, hooks);
    evaluated += state.mcs.sampleCounter == kSamples && state.run.outcome == 0 ? 1 : 0;
    benchmark::DoNotOptimize(state.mcs.histogramMax);
  }
  if (evaluated != static_cast<std::int32_t>(bench.iterations())) {
    bench.SkipWithError("a run did not complete its 1000 samples");
  }
  bench.counters["samples_per_second"] =
      benchmark::Counter(kSamples, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulateSurfaceCrackFastAlgorithm)->Unit(benchmark::kMillisecond);

}  // namespace
