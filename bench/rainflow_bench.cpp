// Speed of rainflow counting: a history of a million reversals is counted once per iteration,
// into cycle tables sized before the loop. Reported per reversal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"

namespace {

constexpr std::int32_t kReversals = 1000000;

// Peaks and valleys of a random load: each reversal turns the direction by a random amount.
std::vector<float> RandomHistory() {
  std::mt19937 generator(20240611u);
  std::uniform_real_distribution<float> step(1.0f, 200.0f);
  std::vector<float> h(kReversals + 2, 0.0f);
  float value = 0.0f;
  for (std::int32_t i = 1; i <= kReversals; ++i) {
    value += (i % 2 == 0 ? -1.0f : 1.0f) * step(generator);
    h[i] = value;
  }
  return h;
}

// Ranges that keep shrinking about 0 and then one swing beyond all of them: every point stays in
// play until the end, where the pairs close one after another.
std::vector<float> ConvergingHistory() {
  std::vector<float> h(kReversals + 2, 0.0f);
  for (std::int32_t i = 1; i < kReversals; ++i) {
    const float amplitude = static_cast<float>(kReversals - i);
    h[i] = (i % 2 == 0 ? -1.0f : 1.0f) * amplitude;
  }
  h[kReversals] = 4.0f * kReversals;
  return h;
}

void CountHistory(benchmark::State& state, const std::vector<float>& points) {
  kavro::engine::ProblemDefinition problem;
  problem.loadingKind = kavro::engine::loading_kind::kHistory;
  problem.savedLoadingKind = kavro::engine::loading_kind::kHistory;
  kavro::loading::SelectedLoading loading;
  loading.record = 1;
  loading.recordPoints[1] = kReversals;
  common::loadingdb::StressHistory history;
  history.values = points;
  kavro::engine::SizeCycleTables(history, kReversals);
  kavro::engine::RunState run;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(points.begin(), points.end(), history.values.begin());  // counting destroys it
    state.ResumeTiming();
    kavro::engine::CountRainflowCycles(problem, loading, history, run);
    benchmark::DoNotOptimize(run.cyclesPerBlock);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kReversals);
  state.counters["cycles"] = run.cyclesPerBlock;
}

void BM_RainflowRandomHistory(benchmark::State& state) { CountHistory(state, RandomHistory()); }
BENCHMARK(BM_RainflowRandomHistory)->Unit(benchmark::kMillisecond);

void BM_RainflowConvergingHistory(benchmark::State& state) {
  CountHistory(state, ConvergingHistory());
}
BENCHMARK(BM_RainflowConvergingHistory)->Unit(benchmark::kMillisecond);

}  // namespace
