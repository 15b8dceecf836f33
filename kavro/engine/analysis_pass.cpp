#include "kavro/engine/analysis_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/critical_crack.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/ka_table.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/residual_model.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine {

using common::loadingdb::StressHistory;

namespace rt = platform::runtime;

namespace {

bool Probabilistic(const CrackRecords& state) {
  return state.problem.analysisKind == analysis_kind::kProbabilistic;
}

// Elements first..last of the reversal sequence from the pristine copy of the record's history
// (0 beyond the copy, as beyond the history).
void CopyPristine(StressHistory& history, std::int64_t first, std::int64_t last) {
  std::vector<float>& h = history.values;
  last = std::min<std::int64_t>(last, static_cast<std::int64_t>(h.size()) - 1);
  for (std::int64_t i = first; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    h[k] = k < history.pristine.size() ? history.pristine[k] : 0.0f;
  }
}

// The most cycles of one block that the pass writes out as reversals: 2 x 10^7 reversals and
// two cycle tables of 10^7 cycles, some 160 MB in single precision. A longer block would hold
// gigabytes (and its reversal count would pass the 32-bit range at 2^30 cycles); such a block
// is run in "da Increment", which needs no sequence.
inline constexpr std::int64_t kMostExpandedCycles = 10'000'000;

// The cycles per block of the loading as given, before the expansion.
std::int32_t ExpansionCycles(const loading::SelectedLoading& loading) {
  const int record = loading::RecordIndex(loading);
  std::int32_t cycles = loading.recordVolume[record];
  if (loading.recordPoints[record] == 0 && cycles == 0) cycles = loading.blockCycles;
  return std::max<std::int32_t>(cycles, 0);
}

// The cycles that the expansion writes: those of the block as given or, when the levels hold
// more, the levels' own (ExpandSpectrumToReversals writes every cycle of every level in use).
std::int64_t ExpandedCycles(const ProblemDefinition& problem,
                            const loading::SelectedLoading& loading) {
  std::int64_t levelCycles = std::max<std::int32_t>(loading.levelCycles[1], 0);
  if (problem.loadingKind != loading_kind::kConstant) {
    const double rounded = rt::RoundHalfEven(loading.recordLevels[loading::RecordIndex(loading)]);
    const int levels = static_cast<int>(std::clamp(rounded, 0.0, double{loading::kMaxLevels}));
    levelCycles = 0;
    for (int level = 1; level <= levels; ++level) {
      levelCycles += std::max<std::int32_t>(loading.levelCycles[level], 0);
    }
  }
  return std::max<std::int64_t>(ExpansionCycles(loading), levelCycles);
}

// The loading written out as reversals into `history`, for "Cyc. by Cyc." and "Blk Repet.".
// The pass has checked the size of the block (kMostExpandedCycles).
void ExpandInto(const ProblemDefinition& problem, loading::SelectedLoading& loading,
                common::loadingdb::StressHistory& history) {
  const std::int32_t cycles = ExpansionCycles(loading);
  history.reversalCount = static_cast<std::int32_t>(2 * static_cast<std::int64_t>(cycles) + 1);
  // Fresh arrays (the history of the record stays in the pristine copy). The cycle tables hold
  // every cycle the sequence can give; counting enlarges them for a longer expansion.
  const std::size_t size = 2 * static_cast<std::size_t>(cycles) + 2;
  history.values.assign(size, 0.0f);
  // (The typed block cycles of a constant amplitude count here also for a spectrum, which does
  // not use them: held to the size the pass admits, so that a stray value cannot make tables of
  // gigabytes.)
  const std::int64_t blockCycles =
      std::clamp<std::int64_t>(loading.blockCycles, 0, kMostExpandedCycles);
  const std::size_t tables =
      static_cast<std::size_t>(std::max<std::int64_t>(cycles, blockCycles)) + 2;
  history.cycleRange.assign(tables, 0.0f);
  history.cycleMean.assign(tables, 0.0f);
  ExpandSpectrumToReversals(problem, loading, history);
}

// The loading of a deterministic run written out into the state's history (the record's own
// history stays in the pristine copy, put back when the run ends).
void ExpandLoading(CrackRecords& state) {
  ExpandInto(state.problem, state.loading, state.history);
  state.problem.loadingKind = loading_kind::kHistory;
}

// What the expansion of the loading (and its count) depends on.
ExpandedLoading::Inputs ExpansionInputs(const ProblemDefinition& problem,
                                        const loading::SelectedLoading& loading) {
  static_assert(std::tuple_size_v<decltype(loading.levelValue)> ==
                std::tuple_size_v<decltype(ExpandedLoading::Inputs::levelValue)>);
  const int record = loading::RecordIndex(loading);
  ExpandedLoading::Inputs in;
  in.constant = problem.loadingKind == loading_kind::kConstant;
  in.loadingOption = problem.loadingOption;
  in.record = static_cast<std::int16_t>(record);
  in.recordPoints = loading.recordPoints[record];
  in.recordVolume = loading.recordVolume[record];
  in.recordLevels = loading.recordLevels[record];
  in.blockCycles = loading.blockCycles;
  in.levelValue = loading.levelValue;
  in.levelCycles = loading.levelCycles;
  in.range = loading.range;
  in.mean = loading.mean;
  in.rangeMode = loading.rangeMode;
  in.scaleFactor = loading.scaleFactor;
  return in;
}

// The loading of a simulation written out once for the run: the reference sample writes it
// (and counts its rainflow cycles when the loading option counts them) into the run's shared
// expansion, which every later sample reads as it stands. It depends on the loading alone, so
// that each sample would write it out the same; the state's history is not touched.
void UseRunExpansion(CrackRecords& state) {
  ProblemDefinition& problem = state.problem;
  loading::SelectedLoading& loading = state.loading;
  RunState& run = state.run;
  ExpandedLoading::Inputs inputs = ExpansionInputs(problem, loading);
  if (state.mcs.sampleCounter < 1 || run.expansion == nullptr || !(run.expansion->inputs == inputs)) {
    auto expansion = std::make_shared<ExpandedLoading>();
    expansion->inputs = std::move(inputs);
    ExpandInto(problem, loading, expansion->sequence);
    expansion->smax = loading.smax;
    expansion->smin = loading.smin;
    if (problem.loadingOption == loading_option::kRainflow ||
        problem.loadingOption == loading_option::kEquivalent) {
      // Counted as a pass counts it, on a copy (counting rearranges the sequence).
      ProblemDefinition counting = problem;
      counting.loadingKind = loading_kind::kHistory;
      RunState counted;
      expansion->count = expansion->sequence;
      CountRainflowCycles(counting, loading, expansion->count, counted);
      expansion->count.values = {};
      expansion->countedCycles = counted.cyclesPerBlock;
      expansion->counted = true;
    }
    run.expansion = std::move(expansion);
  } else {
    loading.smax = run.expansion->smax;
    loading.smin = run.expansion->smin;
  }
  problem.loadingKind = loading_kind::kHistory;
}

// The rainflow count of a history in a simulation, made once for the run: the reference sample
// counts it (on a copy: counting rearranges the points) into the run's shared expansion, whose
// cycle tables every later sample reads as they stand, and whose sequence is the history as
// read; the state's history is not touched. The count depends on the loading alone (the
// inputs of ExpansionInputs), so that each sample would count it the same; counted again a
// sample, a long history cost each sample its count, more than the growth of a crack that
// lives for part of a block.
bool SharesHistoryCount(const CrackRecords& state) {
  const ProblemDefinition& problem = state.problem;
  return problem.loadingKind == loading_kind::kHistory &&
         problem.loadingOption == loading_option::kRainflow &&
         problem.growthMode < growth_mode::kDaIncrement;
}

void UseRunHistoryCount(CrackRecords& state) {
  const ProblemDefinition& problem = state.problem;
  RunState& run = state.run;
  ExpandedLoading::Inputs inputs = ExpansionInputs(problem, state.loading);
  if (state.mcs.sampleCounter >= 1 && run.expansion != nullptr && run.expansion->inputs == inputs) {
    return;
  }
  auto shared = std::make_shared<ExpandedLoading>();
  shared->inputs = std::move(inputs);
  shared->sequence.values = state.history.values;
  shared->sequence.pointCount = state.history.pointCount;
  shared->sequence.reversalCount = state.history.reversalCount;
  shared->smax = state.loading.smax;
  shared->smin = state.loading.smin;
  RunState counted;
  shared->count.values = shared->sequence.values;
  shared->count.pointCount = shared->sequence.pointCount;
  shared->count.reversalCount = shared->sequence.reversalCount;
  CountRainflowCycles(problem, state.loading, shared->count, counted);
  shared->count.values = {};
  shared->countedCycles = counted.cyclesPerBlock;
  shared->counted = true;
  run.expansion = std::move(shared);
}

// Two front points in the data box: a plate or cylinder crack with the two-point flag, or an
// embedded crack.
bool ShowsAspectRatio(const geometry::ComponentGeometry& geo) {
  return ((geo.category == geometry::category::kPlate ||
           geo.category == geometry::category::kCylinder) &&
          geo.twoPointCrack == 1) ||
         geo.category == geometry::category::kEmbedded;
}

// The lives of the three units from the life in blocks; an infinite life stays infinite.
void FillLives(CrackRecords& state) {
  CrackGrowthResult& result = state.result;
  const float life = result.life;
  result.lives[life_unit::kBlocks] = life;
  if (life >= kInfiniteLife) {
    result.lives[life_unit::kCycles] = life;
    result.lives[life_unit::kHours] = life;
    return;
  }
  const loading::SelectedLoading& loading = state.loading;
  result.lives[life_unit::kCycles] =
      static_cast<float>(static_cast<double>(life) * state.run.cyclesPerBlock);
  result.lives[life_unit::kHours] = static_cast<float>(
      static_cast<double>(life) * loading.recordTime[loading::RecordIndex(loading)] / 60.0);
}

// The inputs of a crack-growth pass that it cannot compute with (GrowthInputFault, a block of
// no cycles, a block too long to write out); an empty text when the pass can go.
std::string PassInputFault(const CrackRecords& state) {
  const ProblemDefinition& problem = state.problem;
  const bool expands = problem.loadingKind > loading_kind::kHistory &&
                       problem.growthMode < growth_mode::kDaIncrement;
  if (state.mcs.sampleCounter < 1) {
    std::string fault = GrowthInputFault(state);
    if (!fault.empty()) return fault;
    if ((problem.loadingKind == loading_kind::kSpectrum ||
         problem.loadingKind == loading_kind::kConstant) &&
        state.run.cyclesPerBlock <= 0) {
      return "The cycles per block = " + std::to_string(state.run.cyclesPerBlock) +
             " cannot be used: a block must have at least 1 cycle.";
    }
  }
  if (expands) {
    const std::int64_t cycles = ExpandedCycles(problem, state.loading);
    if (cycles > kMostExpandedCycles) {
      return "The block of " + std::to_string(cycles) +
             " cycles is too long to be followed cycle by cycle (at most " +
             std::to_string(kMostExpandedCycles) + " cycles per block): use \"da Increment\".";
    }
  }
  return {};
}

// A pass given an input it cannot compute with: the message, no run and no life shown.
void RefusePass(CrackRecords& state, EngineHooks& hooks, const std::string& fault) {
  RunState& run = state.run;
  run.breakFlag = true;  // a simulation stops here
  run.passCut = true;
  run.pauseFlag = false;
  run.outcome = 0;
  state.result.life = 0;
  state.result.lives = {};
  RecordRunFailure(run, RunFailureKind::kRefused, fault);
  hooks.prompter().Message(fault, kGrowthAnalysisTitle, rt::Icon::Exclamation);
  hooks.Working(false);
}

void CrackGrowthPass(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                     ResidualModelLibrary& residual) {
  ProblemDefinition& problem = state.problem;
  loading::SelectedLoading& loading = state.loading;
  RunState& run = state.run;
  const int record = loading::RecordIndex(loading);

  // The cycles per block and the levels in use are Calculate's preparation of the run
  // (run::PrepareRun), made before the first pass. The break flag is the run's (cleared where
  // the run starts, before its first look at the window events): a Break clicked in the event
  // pass before this one is kept.
  if (state.mcs.sampleCounter < 1) run.pauseFlag = false;
  if (const std::string fault = PassInputFault(state); !fault.empty()) {
    RefusePass(state, hooks, fault);
    return;
  }
  if (state.mcs.sampleCounter < 1) {
    const bool deterministic = !Probabilistic(state);
    hooks.ShowRunningDisplay(deterministic);
    if (deterministic) hooks.Yield();
  }

  if (problem.kqOption == 1) RenewResidualModels(run.residualModels, residual);

  problem.savedLoadingKind = problem.loadingKind;
  const bool expands = problem.loadingKind > loading_kind::kHistory &&
                       problem.growthMode < growth_mode::kDaIncrement;
  if (expands && Probabilistic(state)) {
    UseRunExpansion(state);
  } else if (Probabilistic(state) && SharesHistoryCount(state)) {
    UseRunHistoryCount(state);
  } else {
    run.expansion.reset();
    if (expands) ExpandLoading(state);
  }

  IntegrateCrackGrowth(state, hooks, sif, residual);

  if (loading.recordTime[record] == 0 && problem.loadingKind == loading_kind::kSpectrum &&
      hooks.LifeUnit() == life_unit::kHours) {
    hooks.SetLifeUnit(life_unit::kBlocks);
  } else if (problem.loadingKind == loading_kind::kConstant) {
    hooks.SetLifeUnit(life_unit::kCycles);
  }

  FinishCrackGrowthRun(state, hooks);
}

void CriticalCrackPass(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif) {
  loading::SelectedLoading& loading = state.loading;
  // The search exchanges the extremes for a negative SIF; the loading is kept as it was.
  const float smax = loading.smax;
  const float smin = loading.smin;
  FindCriticalCrackSize(state, sif);
  loading.smax = smax;
  loading.smin = smin;

  CrackSizeResultView view;
  if (!Probabilistic(state)) {
    const RunningDisplayUnits display = hooks.displayUnits();
    view.captionsSet = true;
    view.sizeCaption =
        std::string(state.problem.target == target::kTolerableCrack ? "Acceptable Crack Size:   "
                                                                    : "Critical Crack Size:   ") +
        state.geometry.crackSizeName + " [" + display.lengthUnit + "] ";
    view.valueCaption =
        state.run.criticalRelation + " " +
        rt::Format(state.result.criticalCrackSize * display.lengthFactor, display.lengthFormat) +
        state.run.criticalMark;
  }
  hooks.ShowCrackSizeResult(view);
  hooks.Working(false);
}

}  // namespace

std::int32_t HistoryCyclesPerBlock(std::int32_t points) {
  return static_cast<std::int32_t>(rt::RoundHalfEven((static_cast<double>(points) - 1.0) / 2.0));
}

void RunAnalysisPass(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                     ResidualModelLibrary& residual) {
  state.run.passCut = false;
  hooks.Working(true);
  hooks.Yield();
  switch (state.problem.target) {
    case target::kCrackGrowth:
      CrackGrowthPass(state, hooks, sif, residual);
      break;
    case target::kTolerableCrack:
    case target::kCriticalCrack:
      CriticalCrackPass(state, hooks, sif);
      break;
    case target::kKaDiagram:
      WriteKaDiagram(state, hooks, sif);
      hooks.ListSifVersusCrack();
      break;
    default:
      hooks.Working(false);
      break;
  }
}

void RunAnalysisPass(CrackRecords& state, EngineHooks& hooks) {
  RunAnalysisPass(state, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary());
}

void FinishCrackGrowthRun(CrackRecords& state, EngineHooks& hooks) {
  ProblemDefinition& problem = state.problem;
  RunState& run = state.run;
  common::loadingdb::StressHistory& history = state.history;
  const loading::SelectedLoading& loading = state.loading;
  const std::int32_t points = loading.recordPoints[loading::RecordIndex(loading)];

  // The sequence that rainflow counting rearranged: "RNF Cycles", "Equiv. Stress", and the
  // equivalent stress that "da Increment" takes of a history whatever the loading option.
  if (problem.loadingKind == loading_kind::kHistory &&
      (problem.loadingOption == loading_option::kRainflow ||
       problem.loadingOption == loading_option::kEquivalent ||
       problem.growthMode == growth_mode::kDaIncrement)) {
    CopyPristine(history, 1, points);
  }
  if (!run.pauseFlag) {
    // The loading as the pass found it.
    if (problem.savedLoadingKind > loading_kind::kHistory &&
        problem.growthMode < growth_mode::kDaIncrement) {
      problem.loadingKind = problem.savedLoadingKind;
      // (A simulation's shared expansion left the history as it was.)
      if (points > 0 && run.expansion == nullptr) CopyPristine(history, 1, history.reversalCount);
    }
    // The point ahead of the history, which every pass through it rewrites, so that the next
    // run starts the sequence as this one did.
    if (points > 0) CopyPristine(history, 0, 0);
  }

  if (state.mcs.sampleCounter > 0 || run.pauseFlag) return;

  FillLives(state);
  GrowthResultView view;
  if (run.outcome != 0) {
    run.resultsFileFlag = 0;
    view.resultsFileUnchecked = true;
  }
  ShowCrackGrowthResult(state, hooks, view);

  hooks.HideRunningDisplay();
  hooks.Yield();
  hooks.Working(false);
}

void ShowCrackGrowthResult(CrackRecords& state, EngineHooks& hooks, GrowthResultView view) {
  const ProblemDefinition& problem = state.problem;
  const RunState& run = state.run;
  const CrackGrowthResult& result = state.result;
  const RunningDisplayUnits display = hooks.displayUnits();
  const geometry::ComponentGeometry& geo = state.geometry;
  const bool finalLife = problem.finalLifeMode != 0;
  const std::int16_t lifeUnit = hooks.LifeUnit();
  const std::int16_t unit = std::clamp<std::int16_t>(lifeUnit, 1, 3);

  hooks.ShowLifeResult(lifeUnit);

  std::string value;
  if (run.outcome == 0) {
    view.resultTooltipCleared = true;
    value = finalLife ? rt::Format(state.crack.initialCrack * display.lengthFactor, "###0.0## ") +
                            "[" + display.lengthUnit + "]  (NG)"
                      : "  INFINITE...";
  }
  if (Probabilistic(state) || run.outcome == 0) {
    view.resultCaption = finalLife ? "Final crack:    " + geo.crackSizeName + "f =  " + value
                                   : "Fatigue life:   " + value;
  }
  if (ShowsAspectRatio(geo)) {
    view.aspectRatioShown = true;
    // A run that ended before the crack grew (nothing to grow, or below the threshold) sets
    // no final shape: the crack keeps the shape it started with.
    const double ratio = run.integrator.finalAspectRatio > 0 ? run.integrator.finalAspectRatio
                                                             : state.crack.initialAspectRatio;
    view.aspectRatioCaption = geo.crackShapeName + " =  " + rt::Format(ratio, "#0.0##");
  }
  if (run.outcome != 0) {
    view.finalBoxSet = true;
    view.finalBoxText =
        finalLife ? rt::Format(result.lives[static_cast<std::size_t>(unit)], "0.0##E+##")
                  : rt::Format(result.crackDepth * display.lengthFactor, display.lengthFormat) +
                        run.endMark;
  }
  hooks.ShowGrowthResult(view);
}

}  // namespace kavro::engine
