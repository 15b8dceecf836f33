#include "kavro/engine/end_of_growth.h"

#include <string>

#include "kavro/engine/records.h"
#include "kavro/engine/swap_values.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine {

namespace rt = platform::runtime;

namespace {

// Cycles of the current count: cycle counter / divisor.
double CountedCycles(const RunState& run) {
  const std::int32_t divisor =
      run.integrator.counterDivisor > 0 ? run.integrator.counterDivisor : 1;
  return static_cast<double>(run.cycleCounter) / divisor;
}

bool ReferenceSample(const State& state) { return state.mcs.sampleCounter == 0; }

}  // namespace

bool EndsBeforeAdvance(const State& state) {
  if (state.problem.finalLifeMode == 0) return false;
  if (state.result.crackDepth >= state.geometry.maxCrackSize) return true;
  return CountedCycles(state.run) >= state.problem.givenLife;
}

bool EndsAfterStep(State& state, EngineHooks& hooks, const StepGrowth& growth) {
  RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;

  // No growth.
  if (it.growthCheckArmed != 0 && growth.daA == 0 && growth.dcB == 0) {
    run.outcome = 0;
    if (ReferenceSample(state) && it.stepCycles > 0) {
      hooks.prompter().Message("The crack does not grow any more...", kGrowthAnalysisTitle,
                               rt::Icon::Information);
      run.endMark = " (ST)";
    }
    return true;
  }

  // Fracture.
  const float kc = state.constants.kc;
  const bool toughnessReached =
      static_cast<float>(it.pointA.ktot) >= kc || static_cast<float>(it.pointB.ktot) >= kc;
  if (growth.unstable || (toughnessReached && !NeglectToughness(state))) {
    run.endMark = " (BF)";
    return true;
  }

  // Crack shape.
  if (HasPointB(state.geometry)) {
    result.aspectRatio = result.crackDepth / result.crackLength;
    const double ratio = result.aspectRatio;
    const bool tooHigh =
        ratio > 1.0 && (ratio >= 2.0 || state.geometry.category != geometry::category::kPlate);
    const bool tooLow = !(ratio > 1.0) && ratio < state.geometry.minAspectRatio;
    if (tooHigh || tooLow) {
      run.outcome = tooHigh ? -1 : -2;
      const std::string first = "Sorry, Can't continue, crack shape out of range!";
      if (state.problem.analysisKind == analysis_kind::kProbabilistic) {
        const rt::Answer answer = hooks.prompter().Ask(
            {first, "Crack Growth", rt::Buttons::OkCancel, rt::Icon::Information, 2});
        if (answer == rt::Answer::Cancel) run.breakFlag = true;
      } else {
        std::string text = first;
        if (tooLow) {
          text += "\r\n" + state.geometry.crackShapeName + " < " +
                  rt::Format(state.geometry.minAspectRatio, "0.0##");
        }
        hooks.prompter().Message(text, "Crack Growth", rt::Icon::Information);
      }
      return true;
    }
  }

  // Final crack.
  if (state.problem.finalLifeMode == 0) return result.crackDepth >= state.crack.finalCrack;
  if (result.crackDepth >= state.geometry.maxCrackSize) run.outcome = 0;
  return CountedCycles(run) >= state.problem.givenLife || run.outcome == 0;
}

bool EndsAtEndOfPass(State& state, EngineHooks& hooks) {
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

void BeginGrowthResults(State& /*state*/, EngineHooks& /*hooks*/) {}

void WriteGrowthResultsRow(State& /*state*/, EngineHooks& /*hooks*/) {}

void ResumeGrowthResults(State& /*state*/) {}

void FinishGrowth(State& state, EngineHooks& /*hooks*/) {
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;

  if (state.crack.finalCrack == state.crack.initialCrack) {
    result.aspectRatio = state.crack.initialAspectRatio;
    run.cycleCounter = 0;
  }
  run.cycleCounter = static_cast<std::int64_t>(rt::RoundHalfEven(CountedCycles(run)));
  it.counterDivisor = 1;

  if (run.outcome == 0) {
    result.life = kInfiniteLife;
  } else {
    const double perBlock = run.cyclesPerBlock > 0 ? run.cyclesPerBlock : 1;
    result.life = static_cast<float>(static_cast<double>(run.cycleCounter) / perBlock);
  }
  if (ReferenceSample(state)) state.mcs.referenceLife = result.life;

  if (it.equivalentSaved && state.problem.growthMode != growth_mode::kDaIncrement) {
    state.problem.loadingKind = it.savedLoadingKind;
    state.loading.levelValue[1] = it.savedLevelValue;
    state.loading.levelCycles[1] = it.savedLevelCycles;
    state.loading.levelsInUse = it.savedLevelsInUse;
    run.cyclesPerBlock = it.savedCyclesPerBlock;
    it.equivalentSaved = false;
  }
  if (it.loadingSign < 0) {
    SwapValues(state.loading.smax, state.loading.smin);
    it.loadingSign = 1;
  }
}

}  // namespace kavro::engine
