// The batch command as a user meets it: its command line, a job File > Open refuses (the same
// message, exit 2), an output folder it cannot write into (exit 3, the old file whole), runs
// that give no result (each with its status and reason, the old files whole), the rows of the
// a-N file, the values of --json in their units, and SIGINT in the middle of a Monte Carlo run
// (exit 130, the finished samples written as Break writes them).
#include "kavro/batch/batch_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/csv_reading.h"
#include "common/testing/work_folder.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/loading/job_file.h"
#include "kavro/run/run_simulation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/text_file.h"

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
  std::int32_t writeFrequency = 0;  // 0: not given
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
     "--samples takes a whole number from 100 to 100000000, not \"0\"", "", ".", 0, -1, 0, false, false},
    // The windows take no sample size below 100.
    {"fewerSamplesThanTheWindowsTake", {"--samples", "99", "a.prs"},
     "--samples takes a whole number from 100 to 100000000, not \"99\"", "", ".", 0, -1, 0, false,
     false},
    {"theSmallestSampleSize", {"--samples", "100", "a.prs"}, "", "a.prs", ".", 100, -1, 0, false,
     false},
    // Nor above 10^8, as --set samples= and the job file neither.
    {"theLargestSampleSize", {"--samples", "100000000", "a.prs"}, "", "a.prs", ".", 100000000, -1,
     0, false, false},
    {"moreSamplesThanTheWindowsTake", {"--samples", "100000001", "a.prs"},
     "--samples takes a whole number from 100 to 100000000, not \"100000001\"", "", ".", 0, -1, 0,
     false, false},
    {"writeFrequency", {"a.prs", "--write-frequency", "2500"}, "", "a.prs", ".", 0, -1, 0, false,
     false, 2500},
    {"zeroWriteFrequency", {"a.prs", "--write-frequency", "0"},
     "--write-frequency takes a whole number of at least 1, not \"0\"", "a.prs", ".", 0, -1, 0,
     false, false},
    {"lettersForThreads", {"--threads", "two", "a.prs"},
     "--threads takes a whole number of at least 1, not \"two\"", "", ".", 0, -1, 0, false, false},
    {"seedTooLarge", {"--seed", "2147483648", "a.prs"},
     "--seed takes a whole number of at least 0, not \"2147483648\"", "", ".", 0, -1, 0, false,
     false},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, OptionsOrTheReason) {
  const CommandLineCase& c = GetParam();
  const ParsedCommandLine p = ParseCommandLine(c.args, OwnOptions());
  EXPECT_EQ(p.error, c.error);
  if (!c.error.empty()) return;
  EXPECT_EQ(p.options.job, fs::path(c.job));
  EXPECT_EQ(p.options.out, fs::path(c.out));
  EXPECT_EQ(p.options.samples.value_or(0), c.samples);
  EXPECT_EQ(p.options.seed.value_or(-1), c.seed);
  EXPECT_EQ(p.options.threads, c.threads);
  EXPECT_EQ(p.options.quiet, c.quiet);
  EXPECT_EQ(p.options.json, c.json);
  const auto frequency = p.options.own.find("--write-frequency");
  EXPECT_EQ(frequency == p.options.own.end() ? 0 : frequency->second, c.writeFrequency);
}

// The option is kavro-batch's own: the command line of another program does not take it.
TEST(BatchCommandLine, WriteFrequencyIsAnOptionOfKavroBatchAlone) {
  EXPECT_EQ(ParseCommandLine({"a.prs", "--write-frequency", "2500"}).error,
            "unknown option --write-frequency");
}

// A sample size whose results (one single a sample) cannot fit in the machine's memory is a
// wrong command line, with the reason; one that fits is taken.
TEST(BatchCommandLine, ASampleSizeWhoseResultsCannotFitInMemoryIsRefused) {
  const std::uint64_t memory = 4u << 20;  // 4 MiB: 1048575 samples at the most
  const ParsedCommandLine tooMany = ParseCommandLine({"--samples", "1048576", "a.prs"}, {}, memory);
  EXPECT_EQ(tooMany.error,
            "The results of 1048576 samples need 5 MB, more than the memory of this machine "
            "(4 MB). Choose fewer samples.");
  const ParsedCommandLine fits = ParseCommandLine({"--samples", "1048575", "a.prs"}, {}, memory);
  EXPECT_EQ(fits.error, "");
  EXPECT_EQ(fits.options.samples.value_or(0), 1048575);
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

// A sample size the windows refuse is refused as the command is typed, before anything runs:
// "--samples 5" ran 5 samples (all of them run-outs of the evaluation) and ended with 0.
TEST(BatchCommandLine, FewerSamplesThanTheWindowsTakeAreAWrongCommandLine) {
  const fs::path folder = common::testing::FreshWorkFolder("kavro_batch_samples_");
  const testing::BatchProcess run = RunBatchCommand(
      {std::string(KAVRO_EXAMPLES_DIR) + "/plate_surface_crack_mcs.prs", "--samples", "5",
       "--out", "out"},
      folder);
  EXPECT_EQ(run.status, kExitUsage);
  EXPECT_NE(run.err.find("--samples takes a whole number from 100 to 100000000, not \"5\""),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_FALSE(fs::exists(folder / "out"));
  fs::remove_all(folder);
}

// ---- The runs --------------------------------------------------------------------------------

class BatchRunTest : public ::testing::Test {
 protected:
  // The example job `name` copied into the folder, `from` replaced by `to` in its text.
  fs::path Job(const std::string& name, const std::string& from = {},
               const std::string& to = {}) {
    return scratch_.CopyJob(KAVRO_EXAMPLES_DIR, name, from, to);
  }
  // The sample values of a stopped run (seed 3), in sample order, are those of the same samples
  // of a whole run with the same seed (see the definition).
  void ExpectTheValuesOfAFullRun(const fs::path& job, const std::vector<std::string>& finished);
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
// or sorted by the evaluation (between blanks): the lines of one number that end the file,
// without the last (the reference value). The header's N, as the file's reader reads it, is
// the count of those values, whether the run finished its samples or was stopped short: the
// file is whole on its own (before, a stopped run kept the N it announced).
std::vector<std::string> SampleValues(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = Words(line);
    if (words.size() == 1) {
      values.push_back(words[0]);
    } else if (!words.empty()) {
      values.clear();  // a header line: the values come after it
    }
  }
  if (!values.empty()) values.pop_back();
  rt::TextFileReader reader = rt::TextFileReader::FromText(text);
  EXPECT_EQ(simulation::ReadResultHeader(reader).sampleCount,
            static_cast<std::int32_t>(values.size()))
      << "N of the header is not the count of the values";
  return values;
}

// ---- Runs that give no result -------------------------------------------------------------

// The first seven random-variable lines of the Monte Carlo example (C, n, Kc, Kth, K', Kt, ai;
// ai alone random) and its line of the analysis kind and sample count.
const std::string kNotRandom = " 0  .1  1  1  0  0 \r\n";
const std::string kRandomLine = " 1  .1  .6  1.4  1  .1 \r\n";
std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}
const std::string kFirstSevenSlots = Lines(kNotRandom, 6) + kRandomLine;
const std::string kMonteCarloLine = "\r\n 2  200  0  1 ";
const std::string kDeterministicLine = "\r\n 1  200  0  1 ";

// What the output folder holds: each entry's name and text ("<folder>" for a folder).
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : FileText(entry.path());
  }
  return contents;
}

struct NoResultCase {
  const char* name;
  std::string from, to;           // the Monte Carlo example edited (from empty: as it is)
  std::vector<std::string> args;  // besides the job, --out out, --quiet and --json
  const char* folderNamed;        // an old file of the output folder that is a folder instead
  bool readOnlyAnFile;            // the old a-N file without write permission
  rlim_t diskFullAt;              // 0: none; else a file may grow to so many bytes
  int status;
  std::string reason;             // in the message
  bool finishedSamplesWritten;    // a run stopped as Break stops it: zp4pl.res holds them
  std::string from2 = {}, to2 = {};  // a second edit of the example (from2 empty: none)
};

// Each run ended without its result and said nothing of it (exit 0, the result line of a life
// cut short or of no sample, or nothing at all under --quiet), or never ended (the a-N file's
// Retry asked for ever). Now each ends with its status and its reason on standard error, under
// --quiet too, and with --json as the line {"ok":false,"exitStatus":N,"message":"..."}; the
// files of an earlier run stay whole and no temporary file is left. The disk fills up through
// the file-size limit of the command's process (a write past it fails as on a full disk).
const NoResultCase kNoResults[] = {
    {"aFolderNamedAsTheAnFile", "", "", {}, "plate_surface_crack_mcs.pro", false, 0,
     kExitUnwritable, "plate_surface_crack_mcs.pro: Is a directory", false},
    {"aReadOnlyAnFile", "", "", {}, nullptr, true, 0, kExitUnwritable,
     "plate_surface_crack_mcs.pro: Permission denied", false},
    {"aFolderNamedAsTheResultsFile", "", "", {}, "zp4pl.res", false, 0, kExitUnwritable,
     "zp4pl.res: Is a directory", false},
    {"onlyDeltaKthRandom", kFirstSevenSlots,
     Lines(kNotRandom, 3) + kRandomLine + Lines(kNotRandom, 3), {}, nullptr, false, 0,
     kExitRefused, "Sorry, Insufficient number of random variables.", false},
    // Limits the random-variable panel takes (a job with limits it refuses is refused on
    // reading), 20 standard deviations above the mean.
    {"aiCannotBeDrawnWithinItsLimits", kRandomLine, " 1  .1  3  3.5  1  .1 \r\n", {}, nullptr,
     false, 0, kExitRefused,
     "Sorry, no value of the random variable ai lies within its limits 3 and 3.5.", false},
    {"theDiskFillsWithTheReferenceAnFile", "", "", {}, nullptr, false, 4096, kExitUnwritable,
     "plate_surface_crack_mcs.pro: Disk full", false},
    {"theDiskFillsWithTheResultsFile", "", "", {"--samples", "5000", "--threads", "4"}, nullptr,
     false, 20000, kExitUnwritable, "zp4pl.res: Disk full", false},
    {"theDiskFillsWithADeterministicAnFile", kMonteCarloLine, kDeterministicLine, {}, nullptr,
     false, 4096, kExitUnwritable, "plate_surface_crack_mcs.pro: Disk full", false},
    // The rows go out at their limit, half-way: the run stopped ("Must stop calculations...")
    // and the life of the cycles counted so far was the result line.
    {"theDiskFillsWhenTheAnRowsReachTheirLimit", kMonteCarloLine, kDeterministicLine,
     {"--write-frequency", "10000"}, nullptr, false, 4096, kExitUnwritable,
     "plate_surface_crack_mcs.pro: Disk full", false},
    // a/c random and wide (up to the largest a/c the panel takes, 2, around a nominal 1.9):
    // the crack of an early sample leaves its shape range, and the question whether to go on
    // takes its default button, Cancel, which stops the simulation.
    {"aSampleOutOfShapeStopsTheSimulation", kRandomLine + kNotRandom,
     kRandomLine + " 1  .9  .01  2  1  .9 \r\n", {}, nullptr, false, 0, kExitFailed,
     "samples (Crack Growth: Sorry, Can't continue, crack shape out of range!); the finished "
     "samples are written.",
     true, " .5  8  1  .002  8  0  2  1 \r\n", " .5  8  1.9  .002  8  0  2  1 \r\n"},
};

void PrintTo(const NoResultCase& c, std::ostream* os) { *os << c.name; }

class NoResultTest : public BatchRunTest, public ::testing::WithParamInterface<NoResultCase> {};

TEST_P(NoResultTest, EndsWithItsStatusAndReasonAndKeepsTheOldFiles) {
  const NoResultCase& c = GetParam();
  const fs::path job = Job("plate_surface_crack_mcs.prs", c.from, c.to);
  if (!c.from2.empty()) {
    std::string text = FileText(job);
    const std::size_t at = text.find(c.from2);
    ASSERT_NE(at, std::string::npos) << c.from2;
    text.replace(at, c.from2.size(), c.to2);
    std::ofstream(job, std::ios::binary) << text;
  }
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  for (const char* name :
       {"plate_surface_crack_mcs.pro", "plate_surface_crack_mcs.txt", "zp4pl.res"}) {
    if (c.folderNamed != nullptr && std::string(name) == c.folderNamed) {
      fs::create_directory(out / name);
    } else {
      std::ofstream(out / name, std::ios::binary) << "of an earlier run: " << name << "\r\n";
    }
  }
  fs::path exe = KAVRO_BATCH_EXE;
  uid_t user = 0;
  if (c.readOnlyAnFile) {
    // Run as "nobody" when the test runs as root, for whom permissions do not hold.
    const std::string name = "plate_surface_crack_mcs.pro";
    exe = common::batch::testing::PrepareReadOnlyOutput(KAVRO_BATCH_EXE, folder_, out, name,
                                                        FileText(out / name));
    // The folder and the other old files writable by anybody: only the a-N file is not.
    fs::permissions(out, fs::perms::all);
    constexpr fs::perms everybodyWrites = fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::group_write |
                                          fs::perms::others_read | fs::perms::others_write;
    fs::permissions(out / "plate_surface_crack_mcs.txt", everybodyWrites);
    fs::permissions(out / "zp4pl.res", everybodyWrites);
    fs::permissions(out / "plate_surface_crack_mcs.pro",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    user = common::batch::testing::UserStoppedByPermissions();
  }
  const std::map<std::string, std::string> before = FolderContents(out);
  std::vector<std::string> args{job.filename().string(), "--out", "out", "--quiet", "--json"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const testing::BatchProcess run = RunBatchCommand(
      args, folder_, user, {}, exe,
      c.diskFullAt > 0 ? common::batch::testing::DiskFullAt(c.diskFullAt) : nullptr);

  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  const std::string head =
      "{\"ok\":false,\"exitStatus\":" + std::to_string(c.status) + ",\"message\":\"";
  EXPECT_EQ(run.out.rfind(head, 0), 0u) << run.out;
  EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;

  std::map<std::string, std::string> after = FolderContents(out);
  if (c.finishedSamplesWritten) {
    // As Break leaves it: the samples finished (as many as the message says), the reference
    // value last.
    const std::size_t at = run.out.find("The run ended after ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const int finished = std::stoi(run.out.substr(at + 20));
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, 200);
    EXPECT_EQ(SampleValues(after["zp4pl.res"]).size(), static_cast<std::size_t>(finished));
    after["zp4pl.res"] = before.at("zp4pl.res");
  }
  EXPECT_EQ(after, before) << "the files of the earlier run stay whole, and nothing is added";
}

INSTANTIATE_TEST_SUITE_P(Cases, NoResultTest, ::testing::ValuesIn(kNoResults),
                         [](const auto& info) { return std::string(info.param.name); });

// A Monte Carlo run stopped one sample short of the N asked for ends as a run without its
// result, saying "after N-1 of N", its finished samples written; a run of all N ends with its
// result. a/c is random (normal, C.O.V. 0.12 about a nominal 1.5, the multiplier held to 0.5 to
// 2), so that now and then a sample's crack leaves its shape range and the question whether to
// go on takes its default button, Cancel; with seed 5 the first such sample comes after 156
// samples, on any thread count. A check that let N - 1 of N pass would end the run of 157
// with exit 0 and its 156 samples evaluated as if complete.
TEST_F(BatchRunTest, ARunStoppedOneSampleShortEndsWithoutItsResult) {
  std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs");
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {kRandomLine + kNotRandom, kRandomLine + " 1  .12  .5  2  1  .12 \r\n"},
           {" .5  8  1  .002  8  0  2  1 \r\n", " .5  8  1.5  .002  8  0  2  1 \r\n"}}) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  const fs::path job = folder_ / "shape_mcs.prs";
  std::ofstream(job, std::ios::binary) << text;
  for (const char* threads : {"1", "4"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const fs::path out = folder_ / (std::string("out") + threads);
    const testing::BatchProcess shortRun =
        RunBatchCommand({job.filename().string(), "--out", out.filename().string(), "--json",
                         "--quiet", "--seed", "5", "--samples", "157", "--threads", threads},
                        folder_);
    const std::string message =
        "The run ended after 156 of 157 samples (Crack Growth: Sorry, Can't continue, crack "
        "shape out of range!); the finished samples are written.";
    EXPECT_EQ(shortRun.status, kExitFailed) << shortRun.out;
    EXPECT_EQ(shortRun.out, common::batch::JsonFailure(kExitFailed, message) + "\n");
    EXPECT_NE(shortRun.err.find(message), std::string::npos) << shortRun.err;
    EXPECT_EQ(SampleValues(FileText(out / "zp4pl.res")).size(), 156u);
    EXPECT_FALSE(fs::exists(out / "shape_mcs.txt")) << "a summary of a run without its result";

    const testing::BatchProcess whole =
        RunBatchCommand({job.filename().string(), "--out", out.filename().string(), "--json",
                         "--quiet", "--seed", "5", "--samples", "156", "--threads", threads},
                        folder_);
    EXPECT_EQ(whole.status, kExitDone) << whole.err;
    EXPECT_NE(whole.out.find("\"n\":156,"), std::string::npos) << whole.out;
    EXPECT_EQ(SampleValues(FileText(out / "zp4pl.res")).size(), 156u);
  }
}

// A deterministic run whose crack leaves its shape range gives no life: the spectrum example
// with S1/Sref 0 at the cracked surface (the surface point barely grows and a/c passes 2). The
// window shows the cycles counted until then beside "Sorry, Can't continue, crack shape out of
// range!"; the batch once printed them as the life ("Fatigue life: 7.572E+6 [blk]", exit 0).
// Now the run ends as one without its result: exit 4 and that message on standard error and in
// the {"ok":false} line, and the files of an earlier run whole (no a-N file, no summary).
TEST_F(BatchRunTest, ADeterministicRunOutOfShapeEndsWithoutALife) {
  for (const char* name : {"kavro.dat", "zebdt.dat"}) {
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, folder_ / name);
  }
  const fs::path job =
      Job("spectrum_gaussian_blk.prs", "\r\n 0  1  1  1 \r\n", "\r\n 0  1  0  1 \r\n");
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  for (const char* name : {"spectrum_gaussian_blk.pro", "spectrum_gaussian_blk.txt"}) {
    std::ofstream(out / name, std::ios::binary) << "of an earlier run: " << name << "\r\n";
  }
  const std::map<std::string, std::string> before = FolderContents(out);
  const testing::BatchProcess run =
      RunBatchCommand({job.filename().string(), "--out", "out", "--json"}, folder_);
  const std::string message =
      "The run gave no life (Crack Growth: Sorry, Can't continue, crack shape out of range!).";
  EXPECT_EQ(run.status, kExitFailed) << run.err;
  EXPECT_EQ(run.out, common::batch::JsonFailure(kExitFailed, message) + "\n");
  EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  EXPECT_EQ(FolderContents(out), before);
}

// The header of the a-N file cannot be written although the checks before the run found its
// place free (here the run's own pass, wrapped, points the file into a folder that is not
// there). The console answers the question's Retry with Cancel, and the run ends there, with
// exit 3 naming the file and the old files whole: it neither asks for ever nor goes on without
// the file to a result (exit 0, no a-N file). A simulation ends at its reference sample.
TEST_F(BatchRunTest, ARetryOfTheAnFileThatTheConsoleRefusesEndsTheRun) {
  for (const bool probabilistic : {false, true}) {
    SCOPED_TRACE(probabilistic ? "Monte Carlo" : "deterministic");
    const fs::path job =
        probabilistic ? Job("plate_surface_crack_mcs.prs")
                      : Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
    const fs::path out = folder_ / (probabilistic ? "mc" : "det");
    fs::create_directories(out);
    for (const char* name :
         {"plate_surface_crack_mcs.pro", "plate_surface_crack_mcs.txt", "zp4pl.res"}) {
      std::ofstream(out / name, std::ios::binary) << "of an earlier run\r\n";
    }
    const std::map<std::string, std::string> before = FolderContents(out);
    const fs::path missing = folder_ / "missing" / "run.pro";
    const run::AnalysisPass engine = run::EngineAnalysisPass();
    int passes = 0;
    const run::AnalysisPass moved = [&](State& s, engine::EngineHooks& h) {
      if (s.run.resultsFileFlag == 1) s.run.resultsFilePath = missing.string();
      ++passes;
      engine(s, h);
    };
    BatchOptions options;
    options.job = job;
    options.out = out;
    options.threads = 1;
    options.quiet = true;
    options.json = true;
    std::ostringstream said, err;
    BatchConsole console{said, err};
    EXPECT_EQ(RunBatch(options, console, nullptr, moved), kExitUnwritable);
    const std::string message = "Can't write " + missing.string() + ": Path not found";
    EXPECT_EQ(said.str(), common::batch::JsonFailure(kExitUnwritable, message) + "\n");
    EXPECT_EQ(err.str(), message + "\n");
    // The pass that found the write frequency, and the run's own (of a simulation: sample 0).
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(FolderContents(out), before);
  }
}

// The numbers of the rows of an a-N file (lines of five: a, N / write frequency, c, KA, KB),
// without the terminating row (a = 0), and its write frequency (line 2, item 2).
struct AnRows {
  double writeFrequency = 0;
  std::vector<std::vector<double>> rows;
};
AnRows ReadAnRows(const std::string& text) {
  AnRows file;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<double> values;
    for (const std::string& w : Words(line)) {
      if (w.find_first_not_of("0123456789.E+-") == std::string::npos) {
        values.push_back(std::stod(w));
      }
    }
    if (number == 2) file.writeFrequency = values.at(1);
    if (number > 11 && values.size() == 5 && values[0] != 0) file.rows.push_back(values);
  }
  return file;
}

// A number of the --json line.
double JsonValue(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) return std::nan("");
  return std::stod(json.substr(at + name.size() + 3));
}

// The deterministic example without threshold (life 2.248E+7 cycles, from a = 0.5 to af = 8
// mm). By default the a-N rows reach af: the frequency is the run's cycles shared out over 198
// rows, one row fewer than the file's limit of 200 with one to spare, so the last row is the
// end of growth (a >= 8, its cycles the life's) and the file is not cut short. With the old
// frequency of 10000 cycles, which was neither in the job nor an option, the 200 rows of the
// limit ended half-way (at a = 1.127 mm, 1.107E+7 of the 2.248E+7 cycles: a row at most every
// step of "da Increment"), which only standard error told: the result line and --json say so.
TEST_F(BatchRunTest, TheAnRowsReachTheFinalCrack) {
  const fs::path job = Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
  const testing::BatchProcess whole =
      RunBatchCommand({job.filename().string(), "--out", "whole", "--json"}, folder_);
  ASSERT_EQ(whole.status, kExitDone) << whole.err;
  EXPECT_EQ(whole.out.rfind("{\"ok\":true,", 0), 0u) << whole.out;
  EXPECT_NE(whole.out.find("\"rowsCutShort\":false"), std::string::npos) << whole.out;
  const double cycles = JsonValue(whole.out, "lifeCycles");
  const AnRows rows = ReadAnRows(FileText(folder_ / "whole" / "plate_surface_crack_mcs.pro"));
  EXPECT_EQ(rows.writeFrequency, std::ceil(cycles / 198));
  EXPECT_EQ(JsonValue(whole.out, "writeFrequency"), rows.writeFrequency);
  ASSERT_FALSE(rows.rows.empty());
  EXPECT_LT(rows.rows.size(), 200u);
  EXPECT_GE(rows.rows.back()[0], 8.0);
  EXPECT_NEAR(rows.rows.back()[1] * rows.writeFrequency, cycles, 1.0);

  for (const bool json : {false, true}) {
    std::vector<std::string> args{job.filename().string(), "--out", "every10000",
                                  "--write-frequency", "10000"};
    if (json) args.push_back("--json");
    const testing::BatchProcess cut = RunBatchCommand(args, folder_);
    ASSERT_EQ(cut.status, kExitDone) << cut.err;
    const AnRows limited =
        ReadAnRows(FileText(folder_ / "every10000" / "plate_surface_crack_mcs.pro"));
    EXPECT_EQ(limited.writeFrequency, 10000);
    ASSERT_EQ(limited.rows.size(), 200u);
    // The file ends before the end of growth.
    EXPECT_LT(limited.rows.back()[1] * 10000, cycles);
    EXPECT_LT(limited.rows.back()[0], 8.0);
    if (json) {
      EXPECT_NE(cut.out.find("\"rowsCutShort\":true"), std::string::npos) << cut.out;
      EXPECT_EQ(JsonValue(cut.out, "lifeCycles"), cycles) << "the life is the whole run's";
    } else {
      EXPECT_NE(cut.out.find("the a-N file stops at its 200-row limit"), std::string::npos)
          << cut.out;
    }
  }
}

// A reference stress Sref of 1E+30 as the range box writes it (Sref = range / 2 for a range
// about the mean, the range 2E+30): every stress of the linear crack loading is S/Sref x range,
// far beyond the toughness, and the crack is critical at once: a life of 0 cycles, never a
// run-out. Sref alone at 1E+30 leaves the life of Sref 50 (a linear crack loading is given
// relative to Sref, which then does not enter K). The deterministic example without
// threshold, whose life is 2.248E+7 cycles.
TEST_F(BatchRunTest, AHugeReferenceStressFromTheRangeBoxIsAFractureAtOnceNotARunOut) {
  const struct {
    const char* name;
    const char* loading;  // line 23: reference stress, range, mean, range limits, mode
    const char* sref;     // line 29
    double cycles;
  } cases[] = {{"example", " 100  100  0  100  100  2 ", " 1  1  1  1  50  100 ", 22477974},
               {"srefAlone", " 100  100  0  100  100  2 ", " 1  1  1  1  1E+30  100 ", 22477974},
               {"rangeBox", " 2E+30  2E+30  0  2E+30  2E+30  2 ", " 1  1  1  1  1E+30  100 ", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path job = Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
    std::string text = FileText(job);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{" 100  100  0  100  100  2 ", c.loading},
                                   {" 1  1  1  1  50  100 ", c.sref}}) {
      const std::size_t at = text.find("\r\n" + from + "\r\n");
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at + 2, from.size(), to);
    }
    std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
    const testing::BatchProcess run = RunBatchCommand(
        {job.filename().string(), "--out", c.name, "--json", "--write-frequency", "100000000"},
        folder_);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    EXPECT_EQ(run.out.find("INFINITE"), std::string::npos) << run.out;
    EXPECT_NEAR(JsonValue(run.out, "lifeCycles"), c.cycles, c.cycles * 1e-7 + 0.5) << run.out;
  }
}

// --set over the deterministic example without threshold (Paris law, m = 3, a constant
// amplitude of 100 MPa about a zero mean, life 2.248E+7 cycles to af = 8 mm): the life
// N = integral of da / (C (F dS sqrt(pi a))^m) goes as 1 / (C dS^m) along the same crack path,
// so dS 50 gives 8 times the life, C halved twice the life, and both 16 times.
TEST_F(BatchRunTest, SetChangesTheLifeAsParissLawScalesIt) {
  const fs::path job = Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
  const struct {
    const char* name;
    std::vector<std::string> sets;
    double factor;
  } cases[] = {{"asSaved", {}, 1},
               {"halfTheRange", {"dS=50"}, 8},
               {"halfC", {"C=3.45E-12"}, 2},
               {"both", {"dS=50", "C=3.45E-12"}, 16},
               {"laterStands", {"dS=10", "dS=50"}, 8}};
  double life = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{job.filename().string(), "--out", c.name, "--json",
                                  "--write-frequency", "100000000"};
    for (const std::string& set : c.sets) {
      args.push_back("--set");
      args.push_back(set);
    }
    const testing::BatchProcess run = RunBatchCommand(args, folder_);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    const double cycles = JsonValue(run.out, "lifeCycles");
    if (c.factor == 1) life = cycles;
    EXPECT_NEAR(cycles / life, c.factor, c.factor * 1e-4) << run.out;
  }
  EXPECT_NEAR(life, 2.2478e7, 1e3);
}

// A value the field's box refuses is a refused job (exit 2) with the box's condition; a name
// the job has no field of, or a setting that is not NAME=VALUE, a wrong command line (exit 1).
// Neither runs: no summary.
TEST_F(BatchRunTest, ASettingTheBoxRefusesOrAnUnknownNameEndsWithItsStatusAndWhy) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const struct {
    const char* set;
    int status;
    std::string says;
  } cases[] = {
      {"dKth=80", kExitRefused, "--set dKth 80: Sorry, Data Incorrect! (Kth >= Kc)"},
      {"ai=9", kExitRefused, "--set ai 9: Sorry, Data Incorrect! (.002 mm <= ai < 8 mm)"},
      {"samples=50", kExitRefused, "--set samples 50: not a whole number from 100 to 100000000"},
      {"Kt=2", kExitUsage, "--set: the job has no field Kt (its fields: ai, af, a/c, dS, mean, k, "
                           "C, m, dKth, Kc, samples, seed)"},
      {"dKth", kExitUsage, "kavro-batch: --set \"dKth\" is not NAME=VALUE"},
      {"m=3x", kExitUsage, "kavro-batch: --set m: \"3x\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const testing::BatchProcess run = RunBatchCommand(
        {job.filename().string(), "--out", "out", "--set", c.set}, folder_);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.txt"));
  }
  const testing::BatchProcess json = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--json", "--set", "dKth=80"}, folder_);
  // A refusal names the job before its message.
  EXPECT_EQ(json.out, "{\"ok\":false,\"exitStatus\":2,\"message\":\"" + job.string() +
                          ": --set dKth 80: Sorry, Data Incorrect! (Kth >= Kc)\"}\n");
}

// The Monte Carlo example neglects the threshold ("Neglect the Threshold" of its MCS Options):
// a threshold set would change no sample's life, so a sweep over it would come out flat. Its
// setting is refused (exit 2, saying why, nothing run or written; "ok":false in JSON), and
// --list-fields says the field is not used; the same setting of the deterministic example,
// which tests the threshold, is taken and changes its life.
TEST_F(BatchRunTest, ASettingOfAThresholdTheSimulationNeglectsIsRefusedSayingWhy) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const std::string why =
      "the simulation neglects the threshold (\"Neglect the Threshold\" of the MCS Options)";
  for (const char* value : {"0", "3"}) {
    SCOPED_TRACE(value);
    const testing::BatchProcess run = RunBatchCommand(
        {job.filename().string(), "--out", "out", "--samples", "100", "--set",
         std::string("dKth=") + value},
        folder_);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(std::string("--set dKth ") + value +
                           ": not used in the job's run: " + why),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.txt"));
  }
  const testing::BatchProcess json = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--json", "--set", "dKth=3"}, folder_);
  EXPECT_EQ(json.out.rfind("{\"ok\":false,\"exitStatus\":2,", 0), 0u) << json.out;
  const testing::BatchProcess list =
      RunBatchCommand({job.filename().string(), "--list-fields"}, folder_);
  EXPECT_NE(list.out.find("dKth     0               [MPa*sqrt(m)]  threshold - not used: " + why +
                          "\n"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("Kc       80              [MPa*sqrt(m)]  fracture toughness\n"),
            std::string::npos)
      << list.out;

  const fs::path deterministic = Job("plate_surface_crack.prs");
  const auto life = [&](const char* set) {
    const testing::BatchProcess run = RunBatchCommand(
        {deterministic.filename().string(), "--out", "det", "--json", "--set", set}, folder_);
    EXPECT_EQ(run.status, kExitDone) << run.err;
    return run.out;
  };
  EXPECT_NE(life("dKth=0"), life("dKth=3"));
}

// A target that grows no crack takes no growth rate: a sweep of C or m over the critical crack
// example would give the same crack at every value. Refused with exit 2 saying why; the
// tolerable crack example takes the threshold (its crack is the threshold crack): another
// crack.
TEST_F(BatchRunTest, ASettingOfALawConstantATargetDoesNotTakeIsRefused) {
  const fs::path critical = Job("critical_crack_centre.prs");
  for (const char* set : {"C=1e-11", "m=3.5", "dKth=5"}) {
    SCOPED_TRACE(set);
    const testing::BatchProcess run =
        RunBatchCommand({critical.filename().string(), "--out", "out", "--set", set}, folder_);
    EXPECT_EQ(run.status, kExitRefused);
    EXPECT_NE(run.err.find(": not used in the job's run: the \"Critical Crack\" target "),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  const testing::BatchProcess kc = RunBatchCommand(
      {critical.filename().string(), "--out", "out", "--json", "--set", "Kc=60"}, folder_);
  EXPECT_EQ(kc.status, kExitDone) << kc.err;
  const fs::path tolerable = Job("tolerable_crack_centre.prs");
  const auto crack = [&](const char* set) {
    const testing::BatchProcess run = RunBatchCommand(
        {tolerable.filename().string(), "--out", "tol", "--json", "--set", set}, folder_);
    EXPECT_EQ(run.status, kExitDone) << run.err;
    return run.out;
  };
  EXPECT_NE(crack("dKth=4"), crack("dKth=6"));
  const testing::BatchProcess growth = RunBatchCommand(
      {tolerable.filename().string(), "--out", "tol", "--set", "C=1e-11"}, folder_);
  EXPECT_EQ(growth.status, kExitRefused) << growth.err;
}

// --list-fields: a line a field of the job, its name, value (after any --set) and unit; no run
// and no output folder.
TEST_F(BatchRunTest, ListFieldsGivesTheJobsFieldsWithTheirUnitsAndValues) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--list-fields", "--set", "dS=50"}, folder_);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  const std::vector<std::string> expected{
      "ai       .5              [mm]",          "af       8               [mm]",
      "a/c      1               [-]",           "dS       50              [MPa]",
      "mean     0               [MPa]",         "k        1               [-]",
      "C        6.9E-12         [m/cycle]",     "m        3               [-]",
      "dKth     0               [MPa*sqrt(m)]", "Kc       80              [MPa*sqrt(m)]",
      "samples  200             [-]",           "seed     (Random Start)  [-]"};
  std::istringstream lines(run.out);
  std::string line;
  for (const std::string& begins : expected) {
    ASSERT_TRUE(std::getline(lines, line)) << run.out;
    EXPECT_EQ(line.rfind(begins, 0), 0u) << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << "a line more: " << line;
  EXPECT_FALSE(fs::exists(folder_ / "out")) << "the list made the output folder";
}

// --json gives every value with its unit. The Monte Carlo example's sample values are lives
// in blocks of 500 cycles (its constant amplitude: 500 cycles a block); the life is shown in
// cycles ("lifeUnit":"[cyc]"), and so are the sample statistics ("meanUnit"): the mean lies
// between the smallest and the largest sample life in cycles (it was given in blocks, some
// 45 000 beside a life of 2.2E+7). The reference value is the reference sample's life in the
// samples' unit ("referenceUnit", "sampleUnit": blocks). The final crack is the reference
// run's own, the crack of the last row of its a-N file (it was a later sample's).
TEST_F(BatchRunTest, JsonGivesEveryValueInItsUnit) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--json", "--seed", "3", "--threads", "4"},
      folder_);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(j.rfind("{\"ok\":true,\"program\":\"kavro\",\"job\":", 0), 0u) << j;
  EXPECT_NE(j.find("\"lifeUnit\":\"[cyc]\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"meanUnit\":\"[cyc]\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"standardDeviationUnit\":\"[cyc]\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"referenceUnit\":\"[blk]\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"sampleUnit\":\"[blk]\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"finalCrackUnit\":\"[mm]\""), std::string::npos) << j;
  std::vector<double> lives;
  for (const std::string& v : SampleValues(FileText(folder_ / "out" / "zp4pl.res"))) {
    lives.push_back(std::stod(v) * 500);
  }
  ASSERT_EQ(lives.size(), 200u);
  const auto [smallest, largest] = std::minmax_element(lives.begin(), lives.end());
  const double life = JsonValue(j, "life");
  EXPECT_NEAR(JsonValue(j, "lifeBlocks") * 500, life, life * 1e-7);
  EXPECT_NEAR(JsonValue(j, "reference") * 500, life, life * 1e-7);
  const double mean = JsonValue(j, "mean");
  EXPECT_GT(mean, *smallest);
  EXPECT_LT(mean, *largest);
  const double deviation = JsonValue(j, "standardDeviation");
  EXPECT_GT(deviation, 0);
  EXPECT_LT(deviation, *largest - *smallest);
  const AnRows reference = ReadAnRows(FileText(folder_ / "out" / "plate_surface_crack_mcs.pro"));
  ASSERT_FALSE(reference.rows.empty());
  EXPECT_NEAR(JsonValue(j, "finalCrack"), reference.rows.back()[0], 1e-7);
}

// The k samples a stopped run finished are samples 0 to k - 1 of a whole run with the same seed.
// A whole run has at least 100 samples, and k may be fewer: the whole run of max(k, 100)
// samples runs here, in this process, through RunBatch with the engine's pass wrapped so that
// it keeps each sample's life by its number; the first k, written as the results file writes a
// life (a single-precision number), are compared with the stopped run's values, both sorted:
// the stopped run's file is sorted as a whole run's is (it kept the order drawn before).
void BatchRunTest::ExpectTheValuesOfAFullRun(const fs::path& job,
                                             const std::vector<std::string>& finished) {
  const auto k = static_cast<std::int32_t>(finished.size());
  std::mutex guard;
  std::map<std::int32_t, float> lives;
  const run::AnalysisPass engine = run::EngineAnalysisPass();
  const run::AnalysisPass keeping = [&](State& s, engine::EngineHooks& h) {
    engine(s, h);
    const std::lock_guard<std::mutex> lock(guard);
    lives[s.mcs.sampleCounter] = s.result.life;
  };
  BatchOptions options;
  options.job = job;
  options.out = folder_ / "full";
  options.samples = std::max(k, std::int32_t{100});
  options.seed = 3;
  options.threads = 4;
  options.quiet = true;
  std::ostringstream out, err;
  BatchConsole console{out, err};
  ASSERT_EQ(RunBatch(options, console, nullptr, keeping), kExitDone) << err.str();
  ASSERT_EQ(lives.size(), static_cast<std::size_t>(*options.samples));
  std::vector<float> sorted;
  for (std::int32_t s = 0; s < k; ++s) sorted.push_back(lives[s]);
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> whole;
  for (const float life : sorted) {
    rt::StringPrintLine line;
    line.PrintNumber(life);
    whole.push_back(Words(line.Text())[0]);
  }
  EXPECT_EQ(finished, whole);
}

// Waits (a minute at most) until the reference sample of a run writing into `out` is done: its
// a-N file, written in the command's staging folder until the run ends
// (".kavro-batch-<process>.staged/<job>.pro"), has its rows and the terminating row.
void AwaitTheReferenceSample(const fs::path& out) {
  const std::string end = " 0  0  1  1  1 \r\n";
  const auto done = [&] {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(out, ec)) {
      const std::string folder = entry.path().parent_path().filename().string();
      if (folder.rfind(".kavro-batch-", 0) != 0 || entry.path().extension() != ".pro") continue;
      const std::string text = FileText(entry.path());
      if (text.size() >= end.size() &&
          text.compare(text.size() - end.size(), end.size(), end) == 0) {
        return true;
      }
    }
    return false;
  };
  for (int i = 0; i < 6000 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// SIGINT while the samples run: exit 130, and the file holds the samples finished, sorted (as a
// whole run's file; it held them in the order drawn before), then the reference value: the
// values of samples 0 to k - 1 of a whole run with the same seed (ExpectTheValuesOfAFullRun).
TEST_F(BatchRunTest, SigintStopsTheRunAsBreakAndKeepsTheFinishedSamples) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const fs::path results = folder_ / "out" / "zp4pl.res";
  const testing::BatchProcess broken = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--samples", "10000000", "--threads", "2",
       "--seed", "3"},
      folder_, 0, [&](pid_t pid) {
        // The samples run once the reference sample is done; a moment later the signal comes
        // (a pace, not a timed assertion).
        AwaitTheReferenceSample(folder_ / "out");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGINT);
      });
  ASSERT_EQ(broken.status, kExitInterrupted) << broken.err;
  const std::vector<std::string> finished =
      SampleValues(FileText(results));
  ASSERT_GT(finished.size(), 0u);
  ASSERT_LT(finished.size(), 10000000u);
  // The file reopened on its own: its N values and the reference value, then nothing.
  {
    rt::TextFileReader reopened(results);
    const simulation::McsResultHeader header = simulation::ReadResultHeader(reopened);
    EXPECT_EQ(header.sampleCount, static_cast<std::int32_t>(finished.size()));
    for (std::int32_t i = 0; i <= header.sampleCount; ++i) reopened.InputNumber();
    EXPECT_TRUE(reopened.Eof()) << "values after the count the header gives";
  }
  EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.txt"));
  // The reference sample's a-N file has its name, and no file of the command's own is left.
  EXPECT_EQ(FileText(folder_ / "out" / "plate_surface_crack_mcs.pro").rfind("\"Example", 0), 0u);
  for (const auto& entry : fs::directory_iterator(folder_ / "out")) {
    EXPECT_NE(entry.path().filename().string().rfind(".kavro-batch-", 0), 0u) << entry.path();
  }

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
  EXPECT_EQ(SampleValues(a).size(), 200u);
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

// The Monte Carlo example split over one, two and three processes of one thread (the samples
// after sample 0 dealt in chunks as the processes ask: of 100 samples one at a time, of 1000 some
// 5 at a time) writes the files of the run on one process, byte for byte: the results file, the
// a-N file of the reference sample and the summary of the evaluated run.
TEST_F(MpiRunTest, OneTwoAndThreeProcessesWriteTheFilesOfOneProcess) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const auto args = [&](const char* samples) {
    return std::vector<std::string>{job.filename().string(), "--samples", samples, "--seed", "3",
                                    "--threads", "1", "--json", "--out"};
  };
  const std::vector<std::string> names{"zp4pl.res", "plate_surface_crack_mcs.pro",
                                       "plate_surface_crack_mcs.txt"};
  const struct {
    int processes;
    const char* samples;
  } cases[] = {{1, "100"}, {2, "100"}, {3, "100"}, {3, "1000"}};
  std::map<std::string, std::string> alonePrinted;  // by samples
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.processes) + " processes, " + c.samples + " samples");
    std::vector<std::string> alone = args(c.samples);
    alone.push_back(std::string("alone") + c.samples);
    if (alonePrinted.count(c.samples) == 0) {
      const testing::BatchProcess one = RunBatchCommand(alone, folder_);
      ASSERT_EQ(one.status, kExitDone) << one.err;
      alonePrinted[c.samples] = one.out;
    }
    std::vector<std::string> split = args(c.samples);
    split.push_back("np" + std::to_string(c.processes) + "_" + c.samples);
    const testing::BatchProcess run = RunOn(c.processes, split);
    ASSERT_EQ(run.status, kExitDone) << run.err;
    // One line, from process 0 alone.
    EXPECT_EQ(common::batch::testing::WithoutProcessorTime(run.out),
              common::batch::testing::WithoutProcessorTime(alonePrinted[c.samples]));
    for (const std::string& name : names) {
      EXPECT_EQ(FileText(folder_ / split.back() / name), FileText(folder_ / alone.back() / name))
          << name << " differs from the run on one process";
    }
  }
  // The samples differ from one another: a file with a sample out of place would differ.
  const std::vector<std::string> values =
      SampleValues(FileText(folder_ / "alone100" / "zp4pl.res"));
  ASSERT_EQ(values.size(), 100u);
  EXPECT_GT(std::set<std::string>(values.begin(), values.end()).size(), 70u);
}

// A run refused under mpirun ends every process with the same status, the first alone saying
// why: a random variable that cannot be drawn within its limits (found at sample 1, which the
// first process draws again when it takes the samples of the others), and a simulation without
// a random variable (refused before the run, the first's check agreed by all). The old results
// file stays whole. (They ended with 0, the results file replaced.)
TEST_F(MpiRunTest, ARefusedRunEndsEveryProcessWithExit2) {
  const struct {
    const char* what;
    std::string from, to;
    std::string reason;
  } cases[] = {
      {"ai cannot be drawn", kRandomLine, " 1  .1  3  3.5  1  .1 \r\n",
       "Sorry, no value of the random variable ai lies within its limits 3 and 3.5."},
      {"only delta Kth random", kFirstSevenSlots,
       Lines(kNotRandom, 3) + kRandomLine + Lines(kNotRandom, 3),
       "Sorry, Insufficient number of random variables."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path job = Job("plate_surface_crack_mcs.prs", c.from, c.to);
    fs::create_directories(folder_ / "out");
    std::ofstream(folder_ / "out" / "zp4pl.res", std::ios::binary) << "of an earlier run\r\n";
    const testing::BatchProcess run =
        RunOn(2, {job.filename().string(), "--out", "out", "--threads", "1", "--json"});
    EXPECT_EQ(run.status, kExitRefused) << run.err;
    EXPECT_EQ(run.out.rfind("{\"ok\":false,\"exitStatus\":2,", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line, of process 0";
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(FileText(folder_ / "out" / "zp4pl.res"), "of an earlier run\r\n");
  }
}

// mpirun takes SIGTERM (and SIGINT) for the whole job: Open MPI 4.1 sends every process
// SIGCONT, then, the grace later (odls_base_sigkill_timeout, here 3 s), SIGTERM, then, as long
// again, SIGKILL; the test takes those two graces. Each process ends its share as Break ends a
// run, the first gathers the samples before the first one a process did not finish and writes
// them (some tenths of a second of the 3 s: on a busy machine 1 s was not always enough); the
// values are those of the same samples of a whole run with the same seed, sorted
// (ExpectTheValuesOfAFullRun). mpirun itself then exits with 1, not 130.
TEST_F(MpiRunTest, SigtermToMpirunWritesTheFinishedPrefix) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const fs::path results = folder_ / "out" / "zp4pl.res";
  const testing::BatchProcess broken = RunOn(
      2,
      {job.filename().string(), "--out", "out", "--samples", "1000000", "--threads", "1",
       "--seed", "3"},
      [&](pid_t pid) {
        AwaitTheReferenceSample(folder_ / "out");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, SIGTERM);
      },
      3);
  EXPECT_NE(broken.status, kExitDone);
  EXPECT_NE(broken.err.find("Stopped: the finished samples are written."), std::string::npos)
      << broken.err;
  const std::vector<std::string> finished = SampleValues(FileText(results));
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

// ---- --csv and --plots -----------------------------------------------------------------------

namespace kavro::batch {
namespace {

TEST(BatchCommandLine, CsvAndPlotsTakeAFolder) {
  const ParsedCommandLine p =
      ParseCommandLine({"a.prs", "--csv", "tables", "--plots", "pictures"}, OwnOptions());
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.csvFolder.value_or(""), fs::path("tables"));
  EXPECT_EQ(p.options.plotsFolder.value_or(""), fs::path("pictures"));
  EXPECT_EQ(ParseCommandLine({"a.prs", "--plots"}, OwnOptions()).error, "--plots needs a value");
  const ParsedCommandLine none = ParseCommandLine({"a.prs"}, OwnOptions());
  EXPECT_FALSE(none.options.csvFolder.has_value());
  EXPECT_FALSE(none.options.plotsFolder.has_value());
}

// The width and height of a PNG, from its IHDR chunk (bytes 16 to 23, big-endian).
std::pair<int, int> PngSize(const std::string& png) {
  const auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  return {at(16), at(20)};
}

// The deterministic example: the a-N table holds the rows of the a-N file as the file prints
// them (its own numbers read here by a plain parser, not the program's reader), the first row
// the initial crack at 0 cycles; the a-N diagram is written as PNG (of the secondary window's
// 800 x 600 pixels), SVG and PDF.
TEST_F(BatchRunTest, CsvHoldsTheAnFilesRowsAndPlotsTheAnDiagram) {
  const fs::path job = Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
  const testing::BatchProcess run = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--csv", "tables", "--plots", "pictures"},
      folder_);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  const AnRows file = ReadAnRows(FileText(folder_ / "out" / "plate_surface_crack_mcs.pro"));
  const common::testing::CsvRead csv =
      common::testing::ReadCsv(folder_ / "tables" / "plate_surface_crack_mcs_a-N.csv");
  EXPECT_EQ(csv.error, "");
  EXPECT_EQ(csv.header, (std::vector<std::string>{"a [mm]", "N [cycles]", "c [mm]",
                                                  "K_A [MPa*sqrt(m)]", "K_B [MPa*sqrt(m)]"}));
  ASSERT_EQ(csv.rows.size(), file.rows.size() + 1);
  EXPECT_EQ(csv.rows[0][0], 0.5) << "the initial crack";
  EXPECT_EQ(csv.rows[0][1], 0.0);
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    const std::vector<double>& f = file.rows[i];
    const std::vector<double>& c = csv.rows[i + 1];
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0], f[0]) << "a of row " << i + 1;
    EXPECT_EQ(c[1], std::nearbyint(f[1] * file.writeFrequency)) << "N of row " << i + 1;
    EXPECT_EQ(c[2], f[2]) << "c of row " << i + 1;
    EXPECT_EQ(static_cast<float>(c[3]), static_cast<float>(f[3])) << "K_A of row " << i + 1;
    EXPECT_EQ(static_cast<float>(c[4]), static_cast<float>(f[4])) << "K_B of row " << i + 1;
  }
  EXPECT_GE(csv.rows.back()[0], 8.0) << "the curve reaches the final crack";

  const fs::path pictures = folder_ / "pictures";
  EXPECT_EQ(PngSize(FileText(pictures / "plate_surface_crack_mcs_a-N.png")),
            (std::pair<int, int>{800, 600}));
  const std::string svg = FileText(pictures / "plate_surface_crack_mcs_a-N.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<text"), std::string::npos) << "the diagram's captions";
  EXPECT_EQ(FileText(pictures / "plate_surface_crack_mcs_a-N.pdf").substr(0, 5), "%PDF-");
}

// The Monte Carlo example: the table holds the sample values of the results file, which the
// evaluation rewrote sorted, with their ranks; the diagram is the results page's.
TEST_F(BatchRunTest, CsvHoldsTheSortedSampleValuesAndPlotsTheResultsPage) {
  const fs::path job = Job("plate_surface_crack_mcs.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {job.filename().string(), "--out", "out", "--samples", "100", "--csv", "tables", "--plots",
       "pictures"},
      folder_);
  ASSERT_EQ(run.status, kExitDone) << run.err;
  const std::vector<std::string> values =
      SampleValues(FileText(folder_ / "out" / "zp4pl.res"));
  ASSERT_EQ(values.size(), 100u);
  const common::testing::CsvRead csv =
      common::testing::ReadCsv(folder_ / "tables" / "plate_surface_crack_mcs_monte-carlo.csv");
  EXPECT_EQ(csv.error, "");
  ASSERT_GE(csv.header.size(), 3u);
  EXPECT_EQ(csv.header[1], "life [blocks]");
  ASSERT_EQ(csv.rows.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(csv.rows[i][0], static_cast<double>(i + 1));
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), std::stof(values[i])) << "rank " << i + 1;
  }
  EXPECT_EQ(PngSize(FileText(folder_ / "pictures" / "plate_surface_crack_mcs_monte-carlo.png")),
            (std::pair<int, int>{800, 600}));
}

TEST_F(BatchRunTest, APlotsFolderThatTakesNoFileGivesExit3BeforeTheRun) {
  const fs::path job = Job("plate_surface_crack_mcs.prs", kMonteCarloLine, kDeterministicLine);
  { std::ofstream(folder_ / "taken") << "a file, not a folder"; }
  const testing::BatchProcess run =
      RunBatchCommand({job.filename().string(), "--out", "out", "--plots", "taken"}, folder_);
  EXPECT_EQ(run.status, kExitUnwritable) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "out" / "plate_surface_crack_mcs.pro"));
}

}  // namespace
}  // namespace kavro::batch
