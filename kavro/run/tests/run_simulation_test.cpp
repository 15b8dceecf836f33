#include "kavro/run/run_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kavro/engine/analysis_pass.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/simulation/mcs_result_file.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"

namespace kavro::run {
namespace {

namespace rt = platform::runtime;
namespace sim = simulation;
using testing::DriverHooks;
using testing::FakePass;
using testing::FakeProblem;
using testing::Lines;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SetRandom;

constexpr std::size_t kRunHeaderLines = 23;   // as a run writes its file
constexpr std::size_t kCopyHeaderLines = 22;  // as the evaluation rewrites it, sorted

// The values of a result file: the lines after its header.
std::vector<double> FileValues(const std::filesystem::path& path, std::size_t headerLines) {
  const std::vector<std::string> lines = Lines(ReadBytes(path));
  std::vector<double> values;
  for (std::size_t i = headerLines; i < lines.size(); ++i) values.push_back(rt::Val(lines[i]));
  return values;
}

AnalysisPass Pass(FakePass& fake) {
  return [&fake](State& s, engine::EngineHooks& h) { fake(s, h); };
}

// The engine's own pass, recording the load scale factor and the life of every sample.
struct RecordedEnginePass {
  std::vector<float> k;
  std::vector<float> life;
  AnalysisPass Pass() {
    return [this](State& s, engine::EngineHooks& h) {
      engine::RunAnalysisPass(s, h);
      k.push_back(s.mcs.scaleFactorInUse);
      life.push_back(s.result.life);
    };
  }
};

TEST(RunSimulation, ProbabilisticRunWritesEvaluatesAndShows) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 100);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  SetRandom(state, sim::slot::kInitialCrack, sim::distribution::kLogNormal, 0.2f);
  DriverHooks hooks;
  FakePass fake;
  fake.after = [](State& s) {
    // The file is written through a temporary file and appears only when complete.
    EXPECT_FALSE(std::filesystem::exists(s.mcs.resultFilePath));
  };
  RunSimulation(state, hooks, hooks, Pass(fake));

  ASSERT_EQ(fake.calls.size(), 100u);
  // Sample 0 runs with the nominal values; the others with drawn ones, within the limits.
  EXPECT_EQ(fake.calls[0].sample, 0);
  EXPECT_EQ(fake.calls[0].kc, 80.0f);
  EXPECT_EQ(fake.calls[0].ai, 0.5);
  const sim::RandomVariableSlot& kc = state.mcs.slots[sim::slot::kKc];
  int differing = 0;
  for (std::size_t i = 1; i < fake.calls.size(); ++i) {
    EXPECT_EQ(fake.calls[i].sample, static_cast<std::int32_t>(i));
    EXPECT_GE(fake.calls[i].kc, 80.0f * kc.xMin * 0.99999f);
    EXPECT_LE(fake.calls[i].kc, 80.0f * kc.xMax * 1.00001f);
    EXPECT_EQ(fake.calls[i].af, 8.0);  // the final crack put back after every pass
    EXPECT_EQ(fake.calls[i].k, 1.0f);  // not random
    differing += fake.calls[i].ai != 0.5 ? 1 : 0;
  }
  EXPECT_EQ(differing, 99);
  EXPECT_EQ(state.crack.finalCrack, 8.0);

  // The file: header, then the file was sorted by the evaluation (100 values, reference).
  const std::filesystem::path file = folder / "zp4pl.res";
  EXPECT_EQ(state.mcs.resultFilePath, file.string());
  const std::vector<std::string> lines = Lines(ReadBytes(file));
  ASSERT_EQ(lines.size(), 22u + 100u + 1u);  // copy layout: lines 11/12 and 22/23 joined
  EXPECT_EQ(lines[0], "-6 \"Fake pass\"");
  EXPECT_EQ(lines[21], " 100  500  0 ");
  std::vector<float> lives;
  for (const auto& c : fake.calls) {
    lives.push_back(static_cast<float>(1000.0 * (c.kc / 80.0) * (0.5 / c.ai)));
  }
  std::sort(lives.begin(), lives.end());
  for (std::size_t i = 0; i < lives.size(); ++i) {
    // Seven significant digits in the file.
    EXPECT_NEAR(rt::Val(lines[22 + i]) / lives[i], 1.0, 6e-7) << "value " << i + 1;
  }
  EXPECT_EQ(lines.back(), " 1000 ");  // the reference value To

  // Evaluated: statistics filled, page shown.
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.mcs.sampleCounter, 100);
  EXPECT_EQ(state.mcs.sortedFlag, 1);
  EXPECT_EQ(state.mcs.failureCount, 100);
  EXPECT_EQ(state.mcs.referenceValue, 1000.0f);
  EXPECT_EQ(state.mcs.referenceLife, 1000.0f);
  EXPECT_GT(state.mcs.histogramMax, 0.0f);
  EXPECT_GT(state.mcs.standardDeviation, 0.0f);
  EXPECT_DOUBLE_EQ(state.mcs.reliability, 0.99);  // 1 - 1/N for N below 1000
  EXPECT_EQ(hooks.Messages(),
            (std::vector<std::string>{
                " - No of Simulations: 100\r - Failures:      100\r - Suspensions:     0"}));
  EXPECT_EQ(hooks.events, (std::vector<std::string>{"started", "reference", "samples ended",
                                                     "ended completed", "results shown"}));
  EXPECT_EQ(hooks.resultCaptions.back(), "Reference Life:   To = 5.0E+5 [cyc] ");
  ASSERT_EQ(hooks.remaining.size(), 100u);
  EXPECT_EQ(hooks.remaining.front(), 99);
  EXPECT_EQ(hooks.remaining.back(), 0);
  EXPECT_EQ(state.ui.ready, 1);
}

// The events of a run in the order the window hears them, each sample done with the samples
// it leaves to go.
struct HeardEvents final : RunEvents {
  void Started() override { heard.push_back("started"); }
  void SampleDone(std::int32_t remaining) override {
    heard.push_back("sample done, " + std::to_string(remaining) + " to go");
    if (onSample) onSample(remaining);
  }
  void ReferenceTaken(const ReferenceResult& reference) override {
    heard.push_back("reference " + reference.caption);
  }
  void SamplesEnded() override { heard.push_back("samples ended"); }
  void Ended(RunEnd outcome) override { heard.push_back("ended " + testing::EndName(outcome)); }
  void ResultsEvaluated(bool shown) override {
    heard.push_back(shown ? "results shown" : "no results");
  }
  std::vector<std::string> heard;
  std::function<void(std::int32_t remaining)> onSample;
};

// A run reports to its one observer that it started, each sample done (with the reference
// result after sample 0), and how it ended: completed (then its results evaluated), stopped by
// Break, or refused before its first sample; a deterministic run its start and its end. The
// hooks of the pass hear none of these.
TEST(RunSimulation, ReportsStartSamplesAndEndToItsObserver) {
  // The events of a simulation of 12 samples up to the one that leaves `last` to go.
  const auto samples = [](std::int32_t last) {
    std::vector<std::string> heard = {"started", "sample done, 11 to go",
                                      "reference Reference Life:   To = 5.0E+5 [cyc] "};
    for (std::int32_t r = 10; r >= last; --r) {
      heard.push_back("sample done, " + std::to_string(r) + " to go");
    }
    heard.push_back("samples ended");
    return heard;
  };
  std::vector<std::string> completed = samples(0);
  completed.insert(completed.end(), {"ended completed", "results shown"});
  std::vector<std::string> stopped = samples(9);
  stopped.push_back("ended stopped");
  const struct {
    const char* name;
    std::int16_t analysisKind;
    bool randomVariable;
    std::int32_t breakAtRemaining;  // -1: no Break
    bool cutPass;                    // the deterministic pass is cut short by a Break
    std::vector<std::string> heard;
  } cases[] = {
      {"completed simulation", engine::analysis_kind::kProbabilistic, true, -1, false, completed},
      {"simulation stopped by Break", engine::analysis_kind::kProbabilistic, true, 9, false,
       stopped},
      {"simulation refused", engine::analysis_kind::kProbabilistic, false, -1, false,
       {"started", "ended refused"}},
      {"deterministic run", engine::analysis_kind::kDeterministic, false, -1, false,
       {"started", "ended completed"}},
      {"deterministic run cut by Break", engine::analysis_kind::kDeterministic, false, -1, true,
       {"started", "ended stopped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    State state = FakeProblem(folder.prefix(), 12);
    state.problem.analysisKind = c.analysisKind;
    if (c.randomVariable) SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
    DriverHooks hooks;
    HeardEvents events;
    events.onSample = [&](std::int32_t remaining) {
      if (remaining == c.breakAtRemaining) state.run.breakFlag = true;  // "&Brake" clicked
    };
    FakePass fake;
    if (c.cutPass) {
      fake.after = [](State& s) {
        s.run.breakFlag = true;
        s.run.passCut = true;
      };
    }
    RunSimulation(state, hooks, events, Pass(fake));
    EXPECT_EQ(events.heard, c.heard);
    EXPECT_TRUE(hooks.events.empty()) << "the pass's hooks heard a run event";
    EXPECT_TRUE(hooks.remaining.empty());
    EXPECT_EQ(state.ui.ready, 1);
  }
}

TEST(RunSimulation, RandomStartOffRepeatsTheRunExactly) {
  ScratchFolder a;
  ScratchFolder b;
  std::string files[2];
  for (int run = 0; run < 2; ++run) {
    State state = FakeProblem(run == 0 ? a.prefix() : b.prefix(), 200);
    SetRandom(state, sim::slot::kKc, sim::distribution::kWeibull, 0.15f);
    SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
    DriverHooks hooks;
    FakePass fake;
    RunSimulation(state, hooks, hooks, Pass(fake));
    ASSERT_EQ(state.run.outcome, 0);
    files[run] = ReadBytes((run == 0 ? a : b) / "zp4pl.res");
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_GT(files[0].size(), 1000u);
}

TEST(RunSimulation, SecondRunOfTheSameStateRepeatsItsDraws) {
  // A new run starts the streams and clears the antithetic partners, whatever the last run left.
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 101);  // odd: a partner is left waiting
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  DriverHooks hooks;
  FakePass first;
  RunSimulation(state, hooks, hooks, Pass(first));
  FakePass second;
  RunSimulation(state, hooks, hooks, Pass(second));
  ASSERT_EQ(first.calls.size(), second.calls.size());
  for (std::size_t i = 0; i < first.calls.size(); ++i) {
    EXPECT_EQ(first.calls[i].kc, second.calls[i].kc) << i;
  }
}

// "&Brake" during sample k-1. Seen after its pass (between samples), the sample is finished:
// the file keeps k values and the reference value. Seen inside the pass (cut short, as the
// integrator reports it), the sample has only the crack and cycles it reached: the file keeps
// the k-1 samples finished before it, and a cut sample 0 gives no reference result at all (no
// caption, no Break button, reference value 0). N of the header is the count of the finished
// samples: the file is whole on its own.
TEST(RunSimulation, BreakAfterKSamplesKeepsTheFinishedValuesAndTheReference) {
  for (bool cut : {false, true}) {
    for (int k : {1, 2, 58}) {
      SCOPED_TRACE(std::to_string(k) + (cut ? " cut" : ""));
      ScratchFolder folder;
      State state = FakeProblem(folder.prefix(), 1000);
      SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
      DriverHooks hooks;
      FakePass fake;
      fake.after = [k, cut](State& s) {
        if (s.mcs.sampleCounter != k - 1) return;
        s.run.breakFlag = true;
        if (!cut) return;
        s.result.life = 3;  // the blocks reached when the Break came
        s.run.passCut = true;
      };
      RunSimulation(state, hooks, hooks, Pass(fake));
      EXPECT_EQ(static_cast<int>(fake.calls.size()), k);
      const int finished = cut ? k - 1 : k;
      const std::vector<double> values = FileValues(folder / "zp4pl.res", kRunHeaderLines);
      ASSERT_EQ(static_cast<int>(values.size()), finished + 1);
      for (int i = 0; i < finished; ++i) {  // 1000 Kc / 80 blocks each
        EXPECT_NEAR(values[static_cast<std::size_t>(i)] /
                        (1000.0 * fake.calls[static_cast<std::size_t>(i)].kc / 80.0),
                    1.0, 6e-7);
      }
      EXPECT_EQ(values.back(), finished == 0 ? 0.0 : 1000.0);  // the reference value
      // N is the count of values the file holds, in the width of the 1000 announced.
      std::string n = std::to_string(finished);
      n.insert(0, 4 - n.size(), ' ');
      EXPECT_EQ(Lines(ReadBytes(folder / "zp4pl.res"))[21], n);
      EXPECT_EQ(hooks.Count("reference"), finished == 0 ? 0 : 1);
      EXPECT_EQ(hooks.resultCaptions.empty(), finished == 0);
      EXPECT_EQ(hooks.Count("ended stopped"), 1);
      EXPECT_EQ(hooks.Count("results shown"), 0);
      EXPECT_TRUE(hooks.Messages().empty());  // not evaluated
      EXPECT_EQ(state.mcs.sampleCounter, finished);
      EXPECT_EQ(state.ui.ready, 1);
    }
  }
}

// The engine's own pass, every sample integrated (no fast algorithm): a Break in the tenth
// event pass of sample 3 cuts that sample; the file holds samples 0 to 2, each To k^-3 (Paris'
// law with only the load scale factor k random), and nothing of the cut one.
TEST(RunSimulation, BreakInsideAnIntegratedSampleWritesOnlyTheFinishedOnes) {
  ScratchFolder folder;
  State state = testing::SurfaceCrackSimulation(folder.prefix(), 100);
  state.mcs.fastSimulation = 0;
  SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  DriverHooks hooks;
  std::int64_t sampleThreeStart = -1;
  hooks.onYield = [&](std::int64_t count) {
    if (state.mcs.sampleCounter != 3) return;
    if (sampleThreeStart < 0) sampleThreeStart = count;
    if (count == sampleThreeStart + 10) state.run.breakFlag = true;
  };
  RecordedEnginePass pass;
  RunSimulation(state, hooks, hooks, pass.Pass());
  const std::vector<float>& k = pass.k;
  const std::vector<float>& life = pass.life;
  ASSERT_EQ(life.size(), 4u);
  const float to = state.mcs.referenceLife;
  ASSERT_GT(to, 10.0f);
  ASSERT_LT(life[3], 0.5f * to / std::pow(k[3], 3.0f)) << "the Break did not cut sample 3";
  const std::vector<double> values = FileValues(folder / "zp4pl.res", kRunHeaderLines);
  ASSERT_EQ(values.size(), 4u);  // three samples and the reference value
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(values[i] / (to / std::pow(k[i], 3.0f)), 1.0, 1e-4) << "sample " << i;
  }
  EXPECT_NEAR(values[3] / to, 1.0, 1e-6);
  EXPECT_EQ(state.mcs.sampleCounter, 3);
  EXPECT_EQ(hooks.Count("ended stopped"), 1);
}

// The result file of an earlier run, which a run that fails leaves as it was.
constexpr char kPreviousResults[] = "previous results\r\n";
void WritePreviousResults(const ScratchFolder& folder) {
  std::ofstream(folder / "zp4pl.res", std::ios::binary) << kPreviousResults;
}

// A reference pass the engine refuses (a constant amplitude of 0 cycles per block): its
// message, and no "Reference Life" of 0 cycles beside it. The run is refused: its failure
// says why, and the result file of the run before stays.
TEST(RunSimulation, RefusedReferencePassShowsNoReferenceLife) {
  ScratchFolder folder;
  WritePreviousResults(folder);
  State state = testing::SurfaceCrackSimulation(folder.prefix(), 100);
  SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  state.loading.blockCycles = 0;
  PrepareLoadingBlock(state);  // as Calculate prepares the run: 0 cycles per block
  state.mcs.referenceValue = 777;  // an earlier run's
  DriverHooks hooks;
  RunSimulation(state, hooks, hooks);
  ASSERT_EQ(hooks.Messages(),
            (std::vector<std::string>{
                "The cycles per block = 0 cannot be used: a block must have at least 1 cycle."}));
  EXPECT_TRUE(hooks.resultCaptions.empty());
  EXPECT_EQ(hooks.Count("reference"), 0);
  EXPECT_EQ(state.mcs.referenceLife, 0.0f);
  EXPECT_EQ(hooks.Count("ended failed"), 1);
  EXPECT_EQ(state.run.failure.kind, engine::RunFailureKind::kRefused);
  EXPECT_EQ(state.run.failure.message,
            "The cycles per block = 0 cannot be used: a block must have at least 1 cycle.");
  EXPECT_EQ(ReadBytes(folder / "zp4pl.res"), kPreviousResults);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";
}

TEST(RunSimulation, DeterministicRunIsOnePassWithNominalValuesAndNoFile) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 100);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  SetRandom(state, sim::slot::kC, sim::distribution::kLogNormal, 0.3f);
  SetRandom(state, sim::slot::kAspectRatio, sim::distribution::kNormal, 0.2f);
  // A simulation first leaves drawn working values behind.
  DriverHooks hooks;
  FakePass simulation;
  RunSimulation(state, hooks, hooks, Pass(simulation));
  std::filesystem::remove(folder / "zp4pl.res");
  EXPECT_NE(state.constants.kc, 80.0f);

  state.problem.analysisKind = engine::analysis_kind::kDeterministic;
  state.mcs.slots[sim::slot::kC].type = sim::distribution::kDependent;
  FakePass fake;
  RunSimulation(state, hooks, hooks, Pass(fake));
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].kc, 80.0f);
  EXPECT_EQ(fake.calls[0].c, 6.9e-12);  // a dependent C is the nominal C in a deterministic run
  EXPECT_EQ(fake.calls[0].n, 3.0f);
  EXPECT_EQ(fake.calls[0].kth, 4.0f);
  EXPECT_EQ(fake.calls[0].ai, 0.5);
  EXPECT_EQ(fake.calls[0].aOverC, 1.0);
  EXPECT_EQ(fake.calls[0].af, 8.0);
  EXPECT_EQ(fake.calls[0].k, 1.0f);
  EXPECT_FALSE(std::filesystem::exists(folder / "zp4pl.res"));
  EXPECT_EQ(state.ui.ready, 1);
}

TEST(RunSimulation, TooFewRandomVariablesStopBeforeAnyPass) {
  struct Row {
    const char* name;
    std::int16_t target;
    int slot;
    std::int16_t category;
    std::int16_t joint;
  };
  const Row rows[] = {
      {"only delta Kth", 1, sim::slot::kKth, 1, 2},
      {"target 2 with only C", 2, sim::slot::kC, 1, 2},
      {"target 2 with only n", 2, sim::slot::kN, 1, 2},
      {"target 2 with only a/c", 2, sim::slot::kAspectRatio, 1, 2},
      {"K' without KQ", 1, sim::slot::kCyclicK, 1, 2},
      {"Kt of a plate", 1, sim::slot::kWeldKt, 1, 3},
      {"Kt of a cruciform joint", 1, sim::slot::kWeldKt, 2, 6},
      {"dependent C alone", 1, sim::slot::kC, 1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ScratchFolder folder;
    {
      std::ofstream previous(folder / "zp4pl.res", std::ios::binary);
      previous << "previous results\r\n";
    }
    State state = FakeProblem(folder.prefix(), 100);
    state.problem.target = r.target;
    state.geometry.category = r.category;
    state.geometry.joint = r.joint;
    SetRandom(state, r.slot, sim::distribution::kNormal, 0.1f);
    if (std::string(r.name) == "dependent C alone") {
      state.mcs.slots[sim::slot::kC].type = sim::distribution::kDependent;
    }
    DriverHooks hooks;
    FakePass fake;
    RunSimulation(state, hooks, hooks, Pass(fake));
    EXPECT_TRUE(fake.calls.empty());
    ASSERT_EQ(hooks.scripted().asked().size(), 1u);
    EXPECT_EQ(hooks.scripted().asked()[0].text, "Sorry, Insufficient number of random variables.");
    EXPECT_EQ(hooks.scripted().asked()[0].title, "MCS Simulation");
    EXPECT_EQ(state.run.failure.kind, engine::RunFailureKind::kRefused);
    EXPECT_EQ(state.run.failure.message, "Sorry, Insufficient number of random variables.");
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"started", "ended refused"}));
    EXPECT_EQ(hooks.Count("ended refused"), 1) << "the window did not hear the refusal";
    EXPECT_EQ(state.ui.ready, 1);
    // The run's file replaces the previous one and keeps only its header, so that "Show &Last"
    // cannot show the previous problem's results.
    const std::vector<std::string> lines = Lines(ReadBytes(folder / "zp4pl.res"));
    ASSERT_EQ(lines.size(), kRunHeaderLines);
    EXPECT_EQ(lines[21], "100");  // N as announced
    EXPECT_TRUE(FileValues(folder / "zp4pl.res", kRunHeaderLines).empty());
  }
}

TEST(RunSimulation, RandomVariablesThatCount) {
  State s;
  s.problem.target = 3;
  SetRandom(s, sim::slot::kAspectRatio, sim::distribution::kNormal, 0.1f);
  EXPECT_EQ(CountRandomVariables(s), 1);  // a/c counts for the critical crack
  SetRandom(s, sim::slot::kC, sim::distribution::kNormal, 0.1f);
  EXPECT_EQ(CountRandomVariables(s), 1);  // C only for the life
  s.problem.target = 1;
  EXPECT_EQ(CountRandomVariables(s), 2);
  s.problem.kqOption = 1;
  SetRandom(s, sim::slot::kCyclicK, sim::distribution::kNormal, 0.1f);
  EXPECT_EQ(CountRandomVariables(s), 3);
  s.geometry.category = geometry::category::kWeldedJoint;
  s.geometry.joint = 4;
  SetRandom(s, sim::slot::kWeldKt, sim::distribution::kNormal, 0.1f);
  EXPECT_EQ(CountRandomVariables(s), 3);  // Kt in, a/c of the plate out
  SetRandom(s, sim::slot::kScaleFactor, sim::distribution::kNormal, 0.1f);
  SetRandom(s, sim::slot::kInitialCrack, sim::distribution::kNormal, 0.1f);
  SetRandom(s, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  SetRandom(s, sim::slot::kKth, sim::distribution::kNormal, 0.1f);
  EXPECT_EQ(CountRandomVariables(s), 6);
}

TEST(RunSimulation, ReliabilityLevelFromTheSampleCount) {
  const struct {
    std::int32_t n;
    double r;
  } rows[] = {{100, 0.99}, {500, 0.998}, {999, 1.0 - 1.0 / 999}, {1000, 0.999}, {5000, 0.999}};
  for (const auto& row : rows) {
    ScratchFolder folder;
    State state = FakeProblem(folder.prefix(), row.n);
    SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
    FakePass fake;
    fake.after = [](State& s) { s.run.breakFlag = true; };  // one sample is enough
    DriverHooks hooks;
    RunSimulation(state, hooks, hooks, Pass(fake));
    EXPECT_DOUBLE_EQ(state.mcs.reliability, row.r) << row.n;
  }
}

TEST(RunSimulation, DependentCFollowsEachSamplesN) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 50);
  SetRandom(state, sim::slot::kN, sim::distribution::kNormal, 0.05f);
  state.mcs.slots[sim::slot::kC].type = sim::distribution::kDependent;
  DriverHooks hooks;
  FakePass fake;
  RunSimulation(state, hooks, hooks, Pass(fake));
  ASSERT_EQ(fake.calls.size(), 50u);
  EXPECT_EQ(fake.calls[0].n, 3.0f);
  for (const auto& c : fake.calls) {
    const double expected = std::pow(10.0, -6.63 + -1.19 * static_cast<double>(c.n));
    EXPECT_NEAR(c.c / expected, 1.0, 1e-6) << "sample " << c.sample;
  }
}

TEST(RunSimulation, WeldKtIsNeverBelowOneAndPQComeFromTheCommittedJoint) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 200);
  geometry::ComponentGeometry& g = state.geometry;
  g.category = geometry::category::kWeldedJoint;
  g.joint = 3;
  g.weldKt[3] = 1.05f;
  g.mkP = 1.158f;  // the picker last sketched a gusset
  g.mkQ = 0.6051f;
  SetRandom(state, sim::slot::kWeldKt, sim::distribution::kNormal, 0.3f);
  DriverHooks hooks;
  FakePass fake;
  RunSimulation(state, hooks, hooks, Pass(fake));
  ASSERT_EQ(fake.calls.size(), 200u);
  EXPECT_EQ(fake.calls[0].weldKt, 1.05f);
  int raised = 0;
  for (const auto& c : fake.calls) {
    EXPECT_GE(c.weldKt, 1.0f);
    raised += c.weldKt == 1.0f ? 1 : 0;
    EXPECT_EQ(c.mkP, 0.1473f);
  }
  EXPECT_GT(raised, 5);  // about a third of the draws fall below 1 / 1.05
  EXPECT_EQ(state.mcs.nominalWeldKt, 1.05f);
  EXPECT_EQ(g.mkQ, 0.4348f);
}

TEST(RunSimulation, AspectRatioOfAnotherCrackIsTheNominalOne) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 20);
  SetRandom(state, sim::slot::kAspectRatio, sim::distribution::kNormal, 0.2f);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  state.mcs.nominalInitialAspectRatio = 0.6;
  DriverHooks hooks;
  FakePass semiElliptical;
  RunSimulation(state, hooks, hooks, Pass(semiElliptical));
  EXPECT_NE(state.crack.initialAspectRatio, 0.6);  // the last sample's draw
  // An edge crack: a/c is not drawn, and the draw of the last run is not kept either.
  state.geometry.crackCase = 2;
  FakePass edge;
  RunSimulation(state, hooks, hooks, Pass(edge));
  for (const auto& c : edge.calls) EXPECT_EQ(c.aOverC, 0.6) << c.sample;
}

TEST(RunSimulation, FinalLifeModeWritesCrackDepthsRunOutsAndNoGrowth) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 12);
  state.problem.finalLifeMode = 1;
  state.problem.givenLife = 100000;
  state.run.cyclesPerBlock = 3;  // 100000 / 3 blocks is no whole number
  state.geometry.maxCrackSize = 8;
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  DriverHooks hooks;
  FakePass fake;
  fake.after = [](State& s) {
    const std::int32_t i = s.mcs.sampleCounter;
    s.result.life = static_cast<float>(100000.0 / 3.0);  // reached the given life
    s.result.crackDepth = 1.0 + 0.1 * i;
    if (i == 3) s.result.life = 20000.0f;                        // failed before it
    if (i == 4) s.result.crackDepth = 8.0;                       // at the largest crack
    if (i == 5) s.result.crackDepth = s.crack.initialCrack;      // did not grow
  };
  RunSimulation(state, hooks, hooks, Pass(fake));
  std::vector<double> values = FileValues(folder / "zp4pl.res", kCopyHeaderLines);
  // The evaluation rewrote the file sorted: -1 first, the run-outs last.
  ASSERT_EQ(values.size(), 13u);
  EXPECT_EQ(values[0], -1.0);
  EXPECT_EQ(values[1], 1.0);  // sample 0: a = 1.0
  EXPECT_NEAR(values[2], 1.1, 1e-6);
  EXPECT_EQ(values[10], 1e30);
  EXPECT_EQ(values[11], 1e30);
  EXPECT_EQ(values[12], 1.0);  // the reference crack
  EXPECT_EQ(state.mcs.nonPositiveCount, 1);
  EXPECT_EQ(state.mcs.referenceCrack, 1.0f);
  EXPECT_EQ(hooks.resultCaptions.back(), "Reference Crack:   afo = 1.0 [mm]");
}

TEST(RunSimulation, CrackTargetsWriteZeroAndRunOutAtTheLimits) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 12);
  state.problem.target = engine::target::kCriticalCrack;
  state.geometry.minCrackSize = 1.0;
  state.geometry.maxCrackSize = 8.0;
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  FakePass fake;
  fake.after = [](State& s) {
    const std::int32_t i = s.mcs.sampleCounter;
    s.result.criticalCrackSize = 2.0 + 0.25 * i;
    if (i == 2) s.result.criticalCrackSize = 1.0;   // at the smallest crack: 0
    if (i == 3) s.result.criticalCrackSize = 9.5;   // beyond the largest: run-out
  };
  DriverHooks hooks;
  RunSimulation(state, hooks, hooks, Pass(fake));
  // Sorted by the evaluation: 0, 2.0 (sample 0), 2.25, 3.0 to 4.75, the run-out.
  std::vector<double> values = FileValues(folder / "zp4pl.res", kCopyHeaderLines);
  ASSERT_EQ(values.size(), 13u);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 2.0);  // sample 0
  EXPECT_EQ(values[11], 1e30);
  EXPECT_EQ(values[12], 2.0);  // reference value: the critical crack of sample 0
  EXPECT_EQ(state.result.lifeUnitTexts[1], " [mm] ");
  EXPECT_EQ(hooks.resultCaptions.back(), "Reference Crack:   afo = 2.0 [mm]");
  EXPECT_EQ(state.mcs.nonPositiveCount, 1);
  EXPECT_EQ(state.mcs.largestFinite, 4.75f);
}

// A run whose every sample runs out is refused by its evaluation: no page, and "Show Last",
// whose file this run has replaced, is disabled.
TEST(RunSimulation, AnEvaluationThatRefusesDisablesShowLast) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 12);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  FakePass fake;
  fake.after = [](State& s) { s.result.life = 1e30f; };  // every life infinite
  DriverHooks hooks;
  RunSimulation(state, hooks, hooks, Pass(fake));
  EXPECT_LT(state.run.outcome, 0);
  EXPECT_FALSE(hooks.Messages().empty());  // the evaluation says why
  EXPECT_EQ(hooks.Count("results shown"), 0);
  EXPECT_EQ(hooks.Count("no results"), 1);
}

TEST(RunSimulation, FastAlgorithmsThresholdIsPutBackAndSampleZeroWritesRunOut) {
  ScratchFolder folder;
  State state = FakeProblem(folder.prefix(), 20);
  state.mcs.neglectThreshold = 0;
  state.mcs.savedNeglectThreshold = 0;
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  FakePass fake;
  fake.after = [](State& s) {
    if (s.mcs.sampleCounter == 0) s.mcs.neglectThreshold = 1;  // as the reference pass does
  };
  DriverHooks hooks;
  RunSimulation(state, hooks, hooks, Pass(fake));
  EXPECT_EQ(state.mcs.neglectThreshold, 0);
  EXPECT_EQ(state.mcs.referenceLife, 1000.0f);
  EXPECT_EQ(state.mcs.referenceValue, 1000.0f);
  EXPECT_EQ(hooks.resultCaptions.back(), "Reference Life:   To = Infinite...");
  const std::vector<double> values = FileValues(folder / "zp4pl.res", kCopyHeaderLines);
  EXPECT_EQ(values[19], 1e30);  // sample 0's life, sorted last
  EXPECT_EQ(values.back(), 1000.0);
}

// A draw that finds no value within its limits refuses the run: its message, its failure, and
// the result file of the run before stays.
TEST(RunSimulation, DrawOutsideItsLimitsStopsTheRunWithAMessage) {
  ScratchFolder folder;
  WritePreviousResults(folder);
  State state = FakeProblem(folder.prefix(), 100);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  state.mcs.slots[sim::slot::kKc].xMin = 2.0f;  // no normal draw of mean 1 comes this far
  state.mcs.slots[sim::slot::kKc].xMax = 2.0f;
  DriverHooks hooks;
  FakePass fake;
  RunSimulation(state, hooks, hooks, Pass(fake));
  EXPECT_EQ(fake.calls.size(), 1u);  // sample 0 only
  ASSERT_EQ(hooks.Messages().size(), 1u);
  EXPECT_EQ(hooks.Messages()[0],
            "Sorry, no value of the random variable Kc lies within its limits 2 and 2.");
  EXPECT_EQ(hooks.Count("ended failed"), 1);
  EXPECT_EQ(state.run.failure.kind, engine::RunFailureKind::kRefused);
  EXPECT_EQ(state.run.failure.message, hooks.Messages()[0]);
  EXPECT_EQ(ReadBytes(folder / "zp4pl.res"), kPreviousResults);
  EXPECT_EQ(state.ui.ready, 1);

  // The next run starts without the failure of this one.
  state.mcs.slots[sim::slot::kKc].xMin = 0.0f;
  state.mcs.slots[sim::slot::kKc].xMax = 1e30f;
  RunSimulation(state, hooks, hooks, Pass(fake));
  EXPECT_EQ(state.run.failure.kind, engine::RunFailureKind::kNone);
  EXPECT_EQ(state.mcs.sampleCounter, 100);
}

TEST(RunSimulation, UnwritableWorkFolderGivesAMessage) {
  State state = FakeProblem("/nonexistent/folder/", 100);
  SetRandom(state, sim::slot::kKc, sim::distribution::kNormal, 0.1f);
  DriverHooks hooks;
  FakePass fake;
  RunSimulation(state, hooks, hooks, Pass(fake));
  EXPECT_TRUE(fake.calls.empty());
  ASSERT_EQ(hooks.Messages().size(), 1u);
  EXPECT_EQ(hooks.Messages()[0], "Path not found");
  EXPECT_EQ(state.run.failure.kind, engine::RunFailureKind::kUnwritable);
  EXPECT_EQ(state.run.failure.message, "Path not found");
  EXPECT_EQ(state.run.failure.file, "/nonexistent/folder/zp4pl.res");
  EXPECT_EQ(state.ui.ready, 1);
}

TEST(RandomStartOffset, SecondsTimesTheNextUniformTimesTen) {
  sim::McsState mcs;
  // The minimal standard sequence from 1: 48271, 182605794, ...
  EXPECT_EQ(RandomStartOffset(mcs, 30),
            30.0f * static_cast<float>(48271.0 / 2147483647.0) * 10.0f);
  EXPECT_EQ(mcs.randomStartStream, 48271u);
  EXPECT_EQ(RandomStartOffset(mcs, 59),
            59.0f * static_cast<float>(182605794.0 / 2147483647.0) * 10.0f);
  EXPECT_EQ(RandomStartOffset(mcs, 0), 0.0f);
}

// The engine's own pass on a constant-amplitude semi-elliptical surface crack with the fast
// simulation algorithm: sample 0 is integrated, the others scaled from it. With only the load
// scaling factor k random, Paris' law gives every sample the life To k^-3 (the closed forms of
// the samples differ only in the stress range).
TEST(RunSimulation, EnginePassOnASurfaceCrack) {
  ScratchFolder folder;
  State state = testing::SurfaceCrackSimulation(folder.prefix(), 100);
  SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  DriverHooks hooks;
  RecordedEnginePass pass;
  RunSimulation(state, hooks, hooks, pass.Pass());
  const std::vector<float>& k = pass.k;
  const std::vector<float>& life = pass.life;
  ASSERT_EQ(life.size(), 100u);
  const float to = state.mcs.referenceLife;
  EXPECT_GT(to, 10.0f);
  EXPECT_LT(to, 1e6f);
  EXPECT_EQ(life[0], to);
  EXPECT_EQ(k[0], 1.0f);
  for (std::size_t i = 1; i < life.size(); ++i) {
    EXPECT_NEAR(life[i] / (to / std::pow(k[i], 3.0f)), 1.0, 1e-4) << "sample " << i;
  }
  EXPECT_EQ(state.run.outcome, 0);
  EXPECT_EQ(state.mcs.failureCount, 100);
  EXPECT_EQ(state.mcs.sampleCounter, 100);
  EXPECT_GT(state.mcs.standardDeviation, 0.0f);
  EXPECT_EQ(hooks.Count("results shown"), 1);
  EXPECT_EQ(Lines(ReadBytes(folder / "zp4pl.res")).size(), 22u + 100u + 1u);

  // The same problem deterministic: one integrated pass, the reference life.
  State single = testing::SurfaceCrackSimulation(folder.prefix(), 100);
  single.problem.analysisKind = engine::analysis_kind::kDeterministic;
  DriverHooks quiet;
  RunSimulation(single, quiet, quiet);
  EXPECT_NEAR(single.result.life / to, 1.0, 1e-6);
}

}  // namespace
}  // namespace kavro::run
