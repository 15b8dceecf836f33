// The results file of every Monte Carlo job of examples/ is the same byte for byte whether the
// workers integrate one sample at a time or groups of samples in lockstep
// (run::SetSampleGroupSize), on 1, 3 and 8 threads (groups of 2 and 4): the job as written and the
// job grown cycle by cycle (the mode whose loops run in lockstep). The runs go through RunBatch in
// this process, as kavro-batch runs them, 40 samples with the final crack at 0.55 mm and the
// loading range at 250 MPa, so that cycle by cycle stays short (some 10^5 cycles a sample, a
// second a run on one thread); the reference is one sample at a time on one thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "kavro/batch/batch_run.h"
#include "kavro/loading/job_file.h"
#include "kavro/run/run_simulation.h"
#include "kavro/state.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
using common::batch::testing::FileText;

// The Monte Carlo jobs of examples/ (read by the job reader: a probabilistic analysis).
std::vector<std::string> MonteCarloExamples() {
  std::vector<std::string> jobs;
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".prs") continue;
    State job;
    loading::ReadJobFile(entry.path(), job);
    if (job.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
      jobs.push_back(entry.path().filename().string());
    }
  }
  return jobs;
}

class ExampleMonteCarloGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"kavro.dat", "zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, folder_ / name);
    }
  }
  void TearDown() override { run::SetSampleGroupSize(groupBefore_); }

  // The results file of job `name` run with `adjust` on `threads` threads in groups of `group`.
  std::string ResultsFile(const std::string& name, const std::function<std::string(State&)>& adjust,
                          int threads, int group) {
    run::SetSampleGroupSize(group);
    const fs::path out = folder_ / ("out" + std::to_string(++runs_));
    fs::create_directories(out);
    BatchOptions options;
    options.job = folder_ / name;
    options.out = out;
    options.samples = 40;
    options.threads = threads;
    options.quiet = true;
    options.sets = {{"af", 0.55}, {"dS", 250}};
    std::ostringstream said, err;
    BatchConsole console{said, err};
    RunExtras extras;
    extras.adjust = adjust;
    EXPECT_EQ(RunBatch(options, console, nullptr, run::EngineAnalysisPass(), extras), kExitDone)
        << err.str();
    return fs::exists(out / "zp4pl.res") ? FileText(out / "zp4pl.res") : std::string();
  }

  common::batch::testing::BatchFolder scratch_{"kavro_mcs_groups_"};
  const fs::path& folder_ = scratch_.path();
  int runs_ = 0;
  const int groupBefore_ = run::SampleGroupSize();
};

TEST_F(ExampleMonteCarloGroupsTest, ResultsFileIsTheSameOneSampleAtATimeAndInGroups) {
  const std::vector<std::string> jobs = MonteCarloExamples();
  ASSERT_FALSE(jobs.empty()) << "examples/ holds no Monte Carlo job";
  struct Variant {
    const char* name;
    std::function<std::string(State&)> adjust;
  };
  const Variant variants[] = {
      {"as written", {}},
      {"cycle by cycle",
       [](State& s) {
         s.problem.growthMode = engine::growth_mode::kCycleByCycle;
         engine::SetOptionTags(s.problem);
         return std::string();
       }},
  };
  for (const std::string& job : jobs) {
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / job, folder_ / job,
                  fs::copy_options::overwrite_existing);
    for (const Variant& v : variants) {
      SCOPED_TRACE(job + ", " + v.name);
      const std::string alone = ResultsFile(job, v.adjust, 1, 1);
      ASSERT_GT(alone.size(), 100u) << "the reference run wrote no results file";
      // (One thread integrates the groups on the run's own thread, more on worker threads.)
      const int runs[][2] = {{1, 2}, {1, 4}, {3, 2}, {8, 4}};
      for (const auto& [threads, group] : runs) {
        SCOPED_TRACE(std::to_string(threads) + " threads, groups of " + std::to_string(group));
        EXPECT_TRUE(ResultsFile(job, v.adjust, threads, group) == alone)
            << "the results file differs from one sample at a time";
      }
    }
  }
}

}  // namespace
}  // namespace kavro::batch
