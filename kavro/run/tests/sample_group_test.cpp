// The samples of a worker integrated in groups (SetSampleGroupSize: 2 to 4 samples a worker,
// their cycle-by-cycle loops in lockstep, the quiet cycles of a centre crack in the lane) write
// the same bytes, show the same things and leave the same records as one sample at a time on one
// thread with every cycle through CycleStep (the lane off): on 1, 3 and 8 threads, cycle by
// cycle and in modes that do not take part ("da Increment"), with a sample whose pass fails
// inside a group and with a Break.
#include <gtest/gtest.h>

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
  }
  std::int32_t breakAtRemaining = -1;
  State* state = nullptr;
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
};

Trace RunCase(const Case& c, int threads, int group, bool lane = true) {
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
  const AnalysisPass engine = EngineAnalysisPass();
  const std::int32_t failing = c.failingSample;
  const AnalysisPass pass = [engine, failing](State& s, engine::EngineHooks& h) {
    if (s.mcs.sampleCounter == failing) {
      s.constants.effectiveC = std::numeric_limits<float>::infinity();
    }
    engine(s, h);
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
