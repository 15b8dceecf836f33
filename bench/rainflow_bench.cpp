// Speed of rainflow counting: a history of a million reversals is counted once per iteration,
// into cycle tables sized before the loop. Reported per reversal.
//
// BM_RainflowAgainstPlainCounter compares the count of a stress history as it repeats
// (CountRainflowCycles) with a plain ASTM E1049-85 counter of the tests (PlainRainflowCounter),
// from 10^3 to 10^7 points, interleaved in one process, and prints the ratio of their times; a
// size where the two count different cycles is reported as an error, not timed against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "kavro/engine/rainflow.h"
#include "kavro/engine/tests/repeating_rainflow.h"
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

// The two counts of the same history, interleaved, the fastest of `rounds` each (of batches of
// several counts for the short histories, so that a batch lasts long enough to time).
void BM_RainflowAgainstPlainCounter(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const std::vector<float> points =
      kavro::engine::testing::PointsWithSomeOnTheWay(n, 7321u + static_cast<unsigned>(n));
  kavro::engine::ProblemDefinition problem;
  problem.loadingKind = kavro::engine::loading_kind::kHistory;
  problem.savedLoadingKind = kavro::engine::loading_kind::kHistory;
  kavro::loading::SelectedLoading loading;
  loading.record = 1;
  loading.recordPoints[1] = n;
  common::loadingdb::StressHistory history;
  history.values.assign(static_cast<std::size_t>(n) + 2, 0.0f);
  kavro::engine::SizeCycleTables(history, n + 1);
  kavro::engine::RunState run;
  kavro::engine::testing::PlainRainflowCounter plain;
  const int batch = std::max(1, 1000000 / n);
  const int rounds = n >= 10000000 ? 5 : 9;
  double best = 0, bestPlain = 0;
  std::int32_t cycles = 0, plainCycles = 0;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      auto start = Clock::now();
      for (int b = 0; b < batch; ++b) {
        std::copy(points.begin(), points.end(), history.values.begin() + 1);
        kavro::engine::CountRainflowCycles(problem, loading, history, run);
        benchmark::DoNotOptimize(history.cycleRange.data());
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / batch;
      cycles = run.cyclesPerBlock;
      start = Clock::now();
      for (int b = 0; b < batch; ++b) {
        plainCycles = plain.Count(points.data(), n);
        benchmark::DoNotOptimize(plainCycles);
      }
      const double plainSeconds =
          std::chrono::duration<double>(Clock::now() - start).count() / batch;
      if (round == 0 || seconds < best) best = seconds;
      if (round == 0 || plainSeconds < bestPlain) bestPlain = plainSeconds;
    }
  }
  if (cycles != plainCycles) {
    state.SkipWithError("the engine and the plain counter count different cycles");
  }
  state.counters["ns_per_point"] = best / n * 1e9;
  state.counters["plain_ns_per_point"] = bestPlain / n * 1e9;
  state.counters["ratio"] = best / bestPlain;
  state.counters["cycles"] = cycles;
  state.counters["plain_cycles"] = plainCycles;
  std::printf("%9d points: %7.2f ns a point, plain counter %7.2f ns, ratio %.2f (goal <= 1.0); "
              "cycles %d and %d\n",
              n, best / n * 1e9, bestPlain / n * 1e9, best / bestPlain, cycles, plainCycles);
  std::fflush(stdout);
}
BENCHMARK(BM_RainflowAgainstPlainCounter)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
