// The pieces of a crack-growth step that every growth mode shares: the SIF evaluation at a
// crack depth, the mean-stress correction, the growth of a step at both crack-front points,
// and the end of a step (overshoot retry, crack update, end tests, running display, Break,
// results-file row, Pause). The cycle-by-cycle mode (cycle_by_cycle.h) is built from them; the
// block-repetition and da-increment modes use the same pieces for their steps.
//
// Symbols: Ka and Kb are the applied SIF per unit stress at the deepest point A and the surface
// point B, with the load unit of the geometry and the KQ factor; a stress S of the loading gives
// m k S Ka / fcl, with m the loading multiplier of the sample, k the stress factor of the
// loading and fcl the divisor of the crack-loading table.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "kavro/engine/calc_k.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records/crack_records.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine {

// The SIF of the crack at one depth.
struct CrackSif {
  // As CalcK gives them.
  double kaResidual = 0;
  double kaApplied = 0;
  double kbResidual = 0;
  double kbApplied = 0;
  double fa = 0;
  double fb = 0;
  double q = 1;      // KQ factor 1 + 0.5 sqrt(r / a) with the "KQ" option, else 1
  double ka = 0;     // KaApplied x load factor x q
  double kb = 0;     // KbApplied x q
  double kaRes = 0;  // fres x KaResidual x q
  double kbRes = 0;  // fres x KbResidual x q
};

// Everything a growth run works with.
struct GrowthContext {
  CrackRecords& state;
  EngineHooks& hooks;
  const SifLibrary& sif;
  ResidualModelLibrary& models;
  // The SIF solution of the crack, set up at the start of the run (or of its continuation).
  PreparedSif sifSolution{};
  // The step's working law constants Cw, nw and gamma_w: copied from the effective C, n and
  // gamma/p at every call of the integrator; the segment lookup of the two-parameter and
  // custom laws replaces them.
  double workingC = 0;
  double workingN = 0;
  double workingGamma = 0;
  // The running line of the last step whose line was kept rather than painted
  // (RefreshRunningDisplay); painted by FlushRunningDisplay.
  struct RunningLineValues {
    std::int32_t blockCounter = 0;
    std::int64_t column = 0;
    double depth = 0;
    double aspectRatio = 0;
  };
  // Whether the hooks show the running line (EngineHooks::ShowsRunningLine), asked once.
  bool showsRunningLine = hooks.ShowsRunningLine();
  bool runningLineKept = false;
  RunningLineValues keptRunningLine{};
  // The SIF of the last crack evaluated (EvaluateCrackSif), with the bits of its depth and
  // aspect ratio: a cycle that did not grow the crack leaves it where the next cycle evaluates
  // it again.
  bool sifKept = false;
  std::uint64_t keptDepthBits = 0;
  std::uint64_t keptAspectRatioBits = 0;
  CrackSif keptSif{};
};

// Copies the effective C, the working n and the material's gamma/p into the working values.
void CopyWorkingLawConstants(GrowthContext& g);


// x f and x / d, bit for bit, without the operation when f or d is exactly 1 (x itself is then
// the result): the SIF factors of most runs are 1, and each of them would otherwise lengthen the
// chain from one cycle's crack to the next by a multiplication or a division.
inline double TimesFactor(double x, double f) { return f == 1.0 ? x : x * f; }
inline double OverDivisor(double x, double d) { return d == 1.0 ? x : x / d; }

// CalcK at depth a (mm) and the factors above. fres and fcl are those of the run (integrator
// state). Asked at every cycle, so defined here.
//
// The pieces of a cycle are inlined by force (this one, GrowthOfStep, FinishStep and
// EndsAfterStep): within the cycle the SIF, the range, the growth and the new crack then stay in
// registers. Through calls they would pass memory at every hand-over, and each cycle waits for
// the crack of the one before, so every hand-over lengthens every cycle.
[[gnu::always_inline]] inline CrackSif EvaluateCrackSif(GrowthContext& g, double a) {
  CrackRecords& state = g.state;
  const IntegratorState& it = state.run.integrator;
  // A solution that depends on the crack alone gives, for the same bits of a and a/c, the same
  // bits again (the factors below are those of the run): a crack a cycle did not grow (below
  // the threshold, a pair skipped) is evaluated once. Within one call of the integrator, whose
  // context is made afresh at every call.
  const bool pure = g.sifSolution.DependsOnCrackAlone();
  const std::uint64_t depthBits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t ratioBits = std::bit_cast<std::uint64_t>(state.result.aspectRatio);
  if (pure && g.sifKept && depthBits == g.keptDepthBits && ratioBits == g.keptAspectRatioBits) {
    return g.keptSif;
  }
  // The library's outputs go to plain locals and the result is built from them at the end: a
  // CrackSif whose members the call writes through references would first be cleared whole
  // (a block store the processor runs slowly) only to be overwritten.
  double kaResidual, kaApplied, kbResidual, kbApplied, fa, fb;
  g.sifSolution.Evaluate(state, g.sif, a, kaResidual, kaApplied, kbResidual, kbApplied, fa, fb);
  double q = 1;
  if (state.problem.kqOption == 1 && a > 0) {
    q = 1.0 + 0.5 * std::sqrt(state.material.kqLength / a);
  }
  const CrackSif sif{kaResidual,
                     kaApplied,
                     kbResidual,
                     kbApplied,
                     fa,
                     fb,
                     q,
                     TimesFactor(TimesFactor(kaApplied, state.geometry.sifFactor), q),
                     TimesFactor(kbApplied, q),
                     it.residualFactor * kaResidual * q,
                     it.residualFactor * kbResidual * q};
  if (pure) {
    g.sifKept = true;
    g.keptDepthBits = depthBits;
    g.keptAspectRatioBits = ratioBits;
    g.keptSif = sif;
  }
  return sif;
}

// m k S K / fcl: the applied SIF of stress S for the SIF per unit stress K.
double AppliedSif(const CrackRecords& state, double stress, double perUnitStress);

// The mean-stress correction of a point after its totals are formed: with a positive total
// maximum SIF the outcome becomes 1, R = (kmin + kres) / ktot (only when `formRatio`; otherwise
// R of the step before stands), and deltaK and deltaKLoad are multiplied by the correction of
// StressRatioCorrection; otherwise deltaK becomes 0.
// Asked at every cycle, so defined here with GrowthOfStep below.
inline void CorrectForStressRatio(CrackRecords& state, GrowthPointValues& point, bool formRatio) {
  if (point.ktot > 0) {
    state.run.outcome = 1;
    if (formRatio) point.ratio = (point.kmin + point.kres) / point.ktot;
    const double f =
        StressRatioCorrection(point.ratio, state.problem.meanStress, state.problem.growthLaw);
    point.deltaK = TimesFactor(point.deltaK, f);
    point.deltaKLoad = TimesFactor(point.deltaKLoad, f);
  } else {
    point.deltaK = 0;
  }
}

// The law constants of a step: the working C and n (the segment's, once a segment lookup has
// set them) with the run's constants.
inline LawConstants StepLawConstants(const GrowthContext& g) {
  const CrackRecords& state = g.state;
  LawConstants constants;
  constants.c = g.workingC;
  constants.n = g.workingN;
  constants.effectiveC = state.constants.effectiveC;
  constants.exponent = state.constants.n;
  // gamma/p of the first segment: the material's gamma/p, which the segment lookup scales for
  // the other segments.
  constants.gamma1 = state.material.gamma;
  constants.kc = state.constants.kc;
  return constants;
}

namespace step_detail {

// Whether a point grows in this step: the threshold tests of the step.
inline bool PassesThreshold(const GrowthContext& g, const GrowthPointValues& p) {
  const CrackRecords& state = g.state;
  if (NeglectThreshold(state)) return true;
  const float kth = state.constants.effectiveKth;
  if (!(static_cast<float>(p.deltaKLoad) >= kth)) return false;
  return static_cast<float>(p.deltaK) >= kth || state.run.integrator.stepCycles != 1 ||
         state.problem.loadingOption == loading_option::kEquivalent ||
         state.problem.loadingKind == loading_kind::kConstant;
}

// The growth of one point with the step's law constants, which the two-parameter and custom
// laws first set to the segment of the point's range.
inline LawIncrement PointIncrement(GrowthContext& g, const GrowthPointValues& p,
                                   LawConstants& constants) {
  const CrackRecords& state = g.state;
  if (GrowthLaw(state.problem.growthLaw).segmented) {
    const GrowthRateSegment segment = GetGrowthRateSegment(
        static_cast<float>(p.deltaK), state.problem, state.material, state.constants);
    g.workingC = segment.c;
    g.workingN = segment.n;
    g.workingGamma = segment.gamma;
    constants.c = g.workingC;
    constants.n = g.workingN;
  }
  return GrowthLawIncrement(state.problem.growthLaw, p.deltaK, p.ktot, p.ratio,
                            state.run.integrator.stepCycles, constants);
}

}  // namespace step_detail

// The growth of one step of N = IntegratorState::stepCycles cycles at A and (cracks with a point
// B) at B, from the point values of the integrator state: a point grows only when its range of
// the whole loading reaches the effective Kth and, in addition, its range does or N is not 1 or
// the loading is an equivalent or constant amplitude ("Neglect the Threshold" lifts both tests;
// ranges are compared in single precision). The two-parameter and custom laws first take the
// constants of the segment of the point's range.
[[gnu::always_inline]] inline StepGrowth GrowthOfStep(GrowthContext& g) {
  const IntegratorState& it = g.state.run.integrator;
  StepGrowth growth;
  LawConstants constants = StepLawConstants(g);
  if (step_detail::PassesThreshold(g, it.pointA)) {
    const LawIncrement inc = step_detail::PointIncrement(g, it.pointA, constants);
    growth.daA = inc.da;
    growth.unstable = growth.unstable || inc.unstable;
  }
  if (HasPointB(g.state.geometry) && step_detail::PassesThreshold(g, it.pointB)) {
    const LawIncrement inc = step_detail::PointIncrement(g, it.pointB, constants);
    growth.dcB = inc.da;
    growth.unstable = growth.unstable || inc.unstable;
  }
  return growth;
}

// What a step ended with.
enum class StepResult {
  kNext,     // the step is done; the next step or the end of the pass follows
  kPassEnd,  // the pass ended before a step could be made (skipped reversal pairs at its end)
  kEnd,      // the run ends: the end bookkeeping follows
  kPause,    // the run pauses: the integrator returns and can be resumed
};

// Everything after the growth of a step, in order: overshoot retry (outside final-life mode, a
// step of more than one cycle that takes a beyond 1.01 af is repeated with 0.99 N), the
// final-life test before the crack is advanced, the crack update and progress bar, the end
// tests of the step, the running display and Yield, Break, the results-file row and Pause. A
// step whose SIF or growth is not a finite number throws RuntimeError 6 (CheckStepIsFinite).
// Defined below with AdvanceProgress and AdvanceCrack: a cycle-by-cycle run finishes a step at
// every cycle.
inline StepResult FinishStep(GrowthContext& g, StepGrowth growth);

// The progress bar of a step: every (3 blocks when a block has fewer than 10 cycles, else 1
// block) of cycles, drawn with the total maximum SIF at A and B in the reference sample.
inline void AdvanceProgress(GrowthContext& g);
// The crack update of a step (true depth and length, aspect ratio, the result's crack).
inline void AdvanceCrack(CrackRecords& state, const StepGrowth& growth);

// The running display's line after a step (reference sample only). Within the first block,
// where a line comes every cycle, the display is throttled, not skipped: a line is painted when
// the hooks say it is due and kept otherwise, and the kept line is painted by
// FlushRunningDisplay.
void RefreshRunningDisplay(GrowthContext& g);

// Paints the kept running line, if any: at the end of the first block, at a Pause and at the end
// of the run (also one ended by an error), so that the screen at those moments shows the line
// of the last step, as if every line had been painted.
void FlushRunningDisplay(GrowthContext& g);

inline void AdvanceProgress(GrowthContext& g) {
  CrackRecords& state = g.state;
  IntegratorState& it = state.run.integrator;
  it.progressCycles += it.stepCycles;
  const std::int32_t perBlock = state.run.cyclesPerBlock;
  const double period = (perBlock < 10 ? 3.0 : 1.0) * perBlock;
  // Compared in single precision; reached rather than equalled, so that steps of many cycles
  // cannot jump past the period.
  if (static_cast<float>(it.progressCycles) >= static_cast<float>(period)) {
    if (state.mcs.sampleCounter == 0) {
      g.hooks.DrawGrowthProgress(static_cast<float>(it.pointA.ktot),
                                 static_cast<float>(it.pointB.ktot));
    }
    it.progressCycles = 0;
  }
}

inline void AdvanceCrack(CrackRecords& state, const StepGrowth& growth) {
  IntegratorState& it = state.run.integrator;
  CrackGrowthResult& result = state.result;
  it.trueDepth += growth.daA;
  if (state.geometry.category != geometry::category::kWeldedJoint) {
    it.trueLength += growth.dcB;
    it.finalAspectRatio = it.trueDepth / it.trueLength;
    result.crackLength += growth.dcB;
  } else {
    it.finalAspectRatio = result.aspectRatio;
  }
  result.crackDepth += growth.daA;
  if (state.geometry.category == geometry::category::kEmbedded) {
    // The embedded crack runs as the circle of the same area as an ellipse: the working radius
    // r, grown by daA and dcB, becomes sqrt((r + daA)(r + dcB)). The true semi-axes grow apart
    // beside it for the results file and the final aspect ratio; they do not set the radius.
    const double radius = std::sqrt(result.crackDepth * result.crackLength);
    result.crackDepth = radius;
    result.crackLength = radius;
  }
}

[[gnu::always_inline]] inline StepResult FinishStep(GrowthContext& g, StepGrowth growth) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  const bool finalLife = state.problem.finalLifeMode != 0;

  // Overshoot retry.
  if (!finalLife) {
    const double limit = 1.01 * state.crack.finalCrack;
    while (state.result.crackDepth + growth.daA > limit && it.stepCycles > 1) {
      if (it.stepCycles == run.cyclesPerBlock) run.cycleCounter -= it.stepCycles;
      it.stepCycles = static_cast<std::int32_t>(platform::runtime::Int(0.99 * it.stepCycles));
      it.retry = true;
      growth = GrowthOfStep(g);
    }
  } else if (EndsBeforeAdvance(state)) {
    return StepResult::kEnd;
  }

  CheckStepIsFinite(state, growth);

  // Cycle count, progress bar and crack update.
  if (it.retry) run.cycleCounter += it.stepCycles;
  AdvanceProgress(g);
  AdvanceCrack(state, growth);

  if (EndsAfterStep(state, g.hooks, growth)) return StepResult::kEnd;

  if (state.mcs.sampleCounter == 0 && g.showsRunningLine) RefreshRunningDisplay(g);
  g.hooks.Yield();
  if (run.breakFlag) {
    run.passCut = true;  // the crack had not reached its end
    return StepResult::kEnd;
  }
  WriteGrowthResultsRow(state, g.hooks);
  if (PausesAfterStep(state, g.hooks)) return StepResult::kPause;
  return StepResult::kNext;
}

}  // namespace kavro::engine
