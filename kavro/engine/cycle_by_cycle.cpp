#include "kavro/engine/cycle_by_cycle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "kavro/engine/cycle_lane.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/point_table_sif.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/residual_model.h"
#include "common/numeric/swap_values.h"
#include "platform/runtime/vector_state.h"

namespace kavro::engine {

using common::numeric::SwapValues;

bool CountsReversals(const CrackRecords& state) {
  return state.problem.loadingOption == loading_option::kReversals;
}

namespace {

// A pass through the reversal sequence (else through the cycle tables).
bool ReversalPass(const CrackRecords& state) {
  return state.problem.loadingKind == loading_kind::kHistory && CountsReversals(state);
}

std::int32_t ReversalCount(const CrackRecords& state) {
  return RainflowPointCount(state.problem, state.loading, PassSequence(state));
}

}  // namespace

void SetStartByDirection(CrackRecords& state) {
  IntegratorState& it = state.run.integrator;
  const std::vector<float>& h = PassSequence(state).values;
  it.startOffset = 0;
  it.sequenceIndex = 0;
  if (h.size() > 2 && it.loadingSign * state.loading.scaleFactor * (h[1] - h[2]) > 0) {
    it.startOffset = 1;
    it.sequenceIndex = -1;
  }
}

bool HasNextStep(const CrackRecords& state) {
  const IntegratorState& it = state.run.integrator;
  if (ReversalPass(state)) {
    return it.sequenceIndex < (ReversalCount(state) - 2) - it.startOffset;
  }
  const common::loadingdb::StressHistory& tables = PassCycleTables(state);
  const std::size_t tableSize = std::min(tables.cycleRange.size(), tables.cycleMean.size());
  return it.sequenceIndex < state.run.cyclesPerBlock &&
         static_cast<std::size_t>(it.sequenceIndex + 1) < tableSize;
}

void StartNextPass(CrackRecords& state) {
  IntegratorState& it = state.run.integrator;
  if (ReversalPass(state)) {
    SetStartByDirection(state);
  } else {
    it.sequenceIndex = 0;
  }
  ++it.blockCounter;
  if (state.problem.loadingKind == loading_kind::kHistory) {
    const std::vector<float>& h = PassSequence(state).values;
    const std::int64_t last = static_cast<std::int64_t>(ReversalCount(state)) - it.startOffset;
    if (last >= 0 && static_cast<std::size_t>(last) < h.size() && !h.empty()) {
      it.aheadPoint = h[static_cast<std::size_t>(last)];
      // The state's own history keeps it too (a shared expansion is not written).
      if (state.run.expansion == nullptr) state.history.values[0] = it.aheadPoint;
    }
  }
}

namespace {

// The crack-tip model SIF of one point for the current cycle ("KQ" option): the minimum total
// SIF, corrected by the crack-face stress when it is negative, the model's SIF, and the current
// values as the previous ones of the next cycle.
void CrackTipModel(GrowthContext& g, GrowthPointValues& p, std::int32_t handle, float position,
                   double crackSize) {
  const CrackRecords& state = g.state;
  const IntegratorState& it = state.run.integrator;
  const material::FcgMaterialData& mat = state.material;
  p.kminTot = p.kmin + p.kres;
  if (p.kminTot < 0) {
    const double factor =
        static_cast<double>(state.loading.loadingToStressFactor) * it.cycleMin / it.appliedDivisor;
    SifFromCrackTipStress(state, position, 10.0f, static_cast<float>(factor), it.residualFactor,
                          p.kminTot);
  }
  const double kmax = p.kmax + p.kres;
  ResidualSifFromModel(g.models, handle, crackSize, kmax, p.kminTot, p.previousKmax, p.previousKmin,
                       mat.elasticModulus, mat.poissonRatio, mat.cyclicCoefficientWork,
                       mat.cyclicExponent, mat.cyclicYield, mat.kqLength, p.kq);
  p.previousKmax = kmax;
  p.previousKmin = p.kminTot;
}

}  // namespace

StepResult CycleStep(GrowthContext& g) {
  // The window may have drawn since the last step (vector_state.h).
  platform::runtime::ClearUpperVectorState();
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  const loading::SelectedLoading& loading = state.loading;
  const bool reversals = CountsReversals(state);
  const std::int32_t advance = reversals ? 2 : 1;

  // Advance to the next cycle; "Rev. - Rev." applies rising pairs only.
  for (;;) {
    it.sequenceIndex += advance;
    run.cycleCounter += advance;
    const std::int32_t i = it.sequenceIndex;
    if (reversals) {
      const std::vector<float>& h = PassSequence(state).values;
      const float s = loading.scaleFactor;
      if (i >= 1 && static_cast<std::size_t>(i) < h.size()) {
        const float before = i == 1 ? it.aheadPoint : h[i - 1];
        if (it.loadingSign * s * (h[i] - before) > 0) {
          it.cycleMin = s * before;
          it.cycleMax = s * h[i];
          break;
        }
      }
      // A skipped pair at the end of the sequence ends the pass.
      if (!HasNextStep(state)) return StepResult::kPassEnd;
      continue;
    }
    if (it.equivalentSaved) {
      // "Equiv. Stress": every cycle of the block is a cycle of the equivalent constant
      // amplitude, between its extremes, as in the other growth modes. The equivalent range
      // already holds each counted cycle's share of a block's growth (a cycle wholly in
      // compression adds nothing to it); a step that took the extremes of its own counted cycle
      // would find such a cycle closed and grow nothing in it, counting its lack of growth a
      // second time: J / (J - k) too long a life for k such cycles of J.
      it.cycleMin = it.equivalentMin;
      it.cycleMax = it.equivalentMax;
      break;
    }
    const common::loadingdb::StressHistory& tables = PassCycleTables(state);
    const float range = tables.cycleRange[i];
    const float mean = tables.cycleMean[i];
    it.cycleMin = mean - range / 2;
    it.cycleMax = mean + range / 2;
    if (it.loadingSign < 0) SwapValues(it.cycleMin, it.cycleMax);
    break;
  }

  // SIF evaluation. The factors of AppliedSif are taken once for the six SIFs of the cycle, in
  // the same order of operations.
  const double appliedScale =
      static_cast<double>(state.mcs.scaleFactorInUse) * loading.loadingToStressFactor;
  const double appliedDivisor = it.appliedDivisor;
  const auto applied = [appliedScale, appliedDivisor](double stress, double perUnitStress) {
    return OverDivisor(appliedScale * stress * perUnitStress, appliedDivisor);
  };
  const double a = state.result.crackDepth;
  const CrackSif sif = EvaluateCrackSif(g, a);
  GrowthPointValues& A = it.pointA;
  GrowthPointValues& B = it.pointB;
  A.kmax = applied(it.cycleMax, sif.ka);
  A.kmin = applied(it.cycleMin, sif.ka);
  A.kres = sif.kaRes;
  const bool loadsB = it.cycleMax * sif.kbApplied > 0;
  if (loadsB) {
    B.kmax = applied(it.cycleMax, sif.kb);
    B.kmin = applied(it.cycleMin, sif.kb);
    B.kres = sif.kbRes;
  }

  // The applied values as the ranges take them. The crack-tip model below leaves them as they
  // are; read here, they reach the ranges without a trip through memory.
  struct Applied {
    double kmax, kmin, kres;
  };
  const Applied appliedA{A.kmax, A.kmin, A.kres};
  const Applied appliedB{B.kmax, B.kmin, B.kres};

  // Crack-tip residual stresses.
  const bool kq = state.problem.kqOption == 1;
  if (kq) {
    CrackTipModel(g, A, run.residualModels.pointA, static_cast<float>(a), a);
    if (loadsB) {
      const double ratio = state.result.aspectRatio;
      const double c = ratio > 0 ? a / ratio : state.result.crackLength;
      CrackTipModel(g, B, run.residualModels.pointB, 0.0f, c);
    }
  } else {
    A.kq = 0;
    B.kq = 0;
  }

  // Ranges and totals.
  const bool neglectMean = state.problem.meanStress == option::kNeglect;
  const bool equivalent = state.problem.loadingOption == loading_option::kEquivalent;
  const auto ranges = [&](GrowthPointValues& p, const Applied& k, double perUnitStress) {
    p.deltaK = kq ? k.kmax + k.kres - p.kminTot + p.kq : k.kmax - k.kmin;
    if (k.kmin + k.kres < 0 && neglectMean) p.deltaK = k.kmax + k.kres;
    p.deltaKLoad = applied(static_cast<double>(loading.smax) - it.effectiveMinimum, perUnitStress);
    if (equivalent) p.deltaK = applied(it.equivalentRange, perUnitStress);
    p.ktot = k.kmax + k.kres + p.kq;
  };
  ranges(A, appliedA, sif.ka);
  ranges(B, appliedB, sif.kb);

  CorrectForStressRatio(state, A, true);
  CorrectForStressRatio(state, B, sif.kbApplied != 0);

  return FinishStep(g, GrowthOfStep(g));
}

bool StepThroughPass(GrowthContext& g) {
  CrackRecords& state = g.state;
  GrowthContext* const one = &g;
  int laneRest = 0;
  while (HasNextStep(state)) {
    // The quiet cycles through the lane; the next cycle through CycleStep.
    if (laneRest > 0) {
      --laneRest;
    } else if (MakeQuietCycles(&one, &laneRest, 1) && !HasNextStep(state)) {
      break;
    }
    const StepResult result = CycleStep(g);
    if (result == StepResult::kEnd) {
      FlushRunningDisplay(g);
      FinishGrowth(state, g.hooks);
      return false;
    }
    if (result == StepResult::kPause) {
      FlushRunningDisplay(g);
      return false;
    }
    if (result == StepResult::kPassEnd) break;
  }
  // The end of the pass.
  FlushRunningDisplay(g);
  return true;
}

bool AdvanceCycleByCycle(GrowthContext& g) {
  CrackRecords& state = g.state;
  if (HasNextStep(state)) {
    const StepResult result = CycleStep(g);
    if (result == StepResult::kNext) return true;
    if (result == StepResult::kEnd) {
      FlushRunningDisplay(g);
      FinishGrowth(state, g.hooks);
      return false;
    }
    if (result == StepResult::kPause) {
      FlushRunningDisplay(g);
      return false;
    }
  }
  // The end of the pass (as StepThroughPass ends it), then the next pass or the end of the run.
  FlushRunningDisplay(g);
  if (EndsAtEndOfPass(state, g.hooks)) {
    FinishGrowth(state, g.hooks);
    return false;
  }
  StartNextPass(state);
  return true;
}

void GrowCycleByCycle(GrowthContext& g) {
  CrackRecords& state = g.state;
  for (;;) {
    if (!StepThroughPass(g)) return;
    if (EndsAtEndOfPass(state, g.hooks)) {
      FinishGrowth(state, g.hooks);
      return;
    }
    StartNextPass(state);
  }
}
}  // namespace kavro::engine
