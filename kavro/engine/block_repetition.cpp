#include "kavro/engine/block_repetition.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kavro/engine/cycle_by_cycle.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/equivalent_block_stress.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "common/numeric/swap_values.h"
#include "platform/runtime/vector_state.h"

namespace kavro::engine {

using common::numeric::SwapValues;

namespace rt = platform::runtime;

namespace {

// The SIF of one point under the cycle extremes, for the equivalent stress.
struct BlockPoint {
  bool loaded = false;  // a positive total maximum SIF (at B also a loaded point B)
  double total = 0;     // kmax + kres
  double kres = 0;
  double deltaK = 0;  // corrected range
  double ratio = 0;
  double correction = 1;
};

BlockPoint EvaluateBlockPoint(const CrackRecords& state, double perUnitStress, double kres,
                              bool counts) {
  const IntegratorState& it = state.run.integrator;
  BlockPoint p;
  const double kmax = AppliedSif(state, it.cycleMax, perUnitStress);
  const double kmin = AppliedSif(state, it.cycleMin, perUnitStress);
  p.kres = kres;
  p.total = kmax + kres;
  if (!counts || !(p.total > 0)) return p;
  p.loaded = true;
  p.deltaK = kmax - kmin;
  if (state.problem.meanStress == option::kNeglect && kmin + kres < 0) p.deltaK = kmax + kres;
  p.ratio = (kmin + kres) / (kres + kmax);
  p.correction = StressRatioCorrection(p.ratio, state.problem.meanStress, state.problem.growthLaw);
  p.deltaK *= p.correction;
  return p;
}

// An equivalent stress that is no number (a point without SIF per unit stress) grows nothing.
float Finite(double value) {
  const auto s = static_cast<float>(value);
  return std::isfinite(s) ? s : 0.0f;
}

// Step 2 of every block end: the growth over the block, the crack remembered, N a block.
void EndOfBlock(GrowthContext& g) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  run.outcome = 0;
  const double ga = state.result.crackDepth - it.previousBlockA;
  const double gc = state.result.crackLength - it.previousBlockC;
  it.previousBlockA = state.result.crackDepth;
  it.previousBlockC = state.result.crackLength;
  it.stepCycles = run.cyclesPerBlock;
  if (it.growthCheckArmed == 0) {
    // The last block grown cycle by cycle: the first, or the steady one after it.
    DeriveBlockStress(g, ga, gc);
    ++it.blockCounter;
  }
}

// Whether the pass just grown began with a cycle that no later pass has. A pass through a
// reversal sequence that begins with a falling pair takes h[0], h[1] as its first pair, h[0]
// being the point ahead of the sequence: the unloaded start (0) in the first pass, in every
// later pass the point the pass before ended on (StartNextPass). Under a loading that does not
// return to zero the first pass thus begins with the load-up 0 -> Smax, a one-off: at R = 0.9 a
// range ten times the block's, which grows as much as a thousand of its cycles.
bool PassBeganWithALoadUp(const CrackRecords& state) {
  const IntegratorState& it = state.run.integrator;
  if (state.problem.loadingKind != loading_kind::kHistory || !CountsReversals(state) ||
      it.startOffset != 1) {
    return false;
  }
  const common::loadingdb::StressHistory& sequence = PassSequence(state);
  const std::vector<float>& h = sequence.values;
  const std::int64_t last =
      static_cast<std::int64_t>(RainflowPointCount(state.problem, state.loading, sequence)) -
      it.startOffset;
  return last >= 1 && static_cast<std::size_t>(last) < h.size() &&
         it.aheadPoint != h[static_cast<std::size_t>(last)];
}

// A second block cycle by cycle, which begins as every later block does, so that the block
// stress is built from a steady block: the first block, with its load-up grown once, stays in
// the life as block 1.
void BeginSteadyPass(CrackRecords& state) {
  StartNextPass(state);  // block counter 1, h[0] the point the first pass ended on
  IntegratorState& it = state.run.integrator;
  it.previousBlockA = state.result.crackDepth;
  it.previousBlockC = state.result.crackLength;
  it.startA = state.result.crackDepth;
  it.startC = state.result.crackLength;
}

// Steps 4 to 7: one block.
StepResult BlockStep(GrowthContext& g) {
  // The window may have drawn since the last step (vector_state.h).
  platform::runtime::ClearUpperVectorState();
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;
  const loading::SelectedLoading& loading = state.loading;

  result.crackDepth = it.previousBlockA;
  result.crackLength = it.previousBlockC;
  it.growthCheckArmed = 1;
  const CrackSif sif = EvaluateCrackSif(g, result.crackDepth);

  const auto point = [&](GrowthPointValues& p, double perUnitStress, double kres) {
    p.kmax = AppliedSif(state, it.cycleMax, perUnitStress);
    p.kmin = AppliedSif(state, it.cycleMin, perUnitStress);
    p.kres = kres;
    p.kq = 0;
    p.ktot = p.kmax + p.kres;
    p.kminTot = p.kmin + p.kres;
    p.deltaK = static_cast<double>(it.blockStress) * perUnitStress;
    p.deltaKLoad =
        AppliedSif(state, static_cast<double>(loading.smax) - it.effectiveMinimum, perUnitStress);
  };
  point(it.pointA, sif.ka, sif.kaRes);
  point(it.pointB, sif.kb, sif.kbRes);
  CorrectForStressRatio(state, it.pointA, true);
  if (sif.kbApplied != 0) CorrectForStressRatio(state, it.pointB, true);

  if (run.outcome == 0) {
    // No point is loaded: the crack does not grow any more.
    run.outcome = state.problem.analysisKind == analysis_kind::kProbabilistic ? 0 : 1;
    if (state.mcs.sampleCounter == 0) {
      g.hooks.prompter().Message("The crack does not grow any more...", kGrowthAnalysisTitle,
                                 rt::Icon::Information);
    }
    return StepResult::kEnd;
  }

  it.counterDivisor = 1;
  ++it.blockCounter;
  run.cycleCounter = static_cast<std::int64_t>(it.blockCounter) * run.cyclesPerBlock;
  if (state.geometry.category == geometry::category::kEmbedded) {
    const double radius = std::sqrt(result.crackDepth * result.crackLength);
    result.crackDepth = radius;
    result.crackLength = radius;
  }
  it.startA = result.crackDepth;
  it.startC = result.crackLength;
  it.stepCycles = run.cyclesPerBlock;
  return FinishStep(g, GrowthOfStep(g));
}

}  // namespace

void DeriveBlockStress(GrowthContext& g, double ga, double gc) {
  CrackRecords& state = g.state;
  ProblemDefinition& problem = state.problem;
  IntegratorState& it = state.run.integrator;
  CrackGrowthResult& result = state.result;

  // The loading as the pass found it, and its extremes as the cycle, the larger first in the
  // loading direction (as a cycle of the reversal sequence has them): for a negative SIF the
  // algebraically smaller extreme is the cycle maximum, for a constant amplitude too.
  if (problem.savedLoadingKind > 0) problem.loadingKind = problem.savedLoadingKind;
  float smax = state.loading.smax;
  float smin = state.loading.smin;
  if (smax < smin) SwapValues(smax, smin);
  if (it.loadingSign < 0) SwapValues(smax, smin);
  it.cycleMax = smax;
  it.cycleMin = smin;

  // The crack the block grew over.
  const double w = problem.loadingKind == loading_kind::kConstant ? 0.5 : 1.0;
  result.crackDepth = w * result.crackDepth + (1.0 - w) * it.startA;
  result.crackLength = w * result.crackLength + (1.0 - w) * it.startC;
  const CrackSif sif = EvaluateCrackSif(g, result.crackDepth);

  const BlockPoint A = EvaluateBlockPoint(state, sif.ka, sif.kaRes, true);
  const BlockPoint B = EvaluateBlockPoint(state, sif.kb, sif.kbRes, sif.kbApplied != 0);

  // The governing point.
  const BlockPoint* p = nullptr;
  double growth = 0;
  double ku = 0;
  if (B.loaded && B.total > A.total) {
    p = &B;
    growth = gc;
    ku = sif.kb;
  } else if (A.loaded) {
    p = &A;
    growth = ga;
    ku = sif.ka;
  } else {
    return;
  }
  double rLoad = smax != 0 ? static_cast<double>(smin) / smax : 0.0;
  if (rLoad < -1.0) rLoad = -1.0;

  const WorkingGrowthConstants& k = state.constants;
  const double cycles = state.run.cyclesPerBlock;
  const auto segment = [&] {
    const GrowthRateSegment s =
        GetGrowthRateSegment(static_cast<float>(p->deltaK), problem, state.material, k);
    g.workingC = s.c;
    g.workingN = s.n;
    g.workingGamma = s.gamma;
  };
  // The law inverted for the stress range that gives the block's growth: Forman, Kearney and
  // Engle 1967 (by search), Walker 1970, the two-parameter force of Noroozi, Glinka and Lambert
  // 2005 (by search), Paris and Erdogan 1963.
  switch (GrowthLaw(problem.growthLaw).form) {
    case LawForm::kForman:
      // The governing point's own ratio: the one the block steps give the law.
      it.blockStress = SolveFormanBlockStress(p->ratio, growth, static_cast<float>(cycles),
                                              static_cast<float>(ku), k);
      break;
    case LawForm::kWalker: {
      const double gamma1 = state.material.gamma;
      const double exponent = k.n;
      it.blockStress = Finite(std::pow(std::pow(1.0 - p->ratio, (1.0 - gamma1) * exponent) *
                                           growth / 1000.0 / cycles / k.effectiveC,
                                       1.0 / exponent) /
                              ku);
      break;
    }
    case LawForm::kTwoParameter:
      segment();
      it.blockStress = SolveTwoParamBlockStress(
          rLoad, growth, static_cast<float>(cycles), static_cast<float>(p->correction * ku),
          static_cast<float>(p->kres), static_cast<float>(g.workingGamma), g.workingC,
          static_cast<float>(g.workingN), problem, state.material, k);
      break;
    case LawForm::kParis:  // Paris and custom
      if (GrowthLaw(problem.growthLaw).segmented) segment();
      it.blockStress = Finite(std::pow(growth / 1000.0 / cycles / g.workingC, 1.0 / g.workingN) /
                              ku / p->correction);
      break;
  }
}

void GrowByBlockRepetition(GrowthContext& g) {
  CrackRecords& state = g.state;
  IntegratorState& it = state.run.integrator;
  // The first block cycle by cycle, and after a first block that began with the load-up a
  // steady one (a run resumed after a pause goes on with the pass it paused in; one resumed in
  // a block step skips both).
  if (it.growthCheckArmed == 0) {
    if (it.blockCounter == 0) {
      if (!StepThroughPass(g)) return;
      if (PassBeganWithALoadUp(state)) BeginSteadyPass(state);
    }
    if (it.blockCounter == 1 && !StepThroughPass(g)) return;
  }
  for (;;) {
    EndOfBlock(g);
    const StepResult result = BlockStep(g);
    if (result == StepResult::kEnd) {
      FinishGrowth(state, g.hooks);
      return;
    }
    if (result == StepResult::kPause) return;
  }
}

}  // namespace kavro::engine
