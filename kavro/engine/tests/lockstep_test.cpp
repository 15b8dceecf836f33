// Passes run in lockstep (RunInLockstep): cycle-by-cycle runs of different cracks advance one
// step each in turn, and each ends with the bits it ends with alone; a run that does not take
// part ("da Increment") and one whose step throws end as alone too, the exception in its own
// pass only.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/lockstep.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

// Hooks that log the job of every Yield into a log shared by the jobs.
class LoggingHooks : public NullEngineHooks {
 public:
  LoggingHooks(int job, std::vector<int>& log) : job_(job), log_(log) {}
  void Yield() override { log_.push_back(job_); }
  // The log has a Yield of every step.
  std::int32_t YieldInterval() const override { return 1; }

 private:
  int job_;
  std::vector<int>& log_;
};

struct Job {
  double initialCrack;
  std::int16_t mode;
  bool overflows;  // its growth coefficient infinite: its first step throws "Overflow"
};

// A deterministic run of the surface crack of run_setup.h under 0 to 250 MPa from the job's
// initial crack to 1.5 mm.
State MakeRun(const std::string& folder, const Job& job) {
  State s = run::testing::SurfaceCrackSimulation(folder, 100, 250.0f);
  s.problem.analysisKind = analysis_kind::kDeterministic;
  s.problem.growthMode = job.mode;
  SetOptionTags(s.problem);
  s.mcs.fastSimulation = 0;
  s.crack.initialCrack = job.initialCrack;
  s.crack.finalCrack = 1.5;
  // The working values as the run driver sets them for a deterministic run.
  WorkingGrowthConstants& k = s.constants;
  k.n = s.material.exponent;
  k.c = s.material.coefficient;
  k.kth = s.material.threshold;
  SetEffectiveGrowthConstants(s.problem, s.material, k);
  k.kc = s.material.toughness;
  s.mcs.scaleFactorInUse = 1.0f;
  if (job.overflows) k.effectiveC = std::numeric_limits<float>::infinity();
  return s;
}

// What a run ended with, bit for bit.
struct Outcome {
  std::uint64_t depth, length, ratio;
  float life;
  std::int64_t cycles;
  std::int16_t outcome;
  RunFailureKind failure;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const State& s) {
  return {std::bit_cast<std::uint64_t>(s.result.crackDepth),
          std::bit_cast<std::uint64_t>(s.result.crackLength),
          std::bit_cast<std::uint64_t>(s.result.aspectRatio),
          s.result.life,
          static_cast<std::int64_t>(s.run.cycleCounter),
          s.run.outcome,
          s.run.failure.kind};
}

TEST(Lockstep, RunsEndAsAloneWithTheirStepsInTurn) {
  const Job jobs[] = {{0.5, growth_mode::kCycleByCycle, false},
                      {0.8, growth_mode::kDaIncrement, false},
                      {0.7, growth_mode::kCycleByCycle, true},
                      {0.6, growth_mode::kCycleByCycle, false},
                      {0.9, growth_mode::kCycleByCycle, false}};
  constexpr int kJobs = static_cast<int>(std::size(jobs));
  run::testing::ScratchFolder folder;

  std::vector<Outcome> alone;
  std::vector<std::size_t> yieldsAlone;
  for (const Job& job : jobs) {
    State s = MakeRun(folder.prefix(), job);
    std::vector<int> log;
    LoggingHooks hooks(0, log);
    RunAnalysisPass(s, hooks);
    alone.push_back(OutcomeOf(s));
    yieldsAlone.push_back(log.size());
  }
  ASSERT_EQ(alone[2].failure, RunFailureKind::kFailed) << "the overflowing run did not fail";
  ASSERT_EQ(alone[0].outcome, 1) << "the first run did not grow its crack to the end";
  ASSERT_GT(yieldsAlone[0], 1000u) << "too few steps to see them in turn";

  std::vector<State> states;
  for (const Job& job : jobs) states.push_back(MakeRun(folder.prefix(), job));
  std::vector<int> log;
  std::vector<LoggingHooks> hooks;
  for (int i = 0; i < kJobs; ++i) hooks.emplace_back(i, log);
  RunInLockstep(kJobs, [&](int i) {
    RunAnalysisPass(states[static_cast<std::size_t>(i)], hooks[static_cast<std::size_t>(i)]);
  });

  for (int i = 0; i < kJobs; ++i) {
    SCOPED_TRACE("job " + std::to_string(i));
    EXPECT_TRUE(OutcomeOf(states[static_cast<std::size_t>(i)]) == alone[static_cast<std::size_t>(i)])
        << "the run ended otherwise than alone";
    EXPECT_EQ(std::count(log.begin(), log.end(), i),
              static_cast<std::ptrdiff_t>(yieldsAlone[static_cast<std::size_t>(i)]))
        << "the run made another number of steps than alone";
  }
  // Jobs 0, 3 and 4 step in turn (job 2 threw at its first step): once the last of them has
  // started, each step of job 0 is followed by one of job 3 and one of job 4.
  const std::vector<int> round{0, 3, 4};
  const auto firstOf4 = std::find(log.begin(), log.end(), 4);
  const auto start = std::search(firstOf4, log.end(), round.begin(), round.end());
  ASSERT_GE(std::distance(start, log.end()), std::ptrdiff_t{900}) << "no steps in turn";
  const std::vector<int> turn(start, start + 900);
  for (std::size_t k = 0; k + 2 < turn.size(); k += 3) {
    ASSERT_EQ((std::vector<int>{turn[k], turn[k + 1], turn[k + 2]}), (std::vector<int>{0, 3, 4}))
        << "the steps of the runs did not come in turn at " << k;
  }
}

// With fewer lanes than jobs, a lane freed by a run that ends takes the next job at once: never
// more than `lanes` loops step in turn, a later job starts before a long run ends, and each run
// ends as alone.
TEST(Lockstep, AFreedLaneTakesTheNextJob) {
  // Lives of very different lengths (the first the longest by far).
  const Job jobs[] = {{0.3, growth_mode::kCycleByCycle, false},
                      {1.2, growth_mode::kCycleByCycle, false},
                      {1.3, growth_mode::kCycleByCycle, false},
                      {0.9, growth_mode::kDaIncrement, false},
                      {1.1, growth_mode::kCycleByCycle, false},
                      {0.7, growth_mode::kCycleByCycle, true},
                      {1.25, growth_mode::kCycleByCycle, false}};
  constexpr int kJobs = static_cast<int>(std::size(jobs));
  run::testing::ScratchFolder folder;
  std::vector<Outcome> alone;
  for (const Job& job : jobs) {
    State s = MakeRun(folder.prefix(), job);
    std::vector<int> log;
    LoggingHooks hooks(0, log);
    RunAnalysisPass(s, hooks);
    alone.push_back(OutcomeOf(s));
  }
  for (const int lanes : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(lanes) + " lanes");
    std::vector<State> states;
    for (const Job& job : jobs) states.push_back(MakeRun(folder.prefix(), job));
    std::vector<int> log;
    std::vector<LoggingHooks> hooks;
    for (int i = 0; i < kJobs; ++i) hooks.emplace_back(i, log);
    RunInLockstep(
        kJobs,
        [&](int i) {
          RunAnalysisPass(states[static_cast<std::size_t>(i)], hooks[static_cast<std::size_t>(i)]);
        },
        lanes);
    std::vector<std::ptrdiff_t> first(kJobs, -1), last(kJobs, -1);
    for (std::size_t k = 0; k < log.size(); ++k) {
      const auto j = static_cast<std::size_t>(log[k]);
      if (first[j] < 0) first[j] = static_cast<std::ptrdiff_t>(k);
      last[j] = static_cast<std::ptrdiff_t>(k);
    }
    for (int i = 0; i < kJobs; ++i) {
      SCOPED_TRACE("job " + std::to_string(i));
      EXPECT_TRUE(OutcomeOf(states[static_cast<std::size_t>(i)]) ==
                  alone[static_cast<std::size_t>(i)])
          << "the run ended otherwise than alone";
    }
    // The runs stepping in turn: those with several steps in a stretch of 20 rounds of the
    // lanes (a pass's own Yields after its loop, few, count as none). Only a stretch where one
    // run ends and the next starts may hold one more (at most one such stretch a job).
    const std::size_t stretch = 20 * static_cast<std::size_t>(lanes);
    int crowded = 0;
    for (std::size_t k = 0; k + stretch <= log.size(); k += stretch) {
      std::vector<int> steps(kJobs, 0);
      for (std::size_t m = k; m < k + stretch; ++m) ++steps[static_cast<std::size_t>(log[m])];
      const auto stepping = std::count_if(steps.begin(), steps.end(), [](int n) { return n > 4; });
      ASSERT_LE(stepping, lanes + 1) << "more runs in turn than lanes at step " << k;
      if (stepping > lanes) ++crowded;
    }
    EXPECT_LE(crowded, kJobs) << "more runs in turn than lanes";
    // The last job steps while the first, the longest, still runs: the lanes were refilled.
    if (lanes > 1) {
      EXPECT_LT(first[kJobs - 1], last[0]) << "a freed lane waited for the long run";
    }
  }
}

// Outside RunInLockstep a loop is not handed over.
TEST(Lockstep, NoHandOverOutsideALockstep) {
  run::testing::ScratchFolder folder;
  State s = MakeRun(folder.prefix(), {0.5, growth_mode::kCycleByCycle, false});
  NullEngineHooks hooks;
  GrowthContext g{s, hooks, DefaultSifLibrary(), DefaultResidualModelLibrary()};
  EXPECT_FALSE(HandOverCycleLoop(g));
}

}  // namespace
}  // namespace kavro::engine
