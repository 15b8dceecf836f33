// tiven-batch as a user meets it: a job File > Open refuses (the same message after the job's
// name, exit 2, no output folder left behind), an output it cannot write (exit 3, the file
// named, the old file whole, no temporary file), a Monte Carlo run that fails (exit 2, the last
// run's results file whole), SIGINT in the middle of a Monte Carlo run (exit 130, the finished
// samples written as Break writes them, the last run's summary gone), the seed, and the JSON
// line of a result and of a failure; under mpirun, a Monte Carlo run split over processes (the
// files of one process, and SIGTERM to mpirun) and a deterministic job on process 0 alone. The
// command line itself is the one kavro-batch takes (common/batch), tested there.
#include "tiven/batch/batch_run.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/csv_reading.h"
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
using cb::testing::WithoutProcessorTime;

// Line 3 of the example jobs: a single case of a constant amplitude, no control output; and
// with the control output "to File ...".
constexpr char kSingleCaseLine[] = " 1  1  3  1  1  1  1  1  0 \r\n";
constexpr char kControlToFileLine[] = " 1  1  3  1  1  1  1  1  3 \r\n";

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

// The message File > Open gives a job, as the one line the batch command says it in.
std::string OpenMessage(const fs::path& job) {
  State state;
  rt::ScriptedPrompter prompter;
  struct NoPanels final : shell::OpenJobHooks {
    void SelectMaterialSet(State&, rt::Prompter&) override {}
    bool SelectLoadingRecord(State&, std::int16_t, rt::Prompter&) override { return false; }
  } panels;
  EXPECT_EQ(shell::OpenJobFile(job, state, prompter, panels), shell::OpenJobStatus::kRefused);
  EXPECT_EQ(prompter.asked().size(), 1u);
  if (prompter.asked().empty()) return {};
  std::string message = prompter.asked()[0].text;
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::replace(message.begin(), message.end(), '\r', ' ');
  return message;
}

// A Monte Carlo job of 50 samples (line 31), and a job that is not there: File > Open refuses
// them with its message, and so does the batch command, with exit 2 and no file written. The
// message follows the job's name, on standard error quiet or not (the program's own message
// before it when not quiet), and with --json as the one line {"ok":false,...}. The output
// folder, and the folder above it, that the run made for nothing are gone again.
TEST_F(TivenBatchTest, ARefusedJobGivesOpensMessageAfterItsNameAndExit2) {
  const fs::path corrupt = Job("notch_s355_mcs.ins", "\r\n 2  200 ", "\r\n 2  50 ");
  const struct {
    const char* name;
    fs::path job;
    const char* says;  // a part of the message that tells the case
  } jobs[] = {{"line 31", corrupt, "Line 31"}, {"missing", folder_ / "missing.ins", "not found"}};
  for (const auto& c : jobs) {
    SCOPED_TRACE(c.name);
    const std::string message = OpenMessage(c.job);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    const std::string failure = c.job.string() + ": Opening an Existing Job: " + message;
    for (const char* mode : {"", "--quiet", "--json"}) {
      SCOPED_TRACE(mode);
      std::vector<std::string> args{c.job.filename().string(), "--out", "out/deeper"};
      if (*mode != '\0') args.push_back(mode);
      const BatchProcess run = RunTivenBatch(args, folder_);
      EXPECT_EQ(run.status, cb::kExitRefused);
      const std::string said = std::string(mode) != "--quiet"
                                   ? " Opening an Existing Job: " + message + "\n"
                                   : std::string();
      EXPECT_EQ(run.err, said + failure + "\n");
      EXPECT_EQ(run.out, std::string(mode) == "--json"
                             ? "{\"ok\":false,\"exitStatus\":2,\"message\":\"" + failure + "\"}\n"
                             : "");
      EXPECT_FALSE(fs::exists(folder_ / "out")) << "the folders made for the output stay";
    }
  }
  // A folder that was there stays, empty or not.
  fs::create_directory(folder_ / "kept");
  const BatchProcess run =
      RunTivenBatch({corrupt.filename().string(), "--out", "kept", "--quiet"}, folder_);
  EXPECT_EQ(run.status, cb::kExitRefused);
  EXPECT_TRUE(fs::is_directory(folder_ / "kept"));
}

// The scaling factors of a history job (line 18: k and its two limits) as the RSF box takes
// them on the history they scale: record 2 of the example database reaches 130 MPa, so the box
// takes k = 76 (76 x 130 = 9880) and refuses 77 (10010 >= 10000), either sign, and so do File >
// Open (which leaves the records as they were) and the batch command, with exit 2 and the
// reader's words naming the line, the factor and its value. The job is the history example run
// deterministic.
TEST_F(TivenBatchTest, AScalingFactorThatTakesTheHistoryPast10000IsRefusedOnOpening) {
  for (const char* name : {"zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name,
                  fs::copy_options::overwrite_existing);
  }
  const std::string simulated = "\r\n 2  200  0  1  .999  1E+30  1  0 \r\n";
  const std::string single = "\r\n 1  200  0  1  .999  1E+30  1  0 \r\n";
  struct PanelsThatTakeTheRecord final : shell::OpenJobHooks {
    void SelectMaterialSet(State&, rt::Prompter&) override {}
    bool SelectLoadingRecord(State& state, std::int16_t record, rt::Prompter& p) override {
      return shell::TakeLoadingRecord(state, record, p).taken;
    }
  };
  const struct {
    const char* line18;
    const char* refused;  // the item and value named, or null: taken
  } cases[] = {{" 76  1  1 ", nullptr},
               {" -76  1  1 ", nullptr},
               {" 77  1  1 ", "scaling factor 77"},
               {" -77  1  1 ", "scaling factor -77"},
               {" 1  77  1 ", "first scaling-factor limit 77"},
               {" 1  1  77 ", "second scaling-factor limit 77"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line18);
    const std::string stem = "k" + std::to_string(n++);
    const fs::path job = Job("notch_history_mcs.ins", simulated, single);
    std::string text = FileText(job);
    const std::string unscaled = "\r\n 1  1  1 \r\n";
    ASSERT_NE(text.find(unscaled), std::string::npos);
    text.replace(text.find(unscaled), unscaled.size(), std::string("\r\n") + c.line18 + "\r\n");
    const fs::path named = folder_ / (stem + ".ins");
    std::ofstream(named, std::ios::binary | std::ios::trunc) << text;

    State state;
    const std::string untouched = databases::JobText(state);
    rt::ScriptedPrompter prompter;
    PanelsThatTakeTheRecord panels;
    const shell::OpenJobStatus opened = shell::OpenJobFile(named, state, prompter, panels);
    const BatchProcess run =
        RunTivenBatch({named.filename().string(), "--out", stem, "--json", "--quiet"}, folder_);
    if (c.refused == nullptr) {
      // Opened; at 76 x 130 MPa the run itself stops at Calculate's gross-yielding warning.
      EXPECT_EQ(opened, shell::OpenJobStatus::kOpened);
      EXPECT_EQ(run.out.find("Opening an Existing Job"), std::string::npos) << run.out;
      continue;
    }
    const std::string words = std::string("Line 18: ") + c.refused +
                              ": Sorry, Data Incorrect! (|RSF| to big)";
    EXPECT_EQ(opened, shell::OpenJobStatus::kRefused);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_NE(prompter.asked()[0].text.find(words), std::string::npos) << prompter.asked()[0].text;
    EXPECT_EQ(databases::JobText(state), untouched) << "a refused job changed the records";
    EXPECT_EQ(run.status, cb::kExitRefused) << run.out;
    EXPECT_NE(run.out.find(words), std::string::npos) << run.out;
  }
}

// An output folder without write permission: exit 3 with the reason, the summary of an earlier
// run whole (run as "nobody" when the test runs as root, for whom permissions do not hold).
// An output folder whose place is taken by a file: exit 3, whoever runs it, the reason also as
// the JSON line of a failure.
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
      RunTivenBatch({job.filename().string(), "--out", "plain/out", "--json"}, folder_);
  EXPECT_EQ(under.status, cb::kExitUnwritable) << under.err;
  EXPECT_EQ(under.err.rfind("Can't make the output folder ", 0), 0u) << under.err;
  EXPECT_EQ(under.out, "{\"ok\":false,\"exitStatus\":3,\"message\":\"" +
                           under.err.substr(0, under.err.size() - 1) + "\"}\n");
  EXPECT_EQ(FileText(folder_ / "plain"), old);
}

// The names of the files in `folder`, sorted.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The largest file a child started meanwhile may write, as on a disk that fills up: the soft
// RLIMIT_FSIZE of this process, which the child inherits, lowered, and SIGXFSZ ignored, which the
// child inherits across exec too, so that a write past the limit fails with EFBIG ("Disk full")
// instead of ending the process. Both are put back afterwards; this process writes no file
// meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min(bytes, saved_.rlim_max);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*handler_)(int) = SIG_DFL;
};

// The JSON line of a failure, written out.
std::string JsonFailureLine(int status, const std::string& message) {
  return "{\"ok\":false,\"exitStatus\":" + std::to_string(status) + ",\"message\":\"" + message +
         "\"}\n";
}

// A file the run cannot write to the end, as on a full disk: exit 3 with the file named, on
// standard error under --quiet and as the JSON line; the files of an earlier run whole, and
// no other file (no temporary one) in the folder. Before, a results file that could not be
// closed gave exit 0 and the line of a result, one that failed while the samples ran exit 2,
// and neither the summary nor the control output was named.
TEST_F(TivenBatchTest, AFileThatCannotBeWrittenGivesExit3NamingItAndKeepsTheOldFiles) {
  // Control Output "to File ..." (the last code of line 3).
  fs::rename(Job("notch_s355.ins", kSingleCaseLine, kControlToFileLine),
             folder_ / "control.ins");
  Job("notch_s355.ins");
  Job("notch_s355_mcs.ins");
  const struct {
    const char* name;
    std::string job;
    std::vector<std::string> samples;
    rlim_t limit;  // bytes
    std::string unwritten;
  } cases[] = {
      // 200 lives of about 2.7 kB: written when the file is closed.
      {"results file, closed", "notch_s355_mcs.ins", {}, 2048, "zp2pl.res"},
      // 10000 lives of about 120 kB: the first 64 kB written while the samples run.
      {"results file, while the samples run", "notch_s355_mcs.ins", {"--samples", "10000"}, 30000,
       "zp2pl.res"},
      // A summary of about 1.5 kB.
      {"summary", "notch_s355.ins", {}, 1000, "notch_s355.txt"},
      // A control output of about 2.1 kB, before the summary.
      {"control output", "control.ins", {}, 1800, "control_control.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = folder_ / "out";
    fs::remove_all(out);
    fs::create_directory(out);
    const std::string stem = fs::path(c.job).stem().string();
    const std::vector<std::string> old{stem + ".txt", stem + "_control.txt", "zp2pl.res"};
    for (const std::string& name : old) std::ofstream(out / name) << "of an earlier run: " << name;
    std::vector<std::string> args{c.job, "--out", "out", "--quiet", "--json", "--seed", "3"};
    args.insert(args.end(), c.samples.begin(), c.samples.end());
    BatchProcess run;
    {
      const FileSizeLimit full(c.limit);
      run = RunTivenBatch(args, folder_);
    }
    EXPECT_EQ(run.status, cb::kExitUnwritable) << run.err;
    const std::string message = "Can't write " + (out / c.unwritten).string() + ": Disk full";
    EXPECT_EQ(run.err, message + "\n");
    EXPECT_EQ(run.out, JsonFailureLine(cb::kExitUnwritable, message));
    EXPECT_EQ(FileNames(out), (std::vector<std::string>{old[0], old[1], old[2]}));
    for (const std::string& name : old) {
      EXPECT_EQ(FileText(out / name), "of an earlier run: " + name) << name;
    }
  }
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
// its temporary file, in the run's staging folder), at the reference sample: the drawn samples then run (a pace, not a timed
// assertion). `written`: only once that file holds the first lives written out (64 kB, some
// thousand samples finished), which a run on one process writes while its samples run.
void SignalOnceTheSamplesRun(pid_t pid, const fs::path& out, int signal, bool written = false) {
  const auto opened = [&] {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(out, ec)) {
      if (entry.path().filename().string().rfind("zp2pl.res", 0) == 0 &&
          (!written || entry.file_size(ec) > 0)) {
        return true;
      }
    }
    return false;
  };
  for (int i = 0; i < 6000 && !opened(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, signal);
}

// The results file of a run of `requested` samples (seed 3) stopped in `out`: a file of its
// own, its N the samples finished (not the N requested), the lives sorted, then To, and no
// summary; a complete run of as many samples (at least 100, the smallest run) with the same seed
// writes the same file byte for byte, or, with fewer than 100 finished, holds the finished lives
// among its own. (Before, the file kept the N requested and the lives in the order drawn.)
void TivenBatchTest::ExpectTheLivesOfAFullRun(const fs::path& job, const fs::path& out,
                                              const std::string& requested) {
  EXPECT_FALSE(fs::exists(out / (job.stem().string() + ".txt")));
  const std::string stopped = FileText(out / "zp2pl.res");
  double unused = 0;
  EXPECT_TRUE(Lives(stopped, requested, unused).empty())
      << "the file announces the samples requested";
  // Line 16 of the sorted layout: N, cycles per block, block duration.
  std::istringstream header(stopped);
  std::string line;
  for (int i = 0; i < 16; ++i) std::getline(header, line);
  std::string count;
  std::istringstream(line) >> count;
  double brokenTo = 0;
  std::vector<double> finished = Lives(stopped, count, brokenTo);
  ASSERT_GT(finished.size(), 1u);
  ASSERT_LT(finished.size(), std::stoul(requested));
  EXPECT_EQ(std::to_string(finished.size()), count);
  EXPECT_TRUE(std::is_sorted(finished.begin(), finished.end())) << "the lives are not sorted";

  const std::string n = std::to_string(std::max<std::size_t>(finished.size(), 100));
  const BatchProcess full = RunTivenBatch(
      {job.filename().string(), "--out", "full", "--samples", n, "--seed", "3", "--quiet"},
      folder_);
  ASSERT_EQ(full.status, cb::kExitDone) << full.err;
  EXPECT_NE(full.out.find("n = " + n + ","), std::string::npos) << full.out;
  const std::string complete = FileText(folder_ / "full" / "zp2pl.res");
  if (n == count) {
    EXPECT_TRUE(stopped == complete) << "not the file of a complete run of the finished samples";
    return;
  }
  double fullTo = 0;
  std::vector<double> all = Lives(complete, n, fullTo);
  EXPECT_TRUE(std::includes(all.begin(), all.end(), finished.begin(), finished.end()));
  EXPECT_EQ(brokenTo, fullTo);
}

// SIGINT while the samples run: exit 130 with the message, also as the JSON line of a run
// without its result, and the file holds the samples finished as Break leaves them. The
// summary of the last run, which the shorter results file has replaced, is gone (before, it
// stayed beside it).
TEST_F(TivenBatchTest, SigintStopsTheRunAsBreakAndKeepsTheFinishedSamples) {
  const fs::path job = Job("notch_s355_mcs.ins");
  fs::create_directory(folder_ / "out");
  std::ofstream(folder_ / "out" / "notch_s355_mcs.txt") << "the summary of an earlier run";
  const BatchProcess broken = RunTivenBatch(
      {job.filename().string(), "--out", "out", "--samples", "100000000", "--seed", "3", "--json"},
      folder_, 0,
      [&](pid_t pid) { SignalOnceTheSamplesRun(pid, folder_ / "out", SIGINT, true); });
  ASSERT_EQ(broken.status, cb::kExitInterrupted) << broken.err;
  const std::string stopped = "Stopped: the finished samples are written.";
  EXPECT_NE(broken.err.find(stopped), std::string::npos) << broken.err;
  EXPECT_EQ(broken.out, JsonFailureLine(cb::kExitInterrupted, stopped));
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

// A Monte Carlo run that fails: exit 2 with the job's name and the simulation's message, on
// standard error and as the JSON line; the results file and the summary of the last run whole
// (before, the run wrote the header alone, or the lives before the draw and To, in place of the
// last run's file, and printed no JSON line).
TEST_F(TivenBatchTest, AMonteCarloRunThatFailsKeepsTheLastRunsFiles) {
  // Line 27, the random Kt: not random, or drawn by multipliers between 2 and 3 of a normal
  // distribution of mean 1 and C.O.V. 0.05, which no draw reaches.
  const std::string randomKt = "\r\n 1  .05  .8  1.2  1  .05 \r\n";
  const struct {
    const char* name;
    std::string kt;
    std::string message;
  } cases[] = {
      {"no random variable", "\r\n 0  .05  .8  1.2  1  .05 \r\n",
       "Sorry, Insufficient number of random variables."},
      {"no draw within the limits", "\r\n 1  .05  2  3  1  .05 \r\n",
       "Sorry, no value of the random variable Kt lies within its limits 2 and 3."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path job = Job("notch_s355_mcs.ins", randomKt, c.kt);
    const fs::path out = folder_ / "out";
    fs::remove_all(out);
    fs::create_directory(out);
    const std::vector<std::string> old{"notch_s355_mcs.txt", "zp2pl.res"};
    for (const std::string& name : old) std::ofstream(out / name) << "of an earlier run: " << name;
    const BatchProcess run =
        RunTivenBatch({job.filename().string(), "--out", "out", "--json", "--seed", "3"}, folder_);
    EXPECT_EQ(run.status, cb::kExitRefused) << run.err;
    const std::string failure = job.string() + ": " + c.message;
    EXPECT_EQ(run.err, "MCS Simulation: " + c.message + "\n" + failure + "\n");
    EXPECT_EQ(run.out, JsonFailureLine(cb::kExitRefused, failure));
    EXPECT_EQ(FileNames(out), old);
    for (const std::string& name : old) {
      EXPECT_EQ(FileText(out / name), "of an earlier run: " + name) << name;
    }
  }
}

// The raw text of the value of `key` in the JSON line `line`, from `from` on: a number or a
// literal, or a text with its quotes; "absent" when the line has no such key.
std::string JsonField(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag, from);
  if (at == std::string::npos) return "absent";
  const std::size_t begin = at + tag.size();
  std::size_t end = begin;
  if (line[begin] == '"') {
    end = line.find('"', begin + 1) + 1;
  } else {
    while (end < line.size() && line[end] != ',' && line[end] != '}' && line[end] != ']') ++end;
  }
  return line.substr(begin, end - begin);
}

// The fewest significant digits in which `v` reads back as the same float, found digit by
// digit (9 always do).
int FewestDigits(float v) {
  for (int digits = 1; digits < 9; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) return digits;
  }
  return 9;
}

// The significant digits of a number's text: the digits before its exponent, without the zeros
// before the first other digit and after the last.
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// `text` is the shortest text of the float `v`: it reads back as `v`, in as few significant
// digits as any text can.
void ExpectShortestText(const std::string& text, float v) {
  EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  EXPECT_EQ(SignificantDigits(text), FewestDigits(v)) << text;
}

TEST(TivenBatchJson, AFloatIsItsShortestText) {
  const struct {
    float value;
    const char* text;
  } rows[] = {{3.9f, "3.9"},           {4.0f, "4"},     {0.1f, "0.1"},  {-2.5f, "-2.5"},
              {13467.329f, "13467.329"}, {2.5e-7f, "2.5e-07"}, {7.13e15f, "7.13e+15"},
              {1e30f, "null"},          {2e30f, "null"}, {INFINITY, "null"}, {NAN, "null"}};
  for (const auto& row : rows) {
    EXPECT_EQ(JsonFloat(row.value), row.text) << row.value;
  }
  // 4 - 0.1 - 0.1 in single precision lies next to 3.8, not on it: its own shortest text.
  const float twoSteps = 4.0f - 0.1f - 0.1f;
  EXPECT_NE(twoSteps, 3.8f);
  EXPECT_EQ(JsonFloat(twoSteps), "3.8000002");
}

// A master curve over Kt from 4 down to 2, and over the range from 400 down to 200 MPa, in 20
// steps: the JSON line of the result names the parameter and its unit (Kt none, the range the
// loading's) and gives every point as the float the sweep holds, each in the shortest text that
// reads back as that float; each point is the float nearest its decimal value 4 - 0.1 i (3.8,
// not the 3.8000002 of a sum of float steps). The point of the range 300 MPa has the life of
// the single case, whose range that is.
TEST_F(TivenBatchTest, AMasterCurvesJsonGivesEachFloatAsItIs) {
  const fs::path single = Job("notch_s355.ins");
  const BatchProcess one =
      RunTivenBatch({single.filename().string(), "--out", "out", "--json", "--quiet"}, folder_);
  ASSERT_EQ(one.status, cb::kExitDone) << one.err;
  const struct {
    const char* parameter;
    const char* unit;
    const char* line3;        // master curve, its varied parameter
    std::string from, to;     // the line of the range of that parameter
    float first, last;
    const char* second;       // the text of the second point
  } cases[] = {
      {"Kt", "", " 2  2  3  1  1  1  1  1  0 \r\n", "\r\n 3  3  3  0  10  .1 \r\n",
       "\r\n 4  2  4  0  10  .1 \r\n", 4.0f, 2.0f, "3.9"},
      {"range", "[MPa]", " 2  1  3  1  1  1  1  1  0 \r\n",
       "\r\n 300  300  0  300  300  2  2 \r\n", "\r\n 300  300  0  200  400  2  2 \r\n", 400.0f,
       200.0f, "390"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    const fs::path job = Job("notch_s355.ins", kSingleCaseLine, c.line3);
    std::string text = FileText(job);
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    std::ofstream(job, std::ios::binary | std::ios::trunc) << text;

    const BatchProcess run =
        RunTivenBatch({job.filename().string(), "--out", "out", "--json", "--quiet"}, folder_);
    ASSERT_EQ(run.status, cb::kExitDone) << run.err;
    EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << run.out;
    EXPECT_EQ(JsonField(run.out, "case"), "\"master-curve\"");
    EXPECT_EQ(JsonField(run.out, "parameter"), "\"" + std::string(c.parameter) + "\"");
    EXPECT_EQ(JsonField(run.out, "parameterUnit"), "\"" + std::string(c.unit) + "\"");
    const double step = (static_cast<double>(c.last) - c.first) / 20.0;
    std::size_t at = run.out.find("\"points\":[");
    ASSERT_NE(at, std::string::npos) << run.out;
    for (int i = 1; i <= 21; ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      at = run.out.find("{\"parameter\":", at);
      ASSERT_NE(at, std::string::npos);
      const std::string parameter = JsonField(run.out, "parameter", at);
      const float value = static_cast<float>(c.first + step * (i - 1));
      ExpectShortestText(parameter, value);
      EXPECT_LE(SignificantDigits(parameter), 3) << "a point off its decimal value";
      if (i == 2) {
        EXPECT_EQ(parameter, c.second);
      }
      const std::string life = JsonField(run.out, "lifeBlocks", at);
      ExpectShortestText(life, std::strtof(life.c_str(), nullptr));
      if (parameter == "300") {
        EXPECT_EQ(life, JsonField(one.out, "lifeBlocks"));
      }
      ++at;
    }
    EXPECT_EQ(run.out.find("{\"parameter\":", at), std::string::npos) << "more than 21 points";
  }
}

// The mean of `lives` and their standard deviation (of the lives themselves, over N).
std::pair<double, double> MeanAndDeviation(const std::vector<double>& lives) {
  double sum = 0;
  for (const double life : lives) sum += life;
  const double mean = sum / static_cast<double>(lives.size());
  double squares = 0;
  for (const double life : lives) squares += (life - mean) * (life - mean);
  return {mean, std::sqrt(squares / static_cast<double>(lives.size()))};
}

// --set over the deterministic example (a nominal single case, Kt 3, 300 MPa about a zero
// mean): a setting gives the life of the same job saved with the value typed into its box
// (line 17: Kt and its limits; line 16: the range and its limits), and another life than the
// job's; a later setting of a name stands over an earlier one.
TEST_F(TivenBatchTest, SetGivesTheLifeOfTheJobSavedWithTheValue) {
  const fs::path job = Job("notch_s355.ins");
  const std::string text = FileText(job);
  const struct {
    const char* name;
    std::vector<std::string> sets;
    const char* line;     // the job's line as the box leaves it
    const char* becomes;
  } cases[] = {
      {"kt", {"Kt=2"}, " 3  3  3  0  10  .1 ", " 2  3  2  0  10  .1 "},
      {"range", {"dS=9", "dS=250"}, " 300  300  0  300  300  2  2 ", " 300  250  0  300  250  2  2 "},
  };
  const auto life = [&](const std::vector<std::string>& args) {
    const BatchProcess run = RunTivenBatch(args, folder_);
    EXPECT_EQ(run.status, cb::kExitDone) << run.err;
    return JsonField(run.out, "lifeBlocks");
  };
  const std::string saved = life({job.filename().string(), "--out", "saved", "--json"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string typed = text;
    const std::size_t at = typed.find(std::string("\r\n") + c.line + "\r\n");
    ASSERT_NE(at, std::string::npos);
    typed.replace(at + 2, std::string(c.line).size(), c.becomes);
    const fs::path typedJob = folder_ / (std::string(c.name) + ".ins");
    std::ofstream(typedJob, std::ios::binary | std::ios::trunc) << typed;
    std::vector<std::string> args{job.filename().string(), "--out", c.name, "--json"};
    for (const std::string& set : c.sets) {
      args.push_back("--set");
      args.push_back(set);
    }
    const std::string set = life(args);
    EXPECT_EQ(set, life({typedJob.filename().string(), "--out", std::string(c.name) + "Typed",
                         "--json"}));
    EXPECT_NE(set, saved);
  }
}

// A value the field's box refuses is a refused job (exit 2: the job named, then the box's
// condition); a name the job has no field of, or a setting that is not NAME=VALUE, a wrong
// command line (exit 1). --list-fields gives a line a field, name, value and unit, after any
// --set, and makes no output folder.
TEST_F(TivenBatchTest, SetIsTakenAsTheBoxTakesItAndListFieldsGivesTheFields) {
  const fs::path job = Job("notch_s355_mcs.ins");
  const struct {
    const char* set;
    int status;
    std::string says;
  } cases[] = {
      {"Kt=25", cb::kExitRefused, job.string() + ": --set Kt 25: Sorry, Data Incorrect! (Kt > 20)"},
      {"E=9999", cb::kExitRefused, job.string() + ": --set E 9999: Sorry, Data Incorrect! (E <10000)"},
      {"C=1", cb::kExitUsage, "--set: the job has no field C (its fields: Kt, Sr, dS, mean, Sf', b, "
                              "ef', c, K', n', E, samples, seed)"},
      {"Kt=", cb::kExitUsage, "tiven-batch: --set Kt: \"\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const BatchProcess run =
        RunTivenBatch({job.filename().string(), "--out", "out", "--set", c.set}, folder_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "out" / "notch_s355_mcs.txt"));
  }
  const BatchProcess list = RunTivenBatch(
      {job.filename().string(), "--out", "listed", "--list-fields", "--set", "Sf'=800"}, folder_);
  ASSERT_EQ(list.status, cb::kExitDone) << list.err;
  const std::vector<std::string> expected{
      "Kt       3               [-]",   "Sr       0               [MPa]",
      "dS       300             [MPa]", "mean     0               [MPa]",
      "Sf'      800             [MPa]", "b        -.087           [-]",
      "ef'      .59             [-]",   "c        -.58            [-]",
      "K'       841.5           [MPa]", "n'       .15             [-]",
      "E        206000          [MPa]", "samples  200             [-]",
      "seed     0               [-]"};
  std::istringstream lines(list.out);
  std::string line;
  for (const std::string& begins : expected) {
    ASSERT_TRUE(std::getline(lines, line)) << list.out;
    EXPECT_EQ(line.rfind(begins, 0), 0u) << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a line more: " << line;
  EXPECT_FALSE(fs::exists(folder_ / "listed")) << "the list made the output folder";
}

// The strain-input example (a local strain of 4000 microstrain range about a zero mean at the
// notch of S355, held as 824 MPa = strain x E): its loading fields are listed and set in
// microstrain, the unit of its boxes, and E set keeps the strain as the E box keeps it. The
// lives against the strain-life equation bisected here (eps_a = Sf'/E (2N)^b + ef' (2N)^c;
// Sf' 765 MPa, b -0.087, ef' 0.59, c -0.58), which a local strain given at a zero mean takes
// as such: within 1 % (the curve's tabulated walk).
TEST_F(TivenBatchTest, AStrainLoadingIsSetInMicrostrain) {
  const fs::path job = Job("notch_strain.ins");
  const auto strainLife = [](double ea, double e) {
    double lo = 0, hi = 20;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      const double reversals = std::pow(10.0, mid);
      const double at = 765.0 / e * std::pow(reversals, -0.087) + 0.59 * std::pow(reversals, -0.58);
      (at > ea ? lo : hi) = mid;
    }
    return std::pow(10.0, lo) / 2;
  };
  const BatchProcess list = RunTivenBatch({job.filename().string(), "--list-fields"}, folder_);
  ASSERT_EQ(list.status, cb::kExitDone) << list.err;
  EXPECT_NE(list.out.find("dS       4000            [microstrain]"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("mean     0               [microstrain]"), std::string::npos) << list.out;
  const auto cycles = [&](const std::vector<std::string>& sets) {
    std::vector<std::string> args{job.filename().string(), "--out", "out", "--json"};
    for (const std::string& set : sets) {
      args.push_back("--set");
      args.push_back(set);
    }
    const BatchProcess run = RunTivenBatch(args, folder_);
    EXPECT_EQ(run.status, cb::kExitDone) << run.err;
    return std::strtod(JsonField(run.out, "lifeCycles").c_str(), nullptr);
  };
  // The job's own range set by name: the file's 824 MPa is 4000 microstrain to a single's
  // rounding (4000 over the factor 4.854369 is held as 824 or its neighbour single).
  const double saved = cycles({});
  EXPECT_NEAR(cycles({"dS=4000"}), saved, saved * 1e-6);
  const struct {
    std::vector<std::string> sets;
    double strainAmplitude, modulus;
  } cases[] = {
      {{}, 0.002, 206000},
      {{"dS=3000"}, 0.0015, 206000},
      {{"dS=5000", "mean=0"}, 0.0025, 206000},
      {{"E=200000"}, 0.002, 200000},              // the strain kept under the new E
      {{"E=200000", "dS=3000"}, 0.0015, 200000},  // microstrain after the new E
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sets.empty() ? std::string("as saved") : c.sets.back());
    const double expected = strainLife(c.strainAmplitude, c.modulus);
    EXPECT_NEAR(cycles(c.sets), expected, 0.01 * expected);
  }
}

// One problem, one life: the reference life of a Monte Carlo run (its sample 0, the nominal
// values) is the life of the same job run deterministic, under every mean-stress model, for the
// history example (a flight history, the full analysis of a history) and for the same history on
// a sharper notch (Kt 4, its Kt normal with a C.O.V. of 0.1) in a stronger, less ductile steel,
// where short cycles in compression make the mean-stress models differ most. The results file
// holds To in single precision: the two agree to its rounding.
TEST_F(TivenBatchTest, TheReferenceLifeOfASimulationIsTheDeterministicLife) {
  struct Notch {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // text of the example -> the case's
  };
  const std::vector<Notch> notches = {
      {"example: S355, Kt 3", {}},
      {"steel of Sf' 948 MPa, Kt 4 with C.O.V. 0.1",
       {{" 765 -.087  .59 -.58  841.5  .15 ", " 948 -.092  .26 -.445  1258  .208 "},
        {" 206000  331.3  2000000000  .3 -.087 ", " 202000  300  2000000000  .3 -.092 "},
        {" 3  3  3  0  10  .1 ", " 4  4  4  0  10  .1 "},
        {" 1  .05  .8  1.2  1  .05 ", " 1  .1  .6  1.4  1  .1 "}}},
  };
  for (const Notch& notch : notches) {
    for (const char model : {'1', '2', '3', '4'}) {
      SCOPED_TRACE(std::string(notch.name) + ", mean-stress model " + model);
      const std::string line3 = std::string("\r\n 1  1  1  1  1  ") + model + "  1  1  0 \r\n";
      const fs::path mcs =
          Job("notch_history_mcs.ins", "\r\n 1  1  1  1  1  1  1  1  0 \r\n", line3);
      for (const char* name : {"zebdt.dat", "zebhs.2"}) {
        fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name,
                      fs::copy_options::overwrite_existing);
      }
      std::string text = FileText(mcs);
      for (const auto& [from, to] : notch.edits) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
      }
      std::ofstream(mcs, std::ios::binary | std::ios::trunc) << text;
      const fs::path det = folder_ / "deterministic.ins";
      const std::string simulated = "\r\n 2  200  0  1  .999  1E+30  1  0 \r\n";
      const std::size_t at = text.find(simulated);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, simulated.size(), "\r\n 1  200  0  1  .999  1E+30  1  0 \r\n");
      std::ofstream(det, std::ios::binary | std::ios::trunc) << text;

      const BatchProcess simulation = RunTivenBatch(
          {mcs.filename().string(), "--out", "mcs", "--json", "--quiet", "--seed", "3"}, folder_);
      ASSERT_EQ(simulation.status, cb::kExitDone) << simulation.err;
      const BatchProcess single =
          RunTivenBatch({det.filename().string(), "--out", "det", "--json", "--quiet"}, folder_);
      ASSERT_EQ(single.status, cb::kExitDone) << single.err;
      EXPECT_EQ(JsonField(simulation.out, "referenceUnit"), "\"[blk]\"");
      const double reference = std::stod(JsonField(simulation.out, "reference"));
      const double life = std::stod(JsonField(single.out, "lifeBlocks"));
      ASSERT_GT(life, 0);
      EXPECT_NEAR(reference / life, 1.0, 2e-7) << "reference " << reference << ", deterministic "
                                                 << life << " blocks";
    }
  }
}

// A Monte Carlo run of 200 samples of a constant amplitude (a block is one cycle): the JSON line
// begins {"ok":true, and gives the mean and the standard deviation of the 200 lives of the
// results file, in cycles and labelled so, and the page's readout without a fit: Pf = 1/200 (the
// target reliability 1 - 1/N of a run of N = 200) and the life at it, the smallest life. The
// history job, whose lives are shown in hours, gives them in hours: a block of record 2 of the
// example database lasts 90 minutes, 1.5 h. A deterministic job's line begins {"ok":true, too,
// its life in cycles the life in blocks.
TEST_F(TivenBatchTest, TheJsonLineOfAResultGivesEveryValueWithItsUnit) {
  const fs::path mcs = Job("notch_s355_mcs.ins");
  const BatchProcess run = RunTivenBatch(
      {mcs.filename().string(), "--out", "out", "--json", "--quiet", "--seed", "3"}, folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << run.out;
  double to = 0;
  const std::vector<double> lives = Lives(FileText(folder_ / "out" / "zp2pl.res"), "200", to);
  ASSERT_EQ(lives.size(), 200u);
  const auto [mean, deviation] = MeanAndDeviation(lives);
  EXPECT_EQ(JsonField(run.out, "evaluated"), "true");
  EXPECT_NEAR(std::stod(JsonField(run.out, "mean")), mean, 1e-7 * mean);
  EXPECT_EQ(JsonField(run.out, "meanUnit"), "\"[cyc]\"");
  EXPECT_NEAR(std::stod(JsonField(run.out, "standardDeviation")), deviation, 1e-7 * deviation);
  EXPECT_EQ(JsonField(run.out, "standardDeviationUnit"), "\"[cyc]\"");
  ExpectShortestText(JsonField(run.out, "reference"), static_cast<float>(to));
  EXPECT_EQ(JsonField(run.out, "referenceUnit"), "\"[blk]\"");
  EXPECT_EQ(JsonField(run.out, "sampleUnit"), "\"[blk]\"");
  EXPECT_EQ(std::stod(JsonField(run.out, "pf")), 0.005);
  ExpectShortestText(JsonField(run.out, "value"),
                     static_cast<float>(*std::min_element(lives.begin(), lives.end())));
  EXPECT_EQ(JsonField(run.out, "unit"), "\"[cyc]\"");

  const fs::path history = HistoryJob();
  const BatchProcess hours = RunTivenBatch({history.filename().string(), "--out", "hours",
                                            "--json", "--quiet", "--seed", "3", "--samples", "100"},
                                           folder_);
  ASSERT_EQ(hours.status, cb::kExitDone) << hours.err;
  const std::vector<double> blocks = Lives(FileText(folder_ / "hours" / "zp2pl.res"), "100", to);
  ASSERT_EQ(blocks.size(), 100u);
  const auto [meanBlocks, deviationBlocks] = MeanAndDeviation(blocks);
  EXPECT_NEAR(std::stod(JsonField(hours.out, "mean")), 1.5 * meanBlocks, 1.5e-7 * meanBlocks);
  EXPECT_EQ(JsonField(hours.out, "meanUnit"), "\"[h]\"");
  EXPECT_NEAR(std::stod(JsonField(hours.out, "standardDeviation")), 1.5 * deviationBlocks,
              1.5e-7 * deviationBlocks);
  EXPECT_EQ(JsonField(hours.out, "standardDeviationUnit"), "\"[h]\"");
  const auto smallest = static_cast<float>(*std::min_element(blocks.begin(), blocks.end()));
  ExpectShortestText(JsonField(hours.out, "value"),
                     static_cast<float>(1.5 * static_cast<double>(smallest)));
  EXPECT_EQ(JsonField(hours.out, "unit"), "\"[h]\"");

  const fs::path single = Job("notch_s355.ins");
  const BatchProcess one =
      RunTivenBatch({single.filename().string(), "--out", "out", "--json", "--quiet"}, folder_);
  ASSERT_EQ(one.status, cb::kExitDone) << one.err;
  EXPECT_EQ(one.out.rfind("{\"ok\":true,", 0), 0u) << one.out;
  const std::string cycles = JsonField(one.out, "lifeCycles");
  ExpectShortestText(cycles, std::strtof(cycles.c_str(), nullptr));
  EXPECT_EQ(JsonField(one.out, "lifeBlocks"), cycles);
  EXPECT_EQ(JsonField(one.out, "life"), cycles);
  EXPECT_EQ(JsonField(one.out, "lifeUnit"), "\"[cyc]\"");
  EXPECT_EQ(JsonField(one.out, "lifeHours"), "null");
}

// A Monte Carlo run whose every sample runs out (a range of 20 MPa below the fatigue limit,
// which the job no longer neglects) is a result: exit 0, n = 200 run-outs, nothing evaluated (no
// mean, no unit, no readout); the results file of this run has replaced the last run's, which
// no summary describes any longer: the last run's summary is gone (before, it stayed, and the
// line gave a mean of 0 in blocks).
TEST_F(TivenBatchTest, ARunOfRunOutsIsAResultWithoutASummary) {
  const fs::path job = Job("notch_s355_mcs.ins", "\r\n 300  300  0  300  300  2  2 \r\n",
                           "\r\n 20  20  0  20  20  2  2 \r\n");
  std::string text = FileText(job);
  const std::string neglect = "\r\n 0  1  1  1  0 \r\n";  // Random Start, Neglect the F.L., ...
  ASSERT_NE(text.find(neglect), std::string::npos);
  text.replace(text.find(neglect), neglect.size(), "\r\n 0  0  0  1  0 \r\n");
  std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
  fs::create_directory(folder_ / "out");
  std::ofstream(folder_ / "out" / "notch_s355_mcs.txt") << "the summary of an earlier run";

  const BatchProcess run =
      RunTivenBatch({job.filename().string(), "--out", "out", "--json", "--quiet"}, folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << run.out;
  EXPECT_EQ(JsonField(run.out, "n"), "200");
  EXPECT_EQ(JsonField(run.out, "runOuts"), "200");
  EXPECT_EQ(JsonField(run.out, "evaluated"), "false");
  for (const char* key : {"mean", "meanUnit", "standardDeviation", "standardDeviationUnit"}) {
    EXPECT_EQ(JsonField(run.out, key), "null") << key;
  }
  EXPECT_NE(run.out.find("\"readouts\":[]"), std::string::npos) << run.out;
  EXPECT_EQ(FileNames(folder_ / "out"), std::vector<std::string>{"zp2pl.res"});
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

// The history job of 100 samples split over three processes run one after the other, 2, 1 and
// then 0: each hands over the lives of its own samples only (sample s to process (99 - s) mod 3:
// 33 each of samples 1 to 99), together the lives of the run on one process; the later
// processes write and print nothing; process 0 writes the files and prints the line of
// the run on one process; every process makes the same collective calls, one gather.
TEST_F(TivenBatchTest, ASplitRunHandsEachProcessItsOwnSamples) {
  const fs::path job = HistoryJob();
  // The job's loading database is found in the current folder, as under the command.
  const fs::path started = fs::current_path();
  fs::current_path(folder_);
  BatchOptions options;
  options.job = job;
  options.samples = 100;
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
  const std::size_t own[] = {33, 33, 33};
  std::vector<double> handedLives;
  for (std::size_t p = 0; p < 3; ++p) {
    const common::parallel::ShareOutcome& o = handed[p];
    EXPECT_EQ(o.firstUnfinished, 100) << p;
    // Each sample's life and the table scale it started from and left.
    ASSERT_EQ(o.values.size(), 3 * own[p]) << p;
    for (std::size_t k = 0; k < own[p]; ++k) handedLives.push_back(o.values[3 * k]);
  }
  double to = 0;
  const std::vector<double> lives = Lives(FileText(folder_ / "alone" / "zp2pl.res"), "100", to);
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

// The history job split over one, two and three processes of one thread (the samples after
// sample 0 dealt in chunks as the processes ask: of 100 samples one at a time, of 3000 some 15 at
// a time) writes the files of the run on one process, byte for byte: the results file and the
// summary of the evaluated run, and nothing else; process 0 alone prints the one line.
TEST_F(TivenMpiRunTest, OneTwoAndThreeProcessesWriteTheFilesOfOneProcess) {
  const fs::path job = HistoryJob();
  const auto args = [&](const char* samples) {
    return std::vector<std::string>{job.filename().string(), "--samples", samples, "--seed", "3",
                                    "--threads", "1", "--json", "--out"};
  };
  const std::vector<std::string> names{"notch_s355_mcs.txt", "zp2pl.res"};
  const struct {
    int processes;
    const char* samples;
  } cases[] = {{1, "100"}, {2, "100"}, {3, "100"}, {3, "3000"}};
  std::map<std::string, std::string> alonePrinted;  // by samples
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.processes) + " processes, " + c.samples + " samples");
    std::vector<std::string> alone = args(c.samples);
    alone.push_back(std::string("alone") + c.samples);
    if (alonePrinted.count(c.samples) == 0) {
      const BatchProcess one = RunTivenBatch(alone, folder_);
      ASSERT_EQ(one.status, cb::kExitDone) << one.err;
      EXPECT_NE(one.out.find(std::string("\"n\":") + c.samples + ","), std::string::npos)
          << one.out;
      EXPECT_EQ(FileNames(folder_ / alone.back()), names);
      alonePrinted[c.samples] = one.out;
    }
    std::vector<std::string> split = args(c.samples);
    split.push_back("np" + std::to_string(c.processes) + "_" + c.samples);
    const BatchProcess run = RunOn(c.processes, split);
    ASSERT_EQ(run.status, cb::kExitDone) << run.err;
    EXPECT_EQ(WithoutProcessorTime(run.out), WithoutProcessorTime(alonePrinted[c.samples]));
    EXPECT_EQ(FileNames(folder_ / split.back()), names);
    for (const std::string& name : names) {
      EXPECT_EQ(FileText(folder_ / split.back() / name), FileText(folder_ / alone.back() / name))
          << name << " differs from the run on one process";
    }
  }
  // The lives differ from one another: a file with a sample out of place would differ.
  double to = 0;
  const std::vector<double> lives =
      Lives(FileText(folder_ / "alone100" / "zp2pl.res"), "100", to);
  ASSERT_EQ(lives.size(), 100u);
  EXPECT_GT(std::set<double>(lives.begin(), lives.end()).size(), 70u);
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
  const fs::path job = Job("notch_s355.ins", kSingleCaseLine, kControlToFileLine);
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

// ---- --csv and --plots -----------------------------------------------------------------------

// The width and height of a PNG, from its IHDR chunk (bytes 16 to 23, big-endian).
std::pair<int, int> PngSize(const std::string& png) {
  const auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) |
           (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  return {at(16), at(20)};
}

// The Monte Carlo example: the table holds the lives of the results file (sorted by the
// evaluation) with their ranks; the results page is drawn as PNG, SVG and PDF.
TEST_F(TivenBatchTest, CsvHoldsTheResultsFilesLivesAndPlotsTheResultsPage) {
  const fs::path job = Job("notch_s355_mcs.ins");
  const BatchProcess run = RunTivenBatch({job.filename().string(), "--out", "out", "--samples",
                                          "100", "--csv", "tables", "--plots", "pictures"},
                                         folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  double to = 0;
  const std::vector<double> lives = Lives(FileText(folder_ / "out" / "zp2pl.res"), "100", to);
  ASSERT_EQ(lives.size(), 100u);
  const common::testing::CsvRead csv =
      common::testing::ReadCsv(folder_ / "tables" / "notch_s355_mcs_monte-carlo.csv");
  EXPECT_EQ(csv.error, "");
  ASSERT_GE(csv.header.size(), 3u);
  EXPECT_EQ(csv.header[0], "rank [-]");
  EXPECT_EQ(csv.header[1], "life [blocks]");
  EXPECT_EQ(csv.header[2], "median rank [-]");
  ASSERT_EQ(csv.rows.size(), lives.size());
  for (std::size_t i = 0; i < lives.size(); ++i) {
    EXPECT_EQ(csv.rows[i][0], static_cast<double>(i + 1));
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), static_cast<float>(lives[i])) << "rank " << i + 1;
    EXPECT_DOUBLE_EQ(csv.rows[i][2], (static_cast<double>(i) + 0.7) / 100.4);
  }
  const fs::path pictures = folder_ / "pictures";
  EXPECT_EQ(PngSize(FileText(pictures / "notch_s355_mcs_monte-carlo.png")),
            (std::pair<int, int>{800, 600}));
  EXPECT_NE(FileText(pictures / "notch_s355_mcs_monte-carlo.svg").find("<svg"), std::string::npos);
  EXPECT_EQ(FileText(pictures / "notch_s355_mcs_monte-carlo.pdf").substr(0, 5), "%PDF-");
}

// A master curve of Kt from 4 down to 2: the table holds the 21 points the --json line gives
// (each float as the shortest text that reads back as it, "3.9" the second), Kt without unit.
TEST_F(TivenBatchTest, CsvHoldsTheMasterCurvesPointsAndPlotsIt) {
  const fs::path job = Job("notch_s355.ins", kSingleCaseLine, " 2  2  3  1  1  1  1  1  0 \r\n");
  std::string text = FileText(job);
  const std::string from = "\r\n 3  3  3  0  10  .1 \r\n", to = "\r\n 4  2  4  0  10  .1 \r\n";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), to);
  std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
  const BatchProcess run = RunTivenBatch({job.filename().string(), "--out", "out", "--json",
                                          "--csv", "tables", "--plots", "pictures"},
                                         folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  const std::string stem = job.stem().string();
  const std::string csvText = FileText(folder_ / "tables" / (stem + "_master-curve.csv"));
  EXPECT_EQ(csvText.rfind("Kt [-],life [blocks]\r\n4,", 0), 0u) << csvText.substr(0, 60);
  EXPECT_NE(csvText.find("\r\n3.9,"), std::string::npos) << "the second Kt as the float it is";
  const common::testing::CsvRead csv =
      common::testing::ReadCsv(folder_ / "tables" / (stem + "_master-curve.csv"));
  EXPECT_EQ(csv.error, "");
  ASSERT_EQ(csv.rows.size(), 21u);
  std::size_t at = run.out.find("\"points\":[");
  ASSERT_NE(at, std::string::npos) << run.out;
  for (std::size_t i = 0; i < 21; ++i) {
    at = run.out.find("{\"parameter\":", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(static_cast<float>(csv.rows[i][0]), std::stof(JsonField(run.out, "parameter", at)))
        << "point " << i + 1;
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), std::stof(JsonField(run.out, "lifeBlocks", at)))
        << "point " << i + 1;
    ++at;
  }
  EXPECT_EQ(PngSize(FileText(folder_ / "pictures" / (stem + "_master-curve.png"))),
            (std::pair<int, int>{800, 600}));
}

// The single case: the damage of its one constant-amplitude class is the damage of a block,
// whose inverse is the life in blocks; the main window's quarter windows are drawn.
TEST_F(TivenBatchTest, CsvHoldsTheDamageOfABlockAndPlotsTheAnalysis) {
  const fs::path job = Job("notch_s355.ins");
  const BatchProcess run = RunTivenBatch(
      {job.filename().string(), "--out", "out", "--json", "--csv", "tables", "--plots", "pictures"},
      folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  const common::testing::CsvRead csv =
      common::testing::ReadCsv(folder_ / "tables" / "notch_s355_damage.csv");
  EXPECT_EQ(csv.error, "");
  EXPECT_EQ(csv.header,
            (std::vector<std::string>{"class [-]", "damage [-]", "cumulative damage [-]"}));
  ASSERT_FALSE(csv.rows.empty());
  const double blocks = std::stod(JsonField(run.out, "lifeBlocks"));
  EXPECT_NEAR(1.0 / csv.rows.back()[2], blocks, 1e-5 * blocks) << "Miner: life = 1 / D";
  EXPECT_EQ(PngSize(FileText(folder_ / "pictures" / "notch_s355_analysis.png")),
            (std::pair<int, int>{800, 600}));
}

}  // namespace
}  // namespace tiven::batch
