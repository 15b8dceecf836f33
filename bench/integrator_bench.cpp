// Speed of the cycle-by-cycle crack-growth integrator: a semi-elliptical surface crack in a
// plate (t = 20 mm, half width 200 mm, a/c0 = 1) grown from 0.5 to 5 mm under a constant
// amplitude with the Paris law, reversal pair by reversal pair, with hooks that show nothing.
// The crack-loading table either falls linearly from 1 at the surface to 0.5 at the back face
// (2 rows) or has 150 rows of the same line with a superposed local peak near the surface.
// Every cycle evaluates the SIF library at both crack-front points. Reports the time per cycle.
//
// Beside it, the same crack grown by bare loops, the floor the engine is measured against:
// - two rows: the closed-form Newman-Raju (1981) factors at A and B, the linear table split into
//   tension 0.75 and bending 0.25, and the Paris law;
// - 150 rows: the weight-function evaluation of both points over the table (the library's
//   kernel, SurfaceCrackBothPoints) and the Paris law.
// BM_TightNewmanRajuParis is the first floor written tight (shared terms once a cycle, no pow
// where a product or a root does); BM_BareNewmanRajuParis takes the library's closed-form
// factors (SurfaceCrackFactors) for comparison. Run them and divide ns_per_cycle: the engine's
// cycle at most 2.2 times the tight loop and 1.2 times the weight-function loop.
// BM_LibraryParis grows the two-row crack through the library's trusted surface-crack entry and
// the Paris law with its pow, with the arithmetic of the engine's cycle (the same cycles): what
// is left of the engine's cycle once the library and the law are taken.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "extlib/sif/crack_face.h"
#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/lockstep.h"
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

// The cycles of all iterations: per run, and the time per cycle.
void ReportCycles(benchmark::State& bench, std::int64_t cycles) {
  bench.SetItemsProcessed(cycles);
  bench.counters["cycles_per_run"] =
      static_cast<double>(cycles) / static_cast<double>(bench.iterations());
  bench.counters["ns_per_cycle"] = benchmark::Counter(
      static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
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
  ReportCycles(bench, cycles);
}
BENCHMARK(BM_IntegrateSurfaceCrackCycleByCycle)
    ->Args({300, 2})
    ->Args({300, 150})
    ->Unit(benchmark::kMillisecond);

// The two-row run above as samples of a Monte Carlo worker take it: 1, 2 or 4 copies in one
// lockstep on this thread, their quiet cycles in the lane of engine/cycle_lane.h (lane 1) or
// every cycle through CycleStep (lane 0, the engine without the lane). ns_per_cycle counts the
// cycles of all copies; divide the lane's by the steps' for what the lane gains. The copies must
// end with the bits of the run alone.
void BM_SurfaceCrackSamplesInLockstep(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const bool lane = bench.range(1) != 0;
  kavro::State prepared = SurfaceCrackRun(300.0f, 2);
  kavro::State alone = prepared;
  alone.run.quietCycleLane = false;
  NullEngineHooks aloneHooks;
  IntegrateCrackGrowth(alone, aloneHooks);
  prepared.run.quietCycleLane = lane;
  std::int64_t cycles = 0;
  std::vector<kavro::State> states;
  std::vector<NullEngineHooks> hooks(static_cast<std::size_t>(count));
  for (auto _ : bench) {
    bench.PauseTiming();
    states.assign(static_cast<std::size_t>(count), prepared);
    bench.ResumeTiming();
    RunInLockstep(count, [&](int i) {
      const auto k = static_cast<std::size_t>(i);
      IntegrateCrackGrowth(states[k], hooks[k]);
    });
    for (const kavro::State& s : states) {
      cycles += s.run.cycleCounter;
      if (s.result.crackDepth != alone.result.crackDepth ||
          s.result.crackLength != alone.result.crackLength ||
          s.run.cycleCounter != alone.run.cycleCounter) {
        bench.SkipWithError("a copy did not end as the run alone");
        return;
      }
    }
  }
  ReportCycles(bench, cycles);
}
BENCHMARK(BM_SurfaceCrackSamplesInLockstep)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The crack of the runs above, as the bare loops grow it: depth a and half length c (mm).
struct BareCrack {
  double a = 0.5;
  double c = 0.5;
};
constexpr double kThickness = 20.0;
constexpr double kHalfWidth = 200.0;
constexpr double kFinalDepth = 5.0;
constexpr double kParisC = 6.9e-12;  // m per cycle, MPa sqrt(m)
constexpr double kParisN = 3.0;
constexpr double kThreshold = 2.0;

// One cycle of range `range` (MPa) with the geometry factors fA, fB; false once the crack is
// through the final depth.
bool ParisCycle(BareCrack& crack, double range, double fA, double fB) {
  const double root = std::sqrt(std::numbers::pi * crack.a / 1000.0);
  const double dkA = range * fA * root;
  const double dkB = range * fB * root;
  if (dkA >= kThreshold) crack.a += 1000.0 * kParisC * std::pow(dkA, kParisN);
  if (dkB >= kThreshold) crack.c += 1000.0 * kParisC * std::pow(dkB, kParisN);
  return crack.a < kFinalDepth;
}

template <class Cycle>
void RunBareLoop(benchmark::State& bench, Cycle cycle) {
  std::int64_t cycles = 0;
  for (auto _ : bench) {
    BareCrack crack;
    benchmark::DoNotOptimize(crack);
    while (cycle(crack)) ++cycles;
    ++cycles;
    benchmark::DoNotOptimize(crack.a);
  }
  ReportCycles(bench, cycles);
}

// Two rows: S = 1 - 0.5 x/t = 0.75 + 0.25 (1 - 2 x/t), K = (0.75 F + 0.25 H F) S sqrt(pi a / Q).
void BM_BareNewmanRajuParis(benchmark::State& bench) {
  const double range = static_cast<double>(bench.range(0));
  RunBareLoop(bench, [range](BareCrack& crack) {
    using namespace extlib::sif;
    const double aOverC = std::min(crack.a / crack.c, 2.0);
    const double aOverT = std::min(crack.a / kThickness, 0.9);
    const double cOverB = std::min(crack.c / kHalfWidth, 1.0);
    const CrackFactors f = SurfaceCrackFactors(aOverC, aOverT, cOverB);
    const double rootQ = std::sqrt(f.q);
    // 0.75 G0 + 0.25 H G0 with H G0 = G0 - 2 (a/t) G1.
    const double fA = (f.deepest.g0 - 0.5 * aOverT * f.deepest.g1) / rootQ;
    const double fB = (f.surface.g0 - 0.5 * aOverT * f.surface.g1) / rootQ;
    return ParisCycle(crack, range, fA, fB);
  });
}
BENCHMARK(BM_BareNewmanRajuParis)->Arg(300)->Unit(benchmark::kMillisecond);

// The two-row floor written tight: the same Newman-Raju (1981, 1984) factors at A (phi = pi/2)
// and B (phi = 0) with every term the two points share computed once a cycle, the angle
// functions and sin^p reduced to their values at those two angles, and the powers that a
// product or a square root gives written so. Only Q's exponent 1.65 keeps a pow. The engine's
// cycle is measured against this loop.
struct PointPair {
  double deepest;
  double surface;
};
PointPair TightNewmanRajuFactors(const BareCrack& crack) {
  const double aOverC = std::min(crack.a / crack.c, 2.0);
  const double aOverT = std::min(crack.a / kThickness, 0.9);
  const double cOverB = std::min(crack.c / kHalfWidth, 1.0);
  const double at2 = aOverT * aOverT;
  double m1, m2, m3, gSurface, angleDeepest, angleSurface, slopeDeepest, slopeSurface, r;
  if (aOverC <= 1.0) {
    r = aOverC;
    const double one = 1.0 - aOverC;
    const double p3 = one * one * one;
    const double p6 = p3 * p3;
    const double p12 = p6 * p6;
    const double rootR = std::sqrt(aOverC);
    m1 = 1.13 - 0.09 * aOverC;
    m2 = -0.54 + 0.89 / (0.2 + aOverC);
    m3 = 0.5 - 1.0 / (0.65 + aOverC) + 14.0 * p12 * p12;
    gSurface = 1.0 + 0.1 + 0.35 * at2;
    angleDeepest = 1.0;
    angleSurface = rootR;
    slopeSurface = 0.34 + 0.11 * aOverC;
    const double g1 = -1.22 - 0.12 * aOverC;
    const double g2 = 0.55 - 1.05 * std::sqrt(aOverC * rootR) + 0.47 * aOverC * rootR;
    slopeDeepest = -(g1 + g2 * aOverT);
  } else {
    r = 1.0 / aOverC;
    const double rootR = std::sqrt(r);
    const double r4 = r * r * r * r;
    const double r075 = std::sqrt(r * rootR);
    const double r15 = r * rootR;
    m1 = rootR * (1.0 + 0.04 * r);
    m2 = 0.2 * r4;
    m3 = -0.11 * r4;
    gSurface = 1.0 + 0.1 + 0.35 * r * at2;
    angleDeepest = rootR;
    angleSurface = 1.0;
    slopeSurface = -((-0.04 - 0.41 * r) + (0.55 - 1.93 * r075 + 1.38 * r15) * aOverT);
    slopeDeepest = -((-2.11 + 0.77 * r) + (0.55 - 0.72 * r075 + 0.14 * r15) * aOverT);
  }
  const double rootQ = std::sqrt(1.0 + 1.464 * std::pow(r, 1.65));
  const double fw = 1.0 / std::sqrt(std::cos(std::numbers::pi / 2 * cOverB * std::sqrt(aOverT)));
  const double common = (m1 + m2 * at2 + m3 * at2 * at2) * fw / rootQ;
  // S = 0.75 tension + 0.25 bending; H = 1 - (a/t) slope.
  return {(0.75 + 0.25 * (1.0 - aOverT * slopeDeepest)) * common * angleDeepest,
          (0.75 + 0.25 * (1.0 - aOverT * slopeSurface)) * common * gSurface * angleSurface};
}

// The Paris cycle with the cube written as a product and sqrt(pi / 1000) taken out.
bool TightParisCycle(BareCrack& crack, double range, const PointPair& f) {
  static const double kRootPiPerMetre = std::sqrt(std::numbers::pi / 1000.0);
  const double root = range * kRootPiPerMetre * std::sqrt(crack.a);
  const double dkA = f.deepest * root;
  const double dkB = f.surface * root;
  if (dkA >= kThreshold) crack.a += 1000.0 * kParisC * dkA * dkA * dkA;
  if (dkB >= kThreshold) crack.c += 1000.0 * kParisC * dkB * dkB * dkB;
  return crack.a < kFinalDepth;
}

void BM_TightNewmanRajuParis(benchmark::State& bench) {
  const double range = static_cast<double>(bench.range(0));
  RunBareLoop(bench, [range](BareCrack& crack) {
    return TightParisCycle(crack, range, TightNewmanRajuFactors(crack));
  });
}
BENCHMARK(BM_TightNewmanRajuParis)->Arg(300)->Unit(benchmark::kMillisecond);

// Two rows through the library's trusted entry (the 2-row table of the engine run, relative to
// t) and the Paris law as the engine's cycle takes it: K per unit stress times the range, the
// growth C 1000 dK^n with the pow of the law, a/c from the grown crack.
void BM_LibraryParis(benchmark::State& bench) {
  const double range = static_cast<double>(bench.range(0));
  static const double x[2] = {0.0, 1.0};
  static const double stress[2] = {1.0, 0.5};
  const extlib::sif::TrustedEntry entry =
      extlib::sif::TrustedEntryOf(extlib::sif::Solution::kSemEllPlate);
  RunBareLoop(bench, [range, entry](BareCrack& crack) {
    double kA, fA, kB, fB;
    entry(crack.a, crack.a / crack.c, kThickness, kHalfWidth, kA, fA, kB, fB, x, stress, 2, 1, 0);
    const double dkA = range * kA;
    const double dkB = range * kB;
    if (dkA >= kThreshold) crack.a += kParisC * 1000.0 * std::pow(dkA, kParisN);
    if (dkB >= kThreshold) crack.c += kParisC * 1000.0 * std::pow(dkB, kParisN);
    return crack.a < kFinalDepth;
  });
}
BENCHMARK(BM_LibraryParis)->Arg(300)->Unit(benchmark::kMillisecond);

// 150 rows: the table of the engine run, both points by the weight functions.
void BM_BareWeightFunctionParis(benchmark::State& bench) {
  const double range = static_cast<double>(bench.range(0));
  constexpr int kRows = 150;
  static double x[kRows];
  static double stress[kRows];
  for (int i = 0; i < kRows; ++i) {
    const double rel = i / static_cast<double>(kRows - 1);
    x[i] = rel;
    stress[i] = 1.0 - 0.5 * rel + 0.2 * std::exp(-30.0 * rel);
  }
  const extlib::sif::StressTable table{x, stress, kRows, kThickness};
  RunBareLoop(bench, [range, &table](BareCrack& crack) {
    const double aOverC = std::min(crack.a / crack.c, 2.0);
    const double aOverT = std::min(crack.a / kThickness, 0.9);
    const double cOverB = std::min(crack.c / kHalfWidth, 1.0);
    const extlib::sif::SurfaceCrackPointFactors f =
        extlib::sif::SurfaceCrackBothPoints(crack.a, aOverC, aOverT, cOverB, table);
    return ParisCycle(crack, range, f.deepest, f.surface);
  });
}
BENCHMARK(BM_BareWeightFunctionParis)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
