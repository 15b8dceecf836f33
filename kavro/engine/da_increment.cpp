#include "kavro/engine/da_increment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/equivalent_stress.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/records/engine_records.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/vector_state.h"

namespace kavro::engine {

namespace rt = platform::runtime;

namespace {

// More cycles than this for one increment end the run.
inline constexpr double kMaxIncrementCycles = 1e8;

// The doublings of a step that needs no whole cycle are bounded by af / 10; this bounds them
// also when af is not a number.
inline constexpr int kMaxDoublings = 200;

bool Probabilistic(const CrackRecords& state) {
  return state.problem.analysisKind == analysis_kind::kProbabilistic;
}

// The run ends without growth; the reference sample says so.
StepResult NoGrowth(GrowthContext& g) {
  g.state.run.outcome = 0;
  if (g.state.mcs.sampleCounter == 0) {
    g.hooks.prompter().Message("The crack does not grow any more...", kGrowthAnalysisTitle,
                               rt::Icon::Information);
  }
  return StepResult::kEnd;
}

// The segment of the point's range for the two-parameter and custom laws.
void TakeSegment(GrowthContext& g, const GrowthPointValues& p) {
  const CrackRecords& state = g.state;
  if (!GrowthLaw(state.problem.growthLaw).segmented) return;
  const GrowthRateSegment segment = GetGrowthRateSegment(
      static_cast<float>(p.deltaK), state.problem, state.material, state.constants);
  g.workingC = segment.c;
  g.workingN = segment.n;
  g.workingGamma = segment.gamma;
}

// The cycles that grow the point by `da` (mm), the law's rate inverted, plus 0.3: Forman,
// Kearney and Engle 1967; Walker 1970; the two-parameter force of Noroozi, Glinka and Lambert
// 2005; Paris and Erdogan 1963 (and the custom law in its form).
double CyclesForIncrement(GrowthContext& g, const GrowthPointValues& p, double da) {
  const CrackRecords& state = g.state;
  const WorkingGrowthConstants& k = state.constants;
  TakeSegment(g, p);
  LawConstants law;
  law.c = g.workingC;
  law.n = g.workingN;
  law.effectiveC = k.effectiveC;
  law.exponent = k.n;
  law.gamma1 = state.material.gamma;
  law.kc = k.kc;
  return CyclesForGrowth(GrowthLaw(state.problem.growthLaw).form, da / 1000.0, p.deltaK, p.ktot,
                         p.ratio, law);
}

// The growth of the other point over N cycles by its law.
LawIncrement OtherPointIncrement(GrowthContext& g, const GrowthPointValues& p,
                                 std::int32_t cycles) {
  const CrackRecords& state = g.state;
  TakeSegment(g, p);
  return GrowthLawIncrement(state.problem.growthLaw, p.deltaK, p.ktot, p.ratio, cycles,
                            StepLawConstants(g));
}

// The SIF, ranges and totals of both points at the current crack, with the stress-ratio
// correction of their ranges; the run's outcome is 1 while a point is loaded.
void SetPointSifs(GrowthContext& g, const CrackSif& sif) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  const loading::SelectedLoading& loading = state.loading;
  GrowthPointValues& A = it.pointA;
  GrowthPointValues& B = it.pointB;
  run.outcome = 0;
  const bool neglectMean = state.problem.meanStress == option::kNeglect;
  const bool equivalent = state.problem.loadingOption == loading_option::kEquivalent;
  const auto point = [&](GrowthPointValues& p, double perUnitStress, double kres) {
    p.kmax = AppliedSif(state, it.cycleMax, perUnitStress);
    p.kmin = AppliedSif(state, it.cycleMin, perUnitStress);
    p.kres = kres;
    p.kq = 0;
    p.deltaKLoad =
        AppliedSif(state, static_cast<double>(loading.smax) - loading.smin, perUnitStress);
    if (neglectMean && AppliedSif(state, loading.smin, perUnitStress) + kres < 0) {
      p.deltaKLoad = AppliedSif(state, loading.smax, perUnitStress) + kres;
    }
    p.ktot = p.kmax + p.kres;
    p.kminTot = p.kmin + p.kres;
    p.deltaK = p.kmax - p.kmin;
    if (neglectMean && p.kmin + p.kres < 0) p.deltaK = p.ktot;
    if (equivalent) p.deltaK = AppliedSif(state, it.equivalentRange, perUnitStress);
  };
  point(A, sif.ka, sif.kaRes);
  point(B, sif.kb, sif.kbRes);
  const auto correct = [&](GrowthPointValues& p) {
    if (p.ktot > 0) {
      run.outcome = 1;
      p.ratio = (p.kmin + p.kres) / p.ktot;
      const double f =
          StressRatioCorrection(p.ratio, state.problem.meanStress, state.problem.growthLaw);
      p.deltaK = std::fabs(f * p.deltaK);
      p.deltaKLoad *= f;
    } else {
      p.deltaK = 0;
    }
  };
  correct(A);
  if (sif.kbApplied != 0) correct(B);
}

// The cycles of the increment of the governing point; a step of no whole cycle takes a larger
// increment. An unbounded Forman rate or more than 100M cycles end the run: false, with the
// end in `end`.
bool IncrementCycles(GrowthContext& g, const GrowthPointValues& governing, bool governingA,
                     std::int32_t& cycles, StepResult& end) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  cycles = 0;
  for (int doubling = 0;; ++doubling) {
    const double needed = CyclesForIncrement(g, governing, it.daIncrement);
    if (needed < 0) {
      // The Forman rate has no bound: the crack is unstable.
      run.endMark = " (BF)";
      end = StepResult::kEnd;
      return false;
    }
    if (!(needed <= kMaxIncrementCycles)) {
      run.cycleCounter = 100000000;
      run.outcome = Probabilistic(state) ? 0 : 1;
      if (state.mcs.sampleCounter == 0) {
        g.hooks.prompter().Message(governingA ? "The number of cycles exceeds 100M cycles..."
                                              : "The number of cycles exceeds 100M cycles.\r\n"
                                                "Can't continue...",
                                   kGrowthAnalysisTitle, rt::Icon::Information);
      }
      end = StepResult::kEnd;
      return false;
    }
    cycles = static_cast<std::int32_t>(needed);
    if (cycles != 0) break;
    it.daIncrement *= 2.0f;
    if (static_cast<float>(state.crack.finalCrack / 10.0) > it.daIncrement &&
        doubling < kMaxDoublings) {
      continue;
    }
    it.daIncrement /= 2.0f;
    break;
  }
  return true;
}

// Counters: blocks completed and the cycles within the current block.
void CountIncrementCycles(RunState& run, std::int32_t cycles) {
  IntegratorState& it = run.integrator;
  run.cycleCounter += cycles;
  // The cycle counter is 64-bit and a long life passes 2^31 blocks (a block of one cycle
  // does at 2^31 cycles). The block counter stays 32-bit, as the running display and the other
  // modes keep it, and is clamped to its range: it only labels the display, while the life is
  // taken from the cycle counter, so a clamped label changes no result. The cycle within the
  // block is taken from the whole block count, so that it stays within one block.
  const double divisor = it.counterDivisor > 0 ? it.counterDivisor : 1;
  const double perBlock = run.cyclesPerBlock > 0 ? run.cyclesPerBlock : 1;
  const double blocks = rt::Int(static_cast<double>(run.cycleCounter) / divisor / perBlock);
  constexpr double kMostBlocks = std::numeric_limits<std::int32_t>::max();
  it.blockCounter = static_cast<std::int32_t>(std::clamp(blocks, 0.0, kMostBlocks));
  const double withinBlock = static_cast<double>(run.cycleCounter) - blocks * run.cyclesPerBlock;
  it.sequenceIndex = static_cast<std::int32_t>(std::clamp(withinBlock, 0.0, kMostBlocks));
}

// The tail of every step (as FinishStep, growth_step.h), without the overshoot retry.
StepResult FinishDaStep(GrowthContext& g, const StepGrowth& growth) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  CheckStepIsFinite(state, growth);
  AdvanceProgress(g);
  AdvanceCrack(state, growth);
  if (EndsAfterStep(state, g.hooks, growth)) return StepResult::kEnd;
  if (state.mcs.sampleCounter == 0) RefreshRunningDisplay(g);
  g.hooks.Yield();
  if (run.breakFlag) {
    run.passCut = true;  // the crack had not reached its end
    return StepResult::kEnd;
  }
  WriteGrowthResultsRow(state, g.hooks);
  if (PausesAfterStep(state, g.hooks)) return StepResult::kPause;
  return StepResult::kNext;
}

StepResult DaStep(GrowthContext& g) {
  // The window may have drawn since the last step (vector_state.h).
  platform::runtime::ClearUpperVectorState();
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  GrowthPointValues& A = it.pointA;
  GrowthPointValues& B = it.pointB;

  const CrackSif sif = EvaluateCrackSif(g, state.result.crackDepth);
  SetPointSifs(g, sif);

  // Threshold of the condensed loading.
  const float kth = state.constants.equivalentKth;
  const bool neglectThreshold = NeglectThreshold(state);
  if (!neglectThreshold && static_cast<float>(A.deltaKLoad) < kth &&
      static_cast<float>(B.deltaKLoad) < kth) {
    return NoGrowth(g);
  }

  // A loaded crack, below the toughness.
  if (!(A.ktot > 0 || B.ktot > 0)) {
    run.outcome = 0;
    return StepResult::kEnd;
  }
  run.outcome = 1;
  const float kc = state.constants.kc;
  const bool toughnessReached =
      static_cast<float>(A.ktot) >= kc || static_cast<float>(B.ktot) >= kc;
  if (toughnessReached && !(NeglectToughness(state) && state.mcs.sampleCounter != 0)) {
    run.endMark = " (BF)";
    return StepResult::kEnd;
  }

  // The governing point: A when its range is the larger and it passes the threshold. A point
  // B that cannot grow leaves the increment to A; when neither can grow the crack stops (else
  // the same step would repeat without end).
  const bool pointB = HasPointB(state.geometry);
  const bool growsA = neglectThreshold || static_cast<float>(A.deltaKLoad) > kth;
  const bool growsB = pointB && (neglectThreshold || static_cast<float>(B.deltaKLoad) > kth);
  bool governingA = A.deltaK >= B.deltaK && growsA;
  if (!governingA && !growsB) {
    if (!growsA) return NoGrowth(g);
    governingA = true;
  }
  const GrowthPointValues& governing = governingA ? A : B;

  std::int32_t cycles = 0;
  StepResult end = StepResult::kEnd;
  if (!IncrementCycles(g, governing, governingA, cycles, end)) return end;

  // The growth of both points.
  it.stepCycles = cycles;
  StepGrowth growth;
  if (governingA) {
    growth.daA = it.daIncrement;
    if (growsB) {
      const LawIncrement inc = OtherPointIncrement(g, B, cycles);
      growth.dcB = inc.da;
      growth.unstable = inc.unstable;
    }
  } else {
    growth.dcB = it.daIncrement;
    if (growsA) {
      const LawIncrement inc = OtherPointIncrement(g, A, cycles);
      growth.daA = inc.da;
      growth.unstable = inc.unstable;
    }
  }

  CountIncrementCycles(run, cycles);
  return FinishDaStep(g, growth);
}

}  // namespace

float DaIncrementSize(double ai, double af) {
  const double distance = af - ai;
  double n0 = 1000;
  for (int i = 0; i < 256; ++i) {
    const auto da = static_cast<float>(distance / n0);
    if (da < 0.001) {
      if (n0 <= 1) break;
      n0 = rt::RoundHalfEven(n0 / 2.0);
      if (n0 < 1) n0 = 1;
    } else if (da > 0.005) {
      n0 *= 2;
    } else {
      return da;
    }
  }
  return static_cast<float>(distance / n0);
}

void SetUpDaIncrement(GrowthContext& g) {
  CrackRecords& state = g.state;
  IntegratorState& it = state.run.integrator;
  const EquivalentStress eq = ComputeEquivalentStress(state.problem, state.loading, state.history,
                                                      state.run, state.constants, it.loadingSign);
  it.equivalentRange = eq.range;
  it.cycleMin = eq.smin;
  it.cycleMax = eq.smax;
  it.daIncrement = DaIncrementSize(state.crack.initialCrack, state.crack.finalCrack);
}

void GrowByDaIncrement(GrowthContext& g) {
  for (;;) {
    const StepResult result = DaStep(g);
    if (result == StepResult::kEnd) {
      FlushRunningDisplay(g);
      FinishGrowth(g.state, g.hooks);
      return;
    }
    if (result == StepResult::kPause) {
      FlushRunningDisplay(g);
      return;
    }
  }
}

}  // namespace kavro::engine
