// Speed of rainflow counting: a history of a million reversals is counted once per iteration,
// into cycle tables sized before the loop. Reported per reversal.
//
// BM_RainflowAgainstPlainCounter compares the count of a stress history as it repeats
// (CountRainflowCycles) with a plain ASTM E1049-85 counter of the tests (PlainRainflowCounter),
// from 10^3 to 10^7 points, interleaved in one process, and prints the ratio of their times; a
// size where the two count different cycles is reported as an error, not timed against.
//
// BM_RainflowAgainstClassCounter compares the same count with a counter that bins into classes
// as fatigue libraries count by default (ClassRainflowCounter below, after the 4-point method of
// a-ma72/rainflow with a hysteresis of one class width and the residue repeated), on a
// narrow-band history (a resonance driven by noise, about 16 samples a period) and a random
// walk, from 10^3 to 10^7 samples, with 128 and 1024 classes, and prints each ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include <time.h>

#include "kavro/engine/rainflow.h"
#include "kavro/engine/tests/repeating_rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"

namespace {

constexpr std::int32_t kReversals = 1000000;

// The processor time of this thread, in seconds: on a shared machine the wall time of a count
// holds the time the thread waited for a processor.
struct ThreadClock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
};
double Seconds(double since) { return ThreadClock::now() - since; }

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
// several counts for the short histories, so that a batch lasts long enough to time), in the
// processor time of the thread.
void BM_RainflowAgainstPlainCounter(benchmark::State& state) {
  using Clock = ThreadClock;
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
      const double seconds = Seconds(start) / batch;
      cycles = run.cyclesPerBlock;
      start = Clock::now();
      for (int b = 0; b < batch; ++b) {
        plainCycles = plain.Count(points.data(), n);
        benchmark::DoNotOptimize(plainCycles);
      }
      const double plainSeconds =
          Seconds(start) / batch;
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

// A narrow-band load: a resonance of 16 samples a period and damping 0.02 driven by unit noise.
std::vector<float> BandHistory(std::int32_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  const double r = 0.98;
  const double a1 = 2.0 * r * std::cos(2.0 * 3.14159265358979323846 / 16.0);
  const double a2 = r * r;
  std::vector<float> h(static_cast<std::size_t>(n));
  double x1 = 0.0, x2 = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x = a1 * x1 - a2 * x2 + noise(generator);
    x2 = x1;
    x1 = x;
    h[static_cast<std::size_t>(i)] = static_cast<float>(x);
  }
  return h;
}

// A random walk of unit normal steps: about every second sample turns.
std::vector<float> WalkHistory(std::int32_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<float> h(static_cast<std::size_t>(n));
  double x = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    x += step(generator);
    h[static_cast<std::size_t>(i)] = static_cast<float>(x);
  }
  return h;
}

// Rainflow counting into classes, as a fatigue library counts a history by default: each sample
// given its class (class_count classes of equal width from an offset), turning points taken
// through a hysteresis filter of one class width (the last extreme becomes a turning point once
// the load has come back from it by more than the hysteresis), the 4-point method over the
// residue (B-C closes when its classes lie within those of A and D), each closed cycle added to a
// from-to matrix, and at the end the residue repeated (fed once more after itself) to close the
// cycles that close across the end of the block. The matrix and the residue are kept between
// counts, as a library object counting again keeps them; the matrix is cleared for each count.
class ClassRainflowCounter {
 public:
  explicit ClassRainflowCounter(int classes)
      : classes_(classes), matrix_(static_cast<std::size_t>(classes) * classes, 0u) {}

  // The cycles counted (the matrix total).
  std::int64_t Count(const float* x, std::int32_t n, float offset, float width) {
    std::fill(matrix_.begin(), matrix_.end(), 0u);
    residue_.clear();
    cycles_ = 0;
    offset_ = offset;
    width_ = width;
    if (n <= 0) return 0;
    // Hysteresis and peak-valley filter.
    Point extreme = Classify(x[0]);
    Point low = extreme, high = extreme;
    int slope = 0;  // 0 until the first turning point, then +1 rising and -1 falling
    std::int32_t i = 1;
    for (; i < n && slope == 0; ++i) {
      const Point p = Classify(x[i]);
      if (p.value < low.value) low = p;
      if (p.value > high.value) high = p;
      if (high.value - low.value > width_) {
        // The older of the two extremes is the first turning point.
        if (p.value == high.value) {
          Add(low);
          extreme = high;
          slope = 1;
        } else {
          Add(high);
          extreme = low;
          slope = -1;
        }
      }
    }
    for (; i < n; ++i) {
      const Point p = Classify(x[i]);
      if (slope > 0) {
        if (p.value > extreme.value) {
          extreme = p;
        } else if (extreme.value - p.value > width_) {
          Add(extreme);
          extreme = p;
          slope = -1;
        }
      } else {
        if (p.value < extreme.value) {
          extreme = p;
        } else if (p.value - extreme.value > width_) {
          Add(extreme);
          extreme = p;
          slope = 1;
        }
      }
    }
    if (slope != 0) Add(extreme);
    // The residue repeated.
    const std::vector<Point> residue = residue_;
    for (const Point& p : residue) Add(p);
    return cycles_;
  }

 private:
  struct Point {
    float value;
    int cls;
  };

  Point Classify(float v) const {
    int c = static_cast<int>(std::floor((v - offset_) / width_));
    c = std::clamp(c, 0, classes_ - 1);
    return {v, c};
  }

  // A turning point onto the residue, and the cycles it closes (4-point method).
  void Add(const Point& p) {
    residue_.push_back(p);
    while (residue_.size() >= 4) {
      const std::size_t t = residue_.size();
      const int a = residue_[t - 4].cls, b = residue_[t - 3].cls;
      const int c = residue_[t - 2].cls, d = residue_[t - 1].cls;
      if (std::min(b, c) < std::min(a, d) || std::max(b, c) > std::max(a, d)) break;
      ++matrix_[static_cast<std::size_t>(b) * classes_ + c];
      ++cycles_;
      residue_[t - 3] = residue_[t - 1];
      residue_.resize(t - 2);
    }
  }

  int classes_;
  std::vector<std::uint32_t> matrix_;
  std::vector<Point> residue_;
  std::int64_t cycles_ = 0;
  float offset_ = 0.0f, width_ = 1.0f;
};

// The program's count of a band or walk history (range(0) samples, range(1) classes for the
// anchor, range(2) 0 band, 1 walk) against ClassRainflowCounter, interleaved, the fastest of
// several rounds each. The class range spans the history's extremes (found before timing).
void BM_RainflowAgainstClassCounter(benchmark::State& state) {
  using Clock = ThreadClock;
  const std::int32_t n = static_cast<std::int32_t>(state.range(0));
  const int classes = static_cast<int>(state.range(1));
  const bool walk = state.range(2) == 1;
  const unsigned seed = 5113u + static_cast<unsigned>(n);
  const std::vector<float> points = walk ? WalkHistory(n, seed) : BandHistory(n, seed);
  const auto [lo, hi] = std::minmax_element(points.begin(), points.end());
  const float width = (*hi - *lo) / static_cast<float>(classes - 1);
  const float offset = *lo - width / 2.0f;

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
  ClassRainflowCounter anchor(classes);
  const int batch = std::max(1, 1000000 / n);
  const int rounds = n >= 10000000 ? 5 : 9;
  double best = 0, bestAnchor = 0;
  std::int64_t anchorCycles = 0;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      auto start = Clock::now();
      for (int b = 0; b < batch; ++b) {
        std::copy(points.begin(), points.end(), history.values.begin() + 1);
        kavro::engine::CountRainflowCycles(problem, loading, history, run);
        benchmark::DoNotOptimize(history.cycleRange.data());
      }
      const double seconds = Seconds(start) / batch;
      start = Clock::now();
      for (int b = 0; b < batch; ++b) {
        anchorCycles = anchor.Count(points.data(), n, offset, width);
        benchmark::DoNotOptimize(anchorCycles);
      }
      const double anchorSeconds =
          Seconds(start) / batch;
      if (round == 0 || seconds < best) best = seconds;
      if (round == 0 || anchorSeconds < bestAnchor) bestAnchor = anchorSeconds;
    }
  }
  state.counters["ns_per_sample"] = best / n * 1e9;
  state.counters["anchor_ns_per_sample"] = bestAnchor / n * 1e9;
  state.counters["ratio"] = best / bestAnchor;
  std::printf("%s %9d samples, %4d classes: %6.2f ns a sample, class counter %6.2f ns, "
              "ratio %.2f (goal <= 1.0); cycles %d and %lld\n",
              walk ? "walk" : "band", n, classes, best / n * 1e9, bestAnchor / n * 1e9,
              best / bestAnchor, run.cyclesPerBlock, static_cast<long long>(anchorCycles));
  std::fflush(stdout);
}
BENCHMARK(BM_RainflowAgainstClassCounter)
    ->ArgsProduct({{1000, 10000, 100000, 1000000, 10000000}, {128, 1024}, {0, 1}})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
