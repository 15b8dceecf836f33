// tiven-batch over damaged example jobs, as processes: every numeric item of the example jobs
// (examples/notch_s355.ins, a deterministic single case, and notch_s355_mcs.ins, a Monte Carlo
// run cut to the smallest run of 100 samples, whose lines 3 to 22 are the first job's: of it
// lines 23 to 32, the random data and the run) in turn replaced by 0, -1, 1E+30, letters and an
// empty item; then a job whose loading database is missing, one whose material database is
// missing, an output that cannot be written and SIGTERM in the middle of a run. Every run must
// end (a run still going after its guard is killed and reported) with one of the exit statuses
// the README names, and exit 0 only with its result: the JSON line of a life that is a number,
// and for the Monte Carlo job its results file written and its summary, unless the run says it
// was not evaluated (every sample the same life, or none a failure: the README's result
// without a summary). An infinite life is a
// result only where the changed value is one the input boxes take and the analysis gives no
// failure for it (the table kInfiniteLifeTaken says which and why).
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace cb = ::common::batch;
using cb::testing::FileText;

// Longer than any run of these jobs takes on a loaded machine; a run that goes on past it
// hangs.
constexpr auto kRunGuard = std::chrono::seconds(60);
constexpr int kRunsAtOnce = 4;

// The exit statuses of the README: done, a wrong command line, a refused job, an output that
// cannot be written, a run stopped by an error, stopped by a signal.
const std::set<int> kReadmeStatuses{cb::kExitDone,    cb::kExitUsage, cb::kExitRefused,
                                    cb::kExitUnwritable,  cb::kExitFailed, cb::kExitInterrupted};

// One numeric item of a job: its line (from 1), where it stands in the text, its text, and
// whether an item of the same line stands before it (its separator then takes one comma).
struct JobItem {
  int line = 0;
  std::size_t at = 0;
  std::size_t size = 0;
  std::string text;
  bool afterNumber = false;
};

// The numeric items of a job text: every blank-separated word outside double quotes.
std::vector<JobItem> NumericItems(const std::string& text) {
  std::vector<JobItem> items;
  int line = 1;
  bool afterNumber = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      afterNumber = false;
      ++i;
    } else if (c == '\r' || c == ' ') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] != '\n') afterNumber = false;
      ++i;
    } else if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      i = close == std::string::npos ? text.size() : close + 1;
      afterNumber = false;
    } else {
      std::size_t end = i;
      while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') ++end;
      items.push_back({line, i, end - i, text.substr(i, end - i), afterNumber});
      afterNumber = true;
      i = end;
    }
  }
  return items;
}

// The item replaced by `value`; an empty value is an empty item: a comma alone where the item
// begins its line (or follows a text), else a second comma after the one that ends the item
// before it.
std::string Mutated(const std::string& text, const JobItem& item, const std::string& value) {
  const std::string with = !value.empty() ? value : item.afterNumber ? ",," : ",";
  return text.substr(0, item.at) + with + text.substr(item.at + item.size);
}

struct JobRun {
  std::string name;                // what was changed, for the failure messages
  std::vector<std::string> args;  // after the command
  fs::path folder;
  std::function<void(pid_t)> whileRunning;  // e.g. a signal; empty: none
  pid_t pid = -1;
  int status = -1;
  bool hung = false;
  std::chrono::steady_clock::time_point started;
};

pid_t Start(const fs::path& exe, JobRun& run) {
  std::vector<std::string> argv{exe.string()};
  argv.insert(argv.end(), run.args.begin(), run.args.end());
  const fs::path out = run.folder / ".stdout";
  const fs::path err = run.folder / ".stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(run.folder.c_str()) != 0) ::_exit(120);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (o < 0 || e < 0) ::_exit(121);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(123);
  }
  run.started = std::chrono::steady_clock::now();
  return pid;
}

// Runs every run, kRunsAtOnce at a time; a run past kRunGuard is killed and marked hung.
void RunAll(const fs::path& exe, std::vector<JobRun>& runs) {
  std::size_t next = 0;
  std::vector<JobRun*> going;
  while (next < runs.size() || !going.empty()) {
    while (going.size() < kRunsAtOnce && next < runs.size()) {
      JobRun& run = runs[next++];
      run.pid = Start(exe, run);
      ASSERT_GT(run.pid, 0) << run.name;
      if (run.whileRunning) {
        run.whileRunning(run.pid);
      }
      going.push_back(&run);
    }
    bool ended = false;
    for (auto it = going.begin(); it != going.end();) {
      JobRun& run = **it;
      int raw = 0;
      const pid_t done = ::waitpid(run.pid, &raw, WNOHANG);
      if (done == run.pid) {
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        it = going.erase(it);
        ended = true;
        continue;
      }
      if (std::chrono::steady_clock::now() - run.started > kRunGuard && !run.hung) {
        run.hung = true;
        ::kill(run.pid, SIGKILL);
      }
      ++it;
    }
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The number after `"key":` in a JSON line, or NaN when it is missing or null.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag);
  if (at == std::string::npos) return std::nan("");
  const std::string rest = json.substr(at + tag.size());
  if (rest.rfind("null", 0) == 0) return std::nan("");
  char* end = nullptr;
  const double value = std::strtod(rest.c_str(), &end);
  return end == rest.c_str() ? std::nan("") : value;
}

// The changes whose infinite life is the analysis's own result for a value the input boxes
// take: a fatigue ductility coefficient ef' (line 11, item 3) of 1E+30, which its box takes
// (above 0), puts the strain-life curve so far above the loading that no damage is done.
struct InfiniteLife {
  int line;
  int item;  // from 1, within the line
  const char* value;
};
constexpr InfiniteLife kInfiniteLifeTaken[] = {{11, 3, "1E+30"}};

bool InfiniteLifeTaken(const JobItem& item, int index, const std::string& value) {
  for (const InfiniteLife& i : kInfiniteLifeTaken) {
    if (i.line == item.line && i.item == index && value == i.value) return true;
  }
  return false;
}

class TivenJobMutationTest : public ::testing::Test {
 protected:
  cb::testing::BatchFolder scratch_{"tiven_job_mutation_"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(TivenJobMutationTest, EveryDamagedExampleJobEndsWithAReadmeStatusAndNeverDoneWithoutALife) {
  const char* const kValues[] = {"0", "-1", "1E+30", "abc", ""};
  struct Case {
    std::string job;
    JobItem item;
    int index = 0;  // of the item within its line, from 1
    std::string value;
  };
  std::vector<Case> cases;
  std::vector<JobRun> runs;
  constexpr int kFirstRandomLine = 23;
  const auto itemsBefore = [](const std::vector<JobItem>& items, int line) {
    std::vector<std::string> texts;
    for (const JobItem& item : items) {
      if (item.line < line) texts.push_back(std::to_string(item.line) + ":" + item.text);
    }
    return texts;
  };
  const std::vector<JobItem> deterministic =
      NumericItems(FileText(fs::path(TIVEN_EXAMPLES_DIR) / "notch_s355.ins"));
  for (const char* job : {"notch_s355.ins", "notch_s355_mcs.ins"}) {
    const bool monteCarlo = std::string(job) == "notch_s355_mcs.ins";
    const std::string text = FileText(fs::path(TIVEN_EXAMPLES_DIR) / job);
    const std::vector<JobItem> items = NumericItems(text);
    ASSERT_GT(items.size(), 100u) << job << ": the items of 32 lines";
    if (monteCarlo) {
      ASSERT_EQ(itemsBefore(items, kFirstRandomLine), itemsBefore(deterministic, kFirstRandomLine))
          << "the lines before the random data are no longer those of the deterministic job";
    }
    int index = 0;
    int line = 0;
    for (const JobItem& item : items) {
      index = item.line == line ? index + 1 : 1;
      line = item.line;
      if (monteCarlo && item.line < kFirstRandomLine) continue;
      for (const char* value : kValues) {
        if (item.text == value) continue;
        const std::string name = std::string(job) + " line " + std::to_string(item.line) +
                                 " item " + std::to_string(index) + " (" + item.text + ") -> \"" +
                                 value + "\"";
        const fs::path folder = folder_ / ("run" + std::to_string(runs.size()));
        fs::create_directory(folder);
        std::ofstream(folder / job, std::ios::binary) << Mutated(text, item, value);
        cases.push_back({job, item, index, value});
        JobRun run;
        run.name = name;
        run.args = {job, "--out", "out", "--samples", "100", "--threads", "1", "--json"};
        run.folder = folder;
        runs.push_back(std::move(run));
      }
    }
  }
  RunAll(TIVEN_BATCH_EXE, runs);

  int refused = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const JobRun& run = runs[i];
    const Case& c = cases[i];
    SCOPED_TRACE(run.name);
    const std::string out = FileText(run.folder / ".stdout");
    const std::string err = FileText(run.folder / ".stderr");
    ASSERT_FALSE(run.hung) << "still running after its guard";
    EXPECT_TRUE(kReadmeStatuses.count(run.status)) << "exit " << run.status << ": " << err;
    EXPECT_NE(run.status, cb::kExitUsage) << "the command line is the same for every run";
    if (run.status != cb::kExitDone) {
      ++refused;
      EXPECT_NE(out.find("{\"ok\":false,\"exitStatus\":" + std::to_string(run.status)),
                std::string::npos)
          << out;
      EXPECT_FALSE(err.empty()) << "a failure is said on standard error";
      continue;
    }
    ASSERT_EQ(out.rfind("{\"ok\":true,", 0), 0u) << out;
    const bool monteCarlo = c.job == "notch_s355_mcs.ins";
    const double life = JsonNumber(out, monteCarlo ? "reference" : "life");
    const bool infinite = std::isnan(life) && (monteCarlo ? out.find("Infinite") != std::string::npos
                                                          : out.find("\"infinite\":true") !=
                                                                std::string::npos);
    if (infinite) {
      EXPECT_TRUE(InfiniteLifeTaken(c.item, c.index, c.value))
          << "an infinite life from a value the boxes refuse: " << out;
    } else {
      EXPECT_TRUE(std::isfinite(life) && life > 0) << "exit 0 without a life: " << out;
    }
    if (monteCarlo) {
      EXPECT_EQ(JsonNumber(out, "n"), 100) << out;
      EXPECT_TRUE(fs::exists(run.folder / "out" / "zp2pl.res")) << "exit 0 without its results";
      if (out.find("\"evaluated\":false") == std::string::npos) {
        EXPECT_TRUE(fs::exists(run.folder / "out" / "notch_s355_mcs.txt"))
            << "exit 0, evaluated, without its summary: " << out;
      }
    }
  }
  // Most changes are refused: the sanity of the test itself.
  EXPECT_GT(refused, static_cast<int>(runs.size()) / 2);
}

// A job whose loading record's database is gone is refused (exit 2, the record named); one
// whose material database is gone runs with the material values of the file, as File > Open
// keeps them (exit 0, the example's life). An output whose place a file holds: exit 3. SIGTERM
// while the samples run: exit 130. Each as a process, within its guard.
TEST_F(TivenJobMutationTest, MissingDatabaseUnwritableOutputAndSigtermEndWithTheirStatus) {
  const fs::path examples = TIVEN_EXAMPLES_DIR;
  // The Monte Carlo example under record 2 of the loading database (a history), with its
  // material from batch 1, set 0 of the material database; neither database beside it.
  std::string text = FileText(examples / "notch_s355_mcs.ins");
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  std::vector<JobRun> runs;
  const auto add = [&](const std::string& name, const std::string& job,
                       std::vector<std::string> args) {
    const fs::path folder = folder_ / name;
    fs::create_directory(folder);
    std::ofstream(folder / "job.ins", std::ios::binary) << job;
    args.insert(args.begin(), "job.ins");
    args.push_back("--json");
    JobRun run;
    run.name = name;
    run.args = std::move(args);
    run.folder = folder;
    runs.push_back(std::move(run));
  };
  const std::string example = text;
  replace("\r\n 1  1  3  1  1  1  1  1  0 \r\n", "\r\n 1  1  1  1  1  1  1  1  0 \r\n");
  replace("\r\n 2  0 \r\n", "\r\n 1  2 \r\n");
  add("no_loading_database", text, {"--samples", "100", "--out", "out"});
  text = example;
  replace("\r\n 2  0  0 \r\n", "\r\n 1  1  0 \r\n");
  add("no_material_database", text, {"--samples", "100", "--out", "out"});
  add("output_is_a_file", example, {"--samples", "100", "--out", "taken"});
  std::ofstream(folder_ / "output_is_a_file" / "taken") << "a file in the output's place";
  add("sigterm", example, {"--samples", "100000000", "--out", "out", "--threads", "1"});
  runs.back().whileRunning = [out = folder_ / "sigterm" / "out"](pid_t pid) {
    // Once the samples run (the results file is open, in the run's staging folder), SIGTERM.
    for (int i = 0; i < 3000; ++i) {
      std::error_code ec;
      if (fs::exists(out / "zp2pl.res", ec)) break;
      for (const auto& entry : fs::recursive_directory_iterator(out, ec)) {
        if (entry.path().filename().string().rfind("zp2pl.res", 0) == 0) i = 3000;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(pid, SIGTERM);
  };
  RunAll(TIVEN_BATCH_EXE, runs);

  const struct {
    int status;
    const char* says;  // in the JSON line
  } expected[] = {
      {cb::kExitRefused, "Can't restore the Loading Data"},
      {cb::kExitDone, "\"reference\":13467.33"},
      {cb::kExitUnwritable, "taken"},
      {cb::kExitInterrupted, "Stopped"},
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].name);
    ASSERT_FALSE(runs[i].hung) << "still running after its guard";
    const std::string out = FileText(runs[i].folder / ".stdout");
    EXPECT_EQ(runs[i].status, expected[i].status) << FileText(runs[i].folder / ".stderr");
    EXPECT_NE(out.find(expected[i].says), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace tiven::batch
