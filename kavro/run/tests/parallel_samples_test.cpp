// The samples of a simulation on worker threads: for a given seed the run on four threads
// writes the same bytes, shows the same things and leaves the same records as the run on one
// thread, through the engine's own pass, with and without the fast simulation algorithm; a
// Break keeps the samples written, as a one-thread run broken after as many samples.
// (Four threads also where the machine has fewer cores: the threads then take turns, which
// changes the order in which samples finish, not what is written.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "common/parallel/sample_share.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/records/mcs_state.h"

namespace kavro::run {
namespace {

namespace sim = simulation;
using testing::DriverHooks;
using testing::Lines;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SetRandom;

constexpr int kThreads = 4;

// What a run leaves: every file of its work folder, what the windows were shown, and the
// records a later command reads.
struct RunTrace {
  std::map<std::string, std::string> files;
  std::vector<std::int32_t> remaining;
  std::vector<std::string> events;
  std::vector<std::string> messages;
  std::vector<std::string> resultCaptions;
  std::int32_t sampleCounter = 0;
  std::int16_t outcome = 0;
  float life = 0;
  double crackDepth = 0;
  double criticalCrackSize = 0;
  double initialCrack = 0;
  float scaleFactorInUse = 0;
  float mean = 0;
  float standardDeviation = 0;
  std::vector<double> seeds;
  std::vector<float> storedUniforms;
  engine::RunFailureKind failure = engine::RunFailureKind::kNone;
  std::string failureMessage;

  bool operator==(const RunTrace&) const = default;
};

RunTrace Trace(const State& state, const DriverHooks& hooks, const ScratchFolder& folder,
               DriverHooks& mutableHooks) {
  RunTrace t;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
    t.files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  t.remaining = hooks.remaining;
  t.events = hooks.events;
  t.messages = mutableHooks.Messages();
  t.resultCaptions = hooks.resultCaptions;
  t.sampleCounter = state.mcs.sampleCounter;
  t.outcome = state.run.outcome;
  t.life = state.result.life;
  t.crackDepth = state.result.crackDepth;
  t.criticalCrackSize = state.result.criticalCrackSize;
  t.initialCrack = state.crack.initialCrack;
  t.scaleFactorInUse = state.mcs.scaleFactorInUse;
  t.mean = state.mcs.mean;
  t.standardDeviation = state.mcs.standardDeviation;
  for (const sim::RandomVariableSlot& s : state.mcs.slots) {
    t.seeds.push_back(s.seed);
    t.storedUniforms.push_back(s.storedUniform);
  }
  t.failure = state.run.failure.kind;
  t.failureMessage = state.run.failure.message;
  return t;
}

// Driver hooks that click "&Brake" when the data box shows `breakAtRemaining` samples to go,
// that is in the event pass after a sample, before it is written.
class BreakingHooks : public DriverHooks {
 public:
  void SampleDone(std::int32_t count) override {
    DriverHooks::SampleDone(count);
    if (count == breakAtRemaining && state != nullptr) state->run.breakFlag = true;
  }
  std::int32_t breakAtRemaining = -1;
  State* state = nullptr;
};

// The problem of a case, made in `folder`.
using Problem = std::function<State(const std::string& folder)>;

// Runs the problem on `threads` threads through the engine's pass (wrapped by `wrap` when
// given); `setUp` prepares the hooks.
RunTrace RunOn(const Problem& problem, int threads,
               const std::function<void(BreakingHooks&, State&)>& setUp = {},
               const std::function<AnalysisPass(AnalysisPass)>& wrap = {}) {
  ScratchFolder folder;
  State state = problem(folder.prefix());
  BreakingHooks hooks;
  hooks.state = &state;
  if (setUp) setUp(hooks, state);
  const AnalysisPass pass = wrap ? wrap(EngineAnalysisPass()) : EngineAnalysisPass();
  RunSimulation(state, hooks, hooks, pass, threads);
  return Trace(state, hooks, folder, hooks);
}

// The same file bytes, the same windows and the same messages.
void ExpectSameShown(const RunTrace& one, const RunTrace& four) {
  EXPECT_TRUE(one.files == four.files) << "the result files differ";
  EXPECT_EQ(one.remaining, four.remaining);
  EXPECT_EQ(one.events, four.events);
  EXPECT_EQ(one.messages, four.messages);
  EXPECT_EQ(one.resultCaptions, four.resultCaptions);
}

// A semi-elliptical surface crack under constant amplitude (run_setup.h), the initial crack
// and the load scaling factor random.
State SurfaceCrack(const std::string& folder, std::int32_t samples, std::int16_t mode,
                   std::int16_t fast) {
  State s = testing::SurfaceCrackSimulation(folder, samples, 250.0f);
  s.problem.growthMode = mode;
  engine::SetOptionTags(s.problem);
  s.mcs.fastSimulation = fast;
  SetRandom(s, sim::slot::kInitialCrack, sim::distribution::kLogNormal, 0.2f);
  SetRandom(s, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  return s;
}

// (The samples of the fast algorithm and of a crack search run on one thread whatever is
// asked; their cases hold that asking for four changes nothing.)
struct IdentityCase {
  const char* name;
  Problem problem;
};

TEST(ParallelSamples, FourThreadsWriteAndShowWhatOneThreadDoes) {
  const IdentityCase cases[] = {
      {"da Increment, every sample integrated",
       [](const std::string& f) {
         return SurfaceCrack(f, 60, engine::growth_mode::kDaIncrement, 0);
       }},
      {"cycle by cycle, every sample integrated",
       [](const std::string& f) {
         return SurfaceCrack(f, 24, engine::growth_mode::kCycleByCycle, 0);
       }},
      {"fast simulation algorithm, progress every third sample",
       [](const std::string& f) {
         return SurfaceCrack(f, 3000, engine::growth_mode::kDaIncrement, 1);
       }},
      {"fast simulation algorithm, final-life mode",
       [](const std::string& f) {
         State s = SurfaceCrack(f, 500, engine::growth_mode::kDaIncrement, 1);
         s.problem.finalLifeMode = 1;
         s.problem.givenLife = 20000;
         return s;
       }},
      {"critical crack, the toughness random",
       [](const std::string& f) {
         State s = SurfaceCrack(f, 400, engine::growth_mode::kDaIncrement, 0);
         s.problem.target = engine::target::kCriticalCrack;
         SetRandom(s, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
         return s;
       }},
      {"a draw outside its limits stops the run at sample 1",
       [](const std::string& f) {
         State s = SurfaceCrack(f, 50, engine::growth_mode::kDaIncrement, 0);
         s.mcs.slots[sim::slot::kScaleFactor].xMin = 3.0f;  // no draw of mean 1 comes so far
         s.mcs.slots[sim::slot::kScaleFactor].xMax = 3.0f;
         return s;
       }},
  };
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RunTrace one = RunOn(c.problem, 1);
    const RunTrace four = RunOn(c.problem, kThreads);
    // A run that failed (a draw outside its limits) writes no file.
    ASSERT_EQ(one.files.count("zp4pl.res"),
              one.failure == engine::RunFailureKind::kNone ? 1u : 0u);
    EXPECT_GT(one.sampleCounter, 0);
    ExpectSameShown(one, four);
    EXPECT_TRUE(one == four);
  }
}

// Samples whose lives differ: the initial crack and the load vary, so a file written out of
// order or with one sample's value twice would differ from the one-thread file (checked on
// the one-thread file itself: its values are not all alike).
TEST(ParallelSamples, TheSamplesOfTheCheckedRunsDiffer) {
  const RunTrace one = RunOn(
      [](const std::string& f) {
        return SurfaceCrack(f, 60, engine::growth_mode::kDaIncrement, 0);
      },
      1);
  const std::vector<std::string> lines = Lines(one.files.at("zp4pl.res"));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_NE(lines[22], lines[23]);
  EXPECT_NE(lines[23], lines[24]);
}

// The number of sample values in a result file that a broken run wrote (header 23 lines, the
// reference value last).
int WrittenSamples(const RunTrace& t) {
  return static_cast<int>(Lines(t.files.at("zp4pl.res")).size()) - 23 - 1;
}

Problem IntegratedProblem(std::int32_t samples) {
  return [samples](const std::string& f) {
    return SurfaceCrack(f, samples, engine::growth_mode::kDaIncrement, 0);
  };
}

// "&Brake" clicked in the event pass after sample 5 (the data box shows 194 to go): the run
// ends after writing sample 5, on one thread as on four, where the samples computed ahead of
// it are dropped. The file, the windows and the records are those of the one-thread run.
TEST(ParallelSamples, BreakEndsTheRunAfterTheSampleShown) {
  const Problem problem = IntegratedProblem(200);
  const auto setUp = [](BreakingHooks& hooks, State&) { hooks.breakAtRemaining = 200 - 5 - 1; };
  const RunTrace four = RunOn(problem, kThreads, setUp);
  const RunTrace one = RunOn(problem, 1, setUp);
  EXPECT_EQ(WrittenSamples(one), 6);
  EXPECT_EQ(WrittenSamples(four), 6);
  ExpectSameShown(one, four);
  EXPECT_EQ(four.sampleCounter, 6);
  EXPECT_TRUE(one == four);  // also the last sample's records and the streams after its draws
  EXPECT_EQ(std::count(four.events.begin(), four.events.end(), "ended stopped"), 1);
}

// Sample 7 is still running when the Break comes (its pass waits for it); samples 8 and after
// finish on the other threads meanwhile and are dropped: the file holds samples 0 to 6, the
// bytes of a one-thread run whose sample 7 the Break cut.
TEST(ParallelSamples, BreakDropsTheSamplesAfterTheFirstUnfinishedOne) {
  const Problem problem = IntegratedProblem(40);
  const auto setUp = [](BreakingHooks& hooks, State& state) {
    hooks.onYield = [&state](std::int64_t) {
      if (state.mcs.sampleCounter == 7) state.run.breakFlag = true;
    };
  };
  const auto wrap = [](AnalysisPass pass) -> AnalysisPass {
    return [pass](State& s, engine::EngineHooks& h) {
      if (s.mcs.sampleCounter != 7) return pass(s, h);
      // A long pass, cut by the Break.
      while (!s.run.breakFlag) {
        h.Yield();
        std::this_thread::yield();
      }
      s.run.passCut = true;
    };
  };
  const RunTrace four = RunOn(problem, kThreads, setUp, wrap);
  const RunTrace one = RunOn(problem, 1, setUp, wrap);
  EXPECT_EQ(WrittenSamples(one), 7);
  EXPECT_EQ(WrittenSamples(four), 7);
  ExpectSameShown(one, four);
  EXPECT_EQ(four.sampleCounter, 7);
}

// A later sample that asks the user (here a message in sample 9, and a question answered
// Cancel in sample 12 that breaks the run, as the crack-shape question does) is run again on
// the run's own thread when its turn comes: the user sees the same boxes in the same order, and
// the file holds samples 0 to 12, as on one thread.
TEST(ParallelSamples, SamplesThatAskTheUserAskOnTheRunsThreadInOrder) {
  const Problem problem = IntegratedProblem(40);
  const auto setUp = [](BreakingHooks& hooks, State&) {
    hooks.scripted().AddAnswer(platform::runtime::Answer::Ok);
    hooks.scripted().AddAnswer(platform::runtime::Answer::Cancel);
  };
  const auto wrap = [](AnalysisPass pass) -> AnalysisPass {
    return [pass](State& s, engine::EngineHooks& h) {
      pass(s, h);
      if (s.mcs.sampleCounter == 9) h.prompter().Message("sample 9");
      if (s.mcs.sampleCounter == 12 &&
          h.prompter().Ask({"sample 12", "", platform::runtime::Buttons::OkCancel}) ==
              platform::runtime::Answer::Cancel) {
        s.run.breakFlag = true;
      }
    };
  };
  const RunTrace one = RunOn(problem, 1, setUp, wrap);
  const RunTrace four = RunOn(problem, kThreads, setUp, wrap);
  EXPECT_EQ(one.messages, (std::vector<std::string>{"sample 9", "sample 12"}));
  EXPECT_EQ(WrittenSamples(one), 13);
  ExpectSameShown(one, four);
  EXPECT_TRUE(one == four);
}

TEST(ParallelSamples, ThreadCountFromTheEnvironment) {
  // Without the variable: one thread per processor of the test's affinity mask.
  cpu_set_t mask;
  CPU_ZERO(&mask);
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  const int cores = CPU_COUNT(&mask);
  const char* saved = std::getenv("KAVRO_THREADS");
  const std::string kept = saved != nullptr ? saved : "";
  const struct {
    const char* value;
    int threads;
  } cases[] = {{"1", 1}, {"4", 4}, {"0", cores}, {"", cores}, {"two", cores}, {"3x", cores}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("KAVRO_THREADS", c.value, 1);
    EXPECT_EQ(SimulationThreadCount(), c.threads);
  }
  unsetenv("KAVRO_THREADS");
  EXPECT_EQ(SimulationThreadCount(), cores);
  if (saved != nullptr) setenv("KAVRO_THREADS", kept.c_str(), 1);
}


// The problem run as the `parts` processes of a split run, one after the other in this
// process: processes parts - 1 to 1 first (their gather keeps what they hand over and returns
// nothing), then process 0, whose gather returns them all. Each process has a work folder of its
// own; what process 0 leaves is returned. `setUp` prepares the hooks of each process. The
// samples are dealt in chunks of `chunk` in turn from the last chunk.
RunTrace RunSplit(const Problem& problem, int parts, int threads,
                  const std::function<void(BreakingHooks&, State&, int part)>& setUp = {},
                  const std::function<AnalysisPass(AnalysisPass)>& wrap = {},
                  std::int32_t chunk = 1) {
  const AnalysisPass pass = wrap ? wrap(EngineAnalysisPass()) : EngineAnalysisPass();
  std::vector<common::parallel::ShareOutcome> outcomes(static_cast<std::size_t>(parts));
  RunTrace first;
  for (int part = parts - 1; part >= 0; --part) {
    SCOPED_TRACE("process " + std::to_string(part));
    ScratchFolder folder;
    State state = problem(folder.prefix());
    BreakingHooks hooks;
    hooks.state = &state;
    if (setUp) setUp(hooks, state, part);
    int gathers = 0;
    const common::parallel::SplitRun split{
        {part, parts}, [&](const common::parallel::ShareOutcome& mine) {
          ++gathers;
          outcomes[static_cast<std::size_t>(part)] = mine;
          return part == 0 ? outcomes : std::vector<common::parallel::ShareOutcome>{};
        },
        [part, parts, chunk](std::int32_t first, std::int32_t end) {
          return std::make_unique<common::parallel::DealtInTurn>(
              common::parallel::SampleShare{part, parts}, first, end, chunk);
        }};
    RunSimulation(state, hooks, hooks, pass, threads, &split);
    EXPECT_EQ(gathers, 1);
    const RunTrace trace = Trace(state, hooks, folder, hooks);
    if (part > 0) {
      EXPECT_TRUE(trace.files.empty()) << "a process after the first writes nothing";
    } else {
      first = trace;
    }
  }
  return first;
}

// The progress shown differs (each process counts its own samples); everything else is the
// one-process run's: the file bytes, the windows, the messages and the records.
void ExpectSameRun(RunTrace one, RunTrace split) {
  one.remaining.clear();
  split.remaining.clear();
  EXPECT_TRUE(one.files == split.files) << "the result files differ";
  EXPECT_EQ(one.events, split.events);
  EXPECT_EQ(one.messages, split.messages);
  EXPECT_TRUE(one == split);
}

// Split over two and three processes of one and two threads, the first process writes the
// file of the one-process run and is left with its records (the streams after the last draw,
// the last sample's crack); a draw that fails at sample 1 stops the split run as it stops one
// process. The samples dealt one at a time, and in chunks of 4.
TEST(SplitSamples, TheFirstProcessWritesAndLeavesWhatOneProcessDoes) {
  const IdentityCase cases[] = {
      {"every sample integrated", IntegratedProblem(31)},
      {"a draw outside its limits stops the run at sample 1",
       [](const std::string& f) {
         State s = SurfaceCrack(f, 20, engine::growth_mode::kDaIncrement, 0);
         s.mcs.slots[sim::slot::kScaleFactor].xMin = 3.0f;
         s.mcs.slots[sim::slot::kScaleFactor].xMax = 3.0f;
         return s;
       }},
  };
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RunTrace one = RunOn(c.problem, 1);
    ASSERT_EQ(one.files.count("zp4pl.res"),
              one.failure == engine::RunFailureKind::kNone ? 1u : 0u);
    for (const int parts : {2, 3}) {
      for (const int threads : {1, 2}) {
        for (const std::int32_t chunk : {1, 4}) {
          SCOPED_TRACE(std::to_string(parts) + " processes of " + std::to_string(threads) +
                       " threads, chunks of " + std::to_string(chunk));
          ExpectSameRun(one, RunSplit(c.problem, parts, threads, {}, {}, chunk));
        }
      }
    }
  }
}

// Of three processes over 40 samples, process 2 (samples 1, 4, 7, ..., 37) is stopped after
// its sample 10: its first unfinished sample is 13, and the first process writes samples 0 to
// 12, the file and records of a one-process run broken after sample 12, though the other
// processes finished every sample of theirs.
TEST(SplitSamples, AProcessStoppedEndsTheFileBeforeItsFirstUnfinishedSample) {
  const Problem problem = IntegratedProblem(40);
  const RunTrace split = RunSplit(problem, 3, 2, [](BreakingHooks& hooks, State&, int part) {
    if (part == 2) hooks.breakAtRemaining = 40 - 10 - 1;
  });
  const RunTrace one = RunOn(problem, 1, [](BreakingHooks& hooks, State&) {
    hooks.breakAtRemaining = 40 - 12 - 1;
  });
  EXPECT_EQ(WrittenSamples(one), 13);
  EXPECT_EQ(WrittenSamples(split), 13);
  ExpectSameRun(one, split);
}

// Chunks of 4 over three processes and 40 samples: process 2 has samples 5-8, 17-20 and 29-32
// and is stopped after sample 18, in the middle of a chunk; the first process writes samples 0
// to 18, as a one-process run broken after sample 18.
TEST(SplitSamples, AProcessStoppedInAChunkEndsTheFileAtItsFirstUnfinishedSample) {
  const Problem problem = IntegratedProblem(40);
  const RunTrace split = RunSplit(
      problem, 3, 2,
      [](BreakingHooks& hooks, State&, int part) {
        if (part == 2) hooks.breakAtRemaining = 40 - 18 - 1;
      },
      {}, 4);
  const RunTrace one = RunOn(problem, 1, [](BreakingHooks& hooks, State&) {
    hooks.breakAtRemaining = 40 - 18 - 1;
  });
  EXPECT_EQ(WrittenSamples(one), 19);
  EXPECT_EQ(WrittenSamples(split), 19);
  ExpectSameRun(one, split);
}

// Sample 10 of 24, grown cycle by cycle, fails in its pass (its growth coefficient is
// infinite: its first step overflows, and the engine ends the pass with "Overflow" and "Must
// stop calculations..."): the run ends there with that message, its failure recorded and no
// result file written (the fresh work folder stays empty), on four threads as on one, and
// split over two and three processes, where sample 10 belongs to a process after the first
// ((24 - 1 - 10) mod 2 = 1, mod 3 = 1): the first process runs it again and fails as one
// process does.
TEST(SplitSamples, ASampleWhosePassFailsEndsTheRunWithoutAFile) {
  const Problem problem = [](const std::string& f) {
    return SurfaceCrack(f, 24, engine::growth_mode::kCycleByCycle, 0);
  };
  const auto wrap = [](AnalysisPass pass) -> AnalysisPass {
    return [pass](State& s, engine::EngineHooks& h) {
      if (s.mcs.sampleCounter == 10) {
        s.constants.effectiveC = std::numeric_limits<float>::infinity();
      }
      pass(s, h);
    };
  };
  const RunTrace one = RunOn(problem, 1, {}, wrap);
  ASSERT_EQ(one.messages,
            (std::vector<std::string>{"Overflow\r\nMust stop calculations..."}));
  EXPECT_EQ(one.failure, engine::RunFailureKind::kFailed);
  EXPECT_EQ(one.failureMessage, "Overflow");
  EXPECT_EQ(one.files.count("zp4pl.res"), 0u);
  EXPECT_EQ(one.sampleCounter, 10);
  const RunTrace four = RunOn(problem, kThreads, {}, wrap);
  ExpectSameShown(one, four);
  EXPECT_TRUE(one == four);
  for (const int parts : {2, 3}) {
    SCOPED_TRACE(std::to_string(parts) + " processes");
    ExpectSameRun(one, RunSplit(problem, parts, 2, {}, wrap));
  }
}

}  // namespace
}  // namespace kavro::run
