#include "kavro/run/run_simulation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/parallel/ordered_pool.h"
#include "common/parallel/sample_share.h"
#include "common/parallel/thread_count.h"
#include "common/parallel/worker_prompter.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/lockstep.h"
#include "kavro/engine/run_control.h"
#include "kavro/geometry/weld_kt.h"
#include "kavro/run/menu_states.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/random_variate.h"
#include "kavro/simulation/result_histogram.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/sample_size.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::run {

namespace {

namespace rt = platform::runtime;
namespace sim = simulation;
using engine::EngineHooks;

constexpr float kInfinite = 1e30f;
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

// The multipliers drawn for one sample, by slot: the sample can then be set up again (on a
// worker thread, or once more on this one) without touching the streams.
struct SampleDraws {
  std::array<double, 10> multiplier{};
};

// Sets the working values of the current sample (see the header for the order and the rules).
// The multipliers are drawn from the slot streams and kept in `record` when it is given, or
// taken from `replay` when that is given (the streams are then left as they are).
std::optional<SetupFailure> SetWorkingValues(State& state, bool probabilistic,
                                             SampleDraws* record = nullptr,
                                             const SampleDraws* replay = nullptr) {
  sim::McsState& mcs = state.mcs;
  material::FcgMaterialData& material = state.material;
  engine::WorkingGrowthConstants& k = state.constants;
  geometry::ComponentGeometry& g = state.geometry;
  std::optional<SetupFailure> failure;

  const auto value = [&](int slot, double nominal) -> double {
    mcs.randIndex = static_cast<std::int16_t>(slot);
    sim::RandomVariableSlot& s = mcs.slots[static_cast<std::size_t>(slot)];
    if (failure || s.type == sim::distribution::kNone || mcs.sampleCounter == 0) return nominal;
    const auto index = static_cast<std::size_t>(slot);
    if (replay != nullptr) return replay->multiplier[index] * nominal;
    const sim::VariateDraw draw =
        sim::DrawRandomVariate(mcs, s.type, static_cast<std::int16_t>(slot), s.seed);
    if (draw.status == sim::DrawStatus::kBoundsNotMet) {
      failure = SetupFailure{"Sorry, no value of the random variable " +
                             std::string(sim::slot::kNames[slot]) + " lies within its limits " +
                             rt::NumberText(s.xMin) + " and " + rt::NumberText(s.xMax) + "."};
      return nominal;
    }
    if (record != nullptr) record->multiplier[index] = draw.value;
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

// The reference result of sample 0 (reported to the window, which then offers the Break) and
// the reference value.
void TakeReferenceResult(State& state, EngineHooks& hooks, RunEvents& events,
                         const sim::BlockFigures& block) {
  sim::McsState& mcs = state.mcs;
  engine::CrackGrowthResult& result = state.result;
  const engine::ProblemDefinition& problem = state.problem;
  const bool lifeTarget = problem.target == engine::target::kCrackGrowth;
  const bool finalLife = sim::IsFinalLifeCrackResult(problem);

  ReferenceResult reference;
  if (lifeTarget && finalLife) {
    mcs.referenceCrack = static_cast<float>(result.crackDepth);
    reference.caption = ReferenceCrackCaption(state, result.crackDepth);
  } else if (!lifeTarget) {
    reference.caption = ReferenceCrackCaption(state, result.criticalCrackSize);
  } else {
    reference.life = true;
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
    reference.caption =
        life >= kInfinite
            ? std::string("Reference Life:   To = Infinite...")
            : "Reference Life:   To = " +
                  rt::Format(result.lives[static_cast<std::size_t>(unit)], "0.0###E+##") +
                  result.lifeUnitTexts[static_cast<std::size_t>(unit)];
  }

  events.ReferenceTaken(reference);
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

// What a pass leaves that the driver and the windows read after it: the crack and life, the
// working crack sizes and growth constants, and the run's counters, marks and flags.
struct PassOutputs {
  engine::CrackGrowthResult result;
  engine::CrackSizeInputs crack;
  engine::WorkingGrowthConstants constants;
  engine::RunState run;
};

// The sample's outputs in the run's own state, as if its pass had run there. A break flag set
// by the window meanwhile is kept, and so is a failure the run recorded.
void TakeOutputs(State& state, const PassOutputs& out) {
  const bool broken = state.run.breakFlag;
  engine::RunFailure failure = std::move(state.run.failure);
  state.result = out.result;
  state.crack = out.crack;
  state.constants = out.constants;
  state.run = out.run;
  state.run.breakFlag = broken || out.run.breakFlag;
  if (failure.kind != engine::RunFailureKind::kNone) state.run.failure = std::move(failure);
}

// Hooks of a pass on a worker thread: they touch no window. The running display of a later
// sample is hidden (its reference sample hid it), so its lines and bar are not built. A pass
// that asks or tells the user anything is not taken from the worker: it is marked and run again
// on the run's own thread when its turn comes, with the windows' hooks, as on one thread; its
// pass here is cut short at the next Yield. So is every pass once the run stops.
//
// A pass of a one-thread run's group runs on the run's own thread (SamplePool::RunHere): there
// Yield first runs `events`, the run's own event pass, which the window's Break answers.
class WorkerHooks final : public engine::WindowlessEngineHooks {
 public:
  WorkerHooks(engine::RunningDisplayUnits units, bool beeps, const std::atomic<bool>& stop,
              std::function<void()> events = {})
      : units_(std::move(units)), stop_(stop), events_(std::move(events)), prompter_(beeps) {}

  // The state of the pass in progress (its break flag cuts the pass short).
  void StartPass(engine::RunState& run) {
    run_ = &run;
    prompter_.used = false;
  }
  bool Interactive() const { return prompter_.used; }

  rt::Prompter& prompter() override { return prompter_; }
  engine::RunningDisplayUnits displayUnits() const override { return units_; }
  void ShowRunningCaption(const std::string&) override {}
  void ShowRunningLine(const std::string&) override {}
  bool ShowsRunningLine() const override { return false; }
  bool RunningLineDue() const override { return false; }
  void DrawGrowthProgress(float, float) override {}
  void Yield() override {
    if (events_) events_();
    if (run_ != nullptr && (prompter_.used || stop_.load(std::memory_order_relaxed))) {
      run_->breakFlag = true;
    }
  }
  // A stop of the pool or a question asked (which comes with a step of its own) is all Yield
  // looks for.
  std::int32_t YieldInterval() const override { return engine::kBreakOnlyYieldInterval; }

 private:
  engine::RunningDisplayUnits units_;
  const std::atomic<bool>& stop_;
  std::function<void()> events_;
  engine::RunState* run_ = nullptr;
  common::parallel::WorkerPrompter prompter_;
};

// The samples after the reference sample on a pool of worker threads (common::parallel::
// OrderedPool). This thread draws every sample's variates in sample order from the slot streams
// (so the streams give what they give on one thread), hands each sample to a worker with its
// draws, and takes the samples back in sample order: the sample's outputs are put into the
// run's state and `take` shows and writes it as the one-thread loop does. Each worker runs on
// its own copy of the state as the reference sample left it; the passes share nothing else.
// While the next sample is not finished, window events run about every 25 ms, so the "&Brake"
// and the data box's Break answer as they do on one thread. A Break (or a pass cut, or a write
// that fails) ends the run with the samples written so far, in order; the samples computed
// ahead are dropped, so that the file equals that of a one-thread run broken after as many
// samples. (Taking the samples already finished ahead would let a Break end nothing: the
// workers run up to some thousand fast samples ahead of the one written.)
//
// Split over processes (`split`, see common/parallel/sample_share.h), the pool runs only the
// chunks of samples dealt to this process as it asks for them: `prepare` draws every sample up
// to the next one dealt, so that the streams give each sample what they give on one process,
// and `take` keeps the value of each sample dealt instead of writing it. The outcomes are then gathered on the first process, which takes every
// sample in order (TakeGathered); the other processes end there.
//
// On one thread (`threads` 1, not split) there is no pool: the run's own thread integrates the
// samples in groups as a worker does (RunHere), a share at a time, with the windows' event pass
// run from the passes' Yield, and takes each sample as soon as it and those before it have
// finished. (Not a pool of one worker: a pass that waits for a Break would wait on the worker
// for the event pass that only the run's thread runs, while the run's thread waits for the
// worker. Here one thread does both, in turn, so nothing waits on another thread.)
class SamplePool {
 public:
  // `take` shows and writes the sample now in the state (with its value given, when another
  // process integrated it); false ends the run.
  SamplePool(State& state, EngineHooks& hooks, RunEvents& events, const AnalysisPass& pass,
             int threads, std::function<bool(const std::optional<SampleValue>&)> take,
             const common::parallel::SplitRun* split = nullptr)
      : state_(state),
        hooks_(hooks),
        events_(events),
        pass_(pass),
        take_(std::move(take)),
        split_(split),
        group_(SampleGroupSize()),
        share_(ShareOfWorker(state, threads, split, group_)),
        here_(threads <= 1 && split == nullptr),
        pool_(here_ ? nullptr : MakePool(threads)) {}

  // The words of a sample's value in a process's outcome.
  static constexpr int kValueWords = kSplitSampleWords;

  // Runs samples from the state's sample counter to the run's N. Returns a failure of a draw
  // when the run stopped at it.
  std::optional<SetupFailure> Run() {
    units_ = hooks_.displayUnits();
    beeps_ = hooks_.prompter().BeepsOn();
    snapshot_ = std::make_unique<const State>(state_);
    if (here_) return RunHere();
    if (split_ != nullptr) return RunShare();
    sim::McsState& mcs = state_.mcs;
    std::array<sim::RandomVariableSlot, sim::kSlotCount> streams = mcs.slots;
    bool anyTaken = false;
    std::optional<SetupFailure> failure;
    std::array<sim::RandomVariableSlot, sim::kSlotCount> streamsAtFailure{};

    Pool::Callbacks callbacks;
    callbacks.prepare = [&](std::int32_t sample, Ticket& t) {
      // The slot's ticket comes back as its last sample left it: every field is set here.
      t.sample = sample;
      t.draws = SampleDraws{};
      t.interactive = false;
      std::optional<SetupFailure> f = SetWorkingValues(state_, true, &t.draws);
      t.streamsAfter = mcs.slots;
      if (!f) return true;
      failure = std::move(f);
      streamsAtFailure = mcs.slots;
      return false;
    };
    // As on one thread, the run ends after the sample in whose event pass, or in whose own
    // pass, the break flag was set.
    callbacks.stop = [this] { return state_.run.breakFlag; };
    // The sample is still running: the window's events run, as in a pass on one thread. A
    // Break now ends the run with the samples written; this one, unfinished, and those
    // computed ahead of it are dropped, as a one-thread run whose pass the Break cut.
    callbacks.idle = [this] { hooks_.Yield(); };
    callbacks.take = [&](std::int32_t, Ticket& t) {
      TakeTicket(t);
      streams = t.streamsAfter;
      anyTaken = true;
      return !state_.run.passCut && take_(std::nullopt);
    };
    const Pool::Outcome outcome = pool_->Run(mcs.sampleCounter, mcs.runSampleCount, callbacks);
    const bool failedHere = outcome.end == Pool::End::kPrepareFailed;
    if (failedHere) {
      streams = streamsAtFailure;
      anyTaken = true;
    }
    // The streams as the one-thread run leaves them: after the draws of its last sample.
    if (anyTaken) mcs.slots = streams;
    return failedHere ? failure : std::nullopt;
  }

 private:
  struct Ticket {
    std::int32_t sample = 0;
    SampleDraws draws;
    std::array<sim::RandomVariableSlot, sim::kSlotCount> streamsAfter{};  // after its draws
    bool interactive = false;  // to be run again on this thread
    PassOutputs out;
  };
  using Pool = common::parallel::OrderedPool<Ticket>;
  using Streams = std::array<sim::RandomVariableSlot, sim::kSlotCount>;

  // The sample's outputs taken into the run's state; a sample the worker could not run alone
  // is run again here, with the windows' hooks, exactly as on one thread.
  void TakeTicket(Ticket& t) {
    if (t.interactive) {
      SetWorkingValues(state_, true, nullptr, &t.draws);
      state_.run.passCut = false;
      pass_(state_, hooks_);
      state_.crack.finalCrack = state_.mcs.nominalFinalCrack;
    } else {
      SetWorkingValues(state_, true, nullptr, &t.draws);
      TakeOutputs(state_, t.out);
    }
  }

  // The samples of a one-thread run on this thread, in groups of `group_` with their
  // cycle-by-cycle loops in lockstep (engine/lockstep.h), `share_` samples at a time: each share
  // is drawn in sample order, then integrated, a freed place of a group taken at once by the
  // next sample of the share, each sample on a copy of the state with hooks that touch no window
  // (made as a worker's, kept from share to share). Their Yield runs the windows' event pass
  // first (the run's hooks' Yield, as the pass on one thread calls it), and a Break found there
  // cuts every pass running and starts no more. A sample whose pass has returned is taken, with
  // the samples after it that have finished, once every sample before it is taken, so that a
  // pass that does not take part in the lockstep ("da Increment", ...) is taken before the next
  // one starts, as on one thread. The run ends, as on one thread, after the sample whose take
  // ends it (a pass cut, a write that fails) or after which the break flag is up; the samples
  // finished after it are dropped, unwritten. (A pass cut is taken as on one thread: its
  // failure, the streams after its draws and the records its copy holds, which for a pass cut
  // before it began to grow are those of the copy's earlier sample, not the run's.) A sample
  // whose pass asked the user is run again with the windows' hooks when its turn comes, but
  // only after the share's lockstep has returned, so that its pass does not hand its loop over
  // to it.
  std::optional<SetupFailure> RunHere() {
    sim::McsState& mcs = state_.mcs;
    const std::int32_t end = mcs.runSampleCount;
    Streams streams = mcs.slots;  // after the draws of the last sample taken
    bool anyTaken = false;
    std::optional<SetupFailure> failure;

    struct Member {
      Member(const State& snapshot, const engine::RunningDisplayUnits& units, bool beeps,
             const std::atomic<bool>& stop, std::function<void()> events)
          : local(snapshot), hooks(units, beeps, stop, std::move(events)) {}
      State local;
      WorkerHooks hooks;
    };
    std::vector<std::unique_ptr<Member>> members;
    std::vector<std::size_t> free;
    std::vector<Ticket> tickets(static_cast<std::size_t>(share_));
    std::vector<char> finished(tickets.size(), 0);
    int count = 0;  // samples of the share
    int taken = 0;  // of them taken
    bool over = false;
    stopping_.store(false);

    const auto events = [this] {
      hooks_.Yield();
      if (state_.run.breakFlag) stopping_.store(true, std::memory_order_relaxed);
    };
    // Takes the finished samples of the share that come next in order. Within the lockstep
    // (`inLockstep`) not one to be run again here.
    const auto takeFinished = [&](bool inLockstep) {
      while (!over && taken < count && finished[static_cast<std::size_t>(taken)] != 0) {
        Ticket& t = tickets[static_cast<std::size_t>(taken)];
        if (inLockstep && t.interactive) break;
        TakeTicket(t);
        streams = t.streamsAfter;
        anyTaken = true;
        ++taken;
        if (state_.run.passCut || !take_(std::nullopt) || state_.run.breakFlag) over = true;
      }
      if (over) stopping_.store(true, std::memory_order_relaxed);
    };
    const auto job = [&](int i) {
      // A Break seen, or the run over: the samples not started are not started.
      if (stopping_.load(std::memory_order_relaxed)) return;
      std::size_t k = 0;
      if (free.empty()) {
        members.push_back(
            std::make_unique<Member>(*snapshot_, units_, beeps_, stopping_, events));
        k = members.size() - 1;
      } else {
        k = free.back();
        free.pop_back();
      }
      Ticket& t = tickets[static_cast<std::size_t>(i)];
      RunOne(members[k]->local, members[k]->hooks, t);
      free.push_back(k);
      finished[static_cast<std::size_t>(i)] = 1;
      takeFinished(true);
    };

    for (std::int32_t next = mcs.sampleCounter; !over && next < end;) {
      count = 0;
      taken = 0;
      bool prepareFailed = false;
      for (; count < share_ && next + count < end; ++count) {
        Ticket& t = tickets[static_cast<std::size_t>(count)];
        t.sample = next + count;
        t.draws = SampleDraws{};
        t.interactive = false;
        finished[static_cast<std::size_t>(count)] = 0;
        std::optional<SetupFailure> f = SetWorkingValues(state_, true, &t.draws);
        t.streamsAfter = mcs.slots;
        if (f) {
          failure = std::move(f);
          prepareFailed = true;
          break;
        }
      }
      next += count;
      if (count > 0) {
        engine::RunInLockstep(count, job, group_);
        takeFinished(false);
      }
      if (stopping_.load() || taken < count) over = true;
      if (prepareFailed && !over) {
        // Every sample before it taken: the records as the one-thread loop leaves them at the
        // draw that failed, which is made again from the streams after the last sample.
        mcs.slots = streams;
        SetWorkingValues(state_, true);
        return failure;
      }
    }
    // The streams as the one-thread run leaves them: after the draws of its last sample.
    if (anyTaken) mcs.slots = streams;
    return std::nullopt;
  }

  // This process's share of a split run: its samples integrated, the outcomes gathered, and
  // on the first process every sample taken in order.
  std::optional<SetupFailure> RunShare() {
    const common::parallel::SampleShare& share = split_->share;
    sim::McsState& mcs = state_.mcs;
    const std::int32_t first = mcs.sampleCounter;
    const std::int32_t end = mcs.runSampleCount;
    const std::unique_ptr<common::parallel::SampleDealer> dealer = split_->Dealer(first, end);
    common::parallel::DealtSamples dealt(*dealer);  // this process's samples, in turn
    const Streams streamsAtFirst = mcs.slots;
    const sim::BlockFigures block = sim::LoadingBlockFigures(state_);

    common::parallel::ShareOutcome mine;
    mine.firstUnfinished = end;
    std::int32_t drawn = first;  // the next sample to draw
    std::int32_t failedAt = -1;
    std::int32_t lastTaken = -1;  // the own sample whose outputs the state holds
    Streams streams = streamsAtFirst;

    Pool::Callbacks callbacks;
    callbacks.prepare = [&](std::int32_t, Ticket& t) {
      const std::optional<std::int32_t> next = dealt.Next();
      if (!next) return false;
      const std::int32_t sample = *next;
      t.sample = sample;
      t.draws = SampleDraws{};
      t.interactive = false;
      mcs.slots = streams;
      // The samples of the other processes between: drawn and dropped.
      for (; drawn < sample; ++drawn) {
        SampleDraws dropped;
        if (SetWorkingValues(state_, true, &dropped)) {
          failedAt = drawn;
          return false;
        }
      }
      const bool failed = SetWorkingValues(state_, true, &t.draws).has_value();
      streams = mcs.slots;
      t.streamsAfter = mcs.slots;
      ++drawn;
      if (failed) failedAt = sample;
      return !failed;
    };
    callbacks.stop = [this] { return state_.run.breakFlag; };
    callbacks.idle = [this, &dealer] {
      dealer->Serve();
      hooks_.Yield();
    };
    callbacks.take = [&](std::int32_t, Ticket& t) {
      dealer->Serve();
      // A pass run again here sees its own sample number, as on one process; the counter
      // then counts the samples taken on the first process (TakeGathered).
      const std::int32_t counter = mcs.sampleCounter;
      mcs.sampleCounter = t.sample;
      TakeTicket(t);
      mcs.sampleCounter = counter;
      if (state_.run.passCut) {
        mine.firstUnfinished = t.sample;
        return false;
      }
      const SampleValue v = ValueOfSample(state_, block);
      const double words[kValueWords] = {v.value, v.single ? 1.0 : 0.0};
      mine.Finished(t.sample, words, kValueWords);
      lastTaken = t.sample;
      lastOutputs_ = {state_.result, state_.crack, state_.constants, state_.run};
      // The window's events after each sample, as one process runs them: a Break (here the
      // signal of the batch command) ends this process's share after it.
      events_.SampleDone(end - t.sample - 1);
      hooks_.Yield();
      return true;
    };
    const Pool::Outcome outcome =
        pool_->Run(0, std::numeric_limits<std::int32_t>::max(), callbacks);
    if (outcome.end == Pool::End::kPrepareFailed && !dealt.RunOut()) {
      mine.firstUnfinished = failedAt;
    } else if (outcome.end == Pool::End::kStopped) {
      // The jobs taken are the first samples dealt here, in order: the next one dealt, if
      // any, is the first unfinished.
      mine.firstUnfinished = dealt.Nth(outcome.next, end);
    }
    // Stopped: a Break, or a signal. A pass that failed ends the share at the failed sample
    // without stopping it, and the first process runs that sample again (TakeGathered).
    mine.stopped =
        state_.run.breakFlag && state_.run.failure.kind == engine::RunFailureKind::kNone;
    dealer->Close();
    const std::vector<common::parallel::ShareOutcome> outcomes = split_->gather(mine);
    if (!share.First()) return std::nullopt;
    return TakeGathered(
        common::parallel::MergeShares(outcomes, share, first, end, kValueWords), first,
        streamsAtFirst, lastTaken);
  }

  // The first process takes the samples gathered, in order, as a one-process run takes them,
  // and leaves the records as that run leaves them: the streams after the draws of the last
  // sample (or at the draw that failed) and the outputs of the last sample taken (run again
  // here when another process integrated it). A sample that its process left unfinished though
  // no process was stopped and its draw did not fail is one whose pass failed there: it is run
  // again here, as one process runs it, so that the failure and its message are this
  // process's too (and its file is not written).
  std::optional<SetupFailure> TakeGathered(const common::parallel::GatheredSamples& gathered,
                                           std::int32_t first, const Streams& streamsAtFirst,
                                           std::int32_t lastTaken) {
    sim::McsState& mcs = state_.mcs;
    mcs.slots = streamsAtFirst;
    SampleDraws lastDraws;
    Streams streamsAfterLast = streamsAtFirst;
    for (std::int32_t s = first; s < gathered.end; ++s) {
      lastDraws = SampleDraws{};
      SetWorkingValues(state_, true, &lastDraws);
    }
    streamsAfterLast = mcs.slots;
    std::optional<SetupFailure> failure;
    SampleDraws next;
    if (gathered.end < mcs.runSampleCount) failure = SetWorkingValues(state_, true, &next);
    const bool failedElsewhere = !failure && !gathered.stopped &&
                                 gathered.end < mcs.runSampleCount &&
                                 state_.run.failure.kind == engine::RunFailureKind::kNone;
    const Streams streamsAtEnd = failure || failedElsewhere ? mcs.slots : streamsAfterLast;

    bool goOn = true;
    for (std::int32_t s = first; goOn && s < gathered.end; ++s) {
      const auto k = static_cast<std::size_t>(s - first) * kValueWords;
      goOn = take_(SampleValue{gathered.values[k], gathered.values[k + 1] != 0.0});
    }
    if (gathered.end > first) {
      Ticket t;
      t.sample = gathered.end - 1;
      t.draws = lastDraws;
      if (t.sample == lastTaken) {
        t.out = lastOutputs_;
      } else {
        State local = *snapshot_;
        const std::atomic<bool> running{false};
        WorkerHooks hooks(units_, beeps_, running);
        RunOne(local, hooks, t);
      }
      TakeTicket(t);
    }
    if (goOn && failedElsewhere) {
      Ticket t;
      t.sample = gathered.end;
      t.draws = next;
      t.interactive = true;
      TakeTicket(t);
    }
    mcs.slots = streamsAtEnd;
    return failure;
  }

  // The samples a worker claims at once with groups of `group` (its share, which its groups
  // work through): four rounds of shares a thread over the samples to integrate here, so that
  // the threads end close together, but at least a group and at most kSharesOfGroups groups. A
  // freed place of a group takes the next sample of the share (engine/lockstep.h), so the group
  // stays full for most of the share rather than ending with one sample alone.
  static constexpr int kSharesOfGroups = kMostGroupsInAShare;
  static int ShareOfWorker(const State& state, int threads,
                           const common::parallel::SplitRun* split, int group) {
    if (group <= 1) return 1;
    const std::int64_t processes = split != nullptr ? std::max(1, split->share.parts) : 1;
    const std::int64_t samples =
        std::max<std::int64_t>(0, state.mcs.runSampleCount - state.mcs.sampleCounter) / processes;
    const std::int64_t rounds = 4 * static_cast<std::int64_t>(std::max(1, threads));
    const std::int64_t even = (samples + rounds - 1) / rounds;
    return static_cast<int>(
        std::clamp<std::int64_t>(even, group, std::int64_t{kSharesOfGroups} * group));
  }

  // The pool: with groups of more than one sample, each worker claims its share of samples at
  // once and integrates them in groups (MakeGroupWorker); the ring holds two shares a thread.
  std::unique_ptr<Pool> MakePool(int threads) {
    if (group_ <= 1) return std::make_unique<Pool>(threads, [this] { return MakeWorker(); });
    return std::make_unique<Pool>(typename Pool::Grouped{}, threads,
                                  [this] { return MakeGroupWorker(); }, std::max(4, 2 * share_),
                                  share_);
  }

  // A worker of groups: the samples of its share run on this thread with their cycle-by-cycle
  // loops in lockstep (engine/lockstep.h), `group_` of them at once, a sample ended replaced at
  // once by the next of the share, each exactly as alone; a share of one runs as alone. Each
  // sample runs on a copy of the state and hooks that touch no window, taken from those whose
  // pass has returned (made when none is free: as many as passes are open at once).
  Pool::GroupWorker MakeGroupWorker() {
    struct Member {
      std::unique_ptr<State> local;
      std::unique_ptr<WorkerHooks> hooks;
    };
    struct Members {
      std::vector<Member> all;
      std::vector<std::size_t> free;
    };
    auto members = std::make_shared<Members>();
    return [this, members](Ticket* const* tickets, int count) {
      Members& m = *members;
      const auto take = [&]() -> std::size_t {
        if (m.free.empty()) {
          m.all.push_back({std::make_unique<State>(*snapshot_),
                           std::make_unique<WorkerHooks>(units_, beeps_, pool_->Stopping())});
          return m.all.size() - 1;
        }
        const std::size_t k = m.free.back();
        m.free.pop_back();
        return k;
      };
      const auto run = [&](int i) {
        const std::size_t k = take();
        RunOne(*m.all[k].local, *m.all[k].hooks, *tickets[i]);
        m.free.push_back(k);
      };
      if (count == 1) {
        run(0);
        return;
      }
      engine::RunInLockstep(count, run, group_);
    };
  }

  // A worker: its own copy of the state and hooks that touch no window.
  Pool::Worker MakeWorker() {
    auto local = std::make_shared<State>(*snapshot_);
    auto hooks = std::make_shared<WorkerHooks>(units_, beeps_, pool_->Stopping());
    return [this, local, hooks](Ticket& t) { RunOne(*local, *hooks, t); };
  }

  void RunOne(State& local, WorkerHooks& hooks, Ticket& t) {
    local.mcs.sampleCounter = t.sample;
    SetWorkingValues(local, true, nullptr, &t.draws);
    local.run.breakFlag = false;
    local.run.passCut = false;
    hooks.StartPass(local.run);
    try {
      pass_(local, hooks);
      t.interactive = hooks.Interactive();
    } catch (...) {
      // Run again on the run's own thread, where it fails as on one thread.
      t.interactive = true;
    }
    if (t.interactive) {
      // A pass cut short may leave its state half done: the next one starts afresh.
      local = *snapshot_;
      return;
    }
    local.crack.finalCrack = local.mcs.nominalFinalCrack;
    // Field by field into the ticket the slot kept: its buffers serve again.
    t.out.result = local.result;
    t.out.crack = local.crack;
    t.out.constants = local.constants;
    t.out.run = local.run;
  }

  State& state_;
  EngineHooks& hooks_;
  RunEvents& events_;
  const AnalysisPass& pass_;
  std::function<bool(const std::optional<SampleValue>&)> take_;
  const common::parallel::SplitRun* split_;
  PassOutputs lastOutputs_;  // of the own sample taken last
  engine::RunningDisplayUnits units_;
  bool beeps_ = true;  // the beep setting of the windows' prompter
  // The state as the reference sample left it, which every worker copies; read only.
  std::unique_ptr<const State> snapshot_;
  const int group_;  // samples a worker integrates together
  const int share_;  // samples a worker claims at once, its groups refilled from them
  const bool here_;  // one thread: no pool, the groups on this thread (RunHere)
  std::atomic<bool> stopping_{false};  // RunHere: a Break seen or the run over
  std::unique_ptr<Pool> pool_;
};

// Whether the later samples of the committed problem run on worker threads: the samples of a
// crack-growth life that are integrated (some milliseconds to seconds each). A sample of the
// fast simulation algorithm (a closed form) or of a tolerable or critical crack (a search) takes
// some microseconds, less than handing it over and taking it back: measured on eight threads,
// 10^5 samples of the fast algorithm ran at a quarter of the one-thread speed and 10^4 crack
// searches no faster. Besides, each sample on a worker must touch nothing but its own state: a
// K-a diagram writes its table to "kvera.res" in every pass, and the crack-tip models of "KQ"
// live in one table of the residual-stress library. All those run one after the other here.
bool RunsOnWorkers(const State& state) {
  return state.problem.target == engine::target::kCrackGrowth && state.mcs.fastSimulation == 0 &&
         state.problem.kqOption != 1;
}

// Whether the later samples of the committed problem leave the plain loop of RunSimulation: on
// a pool of `threads` worker threads, or on one thread in groups of SampleGroupSize() (see
// SamplePool). One sample at a time on one thread they stay in the loop.
bool GroupsOrRunsOnWorkers(const State& state, int threads) {
  return RunsOnWorkers(state) && (threads > 1 || SampleGroupSize() > 1);
}

// The start of every run: the window's state, the readouts and fit back to their defaults, the
// random streams started, the counters and reference values cleared. The break flag is
// cleared before the run's first look at the window events: a Break clicked from then on ends
// the run, however early it comes. The samples requested and the block figures of the loading.
struct RunStart {
  std::int32_t requested;
  sim::BlockFigures block;
};

RunStart StartSimulationRun(State& state, EngineHooks& hooks, RunEvents& events) {
  sim::McsState& mcs = state.mcs;
  engine::RunState& run = state.run;
  run.breakFlag = false;
  run.failure = {};
  run.anRowsCutShort = false;
  events.Started();
  hooks.Yield();
  MenuStates(state).SetBusy(true);
  mcs.summaryShown = 0;
  mcs.sortedFlag = 0;
  const std::int32_t requested = mcs.requestedSampleCount;
  mcs.reliability = 0.999;
  if (requested > 0 && 1.0 / requested > 1.0 - 0.999) mcs.reliability = 1.0 - 1.0 / requested;
  mcs.readoutMode = 0;
  mcs.fitType = sim::fit::kNone;
  mcs.cutOff = kInfinite;
  const float offset = mcs.fixedSeedOffset ? *mcs.fixedSeedOffset
                       : mcs.randomStart != 0 ? RandomStartOffset(mcs, CurrentSeconds())
                                              : 0.0f;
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
  return {requested, block};
}

// The end of a run: the ready flag back.
void FinishRun(State& state) { MenuStates(state).SetBusy(false); }

// The result file of a probabilistic run at its end, on the process that writes it (N at
// `countAt`); true when it was written and closed. A program closed without keeping the run's
// results, or a run that failed (its pass, a draw or a write gave up): the unfinished file
// goes, the last one stays. A write that fails goes to `fileFailed`.
bool CompleteResultFile(State& state, std::optional<rt::TextFileWriter>& file, long long countAt,
                        const std::function<void(const rt::RuntimeError&)>& fileFailed) {
  const sim::McsState& mcs = state.mcs;
  if (state.ui.dropRunResults || state.run.failure.kind != engine::RunFailureKind::kNone) {
    file.reset();
  }
  if (!file) return false;
  try {
    // A run stopped short: the file holds the samples finished, and says so.
    if (mcs.sampleCounter < mcs.runSampleCount) {
      sim::PatchSampleCount(*file, countAt, mcs.runSampleCount, mcs.sampleCounter);
    }
    sim::WriteResultValue(*file, mcs.referenceValue, true);
    file->Close();
    return true;
  } catch (const rt::RuntimeError& error) {
    fileFailed(error);
  }
  return false;
}

// How a simulation whose samples are over ended: completed when every sample ran and its file
// was written (`written`).
RunEnd SimulationEnd(const State& state, bool written, bool stopped) {
  if (written && !stopped && state.mcs.sampleCounter >= state.mcs.runSampleCount) {
    return RunEnd::kCompleted;
  }
  if (state.run.failure.kind != engine::RunFailureKind::kNone || state.ui.dropRunResults) {
    return RunEnd::kFailed;
  }
  return RunEnd::kStopped;
}

// The end of a probabilistic run whose file was closed (`written`): a run that did not finish
// every sample has no results to show; else its results are evaluated, and shown when the
// evaluation found them (else its file has replaced the last one, and "Show Last" would draw
// this file's counts beside the last page's statistics: the window says there is none).
void EndProbabilisticRun(State& state, rt::Prompter& prompter, RunEvents& events, bool written,
                         bool stopped) {
  engine::RunState& run = state.run;
  const RunEnd end = SimulationEnd(state, written, stopped);
  events.Ended(end);
  FinishRun(state);
  if (end != RunEnd::kCompleted) return;
  sim::EvaluateMcsResults(state, prompter);
  if (run.outcome >= 0) sim::BuildResultHistogram(state, prompter);
  events.ResultsEvaluated(run.outcome >= 0);
  FinishRun(state);
}

// How a deterministic pass ended.
RunEnd PassEnd(const engine::RunState& run) {
  if (engine::CrackGrowthPaused(run)) return RunEnd::kPaused;
  if (!run.passCut) return RunEnd::kCompleted;
  return run.failure.kind != engine::RunFailureKind::kNone ? RunEnd::kFailed : RunEnd::kStopped;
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

std::string ReferenceCrackCaption(const State& state, double size) {
  return "Reference Crack:   " + state.geometry.crackSizeName + "fo = " +
         rt::Format(size * state.display.lengthFactor, "###0.0## ") + "[" +
         state.display.lengthCaption + "]";
}

namespace {
// The size of KAVRO_SAMPLE_GROUP when it holds a whole number of 1 to kMostSampleGroupSize.
int SampleGroupSizeFromEnvironment() {
  const char* text = std::getenv("KAVRO_SAMPLE_GROUP");
  if (text == nullptr || text[0] < '1' || text[0] > '0' + kMostSampleGroupSize || text[1] != 0) {
    return kDefaultSampleGroupSize;
  }
  return text[0] - '0';
}

std::atomic<int> gSampleGroupSize{SampleGroupSizeFromEnvironment()};
}  // namespace

int SampleGroupSize() { return gSampleGroupSize.load(std::memory_order_relaxed); }

void SetSampleGroupSize(int size) {
  gSampleGroupSize.store(std::clamp(size, 1, kMostSampleGroupSize), std::memory_order_relaxed);
}

int SimulationThreadCount() { return common::parallel::ThreadCountFromEnvironment("KAVRO_THREADS"); }

std::uint64_t HistoryAnalysisBytes(std::int64_t points, int threads, int group,
                                   bool simulation) {
  constexpr std::uint64_t kEachCopy = 20;
  const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(points, 0));
  // A worker's copies: every sample of its share when the samples run in groups (their passes
  // nested in lockstep), else the one sample it runs. A Monte Carlo run on one thread in groups
  // holds a share of its own the same way (its samples on copies of the state); one sample at a
  // time on one thread it runs on the run's state.
  const std::uint64_t group64 = static_cast<std::uint64_t>(std::max(group, 1));
  const std::uint64_t eachWorker = group64 > 1 ? kMostGroupsInAShare * group64 : 1;
  const std::uint64_t workerCopies =
      simulation && (threads > 1 || group64 > 1)
          ? static_cast<std::uint64_t>(std::max(threads, 1)) * eachWorker
          : 0;
  const std::uint64_t copies = workerCopies + (simulation || threads > 1 ? 3 : 2);
  const std::uint64_t perPoint = kEachCopy * copies;
  if (n != 0 && perPoint > std::numeric_limits<std::uint64_t>::max() / n) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return n * perPoint;
}

namespace {
bool Simulation(const State& state) {
  return state.problem.analysisKind == engine::analysis_kind::kProbabilistic;
}

// The threads a history's analysis is counted on: a Monte Carlo run's, else one.
int HistoryWorkers(const State& state, int threads) {
  return Simulation(state) ? std::max(threads, 1) : 1;
}
}  // namespace

std::string HistoryMemoryRefusal(const State& state, int threads, std::uint64_t available) {
  return HistoryMemoryRefusal(state, state.loading.historyPointCount, threads, available);
}

std::string HistoryMemoryRefusal(const State& state, std::int64_t points, int threads,
                                 std::uint64_t available) {
  if (state.problem.loadingKind != engine::loading_kind::kHistory || available == 0) return {};
  const int workers = HistoryWorkers(state, threads);
  // One thread holds a share of copies only when it integrates its samples in groups.
  const int group =
      Simulation(state) && (workers > 1 || RunsOnWorkers(state)) ? SampleGroupSize() : 1;
  const std::uint64_t needed = HistoryAnalysisBytes(points, workers, group, Simulation(state));
  if (needed <= available) return {};
  return rt::HistoryTooLongText(points, needed, available, workers);
}

std::size_t MostHistoryPoints(const State& state, int threads, std::uint64_t available) {
  if (state.problem.loadingKind != engine::loading_kind::kHistory || available == 0) return 0;
  const std::uint64_t perPoint = HistoryAnalysisBytes(1, HistoryWorkers(state, threads),
                                                      SampleGroupSize(), Simulation(state));
  return static_cast<std::size_t>(std::max<std::uint64_t>(available / perPoint, 1));
}

bool SplitsSamples(const State& state) {
  return state.problem.analysisKind != engine::analysis_kind::kDeterministic &&
         RunsOnWorkers(state);
}

void RunSimulation(State& state, EngineHooks& hooks, const AnalysisPass& pass, int threads,
                   const common::parallel::SplitRun* split) {
  NoRunEvents none;
  RunSimulation(state, hooks, none, pass, threads, split);
}

void RunSimulation(State& state, EngineHooks& hooks, RunEvents& events, const AnalysisPass& pass,
                   int threads, const common::parallel::SplitRun* split) {
  sim::McsState& mcs = state.mcs;
  engine::RunState& run = state.run;
  rt::Prompter& prompter = hooks.prompter();
  const bool probabilistic = state.problem.analysisKind != engine::analysis_kind::kDeterministic;
  if (split != nullptr && (!split->share.Split() || !SplitsSamples(state))) split = nullptr;
  // Only the first process of a split run writes the results file. Every process gathers once,
  // however its run ends: a run that ends before the samples are dealt out gathers nothing.
  const bool writes = split == nullptr || split->share.First();
  bool gathered = false;
  const auto gatherNothing = [&] {
    if (split == nullptr || gathered) return;
    common::parallel::ShareOutcome none;
    none.firstUnfinished = 0;
    none.stopped = run.breakFlag;
    split->gather(none);
    gathered = true;
  };

  const RunStart start = StartSimulationRun(state, hooks, events);
  const sim::BlockFigures& block = start.block;
  const auto finish = [&] { FinishRun(state); };

  std::optional<rt::TextFileWriter> file;
  long long countAt = 0;  // where N stands in the file
  const auto fileFailed = [&](const rt::RuntimeError& error) {
    file.reset();  // the unfinished file goes; the previous one stays
    prompter.Message(error.message(), sim::kMcsTitle, rt::Icon::Exclamation);
    engine::RecordRunFailure(run, engine::RunFailureKind::kUnwritable, error.message(),
                             mcs.resultFilePath);
  };
  if (probabilistic && writes) {
    try {
      file.emplace(mcs.resultFilePath);
      countAt = sim::WriteRunHeader(*file, sim::MakeRunHeader(state));
    } catch (const rt::RuntimeError& error) {
      fileFailed(error);
      events.Ended(RunEnd::kRefused);
      gatherNothing();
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
  // Shows and writes the sample whose pass has run: the progress, the reference result of
  // sample 0, the value. False when the file cannot be written.
  // A sample another process integrated comes with its value.
  const auto takeSample = [&](const std::optional<SampleValue>& given) -> bool {
    if ((mcs.sampleCounter + 1) % step == 0) {
      events.SampleDone(mcs.runSampleCount - mcs.sampleCounter - 1);
      hooks.Yield();
    }
    if (mcs.sampleCounter == 0) TakeReferenceResult(state, hooks, events, block);
    mcs.sampleCounter += 1;
    if (!file) return true;  // a process of a split run that writes nothing
    const SampleValue v = given ? *given : ValueOfSample(state, block);
    try {
      sim::WriteResultValue(*file, v.value, v.single);
    } catch (const rt::RuntimeError& error) {
      fileFailed(error);
      stopped = true;
      return false;
    }
    return true;
  };
  do {
    if (probabilistic && mcs.sampleCounter > 0 &&
        (split != nullptr || GroupsOrRunsOnWorkers(state, threads))) {
      SamplePool pool(state, hooks, events, pass, threads, takeSample, split);
      gathered = split != nullptr;
      if (const std::optional<SetupFailure> failure = pool.Run()) {
        prompter.Message(failure->message, sim::kMcsTitle, rt::Icon::Exclamation);
        engine::RecordRunFailure(run, engine::RunFailureKind::kRefused, failure->message);
        stopped = true;
      }
      break;
    }
    const std::optional<SetupFailure> failure = SetWorkingValues(state, probabilistic);
    if (failure) {
      prompter.Message(failure->message, sim::kMcsTitle, rt::Icon::Exclamation);
      engine::RecordRunFailure(run, engine::RunFailureKind::kRefused, failure->message);
      stopped = true;
      break;
    }
    if (probabilistic && mcs.sampleCounter == 0 && CountRandomVariables(state) == 0) {
      events.Ended(RunEnd::kRefused);
      prompter.Message(kInsufficientRandomVariables, sim::kMcsTitle, rt::Icon::Information);
      engine::RecordRunFailure(run, engine::RunFailureKind::kRefused,
                               kInsufficientRandomVariables);
      // The file is closed with only its header: the previous problem's results must not stay
      // behind for "Show &Last".
      try {
        if (file) file->Close();
      } catch (const rt::RuntimeError& error) {
        fileFailed(error);
      }
      gatherNothing();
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
    if (!takeSample(std::nullopt)) break;
  } while (!run.breakFlag && mcs.sampleCounter < mcs.runSampleCount);

  if (!probabilistic) {
    events.Ended(PassEnd(run));
    finish();
    return;
  }

  // End of a probabilistic run.
  events.SamplesEnded();
  gatherNothing();
  if (!writes) {
    // The other processes of a split run end here: the first writes and evaluates.
    events.Ended(SimulationEnd(state, false, stopped));
    finish();
    return;
  }
  const bool written = CompleteResultFile(state, file, countAt, fileFailed);
  EndProbabilisticRun(state, prompter, events, written, stopped);
}

}  // namespace kavro::run
