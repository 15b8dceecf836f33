// The batch command over spoiled copies of the example jobs, run as a user runs it: every
// number item of each example replaced in turn by 0, -1, 1E+30, a text and nothing, plus a
// missing database file, an output that cannot be written and SIGTERM in the middle of a run.
// Whatever the job holds, each run ends (a run that outlives its alarm is killed and fails the
// test) with one of the exit statuses the README gives, and it never ends with 0 without its
// result: 0 only with the summary written and the life a number (or the run-out the result
// line says: "INFINITE"). A text is refused on reading, naming its line and the text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/work_folder.h"
#include "kavro/batch/batch_run.h"
#include "kavro/batch/tests/batch_process.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
using testing::FileText;
using testing::RunBatchCommand;

// A run that outlives this is ended by SIGALRM (status 142, no status of the README).
constexpr unsigned kRunAlarmSeconds = 60;

const char* const kExamples[] = {"plate_surface_crack.prs", "plate_surface_crack_mcs.prs"};
const char* const kBadValues[] = {"0", "-1", "1E+30", "abc", ""};

// Where a number item of a job stands: its line (from 1) and its characters.
struct Item {
  int line;
  std::size_t begin, end;
};

// The unquoted items of a job text: numbers, separated by blanks, line ends and the lone CR
// that parts two items of a line; quoted texts are passed over.
std::vector<Item> NumberItems(const std::string& text) {
  std::vector<Item> items;
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      for (std::size_t k = i; k < close && k < text.size(); ++k) line += text[k] == '\n';
      i = close == std::string::npos ? text.size() : close + 1;
    } else if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == ',') {
      line += c == '\n';
      ++i;
    } else {
      std::size_t end = i;
      while (end < text.size() && std::string(" \r\n\t,\"").find(text[end]) == std::string::npos) {
        ++end;
      }
      items.push_back({line, i, end});
      i = end;
    }
  }
  return items;
}

struct MutationCase {
  std::string job;
  int line;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// One case per line of an example that holds a number item: every item of the line is spoiled
// with every bad value in turn. The Monte Carlo example is spoiled line by line; the
// deterministic one only where its lines differ (the rest is read and run alike).
std::vector<MutationCase> MutationCases() {
  std::vector<MutationCase> cases;
  const std::string mcs = kExamples[1];
  const std::vector<std::string> mcsLines = Lines(FileText(fs::path(KAVRO_EXAMPLES_DIR) / mcs));
  for (const char* job : kExamples) {
    const std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / job);
    const std::vector<std::string> lines = Lines(text);
    int last = 0;
    for (const Item& item : NumberItems(text)) {
      if (item.line == last) continue;
      last = item.line;
      const auto index = static_cast<std::size_t>(item.line - 1);
      if (job != mcs && index < mcsLines.size() && lines[index] == mcsLines[index]) continue;
      cases.push_back({job, item.line});
    }
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<MutationCase>& info) {
  std::string name = fs::path(info.param.job).stem().string() + "_line" +
                     std::to_string(info.param.line);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The number a JSON member holds, or nothing when it is null or missing.
std::optional<double> JsonNumber(const std::string& json, const std::string& member) {
  const std::regex number("\"" + member + "\":(-?[0-9][0-9.eE+-]*)");
  std::smatch m;
  if (!std::regex_search(json, m, number)) return std::nullopt;
  return std::stod(m[1]);
}

class JobMutationTest : public ::testing::TestWithParam<MutationCase> {
 protected:
  void SetUp() override {
    folder_ = common::testing::FreshWorkFolder("kavro_job_mutation_");
    common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                  {"kavro.dat", "zebdt.dat", "zebhs.2"});
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the job text in a fresh output folder with the smallest sample size the command
  // takes, and checks what every run must keep. `what` names the run in a failure.
  testing::BatchProcess Run(const std::string& text, const std::string& what,
                            const std::vector<std::string>& extra = {}) {
    const std::string stem = "job";
    {
      std::ofstream out(folder_ / (stem + ".prs"), std::ios::binary);
      out << text;
    }
    const fs::path out = folder_ / "out";
    fs::remove_all(out);
    std::vector<std::string> args{stem + ".prs", "--out", "out", "--json", "--samples", "100",
                                  "--threads", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    const testing::BatchProcess run =
        RunBatchCommand(args, folder_, 0, {}, KAVRO_BATCH_EXE, [] { ::alarm(kRunAlarmSeconds); });
    ExpectAStatusOfTheReadme(run, what);
    if (run.status == kExitDone) ExpectAResult(run, out / (stem + ".txt"), what);
    return run;
  }

  static void ExpectAStatusOfTheReadme(const testing::BatchProcess& run, const std::string& what) {
    const bool known = run.status == kExitDone || run.status == kExitRefused ||
                       run.status == kExitUnwritable || run.status == kExitFailed;
    EXPECT_TRUE(known) << what << ": exit status " << run.status
                       << " (142: still running after " << kRunAlarmSeconds << " s)\n"
                       << run.err;
    if (run.status != kExitDone && known) {
      EXPECT_NE(run.out.find("\"ok\":false"), std::string::npos) << what << ": " << run.out;
      EXPECT_FALSE(run.err.empty()) << what << ": a failure without its message";
    }
  }

  // Exit 0: the summary is there and the life is a number (0 too: a crack critical at once
  // under a loading its boxes take), or the run-out the result line says ("INFINITE",
  // "Infinite").
  static void ExpectAResult(const testing::BatchProcess& run, const fs::path& summary,
                            const std::string& what) {
    EXPECT_NE(run.out.rfind("{\"ok\":true,", 0), std::string::npos) << what << ": " << run.out;
    EXPECT_TRUE(fs::exists(summary)) << what << ": exit 0 without the summary";
    const std::optional<double> life = JsonNumber(run.out, "life");
    if (life) {
      EXPECT_TRUE(std::isfinite(*life) && *life >= 0) << what << ": exit 0 with a life of "
                                                      << *life << "\n" << run.out;
    } else {
      const std::regex runOut("\"result\":\"[^\"]*(INFINITE|Infinite)");
      EXPECT_TRUE(std::regex_search(run.out, runOut))
          << what << ": exit 0 without a life\n" << run.out;
    }
  }

  fs::path folder_;
};

TEST_P(JobMutationTest, EverySpoiledItemEndsWithAStatusOfTheReadmeAndNeverAFalseResult) {
  const MutationCase& c = GetParam();
  const std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / c.job);
  int runs = 0;
  for (const Item& item : NumberItems(text)) {
    if (item.line != c.line) continue;
    for (const char* bad : kBadValues) {
      const std::string spoiled = text.substr(0, item.begin) + bad + text.substr(item.end);
      const std::string what = c.job + " line " + std::to_string(c.line) + ": \"" +
                               text.substr(item.begin, item.end - item.begin) + "\" as \"" +
                               bad + "\"";
      const testing::BatchProcess run = Run(spoiled, what);
      ++runs;
      // A text where a number stands is refused on reading, naming the line and the text (the
      // layout marker of line 1 is a text to the reader).
      if (std::string(bad) == "abc" && c.line > 1) {
        EXPECT_EQ(run.status, kExitRefused) << what << "\n" << run.err;
        EXPECT_NE(run.err.find("Line " + std::to_string(c.line) + ": item "), std::string::npos)
            << what << "\n" << run.err;
        EXPECT_NE(run.err.find("\"abc\": Type mismatch"), std::string::npos)
            << what << "\n" << run.err;
      }
    }
  }
  EXPECT_GT(runs, 0) << "no number item on the line";
}

INSTANTIATE_TEST_SUITE_P(ExampleJobs, JobMutationTest, ::testing::ValuesIn(MutationCases()),
                         CaseName);

// What the job needs besides itself and where it writes: the record of a missing loading
// database (or its history), an output below a file, and SIGTERM while the samples run.
class JobSurroundingsTest : public JobMutationTest {};

TEST_F(JobSurroundingsTest, AMissingDatabaseIsARefusedJob) {
  const std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs");
  const std::string typed = "\r\n 2  0 \r\n";
  ASSERT_NE(text.find(typed), std::string::npos);
  const struct {
    const char* record;
    const char* removed;
  } cases[] = {{" 1  1 ", "zebdt.dat"}, {" 1  2 ", "zebhs.2"}};
  for (const auto& c : cases) {
    SetUp();
    fs::remove(folder_ / c.removed);
    std::string job = text;
    job.replace(job.find(typed), typed.size(), std::string("\r\n") + c.record + "\r\n");
    const testing::BatchProcess run = Run(job, std::string("without ") + c.removed);
    EXPECT_EQ(run.status, kExitRefused) << c.removed << "\n" << run.err;
  }
}

TEST_F(JobSurroundingsTest, AnOutputThatCannotBeWrittenEndsWithStatus3) {
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs",
                folder_ / "job.prs");
  std::ofstream(folder_ / "a_file") << "not a folder";
  const testing::BatchProcess run = RunBatchCommand(
      {"job.prs", "--out", "a_file/out", "--json", "--samples", "100"}, folder_, 0, {},
      KAVRO_BATCH_EXE, [] { ::alarm(kRunAlarmSeconds); });
  EXPECT_EQ(run.status, kExitUnwritable) << run.err;
}

TEST_F(JobSurroundingsTest, SigtermInTheMiddleOfARunEndsWithStatus130AndNoSummary) {
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs",
                folder_ / "job.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {"job.prs", "--out", "out", "--json", "--samples", "10000000", "--threads", "2"}, folder_,
      0,
      [&](pid_t pid) {
        // Once the output folder exists the job was opened and the run is under way (a pace,
        // not a timed assertion).
        for (unsigned waited = 0; !fs::exists(folder_ / "out") && waited < kRunAlarmSeconds * 100;
             ++waited) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(pid, SIGTERM);
      },
      KAVRO_BATCH_EXE, [] { ::alarm(kRunAlarmSeconds); });
  EXPECT_EQ(run.status, kExitInterrupted) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "out" / "job.txt")) << "a summary of a run that was stopped";
}

}  // namespace
}  // namespace kavro::batch
