// Speed of a probabilistic run with the fast simulation algorithm: 10^3 to 10^5 samples of a
// constant-amplitude semi-elliptical surface crack in a plate (t = 10 mm, W = 100 mm, ai = 0.5
// mm, a/c0 = 0.5, af = 8 mm, 0 to 150 MPa, Paris law C = 6.9e-12, n = 3), crack increment mode,
// with the initial crack (log-normal, C.O.V. 0.2) and the load scaling factor (log-normal,
// C.O.V. 0.1) random. Sample 0 is integrated, the others scaled from it; the run writes its
// result file, evaluates it (sort, sorted rewrite, cut-off search) and builds the histogram.
// Hooks that show nothing. Timed in real time (the run writes and reads files); reports samples
// per second.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "kavro/engine/hooks.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/records/mcs_state.h"
#include "kavro/state.h"

namespace {

namespace run = kavro::run;
namespace sim = kavro::simulation;

void BM_SimulateSurfaceCrackFastAlgorithm(benchmark::State& bench) {
  const std::int32_t samples = static_cast<std::int32_t>(bench.range(0));
  run::testing::ScratchFolder folder;
  kavro::State prepared = run::testing::SurfaceCrackSimulation(folder.prefix(), samples);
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
    evaluated += state.mcs.sampleCounter == samples && state.run.outcome == 0 ? 1 : 0;
    benchmark::DoNotOptimize(state.mcs.histogramMax);
  }
  if (evaluated != static_cast<std::int32_t>(bench.iterations())) {
    bench.SkipWithError("a run did not complete its samples");
  }
  bench.counters["samples_per_second"] =
      benchmark::Counter(samples, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulateSurfaceCrackFastAlgorithm)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
