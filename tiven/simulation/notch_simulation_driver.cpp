#include "tiven/simulation/notch_simulation_driver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/parallel/ordered_pool.h"
#include "common/parallel/sample_share.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_random_variate.h"
#include "tiven/state.h"

namespace tiven::simulation {

namespace {

using platform::runtime::Icon;
using platform::runtime::RuntimeError;
using platform::runtime::TextFileWriter;

constexpr const char* kTitle = "MCS Simulation";

bool Drawable(std::int16_t type) {
  return type >= distribution::kNormal && type <= distribution::kUniform;
}

// The selected record of the loading database, or 0 when none (or out of range) is selected.
int SelectedRecord(const State& state) {
  const int r = state.loading.record;
  return r >= 1 && r <= common::loadingdb::kMaxRecords ? r : 0;
}

float BlockDuration(const State& state) {
  const int r = SelectedRecord(state);
  return r > 0 ? state.loadingDatabase.recordTime[r] : 0.0f;
}

struct LoadingSummary {
  float smax = 0;
  float smin = 0;
  std::int32_t count = 1;
  bool recordHasHistory = false;
};

// Smax, Smin and the count of points or levels of the loading as the run uses it (its cycles
// per block are Calculate's preparation, run::PrepareRun).
LoadingSummary SummariseLoading(const State& state) {
  const auto& loading = state.loading;
  const auto& db = state.loadingDatabase;
  const int r = SelectedRecord(state);
  LoadingSummary s;
  s.recordHasHistory = r > 0 && db.historyPoints[r] > 0;
  const std::int16_t kind = state.problem.loadingKind;
  if (kind == engine::loading_kind::kHistory) {
    s.smax = loading.scale * (r > 0 ? db.historyMax[r] : 0.0f);
    s.smin = loading.scale * (r > 0 ? db.historyMin[r] : 0.0f);
    if (s.smax < s.smin) std::swap(s.smax, s.smin);
    s.count = r > 0 ? db.historyPoints[r] : 0;
    return s;
  }
  if (loading.rangeCode == databases::range_code::kFromMinimum) {
    s.smax = loading.range + loading.base;
    s.smin = loading.base;
  } else {
    s.smax = loading.range / 2 + loading.base;
    s.smin = loading.base - loading.range / 2;
  }
  if (kind == engine::loading_kind::kSpectrum) {
    s.count = static_cast<std::int32_t>(r > 0 ? db.levelCount[r] : 0.0f);
  } else {
    s.count = 1;
  }
  return s;
}

// The names of the drawn slots in the message of limits that no draw can meet.
const char* SlotName(std::int16_t slot) {
  switch (slot) {
    case slot::kStrengthCoefficient:
      return "Sf'";
    case slot::kDuctilityCoefficient:
      return "ef'";
    case slot::kCyclicCoefficient:
      return "K'";
    case slot::kLoadMultiplier:
      return "k";
    case slot::kStressConcentration:
      return "Kt";
    case slot::kResidualStress:
      return "Sr";
    default:
      return "";
  }
}

std::string LimitsNotMetMessage(const NotchRandomVariables& rv, std::int16_t slot) {
  return "Sorry, no value of the random variable " + std::string(SlotName(slot)) +
         " lies within its limits " + platform::runtime::NumberText(rv.xMin[slot]) + " and " +
         platform::runtime::NumberText(rv.xMax[slot]) + ".";
}

float Scaled(double multiplier, float nominal) {
  return static_cast<float>(multiplier * static_cast<double>(nominal));
}

// The working inputs of a sample: what its draws set.
struct DrawnInputs {
  float strengthCoefficient = 0;
  float ductilityCoefficient = 0;
  float cyclicCoefficient = 0;
  float kt = 0;
  float residualStress = 0;
};

// The first step of the sample loop: the working inputs of the sample, slot by slot in the
// order 1, 2, 3, 5, 4, 6, drawn from the streams of `rv` (which keeps the load multiplier).
// At sample 0 every input is its nominal value and the random slots are counted.
// Returns the message of the first slot whose limits no draw could meet (the sample must not
// run with a value held at a limit), or an empty text.
std::string DrawSampleInputs(NotchRandomVariables& rv, NotchSimulationState& sim,
                             std::int16_t runKind, float cyclicExponent, DrawnInputs& in) {
  const bool reference = sim.sampleCounter <= 0;
  const bool correlated = rv.correlated == 1;
  std::string failure;
  auto check = [&](const NotchDraw& draw, std::int16_t slot) {
    if (draw.status == NotchDrawStatus::kBoundsNotMet && failure.empty()) {
      failure = LimitsNotMetMessage(rv, slot);
    }
  };

  // The multiplier of a slot for this sample; 1 at sample 0 or for a slot that is not random.
  auto multiplier = [&](std::int16_t slot) -> double {
    const std::int16_t type = rv.type[slot];
    if (!Drawable(type)) return 1.0;
    if (reference) {
      ++sim.randomVariableCount;
      return 1.0;
    }
    double uniform = 0.0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, type, slot, rv.seeds[slot], uniform);
    check(draw, slot);
    return draw.value;
  };

  rv.currentSlot = slot::kStrengthCoefficient;
  double strength = 1.0;
  double ductility = 1.0;
  if (correlated && !reference) {
    const NotchPairDraw pair = DrawCorrelatedPairNotch(rv);
    check(pair.strength, slot::kStrengthCoefficient);
    check(pair.ductility, slot::kDuctilityCoefficient);
    strength = pair.strength.value;
    ductility = pair.ductility.value;
  } else {
    strength = multiplier(slot::kStrengthCoefficient);
  }
  in.strengthCoefficient = Scaled(strength, rv.nominalStrengthCoefficient);

  rv.currentSlot = slot::kDuctilityCoefficient;
  if (!correlated || reference) ductility = multiplier(slot::kDuctilityCoefficient);
  in.ductilityCoefficient = Scaled(ductility, rv.nominalDuctilityCoefficient);

  rv.currentSlot = slot::kCyclicCoefficient;
  if (rv.type[slot::kCyclicCoefficient] == distribution::kDependent) {
    // K' = Sf' / ef'^n' of this sample; not a random variable of its own.
    in.cyclicCoefficient =
        runKind == engine::run_kind::kDeterministic
            ? rv.nominalKPrime
            : static_cast<float>(in.strengthCoefficient /
                                 std::pow(static_cast<double>(in.ductilityCoefficient),
                                          static_cast<double>(cyclicExponent)));
  } else {
    in.cyclicCoefficient = Scaled(multiplier(slot::kCyclicCoefficient), rv.nominalKPrime);
  }

  rv.currentSlot = slot::kStressConcentration;
  float kt = Scaled(multiplier(slot::kStressConcentration), rv.nominalKt);
  if (kt < 1) kt = 1.0f;
  in.kt = kt;

  rv.currentSlot = slot::kLoadMultiplier;
  rv.loadMultiplier = Scaled(multiplier(slot::kLoadMultiplier), rv.nominalScale);

  rv.currentSlot = slot::kResidualStress;
  if (reference && rv.nominalResidualStress == 0) {
    // A random Sr about a nominal 0 varies nothing: not counted.
    in.residualStress = rv.nominalResidualStress;
  } else {
    in.residualStress = Scaled(multiplier(slot::kResidualStress), rv.nominalResidualStress);
  }
  return failure;
}

void ApplyDrawnInputs(State& state, const DrawnInputs& in) {
  state.material.strengthCoefficient = in.strengthCoefficient;
  state.material.ductilityCoefficient = in.ductilityCoefficient;
  state.material.cyclicCoefficient = in.cyclicCoefficient;
  state.notch.kt = in.kt;
  state.notch.residualStress = in.residualStress;
}

// The draws of the sample `state.simulation.sampleCounter` from the state's streams, into the
// state's working inputs (DrawSampleInputs).
std::string SetSampleInputs(State& state) {
  DrawnInputs in;
  const std::string failure =
      DrawSampleInputs(state.randomVariables, state.simulation, state.problem.runKind,
                       state.material.cyclicExponent, in);
  ApplyDrawnInputs(state, in);
  return failure;
}

// A sample counter of 1 means "phase 1 done, phase 2 pending": a run that has ended must not
// leave it there, or the next "O&K" would be taken as phase 2 of the ended run.
void ForgetPendingPhaseTwo(NotchSimulationState& sim) {
  if (sim.sampleCounter == 1) sim.sampleCounter = 0;
}

// Closes (commits) the results file of the run, when one is open.
void CloseResultsFile(NotchSimulationState& sim) {
  if (!sim.resultsWriter) return;
  std::shared_ptr<TextFileWriter> writer = std::move(sim.resultsWriter);
  writer->Close();
}

// A run that cannot go on (the pass failed, or the results file could not be written): the
// unfinished results file is dropped (an earlier file of that name stays as it was) and the
// windows return as after a stopped run.
void AbandonRun(State& state, NotchSimulationHooks& hooks) {
  state.simulation.resultsWriter.reset();
  ForgetPendingPhaseTwo(state.simulation);
  state.run.stopFlag = -1;
  hooks.ShowSampleCount(state.simulation.samplesRequested);
  hooks.RunEnded();
  hooks.DisableShowLast();
  hooks.RunFinished();
}

// The results file could not be written: told, and the run's failure.
void TellFileError(State& state, NotchSimulationHooks& hooks, const RuntimeError& error) {
  hooks.prompter().Message(error.message(), kTitle, Icon::Exclamation);
  state.run.failure.Set(engine::RunFailure::Kind::kUnwritable, error.message(),
                        state.simulation.resultsPath);
}

// A drawn sample whose input no draw could bring within its limits: told, and the run, which
// ends there as after "&Break", failed.
void TellLimitsNotMet(State& state, NotchSimulationHooks& hooks, const std::string& message) {
  hooks.prompter().Message(message, kTitle, Icon::Exclamation);
  state.run.failure.Set(engine::RunFailure::Kind::kRefused, message);
}

// The start of a simulation on top of Calculate's preparation (run::PrepareRun): the target
// reliability, the fit cleared, the random streams, the sample counters, the extremes of the
// loading and the results file. False when the results file could not be opened. A process of
// a split run after the first (`writes` false) opens no file.
bool StartSimulation(State& state, NotchSimulationHooks& hooks, bool writes) {
  NotchSimulationState& sim = state.simulation;
  sim.livesSorted = 0;
  sim.randomVariableCount = 0;
  state.run.stopFlag = 0;
  state.run.failure = {};

  sim.targetReliability = 0.999;
  if (sim.samplesRequested > 0 && 1 - 0.999 < 1.0 / sim.samplesRequested) {
    sim.targetReliability = 1 - 1.0 / sim.samplesRequested;
  }
  sim.targetMode = target_mode::kLifeAtReliability;
  sim.fitType = fit::kNone;
  sim.fitCutOff = 1e30f;
  sim.summaryShown = 0;
  hooks.SetFitCaption("Fit:  No Fit");

  float seedOffset = sim.fixedSeedOffset;
  if (sim.randomStart == 1) {
    seedOffset = static_cast<float>(hooks.TimeOfDaySeconds() * hooks.PlatformUniform() * 10.0);
  }
  StartStreamsNotch(state.randomVariables, seedOffset);

  sim.sampleCounter = 0;
  sim.runSize = sim.samplesRequested;

  const LoadingSummary loading = SummariseLoading(state);
  state.sequence.smax = loading.smax;
  state.sequence.smin = loading.smin;

  sim.resultsPath = RunResultsPath(sim.startFolder);
  sim.resultsWriter.reset();
  if (state.problem.runKind != engine::run_kind::kDeterministic && writes) {
    try {
      auto writer = std::make_shared<TextFileWriter>(sim.resultsPath);
      WriteNotchResultsHeader(*writer,
                              RunResultsHeader(state, hooks.Subject(), hooks.MeanStressRemark()),
                              ResultsLayout::kRun);
      sim.resultsWriter = std::move(writer);
    } catch (const RuntimeError& error) {
      TellFileError(state, hooks, error);
      hooks.RunRefused();
      return false;
    }
  }
  return true;
}

// The end of phase 2: To, the file closed, and a complete run evaluated and shown. A run that
// failed on the way (a draw that no limits allow) has ended as a stopped run; its file is kept
// or dropped as the program keeps the file of a failed run.
void FinishRun(State& state, NotchSimulationHooks& hooks) {
  NotchSimulationState& sim = state.simulation;
  const bool stopped = sim.sampleCounter < sim.runSize;
  try {
    if (sim.resultsWriter && state.run.failure.failed() && !hooks.KeepsFailedRunFile()) {
      sim.resultsWriter.reset();
    }
    const bool written = sim.resultsWriter != nullptr;
    if (written) WriteNotchLife(*sim.resultsWriter, state.result.referenceLife);
    CloseResultsFile(sim);
    // A stopped run's file announces the N requested and holds its lives in the order they
    // ran: made whole, it reads back (Open File, Show Last) with the lives that ran.
    if (written && stopped) CompleteStoppedResultsFileNotch(sim.resultsPath);
  } catch (const RuntimeError& error) {
    TellFileError(state, hooks, error);
    AbandonRun(state, hooks);
    return;
  }
  ForgetPendingPhaseTwo(sim);
  hooks.ShowSampleCount(sim.samplesRequested);
  hooks.RunEnded();
  if (stopped) {
    hooks.DisableShowLast();
  } else {
    EvaluateMcsResultsNotch(state, hooks.prompter());
    if (sim.status >= 0) {
      BuildResultHistogramNotch(state, hooks.prompter());
      hooks.ShowResults();
      sim.resultsFromFile = 0;
    } else {
      // No page of this run (the evaluation said why), and its file has replaced the last
      // one's: "Show Last" has nothing it could show.
      hooks.DisableShowLast();
    }
  }
  hooks.RunFinished();
}


// Steps 4 to 7 of the sample loop for the sample whose pass has run: the windows at sample 0,
// the progress, the life written. False when the results file could not be written (the run
// has been abandoned).
bool TakeSample(State& state, NotchSimulationHooks& hooks) {
  NotchSimulationState& sim = state.simulation;
  const bool reference = sim.sampleCounter == 0;
  if (reference) {
    hooks.ShowAnalysisWindow();
    hooks.Yield();
  }
  std::int32_t step = 1;
  if (sim.runSize > 2000 &&
      (sim.fastSimulation == 1 || state.problem.loadingKind > engine::loading_kind::kHistory)) {
    step = sim.runSize / 1000;
  }
  if ((sim.sampleCounter + 1) % step == 0) {
    hooks.ShowSampleCount(sim.runSize - sim.sampleCounter - 1);
    hooks.Yield();
  }
  if (reference) {
    hooks.Yield();
    auto& result = state.result;
    if (result.infiniteFlag == 1) {
      // To is the infinite life of this run, not what an earlier run left.
      result.referenceLife = result.life;
    } else {
      result.life = result.fullReferenceLife;
      result.referenceLife = result.fullReferenceLife;
    }
    hooks.ShowReferenceLife(ReferenceLifeCaption(state, BlockDuration(state)));
    hooks.Yield();
  }
  ++sim.sampleCounter;
  if (state.result.life == 1) state.result.life = 0;
  try {
    if (sim.resultsWriter) WriteNotchLife(*sim.resultsWriter, state.result.life);
  } catch (const RuntimeError& error) {
    TellFileError(state, hooks, error);
    AbandonRun(state, hooks);
    return false;
  }
  return true;
}

// What the draws of a sample change: its working inputs, and of the random variables the load
// multiplier, the slot drawn last and the streams. Nothing else of the random variables changes
// during a run, so a sample carries these alone (a few hundred bytes less a sample to copy
// between threads than the whole record).
struct SampleInputs {
  DrawnInputs drawn;
  float loadMultiplier = 1.0f;
  std::int16_t currentSlot = 0;
  std::array<double, kSeedCount + 1> seeds{};
  std::array<double, kSlotArraySize> storedUniform{};
  double lastUniform = 0;
};

SampleInputs InputsOf(const NotchRandomVariables& rv, const DrawnInputs& drawn) {
  return {drawn, rv.loadMultiplier, rv.currentSlot, rv.seeds, rv.storedUniform, rv.lastUniform};
}

SampleInputs InputsOf(const State& state) {
  const DrawnInputs drawn{state.material.strengthCoefficient,
                          state.material.ductilityCoefficient, state.material.cyclicCoefficient,
                          state.notch.kt, state.notch.residualStress};
  return InputsOf(state.randomVariables, drawn);
}

void ApplyInputs(State& state, const SampleInputs& in) {
  NotchRandomVariables& rv = state.randomVariables;
  rv.loadMultiplier = in.loadMultiplier;
  rv.currentSlot = in.currentSlot;
  rv.seeds = in.seeds;
  rv.storedUniform = in.storedUniform;
  rv.lastUniform = in.lastUniform;
  ApplyDrawnInputs(state, in.drawn);
}

// The figures of the run's control that a pass sets (not the Break flag nor the run's failure,
// which are the run's own).
struct RunFigures {
  std::int16_t runMode = 0;
  bool stepFlag = false;
  bool redrawFlag = false;
  float quickPassFactor = 1.0f;
};

RunFigures RunFiguresOf(const engine::NotchRunState& run) {
  return {run.runMode, run.stepFlag, run.redrawFlag, run.quickPassFactor};
}

void ApplyRunFigures(engine::NotchRunState& run, const RunFigures& f) {
  run.runMode = f.runMode;
  run.stepFlag = f.stepFlag;
  run.redrawFlag = f.redrawFlag;
  run.quickPassFactor = f.quickPassFactor;
}

// What else a pass leaves: the curve table with its plot scales, the load sequence with its
// points (the history, the local stresses and strains the plots draw, the damage of each cycle:
// some 40 MB a sample of a history of a million points) and the loading. Only the sample shown
// needs them: no pass reads what the pass before it left there but the table scale, and during
// the run no window draws from them.
struct ShownOutputs {
  engine::NotchCurveTable table;
  engine::NotchLoadSequence sequence;
  databases::NotchSelectedLoading loading;
};

// The life of a pass with its figures, as a sample hands it over: every field of the life result
// but the master curve's tables and the lives per unit, which no pass of a Monte Carlo sample
// writes (the master curve's own run and the end-of-run display do); a pass that changed them is
// analysed again on the run's own thread (LifeTablesKept). They are most of the record: a
// job that carries them takes twice the room, in a ring of thousands of jobs whose pages are
// written fresh at every run, and twice the lines between the threads a sample.
struct PassLife {
  float life = 0;
  std::int16_t infiniteFlag = 0;
  std::int16_t lifeUnit = 0;
  std::int32_t cyclesPerBlock = 1;
  float largestCycleDamage = 0;
  float damagePerBlock = 0;
  float referenceLife = 0;
  float fullReferenceLife = 0;
  float quickReferenceLife = 0;
  std::int16_t masterCurveSteps = 0;
  std::int16_t parameterDivisor = 1;
  float lifeUnitFactor = 1.0f;
  float parameterFactor = 1.0f;
};
// A field added to the life result must be handed over here too (or be one no pass writes).
static_assert(sizeof(engine::NotchLifeResult) ==
                  2 * sizeof(std::array<float, engine::kMasterCurveSlots>) +
                      sizeof(std::array<double, 4>) + 56,
              "the life result has changed: hand its new fields over in PassLife");

PassLife PassLifeOf(const engine::NotchLifeResult& r) {
  return {r.life,           r.infiniteFlag,      r.lifeUnit,           r.cyclesPerBlock,
          r.largestCycleDamage, r.damagePerBlock, r.referenceLife,     r.fullReferenceLife,
          r.quickReferenceLife, r.masterCurveSteps, r.parameterDivisor, r.lifeUnitFactor,
          r.parameterFactor};
}

void ApplyPassLife(engine::NotchLifeResult& r, const PassLife& life) {
  r.life = life.life;
  r.infiniteFlag = life.infiniteFlag;
  r.lifeUnit = life.lifeUnit;
  r.cyclesPerBlock = life.cyclesPerBlock;
  r.largestCycleDamage = life.largestCycleDamage;
  r.damagePerBlock = life.damagePerBlock;
  r.referenceLife = life.referenceLife;
  r.fullReferenceLife = life.fullReferenceLife;
  r.quickReferenceLife = life.quickReferenceLife;
  r.masterCurveSteps = life.masterCurveSteps;
  r.parameterDivisor = life.parameterDivisor;
  r.lifeUnitFactor = life.lifeUnitFactor;
  r.parameterFactor = life.parameterFactor;
}

// Whether a pass left the tables of the life result that PassLife leaves out as they were in the
// state the worker started from (the run's own, as phase 1 left it).
// Bit for bit (a NaN kept is kept).
bool LifeTablesKept(const engine::NotchLifeResult& now, const engine::NotchLifeResult& at) {
  const auto same = [](const auto& a, const auto& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
  };
  return same(now.masterLives, at.masterLives) && same(now.masterParams, at.masterParams) &&
         same(now.lifePerUnit, at.lifePerUnit);
}

// What a pass of a later sample leaves that the driver, the next sample or the windows read: the
// life with its figures, the table scale the next sample starts from and the run's figures; the
// rest (`shown`) only for the sample the run ends with. A run that ends before that sample
// analyses the sample it took last again for the rest (RunSamplesOnWorkers).
struct SampleOutputs {
  PassLife result;
  float tableScale = 1.0f;
  RunFigures run;
  std::unique_ptr<ShownOutputs> shown;
};

std::size_t PointCount(const engine::NotchLoadSequence& q) {
  return q.seq.size() + q.savedHistory.size() + q.dmg.size() + q.sig.size() + q.eps.size() +
         q.cyc.size();
}

// The points the outputs of samples hold between a worker and the run's own thread, now and at
// most since the pool of phase 2 started (MostPointsHandedOver).
std::atomic<std::size_t> gPointsHandedOver{0};
std::atomic<std::size_t> gMostPointsHandedOver{0};

void ResetPointsHandedOver() {
  gPointsHandedOver.store(0);
  gMostPointsHandedOver.store(0);
}

void PointsHandedOver(std::size_t points) {
  const std::size_t now = gPointsHandedOver.fetch_add(points) + points;
  std::size_t most = gMostPointsHandedOver.load();
  while (now > most && !gMostPointsHandedOver.compare_exchange_weak(most, now)) {
  }
}

// One sample of phase 2 handed to a worker.
struct SampleJob {
  std::int32_t sample = 0;
  SampleInputs inputs;
  // The table scale the pass starts from: a pass that had to enlarge the table leaves it
  // enlarged for the next sample, so a sample is taken from a worker only when it started from
  // the scale the sample before it left.
  float startTableScale = 1.0f;
  bool rerun = false;  // to be analysed again on the run's own thread
  bool keepPoints = false;  // the sample the run ends with, if it is not stopped: shown
  SampleOutputs outputs;
};

enum class PoolEnd { kEnded, kAbandoned };

// The points of the load sequence a sample walks: those in use (N), else the room for them.
std::size_t SequencePoints(const State& state) {
  const float inUse = state.sequence.pointCount;
  if (inUse >= 1) return static_cast<std::size_t>(inUse);
  return std::max<std::size_t>(state.sequence.seq.size(), 1);
}

}  // namespace

// As many samples as make some 16000 points, so that neither a sample nor a chunk pays a wake-up
// of a thread of its own. A worker that runs dry sleeps and is woken for the next chunk, and the
// run's own thread sleeps until the chunk it takes next is finished: a wake costs some tens of
// microseconds of processor time on a virtual machine, more than a sample of a short history
// (10^5 samples of 40 points ran 2.6-3.7 times slower on eight threads than on one, handed over
// one by one; in chunks of 49 such a run made 5300-7500 futex calls, its wakes some 5 % of its
// processor time, in chunks of 400 it makes some 350).
int SamplesPerChunk(const State& state, int threads) {
  const auto bySize =
      static_cast<std::int32_t>(std::clamp<std::size_t>(16000 / SequencePoints(state), 1, 512));
  const std::int32_t samples =
      std::max(state.simulation.runSize - state.simulation.sampleCounter, 1);
  return std::max(std::min(bySize, samples / (8 * std::max(threads, 1))), 1);
}

namespace {

// Samples drawn and handed over ahead of the one taken next, per thread. A sample of a history
// of 1000 points takes some tenths of a millisecond: the workers must not run dry while this
// thread waits to be scheduled on a busy machine, which takes some milliseconds (with 4 ahead
// two threads ran no faster than one under a load of 11 on 8 cores, with 64 twice as fast). A
// longer history takes longer a sample and its outputs take more room: fewer ahead. At least two
// chunks, so that a worker has its next chunk while it runs one.
int SamplesAheadPerThread(const State& state, int chunk) {
  const std::size_t points = SequencePoints(state);
  return std::max(static_cast<int>(std::clamp<std::size_t>(128000 / points, 4, 64)), 2 * chunk);
}

// The samples of phase 2, from the sample counter on, on `threads` worker threads (see the
// header). A sample that a worker could not analyse alone, or that started from another table
// scale than the one-thread run would have, is analysed again here with `pass`, as on one
// thread.
using SamplePool = common::parallel::OrderedPool<SampleJob>;

// The pool of the samples of phase 2: each worker analyses on its own copy of `snapshot` (the
// state as phase 1 and the windows left it; read only) with the pass `workerPasses` makes.
std::unique_ptr<SamplePool> MakeSamplePool(const State& state, const State& snapshot,
                                           const NotchWorkerPasses& workerPasses, int threads) {
  const int chunk = SamplesPerChunk(state, threads);
  return std::make_unique<SamplePool>(threads, [&snapshot, &workerPasses] {
    auto local = std::make_shared<State>(snapshot);
    NotchWorkerPass analyse = workerPasses();
    return [local, analyse, &snapshot](SampleJob& job) {
      State& s = *local;
      s.simulation.sampleCounter = job.sample;
      ApplyInputs(s, job.inputs);
      s.table.tableScale = job.startTableScale;
      bool analysed = false;
      try {
        analysed = analyse(s);
      } catch (...) {
        // Analysed again on the run's own thread, where it fails as on one thread.
      }
      if (!analysed || !LifeTablesKept(s.result, snapshot.result)) {
        job.rerun = true;
        s = snapshot;  // a pass cut short may leave its state half done
        return;
      }
      SampleOutputs& out = job.outputs;
      out.result = PassLifeOf(s.result);
      out.tableScale = s.table.tableScale;
      out.run = RunFiguresOf(s.run);
      out.shown.reset();
      if (job.keepPoints) {
        out.shown = std::make_unique<ShownOutputs>(ShownOutputs{s.table, s.sequence, s.loading});
        PointsHandedOver(PointCount(out.shown->sequence));
      }
    };
  }, SamplesAheadPerThread(state, chunk), chunk);
}

// The sample just drawn into its job: its inputs (the working inputs `drawn` and the streams
// of `streams` after its draws) and the table scale it starts from, that of the sample taken
// last. The state is not touched.
void HandOver(const State& state, SampleJob& job, std::int32_t sample,
              const NotchRandomVariables& streams, const DrawnInputs& drawn, bool keepPoints) {
  job.sample = sample;
  job.rerun = false;
  job.keepPoints = keepPoints;
  job.inputs = InputsOf(streams, drawn);
  job.startTableScale = state.table.tableScale;
}

// The outputs of a sample a worker analysed, taken into the run's state. The rest of a shown
// sample's outputs becomes the state's (its points replace the state's, which are freed).
void TakeOutputs(State& state, SampleOutputs& out) {
  ApplyPassLife(state.result, out.result);
  state.table.tableScale = out.tableScale;
  // A Break meanwhile is kept, and so is the run's failure (the worker's copy holds none).
  ApplyRunFigures(state.run, out.run);
  if (out.shown) {
    const std::size_t points = PointCount(out.shown->sequence);
    state.table = out.shown->table;
    std::swap(state.sequence, out.shown->sequence);
    std::swap(state.loading, out.shown->loading);
    out.shown.reset();
    gPointsHandedOver.fetch_sub(points);
  }
}

// A sample taken: what its pass starts from.
struct TakenSample {
  std::int32_t sample = 0;
  SampleInputs inputs;
  float startTableScale = 1.0f;
};

// The records of the sample taken last, whose pass ran on a worker that handed over less than
// the whole of them (SampleOutputs): that sample analysed again here on a copy of the state, and
// what its pass left taken from the copy. The life, the table scale and the run's figures, which
// the worker handed over, come out the same: the pass depends on nothing else a pass before it
// left.
void TakeRecordsOfSampleAgain(State& state, const NotchAnalysisPass& pass,
                              const TakenSample& taken) {
  State again = state;
  again.simulation.sampleCounter = taken.sample;
  ApplyInputs(again, taken.inputs);
  again.table.tableScale = taken.startTableScale;
  again.run.stopFlag = 0;
  if (!pass(again)) return;
  state.table = again.table;
  std::swap(state.sequence, again.sequence);
  std::swap(state.loading, again.loading);
  ApplyRunFigures(state.run, RunFiguresOf(again.run));
}

PoolEnd RunSamplesOnWorkers(State& state, NotchSimulationHooks& hooks,
                            const NotchAnalysisPass& pass, const NotchWorkerPasses& workerPasses,
                            int threads) {
  NotchSimulationState& sim = state.simulation;
  const State snapshot = state;
  const std::unique_ptr<SamplePool> poolHeld = MakeSamplePool(state, snapshot, workerPasses, threads);
  SamplePool& pool = *poolHeld;

  // The streams the samples are drawn from, after the last sample drawn; the state keeps those
  // of the sample taken last.
  NotchRandomVariables streams = state.randomVariables;
  std::optional<SampleInputs> failedInputs;
  std::string limitsNotMet;
  bool abandoned = false;
  common::parallel::OrderedPool<SampleJob>::Callbacks callbacks;
  callbacks.prepare = [&](std::int32_t sample, SampleJob& job) {
    DrawnInputs drawn;
    limitsNotMet = DrawSampleInputs(streams, sim, state.problem.runKind,
                                    state.material.cyclicExponent, drawn);
    HandOver(state, job, sample, streams, drawn, sample == sim.runSize - 1);
    if (!limitsNotMet.empty()) failedInputs = job.inputs;
    return limitsNotMet.empty();
  };
  // The sample taken last, when a worker handed over less than the whole of its records.
  std::optional<TakenSample> takenInPart;
  callbacks.take = [&](std::int32_t, SampleJob& job) {
    ApplyInputs(state, job.inputs);
    takenInPart.reset();
    if (job.rerun || job.startTableScale != state.table.tableScale) {
      if (!pass(state)) {
        AbandonRun(state, hooks);
        abandoned = true;
        return false;
      }
    } else {
      if (!job.outputs.shown) takenInPart = TakenSample{job.sample, job.inputs, job.startTableScale};
      TakeOutputs(state, job.outputs);
    }
    if (!TakeSample(state, hooks)) {
      abandoned = true;
      return false;
    }
    return state.run.stopFlag == 0;
  };
  // While the next sample runs, the window's events run as after each sample on one thread:
  // a Break then ends the run after that sample.
  callbacks.idle = [&hooks] { hooks.Yield(); };

  ResetPointsHandedOver();
  const auto outcome = pool.Run(sim.sampleCounter, sim.runSize, callbacks);
  if (abandoned) return PoolEnd::kAbandoned;
  // A run that ended before its last sample (stopped, or a draw failed) shows the sample taken
  // last: the records no worker handed over are those of a pass of it here.
  if (takenInPart) TakeRecordsOfSampleAgain(state, pass, *takenInPart);
  if (outcome.end == common::parallel::OrderedPool<SampleJob>::End::kPrepareFailed) {
    // As on one thread: the inputs of the sample whose draw failed are set, it is not analysed.
    ApplyInputs(state, *failedInputs);
    TellLimitsNotMet(state, hooks, limitsNotMet);
  }
  return PoolEnd::kEnded;
}

// The words of a sample in a process's outcome (kSplitSampleWords).
constexpr int kSampleWords = kSplitSampleWords;

// The first process takes the gathered samples in order as one process takes them: each
// sample's inputs drawn again from the streams; a sample that started from another table scale
// than the sample before it left (its process had not analysed that one) analysed again here;
// the life written. The records are left as one process leaves them: the inputs of the last
// sample (or of the draw that failed) and the outputs of the last sample, analysed again here
// unless the state holds them already. A sample that was not finished for another reason than a
// stop is analysed here too, so that a pass that fails abandons the run as on one process.
PoolEnd TakeGatheredSamples(State& state, NotchSimulationHooks& hooks,
                            const NotchAnalysisPass& pass,
                            const common::parallel::GatheredSamples& gathered,
                            const NotchRandomVariables& streamsAtFirst, float scaleAtFirst,
                            std::int32_t first, std::int32_t lastTaken) {
  NotchSimulationState& sim = state.simulation;
  state.randomVariables = streamsAtFirst;
  float scale = scaleAtFirst;
  bool outputsHeld = true;  // the state holds the outputs of lastTaken
  std::optional<SampleInputs> lastInputs;
  for (std::int32_t s = first; s < gathered.end; ++s) {
    const auto k = static_cast<std::size_t>(s - first) * kSampleWords;
    sim.sampleCounter = s;
    SetSampleInputs(state);
    lastInputs = InputsOf(state);
    const bool again = gathered.values[k + 1] != static_cast<double>(scale) ||
                       (s == gathered.end - 1 && (s != lastTaken || !outputsHeld));
    if (again) {
      state.table.tableScale = scale;
      if (!pass(state)) {
        AbandonRun(state, hooks);
        return PoolEnd::kAbandoned;
      }
      outputsHeld = false;
      scale = state.table.tableScale;
    } else {
      state.result.life = static_cast<float>(gathered.values[k]);
      scale = static_cast<float>(gathered.values[k + 2]);
    }
    if (!TakeSample(state, hooks)) return PoolEnd::kAbandoned;
  }
  if (gathered.end < sim.runSize) {
    const std::string limitsNotMet = SetSampleInputs(state);
    if (!limitsNotMet.empty()) {
      TellLimitsNotMet(state, hooks, limitsNotMet);
      return PoolEnd::kEnded;
    }
    if (!gathered.stopped) {
      state.table.tableScale = scale;
      if (!pass(state)) {
        AbandonRun(state, hooks);
        return PoolEnd::kAbandoned;
      }
    }
  }
  if (lastInputs) ApplyInputs(state, *lastInputs);
  return PoolEnd::kEnded;
}

// Phase 2 split over processes (common/parallel/sample_share.h): this process analyses the
// chunks of samples it is dealt on the workers, drawing every sample before each in order (and
// dropping the others' draws), the table scale carried from one of its samples to its next; the
// outcomes are gathered and the first process takes every sample in order (TakeGatheredSamples).
PoolEnd RunShareOnWorkers(State& state, NotchSimulationHooks& hooks, const NotchAnalysisPass& pass,
                          const NotchWorkerPasses& workerPasses, int threads,
                          const common::parallel::SplitRun& split) {
  NotchSimulationState& sim = state.simulation;
  const std::int32_t first = sim.sampleCounter;
  const std::int32_t end = sim.runSize;
  const std::unique_ptr<common::parallel::SampleDealer> dealer = split.Dealer(first, end);
  common::parallel::DealtSamples dealt(*dealer);  // this process's samples, in turn
  const State snapshot = state;
  const NotchRandomVariables streamsAtFirst = state.randomVariables;
  const float scaleAtFirst = state.table.tableScale;

  common::parallel::ShareOutcome mine;
  mine.firstUnfinished = end;
  std::int32_t drawn = first;  // the next sample to draw
  std::int32_t failedAt = -1;
  std::int32_t lastTaken = -1;
  bool abandoned = false;
  bool outputsHeld = false;  // the state holds every record of the pass of the sample taken last
  NotchRandomVariables streams = streamsAtFirst;
  const std::unique_ptr<SamplePool> pool = MakeSamplePool(state, snapshot, workerPasses, threads);
  SamplePool::Callbacks callbacks;
  callbacks.prepare = [&](std::int32_t, SampleJob& job) {
    const std::optional<std::int32_t> next = dealt.Next();
    if (!next) return false;
    const std::int32_t sample = *next;
    std::string limitsNotMet;
    DrawnInputs inputs;
    for (; drawn <= sample && limitsNotMet.empty(); ++drawn) {
      limitsNotMet = DrawSampleInputs(streams, sim, state.problem.runKind,
                                      state.material.cyclicExponent, inputs);
      if (!limitsNotMet.empty()) failedAt = drawn;
    }
    HandOver(state, job, sample, streams, inputs, sample == end - 1);
    return limitsNotMet.empty();
  };
  callbacks.take = [&](std::int32_t, SampleJob& job) {
    dealer->Serve();
    ApplyInputs(state, job.inputs);
    const float start = state.table.tableScale;
    if (job.rerun || job.startTableScale != start) {
      sim.sampleCounter = job.sample;
      outputsHeld = true;
      if (!pass(state)) {
        // Where the run is abandoned is found again by the first process.
        mine.firstUnfinished = job.sample;
        abandoned = true;
        return false;
      }
    } else {
      // Without the rest of its records the sample is analysed again where it is shown
      // (TakeGatheredSamples).
      outputsHeld = job.outputs.shown != nullptr;
      TakeOutputs(state, job.outputs);
    }
    const double words[kSampleWords] = {state.result.life, start, state.table.tableScale};
    mine.Finished(job.sample, words, kSampleWords);
    lastTaken = outputsHeld ? job.sample : -1;
    hooks.ShowSampleCount(end - job.sample - 1);
    hooks.Yield();
    return state.run.stopFlag == 0;
  };
  callbacks.idle = [&hooks, &dealer] {
    dealer->Serve();
    hooks.Yield();
  };
  ResetPointsHandedOver();
  const SamplePool::Outcome outcome = pool->Run(0, std::numeric_limits<std::int32_t>::max(),
                                                callbacks);
  if (outcome.end == SamplePool::End::kPrepareFailed && !dealt.RunOut()) {
    mine.firstUnfinished = failedAt;
  } else if (!abandoned) {
    // The jobs taken are the first samples dealt here, in order: the next one dealt, if any,
    // is the first unfinished.
    mine.firstUnfinished = dealt.Nth(outcome.next, end);
  }
  mine.stopped = state.run.stopFlag != 0;
  dealer->Close();
  const std::vector<common::parallel::ShareOutcome> outcomes = split.gather(mine);
  if (!split.share.First()) return PoolEnd::kEnded;
  return TakeGatheredSamples(
      state, hooks, pass,
      common::parallel::MergeShares(outcomes, split.share, first, end, kSampleWords),
      streamsAtFirst, scaleAtFirst, first, lastTaken);
}

}  // namespace

std::size_t MostPointsHandedOver() { return gMostPointsHandedOver.load(); }

NotchResultsHeader RunResultsHeader(const State& state, const std::string& subject,
                                    const std::string& meanStressRemark) {
  const NotchRandomVariables& rv = state.randomVariables;
  const NotchSimulationState& sim = state.simulation;
  const auto& problem = state.problem;
  const auto& loading = state.loading;
  const auto& material = state.material;
  const LoadingSummary summary = SummariseLoading(state);

  NotchResultsHeader h;
  h.version = kResultsFileVersion;
  h.subject = subject;
  h.loadingTitle = loading.title;
  h.loadingKind = problem.loadingKind;
  h.materialName = material.name;
  if (problem.loadingKind == engine::loading_kind::kHistory) {
    const float factor = state.run.quickPassFactor;
    h.s1 = summary.smax / factor;
    h.s2 = summary.smin / factor;
  } else {
    h.s1 = loading.range / static_cast<float>(loading.rangeCode);
    h.s2 = loading.base;
  }
  h.rangeOption = loading.rangeCode;
  h.count = summary.count;
  h.loadingRemark =
      problem.loadingKind == engine::loading_kind::kSpectrum && summary.recordHasHistory
          ? meanStressRemark
          : "1";
  h.loadingUnitFactor = loading.inputConversionFactor;
  h.stressState = problem.planeCode;
  h.correlated = rv.correlated;

  h.loadingMode = problem.sectionLoading;
  h.loOverRo = state.notch.neutralAxisDistance / state.notch.notchRadius;
  h.kt = rv.nominalKt;
  h.sr = rv.nominalResidualStress;
  h.sy = material.cyclicYield;
  h.nu = material.poissonRatio;

  h.e = material.modulus;
  h.kPrime = rv.nominalKPrime;
  h.nPrime = material.cyclicExponent;
  h.sf = rv.nominalStrengthCoefficient;
  h.b = material.strengthExponent;
  h.ef = rv.nominalDuctilityCoefficient;
  h.c = material.ductilityExponent;

  h.optionTags = problem.levelTag + problem.planeTag + problem.localRuleTag + problem.meanStressTag;
  h.simulationTags = sim.algorithmTag + sim.fatigueLimitTag;
  h.fatigueLimitFlag = sim.neglectFatigueLimit;
  h.algorithmFlag = sim.fastSimulation;
  for (int i = 1; i <= kFileSlotCount; ++i) {
    h.slotType[i] = rv.type[i];
    h.slotCov[i] = rv.cov[i];
  }
  h.sampleCount = sim.runSize;
  h.cyclesPerBlock = state.result.cyclesPerBlock;  // Calculate's preparation (run::PrepareRun)
  h.blockDuration = BlockDuration(state);
  return h;
}

std::string RunMeanStressRemark(const State& state) {
  const int r = SelectedRecord(state);
  if (state.problem.loadingKind != engine::loading_kind::kSpectrum || r == 0 ||
      state.loadingDatabase.historyPoints[r] <= 0) {
    return {};
  }
  return state.loading.meanStressRemark;
}

std::string ReferenceLifeCaption(const State& state, float blockDuration) {
  const auto& result = state.result;
  if (result.infiniteFlag == 1) return "Reference Life   To = Infinite...";
  const double life = result.life;
  double value = life;
  std::string unit = " [blk] ";
  switch (result.lifeUnit) {
    case engine::life_unit::kCycles:
      value = life * result.cyclesPerBlock;
      unit = " [cyc] ";
      break;
    case engine::life_unit::kHours:
      value = life * blockDuration / 60.0;
      unit = " [h]   ";
      break;
    default:
      break;
  }
  return "Reference Life   To = " + platform::runtime::Format(value, "0.0###E+##") + unit;
}

void RunSimulationNotch(State& state, NotchSimulationHooks& hooks, const NotchAnalysisPass& pass,
                        const NotchWorkerPasses& workerPasses, int threads,
                        const common::parallel::SplitRun* split) {
  NotchSimulationState& sim = state.simulation;
  const bool firstPhase = sim.sampleCounter != 1;
  if (split != nullptr && !split->share.Split()) split = nullptr;
  const bool writes = split == nullptr || split->share.First();
  if (firstPhase && !StartSimulation(state, hooks, writes)) return;
  if (!firstPhase && split != nullptr) {
    // Every process gathers once in phase 2; a run that cannot be split gathers nothing and
    // goes on on the first process alone.
    if (workerPasses) {
      if (RunShareOnWorkers(state, hooks, pass, workerPasses, std::max(threads, 1), *split) ==
          PoolEnd::kAbandoned) {
        return;
      }
      FinishRun(state, hooks);
      return;
    }
    common::parallel::ShareOutcome none;
    split->gather(none);
    if (!writes) {
      FinishRun(state, hooks);
      return;
    }
  }

  do {
    if (!firstPhase && threads > 1 && workerPasses) {
      if (RunSamplesOnWorkers(state, hooks, pass, workerPasses, threads) ==
          PoolEnd::kAbandoned) {
        return;
      }
      break;
    }
    const std::string limitsNotMet = SetSampleInputs(state);
    if (!limitsNotMet.empty()) {
      // Drawn samples only (sample 0 draws nothing): the run stops as after "&Break", with
      // the lives written so far and To.
      TellLimitsNotMet(state, hooks, limitsNotMet);
      break;
    }
    const bool reference = sim.sampleCounter == 0;
    if (state.problem.runKind == engine::run_kind::kProbabilistic && reference &&
        sim.randomVariableCount == 0) {
      constexpr const char* kNoRandomVariable = "Sorry, Insufficient number of random variables.";
      hooks.prompter().Message(kNoRandomVariable, kTitle, Icon::Information);
      state.run.failure.Set(engine::RunFailure::Kind::kRefused, kNoRandomVariable);
      try {
        if (hooks.KeepsFailedRunFile()) {
          CloseResultsFile(sim);  // the file keeps only its header
        } else {
          sim.resultsWriter.reset();  // the last run's file stays whole
        }
      } catch (const RuntimeError& error) {
        TellFileError(state, hooks, error);
      }
      // Kept, the header has replaced the results file of the last run: "Show Last" would
      // draw it beside the lives of the run before.
      hooks.DisableShowLast();
      hooks.RunRefused();
      return;
    }
    if (!pass(state)) {
      AbandonRun(state, hooks);
      return;
    }
    if (!TakeSample(state, hooks)) return;
  } while (sim.sampleCounter < sim.runSize && state.run.stopFlag == 0 && sim.sampleCounter > 1);

  if (firstPhase) return;  // sample 0 done: To is shown, the file stays open for phase 2
  FinishRun(state, hooks);
}

}  // namespace tiven::simulation
