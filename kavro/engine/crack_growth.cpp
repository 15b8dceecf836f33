#include "kavro/engine/crack_growth.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "kavro/engine/block_repetition.h"
#include "kavro/engine/critical_crack.h"
#include "kavro/engine/cycle_by_cycle.h"
#include "kavro/engine/da_increment.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/equivalent_stress.h"
#include "kavro/engine/fast_simulation.h"
#include "kavro/engine/growth_display.h"
#include "kavro/engine/growth_step.h"
#include "kavro/engine/lockstep.h"
#include "kavro/engine/rainflow.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/crack_records.h"
#include "common/numeric/swap_values.h"
#include "platform/runtime/format.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::engine {

using common::numeric::SwapValues;

namespace rt = platform::runtime;

namespace {

// The half length c of a crack without aspect ratio.
inline constexpr double kNoLength = 1e8;

// +1 or -1; a zero value counts as positive (the loading sign must be one or the other).
float SignOf(double value) { return value < 0 ? -1.0f : 1.0f; }

// The sign of the loading, from the SIF at ai / 1000 of a crack of the initial shape (the
// aspect ratio left by an earlier run, or by the previous sample of a simulation, must not
// decide this run's sign); a negative loading exchanges Smax and Smin. The SIF found.
CrackSif SetLoadingSign(GrowthContext& g, double ai) {
  CrackRecords& state = g.state;
  IntegratorState& it = state.run.integrator;
  CrackGrowthResult& result = state.result;
  loading::SelectedLoading& loading = state.loading;
  const crackload::PointTable& tables = state.tables;
  it.residualFactor =
      tables.residualStressMode == crackload::mode::kAbsolute ? 1.0f : tables.residualSref;
  it.appliedDivisor =
      tables.crackLoadingStressMode == crackload::mode::kRelative ? 1.0f : tables.crackLoadingSref;
  result.crackDepth = ai / 1000.0;
  result.aspectRatio = state.crack.initialAspectRatio;
  const CrackSif sif = EvaluateCrackSif(g, result.crackDepth);
  it.loadingSign = sif.kbApplied != 0 && std::fabs(sif.kaApplied) >= std::fabs(sif.kbApplied)
                       ? SignOf(sif.kbApplied)
                       : SignOf(sif.kaApplied);
  if (it.loadingSign < 0 && loading.smin < loading.smax) SwapValues(loading.smax, loading.smin);
  return sif;
}

// The opening test, without KQ factor, stress factor and loading multiplier: true when the
// loading keeps the crack closed.
bool LoadingKeepsCrackClosed(const CrackRecords& state, const CrackSif& sif) {
  const IntegratorState& it = state.run.integrator;
  const loading::SelectedLoading& loading = state.loading;
  const double u = state.geometry.sifFactor;
  const double range = static_cast<double>(loading.smax) - loading.smin;
  const double ka0 = sif.kaApplied * u * range / it.appliedDivisor +
                     static_cast<double>(it.residualFactor) * sif.kaResidual;
  const double kb0 = sif.kbApplied * u * range / it.appliedDivisor +
                     static_cast<double>(it.residualFactor) * sif.kbResidual;
  const double opening = sif.kbApplied != 0 && kb0 <= ka0 ? kb0 : ka0;
  return opening < 0;
}

// The threshold crack: the tolerable crack of this loading, below which nothing grows. A run
// whose initial crack lies below it ends at once (the fast simulation's reference sample goes
// on with the toughness neglected). False when the run has ended.
bool SettleThresholdCrack(GrowthContext& g, double ai, bool closed) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  CrackGrowthResult& result = state.result;
  loading::SelectedLoading& loading = state.loading;
  const double amin = state.geometry.minCrackSize;
  if (NeglectThreshold(state)) {
    run.outcome = 1;
    return true;
  }
  if (!closed) {
    // The search exchanges Smax and Smin wherever the SIF at a crack of its walk is negative
    // and leaves them so, which the tolerable and critical crack targets keep. The sign of
    // this run was set above, and its end exchanges back only for that sign: the run goes on
    // with the loading as it was (a surface crack in bending, whose deepest point turns
    // negative deep in the walk, would otherwise run with Smax and Smin exchanged).
    const std::int16_t target = state.problem.target;
    const float smax = loading.smax;
    const float smin = loading.smin;
    state.problem.target = target::kTolerableCrack;
    FindCriticalCrackSize(state, g.sif);
    state.problem.target = target;
    loading.smax = smax;
    loading.smin = smin;
  }
  const double threshold = result.criticalCrackSize;
  if (threshold >= ai && threshold >= amin && ai > amin) {
    if (FastSimulation(state) && state.mcs.sampleCounter == 0) {
      run.outcome = 1;
      state.mcs.neglectThreshold = 1;
      // Put back when the run ends; the threshold flag is left for the run driver, which
      // reads it to mark the reference sample's own life infinite.
      it.savedNeglectToughness = state.mcs.neglectToughness;
      it.toughnessSwitched = true;
      state.mcs.neglectToughness = 1;
    } else {
      run.outcome = 0;
      result.crackDepth = ai;
      it.counterDivisor = 1;
      FinishGrowth(state, g.hooks);
      return false;
    }
  } else {
    run.outcome = 1;
  }
  return true;
}

// The results file and the running display's caption and first line. A full disk stops the
// run here (after its message); the simulation stops with it. False when the run has ended.
bool OpenRunOutputs(GrowthContext& g, double ai) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  CrackGrowthResult& result = state.result;
  const CrackSizeInputs& crack = state.crack;
  const geometry::ComponentGeometry& geo = state.geometry;
  if (!BeginGrowthResults(state, g.hooks)) {
    result.crackDepth = ai;
    result.aspectRatio = crack.initialAspectRatio;
    run.breakFlag = true;
    run.passCut = true;
    FinishGrowth(state, g.hooks);
    return false;
  }
  const bool twoPoint = HasPointB(geo);
  if (state.mcs.sampleCounter == 0) {
    const RunningDisplayUnits units = g.hooks.displayUnits();
    g.hooks.ShowRunningCaption(
        RunningDisplayCaption(twoPoint, units, geo.crackSizeName, geo.crackShapeName));
    g.hooks.ShowRunningLine(RunningDisplayFirstLine(run.integrator.blockCounter, ai, twoPoint,
                                                    crack.initialAspectRatio, units));
  }
  return true;
}

// With "Equiv. Stress" (not "da Increment") a history or spectrum runs as one equivalent
// constant amplitude: the cycles of a block all become cycles of that range between its
// extremes (the cycle tables then give only how many a block has); the loading it stands for is
// kept to be put back when the run ends.
void UseEquivalentConstantAmplitude(CrackRecords& state) {
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  loading::SelectedLoading& loading = state.loading;
  const EquivalentStress eq = ComputeEquivalentStress(state.problem, loading, state.history, run,
                                                      state.constants, it.loadingSign);
  it.equivalentRange = eq.range;
  it.equivalentMin = eq.smin;
  it.equivalentMax = eq.smax;
  it.cycleMin = eq.smin;
  it.cycleMax = eq.smax;
  it.savedLoadingKind = state.problem.loadingKind;
  it.savedLevelValue = loading.levelValue[1];
  it.savedLevelCycles = loading.levelCycles[1];
  it.savedLevelsInUse = loading.levelsInUse;
  it.savedCyclesPerBlock = run.cyclesPerBlock;
  it.equivalentSaved = true;
  state.problem.loadingKind = loading_kind::kConstant;
}

// The initial crack: its depth, and its length from the initial aspect ratio (an embedded
// crack as the circle of the same area).
void PlaceInitialCrack(CrackRecords& state, double ai) {
  CrackGrowthResult& result = state.result;
  IntegratorState& it = state.run.integrator;
  result.crackDepth = ai;
  it.trueDepth = ai;
  const double a0c0 = state.crack.initialAspectRatio;
  if (a0c0 > 0) {
    result.crackLength = ai / a0c0;
    it.trueLength = result.crackLength;
    if (state.geometry.category == geometry::category::kEmbedded) {
      const double radius = std::sqrt(result.crackDepth * result.crackLength);
      result.crackDepth = radius;
      result.crackLength = radius;
    }
  } else {
    result.crackLength = kNoLength;
    it.trueLength = kNoLength;
  }
  result.aspectRatio = a0c0;
  it.finalAspectRatio = a0c0;
}

// Where the sequence starts, and how the counter counts.
void StartSequence(CrackRecords& state) {
  CrackGrowthResult& result = state.result;
  RunState& run = state.run;
  IntegratorState& it = run.integrator;
  if (state.problem.loadingKind == loading_kind::kHistory) SetStartByDirection(state);
  // The point ahead of the sequence as the sequence holds it (0 where it was written out).
  const std::vector<float>& h = PassSequence(state).values;
  it.aheadPoint = h.empty() ? 0.0f : h[0];
  it.stepCycles = 1;
  it.previousBlockA = result.crackDepth;
  it.previousBlockC = result.crackLength;
  it.startA = result.crackDepth;
  it.startC = result.crackLength;
  if (state.problem.loadingKind == loading_kind::kHistory &&
      state.problem.loadingOption == loading_option::kRainflow) {
    // A simulation's shared expansion was counted once for the run.
    const ExpandedLoading* shared = run.expansion.get();
    if (shared != nullptr && shared->counted) {
      run.cyclesPerBlock = shared->countedCycles;
    } else {
      CountRainflowCycles(state.problem, state.loading, state.history, run);
    }
    it.sequenceIndex = 0;
  }
  it.counterDivisor = CountsReversals(state) ? 2 : 1;
}

// The start of a run; false when the run already ended.
bool StartRun(GrowthContext& g) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  CrackGrowthResult& result = state.result;
  CrackSizeInputs& crack = state.crack;
  loading::SelectedLoading& loading = state.loading;
  const geometry::ComponentGeometry& geo = state.geometry;

  // Fresh integrator values.
  g.hooks.Yield();
  run.endMark.clear();
  run.integrator = IntegratorState{};
  IntegratorState& it = run.integrator;
  it.trueLength = result.crackLength;
  const double amin = geo.minCrackSize;
  if (crack.initialCrack < amin) crack.initialCrack = amin;
  const double ai = crack.initialCrack;

  // Nothing to grow.
  if (crack.finalCrack == ai) {
    run.outcome = 1;
    result.crackDepth = ai;
    FinishGrowth(state, g.hooks);
    return false;
  }

  // The sign of the loading and whether it opens the crack.
  const CrackSif sif = SetLoadingSign(g, ai);
  const bool closed = LoadingKeepsCrackClosed(state, sif);
  if (closed) result.criticalCrackSize = geo.maxCrackSize;

  // Counters (set for every run, also one the loading does not open).
  run.cycleCounter = 0;
  run.outcome = 0;
  state.constants.equivalentKth = state.constants.effectiveKth;

  if (!SettleThresholdCrack(g, ai, closed)) return false;
  if (!OpenRunOutputs(g, ai)) return false;
  it.effectiveMinimum =
      loading.smin < 0 && state.problem.meanStress == option::kNeglect ? 0.0f : loading.smin;

  // The fast simulation algorithm (a later sample ends here), then the set-up of the mode:
  // the increment of "da Increment", or for the other modes with "Equiv. Stress" one
  // equivalent constant amplitude for the rest of the run.
  if (FastSimulation(state) && !RunFastSimulation(g)) return false;
  const bool daIncrement = state.problem.growthMode == growth_mode::kDaIncrement;
  if (daIncrement) {
    SetUpDaIncrement(g);
  } else if (state.problem.loadingOption == loading_option::kEquivalent &&
             state.problem.loadingKind < loading_kind::kConstant) {
    UseEquivalentConstantAmplitude(state);
  }

  PlaceInitialCrack(state, ai);
  // "da Increment" counts cycles and has no sequence.
  if (daIncrement) return true;
  StartSequence(state);
  return true;
}

// The end of a run: "Neglect the Toughness" as the user chose it, when the reference sample of
// the fast simulation algorithm switched it on.
void RestoreNeglectToughness(CrackRecords& state) {
  IntegratorState& it = state.run.integrator;
  if (!it.toughnessSwitched) return;
  state.mcs.neglectToughness = it.savedNeglectToughness;
  it.toughnessSwitched = false;
}

// A fresh run whose inputs cannot be computed with: the message, and no life. The inputs as
// given are checked, in a deterministic run and the reference sample; a later sample of a
// simulation, whose drawn scale factor may fall to 0 or below, keeps the outcome of its
// computation (a crack that such a loading does not open does not grow).
bool RefusesInputs(CrackRecords& state, EngineHooks& hooks) {
  if (state.mcs.sampleCounter > 0) return false;
  const std::string fault = GrowthInputFault(state);
  if (fault.empty()) return false;
  RunState& run = state.run;
  run.pauseFlag = false;
  run.breakFlag = true;
  run.passCut = true;
  run.outcome = 0;
  state.result.life = 0;
  RecordRunFailure(run, RunFailureKind::kRefused, fault);
  hooks.prompter().Message(fault, kGrowthAnalysisTitle, rt::Icon::Exclamation);
  return true;
}

void Integrate(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
               ResidualModelLibrary& models) {
  GrowthContext g{state, hooks, sif, models};
  CopyWorkingLawConstants(g);
  // The geometry and the crack-face tables do not change during a run: the solution is set up
  // and the tables checked here once, and every cycle calls the trusted entry.
  g.sifSolution = PreparedSif(state, sif);
  RunState& run = state.run;

  // A growth mode the program does not know ends the run at once.
  const std::int16_t mode = state.problem.growthMode;
  if (mode != growth_mode::kCycleByCycle && mode != growth_mode::kBlockRepetition &&
      mode != growth_mode::kDaIncrement) {
    run.pauseFlag = false;
    run.outcome = 0;
    state.result.life = kInfiniteLife;
    RecordRunFailure(run, RunFailureKind::kRefused, "Sorry, this growth mode is not available.");
    hooks.prompter().Message("Sorry, this growth mode is not available.", kGrowthAnalysisTitle,
                             rt::Icon::Information);
    return;
  }

  if (run.pauseFlag && run.integrator.paused) {
    // Continue: everything the run needs is in the integrator state.
    run.pauseFlag = false;
    run.integrator.paused = false;
    run.endMark.clear();
    ResumeGrowthResults(state);
  } else {
    // A pause flag without a paused run has nothing to resume: a fresh run starts.
    if (RefusesInputs(state, hooks)) return;
    run.pauseFlag = false;
    if (!StartRun(g)) return;
  }
  try {
    switch (mode) {
      case growth_mode::kBlockRepetition:
        GrowByBlockRepetition(g);
        break;
      case growth_mode::kDaIncrement:
        GrowByDaIncrement(g);
        break;
      default:
        // Within RunInLockstep the loop runs there, in turn with other samples' loops.
        if (!HandOverCycleLoop(g)) GrowCycleByCycle(g);
        break;
    }
  } catch (...) {
    // A run ended by an error shows the line of its last step under the message.
    FlushRunningDisplay(g);
    throw;
  }
}

}  // namespace

std::string GrowthInputFault(const CrackRecords& state) {
  const geometry::ComponentGeometry& geo = state.geometry;
  const bool embedded = geo.category == geometry::category::kEmbedded;
  const double width = embedded ? geo.thickness[geometry::category::kEmbedded] : geo.committedWidth;
  if (!(width > 0)) {
    return "The width " + std::string(embedded ? "t" : "W") + " = " + rt::Format(width, "0.0##") +
           " mm cannot be used: it must be greater than 0.";
  }
  const float k = state.mcs.scaleFactorInUse;
  if (!(k > 0.0f) || !std::isfinite(k)) {
    return "The load scale factor k = " + rt::Format(k, "0.0##") +
           " cannot be used: it must be greater than 0.";
  }
  return {};
}

void IntegrateCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                          ResidualModelLibrary& models) {
  // An error out of the run (the SIF library, the arithmetic of a step, a results-file write)
  // is reported and ends the run with its bookkeeping (EndGrowthAfterError), rather than
  // leaving the loading exchanged and the run neither ended nor resumable.
  try {
    Integrate(state, hooks, sif, models);
  } catch (const rt::RuntimeError& error) {
    EndGrowthAfterError(state, hooks, error.message());
  } catch (const std::exception& error) {
    EndGrowthAfterError(state, hooks, error.what());
  }
  if (!state.run.integrator.paused) RestoreNeglectToughness(state);
}

void IntegrateCrackGrowth(CrackRecords& state, EngineHooks& hooks) {
  IntegrateCrackGrowth(state, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary());
}

}  // namespace kavro::engine
