// The steps of a batch run in their order: a refused job is not run, a run that ends (its
// failure said) is not finished, a failed finish writes no summary, a failed summary prints no
// result line; the processes after the first run only a split run and end with the status the
// processes agree on.
#include "common/batch/batch_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/batch_process.h"

namespace common::batch {
namespace {

// A job that records its steps and ends each as told.
class StepJob final : public BatchJob {
 public:
  std::vector<std::string> steps;
  int open = kExitDone, finish = kExitDone, summary = kExitDone;
  bool splits = false;
  RunEnd run;
  int agreedSeen = -1;

  std::string Title() const override { return "TEST"; }
  std::string Probe() const override { return ".batch-job-test"; }
  void BeforeOutputCheck(BatchContext&) override { steps.push_back("before"); }
  int Open(BatchContext&) override {
    steps.push_back("open");
    return open;
  }
  std::string FieldList() const override { return "the fields\n"; }
  int Refused(BatchContext&, int agreed, int own) override {
    steps.push_back("refused " + std::to_string(agreed) + " " + std::to_string(own));
    return agreed;
  }
  bool TakeCommandLine(BatchContext&) override {
    steps.push_back("options");
    return splits;
  }
  RunEnd Run(BatchContext&, bool split) override {
    steps.push_back(split ? "run split" : "run");
    return run;
  }
  int EndElsewhere(BatchContext&, int agreed) override {
    steps.push_back("elsewhere " + std::to_string(agreed));
    return agreed;
  }
  int Finish(BatchContext&, int agreed) override {
    agreedSeen = agreed;
    steps.push_back("finish");
    return finish;
  }
  int WriteSummary(BatchContext&) override {
    steps.push_back("summary");
    return summary;
  }
  std::string ResultLine(BatchContext&) override {
    steps.push_back("result");
    return "the result";
  }
  results::RunResult Result(BatchContext&, bool samples) override {
    steps.push_back(samples ? "record with samples" : "record");
    results::RunResult r;
    r.program = "test";
    r.caption = "the result";
    return r;
  }
};

// The second of two processes: the other gives `others` to the agreements in turn (the output
// folder, the opened job, the run's status), then 0.
class SecondProcess final : public parallel::ProcessGroup {
 public:
  explicit SecondProcess(std::vector<int> others) : others_(std::move(others)) {}
  int rank() const override { return 1; }
  int size() const override { return 2; }
  int MaxOf(int value) override {
    const int other = agreements < others_.size() ? others_[agreements] : 0;
    ++agreements;
    return std::max(value, other);
  }
  std::vector<parallel::ShareOutcome> Gather(const parallel::ShareOutcome& mine) override {
    return {mine};
  }
  std::size_t agreements = 0;

 private:
  std::vector<int> others_;
};

class BatchJobTest : public ::testing::Test {
 protected:
  int Run(StepJob& job, parallel::ProcessGroup* group = nullptr, bool listFields = false) {
    BatchOptions options;
    options.listFields = listFields;
    options.job = folder_.path() / "job.x";
    options.out = folder_.path() / "out";
    BatchConsole console{out_, err_};
    return RunBatchJob(options, console, group, job);
  }
  testing::BatchFolder folder_{"common_batch_job_"};
  std::ostringstream out_, err_;
};

using Steps = std::vector<std::string>;

TEST_F(BatchJobTest, AJobThatRunsGoesThroughEveryStepAndPrintsItsResultLine) {
  StepJob job;
  EXPECT_EQ(Run(job), kExitDone);
  EXPECT_EQ(job.steps,
            (Steps{"before", "open", "options", "run", "finish", "summary", "result"}));
  EXPECT_EQ(job.agreedSeen, kExitDone);
  EXPECT_EQ(out_.str(), "the result\n");
}

// With --json the record is written as the line (not the text line); a front end that takes
// the record gets it with its sample values, and the text line is printed as before.
TEST_F(BatchJobTest, TheRecordIsTheJsonLineAndWhatAFrontEndTakes) {
  StepJob job;
  BatchOptions options;
  options.json = true;
  options.job = folder_.path() / "job.x";
  options.out = folder_.path() / "out";
  BatchConsole console{out_, err_};
  EXPECT_EQ(RunBatchJob(options, console, nullptr, job), kExitDone);
  EXPECT_EQ(job.steps.back(), "record");
  EXPECT_EQ(out_.str().rfind("{\"ok\":true,\"program\":\"test\",", 0), 0u) << out_.str();
  EXPECT_NE(out_.str().find("\"result\":\"the result\""), std::string::npos) << out_.str();

  StepJob front;
  std::ostringstream out2;
  BatchConsole console2{out2, err_};
  options.json = false;
  results::RunResult taken;
  EXPECT_EQ(RunBatchJob(options, console2, nullptr, front, &taken), kExitDone);
  EXPECT_EQ(front.steps, (Steps{"before", "open", "options", "run", "finish", "summary",
                                "record with samples", "result"}));
  EXPECT_EQ(taken.caption, "the result");
  ASSERT_TRUE(taken.processorSeconds.has_value());
  EXPECT_GE(*taken.processorSeconds, 0.0);
  EXPECT_EQ(out2.str(), "the result\n");
}

TEST_F(BatchJobTest, EachStepThatFailsEndsTheRunThere) {
  const struct {
    const char* what;
    int open, finish, summary;
    RunEnd run;
    int status;
    Steps steps;
  } cases[] = {
      {"a refused job is not run", kExitRefused, 0, 0, {}, kExitRefused,
       {"before", "open", "refused 2 2"}},
      {"a run that ends before its result is not finished", 0, 0, 0, {kExitUnwritable, true},
       kExitUnwritable, {"before", "open", "options", "run"}},
      {"the run's status goes to the finish", 0, kExitInterrupted, 0, {kExitInterrupted, false},
       kExitInterrupted, {"before", "open", "options", "run", "finish"}},
      {"a summary that fails prints no result", 0, 0, kExitUnwritable, {}, kExitUnwritable,
       {"before", "open", "options", "run", "finish", "summary"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StepJob job;
    job.open = c.open;
    job.finish = c.finish;
    job.summary = c.summary;
    job.run = c.run;
    out_.str("");
    EXPECT_EQ(Run(job), c.status);
    EXPECT_EQ(job.steps, c.steps);
    EXPECT_EQ(out_.str(), "") << "a failed run prints no result line";
  }
}

// --list-fields opens the job and lists its fields, on the first process alone: no output
// folder is made, nothing runs; a job that cannot be opened is refused as for a run.
TEST_F(BatchJobTest, AFieldListOpensTheJobAndRunsNothing) {
  {
    StepJob job;
    EXPECT_EQ(Run(job, nullptr, true), kExitDone);
    EXPECT_EQ(job.steps, (Steps{"open"}));
    EXPECT_EQ(out_.str(), "the fields\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out")) << "a folder made for a list";
  }
  {
    SCOPED_TRACE("a --set of a name the job has no field of");
    StepJob job;
    job.open = kExitUsage;
    out_.str("");
    EXPECT_EQ(Run(job, nullptr, true), kExitUsage);
    EXPECT_EQ(job.steps, (Steps{"open", "refused 1 1"}));
    EXPECT_EQ(out_.str(), "");
  }
  {
    SCOPED_TRACE("a process after the first");
    StepJob job;
    SecondProcess group({});
    EXPECT_EQ(Run(job, &group, true), kExitDone);
    EXPECT_TRUE(job.steps.empty());
  }
}

TEST_F(BatchJobTest, AProcessAfterTheFirstRunsOnlyASplitRunAndEndsWithTheAgreedStatus) {
  {
    SCOPED_TRACE("a run that is not split runs on the first process alone");
    StepJob job;
    SecondProcess group({});
    EXPECT_EQ(Run(job, &group), kExitDone);
    EXPECT_EQ(job.steps, (Steps{"before", "open", "options"}));
  }
  {
    SCOPED_TRACE("a split run: the largest status of the processes");
    StepJob job;
    job.splits = true;
    SecondProcess group({kExitDone, kExitDone, kExitFailed});
    EXPECT_EQ(Run(job, &group), kExitFailed);
    EXPECT_EQ(job.steps, (Steps{"before", "open", "options", "run split", "elsewhere 4"}));
    EXPECT_EQ(group.agreements, 3u) << "the output folder, the opened job and the run's status";
    EXPECT_EQ(out_.str(), "") << "only the first process prints";
  }
  {
    SCOPED_TRACE("another process could not open the job");
    StepJob job;
    SecondProcess group({kExitDone, kExitRefused});
    EXPECT_EQ(Run(job, &group), kExitRefused);
    EXPECT_EQ(job.steps, (Steps{"before", "open", "refused 2 0"}));
  }
}

// A run is short of its samples when one of them is missing, the last one too.
TEST(BatchJobTexts, ARunShortOfItsSamplesByOneIsShort) {
  const struct {
    std::int32_t finished, requested;
    std::optional<std::string> said;
  } cases[] = {
      {99, 100, "after 99 of 100 samples"},
      {156, 157, "after 156 of 157 samples"},
      {0, 100, "after 0 of 100 samples"},
      {100, 100, std::nullopt},
      {157, 157, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SamplesShort(c.finished, c.requested), c.said) << c.finished << " of " << c.requested;
  }
}

TEST(BatchJobTexts, TheCountsOfAResultLine) {
  EXPECT_EQ(SampleCounts(200, 180), "  n = 200, failures = 180, run-outs = 20");
  EXPECT_EQ(SampleCounts(100, 120), "  n = 100, failures = 120, run-outs = 0");
}

}  // namespace
}  // namespace common::batch
