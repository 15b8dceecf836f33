// Speed of one stress-intensity evaluation, as the crack-growth engine makes at every cycle:
// a semi-elliptical surface crack with a two-row (linear) and a 150-row stress table, and the
// surface crack of a growth run against the table walked in full and the trusted entry.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "extlib/sif/prepared_surface_crack.h"
#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"
#include "extlib/sif/tests/surface_crack_walk_reference.h"

namespace {

using Entry = int (*)(double, double, double, double, double&, double&, double&, double&,
                      const double*, const double*, std::int16_t, std::int16_t);

void RunSemEllPlate(benchmark::State& state, const std::vector<double>& x,
                    const std::vector<double>& s, std::int16_t coordMode,
                    Entry entry = extlib::sif::SemEllPlate) {
  double k1 = 0.0, f1 = 0.0, k2 = 0.0, f2 = 0.0;
  double a = 2.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    entry(a, 0.4, 10.0, 100.0, k1, f1, k2, f2, x.data(), s.data(),
                             static_cast<std::int16_t>(x.size()), coordMode);
    benchmark::DoNotOptimize(k1);
    benchmark::DoNotOptimize(k2);
  }
}

void BM_SemEllPlateTwoRows(benchmark::State& state) {
  const std::vector<double> x{0.0, 1.0};
  const std::vector<double> s{1.0, 0.2};
  RunSemEllPlate(state, x, s, 1);
}
BENCHMARK(BM_SemEllPlateTwoRows);

// The 150-row table of a growth run: x from 0 to 10 mm (the plate thickness), S falling.
void Table150(std::vector<double>& x, std::vector<double>& s) {
  for (int i = 0; i < 150; ++i) {
    const double rel = i / 149.0;
    x.push_back(10.0 * rel);
    s.push_back(200.0 * std::exp(-8.0 * rel) - 40.0 * rel);
  }
}

void BM_SemEllPlate150Rows(benchmark::State& state) {
  std::vector<double> x, s;
  Table150(x, s);
  RunSemEllPlate(state, x, s, 0);
}
BENCHMARK(BM_SemEllPlate150Rows);

// The same call on a table checked once before, as the growth engine makes it at every cycle.
void BM_SemEllPlateTrusted150Rows(benchmark::State& state) {
  std::vector<double> x, s;
  Table150(x, s);
  if (!extlib::sif::IsUsableStressTable(x.data(), s.data(), 150, 0)) {
    state.SkipWithError("table refused");
    return;
  }
  RunSemEllPlate(state, x, s, 0, extlib::sif::SemEllPlateTrusted);
}
BENCHMARK(BM_SemEllPlateTrusted150Rows);

// The surface crack as a growth run asks it: a crack that grows at every evaluation by a step
// taken from the last factors (so that each evaluation waits for the one before, as a cycle
// waits for the last), on the default table of one unit stress over the whole face, a 10 mm
// plate 100 mm wide. The library's evaluation against the table walked in full
// (extlib/sif/tests/surface_crack_walk_reference.h, its evaluation before one stress over the
// face was taken apart), and the prepared crack of a run against the trusted entry, each pair
// timed in turn by the thread's processor clock; the counters give the time of an evaluation
// and the ratio of the two (goal: below 1, the same bits).
namespace surface {

namespace sif = extlib::sif;

constexpr int kChain = 4000;
const double kX[2] = {0.0, 1.0};
const double kS[2] = {1.0, 1.0};

double ThreadSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A chain of kChain evaluations by `evaluate(a, aOverC)` -> {F at A, F at B}; returns the last
// depth (kept, so that nothing is left out).
template <typename Evaluate>
double Chain(const Evaluate& evaluate) {
  double a = 0.5;
  double c = 0.5 / 0.6;
  for (int i = 0; i < kChain; ++i) {
    const sif::SurfaceCrackPointFactors f = evaluate(a, a / c);
    a += 1e-4 * f.deepest;
    c += 1e-4 * f.surface;
    if (a > 7.5) {
      a = 0.5;
      c = 0.5 / 0.6;
    }
  }
  return a;
}

template <typename New, typename Old>
void Compare(benchmark::State& state, const New& fresh, const Old& old) {
  double newSeconds = 0.0;
  double oldSeconds = 0.0;
  double kept = 0.0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    kept += Chain(fresh);
    const double t1 = ThreadSeconds();
    kept += Chain(old);
    const double t2 = ThreadSeconds();
    newSeconds += t1 - t0;
    oldSeconds += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  benchmark::DoNotOptimize(kept);
  const double evaluations = static_cast<double>(state.iterations()) * kChain;
  state.counters["new_ns"] = 1e9 * newSeconds / evaluations;
  state.counters["old_ns"] = 1e9 * oldSeconds / evaluations;
  state.counters["new_over_old"] = newSeconds / oldSeconds;
}

const sif::StressTable kTable{kX, kS, 2, 10.0};

sif::SurfaceCrackPointFactors Held(double a, double aOverC) {
  return sif::HeldSurfaceCrack(a, aOverC, 10.0, 100.0, kTable);
}

// The factors as the walk in full gives them, the ratios held as HeldSurfaceCrack holds them.
sif::SurfaceCrackPointFactors WalkedInFull(double a, double aOverC) {
  const double aspect = std::min(aOverC, 2.0);
  const double depth = std::min(a / 10.0, 0.9);
  const double cOverB = aspect > 0.0 ? std::min(a / aspect / 100.0, 1.0) : 0.0;
  return sif::testing::walk_reference::BothPoints(a, aspect, depth, cOverB, kTable);
}

void BM_SurfaceCrackOneStressAgainstTheWalk(benchmark::State& state) {
  Compare(state, Held, WalkedInFull);
}
BENCHMARK(BM_SurfaceCrackOneStressAgainstTheWalk)->UseManualTime();

// The prepared crack of a run against the trusted entry, outputs K and F at both points.
void BM_PreparedSurfaceCrackAgainstTheTrustedEntry(benchmark::State& state) {
  const sif::PreparedSurfaceCrack prepared(10.0, 100.0, kX, kS, 2, 1);
  if (!prepared.Taken()) {
    state.SkipWithError("crack not taken");
    return;
  }
  const auto viaPrepared = [&prepared](double a, double aOverC) {
    double k1 = 0.0, f1 = 0.0, k2 = 0.0, f2 = 0.0;
    prepared.Evaluate(a, aOverC, k1, f1, k2, f2, kX, kS, 2);
    return sif::SurfaceCrackPointFactors{f1 + 0.0 * k1, f2 + 0.0 * k2};
  };
  const auto viaEntry = [](double a, double aOverC) {
    double k1 = 0.0, f1 = 0.0, k2 = 0.0, f2 = 0.0;
    sif::SemEllPlateTrusted(a, aOverC, 10.0, 100.0, k1, f1, k2, f2, kX, kS, 2, 1);
    return sif::SurfaceCrackPointFactors{f1 + 0.0 * k1, f2 + 0.0 * k2};
  };
  Compare(state, viaPrepared, viaEntry);
}
BENCHMARK(BM_PreparedSurfaceCrackAgainstTheTrustedEntry)->UseManualTime();

}  // namespace surface

}  // namespace
