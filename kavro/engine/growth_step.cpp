#include "kavro/engine/growth_step.h"

#include <cmath>

#include "kavro/engine/calc_k.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/growth_display.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/records.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine {

void CopyWorkingLawConstants(GrowthContext& g) {
  g.workingC = g.state.constants.effectiveC;
  g.workingN = g.state.constants.n;
  g.workingGamma = g.state.material.gamma;
}

double AppliedSif(const State& state, double stress, double perUnitStress) {
  return static_cast<double>(state.mcs.scaleFactorInUse) * state.loading.loadingToStressFactor *
         stress * perUnitStress / state.run.integrator.appliedDivisor;
}

namespace {

void PaintRunningLine(GrowthContext& g, const GrowthContext::RunningLineValues& v) {
  g.runningLineKept = false;
  g.hooks.ShowRunningLine(RunningDisplayLine(v.blockCounter, v.column, v.depth,
                                             HasPointB(g.state.geometry), v.aspectRatio,
                                             g.hooks.displayUnits()));
}

}  // namespace

void RefreshRunningDisplay(GrowthContext& g) {
  if (!g.hooks.ShowsRunningLine()) return;
  const State& state = g.state;
  const RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  const std::int64_t position = static_cast<std::int64_t>(it.sequenceIndex) + it.startOffset;
  std::int64_t column = 0;
  if (it.blockCounter == 0) {
    column = position / (it.counterDivisor > 0 ? it.counterDivisor : 1);
  } else {
    if (state.problem.growthMode == growth_mode::kCycleByCycle &&
        (run.cyclesPerBlock <= 0 || position % run.cyclesPerBlock != 0)) {
      return;
    }
    column = run.cyclesPerBlock;
  }
  const GrowthContext::RunningLineValues line{it.blockCounter, column, it.trueDepth,
                                              it.finalAspectRatio};
  // Throttled, not skipped: a line of the first block that the window would not show before the
  // next one replaces it (painting one costs more than the cycle) is kept, and only its values;
  // the text is built when it is painted. The lines of later blocks are always painted.
  if (it.blockCounter == 0 && !g.hooks.RunningLineDue()) {
    g.keptRunningLine = line;
    g.runningLineKept = true;
    return;
  }
  PaintRunningLine(g, line);
}

void FlushRunningDisplay(GrowthContext& g) {
  if (g.runningLineKept) PaintRunningLine(g, g.keptRunningLine);
}

// The progress bar: every (3 blocks when a block has fewer than 10 cycles, else 1 block) of
// cycles, drawn with the total maximum SIF at A and B in the reference sample.
void AdvanceProgress(GrowthContext& g) {
  State& state = g.state;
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

// The crack update of a step.
void AdvanceCrack(State& state, const StepGrowth& growth) {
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

StepResult FinishStep(GrowthContext& g, StepGrowth growth) {
  State& state = g.state;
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

  if (state.mcs.sampleCounter == 0) RefreshRunningDisplay(g);
  g.hooks.Yield();
  if (run.breakFlag) return StepResult::kEnd;
  WriteGrowthResultsRow(state, g.hooks);
  if (PausesAfterStep(state, g.hooks)) return StepResult::kPause;
  return StepResult::kNext;
}

}  // namespace kavro::engine
