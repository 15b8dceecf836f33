// Speed of the notch analysis: a history of 10^3 to 10^6 peaks and valleys of nominal stress is
// analysed once per iteration (Neuber's rule at the nominal level, Morrow's mean stress, no
// control output, nothing drawn), the sequence restored before each pass as the run driver
// does. The history is random, or converging: every range smaller than the one before, so
// that no loop closes until the end of the history and all of them close there. Reported per
// reversal; the two should cost about the same per reversal. BM_NotchFlatness (and its
// converging twin) runs the four sizes in turn in one process and prints each size's cost per
// reversal against that of 10^3 reversals (goal: within 10 %).
//
// BM_NotchAgainstBareLoop runs the random history (BM_NotchConvergingAgainstBareLoop the
// converging one) through the analysis and through a bare loop of the same physics written
// here, side by side in one run, and reports their ratio (target: at most 1.2). The bare loop
// walks the block once, from its point of largest magnitude round to that point again, and
// counts its cycles with the rainflow three-point rule on a stack of reversals, gives each
// point its local stress by Neuber's rule on the Ramberg-Osgood curve from the reversal below
// it on the stack (Masing, doubled curve; the first loading on the curve itself), solved by
// Newton's method, and each closed cycle above the fatigue limit its life by Morrow's
// strain-life equation, solved by Newton's method on ln 2N.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/state.h"

namespace {

// Alternating peaks and valleys of random height about a small mean.
std::vector<float> RandomHistory(std::int32_t reversals) {
  std::mt19937 generator(20240611u);
  std::uniform_real_distribution<float> height(5.0f, 250.0f);
  std::vector<float> h(reversals + 6, 0.0f);
  for (std::int32_t i = 1; i <= reversals; ++i) {
    h[i] = (i % 2 == 0 ? -1.0f : 1.0f) * height(generator) + 20.0f;
  }
  return h;
}

// Alternating peaks and valleys whose height falls steadily from 250 to 10 about a small mean.
std::vector<float> ConvergingHistory(std::int32_t reversals) {
  std::vector<float> h(reversals + 6, 0.0f);
  for (std::int32_t i = 1; i <= reversals; ++i) {
    const double height = 250.0 - 240.0 * (i - 1) / reversals;
    h[i] = static_cast<float>((i % 2 == 0 ? -1.0 : 1.0) * height + 20.0);
  }
  return h;
}

// The history sizes: every power of ten from 10^3 reversals to 10^6.
void ToMillion(benchmark::internal::Benchmark* b) {
  for (std::int64_t n = 1000; n <= 1000000; n *= 10) b->Arg(n);
}

// The material and notch of the benchmark.
constexpr double kE = 206000, kK = 1258, kN = 0.208, kSf = 948, kB = -0.092, kEf = 0.26,
                 kC = -0.445, kTwoNo = 2e7, kKt = 2.5;

tiven::State BenchState() {
  namespace engine = tiven::engine;
  tiven::State s;
  s.material.modulus = static_cast<float>(kE);  // a structural steel of about 1000 MPa
  s.material.cyclicCoefficient = static_cast<float>(kK);
  s.material.cyclicExponent = static_cast<float>(kN);
  s.material.cyclicYield = 448.0f;
  s.material.strengthCoefficient = static_cast<float>(kSf);
  s.material.strengthExponent = static_cast<float>(kB);
  s.material.ductilityCoefficient = static_cast<float>(kEf);
  s.material.ductilityExponent = static_cast<float>(kC);
  s.material.reversalsAtFatigueLimit = kTwoNo;
  s.notch.kt = static_cast<float>(kKt);
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.problem.analysisLevel = engine::analysis_level::kNominal;
  s.problem.localRule = engine::local_rule::kNeuber;
  s.problem.meanStressModel = engine::mean_stress_model::kMorrow;
  s.run.runMode = engine::run_mode::kMasterCurveSweep;
  engine::BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table);
  return s;
}

// The analysis of `history` (seq(1..N), N = size - 6) on `s` prepared by BenchState.
void PrepareSequence(tiven::State& s, const std::vector<float>& history) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  auto& sq = s.sequence;
  sq.seq = history;
  sq.sig.assign(history.size(), 0.0);
  sq.eps.assign(history.size(), 0.0);
  sq.dmg.assign(history.size() / 2 + 4, 0.0f);
  sq.smax = *std::max_element(history.begin() + 1, history.begin() + reversals + 1);
  sq.smin = *std::min_element(history.begin() + 1, history.begin() + reversals + 1);
}

float AnalyseOnce(tiven::State& s, const std::vector<float>& history,
                  platform::draw::RecordingTarget& surface) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  std::copy(history.begin(), history.end(), s.sequence.seq.begin());
  s.sequence.pointCount = static_cast<float>(reversals);
  tiven::engine::NullNotchHooks hooks;
  tiven::engine::AnalyseStressHistory(tiven::engine::NotchRecordsOf(s), surface, nullptr, hooks);
  return s.result.life;
}

void RunNotchAnalysis(benchmark::State& state, const std::vector<float>& history) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  namespace engine = tiven::engine;
  tiven::State s = BenchState();
  PrepareSequence(s, history);
  auto& sq = s.sequence;

  platform::draw::RecordingTarget surface;
  engine::NullNotchHooks hooks;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(history.begin(), history.end(), sq.seq.begin());  // the analysis rearranges it
    sq.pointCount = static_cast<float>(reversals);
    state.ResumeTiming();
    engine::AnalyseStressHistory(engine::NotchRecordsOf(s), surface, nullptr, hooks);
    float life = s.result.life;
    benchmark::DoNotOptimize(life);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * reversals);
  state.counters["time_per_reversal"] = benchmark::Counter(
      static_cast<double>(reversals),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["cycles"] = static_cast<double>(s.sequence.countedCycles);
  state.counters["life_blocks"] = s.result.life;
}
void BM_NotchRandomHistory(benchmark::State& state) {
  RunNotchAnalysis(state, RandomHistory(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_NotchRandomHistory)->Apply(ToMillion)->Unit(benchmark::kMillisecond);

void BM_NotchConvergingHistory(benchmark::State& state) {
  RunNotchAnalysis(state, ConvergingHistory(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_NotchConvergingHistory)->Apply(ToMillion)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// The bare loop.

// Ramberg-Osgood strain of a stress on the first-loading curve.
double CurveStrain(double stress) {
  return stress / kE + std::copysign(std::pow(std::fabs(stress) / kK, 1 / kN), stress);
}

// The local stress of Neuber's rule sigma eps = Kt^2 S e on the curve eps(sigma), with the
// nominal strain e of S on the same curve (on the doubled curve 2 eps(sigma / 2) for a range),
// by Newton's method from the elastic value.
double NeuberStress(double nominal, bool doubled) {
  const double f = doubled ? 2.0 : 1.0;
  const double product = kKt * kKt * nominal * f * CurveStrain(nominal / f);
  double x = kKt * nominal;
  for (int k = 0; k < 50; ++k) {
    const double plastic = f * std::pow(x / (f * kK), 1 / kN);
    const double strain = x / kE + plastic;
    const double g = x * strain - product;
    const double dg = strain + x * (1 / kE + plastic / (kN * x));
    const double dx = g / dg;
    x -= dx;
    if (std::fabs(dx) < 1e-9 * x) break;
  }
  return x;
}

// Cycles to initiation of a cycle of strain range `range` about the mean stress `mean`: Morrow,
// (Sf' - sm)/E (2N)^b + ef' (2N)^c = range / 2, Newton's method on x = ln 2N.
double MorrowLife(double range, double mean) {
  const double a = (kSf - mean) / kE;
  const double target = std::log(range / 2);
  double x = std::log(2.0e4);
  for (int k = 0; k < 60; ++k) {
    const double u = a * std::exp(kB * x);
    const double v = kEf * std::exp(kC * x);
    const double dx = (std::log(u + v) - target) / ((kB * u + kC * v) / (u + v));
    x -= dx;
    if (std::fabs(dx) < 1e-6) break;
  }
  return std::exp(x) / 2;
}

// The life in blocks of the history by the bare loop, the history taken as a block that
// repeats (ASTM E1049-85, 5.4.4): one pass from the point of largest magnitude round to that
// point again. Every loop the pass closes is a cycle of every block; the largest point is
// reached on the first-loading curve, as it is again once the largest loop of the repeated
// block closes, so one pass gives the local stresses of the repeated state.
double BareLoopLife(const std::vector<float>& history) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  struct Reversal {
    double nominal, stress;
  };
  std::int32_t largest = 1;
  for (std::int32_t i = 2; i <= reversals; ++i) {
    if (std::fabs(history[i]) > std::fabs(history[largest])) largest = i;
  }
  std::vector<Reversal> stack;
  stack.reserve(static_cast<std::size_t>(reversals) + 2);
  stack.push_back({0.0, 0.0});  // the unloaded start
  double damage = 0;
  const double fatigueLimitPower = std::pow(kTwoNo, kB);
  for (std::int32_t k = 0; k <= reversals; ++k) {
    const double s = history[(largest - 1 + k) % reversals + 1];
    // Loops that the point closes: counted and removed.
    while (stack.size() >= 3) {
      const Reversal& top = stack[stack.size() - 1];
      const Reversal& below = stack[stack.size() - 2];
      if (std::fabs(s - top.nominal) < std::fabs(top.nominal - below.nominal)) break;
      const double stressRange = std::fabs(top.stress - below.stress);
      const double strainRange = 2 * CurveStrain(stressRange / 2);
      const double mean = (top.stress + below.stress) / 2;
      // At or below the fatigue-limit range the cycle does no damage.
      if (strainRange > 2 * (kSf - mean) / kE * fatigueLimitPower) {
        damage += 1 / MorrowLife(strainRange, mean);
      }
      stack.resize(stack.size() - 2);
    }
    if (k == reversals) break;  // the join back to the largest point only closes loops
    // The point's local stress from the reversal below it.
    const Reversal& from = stack.back();
    double stress;
    if (stack.size() == 1) {
      stress = std::copysign(NeuberStress(std::fabs(s), false), s);
    } else {
      stress = from.stress + std::copysign(NeuberStress(std::fabs(s - from.nominal), true),
                                           s - from.nominal);
    }
    stack.push_back({s, stress});
  }
  return damage > 0 ? 1 / damage : 1e30;
}

// The analysis and the bare loop on the same history, in turn, each timed by the wall clock;
// the counters give both per reversal and their ratio, with both lives.
void CompareWithBareLoop(benchmark::State& state, const std::vector<float>& history) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  tiven::State s = BenchState();
  PrepareSequence(s, history);
  platform::draw::RecordingTarget surface;
  using Clock = std::chrono::steady_clock;
  double analysis = 0, bare = 0, analysisLife = 0, bareLife = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    analysisLife = AnalyseOnce(s, history, surface);
    analysis += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    bareLife = BareLoopLife(history);
    bare += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(analysisLife);
    benchmark::DoNotOptimize(bareLife);
  }
  const double n = static_cast<double>(state.iterations()) * reversals;
  state.counters["analysis_ns_per_reversal"] = analysis / n * 1e9;
  state.counters["bare_ns_per_reversal"] = bare / n * 1e9;
  state.counters["ratio"] = bare > 0 ? analysis / bare : 0;
  state.counters["analysis_life"] = analysisLife;
  state.counters["bare_life"] = bareLife;
}
void BM_NotchAgainstBareLoop(benchmark::State& state) {
  CompareWithBareLoop(state, RandomHistory(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_NotchAgainstBareLoop)->Apply(ToMillion)->Unit(benchmark::kMillisecond);

void BM_NotchConvergingAgainstBareLoop(benchmark::State& state) {
  CompareWithBareLoop(state, ConvergingHistory(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_NotchConvergingAgainstBareLoop)
    ->Apply(ToMillion)
    ->Unit(benchmark::kMillisecond);

// Processor seconds of the calling thread: the cost of a pass without the time other processes
// take from it on a shared machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Whether the analysis costs the same per reversal from 10^3 to 10^6 reversals: the four sizes
// of `make` analysed in turn, round after round, in one process (so that the machine's load
// falls on every size alike), each size's cheapest pass per reversal in processor time of this
// thread, and its ratio to that of 10^3 reversals, printed with the goal beside it. Each size
// is analysed about 2 x 10^6 reversals in all.
template <class Make>
void Flatness(benchmark::State& state, const char* name, Make make) {
  constexpr std::int32_t kSizes[] = {1000, 10000, 100000, 1000000};
  constexpr int kRounds = 5;
  struct Size {
    std::vector<float> history;
    tiven::State s;
    double best = 0;  // ns per reversal
  };
  std::vector<Size> sizes;
  for (const std::int32_t n : kSizes) {
    Size z{make(n), BenchState(), 0};
    PrepareSequence(z.s, z.history);
    sizes.push_back(std::move(z));
  }
  platform::draw::RecordingTarget surface;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t k = 0; k < sizes.size(); ++k) {
        Size& z = sizes[round % 2 == 0 ? k : sizes.size() - 1 - k];
        const std::int32_t reversals = static_cast<std::int32_t>(z.history.size()) - 6;
        const int passes = std::max(1, 2000000 / reversals / kRounds);
        double life = 0;
        const double start = ThreadSeconds();
        for (int i = 0; i < passes; ++i) life += AnalyseOnce(z.s, z.history, surface);
        const double ns = (ThreadSeconds() - start) / passes / reversals * 1e9;
        benchmark::DoNotOptimize(life);
        if (z.best == 0 || ns < z.best) z.best = ns;
      }
    }
  }
  double load = 0;
  if (std::ifstream loadavg("/proc/loadavg"); loadavg) loadavg >> load;
  std::printf("\nnotch analysis, %s history: processor ns per reversal (cheapest of %d rounds), "
              "load %.2f\n", name, kRounds, load);
  for (const Size& z : sizes) {
    const std::size_t reversals = z.history.size() - 6;
    const double ratio = z.best / sizes.front().best;
    std::printf("  %8zu reversals  %7.1f ns  %5.2f of 10^3\n", reversals, z.best, ratio);
    state.counters["ns_" + std::to_string(reversals)] = z.best;
    state.counters["ratio_" + std::to_string(reversals)] = ratio;
  }
  std::printf("  goal: every size within 1.10 of 10^3 reversals\n");
  std::fflush(stdout);
  state.counters["load"] = load;
}
void BM_NotchFlatness(benchmark::State& state) { Flatness(state, "random", RandomHistory); }
BENCHMARK(BM_NotchFlatness)->Iterations(1)->Unit(benchmark::kSecond);
void BM_NotchConvergingFlatness(benchmark::State& state) {
  Flatness(state, "converging", ConvergingHistory);
}
BENCHMARK(BM_NotchConvergingFlatness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
