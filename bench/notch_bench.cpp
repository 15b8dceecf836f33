// Speed of the notch analysis: a history of 10^3 to 10^5 peaks and valleys of nominal stress is
// analysed once per iteration (Neuber's rule at the nominal level, Morrow's mean stress, no
// control output, nothing drawn), the sequence restored before each pass as the run driver
// does. The history is random, or converging: every range smaller than the one before, so
// that no loop closes until the end of the history and all of them close there. Reported per
// reversal; the two should cost about the same per reversal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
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

void RunNotchAnalysis(benchmark::State& state, const std::vector<float>& history) {
  const std::int32_t reversals = static_cast<std::int32_t>(history.size()) - 6;
  namespace engine = tiven::engine;
  tiven::State s;
  s.material.modulus = 206000.0f;  // a structural steel of about 1000 MPa
  s.material.cyclicCoefficient = 1258.0f;
  s.material.cyclicExponent = 0.208f;
  s.material.cyclicYield = 448.0f;
  s.material.strengthCoefficient = 948.0f;
  s.material.strengthExponent = -0.092f;
  s.material.ductilityCoefficient = 0.26f;
  s.material.ductilityExponent = -0.445f;
  s.material.reversalsAtFatigueLimit = 2e7;
  s.notch.kt = 2.5f;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.problem.analysisLevel = engine::analysis_level::kNominal;
  s.problem.localRule = engine::local_rule::kNeuber;
  s.problem.meanStressModel = engine::mean_stress_model::kMorrow;
  s.run.runMode = engine::run_mode::kMasterCurveSweep;
  engine::BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table);

  auto& sq = s.sequence;
  sq.seq = history;
  sq.sig.assign(history.size(), 0.0);
  sq.eps.assign(history.size(), 0.0);
  sq.dmg.assign(history.size() / 2 + 4, 0.0f);
  sq.smax = *std::max_element(history.begin() + 1, history.begin() + reversals + 1);
  sq.smin = *std::min_element(history.begin() + 1, history.begin() + reversals + 1);

  platform::draw::RecordingTarget surface;
  engine::NullNotchHooks hooks;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(history.begin(), history.end(), sq.seq.begin());  // the analysis rearranges it
    sq.pointCount = static_cast<float>(reversals);
    state.ResumeTiming();
    engine::AnalyseStressHistory(s, surface, nullptr, hooks);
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
BENCHMARK(BM_NotchRandomHistory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NotchConvergingHistory(benchmark::State& state) {
  RunNotchAnalysis(state, ConvergingHistory(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_NotchConvergingHistory)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
