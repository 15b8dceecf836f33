// File > Open of a notch job whose loading came from the loading database (OpenJobFile, which
// the window and the batch command both run):
// - a database folder stored empty is the job's own folder, not the current folder of the
//   process;
// - a record that cannot be taken again (no database, a database the reader refuses for a
//   history of 10^9 + 1 points, no such record, record 0, a history file gone) is never
//   replaced by another loading: the loading keeps the job's kind without a record, its title
//   says what is missing, the input is not complete, and Open says so in its status.
// The jobs are the example notch job with its loading switched to a record of the example
// database, in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/work_folder.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/job_file.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/shell/open_job.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
namespace lk = engine::loading_kind;

const fs::path kExamples = TIVEN_EXAMPLES_DIR;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The panels as the batch command has them: the record is taken as the Loading Database
// panel's "&OK" takes it, a refusal told.
class TakingPanels final : public OpenJobHooks {
 public:
  void SelectMaterialSet(State&, rt::Prompter&) override {}
  bool SelectLoadingRecord(State& state, std::int16_t record, rt::Prompter& prompter) override {
    const LoadingRecordTake take = TakeLoadingRecord(state, record, prompter);
    if (!take.taken && !take.refusal.empty()) {
      prompter.Message(take.refusal, kCurrentDataBatchTitle, rt::Icon::Critical);
    }
    return take.taken;
  }
};

enum class Database {
  kWhole,             // zebdt.dat and zebhs.2 as they are
  kNone,              // no zebdt.dat
  kHistoryOverLimit,  // record 2 announces 10^9 + 1 points, and so does zebhs.2
  kNoHistoryFile,     // no zebhs.2
};

class OpenJobLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = common::testing::FreshWorkFolder("tiven_open_job_loading_");
    jobs_ = folder_ / "jobs";
    started_ = folder_ / "started";
    fs::create_directories(jobs_);
    fs::create_directories(started_);
    common::testing::CopyExamples(kExamples, jobs_, {"zebdt.dat", "zebhs.2"});
    // The program started in another folder, which holds no database, as the process's
    // current folder holds none.
    ASSERT_FALSE(fs::exists(fs::current_path() / "zebdt.dat"));
    StartupEnvironment env;
    env.currentFolder = started_.string();
    ApplyStartupDefaults(state_, env);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Prepare(Database database) {
    switch (database) {
      case Database::kWhole:
        break;
      case Database::kNone:
        fs::remove(jobs_ / "zebdt.dat");
        break;
      case Database::kHistoryOverLimit: {
        std::string db = Text(jobs_ / "zebdt.dat");
        const std::string line = " 90, 0, 40, 130, -20";
        ASSERT_NE(db.find(line), std::string::npos);
        db.replace(db.find(line), line.size(), " 90, 0, 1000000001, 130, -20");
        WriteText(jobs_ / "zebdt.dat", db);
        std::string history = "\"Flight\", 1000000001, 90\r\n";
        for (int i = 0; i < 5; ++i) history += (i % 2 == 0 ? "130\r\n" : "-20\r\n");
        WriteText(jobs_ / "zebhs.2", history);
        break;
      }
      case Database::kNoHistoryFile:
        fs::remove(jobs_ / "zebhs.2");
        break;
    }
  }

  // The example job (its database folders stored empty) with its loading taken from `record`
  // of the database, of loading `kind`.
  fs::path Job(std::int16_t kind, std::int16_t record, const std::string& loadingFolder = "") {
    State job;
    databases::ReadJobFile(kExamples / "notch_s355.ins", job);
    EXPECT_EQ(job.folders.databaseFolder[databases::kLoadingDatabaseFolder], "");
    job.problem.loadingKind = job.problem.pending.loadingKind = kind;
    job.loading.source = 1;
    job.loading.record = record;
    job.loading.title = "as saved";
    job.folders.databaseFolder[databases::kLoadingDatabaseFolder] = loadingFolder;
    const fs::path path = jobs_ / "job.ins";
    databases::WriteJobFile(path, job);
    return path;
  }

  std::string Missing(int record) const {
    return "??? Missing: record " + std::to_string(record) + " of " +
           (jobs_ / "zebdt.dat").string();
  }

  fs::path folder_, jobs_, started_;
  State state_;
  TakingPanels panels_;
};

// A loading folder stored empty: the database of the job's folder, whatever folder the program
// was started in. A folder stored is the folder read.
TEST_F(OpenJobLoadingTest, AnEmptyStoredFolderIsTheJobsOwnFolder) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "folder stored" : "empty folder stored");
    const fs::path job = Job(lk::kSpectrum, 1, stored ? jobs_.string() : "");
    rt::ScriptedPrompter prompter;
    ASSERT_EQ(OpenJobFile(job, state_, prompter, panels_), OpenJobStatus::kOpened);
    EXPECT_TRUE(prompter.asked().empty()) << prompter.asked().front().text;
    EXPECT_EQ(state_.loading.record, 1);
    EXPECT_EQ(state_.loading.title, "Gaussian spectrum, 8 steps");
    EXPECT_EQ(state_.loading.levelCount, 8);
    EXPECT_EQ(state_.folders.databaseFolder[databases::kLoadingDatabaseFolder], jobs_.string());
    EXPECT_TRUE(state_.ui.inputComplete);
    EXPECT_FALSE(state_.ui.loadingNotRestored);
  }
}

struct UnrestoredCase {
  const char* name;
  std::int16_t kind;
  std::int16_t record;
  Database database;
  std::vector<std::string> messages;  // "title: text", in order
};

const std::string kCantRestore = " Opening an Existing Job: Can't restore the Loading Data";

const UnrestoredCase kCases[] = {
    {"spectrumWithoutDatabase", lk::kSpectrum, 1, Database::kNone,
     {"Loading Database: File not found", kCantRestore}},
    {"historyWithoutDatabase", lk::kHistory, 2, Database::kNone,
     {"Loading Database: File not found", kCantRestore}},
    // A constant amplitude taken from a record: its mean-stress remark would be gone.
    {"constantFromARecordWithoutDatabase", lk::kConstant, 3, Database::kNone,
     {"Loading Database: File not found", kCantRestore}},
    {"historyOverThePointLimit", lk::kHistory, 2, Database::kHistoryOverLimit,
     {"Loading Database: The history point count of record 2 (1000000001) is outside 0 to "
      "1000000000.",
      kCantRestore}},
    {"recordBeyondTheDatabase", lk::kSpectrum, 5, Database::kWhole, {kCantRestore}},
    // A database loading of record 0 names no record: the database is whole, and a constant
    // amplitude (complete without a record) would run the file's range as a typed loading.
    {"spectrumOfRecordZero", lk::kSpectrum, 0, Database::kWhole, {kCantRestore}},
    {"constantOfRecordZero", lk::kConstant, 0, Database::kWhole, {kCantRestore}},
    {"historyFileGone", lk::kHistory, 2, Database::kNoHistoryFile,
     {"Stress History: File not found"}},
};

class UnrestoredCaseTest : public OpenJobLoadingTest,
                           public ::testing::WithParamInterface<UnrestoredCase> {};

TEST_P(UnrestoredCaseTest, TheLoadingKeepsItsKindWithoutARecordAndTheInputIsNotComplete) {
  const UnrestoredCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.database));
  const fs::path job = Job(c.kind, c.record);
  rt::ScriptedPrompter prompter;
  EXPECT_EQ(OpenJobFile(job, state_, prompter, panels_), OpenJobStatus::kLoadingNotRestored);
  std::vector<std::string> told;
  for (const rt::Question& q : prompter.asked()) told.push_back(q.title + ": " + q.text);
  EXPECT_EQ(told, c.messages);
  EXPECT_EQ(state_.problem.loadingKind, c.kind) << "the loading became another kind";
  EXPECT_EQ(state_.problem.pending.loadingKind, c.kind);
  EXPECT_EQ(state_.loading.source, 1) << "the record's loading became a typed one";
  EXPECT_EQ(state_.loading.record, 0);
  EXPECT_FALSE(state_.ui.inputComplete) << "a loading that is not there counts as complete";
  EXPECT_TRUE(state_.ui.loadingNotRestored);
  EXPECT_FALSE(LoadingComplete(state_, lk::kConstant));
  EXPECT_EQ(state_.loading.title, Missing(c.record)) << "the data box does not say what is missing";

  // The same job with its database whole: opened over the one held back, it is complete.
  fs::remove(jobs_ / "zebdt.dat");
  fs::remove(jobs_ / "zebhs.2");
  common::testing::CopyExamples(kExamples, jobs_, {"zebdt.dat", "zebhs.2"});
  if (c.record < 1 || c.record > 3) return;
  rt::ScriptedPrompter again;
  EXPECT_EQ(OpenJobFile(job, state_, again, panels_), OpenJobStatus::kOpened);
  EXPECT_EQ(state_.loading.record, c.record);
  EXPECT_TRUE(state_.ui.inputComplete);
  EXPECT_FALSE(state_.ui.loadingNotRestored);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnrestoredCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record taken from the database lets the loading be judged by its kind again.
TEST_F(OpenJobLoadingTest, ARecordTakenEndsTheHoldBack) {
  Prepare(Database::kNone);
  rt::ScriptedPrompter prompter;
  ASSERT_EQ(OpenJobFile(Job(lk::kSpectrum, 1), state_, prompter, panels_),
            OpenJobStatus::kLoadingNotRestored);
  common::testing::CopyExamples(kExamples, jobs_, {"zebdt.dat"});
  state_.folders.dataFolder = jobs_.string();
  databases::ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading, state_.folders,
                                      prompter);
  ASSERT_EQ(state_.loadingDatabase.recordCount, 3);
  EXPECT_FALSE(LoadingComplete(state_, lk::kSpectrum));
  ASSERT_TRUE(TakeLoadingRecord(state_, 1, prompter).taken);
  EXPECT_FALSE(state_.ui.loadingNotRestored);
  EXPECT_TRUE(LoadingComplete(state_, lk::kSpectrum));
}

}  // namespace
}  // namespace tiven::shell
