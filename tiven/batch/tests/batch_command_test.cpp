// tiven-batch as a user meets it: a job File > Open refuses (the same message, exit 2), an
// output it cannot write (exit 3, the old file whole), SIGINT in the middle of a Monte Carlo
// run (exit 130, the finished samples written as Break writes them), and the seed; under
// mpirun, a Monte Carlo run split over processes (the files of one process, and SIGTERM to
// mpirun) and a deterministic job on process 0 alone. The command line itself is the one
// kavro-batch takes (common/batch), tested there.
#include "tiven/batch/batch_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/work_folder.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/job_file.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/run/simulation_run.h"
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
  // The Monte Carlo example under record 2 of the example loading database, a history of 40
  // points, instead of its constant amplitude: line 3 its loading kind "History", line 15 the
  // record taken from the database, which is copied beside the job with its history. Its
  // samples run the full analysis of a history, stress-driven: the run that is split.
  fs::path HistoryJob() {
    const fs::path job = Job("notch_s355_mcs.ins", "\r\n 1  1  3  1  1  1  1  1  0 \r\n",
                             "\r\n 1  1  1  1  1  1  1  1  0 \r\n");
    std::string text = FileText(job);
    const std::string constant = "\r\n 2  0 \r\n";
    const std::size_t at = text.find(constant);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, constant.size(), "\r\n 1  2 \r\n");
    std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
    for (const char* name : {"zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name);
    }
    State state;
    databases::ReadJobFile(job, state);
    EXPECT_TRUE(run::SamplesRunOnWorkers(state, nullptr, engine::NullNotchHooks{}));
    return job;
  }
  void ExpectTheLivesOfAFullRun(const fs::path& job, const fs::path& out,
                                const std::string& requested);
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

// Sends `signal` to `pid` a moment after the results file of a run in `out` has been opened (as
// its temporary file), at the reference sample: the drawn samples then run (a pace, not a timed
// assertion).
void SignalOnceTheSamplesRun(pid_t pid, const fs::path& out, int signal) {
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
  ::kill(pid, signal);
}

// The results file of a run of `requested` samples (seed 3) stopped in `out`: the samples
// finished, in the order drawn, then To, as Break leaves it, and no summary; a full run of as
// many samples with the same seed has the same lives (its file is sorted by its evaluation, so
// they are compared sorted) and the same To.
void TivenBatchTest::ExpectTheLivesOfAFullRun(const fs::path& job, const fs::path& out,
                                              const std::string& requested) {
  EXPECT_FALSE(fs::exists(out / (job.stem().string() + ".txt")));
  double brokenTo = 0;
  std::vector<double> finished = Lives(FileText(out / "zp2pl.res"), requested, brokenTo);
  ASSERT_GT(finished.size(), 1u);
  ASSERT_LT(finished.size(), std::stoul(requested));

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

// SIGINT while the samples run: exit 130, and the file holds the samples finished as Break
// leaves them.
TEST_F(TivenBatchTest, SigintStopsTheRunAsBreakAndKeepsTheFinishedSamples) {
  const fs::path job = Job("notch_s355_mcs.ins");
  const BatchProcess broken = RunTivenBatch(
      {job.filename().string(), "--out", "out", "--samples", "100000000", "--seed", "3"},
      folder_, 0, [&](pid_t pid) { SignalOnceTheSamplesRun(pid, folder_ / "out", SIGINT); });
  ASSERT_EQ(broken.status, cb::kExitInterrupted) << broken.err;
  EXPECT_NE(broken.err.find("Stopped"), std::string::npos) << broken.err;
  ExpectTheLivesOfAFullRun(job, folder_ / "out", "100000000");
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

// ---- Split over processes ----------------------------------------------------------------------

// The processes of a split run one after the other in this process: a later process's gather
// keeps what it hands over and returns nothing, the first's returns them all; MaxOf answers the
// value given (the processes agree). The calls are noted, so that the processes' collective
// calls can be compared.
class SequentialGroup final : public common::parallel::ProcessGroup {
 public:
  SequentialGroup(int rank, std::vector<common::parallel::ShareOutcome>& handed)
      : rank_(rank), handed_(handed) {}
  int rank() const override { return rank_; }
  int size() const override { return static_cast<int>(handed_.size()); }
  int MaxOf(int value) override {
    calls.push_back("MaxOf");
    return value;
  }
  std::vector<common::parallel::ShareOutcome> Gather(
      const common::parallel::ShareOutcome& mine) override {
    calls.push_back("Gather");
    handed_[static_cast<std::size_t>(rank_)] = mine;
    return rank_ == 0 ? handed_ : std::vector<common::parallel::ShareOutcome>{};
  }
  std::vector<std::string> calls;

 private:
  int rank_;
  std::vector<common::parallel::ShareOutcome>& handed_;
};

// The history job of 30 samples split over three processes run one after the other, 2, 1 and
// then 0: each hands over the lives of its own samples only (sample s to process (29 - s) mod 3:
// 10, 10 and 9 of samples 1 to 29), together the lives of the run on one process; the later
// processes write and print nothing; process 0 writes the files and prints the line of
// the run on one process; every process makes the same collective calls, one gather.
TEST_F(TivenBatchTest, ASplitRunHandsEachProcessItsOwnSamples) {
  const fs::path job = HistoryJob();
  // The job's loading database is found in the current folder, as under the command.
  const fs::path started = fs::current_path();
  fs::current_path(folder_);
  BatchOptions options;
  options.job = job;
  options.samples = 30;
  options.seed = 3;
  options.threads = 1;
  options.quiet = true;
  const auto run = [&](const char* out, common::parallel::ProcessGroup* group,
                       std::string& printed) {
    options.out = folder_ / out;
    std::ostringstream said;
    BatchConsole console{said, said, nullptr, false};
    const int status = RunBatch(options, console, group);
    printed = said.str();
    return status;
  };
  std::string alonePrinted;
  EXPECT_EQ(run("alone", nullptr, alonePrinted), cb::kExitDone);
  std::vector<common::parallel::ShareOutcome> handed(3);
  std::vector<std::vector<std::string>> calls(3);
  for (const int rank : {2, 1, 0}) {
    SCOPED_TRACE("process " + std::to_string(rank));
    SequentialGroup group(rank, handed);
    std::string printed;
    EXPECT_EQ(run("split", &group, printed), cb::kExitDone);
    EXPECT_EQ(printed, rank == 0 ? alonePrinted : "");
    EXPECT_EQ(fs::exists(folder_ / "split" / "zp2pl.res"), rank == 0);
    calls[static_cast<std::size_t>(rank)] = group.calls;
  }
  fs::current_path(started);
  EXPECT_EQ(std::count(calls[0].begin(), calls[0].end(), "Gather"), 1);
  EXPECT_EQ(calls[1], calls[0]);
  EXPECT_EQ(calls[2], calls[0]);

  // The lives handed over and To, the life of sample 0, are the lives of the run on one process
  // (its file sorted by its evaluation, to 7 digits).
  const std::size_t own[] = {10, 10, 9};
  std::vector<double> handedLives;
  for (std::size_t p = 0; p < 3; ++p) {
    const common::parallel::ShareOutcome& o = handed[p];
    EXPECT_EQ(o.firstUnfinished, 30) << p;
    // Each sample's life and the table scale it started from and left.
    ASSERT_EQ(o.values.size(), 3 * own[p]) << p;
    for (std::size_t k = 0; k < own[p]; ++k) handedLives.push_back(o.values[3 * k]);
  }
  double to = 0;
  const std::vector<double> lives = Lives(FileText(folder_ / "alone" / "zp2pl.res"), "30", to);
  handedLives.push_back(to);
  std::sort(handedLives.begin(), handedLives.end());
  ASSERT_EQ(lives.size(), handedLives.size());
  for (std::size_t i = 0; i < lives.size(); ++i) {
    EXPECT_NEAR(handedLives[i], lives[i], 1e-6 * lives[i]) << i;
  }
  for (const char* name : {"zp2pl.res", "notch_s355_mcs.txt"}) {
    EXPECT_EQ(FileText(folder_ / "split" / name), FileText(folder_ / "alone" / name)) << name;
  }
}

// ---- Under mpirun ------------------------------------------------------------------------------

class TivenMpiRunTest : public TivenBatchTest {
 protected:
  void SetUp() override {
    const std::string missing =
        cb::testing::WhyNoMpirun(TIVEN_BATCH_MPI_BUILT, "tiven-batch", mpirun_);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
  // tiven-batch with `args` on `processes` processes of this machine
  // (common::batch::testing::RunUnderMpirun, `grace` its own).
  BatchProcess RunOn(int processes, const std::vector<std::string>& args,
                     const std::function<void(pid_t)>& whileRunning = {}, int grace = 1) {
    return cb::testing::RunUnderMpirun(mpirun_, TIVEN_BATCH_EXE, processes, args, folder_,
                                       whileRunning, grace);
  }
  fs::path mpirun_;
};

// The names of the files in `folder`, sorted.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The history job split over one, two and three processes of one thread (samples 1 to 29 dealt
// out in turn) writes the files of the run on one process, byte for byte: the results file and
// the summary of the evaluated run, and nothing else; process 0 alone prints the one line.
TEST_F(TivenMpiRunTest, OneTwoAndThreeProcessesWriteTheFilesOfOneProcess) {
  const fs::path job = HistoryJob();
  const std::vector<std::string> args{job.filename().string(), "--samples", "30", "--seed", "3",
                                      "--threads", "1", "--json", "--out"};
  std::vector<std::string> alone = args;
  alone.push_back("alone");
  const BatchProcess one = RunTivenBatch(alone, folder_);
  ASSERT_EQ(one.status, cb::kExitDone) << one.err;
  EXPECT_NE(one.out.find("\"n\":30,"), std::string::npos) << one.out;
  const std::vector<std::string> names = FileNames(folder_ / "alone");
  EXPECT_EQ(names, (std::vector<std::string>{"notch_s355_mcs.txt", "zp2pl.res"}));
  for (const int processes : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(processes) + " processes");
    std::vector<std::string> split = args;
    split.push_back("np" + std::to_string(processes));
    const BatchProcess run = RunOn(processes, split);
    ASSERT_EQ(run.status, cb::kExitDone) << run.err;
    EXPECT_EQ(run.out, one.out);
    EXPECT_EQ(FileNames(folder_ / split.back()), names);
    for (const std::string& name : names) {
      EXPECT_EQ(FileText(folder_ / split.back() / name), FileText(folder_ / "alone" / name))
          << name;
    }
  }
  // The lives differ from one another: a file with a sample out of place would differ.
  double to = 0;
  const std::vector<double> lives = Lives(FileText(folder_ / "alone" / "zp2pl.res"), "30", to);
  ASSERT_EQ(lives.size(), 30u);
  EXPECT_GT(std::set<double>(lives.begin(), lives.end()).size(), 20u);
}

// SIGTERM to mpirun while the samples run: mpirun sends every process SIGCONT, SIGTERM the grace
// later (here 3 s) and SIGKILL as long after that (kavro's test says more). Each process ends
// its share as Break ends a run; the first gathers the samples before the first one a process
// did not finish and writes them as Break writes them. mpirun itself exits with 1, not 130.
TEST_F(TivenMpiRunTest, SigtermToMpirunWritesTheFinishedPrefix) {
  const fs::path job = HistoryJob();
  const BatchProcess broken = RunOn(
      2,
      {job.filename().string(), "--out", "out", "--samples", "1000000", "--threads", "1",
       "--seed", "3"},
      [&](pid_t pid) { SignalOnceTheSamplesRun(pid, folder_ / "out", SIGTERM); }, 3);
  EXPECT_NE(broken.status, cb::kExitDone);
  EXPECT_NE(broken.err.find("Stopped: the finished samples are written."), std::string::npos)
      << broken.err;
  ExpectTheLivesOfAFullRun(job, folder_ / "out", "1000000");
}

// A deterministic job under mpirun (its control output "to File ..."): process 0 runs it and
// writes its files once, the others end quietly.
TEST_F(TivenMpiRunTest, ADeterministicJobRunsOnProcessZeroAlone) {
  const fs::path job = Job("notch_s355.ins", " 1  1  3  1  1  1  1  1  0 \r\n",
                           " 1  1  3  1  1  1  1  1  3 \r\n");
  const BatchProcess alone = RunTivenBatch({job.filename().string(), "--out", "alone"}, folder_);
  ASSERT_EQ(alone.status, cb::kExitDone) << alone.err;
  const std::vector<std::string> names = FileNames(folder_ / "alone");
  EXPECT_EQ(names, (std::vector<std::string>{"notch_s355.txt", "notch_s355_control.txt"}));
  const BatchProcess run = RunOn(3, {job.filename().string(), "--out", "np3"});
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  EXPECT_EQ(run.out, alone.out);
  EXPECT_EQ(run.err, alone.err);
  EXPECT_EQ(FileNames(folder_ / "np3"), names);
  for (const std::string& name : names) {
    EXPECT_EQ(FileText(folder_ / "np3" / name), FileText(folder_ / "alone" / name)) << name;
  }
}

}  // namespace
}  // namespace tiven::batch
