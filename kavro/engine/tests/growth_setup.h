// Problems for the crack-growth integrator, set up the way the analysis pass hands them over:
// the cycles per block set, a constant amplitude or spectrum written out as a reversal
// sequence and the loading kind switched to "History". Used by the engine tests and the
// integrator benchmark (no test framework here).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kavro/engine/growth_rate.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/state.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine::testing {

// What the analysis pass does before the integrator in "Cyc. by Cyc." or "Blk Repet.": the
// cycles per block by loading kind; a constant amplitude or spectrum expanded into reversals.
// For a history, state.history.values and recordPoints of the selected record must be set.
inline void PrepareGrowthPass(State& state) {
  ProblemDefinition& problem = state.problem;
  loading::SelectedLoading& loading = state.loading;
  common::loadingdb::StressHistory& history = state.history;
  RunState& run = state.run;
  run.breakFlag = false;
  run.pauseFlag = false;
  const int record = loading::RecordIndex(loading);
  switch (problem.loadingKind) {
    case loading_kind::kHistory:
      run.cyclesPerBlock = static_cast<std::int32_t>(
          platform::runtime::RoundHalfEven((loading.recordPoints[record] - 1) / 2.0));
      break;
    case loading_kind::kSpectrum:
      run.cyclesPerBlock = loading.recordVolume[record];
      loading.levelsInUse =
          static_cast<std::int16_t>(platform::runtime::RoundHalfEven(loading.recordLevels[record]));
      break;
    default:
      run.cyclesPerBlock = loading.blockCycles;
      loading.levelCycles[1] = loading.blockCycles;
      loading.levelsInUse = 1;
      break;
  }
  problem.savedLoadingKind = problem.loadingKind;
  if (problem.loadingKind > loading_kind::kHistory &&
      problem.growthMode < growth_mode::kDaIncrement) {
    const std::int32_t cycles =
        loading.recordVolume[record] > 0 ? loading.recordVolume[record] : loading.blockCycles;
    const std::size_t size = 2 * static_cast<std::size_t>(cycles) + 2;
    history.values.assign(size, 0.0f);
    SizeCycleTables(history, static_cast<std::int32_t>(size));
    ExpandSpectrumToReversals(problem, loading, history);
    problem.loadingKind = loading_kind::kHistory;
  }
}

// A constant amplitude from `smin` to `smax` (MPa), `blockCycles` cycles per block.
inline void SetConstantAmplitude(State& state, float smin, float smax,
                                 std::int32_t blockCycles = 500) {
  loading::SelectedLoading& loading = state.loading;
  state.problem.loadingKind = loading_kind::kConstant;
  loading.record = 0;
  loading.rangeMode = loading::range_mode::kMinimum;
  loading.range = smax - smin;
  loading.mean = smin;
  loading.smax = smax;
  loading.smin = smin;
  loading.levelValue[1] = 1.0f;
  loading.blockCycles = blockCycles;
}

// A stress history h[1..n] of record 1.
inline void SetHistory(State& state, const std::vector<float>& points) {
  state.problem.loadingKind = loading_kind::kHistory;
  state.loading.record = 1;
  const auto n = static_cast<std::int32_t>(points.size());
  state.loading.recordPoints[1] = n;
  state.history.values.assign(static_cast<std::size_t>(n) + 2, 0.0f);
  float smax = points.empty() ? 0.0f : points[0];
  float smin = smax;
  for (std::int32_t i = 0; i < n; ++i) {
    state.history.values[static_cast<std::size_t>(i) + 1] = points[static_cast<std::size_t>(i)];
    smax = std::max(smax, points[static_cast<std::size_t>(i)]);
    smin = std::min(smin, points[static_cast<std::size_t>(i)]);
  }
  state.history.pointCount = n;
  // The copy that the loading selection keeps, index for index with the sequence.
  state.history.pristine = state.history.values;
  SizeCycleTables(state.history, n);
  state.loading.smax = smax;
  state.loading.smin = smin;
}

// A single-segment Paris law da/dN = C dK^n (m per cycle, MPa*sqrt(m)) with threshold kth and
// toughness kc; the mean stress "Neglect", so that the range is not corrected.
inline void SetParisLaw(State& state, double c, float n, float kth = 2.0f, float kc = 100.0f) {
  state.problem.growthLaw = growth_law::kParis;
  state.problem.meanStress = option::kNeglect;
  material::FcgMaterialData& m = state.material;
  m.law = growth_law::kParis;
  m.segmentCount = 1;
  m.segmentC[1] = c;
  m.segmentN[1] = n;
  m.segmentK[1] = kth;
  state.constants.c = c;
  state.constants.n = n;
  state.constants.kth = kth;
  state.constants.kc = kc;
  SetEffectiveGrowthConstants(state.problem, state.material, state.constants);
}

// A growth run cycle by cycle with "Rev. - Rev." of a centre crack in a plate so wide that the
// finite-width correction is 1: K = S sqrt(pi a) for the uniform crack-loading table.
inline State CentreCrackProblem(double ai, double af) {
  State state;
  state.problem.target = target::kCrackGrowth;
  state.problem.growthMode = growth_mode::kCycleByCycle;
  state.problem.loadingOption = loading_option::kReversals;
  state.geometry.category = geometry::category::kPlate;
  state.geometry.crackCase = 3;
  state.geometry.width[1] = 1e6;
  state.geometry.committedWidth = 1e6;
  state.geometry.minCrackSize = 0.002;
  state.geometry.maxCrackSize = 100;
  state.geometry.sifFactor = 1;
  state.crack.initialCrack = ai;
  state.crack.finalCrack = af;
  state.crack.initialAspectRatio = 0;
  return state;
}

// A semi-elliptical surface crack in a plate of thickness t and half width w, under a linear
// crack-loading table falling from 1 at the surface to `backFace` at the back face.
inline State SurfaceCrackProblem(double ai, double af, double aOverC0, double t, double w,
                                 double backFace) {
  State state;
  state.problem.target = target::kCrackGrowth;
  state.problem.growthMode = growth_mode::kCycleByCycle;
  state.problem.loadingOption = loading_option::kReversals;
  state.geometry.category = geometry::category::kPlate;
  state.geometry.crackCase = 1;
  state.geometry.thickness[1] = t;
  state.geometry.width[1] = w;
  state.geometry.committedThickness = t;
  state.geometry.committedWidth = w;
  state.geometry.minCrackSize = 0.002;
  state.geometry.maxCrackSize = 0.8 * t;
  state.geometry.minAspectRatio = 0.1;
  state.geometry.sifFactor = 1;
  state.tables.crackLoadingX = {};
  state.tables.crackLoadingS = {};
  state.tables.crackLoadingX[1] = 0.0;
  state.tables.crackLoadingS[1] = 1.0;
  state.tables.crackLoadingX[2] = 1.0;
  state.tables.crackLoadingS[2] = backFace;
  state.tables.crackLoadingS[0] = 1.0;
  state.tables.crackLoadingCount = 2;
  state.tables.crackLoadingCoordinateMode = crackload::mode::kRelative;
  state.tables.crackLoadingStressMode = crackload::mode::kRelative;
  state.crack.initialCrack = ai;
  state.crack.finalCrack = af;
  state.crack.initialAspectRatio = aOverC0;
  return state;
}

}  // namespace kavro::engine::testing
