// Speed of the cycle-by-cycle crack-growth integrator: a semi-elliptical surface crack in a
// plate (t = 20 mm, half width 200 mm, a/c0 = 1) grown from 0.5 to 5 mm under a constant
// amplitude with the Paris law, reversal pair by reversal pair, with hooks that show nothing.
// The crack-loading table either falls linearly from 1 at the surface to 0.5 at the back face
// (2 rows) or has 150 rows of the same line with a superposed local peak near the surface.
// Every cycle evaluates the SIF library at both crack-front points. Reports the time per cycle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/state.h"

namespace {

using namespace kavro::engine;

kavro::State SurfaceCrackRun(float range, int rows) {
  kavro::State state = testing::SurfaceCrackProblem(0.5, 5.0, 1.0, 20.0, 200.0, 0.5);
  if (rows > 2) {
    // Relative x from 0 to 1 of the thickness; the stress stays near 1 at the surface.
    auto& tables = state.tables;
    for (int i = 1; i <= rows; ++i) {
      const double rel = (i - 1) / static_cast<double>(rows - 1);
      tables.crackLoadingX[i] = rel;
      tables.crackLoadingS[i] = 1.0 - 0.5 * rel + 0.2 * std::exp(-30.0 * rel);
    }
    tables.crackLoadingS[0] = tables.crackLoadingS[1];
    tables.crackLoadingCount = static_cast<std::int16_t>(rows);
  }
  testing::SetConstantAmplitude(state, 0.0f, range, 500);
  testing::SetParisLaw(state, 6.9e-12, 3.0f, 2.0f, 200.0f);
  testing::PrepareGrowthPass(state);
  return state;
}

// Arguments: the stress range (MPa) and the rows of the crack-loading table.
void BM_IntegrateSurfaceCrackCycleByCycle(benchmark::State& bench) {
  const kavro::State prepared =
      SurfaceCrackRun(static_cast<float>(bench.range(0)), static_cast<int>(bench.range(1)));
  NullEngineHooks hooks;
  std::int64_t cycles = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    kavro::State state = prepared;
    bench.ResumeTiming();
    IntegrateCrackGrowth(state, hooks);
    cycles += state.run.cycleCounter;
    benchmark::DoNotOptimize(state.result.crackDepth);
  }
  bench.SetItemsProcessed(cycles);
  bench.counters["cycles_per_run"] =
      static_cast<double>(cycles) / static_cast<double>(bench.iterations());
  bench.counters["ns_per_cycle"] = benchmark::Counter(
      static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_IntegrateSurfaceCrackCycleByCycle)
    ->Args({300, 2})
    ->Args({300, 150})
    ->Unit(benchmark::kMillisecond);

}  // namespace
