// Speed of rainflow counting: a history of a million reversals is counted once per iteration,
// into cycle tables sized before the loop. Reported per reversal.
//
// BM_RainflowAgainstPlainCounter compares the count of a stress history as it repeats
// (CountRainflowCycles) with a plain ASTM E1049-85 counter written here, from 10^3 to 10^7
// points, interleaved in one process, and prints the ratio of their times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// A plain rainflow counter of a repeating history as a fatigue library counts one (ASTM
// E1049-85, the three-point rule over a stack): the points reduced to peaks and valleys into a
// buffer of its own, counted through a stack, and the residue counted once more behind itself, as
// the residue of a history that repeats closes. Buffers are kept between counts, as a library
// object counting again keeps them. The anchor of the ratio below.
class PlainCounter {
 public:
  std::int32_t Count(const float* x, std::int32_t n) {
    turning_.clear();
    for (std::int32_t i = 0; i < n; ++i) {
      const float p = x[i];
      const std::size_t k = turning_.size();
      if (k > 0 && p == turning_[k - 1]) continue;
      if (k >= 2 && (turning_[k - 1] - turning_[k - 2]) * (p - turning_[k - 1]) > 0) {
        turning_[k - 1] = p;
      } else {
        turning_.push_back(p);
      }
    }
    stack_.clear();
    cycles_ = 0;
    range_.clear();
    mean_.clear();
    for (const float p : turning_) Push(p);
    // The residue followed by itself: the cycles that close across the end of the history.
    residue_ = stack_;
    for (const float p : residue_) Push(p);
    return cycles_;
  }

 private:
  void Push(float p) {
    stack_.push_back(p);
    while (stack_.size() >= 3) {
      const std::size_t t = stack_.size();
      const float y = std::fabs(stack_[t - 1] - stack_[t - 2]);
      const float x = std::fabs(stack_[t - 2] - stack_[t - 3]);
      if (x > y) break;
      range_.push_back(x);
      mean_.push_back((stack_[t - 2] + stack_[t - 3]) / 2.0f);
      ++cycles_;
      stack_[t - 3] = stack_[t - 1];
      stack_.resize(t - 2);
    }
  }

  std::vector<float> turning_, stack_, residue_, range_, mean_;
  std::int32_t cycles_ = 0;
};

// Random peaks and valleys with a point on the way between some of them, n points.
std::vector<float> RandomPoints(std::int32_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> step(1.0f, 200.0f);
  std::uniform_int_distribution<int> onTheWay(0, 7);
  std::vector<float> h;
  h.reserve(static_cast<std::size_t>(n));
  float value = 0.0f;
  for (std::int32_t i = 0; static_cast<std::int32_t>(h.size()) < n; ++i) {
    const float next = value + (i % 2 == 0 ? 1.0f : -1.0f) * step(generator);
    if (onTheWay(generator) == 0 && static_cast<std::int32_t>(h.size()) + 1 < n) {
      h.push_back(value + 0.5f * (next - value));
    }
    value = next;
    h.push_back(value);
  }
  return h;
}

// The two counts of the same history, interleaved, the fastest of `rounds` each (of batches of
// several counts for the short histories, so that a batch lasts long enough to time).
void BM_RainflowAgainstPlainCounter(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const std::vector<float> points = RandomPoints(n, 7321u + static_cast<unsigned>(n));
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
  PlainCounter plain;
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
