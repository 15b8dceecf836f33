#include "kavro/engine/cycle_lane.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "extlib/sif/plate_solutions.h"
#include "extlib/sif/prepared_centre_crack.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/cycle_by_cycle.h"
#include "kavro/engine/growth_law_table.h"
#include "kavro/engine/range_power.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "common/numeric/swap_values.h"

namespace kavro::engine {

namespace {

// The values of a cycle at point B that the records keep (GrowthPointValues without the
// crack-tip model's, which a run without "KQ" leaves as they are).
struct PointB {
  double kmax = 0, kmin = 0, kres = 0, deltaK = 0, deltaKLoad = 0, ktot = 0, ratio = 0;
};

// What a cycle of a run changes, and the values of its last cycle that the records keep.
struct Moving {
  std::int32_t index = 0;     // IntegratorState::sequenceIndex
  std::int64_t counter = 0;   // RunState::cycleCounter
  double progress = 0;        // IntegratorState::progressCycles
  double trueDepth = 0;
  double trueLength = 0;
  double finalAspectRatio = 0;  // a welded joint's; for any other crack Store forms it
  double crackLength = 0;     // the result's c
  double a = 0;               // the result's a
  float cycleMin = 0;
  float cycleMax = 0;
  double kmax = 0, kmin = 0, kres = 0, deltaK = 0, deltaKLoad = 0, ktot = 0, ratio = 0;
  // A crack with a point B only: the result's a/c and the values at B.
  double aspectRatio = 0;
  PointB b{};
};

// One run in the lane: what its cycles read, taken once, and what they change.
struct Lane {
  GrowthContext* g = nullptr;
  const extlib::sif::PreparedCentreCrack* centre = nullptr;  // PreparedSif::WholeFaceCentreCrack
  // The sequence: through the reversals (h, its scaling factor s and the point ahead of the
  // pass), or through the cycle tables.
  bool reversals = false;
  const float* h = nullptr;
  std::size_t hSize = 0;
  float s = 1;
  float ahead = 0;
  float sign = 1;
  std::int32_t reversalLimit = 0;  // HasNextStep through the reversals: index below it
  const float* range = nullptr;
  const float* mean = nullptr;
  std::size_t tableSize = 0;
  std::int32_t cyclesPerBlock = 0;
  // The step's factors and options.
  double appliedScale = 1;
  double appliedDivisor = 1;
  double span = 0;  // Smax of the loading - Smin,eff: the range of the whole loading
  float fres = 1;
  double sifFactor = 1;
  bool neglectMean = false;
  std::int16_t meanStress = 0;
  std::int16_t law = 0;
  bool neglectThreshold = false;
  float kth = 0;
  bool constantKind = false;
  LawConstants constants{};
  std::int32_t stepCycles = 1;
  bool retry = false;
  double period = 0;
  bool drawsProgress = false;
  bool welded = false;
  double aspectRatio = 0;  // the result's a/c as the run came in
  float kc = 0;
  bool neglectToughness = false;
  double finalCrack = 0;
  // A crack with a point B (a surface crack, a corner crack, a two-point crack in a cylinder):
  // B is loaded, grown and kept at every cycle, and the crack's shape tested.
  bool pointB = false;
  bool plate = false;
  double minAspectRatio = 0;
  // A crack without one: point B as every cycle leaves it (its applied values are those of the
  // step before).
  GrowthPointValues b{};
  bool bFinite = true;
  Moving m{};
};

void Load(Lane& l, GrowthContext& g) {
  CrackRecords& state = g.state;
  const RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  const loading::SelectedLoading& loading = state.loading;
  l.g = &g;
  l.centre = g.sifSolution.WholeFaceCentreCrack(state);
  l.reversals = CountsReversals(state);
  if (l.reversals) {
    const common::loadingdb::StressHistory& sequence = PassSequence(state);
    l.h = sequence.values.data();
    l.hSize = sequence.values.size();
    l.reversalLimit =
        (RainflowPointCount(state.problem, loading, sequence) - 2) - it.startOffset;
  } else {
    const common::loadingdb::StressHistory& tables = PassCycleTables(state);
    l.range = tables.cycleRange.data();
    l.mean = tables.cycleMean.data();
    l.tableSize = std::min(tables.cycleRange.size(), tables.cycleMean.size());
  }
  l.s = loading.scaleFactor;
  l.ahead = it.aheadPoint;
  l.sign = it.loadingSign;
  l.cyclesPerBlock = run.cyclesPerBlock;

  l.appliedScale = static_cast<double>(state.mcs.scaleFactorInUse) * loading.loadingToStressFactor;
  l.appliedDivisor = it.appliedDivisor;
  l.span = static_cast<double>(loading.smax) - it.effectiveMinimum;
  l.fres = it.residualFactor;
  l.sifFactor = state.geometry.sifFactor;
  l.neglectMean = state.problem.meanStress == option::kNeglect;
  l.meanStress = state.problem.meanStress;
  l.law = state.problem.growthLaw;
  l.neglectThreshold = NeglectThreshold(state);
  l.kth = state.constants.effectiveKth;
  l.constantKind = state.problem.loadingKind == loading_kind::kConstant;
  l.constants = StepLawConstants(g);
  l.stepCycles = it.stepCycles;
  l.retry = it.retry;
  l.period = (run.cyclesPerBlock < 10 ? 3.0 : 1.0) * run.cyclesPerBlock;
  l.drawsProgress = state.mcs.sampleCounter == 0;
  l.welded = state.geometry.category == geometry::category::kWeldedJoint;
  l.aspectRatio = state.result.aspectRatio;
  l.pointB = HasPointB(state.geometry);
  l.plate = state.geometry.category == geometry::category::kPlate;
  l.minAspectRatio = state.geometry.minAspectRatio;
  l.kc = state.constants.kc;
  l.neglectToughness = NeglectToughness(state);
  l.finalCrack = state.crack.finalCrack;

  // Point B of a quiet cycle (its SIF 0, so not loaded and its ratio not formed): the ranges of
  // CycleStep and the correction, from the applied values it keeps. The same at every cycle.
  GrowthPointValues& b = l.b;
  b = it.pointB;
  b.kq = 0;
  const double kb = 0.0;
  b.deltaK = b.kmax - b.kmin;
  if (b.kmin + b.kres < 0 && l.neglectMean) b.deltaK = b.kmax + b.kres;
  b.deltaKLoad = OverDivisor(l.appliedScale * l.span * kb, l.appliedDivisor);
  b.ktot = b.kmax + b.kres + b.kq;
  if (b.ktot > 0) {
    const double f = StressRatioCorrection(b.ratio, l.meanStress, l.law);
    b.deltaK = TimesFactor(b.deltaK, f);
    b.deltaKLoad = TimesFactor(b.deltaKLoad, f);
  } else {
    b.deltaK = 0;
  }
  l.bFinite = std::isfinite(b.ktot) && std::isfinite(b.deltaK);

  Moving& m = l.m;
  m.index = it.sequenceIndex;
  m.counter = run.cycleCounter;
  m.progress = it.progressCycles;
  m.trueDepth = it.trueDepth;
  m.trueLength = it.trueLength;
  m.finalAspectRatio = it.finalAspectRatio;
  m.crackLength = state.result.crackLength;
  m.a = state.result.crackDepth;
  m.aspectRatio = state.result.aspectRatio;
  const GrowthPointValues& B = it.pointB;
  m.b = {B.kmax, B.kmin, B.kres, B.deltaK, B.deltaKLoad, B.ktot, B.ratio};
}

// The records as the steps of the cycles made would have left them.
void Store(const Lane& l) {
  GrowthContext& g = *l.g;
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  const Moving& m = l.m;
  it.sequenceIndex = m.index;
  run.cycleCounter = m.counter;
  it.progressCycles = m.progress;
  it.trueDepth = m.trueDepth;
  it.trueLength = m.trueLength;
  // The last cycle's a/c of the true crack (FinishStep forms it at every cycle; no later cycle
  // reads it, so the lane divides once, on the last cycle's values).
  it.finalAspectRatio = l.welded ? m.finalAspectRatio : m.trueDepth / m.trueLength;
  state.result.crackLength = m.crackLength;
  state.result.crackDepth = m.a;
  it.cycleMin = m.cycleMin;
  it.cycleMax = m.cycleMax;
  GrowthPointValues& A = it.pointA;
  A.kmax = m.kmax;
  A.kmin = m.kmin;
  A.kres = m.kres;
  A.kq = 0;
  A.deltaK = m.deltaK;
  A.deltaKLoad = m.deltaKLoad;
  A.ktot = m.ktot;
  A.ratio = m.ratio;
  if (l.pointB) {
    state.result.aspectRatio = m.aspectRatio;
    GrowthPointValues& B = it.pointB;
    B.kmax = m.b.kmax;
    B.kmin = m.b.kmin;
    B.kres = m.b.kres;
    B.kq = 0;
    B.deltaK = m.b.deltaK;
    B.deltaKLoad = m.b.deltaKLoad;
    B.ktot = m.b.ktot;
    B.ratio = m.b.ratio;
  } else {
    it.pointB = l.b;
  }
  run.outcome = 1;
  // The SIF kept for an ungrown crack is that of a crack before these cycles.
  g.sifKept = false;
}

// A cycle of a run in stages, each stage of every run in turn (Advance): what one run's stage
// waits for, the stages of the other runs beside it fill. Each line is the operation of the
// step it names, on the same operands. A stage gives false when the cycle is not quiet; the
// later stages of such a cycle still run on its values (they read nothing by its index) and
// their results are dropped.

// What a cycle's stages hand on, besides its moving values.
struct CycleWork {
  double ka = 0;     // SIF at A per unit stress, with the geometry's factor
  double kaRes = 0;  // fres x KaResidual
  double kbApplied = 0;  // a crack with a point B: KbApplied, and fres x KbResidual
  double kbRes = 0;
  bool passes = false;
  bool passesB = false;
  double daA = 0;
  double dcB = 0;
  bool unstable = false;
  // The centre crack of PreparedSif: whether it takes the crack (PreparedCentreCrack::Takes),
  // its relative crack and the cosine of its width factor.
  bool centreTaken = false;
  double alpha = 0;
  double cosine = 0;
};

// CycleStep: the next cycle of the sequence (HasNextStep first).
[[gnu::always_inline]] inline bool NextCycle(const Lane& l, const Moving& c, Moving& n) {
  n.index = c.index;
  n.counter = c.counter;
  if (l.reversals) {
    if (!(n.index < l.reversalLimit)) return false;
    for (;;) {
      n.index += 2;
      n.counter += 2;
      const std::int32_t i = n.index;
      if (i >= 1 && static_cast<std::size_t>(i) < l.hSize) {
        const float before = i == 1 ? l.ahead : l.h[i - 1];
        if (l.sign * l.s * (l.h[i] - before) > 0) {
          n.cycleMin = l.s * before;
          n.cycleMax = l.s * l.h[i];
          return true;
        }
      }
      if (!(n.index < l.reversalLimit)) return false;
    }
  }
  if (!(n.index < l.cyclesPerBlock && static_cast<std::size_t>(n.index + 1) < l.tableSize)) {
    return false;
  }
  n.index += 1;
  n.counter += 1;
  const float range = l.range[n.index];
  const float mean = l.mean[n.index];
  n.cycleMin = mean - range / 2;
  n.cycleMax = mean + range / 2;
  if (l.sign < 0) common::numeric::SwapValues(n.cycleMin, n.cycleMax);
  return true;
}

// EvaluateCrackSif without "KQ" (q = 1); the centre crack of PreparedSif::Evaluate in line, in
// two halves (CrackSifStart, CrackSifOf) about the cosine of its width factor, which
// CycleOfEach takes for every run of the group one after another.
[[gnu::always_inline]] inline void CrackSifStart(const Lane& l, const Moving& c, CycleWork& w) {
  w.centreTaken = false;
  if (l.centre == nullptr) return;
  // The solution reads a/c from the result: that of the cycle before (Store leaves the last
  // quiet cycle's there; AdvanceQuietCycles puts the first one's back after an error).
  const double aOverC = l.pointB ? c.aspectRatio : l.aspectRatio;
  w.centreTaken = l.centre->Takes(c.a, aOverC, w.alpha);
}
[[gnu::always_inline]] inline bool CrackSifOf(const Lane& l, const Moving& c, CycleWork& w) {
  double kaResidual, kaApplied, kbResidual, kbApplied, fa, fb;
  const double aOverC = l.pointB ? c.aspectRatio : l.aspectRatio;
  if (l.centre != nullptr) {
    ClearSifOutputs(kaResidual, kaApplied, kbResidual, kbApplied, fa, fb);
    if (!w.centreTaken) return false;  // the library's entry takes the crack
    l.centre->EvaluateWithCosine(c.a, w.alpha, w.cosine, kaApplied, fa, kbApplied, fb);
  } else {
    GrowthContext& g = *l.g;
    if (l.pointB) g.state.result.aspectRatio = aOverC;
    g.sifSolution.Evaluate(g.state, g.sif, c.a, kaResidual, kaApplied, kbResidual, kbApplied, fa,
                           fb);
  }
  const double q = 1;
  w.ka = TimesFactor(TimesFactor(kaApplied, l.sifFactor), q);
  w.kaRes = l.fres * kaResidual * q;
  if (l.pointB) {
    w.kbApplied = TimesFactor(kbApplied, q);
    w.kbRes = l.fres * kbResidual * q;
    return true;
  }
  return std::bit_cast<std::uint64_t>(kbApplied) == 0;  // else point B would be loaded
}

// CycleStep: the applied values, the ranges and totals at A; CorrectForStressRatio (a total
// maximum SIF that is not positive grows nothing: not quiet); the threshold of GrowthOfStep
// (steps of one cycle, not "Equiv. Stress").
[[gnu::always_inline]] inline bool RangesOf(const Lane& l, const Moving& c, Moving& n,
                                             CycleWork& w) {
  const auto applied = [&l](double stress, double perUnitStress) {
    return OverDivisor(l.appliedScale * stress * perUnitStress, l.appliedDivisor);
  };
  if (l.pointB) {
    // Point B as CycleStep takes it (before A, whose not quiet cycle returns early): its applied
    // values only when the cycle loads it, else those of the cycle before; the ratio formed
    // only with an applied SIF at B (q = 1, so kb is KbApplied).
    PointB& b = n.b;
    if (n.cycleMax * w.kbApplied > 0) {
      b.kmax = applied(n.cycleMax, w.kbApplied);
      b.kmin = applied(n.cycleMin, w.kbApplied);
      b.kres = w.kbRes;
    } else {
      b.kmax = c.b.kmax;
      b.kmin = c.b.kmin;
      b.kres = c.b.kres;
    }
    const double kqB = 0;
    b.deltaK = b.kmax - b.kmin;
    if (b.kmin + b.kres < 0 && l.neglectMean) b.deltaK = b.kmax + b.kres;
    b.deltaKLoad = applied(l.span, w.kbApplied);
    b.ktot = b.kmax + b.kres + kqB;
    b.ratio = c.b.ratio;
    if (b.ktot > 0) {
      if (w.kbApplied != 0) b.ratio = (b.kmin + b.kres) / b.ktot;
      const double f = StressRatioCorrection(b.ratio, l.meanStress, l.law);
      b.deltaK = TimesFactor(b.deltaK, f);
      b.deltaKLoad = TimesFactor(b.deltaKLoad, f);
    } else {
      b.deltaK = 0;
    }
    w.passesB = l.neglectThreshold || (static_cast<float>(b.deltaKLoad) >= l.kth &&
                                       (static_cast<float>(b.deltaK) >= l.kth || l.constantKind));
  }
  n.kmax = applied(n.cycleMax, w.ka);
  n.kmin = applied(n.cycleMin, w.ka);
  n.kres = w.kaRes;
  const double kq = 0;
  n.deltaK = n.kmax - n.kmin;
  if (n.kmin + n.kres < 0 && l.neglectMean) n.deltaK = n.kmax + n.kres;
  n.deltaKLoad = applied(l.span, w.ka);
  n.ktot = n.kmax + n.kres + kq;
  if (!(n.ktot > 0)) return false;
  n.ratio = (n.kmin + n.kres) / n.ktot;
  const double f = StressRatioCorrection(n.ratio, l.meanStress, l.law);
  n.deltaK = TimesFactor(n.deltaK, f);
  n.deltaKLoad = TimesFactor(n.deltaKLoad, f);
  w.passes = l.neglectThreshold || (static_cast<float>(n.deltaKLoad) >= l.kth &&
                                    (static_cast<float>(n.deltaK) >= l.kth || l.constantKind));
  return true;
}

// dK^n as RangePower forms it, the cube in line (kFused: by the fused multiply-add).
template <bool kFused>
struct LanePower {
  [[gnu::always_inline]] double operator()(double x, double n) const {
    return range_power_detail::RangePowerInLine<kFused>(x, n);
  }
};

// GrowthOfStep at A, and at B.
template <bool kFused>
[[gnu::always_inline]] inline void GrowthOf(const Lane& l, const Moving& n, CycleWork& w) {
  w.daA = 0;
  w.dcB = 0;
  w.unstable = false;
  if (w.passes) {
    const LawIncrement inc =
        GrowthLawIncrementWith(LanePower<kFused>{}, l.law, n.deltaK, n.ktot, n.ratio,
                               l.stepCycles, l.constants);
    w.daA = inc.da;
    w.unstable = inc.unstable;
  }
  if (l.pointB && w.passesB) {
    const LawIncrement inc =
        GrowthLawIncrementWith(LanePower<kFused>{}, l.law, n.b.deltaK, n.b.ktot, n.b.ratio,
                               l.stepCycles, l.constants);
    w.dcB = inc.da;
    w.unstable = w.unstable || inc.unstable;
  }
}

// FinishStep: the finite test, the cycle count, the progress bar, the crack update and the end
// tests (fracture and the final crack end the run).
[[gnu::always_inline]] inline bool FinishOf(const Lane& l, const Moving& c, Moving& n,
                                            const CycleWork& w) {
  const double daA = w.daA;
  const double dcB = w.dcB;
  const bool bFinite = l.pointB ? std::isfinite(n.b.ktot) && std::isfinite(n.b.deltaK) &&
                                      std::isfinite(dcB)
                                : l.bFinite;
  if (!(std::isfinite(n.ktot) && bFinite && std::isfinite(n.deltaK) && std::isfinite(daA))) {
    return false;
  }
  if (l.retry) n.counter += l.stepCycles;
  n.progress = c.progress + l.stepCycles;
  if (static_cast<float>(n.progress) >= static_cast<float>(l.period)) {
    if (l.drawsProgress) return false;  // the bar is drawn
    n.progress = 0;
  }
  n.trueDepth = c.trueDepth + daA;
  if (!l.welded) {
    n.trueLength = c.trueLength + dcB;  // a/c of the true crack: Store
    n.crackLength = c.crackLength + dcB;
  } else {
    n.trueLength = c.trueLength;
    n.finalAspectRatio = l.pointB ? c.aspectRatio : l.aspectRatio;
    n.crackLength = c.crackLength;
  }
  n.a = c.a + daA;
  const double ktotB = l.pointB ? n.b.ktot : l.b.ktot;
  const bool toughnessReached =
      static_cast<float>(n.ktot) >= l.kc || static_cast<float>(ktotB) >= l.kc;
  if (w.unstable || (toughnessReached && !l.neglectToughness)) return false;
  if (l.pointB) {
    // The crack's shape (EndsAfterStep): a/c out of the geometry's range ends the run.
    n.aspectRatio = n.a / n.crackLength;
    const double ratio = n.aspectRatio;
    const bool tooHigh = ratio > 1.0 && (ratio >= 2.0 || !l.plate);
    const bool tooLow = !(ratio > 1.0) && ratio < l.minAspectRatio;
    if (tooHigh || tooLow) return false;
  }
  return !(n.a >= l.finalCrack);
}

// Whether a Yield of one of the runs found a Break or a pause.
bool YieldAll(Lane* lanes, int count) {
  bool stop = false;
  for (int k = 0; k < count; ++k) {
    CrackRecords& state = lanes[k].g->state;
    lanes[k].g->hooks.Yield();
    stop = stop || state.run.breakFlag || state.run.pauseFlag;
  }
  return stop;
}

// One cycle of each of the K runs, from `c` into `n` (every value of `n` that a cycle changes
// written); false, with `notQuiet` set, when the cycle of one of them is not quiet.
template <int K, bool kFused>
[[gnu::always_inline]] inline bool CycleOfEach(const Lane* lanes, const Moving* c, Moving* n,
                                               unsigned& notQuiet) {
  CycleWork work[K];
  bool quiet[K];
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) quiet[k] = NextCycle(lanes[k], c[k], n[k]);
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) CrackSifStart(lanes[k], c[k], work[k]);
  // The cosines one after another, each from its run's values in memory: a call makes the
  // caller keep its values in memory across it (every vector register is the caller's to save),
  // so here no run's values wait in registers across the calls, and the steps after the cosine
  // of every run go side by side.
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) {
    if (work[k].centreTaken) {
      work[k].cosine = std::cos(extlib::sif::CentreCrackWidthAngle(work[k].alpha));
    }
  }
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) quiet[k] = CrackSifOf(lanes[k], c[k], work[k]) && quiet[k];
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) quiet[k] = RangesOf(lanes[k], c[k], n[k], work[k]) && quiet[k];
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) GrowthOf<kFused>(lanes[k], n[k], work[k]);
  unsigned stopped = 0;
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) {
    if (!(FinishOf(lanes[k], c[k], n[k], work[k]) && quiet[k])) stopped |= 1u << k;
  }
  notQuiet = stopped;
  return stopped == 0;
}

// The cycles of the K runs in turn from one set of moving values to the other (no copy between
// cycles), until a cycle is not quiet, `limit` cycles or a Yield finds a Break or a pause.
template <int K, bool kFused>
[[gnu::always_inline]] inline std::int64_t Advance(Lane* lanes, std::int64_t limit,
                                                   std::int64_t yieldInterval,
                                                   unsigned& notQuiet) {
  Moving even[K], odd[K];
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) even[k] = lanes[k].m;
  std::int64_t made = 0;
  std::int64_t sinceYield = 0;
  // Whether the next Yield is due and found a reason to stop.
  const auto yieldStops = [&] {
    if (++sinceYield != yieldInterval) return false;
    sinceYield = 0;
    return YieldAll(lanes, K);
  };
  const Moving* last = even;
  for (;;) {
    if (made >= limit || !CycleOfEach<K, kFused>(lanes, even, odd, notQuiet)) break;
    ++made;
    last = odd;
    if (yieldStops()) break;
    if (made >= limit || !CycleOfEach<K, kFused>(lanes, odd, even, notQuiet)) break;
    ++made;
    last = even;
    if (yieldStops()) break;
  }
#pragma GCC unroll 4
  for (int k = 0; k < K; ++k) lanes[k].m = last[k];
  return made;
}

// The lane's loop in two copies, chosen once (HasFusedMultiplyAdd): one compiled for the
// processor's FMA, whose cube is formed in line with it, and one for any x86-64 processor, with
// Dekker's products. Either way every cycle keeps the values of the K runs in registers: no call
// but the cosine of the centre crack's width factor (and pow where the cube leaves it to pow).
// The copy with the FMA contracts no product and sum of its own (the file is compiled with
// -ffp-contract=off): every other operation is that of CycleStep, as in the other copy.
template <int K>
__attribute__((target("fma"))) std::int64_t AdvanceFused(Lane* lanes, std::int64_t limit,
                                                        std::int64_t yieldInterval,
                                                        unsigned& notQuiet) {
  return Advance<K, true>(lanes, limit, yieldInterval, notQuiet);
}
template <int K>
std::int64_t AdvanceBaseline(Lane* lanes, std::int64_t limit, std::int64_t yieldInterval,
                             unsigned& notQuiet) {
  return Advance<K, false>(lanes, limit, yieldInterval, notQuiet);
}
std::atomic<bool> gBaselineCopyOnly{false};  // SetLaneBaselineCopyOnly

template <int K>
std::int64_t AdvanceEither(Lane* lanes, std::int64_t limit, std::int64_t yieldInterval,
                           unsigned& notQuiet) {
  return range_power_detail::HasFusedMultiplyAdd() &&
                 !gBaselineCopyOnly.load(std::memory_order_relaxed)
             ? AdvanceFused<K>(lanes, limit, yieldInterval, notQuiet)
             : AdvanceBaseline<K>(lanes, limit, yieldInterval, notQuiet);
}

}  // namespace

bool LaneTakes(const GrowthContext& g) {
  const CrackRecords& state = g.state;
  if (!state.run.quietCycleLane) return false;
  const ProblemDefinition& problem = state.problem;
  const RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  const bool segmented = GrowthLaw(problem.growthLaw).segmented;
  return problem.growthMode == growth_mode::kCycleByCycle && problem.kqOption != 1 &&
         problem.loadingOption != loading_option::kEquivalent && !it.equivalentSaved &&
         it.stepCycles == 1 && state.geometry.category != geometry::category::kEmbedded &&
         g.sifSolution.DependsOnCrackAlone() && !segmented && problem.finalLifeMode == 0 &&
         it.growthCheckArmed == 0 && !AnResultsFileActive(state) && !run.pauseFlag &&
         !run.breakFlag && !(state.mcs.sampleCounter == 0 && g.showsRunningLine) &&
         g.hooks.YieldInterval() > 1;
}

std::int64_t AdvanceQuietCycles(GrowthContext* const* runs, int count, std::int64_t limit,
                                unsigned& notQuiet) {
  notQuiet = 0;
  if (count < 1 || count > kMostLaneRuns || limit <= 0) return 0;
  Lane lanes[kMostLaneRuns];
  std::int64_t yieldInterval = limit;
  for (int k = 0; k < count; ++k) {
    Load(lanes[k], *runs[k]);
    yieldInterval = std::min<std::int64_t>(yieldInterval, runs[k]->hooks.YieldInterval());
  }
  std::int64_t made = 0;
  try {
  switch (count) {
    case 1:
      made = AdvanceEither<1>(lanes, limit, yieldInterval, notQuiet);
      break;
    case 2:
      made = AdvanceEither<2>(lanes, limit, yieldInterval, notQuiet);
      break;
    case 3:
      made = AdvanceEither<3>(lanes, limit, yieldInterval, notQuiet);
      break;
    default:
      made = AdvanceEither<4>(lanes, limit, yieldInterval, notQuiet);
      break;
  }
  } catch (...) {
    // An SIF solution that throws: the cycles are made again through CycleStep, where the
    // error ends its own run. A crack with a point B gets back the a/c it came in with.
    for (int k = 0; k < count; ++k) {
      if (lanes[k].pointB) runs[k]->state.result.aspectRatio = lanes[k].aspectRatio;
    }
    notQuiet = (1u << count) - 1;
    return 0;
  }
  if (made > 0) {
    for (int k = 0; k < count; ++k) Store(lanes[k]);
  }
  return made;
}

void SetLaneBaselineCopyOnly(bool only) {
  gBaselineCopyOnly.store(only, std::memory_order_relaxed);
}

bool MakeQuietCycles(GrowthContext* const* runs, int* rest, int count) {
  // No bound on a stretch but the end of the pass and the run.
  constexpr std::int64_t kNoLimit = std::int64_t{1} << 60;
  GrowthContext* group[kMostLaneRuns];
  int member[kMostLaneRuns];
  int n = 0;
  bool made = false;
  for (int k = 0; k <= count; ++k) {
    if (k < count) {
      if (rest[k] > 0) {
        --rest[k];
        continue;
      }
      if (!LaneTakes(*runs[k])) {
        rest[k] = kLaneRestNotTaken;
        continue;
      }
      group[n] = runs[k];
      member[n] = k;
      if (++n < kMostLaneRuns) continue;
    }
    if (n == 0) continue;
    unsigned notQuiet = 0;
    if (AdvanceQuietCycles(group, n, kNoLimit, notQuiet) > 0) {
      made = true;
    } else {
      for (int j = 0; j < n; ++j) {
        if ((notQuiet >> j) & 1u) rest[member[j]] = kLaneRest;
      }
    }
    n = 0;
  }
  return made;
}

}  // namespace kavro::engine
