// The samples of a worker integrated in groups (SetSampleGroupSize: 2 to 4 samples a worker,
// their cycle-by-cycle loops in lockstep, the quiet cycles of a centre crack in the lane) write
// the same bytes, show the same things and leave the same records as one sample at a time on one
// thread with every cycle through CycleStep (the lane off): on 1, 3 and 8 threads, cycle by
// cycle and in modes that do not take part ("da Increment"), with a sample whose pass fails
// inside a group and with a Break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/records/mcs_state.h"

namespace kavro::run {
namespace {

namespace sim = simulation;
using testing::DriverHooks;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SetRandom;

// The group size for the life of a scope, the size before put back after it.
class GroupSize {
 public:
  explicit GroupSize(int size) : before_(SampleGroupSize()) { SetSampleGroupSize(size); }
  ~GroupSize() { SetSampleGroupSize(before_); }
  GroupSize(const GroupSize&) = delete;
  GroupSize& operator=(const GroupSize&) = delete;

 private:
  int before_;
};

// What a run leaves: its files, what the windows were shown, the records a later command reads.
struct Trace {
  std::map<std::string, std::string> files;
  std::vector<std::int32_t> remaining;
  std::vector<std::string> events;
  std::vector<std::string> messages;
  std::vector<std::string> resultCaptions;
  std::int32_t sampleCounter = 0;
  float life = 0;
  double crackDepth = 0;
  double aspectRatio = 0;
  std::int64_t cycleCounter = 0;
  std::vector<double> seeds;
  engine::RunFailureKind failure = engine::RunFailureKind::kNone;

  bool operator==(const Trace&) const = default;
};

class BreakingHooks : public DriverHooks {
 public:
  void SampleDone(std::int32_t count) override {
    DriverHooks::SampleDone(count);
    if (count == breakAtRemaining && state != nullptr) state->run.breakFlag = true;
    sampleShown = true;
  }
  std::int32_t breakAtRemaining = -1;
  State* state = nullptr;
  bool sampleShown = false;  // the next Yield is the event pass after a sample shown
};

struct Case {
  const char* name;
  std::int32_t samples;
  std::int16_t mode;
  std::int32_t breakAtRemaining;  // -1: no Break
  std::int32_t failingSample;     // -1: none; else its growth coefficient is infinite
  bool centreCrack = false;       // a centre crack (point A alone): its quiet cycles in the lane
  float crackScatter = 0.2f;      // the log-normal scatter of the initial crack
  float scaleScatter = 0.1f;      // and of the loading's scale factor
  // >= 0: the data box's Break clicked in the third event pass (Yield) of the passes after the
  // run has taken this many samples, inside the integration of the samples then running.
  std::int32_t breakInSample = -1;
};

// What the passes of a run did: the most that were open at once (begun and not returned), and
// those a Break cut short (passCut), by sample.
struct Passes {
  int mostOpen = 0;
  std::vector<std::int32_t> cut;
  std::vector<std::int32_t> begun;  // in the order they began
  int begunAtBreak = -1;            // passes begun when the Break was clicked
};

Trace RunCase(const Case& c, int threads, int group, bool lane = true, Passes* passes = nullptr) {
  const GroupSize size(group);
  ScratchFolder folder;
  State state = testing::SurfaceCrackSimulation(folder.prefix(), c.samples, 250.0f);
  state.run.quietCycleLane = lane;
  if (c.centreCrack) {
    state.geometry.crackCase = 3;
    state.geometry.twoPointCrack = 0;
    geometry::SetCrackSizeLimits(state.geometry, state.mcs, state.crack);
    state.dataBox.subject = "Centre crack, constant amplitude";
  }
  state.problem.growthMode = c.mode;
  engine::SetOptionTags(state.problem);
  state.mcs.fastSimulation = 0;
  SetRandom(state, sim::slot::kInitialCrack, sim::distribution::kLogNormal, c.crackScatter);
  SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, c.scaleScatter);
  BreakingHooks hooks;
  hooks.state = &state;
  hooks.breakAtRemaining = c.breakAtRemaining;
  std::int64_t breakAt = -1;
  if (c.breakInSample >= 0) {
    hooks.onYield = [&state, &hooks, &breakAt, &c, passes](std::int64_t) {
      if (hooks.sampleShown) {  // not a pass's
        hooks.sampleShown = false;
        return;
      }
      if (breakAt < 0 && state.mcs.sampleCounter >= c.breakInSample) breakAt = 3;
      if (breakAt < 0 || --breakAt != 0) return;
      state.run.breakFlag = true;
      if (passes != nullptr) passes->begunAtBreak = static_cast<int>(passes->begun.size());
    };
  }
  const AnalysisPass engine = EngineAnalysisPass();
  const std::int32_t failing = c.failingSample;
  int open = 0;
  const AnalysisPass pass = [engine, failing, passes, &open](State& s, engine::EngineHooks& h) {
    if (s.mcs.sampleCounter == failing) {
      s.constants.effectiveC = std::numeric_limits<float>::infinity();
    }
    if (passes != nullptr) {
      passes->begun.push_back(s.mcs.sampleCounter);
      passes->mostOpen = std::max(passes->mostOpen, ++open);
    }
    engine(s, h);
    if (passes != nullptr) {
      --open;
      if (s.run.passCut) passes->cut.push_back(s.mcs.sampleCounter);
    }
  };
  RunSimulation(state, hooks, hooks, pass, threads);
  Trace t;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
    t.files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  t.remaining = hooks.remaining;
  t.events = hooks.events;
  t.messages = hooks.Messages();
  t.resultCaptions = hooks.resultCaptions;
  t.sampleCounter = state.mcs.sampleCounter;
  t.life = state.result.life;
  t.crackDepth = state.result.crackDepth;
  t.aspectRatio = state.result.aspectRatio;
  t.cycleCounter = state.run.cycleCounter;
  for (const sim::RandomVariableSlot& s : state.mcs.slots) t.seeds.push_back(s.seed);
  t.failure = state.run.failure.kind;
  return t;
}

TEST(SampleGroups, GroupedSamplesWriteAndShowWhatOneSampleAtATimeDoes) {
  const Case cases[] = {
      {"cycle by cycle", 25, engine::growth_mode::kCycleByCycle, -1, -1},
      {"da Increment (does not take part)", 30, engine::growth_mode::kDaIncrement, -1, -1},
      {"cycle by cycle, sample 10 overflows in its group", 25,
       engine::growth_mode::kCycleByCycle, -1, 10},
      {"cycle by cycle, Break after sample 13", 40, engine::growth_mode::kCycleByCycle,
       40 - 13 - 1, -1},
      {"centre crack cycle by cycle", 25, engine::growth_mode::kCycleByCycle, -1, -1, true},
      {"centre crack cycle by cycle, sample 10 overflows in its group", 25,
       engine::growth_mode::kCycleByCycle, -1, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace alone = RunCase(c, 1, 1, false);
    if (c.failingSample < 0) {
      ASSERT_EQ(alone.files.count("zp4pl.res"), 1u) << "the reference run wrote no result file";
    } else {
      ASSERT_EQ(alone.failure, engine::RunFailureKind::kFailed)
          << "the sample meant to fail did not fail";
    }
    for (const int threads : {1, 3, 8}) {
      for (const int group : {2, 3, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, groups of " + std::to_string(group));
        const Trace grouped = RunCase(c, threads, group);
        EXPECT_TRUE(grouped.files == alone.files) << "the result files differ";
        EXPECT_EQ(grouped.events, alone.events);
        EXPECT_EQ(grouped.messages, alone.messages);
        EXPECT_TRUE(grouped == alone) << "the records the run left differ";
      }
    }
  }
}

// A worker claims several groups' worth of samples at once (60 samples on 2 threads: shares of
// 7) and a sample that ends gives its place in the group to the next of the share. With lives
// of very different lengths (wide scatter of the initial crack and of the loading) places free
// early and often: the file, the windows and the records are those of one sample at a time on
// one thread, every cycle through CycleStep.
TEST(SampleGroups, RefilledGroupsWriteAndShowWhatOneSampleAtATimeDoes) {
  const Case cases[] = {
      {"centre crack, lives of very different lengths", 60, engine::growth_mode::kCycleByCycle,
       -1, -1, true, 0.6f, 0.3f},
      {"surface crack, lives of very different lengths, sample 17 overflows", 60,
       engine::growth_mode::kCycleByCycle, -1, 17, false, 0.6f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace alone = RunCase(c, 1, 1, false);
    if (c.failingSample >= 0) {
      ASSERT_EQ(alone.failure, engine::RunFailureKind::kFailed)
          << "the sample meant to fail did not fail";
    }
    const int runs[][2] = {{2, 2}, {2, 3}, {2, 4}, {3, 3}};
    for (const auto& [threads, group] : runs) {
      SCOPED_TRACE(std::to_string(threads) + " threads, groups of " + std::to_string(group));
      const Trace grouped = RunCase(c, threads, group);
      EXPECT_TRUE(grouped.files == alone.files) << "the result files differ";
      EXPECT_EQ(grouped.events, alone.events);
      EXPECT_EQ(grouped.messages, alone.messages);
      EXPECT_TRUE(grouped == alone) << "the records the run left differ";
    }
  }
}

// A run on one thread integrates its later samples in groups as a worker does: cycle by cycle
// (the mode whose loops run in lockstep) with groups of 2 and 4 the passes of that many samples
// are open at once on the run's thread, and the next sample's pass begins before the one before
// it has returned; with groups of 1, and in a mode that does not take part ("da Increment"), one
// pass at a time, in sample order. The file and records are those of one sample at a time
// (SampleGroups.GroupedSamplesWriteAndShowWhatOneSampleAtATimeDoes).
TEST(SampleGroups, OneThreadIntegratesItsSamplesInGroups) {
  const struct {
    std::int16_t mode;
    int group;
    int mostOpen;
  } cases[] = {
      {engine::growth_mode::kCycleByCycle, 2, 2},
      {engine::growth_mode::kCycleByCycle, 4, 4},
      {engine::growth_mode::kCycleByCycle, 1, 1},
      {engine::growth_mode::kDaIncrement, 2, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("mode " + std::to_string(k.mode) + ", groups of " + std::to_string(k.group));
    const Case c{"", 25, k.mode, -1, -1, true};
    Passes passes;
    const Trace t = RunCase(c, 1, k.group, true, &passes);
    EXPECT_EQ(t.sampleCounter, 25);
    // Cycle by cycle the passes of a group are open at once (and a pass whose loop has ended
    // stays open until the passes begun after it have returned: up to a share of them).
    if (k.mostOpen > 1) {
      EXPECT_GE(passes.mostOpen, k.mostOpen);
    } else {
      EXPECT_EQ(passes.mostOpen, 1);
    }
    ASSERT_EQ(passes.begun.size(), 25u);
    for (std::size_t i = 0; i < passes.begun.size(); ++i) {
      EXPECT_EQ(passes.begun[i], static_cast<std::int32_t>(i)) << "begun in sample order";
    }
  }
}

// A Break clicked in the data box while the samples of a one-thread run are integrated in
// groups (the event pass runs from their passes' Yield): every pass then running is cut, no
// later one begins, and the file holds the samples before the first one cut, no more: the
// bytes, windows and records of a run of one sample at a time broken after as many samples.
// Cycle by cycle (in lockstep) and "da Increment" (one pass at a time), surface and centre crack.
TEST(SampleGroups, BreakInsideAGroupOnOneThreadWritesTheSamplesBeforeTheFirstCut) {
  const Case cases[] = {
      {"surface crack cycle by cycle", 40, engine::growth_mode::kCycleByCycle, -1, -1, false,
       0.2f, 0.1f, 7},
      {"centre crack cycle by cycle", 40, engine::growth_mode::kCycleByCycle, -1, -1, true, 0.2f,
       0.1f, 12},
      {"surface crack da Increment", 40, engine::growth_mode::kDaIncrement, -1, -1, false, 0.2f,
       0.1f, 5},
  };
  for (const Case& c : cases) {
    for (const int group : {2, 4}) {
      SCOPED_TRACE(std::string(c.name) + ", groups of " + std::to_string(group));
      Passes passes;
      const Trace grouped = RunCase(c, 1, group, true, &passes);
      ASSERT_FALSE(passes.cut.empty()) << "the Break cut no pass";
      const std::int32_t firstCut = *std::min_element(passes.cut.begin(), passes.cut.end());
      EXPECT_GE(firstCut, c.breakInSample);
      EXPECT_EQ(grouped.sampleCounter, firstCut) << "the samples before the first cut";
      EXPECT_EQ(static_cast<int>(passes.begun.size()), passes.begunAtBreak)
          << "a pass began after the Break";
      Case alone = c;
      alone.breakInSample = -1;
      alone.breakAtRemaining = c.samples - firstCut;  // the Break after sample firstCut - 1
      const Trace one = RunCase(alone, 1, 1, false);
      EXPECT_EQ(one.sampleCounter, firstCut);
      EXPECT_TRUE(grouped.files == one.files) << "the result files differ";
      EXPECT_EQ(grouped.events, one.events);
      EXPECT_EQ(grouped.remaining, one.remaining);
      EXPECT_EQ(grouped.messages, one.messages);
      EXPECT_EQ(grouped.resultCaptions, one.resultCaptions);
      EXPECT_EQ(grouped.failure, one.failure);
      // The streams as a cut pass leaves them on one thread: after the cut sample's draws.
      alone.breakAtRemaining = c.samples - firstCut - 1;  // after sample firstCut
      EXPECT_EQ(grouped.seeds, RunCase(alone, 1, 1, false).seeds);
    }
  }
}

TEST(SampleGroups, SizeIsHeldToOneToFour) {
  const GroupSize keep(SampleGroupSize());
  SetSampleGroupSize(0);
  EXPECT_EQ(SampleGroupSize(), 1);
  SetSampleGroupSize(9);
  EXPECT_EQ(SampleGroupSize(), kMostSampleGroupSize);
  SetSampleGroupSize(3);
  EXPECT_EQ(SampleGroupSize(), 3);
}

}  // namespace
}  // namespace kavro::run
