#include "kavro/engine/end_of_growth.h"

#include <cmath>
#include <string>

#include "kavro/engine/an_results_file.h"
#include "kavro/records/engine_records.h"
#include "common/numeric/swap_values.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::engine {

using common::numeric::SwapValues;

namespace rt = platform::runtime;

namespace {

bool ReferenceSample(const CrackRecords& state) { return state.mcs.sampleCounter == 0; }

}  // namespace

bool EndsBeforeAdvance(const CrackRecords& state) {
  if (state.problem.finalLifeMode == 0) return false;
  if (state.result.crackDepth >= state.geometry.maxCrackSize) return true;
  return CountedCycles(state.run) >= state.problem.givenLife;
}

namespace end_detail {

bool EndsWithoutGrowth(CrackRecords& state, EngineHooks& hooks) {
  RunState& run = state.run;
  run.outcome = 0;
  if (ReferenceSample(state) && run.integrator.stepCycles > 0) {
    hooks.prompter().Message("The crack does not grow any more...", kGrowthAnalysisTitle,
                             rt::Icon::Information);
    run.endMark = " (ST)";
  }
  return true;
}

bool EndsByFracture(CrackRecords& state) {
  state.run.endMark = " (BF)";
  return true;
}

bool EndsOutOfShape(CrackRecords& state, EngineHooks& hooks, bool tooHigh) {
  RunState& run = state.run;
  run.outcome = tooHigh ? -1 : -2;
  const std::string first = "Sorry, Can't continue, crack shape out of range!";
  if (state.problem.analysisKind == analysis_kind::kProbabilistic) {
    const rt::Answer answer = hooks.prompter().Ask(
        {first, "Crack Growth", rt::Buttons::OkCancel, rt::Icon::Information, 2});
    if (answer == rt::Answer::Cancel) run.breakFlag = true;
  } else {
    std::string text = first;
    if (!tooHigh) {
      text += "\r\n" + state.geometry.crackShapeName + " < " +
              rt::Format(state.geometry.minAspectRatio, "0.0##");
    }
    hooks.prompter().Message(text, "Crack Growth", rt::Icon::Information);
  }
  return true;
}

void ThrowStepOverflow() { throw rt::RuntimeError(rt::RuntimeError::kOverflow); }

}  // namespace end_detail

bool EndsAtEndOfPass(CrackRecords& state, EngineHooks& hooks) {
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  const CrackGrowthResult& result = state.result;
  if (run.outcome == 0) return true;
  if (result.crackDepth == it.previousBlockA && result.crackLength == it.previousBlockC) {
    run.outcome = 0;
    if (ReferenceSample(state)) {
      hooks.prompter().Message("The crack does not grow any more.\r\nCan't continue...",
                               kGrowthAnalysisTitle, rt::Icon::Information);
    }
    return true;
  }
  it.previousBlockA = result.crackDepth;
  it.previousBlockC = result.crackLength;
  return false;
}

bool BeginGrowthResults(CrackRecords& state, EngineHooks& hooks) {
  return StartAnResultsFile(state, hooks);
}

bool end_detail::Pauses(CrackRecords& state, EngineHooks& hooks) {
  RunState& run = state.run;
  WriteOutAnResults(state);
  // Pending events run once more. A Break or a Continue clicked now, before the integrator has
  // returned, cancels the pause: the run goes on (and a Break ends it at the next step's test)
  // instead of returning paused with the flag already answered.
  hooks.Yield();
  if (run.breakFlag) run.pauseFlag = false;
  if (!run.pauseFlag) return false;
  run.integrator.paused = true;
  return true;
}

void ResumeGrowthResults(CrackRecords& state) { ResumeAnResults(state); }

void EndGrowthAfterError(CrackRecords& state, EngineHooks& hooks, const std::string& errorText) {
  RunState& run = state.run;
  hooks.prompter().Beep();
  hooks.prompter().Message(errorText + "\r\nMust stop calculations...", kGrowthErrorTitle,
                           rt::Icon::Critical);
  // A results-file write that failed has recorded itself already, naming its file.
  RecordRunFailure(run, RunFailureKind::kFailed, errorText);
  run.breakFlag = true;
  run.passCut = true;
  run.pauseFlag = false;
  run.integrator.paused = false;
  run.outcome = 1;
  FinishGrowth(state, hooks);
}

void FinishGrowth(CrackRecords& state, EngineHooks& hooks) {
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;

  // An ended run is not paused, also when Pause was clicked in its last step: the completion
  // step of the pass must restore the loading and show the result.
  run.pauseFlag = false;
  it.paused = false;

  // The last rows of the results, or none when the crack did not grow.
  if (state.crack.finalCrack == state.crack.initialCrack) {
    result.aspectRatio = state.crack.initialAspectRatio;
    run.cycleCounter = 0;
  } else {
    AddLastAnResultsRows(state);
  }
  // The cycle counter as a whole number of counted cycles.
  run.cycleCounter = static_cast<std::int64_t>(rt::RoundHalfEven(CountedCycles(run)));
  it.counterDivisor = 1;
  // The rows written so far are closed in the results file.
  CloseAnResultsFile(state, hooks);

  // (A later sample of the fast simulation algorithm has its life or crack scaled by
  // RunFastSimulation after this.)
  const double perBlock = run.cyclesPerBlock > 0 ? run.cyclesPerBlock : 1;
  result.life = run.outcome == 0
                    ? kInfiniteLife
                    : static_cast<float>(static_cast<double>(run.cycleCounter) / perBlock);
  if (ReferenceSample(state)) state.mcs.referenceLife = result.life;

  // The loading that an equivalent stress stood in for is restored.
  if (it.equivalentSaved && state.problem.growthMode != growth_mode::kDaIncrement) {
    state.problem.loadingKind = it.savedLoadingKind;
    state.loading.levelValue[1] = it.savedLevelValue;
    state.loading.levelCycles[1] = it.savedLevelCycles;
    state.loading.levelsInUse = it.savedLevelsInUse;
    run.cyclesPerBlock = it.savedCyclesPerBlock;
    it.equivalentSaved = false;
  }
  // A loading swapped for a negative sign is swapped back.
  if (it.loadingSign < 0) {
    SwapValues(state.loading.smax, state.loading.smin);
    it.loadingSign = 1;
  }
}

}  // namespace kavro::engine
