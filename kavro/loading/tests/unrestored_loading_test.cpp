// File > Open of a job whose loading came from the loading database, when its record cannot be
// taken again: no database in the job's folder, a database the reader refuses (a history of
// 10^9 + 1 points, over the 10^9 a history file may hold), a database without the record, or a
// record whose history file is gone. The loading is never replaced by another one: it keeps the
// job's kind without a record, its title says what is missing, it is not ready, and Open says
// so in its status. The jobs are the example job with its loading switched to a record of the
// example database, in a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/work_folder.h"
#include "kavro/loading/job_file.h"
#include "kavro/loading/tests/batch_switching_panel.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
namespace lk = engine::loading_kind;

const fs::path kExamples = KAVRO_EXAMPLES_DIR;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What is done to the copies of the example database before the job is opened.
enum class Database {
  kWhole,             // zebdt.dat and zebhs.2 as they are
  kNone,              // no zebdt.dat
  kHistoryOverLimit,  // record 2 announces 10^9 + 1 points, and so does zebhs.2
  kNoHistoryFile,     // no zebhs.2
};

class UnrestoredLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = common::testing::FreshWorkFolder("kavro_unrestored_");
    common::testing::CopyExamples(kExamples, folder_, {"zebdt.dat", "zebhs.2"});
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Prepare(Database database) {
    switch (database) {
      case Database::kWhole:
        break;
      case Database::kNone:
        fs::remove(folder_ / "zebdt.dat");
        break;
      case Database::kHistoryOverLimit: {
        std::string db = Text(folder_ / "zebdt.dat");
        const std::string line = " 90, 0, 40, 130, -20";
        ASSERT_NE(db.find(line), std::string::npos);
        db.replace(db.find(line), line.size(), " 90, 0, 1000000001, 130, -20");
        WriteText(folder_ / "zebdt.dat", db);
        std::string history = "\"Flight\", 1000000001, 90\r\n";
        for (int i = 0; i < 5; ++i) history += (i % 2 == 0 ? "130\r\n" : "-20\r\n");
        WriteText(folder_ / "zebhs.2", history);
        break;
      }
      case Database::kNoHistoryFile:
        fs::remove(folder_ / "zebhs.2");
        break;
    }
  }

  // The example job with its loading taken from `record` of the database, of loading `kind`.
  fs::path Job(std::int16_t kind, std::int16_t record) {
    State job;
    ReadJobFile(kExamples / "plate_surface_crack.prs", job);
    job.problem.loadingKind = kind;
    job.loading.source = 1;
    job.loading.record = record;
    job.loading.title = "as saved";
    const fs::path path = folder_ / "job.prs";
    WriteJobFile(path, job);
    return path;
  }

  std::string Missing(int record) const {
    return "??? Missing: record " + std::to_string(record) + " of " +
           (folder_ / "zebdt.dat").string();
  }

  fs::path folder_;
  BatchSwitchingPanel panel_;
};

struct Message {
  std::string text, title;
};

struct UnrestoredCase {
  const char* name;
  std::int16_t kind;
  std::int16_t record;
  Database database;
  std::vector<Message> messages;  // in order
};

const Message kCantRestore{"Can't restore the Loading Data", " Opening an Existing Job"};

const UnrestoredCase kCases[] = {
    {"spectrumWithoutDatabase", lk::kSpectrum, 1, Database::kNone,
     {{"File not found", "Loading Database"}, kCantRestore}},
    {"historyWithoutDatabase", lk::kHistory, 2, Database::kNone,
     {{"File not found", "Loading Database"}, kCantRestore}},
    // A constant amplitude taken from a record: the record's remark and title would be gone.
    {"constantFromARecordWithoutDatabase", lk::kConstant, 1, Database::kNone,
     {{"File not found", "Loading Database"}, kCantRestore}},
    {"historyOverThePointLimit", lk::kHistory, 2, Database::kHistoryOverLimit,
     {{"The history point count of record 2 (1000000001) is outside 0 to 1000000000.",
       "Loading Database"},
      kCantRestore}},
    {"recordBeyondTheDatabase", lk::kSpectrum, 5, Database::kWhole, {kCantRestore}},
    {"historyFileGone", lk::kHistory, 2, Database::kNoHistoryFile,
     {{"File not found", "Stress History"}}},
};

class UnrestoredCaseTest : public UnrestoredLoadingTest,
                           public ::testing::WithParamInterface<UnrestoredCase> {};

TEST_P(UnrestoredCaseTest, TheLoadingKeepsItsKindWithoutARecordAndIsNotReady) {
  const UnrestoredCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepare(c.database));
  const fs::path job = Job(c.kind, c.record);
  State s;
  s.ui.loadingReady = true;  // a loading selected before
  rt::ScriptedPrompter prompter;
  const JobOpenOutcome outcome = OpenJobFile(job, s, prompter, panel_);

  EXPECT_EQ(outcome.status, JobOpenStatus::kLoadingNotRestored);
  EXPECT_FALSE(outcome.loadingRestored);
  std::vector<std::string> told;
  for (const rt::Question& q : prompter.asked()) told.push_back(q.title + ": " + q.text);
  std::vector<std::string> expected;
  for (const Message& m : c.messages) expected.push_back(m.title + ": " + m.text);
  EXPECT_EQ(told, expected);
  EXPECT_EQ(s.problem.loadingKind, c.kind) << "the loading became another kind";
  EXPECT_EQ(s.loading.source, 1) << "the record's loading became a typed one";
  EXPECT_EQ(s.loading.record, 0);
  EXPECT_FALSE(s.ui.loadingReady) << "a loading that is not there counts as ready";
  EXPECT_TRUE(s.ui.loadingNotRestored);
  EXPECT_EQ(s.loading.title, Missing(c.record)) << "the data box does not say what is missing";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnrestoredCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same spectrum job with its database: the record comes back, under the range the job was
// saved with; a job opened after one that could not have its record is not held back.
TEST_F(UnrestoredLoadingTest, WithItsDatabaseTheRecordComesBackAndNothingIsHeldBack) {
  const fs::path job = Job(lk::kSpectrum, 1);
  State s;
  fs::rename(folder_ / "zebdt.dat", folder_ / "zebdt.kept");
  rt::ScriptedPrompter missing;
  ASSERT_EQ(OpenJobFile(job, s, missing, panel_).status, JobOpenStatus::kLoadingNotRestored);
  fs::rename(folder_ / "zebdt.kept", folder_ / "zebdt.dat");

  rt::ScriptedPrompter prompter;
  const JobOpenOutcome outcome = OpenJobFile(job, s, prompter, panel_);
  EXPECT_EQ(outcome.status, JobOpenStatus::kOpened);
  EXPECT_TRUE(outcome.loadingRestored);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(s.loading.record, 1);
  EXPECT_EQ(s.problem.loadingKind, lk::kSpectrum);
  EXPECT_EQ(s.loading.title, "Gaussian spectrum, 8 steps");
  EXPECT_EQ(s.loading.levelsInUse, 8);
  EXPECT_EQ(s.loading.rangeHigh, 100.0f) << "the range of the file stands";
  EXPECT_TRUE(s.ui.loadingReady);
  EXPECT_FALSE(s.ui.loadingNotRestored);
}

}  // namespace
}  // namespace kavro::loading
