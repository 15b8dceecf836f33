// tiven-batch as a user meets it: a job File > Open refuses (the same message, exit 2), an
// output it cannot write (exit 3, the old file whole), SIGINT in the middle of a Monte Carlo
// run (exit 130, the finished samples written as Break writes them), and the seed. The
// command line itself is the one kavro-batch takes (common/batch), tested there.
#include "tiven/batch/batch_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/work_folder.h"
#include "platform/runtime/prompter.h"
#include "tiven/shell/open_job.h"
#include "tiven/state.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
namespace cb = ::common::batch;
using cb::testing::BatchProcess;
using cb::testing::FileText;

BatchProcess RunTivenBatch(const std::vector<std::string>& args, const fs::path& folder,
                           uid_t asUser = 0, const std::function<void(pid_t)>& whileRunning = {},
                           const fs::path& exe = TIVEN_BATCH_EXE) {
  return cb::testing::RunBatchProcess(exe, args, folder, asUser, whileRunning);
}

TEST(TivenBatchCommandLine, HelpAndVersionNeedNoJob) {
  const fs::path folder = ::common::testing::FreshWorkFolder("tiven_batch_help_");
  for (const char* flag : {"--help", "--version"}) {
    const BatchProcess run = RunTivenBatch({flag}, folder);
    EXPECT_EQ(run.status, cb::kExitDone) << flag;
    EXPECT_NE(run.out.find("tiven-batch"), std::string::npos) << flag;
  }
  const BatchProcess wrong = RunTivenBatch({"--fast", "a.ins"}, folder);
  EXPECT_EQ(wrong.status, cb::kExitUsage);
  EXPECT_EQ(wrong.err, "tiven-batch: unknown option --fast\nTry tiven-batch --help.\n");
  fs::remove_all(folder);
}

class TivenBatchTest : public ::testing::Test {
 protected:
  // The example job `name` copied into the folder, `from` replaced by `to` in its text.
  fs::path Job(const std::string& name, const std::string& from = {},
               const std::string& to = {}) {
    return scratch_.CopyJob(TIVEN_EXAMPLES_DIR, name, from, to);
  }
  cb::testing::BatchFolder scratch_{"tiven_batch_"};
  const fs::path& folder_ = scratch_.path();
};

// A Monte Carlo job of 50 samples (line 31): File > Open refuses it with the reader's message,
// and so does the batch command, quiet or not, with exit 2 and no file written.
TEST_F(TivenBatchTest, ARefusedJobGivesOpensMessageAndExit2) {
  const fs::path job = Job("notch_s355_mcs.ins", "\r\n 2  200 ", "\r\n 2  50 ");
  State state;
  rt::ScriptedPrompter prompter;
  struct NoPanels final : shell::OpenJobHooks {
    void SelectMaterialSet(State&, rt::Prompter&) override {}
    bool SelectLoadingRecord(State&, std::int16_t, rt::Prompter&) override { return false; }
  } panels;
  ASSERT_EQ(shell::OpenJobFile(job, state, prompter, panels), shell::OpenJobStatus::kRefused);
  ASSERT_EQ(prompter.asked().size(), 1u);
  std::string message = prompter.asked()[0].text;
  EXPECT_NE(message.find("Line 31"), std::string::npos) << message;
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::replace(message.begin(), message.end(), '\r', ' ');

  for (const bool quiet : {false, true}) {
    std::vector<std::string> args{job.filename().string(), "--out", "out"};
    if (quiet) args.push_back("--quiet");
    const BatchProcess run = RunTivenBatch(args, folder_);
    EXPECT_EQ(run.status, cb::kExitRefused) << quiet;
    EXPECT_EQ(run.err, std::string(" Opening an Existing Job: ") + message + "\n");
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(fs::exists(folder_ / "out" / "notch_s355_mcs.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "out" / "zp2pl.res"));
  }
}

// An output folder without write permission: exit 3 with the reason, the summary of an earlier
// run whole (run as "nobody" when the test runs as root, for whom permissions do not hold).
// An output folder whose place is taken by a file: exit 3, whoever runs it.
TEST_F(TivenBatchTest, AnOutputThatTakesNoFileGivesExit3AndKeepsTheOldFile) {
  const fs::path job = Job("notch_s355.ins");
  const fs::path out = folder_ / "out";
  const std::string old = "the summary of an earlier run\r\n";
  const fs::path exe =
      cb::testing::PrepareReadOnlyOutput(TIVEN_BATCH_EXE, folder_, out, "notch_s355.txt", old);
  const BatchProcess run = RunTivenBatch({job.filename().string(), "--out", "out"}, folder_,
                                         cb::testing::UserStoppedByPermissions(), {}, exe);
  EXPECT_EQ(run.status, cb::kExitUnwritable) << run.err;
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(FileText(out / "notch_s355.txt"), old);

  std::ofstream(folder_ / "plain", std::ios::binary) << old;
  const BatchProcess under =
      RunTivenBatch({job.filename().string(), "--out", "plain/out"}, folder_);
  EXPECT_EQ(under.status, cb::kExitUnwritable) << under.err;
  EXPECT_EQ(under.err.rfind("Can't make the output folder ", 0), 0u) << under.err;
  EXPECT_EQ(FileText(folder_ / "plain"), old);
}

// The lives of a Monte Carlo results file, one a line after the header's last line, which
// starts with the sample count `count` (the run writes the header in 17 lines, the sorted copy
// of the evaluation in 16), without the last line, the reference life To, which `to` takes.
std::vector<double> Lives(const std::string& text, const std::string& count, double& to) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first == count) break;
  }
  std::vector<double> lives;
  while (std::getline(in, line)) lives.push_back(std::stod(line));
  to = lives.empty() ? -1 : lives.back();
  if (!lives.empty()) lives.pop_back();
  return lives;
}

// SIGINT while the samples run: exit 130, and the file holds the samples finished, in the
// order drawn, then To, as Break leaves it; a full run of as many samples with the same seed
// has the same lives (its file is sorted by its evaluation, so they are compared sorted) and
// the same To.
TEST_F(TivenBatchTest, SigintStopsTheRunAsBreakAndKeepsTheFinishedSamples) {
  const fs::path job = Job("notch_s355_mcs.ins");
  const fs::path out = folder_ / "out";
  const BatchProcess broken = RunTivenBatch(
      {job.filename().string(), "--out", "out", "--samples", "100000000", "--seed", "3"},
      folder_, 0, [&](pid_t pid) {
        // The results file is opened (as its temporary file) at the reference sample: the
        // samples then run; a moment later the signal comes (a pace, not a timed assertion).
        const auto opened = [&] {
          std::error_code ec;
          for (const auto& entry : fs::directory_iterator(out, ec)) {
            if (entry.path().filename().string().rfind("zp2pl.res", 0) == 0) return true;
          }
          return false;
        };
        for (int i = 0; i < 6000 && !opened(); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGINT);
      });
  ASSERT_EQ(broken.status, cb::kExitInterrupted) << broken.err;
  EXPECT_NE(broken.err.find("Stopped"), std::string::npos) << broken.err;
  EXPECT_FALSE(fs::exists(out / "notch_s355_mcs.txt"));
  double brokenTo = 0;
  std::vector<double> finished = Lives(FileText(out / "zp2pl.res"), "100000000", brokenTo);
  ASSERT_GT(finished.size(), 1u);
  ASSERT_LT(finished.size(), 100000000u);

  const std::string k = std::to_string(finished.size());
  const BatchProcess full = RunTivenBatch(
      {job.filename().string(), "--out", "full", "--samples", k, "--seed", "3", "--quiet"},
      folder_);
  ASSERT_EQ(full.status, cb::kExitDone) << full.err;
  EXPECT_NE(full.out.find("n = " + k + ","), std::string::npos) << full.out;
  double fullTo = 0;
  std::vector<double> all = Lives(FileText(folder_ / "full" / "zp2pl.res"), k, fullTo);
  std::sort(all.begin(), all.end());
  std::sort(finished.begin(), finished.end());
  EXPECT_EQ(finished, all);
  EXPECT_EQ(brokenTo, fullTo);
}

// --seed fixes the start of the random streams: the same seed gives the same file, another
// seed other samples; without --seed the job's fixed start (offset 0) is seed 0.
TEST_F(TivenBatchTest, TheSeedStartsTheRandomStreams) {
  const fs::path job = Job("notch_s355_mcs.ins");
  const struct {
    const char* folder;
    std::vector<std::string> seed;
  } runs[] = {{"a", {"--seed", "3"}}, {"b", {"--seed", "3"}}, {"c", {"--seed", "4"}},
              {"d", {}}, {"e", {"--seed", "0"}}};
  for (const auto& r : runs) {
    std::vector<std::string> args{job.filename().string(), "--out", r.folder, "--quiet"};
    args.insert(args.end(), r.seed.begin(), r.seed.end());
    const BatchProcess p = RunTivenBatch(args, folder_);
    ASSERT_EQ(p.status, cb::kExitDone) << r.folder << p.err;
  }
  const auto file = [&](const char* f) { return FileText(folder_ / f / "zp2pl.res"); };
  EXPECT_EQ(file("b"), file("a"));
  EXPECT_NE(file("c"), file("a"));
  EXPECT_EQ(file("e"), file("d"));
  EXPECT_NE(file("d"), file("a"));
  double to = 0;
  EXPECT_EQ(Lives(file("a"), "200", to).size(), 200u);
}

}  // namespace
}  // namespace tiven::batch
