// tiven-batch --history, run as a user runs it: a measured signal of a million points taken as
// the job's history in place of its database record's. The signal is a seeded random record of
// 1000 turning points repeated 1000 times; the same record, written as a history file of the
// database, is run without --history: a block of the signal is 1000 blocks of the record (its
// rainflow cycles those of the record repeated), so its damage is 1000 times the record's. A file
// that is not numbers, a signal that starts between its extremes, or a job whose loading is not a
// history, is refused with exit 2 and its reason, and the files of an earlier run stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/appended_signal.h"
#include "common/testing/batch_process.h"
#include "tiven/databases/job_file.h"
#include "tiven/state.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;
using testing::FileText;

testing::BatchProcess RunBatchCommand(const std::vector<std::string>& args,
                                      const fs::path& folder) {
  return testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder);
}

constexpr int kRecordPoints = 1000;
constexpr int kRepeats = 1000;

// A seeded random history of 1000 whole-number points: it starts at its largest point, 130,
// and turns at every point (valleys -20 to 60, peaks 61 to 129), ending on a valley, so that the
// record repeated turns at every point too; one valley is the smallest point, -20.
std::vector<int> RandomRecord(unsigned seed = 4711, int top = 130, int bottom = -20) {
  std::mt19937 rng(seed);
  const int middle = (top + bottom) / 2;
  std::uniform_int_distribution<int> valley(bottom + 1, middle), peak(middle + 1, top - 1);
  std::vector<int> points(kRecordPoints);
  points[0] = top;
  for (int i = 1; i < kRecordPoints; ++i) points[i] = i % 2 == 1 ? valley(rng) : peak(rng);
  points[501] = bottom;
  return points;
}

// The example database of `folder` with record 2's history the record `points` (from `top`
// down to `bottom`), and the material database beside it.
void WriteDatabase(const fs::path& folder, const std::vector<int>& points, int top, int bottom,
                   int minutes = 90) {
  std::string db = FileText(fs::path(TIVEN_EXAMPLES_DIR) / "zebdt.dat");
  const std::string line = " 90, 0, 40, 130, -20";
  ASSERT_NE(db.find(line), std::string::npos);
  db.replace(db.find(line), line.size(),
             " " + std::to_string(minutes) + ", 0, " + std::to_string(points.size()) + ", " +
                 std::to_string(top) + ", " + std::to_string(bottom));
  std::ofstream(folder / "zebdt.dat", std::ios::binary) << db;
  std::ofstream history(folder / "zebhs.2", std::ios::binary);
  history << "\"Random\", " << points.size() << ", " << minutes << "\r\n";
  for (const int p : points) history << p << "\r\n";
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "tiven.dat", folder / "tiven.dat");
}

double JsonValue(const std::string& json, const std::string& key) {
  std::smatch m;
  const std::regex re("\"" + key + "\":([-0-9.eE+]+)");
  if (!std::regex_search(json, m, re)) return -1.0;
  return std::stod(m[1].str());
}

class HistoryImportBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The example database with record 2's history replaced by the random record.
    const std::vector<int> record = RandomRecord();
    WriteDatabase(folder_, record, 130, -20);
    // The signal: a header, then time and value, the record 1000 times over.
    std::ofstream signal(folder_ / "signal.csv", std::ios::binary);
    signal << "time [s],stress [MPa]\n";
    for (int r = 0; r < kRepeats; ++r) {
      for (int i = 0; i < kRecordPoints; ++i) {
        signal << (r * kRecordPoints + i) * 0.01 << ',' << record[i] << '\n';
      }
    }
  }
  // The flight-history example notch job (its database folders stored empty: this folder's
  // are read) under record 2, or under record 1, the spectrum.
  fs::path Job(std::int16_t kind, const std::string& name, const fs::path& in = {},
               const char* example = "notch_history.ins") {
    State job;
    databases::ReadJobFile(fs::path(TIVEN_EXAMPLES_DIR) / example, job);
    EXPECT_EQ(job.folders.databaseFolder[databases::kLoadingDatabaseFolder], "");
    job.problem.loadingKind = job.problem.pending.loadingKind = kind;
    job.loading.source = 1;
    job.loading.record = kind == engine::loading_kind::kHistory ? 2 : 1;
    const fs::path path = (in.empty() ? folder_ : in) / name;
    databases::WriteJobFile(path, job);
    return path;
  }
  testing::BatchProcess Run(const fs::path& job, std::vector<std::string> more,
                            const std::string& out = "out") {
    std::vector<std::string> args{job.string(), "--out", (folder_ / out).string(), "--json"};
    args.insert(args.end(), more.begin(), more.end());
    return RunBatchCommand(args, folder_);
  }

  common::batch::testing::BatchFolder scratch_{"tiven_batch_history_"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(HistoryImportBatchTest, AMillionPointSignalOfARepeatedRecordGivesTheRecordsLife) {
  const fs::path job = Job(engine::loading_kind::kHistory, "history.ins");
  const testing::BatchProcess record = Run(job, {});
  ASSERT_EQ(record.status, common::batch::kExitDone) << record.err << record.out;
  const testing::BatchProcess signal = Run(job, {"--history", "signal.csv"});
  ASSERT_EQ(signal.status, common::batch::kExitDone) << signal.err << signal.out;

  const double recordBlocks = JsonValue(record.out, "lifeBlocks");
  const double signalBlocks = JsonValue(signal.out, "lifeBlocks");
  ASSERT_GT(recordBlocks, 1000.0) << record.out;
  // The analysis sums a block's damage in single precision: over the signal's half a million
  // cycles the sum drifts by some 2.5 10^-4 (summed in double, the two agree within 10^-5);
  // one cycle of the record more or less would move it by 2 10^-3.
  EXPECT_NEAR(signalBlocks * kRepeats, recordBlocks, 1e-3 * recordBlocks)
      << "record: " << record.out << "\nsignal: " << signal.out;
  // Cycles a block: (points - 1) / 2 rounded half to even, 500 and 500000.
  EXPECT_NEAR(JsonValue(signal.out, "lifeCycles"), JsonValue(record.out, "lifeCycles"),
              1e-3 * JsonValue(record.out, "lifeCycles"));
  // The summary names the imported history's points.
  EXPECT_NE(FileText(folder_ / "out" / "history.txt").find("1000000"), std::string::npos);
}

// The signal imported as the windows import it (read and reduced, then appended to the
// database as record 4: history file and record) and run as that record gives the life that
// --history gives for the same file: the history file holds the points exactly.
TEST_F(HistoryImportBatchTest, TheSignalAppendedAsARecordRunsAsTheSignalGivenWithHistory) {
  // The record turns at every point of the signal.
  ::common::testing::AppendSignalAsRecord(folder_, "signal.csv", 1000000, 4);
  if (HasFatalFailure()) return;

  const fs::path job = Job(engine::loading_kind::kHistory, "history.ins");
  State onRecord;
  databases::ReadJobFile(job, onRecord);
  onRecord.loading.record = 4;
  const fs::path recordJob = folder_ / "appended.ins";
  databases::WriteJobFile(recordJob, onRecord);

  const testing::BatchProcess appended = Run(recordJob, {}, "out_record");
  ASSERT_EQ(appended.status, common::batch::kExitDone) << appended.err << appended.out;
  const testing::BatchProcess given = Run(job, {"--history", "signal.csv"}, "out_history");
  ASSERT_EQ(given.status, common::batch::kExitDone) << given.err << given.out;
  // The same points in the same order: the same life, exactly.
  EXPECT_EQ(JsonValue(appended.out, "lifeBlocks"), JsonValue(given.out, "lifeBlocks"))
      << "record: " << appended.out << "\n--history: " << given.out;
  EXPECT_EQ(JsonValue(appended.out, "lifeCycles"), JsonValue(given.out, "lifeCycles"));
  EXPECT_GT(JsonValue(given.out, "lifeBlocks"), 0.0) << given.out;
}

TEST_F(HistoryImportBatchTest, ASignalOtherThanTheJobsRecordRunsAsThatSignalsOwnRecord) {
  // Another random record, of other extremes, as the history of record 2 of another folder's
  // database (its own job there), and as a signal file given to this folder's job.
  const std::vector<int> other = RandomRecord(99, 110, -40);
  const fs::path there = folder_ / "other";
  fs::create_directories(there);
  // (Without a duration, as a signal has none: both lives in blocks.)
  WriteDatabase(there, other, 110, -40, 0);
  std::ofstream signal(folder_ / "other.txt", std::ios::binary);
  for (const int p : other) signal << p << '\n';
  signal.close();
  const testing::BatchProcess own =
      Run(Job(engine::loading_kind::kHistory, "job.ins", there), {}, "own");
  const testing::BatchProcess imported =
      Run(Job(engine::loading_kind::kHistory, "job.ins"), {"--history", "other.txt"}, "imported");
  ASSERT_EQ(own.status, common::batch::kExitDone) << own.err;
  ASSERT_EQ(imported.status, common::batch::kExitDone) << imported.err;
  // The same points through the same analysis: the same life to the last digit.
  const auto life = [](const std::string& json) {
    std::smatch m;
    std::regex_search(json, m, std::regex("\"lifeBlocks\":[^,]*"));
    return m.str();
  };
  EXPECT_FALSE(life(own.out).empty()) << own.out;
  EXPECT_EQ(life(imported.out), life(own.out))
      << "own: " << own.out << "\nimported: " << imported.out;
  // The summaries give the history's points and extremes alike; the title names the file.
  const auto lines = [](const std::string& text, const std::vector<std::string>& keys) {
    std::string kept;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      for (const std::string& key : keys) {
        if (line.find(key) != std::string::npos) kept += line + "\n";
      }
    }
    return kept;
  };
  const std::vector<std::string> keys = {"NOP", "Smax", "Smin", "MAX", "MIN"};
  const std::string ownSummary = FileText(folder_ / "own" / "job.txt");
  const std::string importedSummary = FileText(folder_ / "imported" / "job.txt");
  EXPECT_FALSE(lines(ownSummary, keys).empty()) << ownSummary;
  EXPECT_EQ(lines(importedSummary, keys), lines(ownSummary, keys));
  EXPECT_NE(importedSummary.find("other.txt"), std::string::npos) << importedSummary;

  // A Monte Carlo run of the same: every sample analyses the signal again (each pass restores
  // the history from its saved copy), and the samples' lives are those of the own record's.
  const std::vector<std::string> mc = {"--samples", "100", "--seed", "1", "--threads", "2"};
  const testing::BatchProcess ownMc =
      Run(Job(engine::loading_kind::kHistory, "mc.ins", there, "notch_history_mcs.ins"), mc, "own");
  std::vector<std::string> importedArgs = mc;
  importedArgs.insert(importedArgs.end(), {"--history", "other.txt"});
  const testing::BatchProcess importedMc =
      Run(Job(engine::loading_kind::kHistory, "mc.ins", {}, "notch_history_mcs.ins"), importedArgs,
          "imported");
  ASSERT_EQ(ownMc.status, common::batch::kExitDone) << ownMc.err;
  ASSERT_EQ(importedMc.status, common::batch::kExitDone) << importedMc.err;
  const auto tail = [](const std::string& json) { return json.substr(json.find("\"n\":")); };
  EXPECT_EQ(tail(importedMc.out), tail(ownMc.out)) << "own: " << ownMc.out;
  // The results files alike but for the loading's title.
  std::string ownResults = FileText(folder_ / "own" / "zp2pl.res");
  const std::string title = "\"Synthetic flight history\"";
  ASSERT_NE(ownResults.find(title), std::string::npos) << ownResults;
  ownResults.replace(ownResults.find(title), title.size(), "\"other.txt\"");
  EXPECT_EQ(FileText(folder_ / "imported" / "zp2pl.res"), ownResults);
}

// A logger's export (a comment header, a column of timestamps, a strain channel, the stress in
// the third column, decimal commas between semicolons, a comment among the data) run with
// --history-column 3 gives the life of the plain one-column file of the same values, to the
// last digit.
TEST_F(HistoryImportBatchTest, ALoggerFileOfThreeColumnsRunsAsThePlainFileOfItsValues) {
  const std::vector<int> record = RandomRecord(99, 110, -40);
  std::ofstream plain(folder_ / "plain.txt", std::ios::binary);
  std::ofstream logger(folder_ / "logger.csv", std::ios::binary);
  logger << "# Logger 7, channel export\r\n# 2024-05-01, 200 Hz\r\n"
         << "Time;Strain [-];Stress [MPa]\r\n";
  const auto comma = [](double v) {
    std::ostringstream text;
    text << v;
    std::string s = text.str();
    for (char& c : s) c = c == '.' ? ',' : c;
    return s;
  };
  for (std::size_t i = 0; i < record.size(); ++i) {
    const double stress = record[i] + 0.25;  // a fraction, written with a decimal comma
    plain << stress << '\n';
    char time[64];
    std::snprintf(time, sizeof time, "2024-05-01T12:%02zu:%02zu,%03zu", i / 200 / 60,
                  i / 200 % 60, i % 200 * 5);
    logger << time << ';' << comma(stress / 200000.0) << ';' << comma(stress) << "\r\n";
    if (i == 500) logger << "# marker: gust\r\n";
  }
  plain.close();
  logger.close();
  const fs::path job = Job(engine::loading_kind::kHistory, "job.ins");
  const testing::BatchProcess fromPlain = Run(job, {"--history", "plain.txt"}, "plain");
  const testing::BatchProcess fromLogger =
      Run(job, {"--history", "logger.csv", "--history-column", "3"}, "logger");
  ASSERT_EQ(fromPlain.status, common::batch::kExitDone) << fromPlain.err;
  ASSERT_EQ(fromLogger.status, common::batch::kExitDone) << fromLogger.err;
  const auto life = [](const std::string& json) {
    std::smatch m;
    std::regex_search(json, m, std::regex("\"lifeBlocks\":[^,]*"));
    return m.str();
  };
  EXPECT_FALSE(life(fromPlain.out).empty()) << fromPlain.out;
  EXPECT_EQ(life(fromLogger.out), life(fromPlain.out))
      << "plain: " << fromPlain.out << "\nlogger: " << fromLogger.out;
  // Without a column chosen the file is refused, naming the first line of values and asking for
  // one; a column the file lacks is refused naming the line.
  const testing::BatchProcess unchosen = Run(job, {"--history", "logger.csv"}, "unchosen");
  EXPECT_EQ(unchosen.status, common::batch::kExitRefused) << unchosen.err;
  EXPECT_NE(unchosen.out.find("Line 4: 3 columns: choose the column of the values "
                              "(--history-column N"),
            std::string::npos)
      << unchosen.out;
  const testing::BatchProcess beyond =
      Run(job, {"--history", "logger.csv", "--history-column", "4"}, "beyond");
  EXPECT_EQ(beyond.status, common::batch::kExitRefused) << beyond.err;
  EXPECT_NE(beyond.out.find("Line 4: no column 4 (the line has 3)"), std::string::npos)
      << beyond.out;
}

TEST_F(HistoryImportBatchTest, AGateDropsTheSmallCyclesAndLengthensTheLife) {
  const fs::path job = Job(engine::loading_kind::kHistory, "history.ins");
  // The record's ranges run from 1 to 150: a gate of 100 drops most of its cycles, a gate of 0
  // none, and a gate of 1000, above the whole range, leaves the first point alone.
  const testing::BatchProcess all = Run(job, {"--history", "signal.csv", "--history-gate", "0"});
  const testing::BatchProcess gated =
      Run(job, {"--history", "signal.csv", "--history-gate", "100"});
  ASSERT_EQ(all.status, common::batch::kExitDone) << all.err;
  ASSERT_EQ(gated.status, common::batch::kExitDone) << gated.err;
  // The filter keeps the large cycles whole and drops small ones: less growth a block.
  EXPECT_GT(JsonValue(gated.out, "lifeBlocks"), JsonValue(all.out, "lifeBlocks"))
      << "gated: " << gated.out << "\nall: " << all.out;
  const testing::BatchProcess nothing =
      Run(job, {"--history", "signal.csv", "--history-gate", "1000"});
  EXPECT_EQ(nothing.status, common::batch::kExitRefused) << nothing.out;
  EXPECT_NE(nothing.err.find("turning point"), std::string::npos) << nothing.err;
}

// A signal that starts between its extremes, 40 130 -20 130 -20, is the repeated block begun at
// its largest magnitude 130: 130 -20 130 -20 and the 40 of the next block on the way back up to
// 130, i.e. 130 -20 130 -20 130. It runs to the life of that block given as it stands, and the
// summary's loading title says how it was begun.
TEST_F(HistoryImportBatchTest, ASignalStartingBetweenItsExtremesRunsAsItsBlockBegunAtItsLargest) {
  const fs::path job = Job(engine::loading_kind::kHistory, "history.ins");
  std::ofstream(folder_ / "between.csv") << "40\n130\n-20\n130\n-20\n";
  std::ofstream(folder_ / "begun.csv") << "130\n-20\n130\n-20\n130\n";
  const testing::BatchProcess between = Run(job, {"--history", "between.csv"}, "between");
  const testing::BatchProcess begun = Run(job, {"--history", "begun.csv"}, "begun");
  ASSERT_EQ(between.status, common::batch::kExitDone) << between.err << between.out;
  ASSERT_EQ(begun.status, common::batch::kExitDone) << begun.err << begun.out;
  const double cycles = JsonValue(begun.out, "lifeCycles");
  ASSERT_GT(cycles, 0) << begun.out;
  EXPECT_NEAR(JsonValue(between.out, "lifeCycles"), cycles, 1e-9 * cycles)
      << "between: " << between.out << "\nbegun: " << begun.out;
  EXPECT_NE(FileText(folder_ / "between" / "history.txt")
                .find("between.csv, begun at 130, its largest magnitude, as a repeated block"),
            std::string::npos)
      << FileText(folder_ / "between" / "history.txt");
}

TEST_F(HistoryImportBatchTest, ABadFileOrALoadingThatIsNoHistoryIsRefusedAndNothingIsWritten) {
  const fs::path history = Job(engine::loading_kind::kHistory, "history.ins");
  const fs::path spectrum = Job(engine::loading_kind::kSpectrum, "spectrum.ins");
  // An earlier run's files, which a refusal leaves as they are.
  ASSERT_EQ(Run(history, {}).status, common::batch::kExitDone);
  const fs::path summary = folder_ / "out" / "history.txt";
  const std::string summaryBefore = FileText(summary);
  ASSERT_FALSE(summaryBefore.empty());
  std::ofstream(folder_ / "bad.csv") << "stress\n10\n20,5\n-10\n";
  std::ofstream(folder_ / "word.csv") << "stress\n10\n-20\nten\n";
  const struct {
    fs::path job;
    std::vector<std::string> args;
    int status;
    std::string said;
  } cases[] = {
      {history,
       {"--history", "bad.csv"},
       common::batch::kExitRefused,
       "Line 3: 2 columns where the lines before have 1"},
      {history,
       {"--history", "word.csv"},
       common::batch::kExitRefused,
       "Line 4: \\\"ten\\\" is not a number"},
      {history, {"--history", "missing.csv"}, common::batch::kExitRefused, "no such file"},
      {spectrum, {"--history", "signal.csv"}, common::batch::kExitRefused, "a spectrum"},
      {history, {"--history-gate", "5"}, common::batch::kExitUsage, "go with --history"},
      {history, {"--history-column", "3"}, common::batch::kExitUsage, "go with --history"},
      {history,
       {"--history", "signal.csv", "--history-column", "0"},
       common::batch::kExitUsage,
       "--history-column takes a whole number of at least 1"},
      {history,
       {"--history", "signal.csv", "--history-scale", "0"},
       common::batch::kExitUsage,
       "--history-scale"},
  };
  for (const auto& c : cases) {
    const testing::BatchProcess run = Run(c.job, c.args);
    EXPECT_EQ(run.status, c.status) << c.said << ": " << run.err;
    // A refused job is said as the JSON line; a wrong command line on standard error.
    const std::string& said = c.status == common::batch::kExitUsage ? run.err : run.out;
    if (c.status != common::batch::kExitUsage) {
      EXPECT_NE(run.out.find("\"ok\":false"), std::string::npos) << c.said << ": " << run.out;
    }
    EXPECT_NE(said.find(c.said), std::string::npos) << c.said << ": " << said;
    EXPECT_EQ(FileText(summary), summaryBefore) << c.said << ": the summary was changed";
    EXPECT_FALSE(fs::exists(folder_ / "out" / "spectrum.txt")) << c.said;
  }
}

}  // namespace
}  // namespace tiven::batch
