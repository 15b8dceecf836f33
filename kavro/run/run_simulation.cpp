#include "kavro/run/run_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/geometry/weld_kt.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/random_variate.h"
#include "kavro/simulation/result_histogram.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::run {

namespace {

namespace rt = platform::runtime;
namespace sim = simulation;
using engine::EngineHooks;

constexpr float kInfinite = 1e30f;
constexpr const char* kSlotNames[] = {"", "C", "n", "Kc", "Kth", "K'", "Kt", "ai", "a/c", "k"};

bool WeldKtApplies(const geometry::ComponentGeometry& g) {
  return g.category == geometry::category::kWeldedJoint && g.joint >= 2 && g.joint <= 5;
}

bool AspectRatioApplies(const geometry::ComponentGeometry& g) {
  return (g.category == geometry::category::kPlate && (g.crackCase == 1 || g.crackCase == 5)) ||
         (g.category == geometry::category::kCylinder && g.twoPointCrack == 1);
}

bool CountsAsRandom(const sim::McsState& mcs, int slot) {
  const std::int16_t type = mcs.slots[static_cast<std::size_t>(slot)].type;
  return type != sim::distribution::kNone &&
         !(slot == sim::slot::kC && type == sim::distribution::kDependent);
}

int CurrentSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_sec > 59 ? 59 : local.tm_sec;
}

// Why a sample could not be set up.
struct SetupFailure {
  std::string message;
};

// Sets the working values of the current sample (see the header for the order and the rules).
std::optional<SetupFailure> SetWorkingValues(State& state, bool probabilistic) {
  sim::McsState& mcs = state.mcs;
  material::FcgMaterialData& material = state.material;
  engine::WorkingGrowthConstants& k = state.constants;
  geometry::ComponentGeometry& g = state.geometry;
  std::optional<SetupFailure> failure;

  const auto value = [&](int slot, double nominal) -> double {
    mcs.randIndex = static_cast<std::int16_t>(slot);
    sim::RandomVariableSlot& s = mcs.slots[static_cast<std::size_t>(slot)];
    if (failure || s.type == sim::distribution::kNone || mcs.sampleCounter == 0) return nominal;
    const sim::VariateDraw draw =
        sim::DrawRandomVariate(mcs, s.type, static_cast<std::int16_t>(slot), s.seed);
    if (draw.status == sim::DrawStatus::kBoundsNotMet) {
      failure = SetupFailure{"Sorry, no value of the random variable " +
                             std::string(kSlotNames[slot]) + " lies within its limits " +
                             rt::NumberText(s.xMin) + " and " + rt::NumberText(s.xMax) + "."};
      return nominal;
    }
    return draw.value * nominal;
  };

  k.n = static_cast<float>(value(sim::slot::kN, material.exponent));
  if (mcs.slots[sim::slot::kC].type == sim::distribution::kDependent) {
    mcs.randIndex = sim::slot::kC;
    if (probabilistic) {
      // log10 C = A + B n with the sample's n.
      const double c = std::pow(10.0, static_cast<double>(mcs.correlationA) +
                                          static_cast<double>(mcs.correlationB) * k.n);
      if (!std::isfinite(c) && !failure) {
        failure = SetupFailure{"Sorry, the dependent C = 10^(A + B n) is out of range for n = " +
                               rt::NumberText(k.n) + "."};
      }
      k.c = c;
    } else {
      k.c = material.coefficient;
    }
  } else {
    k.c = value(sim::slot::kC, material.coefficient);
  }
  k.kth = static_cast<float>(value(sim::slot::kKth, material.threshold));
  if (state.problem.target == engine::target::kCrackGrowth ||
      state.problem.target == engine::target::kTolerableCrack) {
    engine::SetEffectiveGrowthConstants(state.problem, material, k);
  }
  k.kc = static_cast<float>(value(sim::slot::kKc, material.toughness));

  if (WeldKtApplies(g)) {
    mcs.nominalWeldKt = g.weldKt[static_cast<std::size_t>(g.joint)];
    if (mcs.slots[sim::slot::kWeldKt].type == sim::distribution::kNone) {
      mcs.randIndex = sim::slot::kWeldKt;
      mcs.weldKtInUse = mcs.nominalWeldKt;
    } else {
      float kt = static_cast<float>(value(sim::slot::kWeldKt, mcs.nominalWeldKt));
      if (mcs.sampleCounter > 0 && kt < 1.0f) kt = 1.0f;
      mcs.weldKtInUse = kt;
    }
  }

  mcs.scaleFactorInUse = static_cast<float>(value(sim::slot::kScaleFactor, mcs.nominalScaleFactor));
  if (state.problem.kqOption == 1) {
    material.cyclicCoefficientWork = value(sim::slot::kCyclicK, material.cyclicCoefficient);
  }
  state.crack.initialCrack = value(sim::slot::kInitialCrack, mcs.nominalInitialCrack);
  if (AspectRatioApplies(g)) {
    state.crack.initialAspectRatio =
        value(sim::slot::kAspectRatio, mcs.nominalInitialAspectRatio);
  } else {
    // Not drawn for this crack, but not left as a previous simulation drew it either.
    state.crack.initialAspectRatio = mcs.nominalInitialAspectRatio;
  }
  return failure;
}

// The caption of a reference crack or crack size: "Reference Crack:   afo = 1.234 [mm]".
std::string ReferenceCrackCaption(const State& state, double size) {
  return "Reference Crack:   " + state.geometry.crackSizeName + "fo = " +
         rt::Format(size * state.display.lengthFactor, "###0.0## ") + "[" +
         state.display.lengthCaption + "]";
}

// The reference result of sample 0, the break button and the reference value.
void TakeReferenceResult(State& state, EngineHooks& hooks, const sim::BlockFigures& block) {
  sim::McsState& mcs = state.mcs;
  engine::CrackGrowthResult& result = state.result;
  const engine::ProblemDefinition& problem = state.problem;
  const bool lifeTarget = problem.target == engine::target::kCrackGrowth;
  const bool finalLife = sim::IsFinalLifeCrackResult(problem);

  if (lifeTarget && finalLife) {
    mcs.referenceCrack = static_cast<float>(result.crackDepth);
    hooks.ShowResultCaption(ReferenceCrackCaption(state, result.crackDepth));
  } else if (!lifeTarget) {
    hooks.ShowResultCaption(ReferenceCrackCaption(state, result.criticalCrackSize));
  } else {
    hooks.ClearDataBoxPicture();
    hooks.Yield();
    mcs.referenceLife = result.life;
    if (mcs.savedNeglectThreshold < mcs.neglectThreshold) {
      // The fast algorithm's reference pass neglected the threshold on its own account.
      mcs.neglectThreshold = mcs.savedNeglectThreshold;
      result.life = kInfinite;
    }
    const float life = result.life;
    const int record = loading::RecordIndex(state.loading);
    if (life >= kInfinite) {
      result.lives = {0, life, life, life};
    } else {
      result.lives[1] = static_cast<float>(static_cast<double>(life) * block.cyclesPerBlock);
      result.lives[2] = life;
      result.lives[3] = static_cast<float>(static_cast<double>(life) *
                                           state.loading.recordTime[static_cast<std::size_t>(record)] /
                                           60.0);
    }
    result.lifeUnitTexts[1] = " [cyc] ";
    result.lifeUnitTexts[2] = " [blk] ";
    result.lifeUnitTexts[3] = " [h]   ";
    const int unit = std::clamp<int>(state.dataBox.lifeUnit, 1, 3);
    hooks.ShowResultCaption(
        life >= kInfinite
            ? std::string("Reference Life:   To = Infinite...")
            : "Reference Life:   To = " +
                  rt::Format(result.lives[static_cast<std::size_t>(unit)], "0.0###E+##") +
                  result.lifeUnitTexts[static_cast<std::size_t>(unit)]);
  }

  hooks.PlaceSimulationBreakButton();
  hooks.Yield();
  if (lifeTarget && !finalLife) {
    mcs.referenceValue = mcs.referenceLife;
  } else if (lifeTarget) {
    mcs.referenceValue = mcs.referenceCrack;
  } else {
    result.lifeUnitTexts[1] = " [" + state.display.lengthCaption + "] ";
    mcs.referenceValue = static_cast<float>(result.criticalCrackSize);
  }
}

// The value a sample writes, and whether it is written in single precision.
struct SampleValue {
  double value = 0;
  bool single = true;
};

SampleValue ValueOfSample(const State& state, const sim::BlockFigures& block) {
  const engine::CrackGrowthResult& result = state.result;
  const geometry::ComponentGeometry& g = state.geometry;
  if (state.problem.target == engine::target::kCrackGrowth) {
    if (!sim::IsFinalLifeCrackResult(state.problem)) return {result.life, true};
    // The cycles are compared as the whole number the life stands for, so that a life of
    // given life / cycles per block, rounded to single precision, is not taken as too short.
    const double cycles =
        rt::RoundHalfEven(static_cast<double>(result.life) * block.cyclesPerBlock);
    double v = result.crackDepth;
    if (cycles < state.problem.givenLife || v >= g.maxCrackSize) v = kInfinite;
    if (v == state.crack.initialCrack) v = -1;
    return {v, false};
  }
  double v = result.criticalCrackSize;
  if (v <= g.minCrackSize) v = 0;
  if (v >= g.maxCrackSize) v = kInfinite;
  return {v, false};
}

}  // namespace

float RandomStartOffset(sim::McsState& mcs, int seconds) {
  std::uint64_t s = mcs.randomStartStream % 2147483647u;
  if (s == 0) s = 1;
  s = (s * 48271u) % 2147483647u;
  mcs.randomStartStream = static_cast<std::uint32_t>(s);
  const float r = static_cast<float>(static_cast<double>(s) / 2147483647.0);
  return static_cast<float>(seconds) * r * 10.0f;
}

int CountRandomVariables(const State& state) {
  const sim::McsState& mcs = state.mcs;
  const std::int16_t target = state.problem.target;
  int count = 0;
  if (target == engine::target::kCrackGrowth) {
    count += CountsAsRandom(mcs, sim::slot::kC) ? 1 : 0;
    count += CountsAsRandom(mcs, sim::slot::kN) ? 1 : 0;
  }
  count += CountsAsRandom(mcs, sim::slot::kKc) ? 1 : 0;
  if (state.problem.kqOption == 1) count += CountsAsRandom(mcs, sim::slot::kCyclicK) ? 1 : 0;
  if (WeldKtApplies(state.geometry)) count += CountsAsRandom(mcs, sim::slot::kWeldKt) ? 1 : 0;
  count += CountsAsRandom(mcs, sim::slot::kInitialCrack) ? 1 : 0;
  if (AspectRatioApplies(state.geometry) &&
      (target == engine::target::kCrackGrowth || target == engine::target::kCriticalCrack)) {
    count += CountsAsRandom(mcs, sim::slot::kAspectRatio) ? 1 : 0;
  }
  count += CountsAsRandom(mcs, sim::slot::kScaleFactor) ? 1 : 0;
  return count;
}

void ShowLastLifeResult(State& state, EngineHooks& hooks) {
  if (state.problem.analysisKind != engine::analysis_kind::kProbabilistic) {
    engine::ShowCrackGrowthResult(state, hooks);
  } else if (sim::IsFinalLifeCrackResult(state.problem)) {
    hooks.ShowResultCaption(ReferenceCrackCaption(state, state.mcs.referenceCrack));
  }
}

void RunSimulation(State& state, EngineHooks& hooks, const AnalysisPass& pass) {
  sim::McsState& mcs = state.mcs;
  engine::RunState& run = state.run;
  rt::Prompter& prompter = hooks.prompter();
  const bool probabilistic = state.problem.analysisKind != engine::analysis_kind::kDeterministic;

  // Start of every run. The break flag is cleared before the run's first look at the window
  // events: a Break clicked from then on ends the run, however early it comes.
  run.breakFlag = false;
  hooks.SetBusyPointer(true);
  hooks.Yield();
  state.ui.ready = 0;
  mcs.summaryShown = 0;
  mcs.sortedFlag = 0;
  hooks.ClearCrackSizeCaptions();
  const std::int32_t requested = mcs.requestedSampleCount;
  mcs.reliability = 0.999;
  if (requested > 0 && 1.0 / requested > 1.0 - 0.999) mcs.reliability = 1.0 - 1.0 / requested;
  mcs.readoutMode = 0;
  mcs.fitType = sim::fit::kNone;
  mcs.cutOff = kInfinite;
  hooks.SetFitCaption("Fit:  No Fit");
  const float offset = mcs.randomStart != 0 ? RandomStartOffset(mcs, CurrentSeconds()) : 0.0f;
  sim::StartSlotStreams(mcs, offset);
  state.crack.finalCrack = mcs.nominalFinalCrack;
  run.outcome = 0;
  mcs.sampleCounter = 0;
  mcs.fsaReferenceCycles = 0;
  mcs.fsaReferenceCrack = 0;
  mcs.referenceLife = 0;
  mcs.referenceCrack = 0;
  mcs.referenceValue = 0;  // a run whose reference pass is cut writes no earlier run's value
  mcs.runSampleCount = requested;
  state.dataBox.lifeUnit =
      state.problem.loadingKind == engine::loading_kind::kConstant ? 1 : 2;
  const sim::BlockFigures block = sim::LoadingBlockFigures(state);
  mcs.resultFilePath = run.workFolderPrefix + sim::kResultFileName;
  // p and q of the weld toe belong to the committed joint, whichever joint was sketched last.
  geometry::SetCommittedWeldToeParameters(state.geometry);

  const auto finish = [&] {
    hooks.SetBusyPointer(false);
    state.ui.ready = 1;
  };

  std::optional<rt::TextFileWriter> file;
  const auto fileFailed = [&](const rt::RuntimeError& error) {
    file.reset();  // the unfinished file goes; the previous one stays
    prompter.Message(error.message(), sim::kMcsTitle, rt::Icon::Exclamation);
  };
  if (probabilistic) {
    try {
      file.emplace(mcs.resultFilePath);
      sim::WriteRunHeader(*file, sim::MakeRunHeader(state));
    } catch (const rt::RuntimeError& error) {
      fileFailed(error);
      hooks.HideMcsOptions();
      hooks.EnableRunMenu();
      finish();
      return;
    }
  }

  // The sample loop.
  bool stopped = false;
  const std::int32_t step =
      mcs.runSampleCount > 2000 &&
              (mcs.fastSimulation != 0 || state.problem.target == engine::target::kCriticalCrack)
          ? mcs.runSampleCount / 1000
          : 1;
  do {
    const std::optional<SetupFailure> failure = SetWorkingValues(state, probabilistic);
    if (failure) {
      prompter.Message(failure->message, sim::kMcsTitle, rt::Icon::Exclamation);
      stopped = true;
      break;
    }
    if (probabilistic && mcs.sampleCounter == 0 && CountRandomVariables(state) == 0) {
      hooks.HideMcsOptions();
      prompter.Message(kInsufficientRandomVariables, sim::kMcsTitle, rt::Icon::Information);
      // The file is closed with only its header: the previous problem's results must not stay
      // behind for "Show &Last".
      try {
        if (file) file->Close();
      } catch (const rt::RuntimeError& error) {
        fileFailed(error);
      }
      hooks.EnableRunMenu();
      finish();
      return;
    }
    run.passCut = false;
    pass(state, hooks);
    state.crack.finalCrack = mcs.nominalFinalCrack;
    if (!probabilistic) break;
    // A pass cut short (a Break inside it, refused inputs, an error) leaves the crack and the
    // cycles it had reached, not a life: no reference result and no value of the file. The
    // run ends with the samples finished before it.
    if (run.passCut) break;

    if ((mcs.sampleCounter + 1) % step == 0) {
      hooks.ShowRemainingSamples(mcs.runSampleCount - mcs.sampleCounter - 1);
      hooks.Yield();
    }
    if (mcs.sampleCounter == 0) TakeReferenceResult(state, hooks, block);
    mcs.sampleCounter += 1;
    const SampleValue v = ValueOfSample(state, block);
    try {
      sim::WriteResultValue(*file, v.value, v.single);
    } catch (const rt::RuntimeError& error) {
      fileFailed(error);
      stopped = true;
      break;
    }
  } while (!run.breakFlag && mcs.sampleCounter < mcs.runSampleCount);

  if (!probabilistic) {
    finish();
    return;
  }

  // End of a probabilistic run.
  hooks.HideSimulationBreakButton();
  bool written = false;
  if (file) {
    try {
      sim::WriteResultValue(*file, mcs.referenceValue, true);
      file->Close();
      written = true;
    } catch (const rt::RuntimeError& error) {
      fileFailed(error);
    }
  }
  hooks.ShowRemainingSamples(requested);
  finish();
  hooks.HideMcsOptions();
  if (!written || stopped || mcs.sampleCounter < mcs.runSampleCount) {
    hooks.DisableShowLastMenu();
    return;
  }
  sim::EvaluateMcsResults(state, prompter);
  if (run.outcome >= 0) sim::BuildResultHistogram(state, prompter);
  if (run.outcome >= 0) {
    hooks.ShowMcsResults();
  } else {
    // No page of this run (the evaluation said why), and its file has replaced the last one:
    // "Show Last" would draw this file's counts beside the last page's statistics.
    hooks.DisableShowLastMenu();
  }
  finish();
}

}  // namespace kavro::run
