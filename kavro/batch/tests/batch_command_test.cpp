// The batch command as a user meets it: its command line, a job File > Open refuses (the same
// message, exit 2), an output folder it cannot write into (exit 3, the old file whole), and
// SIGINT in the middle of a Monte Carlo run (exit 130, the finished samples written as Break
// writes them).
#include "kavro/batch/batch_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/work_folder.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/loading/job_file.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
using testing::FileText;
using testing::RunBatchCommand;

// ---- The command line ----------------------------------------------------------------------

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  std::string error;  // empty: accepted
  std::string job;
  std::string out;
  std::int32_t samples;  // 0: not given
  std::int32_t seed;     // -1: not given
  int threads;
  bool quiet, json;
};

const CommandLineCase kCommandLines[] = {
    {"jobAlone", {"a.prs"}, "", "a.prs", ".", 0, -1, 0, false, false},
    {"everyOption",
     {"--out", "o", "--samples", "500", "--seed", "7", "--threads", "2", "--quiet", "--json",
      "a.prs"},
     "", "a.prs", "o", 500, 7, 2, true, true},
    {"noJob", {"--json"}, "no job file given", "", ".", 0, -1, 0, false, true},
    {"twoJobs", {"a.prs", "b.prs"}, "one job at a time: b.prs", "a.prs", ".", 0, -1, 0, false,
     false},
    {"unknownOption", {"--fast", "a.prs"}, "unknown option --fast", "", ".", 0, -1, 0, false,
     false},
    {"outWithoutFolder", {"a.prs", "--out"}, "--out needs a value", "a.prs", ".", 0, -1, 0,
     false, false},
    {"zeroSamples", {"--samples", "0", "a.prs"},
     "--samples takes a whole number of at least 1, not \"0\"", "", ".", 0, -1, 0, false, false},
    {"lettersForThreads", {"--threads", "two", "a.prs"},
     "--threads takes a whole number of at least 1, not \"two\"", "", ".", 0, -1, 0, false, false},
    {"seedTooLarge", {"--seed", "2147483648", "a.prs"},
     "--seed takes a whole number of at least 0, not \"2147483648\"", "", ".", 0, -1, 0, false,
     false},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, OptionsOrTheReason) {
  const CommandLineCase& c = GetParam();
  const ParsedCommandLine p = ParseCommandLine(c.args);
  EXPECT_EQ(p.error, c.error);
  if (!c.error.empty()) return;
  EXPECT_EQ(p.options.job, fs::path(c.job));
  EXPECT_EQ(p.options.out, fs::path(c.out));
  EXPECT_EQ(p.options.samples.value_or(0), c.samples);
  EXPECT_EQ(p.options.seed.value_or(-1), c.seed);
  EXPECT_EQ(p.options.threads, c.threads);
  EXPECT_EQ(p.options.quiet, c.quiet);
  EXPECT_EQ(p.options.json, c.json);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchCommandLine, HelpAndVersionNeedNoJob) {
  for (const char* flag : {"--help", "--version"}) {
    const fs::path folder = common::testing::FreshWorkFolder("kavro_batch_help_");
    const testing::BatchProcess run = RunBatchCommand({flag}, folder);
    EXPECT_EQ(run.status, kExitDone) << flag;
    EXPECT_NE(run.out.find("kavro-batch"), std::string::npos) << flag;
    fs::remove_all(folder);
  }
}

// ---- The runs --------------------------------------------------------------------------------

class BatchRunTest : public ::testing::Test {
 protected:
  // The example job `name` copied into the folder, `from` replaced by `to` in its text.
  fs::path Job(const std::string& name, const std::string& from = {},
               const std::string& to = {}) {
    return scratch_.CopyJob(KAVRO_EXAMPLES_DIR, name, from, to);
  }
  // The sample values of a stopped run (seed 3) are those of a whole run of as many samples
  // with the same seed, whose file is sorted by its evaluation: compared sorted.
  void ExpectTheValuesOfAFullRun(const fs::path& job, std::vector<std::string> finished);
  common::batch::testing::BatchFolder scratch_{"kavro_batch_"};
  const fs::path& folder_ = scratch_.path();
};

// A job whose segment count (line 14) is out of range: File > Open refuses it with the
// reader's message, and so does the batch command, with exit 2 and no file written.
TEST_F(BatchRunTest, ARefusedJobGivesOpensMessageAndExit2) {
  const fs::path job = Job("plate_surface_crack.prs", "\r\n 3  1 \r\n", "\r\n 9  1 \r\n");
  State state;
  rt::ScriptedPrompter prompter;
  struct NoSelect final : loading::JobOpenHooks {
    void ReselectMaterial(State&, rt::Prompter&) override {}
  } hooks;
  ASSERT_EQ(loading::OpenJobFile(job, state, prompter, hooks).status,
            loading::JobOpenStatus::kRefused);
  ASSERT_EQ(prompter.asked().size(), 1u);
  std::string message = prompter.asked()[0].text;
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::replace(message.begin(), message.end(), '\r', ' ');

  for (const bool quiet : {false, true}) {
    std::vector<std::string> args{job.filename().string(), "--out", "out"};
    if (quiet) args.push_back("--quiet");
    const testing::BatchProcess run = RunBatchCommand(args, folder_);
    EXPECT_EQ(run.status, kExitRefused) << quiet;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack.txt"));
  }
}

// An output folder without write permission: exit 3 with the reason, the summary of an earlier
// run whole. Run as the unprivileged user "nobody" when the test runs as root, for whom
// permissions do not hold.
TEST_F(BatchRunTest, AFolderThatTakesNoFileGivesExit3AndKeepsTheOldFile) {
  const fs::path job = Job("plate_surface_crack.prs");
  const fs::path out = folder_ / "out";
  const std::string old = "the summary of an earlier run\r\n";
  const fs::path exe = common::batch::testing::PrepareReadOnlyOutput(
      KAVRO_BATCH_EXE, folder_, out, "plate_surface_crack.txt", old);
  const uid_t user = common::batch::testing::UserStoppedByPermissions();
  const testing::BatchProcess run =
      RunBatchCommand({job.filename().string(), "--out", "out"}, folder_, user, {}, exe);
  EXPECT_EQ(run.status, kExitUnwritable) << run.err;
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(FileText(out / "plate_surface_crack.txt"), old);
}

// The words of a line of a results file: numbers between blanks or commas.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line + " ") {
    if (c == ' ' || c == ',' || c == '\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The values of a Monte Carlo results file, written while the run goes (items between commas)
// or sorted by the evaluation (between blanks): the single numbers after the header's line
// that starts with the sample count, without the last (the reference value).
std::vector<std::string> SampleValues(const std::string& text, const std::string& count) {
  std::istringstream in(text);
  std::vector<std::string> values;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = Words(line);
    if (header) {
      header = words.empty() || words[0] != count;
      continue;
    }
    if (words.size() == 1) values.push_back(words[0]);
  }
  if (!values.empty()) values.pop_back();
  return values;
}

void BatchRunTest::ExpectTheValuesOfAFullRun(const fs::path& job,
                                             std::vector<std::string> finished) {
  const std::string k = std::to_string(finished.size());
  const testing::BatchProcess full = RunBatchCommand(
      {job.filename().string(), "--out", "full", "--samples", k, "--threads", "4", "--seed",
       "3"},
      folder_);
  ASSERT_EQ(full.status, kExitDone) << full.err;
  std::vector<std::string> all = SampleValues(FileText(folder_ / "full" / "zp4pl.res"), k);
  const auto byValue = [](const std::string& a, const std::string& b) {
    return std::stod(a) < std::stod(b);
  };
  std::sort(all.begin(), all.end(), byValue);
  std::sort(finished.begin(), finished.end(), byValue);
  EXPECT_EQ(finished, all);
}

// SIGINT while the samples run: exit 130, and the file holds the samples finished, in the
// order drawn, then the reference value, as Break leaves it; the first k samples of a full run
// of k samples with the same seed are the same values (that run's file is sorted by its
// evaluation, so they are compared sorted).
TEST_F(BatchRunTest, SigintStopsTheRunAsBreakAndKeepsTheFinishedSamples) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const fs::path results = folder_ / "out" / "zp4pl.res";
  const testing::BatchProcess broken = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--samples", "10000000", "--threads", "2",
       "--seed", "3"},
      folder_, 0, [&](pid_t pid) {
        // The a-N file of the reference sample is written once sample 0 is done: the samples
        // then run; a moment later the signal comes (a pace, not a timed assertion).
        for (int i = 0; i < 6000 && !fs::exists(folder_ / "out" / "plate_surface_crack_mcs.pro");
             ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGINT);
      });
  ASSERT_EQ(broken.status, kExitInterrupted) << broken.err;
  const std::vector<std::string> finished =
      SampleValues(FileText(results), "10000000");
  ASSERT_GT(finished.size(), 0u);
  ASSERT_LT(finished.size(), 10000000u);
  EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.txt"));

  ExpectTheValuesOfAFullRun(job, finished);
}

// The same job and seed give the same results file on one thread and on four.
TEST_F(BatchRunTest, TheResultsFileIsTheSameOnAnyThreadCount) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  for (const char* threads : {"1", "4"}) {
    const testing::BatchProcess run = RunBatchCommand(
        {job.filename().string(), "--out", std::string("t") + threads, "--threads", threads,
         "--quiet", "--json"},
        folder_);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_NE(run.out.find("\"n\":200,\"failures\":200,\"runOuts\":0"), std::string::npos)
        << run.out;
  }
  EXPECT_EQ(FileText(folder_ / "t1" / "zp4pl.res"), FileText(folder_ / "t4" / "zp4pl.res"));
}

// --seed fixes the start of the random streams: the same seed gives the same file, another seed
// other samples (the reference value, sample 0 at the nominal values, stays).
TEST_F(BatchRunTest, TheSeedStartsTheRandomStreams) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  for (const char* run : {"a", "b", "c"}) {
    const std::string seed = std::string(run) == "c" ? "4" : "3";
    const testing::BatchProcess p = RunBatchCommand(
        {job.filename().string(), "--out", run, "--seed", seed, "--quiet"}, folder_);
    ASSERT_EQ(p.status, kExitDone) << p.err;
  }
  const std::string a = FileText(folder_ / "a" / "zp4pl.res");
  EXPECT_EQ(FileText(folder_ / "b" / "zp4pl.res"), a);
  EXPECT_NE(FileText(folder_ / "c" / "zp4pl.res"), a);
  // Every sample writes its value, the reference sample 0 too; the reference value follows.
  EXPECT_EQ(SampleValues(a, "200").size(), 200u);
}


// ---- Under mpirun ------------------------------------------------------------------------------

class MpiRunTest : public BatchRunTest {
 protected:
  void SetUp() override {
    const std::string missing =
        common::batch::testing::WhyNoMpirun(KAVRO_BATCH_MPI_BUILT, "kavro-batch", mpirun_);
    if (!missing.empty()) GTEST_SKIP() << missing;
    BatchRunTest::SetUp();
  }
  // kavro-batch with `args` on `processes` processes of this machine
  // (common::batch::testing::RunUnderMpirun, `grace` its own).
  testing::BatchProcess RunOn(int processes, const std::vector<std::string>& args,
                              const std::function<void(pid_t)>& whileRunning = {},
                              int grace = 1) {
    return common::batch::testing::RunUnderMpirun(mpirun_, KAVRO_BATCH_EXE, processes, args,
                                                  folder_, whileRunning, grace);
  }
  fs::path mpirun_;
};

// The Monte Carlo example split over one, two and three processes of one thread (sample 29 and
// the 28 before it dealt out in turn) writes the files of the run on one process, byte for byte:
// the results file, the a-N file of the reference sample and the summary of the evaluated run.
TEST_F(MpiRunTest, OneTwoAndThreeProcessesWriteTheFilesOfOneProcess) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const std::vector<std::string> args{job.filename().string(), "--samples", "30", "--seed", "3",
                                      "--threads", "1", "--json", "--out"};
  std::vector<std::string> alone = args;
  alone.push_back("alone");
  const testing::BatchProcess one = RunBatchCommand(alone, folder_);
  ASSERT_EQ(one.status, kExitDone) << one.err;
  const std::vector<std::string> names{"zp4pl.res", "plate_surface_crack_mcs.pro",
                                       "plate_surface_crack_mcs.txt"};
  for (const int processes : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(processes) + " processes");
    std::vector<std::string> split = args;
    split.push_back("np" + std::to_string(processes));
    const testing::BatchProcess run = RunOn(processes, split);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(run.out, one.out);  // one line, from process 0 alone
    for (const std::string& name : names) {
      EXPECT_EQ(FileText(folder_ / split.back() / name), FileText(folder_ / "alone" / name))
          << name;
    }
  }
  // The samples differ from one another: a file with a sample out of place would differ.
  const std::vector<std::string> values =
      SampleValues(FileText(folder_ / "alone" / "zp4pl.res"), "30");
  ASSERT_EQ(values.size(), 30u);
  EXPECT_GT(std::set<std::string>(values.begin(), values.end()).size(), 20u);
}

// mpirun takes SIGTERM (and SIGINT) for the whole job: Open MPI 4.1 sends every process
// SIGCONT, then, the grace later (odls_base_sigkill_timeout, here 3 s), SIGTERM, then, as long
// again, SIGKILL; the test takes those two graces. Each process ends its share as Break ends a
// run, the first gathers the samples before the first one a process did not finish and writes
// them (some tenths of a second of the 3 s: on a busy machine 1 s was not always enough); the
// values are those of a run of as many samples with the same seed (whose file is sorted by its
// evaluation: compared sorted). mpirun itself then exits with 1, not 130.
TEST_F(MpiRunTest, SigtermToMpirunWritesTheFinishedPrefix) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const fs::path results = folder_ / "out" / "zp4pl.res";
  const testing::BatchProcess broken = RunOn(
      2,
      {job.filename().string(), "--out", "out", "--samples", "1000000", "--threads", "1",
       "--seed", "3"},
      [&](pid_t pid) {
        for (int i = 0; i < 6000 && !fs::exists(folder_ / "out" / "plate_surface_crack_mcs.pro");
             ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGTERM);
      },
      3);
  EXPECT_NE(broken.status, kExitDone);
  EXPECT_NE(broken.err.find("Stopped: the finished samples are written."), std::string::npos)
      << broken.err;
  const std::vector<std::string> finished = SampleValues(FileText(results), "1000000");
  ASSERT_GT(finished.size(), 0u);
  ASSERT_LT(finished.size(), 1000000u);
  EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.txt"));

  ExpectTheValuesOfAFullRun(job, finished);
}

// A deterministic job under mpirun: process 0 runs it and writes, the others end quietly.
TEST_F(MpiRunTest, ADeterministicJobRunsOnProcessZeroAlone) {
  const fs::path job = Job("plate_surface_crack.prs");
  const testing::BatchProcess alone =
      RunBatchCommand({job.filename().string(), "--out", "alone"}, folder_);
  ASSERT_EQ(alone.status, kExitDone) << alone.err;
  const testing::BatchProcess run = RunOn(2, {job.filename().string(), "--out", "np2"});
  ASSERT_EQ(run.status, kExitDone) << run.err;
  EXPECT_EQ(run.out, alone.out);
  for (const char* name : {"plate_surface_crack.pro", "plate_surface_crack.txt"}) {
    EXPECT_EQ(FileText(folder_ / "np2" / name), FileText(folder_ / "alone" / name)) << name;
  }
}

}  // namespace
}  // namespace kavro::batch
