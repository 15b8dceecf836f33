/*
 * Runs the two loading readers against real files in a temporary folder and checks what reaches
 * the database, the selection, the history table, the folder settings and the scripted prompter.
 * State is first filled with marker values such as -7, 777 and "stale", so a test can tell a value
 * the reader wrote from one it left alone. A test places a file under the name the reader opens,
 * sets the record fields the reader compares with, calls the reader, then inspects both the
 * results and the questions asked. The history tests build on the same fixture, with the folder
 * and the table prepared for the second reader.
 */
#include "tiven/databases/notch_loading_readers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace tiven::databases {
namespace {

namespace fs = std::filesystem;
using common::loadingdb::LoadingDatabase;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

fs::path Fixture(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

// Gives each test its own folder and a database full of markers. The members are the arguments the
// readers take, so a test changes just the ones it is about before the call.
class LoadingReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running in parallel apart. A parameterized test has
    // a slash in its name, such as ReadsTheRecordOfTheLayout/0, which makes a nested path, so the
    // folder must be made with create_directories.
    folder_ = fs::temp_directory_path() /
              ("tiven_loading_" + std::to_string(::getpid()) + "_" + info->name());
    // A process id can come round again, so files left by an earlier run are removed first; a
    // leftover zebdt.dat would defeat the "File not found" case.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    folders_.dataFolder = folder_.string();
    // Differs from the data folder, so a test can see whether the reader moved the setting (a read
    // that succeeds) or kept it (one that fails or finds no record).
    folders_.databaseFolder[kLoadingDatabaseFolder] = "previous";
    database_ = std::make_unique<LoadingDatabase>();
    // Records are numbered from 1 and the arrays hold index 0 as well, hence the bound is
    // inclusive. The markers matter where a layout lacks a field: the oldest one leaves the kind
    // at -7.
    for (int r = 0; r <= common::loadingdb::kMaxRecords; ++r) {
      database_->distributionKind[r] = -7;
      database_->yieldStrength[r] = 777;
      database_->kt[r] = 7;
      database_->title[r] = "stale";
    }
    // Differs from the count of every fixture read here, so 5 after a call means the count was not
    // touched.
    database_->recordCount = 5;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Copies a fixture under the name the reader looks for, replacing a file already there. It must
  // run before the reader call.
  void Use(const std::string& fixture, const std::string& as) {
    fs::copy_file(Fixture(fixture), folder_ / as, fs::copy_options::overwrite_existing);
  }

  fs::path folder_;
  DataFolders folders_;
  std::unique_ptr<LoadingDatabase> database_;
  NotchSelectedLoading selected_;
};

// The derivation depends on Su: record 1 with Su 500 gets Kt 1 and Sy 500, while record 2 with Su
// 0 keeps the markers 7 and 777.
TEST_F(LoadingReadersTest, OldestLayoutDerivesKtAndSyFromSu) {
  Use("zebdt_layout2.dat", "zebdt.dat");
  // A selection made before the read must be reset to 0 and reported as dropped, since the record
  // numbers may now mean other loadings.
  selected_.record = 3;
  ScriptedPrompter prompter;
  const NotchLoadingReadOutcome outcome =
      ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter);
  EXPECT_TRUE(outcome.databaseRead);
  EXPECT_TRUE(outcome.selectionDropped);
  EXPECT_EQ(selected_.record, 0);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(folders_.databaseFolder[kLoadingDatabaseFolder], folders_.dataFolder);
  const LoadingDatabase& db = *database_;
  EXPECT_EQ(db.recordCount, 2);
  EXPECT_EQ(db.quantity[1], "Stress ");
  EXPECT_EQ(db.recordTime[1], 60);
  EXPECT_EQ(db.levelCount[1], 3);
  EXPECT_EQ(db.levelValue[1][2], 200);
  EXPECT_EQ(db.levelCycles[1][3], 1000);
  EXPECT_EQ(db.volume[1], 1110);
  EXPECT_EQ(db.title[1], "Spectrum A");
  EXPECT_EQ(db.kt[1], 1);  // Su 500 > 1
  EXPECT_EQ(db.yieldStrength[1], 500);
  EXPECT_EQ(db.distributionKind[1], -7);  // not in this layout
  EXPECT_EQ(db.historyPoints[2], 5);
  EXPECT_EQ(db.historyMin[2], -200);
  EXPECT_EQ(db.kt[2], 7);  // Su 0: kept
  EXPECT_EQ(db.yieldStrength[2], 777);
}

// Nothing is selected beforehand, so the outcome must not report a dropped selection. Sy and Kt
// come from the file here: 355 and 2.5 in record 1 replace the markers 777 and 7.
TEST_F(LoadingReadersTest, LayoutMinusThreeReadsQuantityKindSyAndKt) {
  Use("zebdt_layout_minus3.dat", "zebdt.dat");
  ScriptedPrompter prompter;
  const NotchLoadingReadOutcome outcome =
      ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter);
  EXPECT_TRUE(outcome.databaseRead);
  EXPECT_FALSE(outcome.selectionDropped);
  const LoadingDatabase& db = *database_;
  EXPECT_EQ(db.recordCount, 2);
  EXPECT_EQ(db.quantity[1], "Strain ");
  EXPECT_EQ(db.levelValue[1][1], 400);
  EXPECT_EQ(db.title[1], "Constant strain");
  EXPECT_EQ(db.distributionKind[1], -1);
  EXPECT_EQ(db.yieldStrength[1], 355);
  EXPECT_EQ(db.kt[1], 2.5f);
  EXPECT_EQ(db.quantity[2], "Stress ");
  EXPECT_EQ(db.distributionKind[2], -2);
  EXPECT_EQ(db.yieldStrength[2], 300);
  EXPECT_EQ(db.kt[2], 1);
}

// One record per layout: what the layout reads after the title, and what it derives.
struct LayoutCase {
  const char* fixture;
  const char* title;
  // Expected values after the read, compared exactly; whole numbers of this size have no rounding
  // in a float.
  float kind, sy, kt;
};

class LoadingLayoutTest : public LoadingReadersTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

// No expected value equals its marker (-7, 777, 7), so a field the reader skipped would fail the
// comparison.
TEST_P(LoadingLayoutTest, ReadsTheRecordOfTheLayout) {
  const LayoutCase& c = GetParam();
  Use(c.fixture, "zebdt.dat");
  ScriptedPrompter prompter;
  EXPECT_TRUE(ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter).databaseRead);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(database_->recordCount, 1);
  EXPECT_EQ(database_->quantity[1], "Stress ");
  EXPECT_EQ(database_->title[1], c.title);
  EXPECT_EQ(database_->distributionKind[1], c.kind);
  EXPECT_EQ(database_->yieldStrength[1], c.sy);
  EXPECT_EQ(database_->kt[1], c.kt);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadingLayoutTest,
                         ::testing::Values(
                             // -1: the distribution kind; Kt 1 and Sy = Su for Su above 1.
                             LayoutCase{"zebdt_layout_minus1.dat", "Layout minus one", -2, 500, 1},
                             // -2: the distribution kind, Sy and Kt.
                             LayoutCase{"zebdt_layout_minus2.dat", "Layout minus two", -1, 355, 2},
                             // -4: as -3 without the quantity text.
                             LayoutCase{"zebdt_layout_minus4.dat", "Layout minus four", 0, 300,
                                        3}));

// Running out of input inside a record counts as a successful read of those before it: the count
// becomes 3, not 5, and the folder setting moves just as after a full read.
TEST_F(LoadingReadersTest, AnEarlyEndKeepsTheCompleteRecordsWithoutAMessage) {
  Use("zebdt_ended_in_record4.dat", "zebdt.dat");
  ScriptedPrompter prompter;
  const NotchLoadingReadOutcome outcome =
      ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_TRUE(outcome.databaseRead);
  EXPECT_EQ(database_->recordCount, 3);
  EXPECT_EQ(database_->title[3], "R3");
  EXPECT_EQ(folders_.databaseFolder[kLoadingDatabaseFolder], folders_.dataFolder);
}

// Same quiet end of input as a file cut short, but with no complete record: the count still drops
// from 5 to 0, while the outcome is false and the folder setting stays.
TEST_F(LoadingReadersTest, AnEmptyFileLeavesNoRecordAndNoFolder) {
  std::ofstream(folder_ / "zebdt.dat").close();
  selected_.record = 1;
  ScriptedPrompter prompter;
  const NotchLoadingReadOutcome outcome =
      ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_FALSE(outcome.databaseRead);
  EXPECT_EQ(database_->recordCount, 0);
  EXPECT_EQ(folders_.databaseFolder[kLoadingDatabaseFolder], "previous");
  EXPECT_EQ(selected_.record, 0);  // dropped whatever the outcome
}

struct FailedCase {
  const char* fixture;  // nullptr: no file
  const char* message;
};

class FailedLoadingTest : public LoadingReadersTest,
                          public ::testing::WithParamInterface<FailedCase> {};

// Unlike an early end of file, these errors are reported and must not leave a half-read database:
// the count 5 and the title "stale" survive. The selection is dropped all the same.
TEST_P(FailedLoadingTest, ReportsAndLeavesTheDatabaseAsItWas) {
  if (GetParam().fixture != nullptr) Use(GetParam().fixture, "zebdt.dat");
  selected_.record = 2;
  ScriptedPrompter prompter;
  const NotchLoadingReadOutcome outcome =
      ReadLoadingDatabaseNotch(*database_, selected_, folders_, prompter);
  EXPECT_FALSE(outcome.databaseRead);
  EXPECT_TRUE(outcome.selectionDropped);
  // Comparing the whole list also proves that exactly one question was asked.
  EXPECT_EQ(prompter.asked(), (std::vector<Question>{{GetParam().message, "Loading Database",
                                                      Buttons::Ok, Icon::Exclamation, 1}}));
  EXPECT_EQ(database_->recordCount, 5);
  EXPECT_EQ(database_->title[1], "stale");
  EXPECT_EQ(folders_.databaseFolder[kLoadingDatabaseFolder], "previous");
}

INSTANTIATE_TEST_SUITE_P(Files, FailedLoadingTest,
                         ::testing::Values(FailedCase{nullptr, "File not found"},
                                           FailedCase{"zebdt_not_a_number.dat", "Type mismatch"},
                                           FailedCase{"zebdt_nine_levels.dat",
                                                      "Subscript out of range"}));

// The history reader.
class HistoryTest : public LoadingReadersTest {
 protected:
  // The base must run first: it creates folder_ and sets the folder to "previous", which is then
  // replaced by the place where the history files are put. The markers 9, 77 and 3 show whether a
  // read changed the table, the point count and the start factor.
  void SetUp() override {
    LoadingReadersTest::SetUp();
    folders_.databaseFolder[kLoadingDatabaseFolder] = folder_.string();
    sequence_.seq = {9, 9, 9, 9};
    selected_.historyPointsLoaded = 77;
    selected_.historyStartFactor = 3;
  }
  // Builds the expected message from the current kindText, so a test that changes kindText must do
  // so before calling this. The text brings its own trailing space: "Strain " gives "Strain
  // History".
  Question Titled(const std::string& text, Icon icon) const {
    return {text, selected_.kindText + "History", Buttons::Ok, icon, 1};
  }
  engine::NotchLoadSequence sequence_;
};

// Five points give eight entries: a 0 at index 0, the points at 1 to 5, and two zeros after them.
// The four markers are gone, so the table is replaced, not overwritten in part.
TEST_F(HistoryTest, ReadsAValidHistoryIntoAFreshTable) {
  Use("history_valid", "zebhs.7");
  // The record's count must equal the one in the file's header, or the history is refused.
  database_->historyPoints[7] = 5;
  database_->recordTime[7] = 1;
  ScriptedPrompter prompter;
  EXPECT_TRUE(ReadStressHistoryNotch(7, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(sequence_.seq, (std::vector<float>{0, 250, -100, 200, -150, 100, 0, 0}));
  EXPECT_EQ(selected_.historyPointsLoaded, 5);
  EXPECT_EQ(selected_.historyStartFactor, 1);          // |250| > 10
  EXPECT_EQ(database_->historyName[7], "Flight 123");  // the first 10 of 17 characters
  EXPECT_EQ(database_->recordTime[7], 120);
}

// The comparison uses the magnitude and is strict, so exactly 10 still proposes 10. Three points
// are accepted, one more than the count refused in the next test.
TEST_F(HistoryTest, ASmallFirstPointProposesTheFactorTen) {
  Use("history_small_first", "zebhs.2");
  database_->historyPoints[2] = 3;
  ScriptedPrompter prompter;
  EXPECT_TRUE(ReadStressHistoryNotch(2, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_EQ(selected_.historyStartFactor, 10);  // |-10| is not above 10
  EXPECT_EQ(database_->historyName[2], "Small, fir");
}

// Too few points clears the record's own count to 0, unlike a count that merely disagrees with the
// record, which is kept. The table keeps its markers.
TEST_F(HistoryTest, TwoPointsMarkTheRecordAsHavingNoHistory) {
  Use("history_two_points", "zebhs.3");
  database_->historyPoints[3] = 2;
  selected_.kindText = "Strain ";
  ScriptedPrompter prompter;
  EXPECT_FALSE(ReadStressHistoryNotch(3, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_EQ(prompter.asked(),
            std::vector<Question>{Titled("Sorry, Wrong History Data...", Icon::Critical)});
  EXPECT_EQ(prompter.asked()[0].title, "Strain History");
  EXPECT_EQ(database_->historyPoints[3], 0);
  EXPECT_EQ(selected_.historyPointsLoaded, 0);  // no stale count of an earlier history
  EXPECT_EQ(sequence_.seq, (std::vector<float>{9, 9, 9, 9}));
  EXPECT_EQ(database_->recordTime[3], 15);  // the header was read
}

// The count 4 fails because the record says 5. The count 1000000001 agrees with its record and
// fails on the limit alone; 1000000000 is let through in the next test.
TEST_F(HistoryTest, ACountOtherThanTheRecordsOrAboveTheLimitIsRefused) {
  for (const int points : {4, 1000000001}) {
    SCOPED_TRACE(points);
    std::ofstream out(folder_ / "zebhs.4", std::ios::binary);
    out << "Long, " << points << ", 10\r\n";
    // Writes at most 1001 lines, so the huge case needs no huge file.
    for (int i = 0; i < std::min(points, 1001); ++i) out << i << "\r\n";
    // Closing flushes the text to disk before the reader opens the file.
    out.close();
    database_->historyPoints[4] = points == 4 ? 5 : points;
    ScriptedPrompter prompter;
    EXPECT_FALSE(ReadStressHistoryNotch(4, *database_, selected_, sequence_, folders_, prompter));
    EXPECT_EQ(prompter.asked(),
              std::vector<Question>{Titled("Sorry, Wrong History Data...", Icon::Critical)});
    EXPECT_EQ(database_->historyPoints[4], points == 4 ? 5 : points);  // kept
    EXPECT_EQ(selected_.historyPointsLoaded, 0);
    EXPECT_EQ(sequence_.seq, (std::vector<float>{9, 9, 9, 9}));
  }
}

// Past the thousand that was once the limit a history is read whole; a file that announces 10^9
// points (as its record does) but holds five ends with the file.
TEST_F(HistoryTest, ALongHistoryIsReadAndAHugeCountEndsWithTheFile) {
  {
    std::ofstream out(folder_ / "zebhs.4", std::ios::binary);
    out << "Long, 1001, 10\r\n";
    // Odd points are positive and even ones negative, so a shift by one place would show: point
    // 1000 is -1000 and point 1001 is 1001.
    for (int i = 1; i <= 1001; ++i) out << (i % 2 == 0 ? -i : i) << "\r\n";
  }
  database_->historyPoints[4] = 1001;
  ScriptedPrompter prompter;
  // Stops the test on failure, as does the size check below: the later lines index up to 1003 and
  // would run past a shorter table.
  ASSERT_TRUE(ReadStressHistoryNotch(4, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(selected_.historyPointsLoaded, 1001);
  ASSERT_EQ(sequence_.seq.size(), 1004u) << "entries 0 to p + 2";
  EXPECT_EQ(sequence_.seq[1], 1);
  EXPECT_EQ(sequence_.seq[1000], -1000);
  EXPECT_EQ(sequence_.seq[1001], 1001);
  EXPECT_EQ(sequence_.seq[1002], 0);
  EXPECT_EQ(sequence_.seq[1003], 0);

  // Replaces the long history; the temporary stream closes at the end of the statement, before the
  // read.
  std::ofstream(folder_ / "zebhs.4", std::ios::binary)
      << "Huge, 1000000000, 10\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
  database_->historyPoints[4] = 1000000000;
  // The first read filled the table, so the markers are set again to show that the failed read
  // leaves it alone. The loaded count still stands at 1001 and must fall to 0.
  sequence_.seq = {9, 9, 9, 9};
  // A fresh prompter holds the questions of the second read only.
  ScriptedPrompter refused;
  EXPECT_FALSE(ReadStressHistoryNotch(4, *database_, selected_, sequence_, folders_, refused));
  EXPECT_EQ(refused.asked(),
            std::vector<Question>{Titled("Input past end of file", Icon::Exclamation)});
  EXPECT_EQ(selected_.historyPointsLoaded, 0);
  EXPECT_EQ(sequence_.seq, (std::vector<float>{9, 9, 9, 9}));
}

TEST_F(HistoryTest, AFailedReadingReportsTheErrorAndKeepsTheTable) {
  const struct {
    const char* fixture;
    const char* message;
  } rows[] = {{"history_truncated", "Input past end of file"}, {nullptr, "File not found"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    // Without this the second row, which has no fixture, would find the truncated file of the
    // first and report the wrong error.
    fs::remove(folder_ / "zebhs.5");
    if (row.fixture != nullptr) Use(row.fixture, "zebhs.5");
    database_->historyPoints[5] = 5;
    // The first row leaves 0 here, so the marker is set again; otherwise the second row would pass
    // even if the reader did not clear the count.
    selected_.historyPointsLoaded = 77;
    ScriptedPrompter prompter;
    EXPECT_FALSE(ReadStressHistoryNotch(5, *database_, selected_, sequence_, folders_, prompter));
    EXPECT_EQ(prompter.asked(), std::vector<Question>{Titled(row.message, Icon::Exclamation)});
    EXPECT_EQ(selected_.historyPointsLoaded, 0);
    EXPECT_EQ(sequence_.seq, (std::vector<float>{9, 9, 9, 9}));
  }
}

TEST_F(HistoryTest, ANegativeRecordTimeIsRefused) {
  // The record time is a duration in minutes: a negative one is wrong history data, and the
  // header it stands in replaces nothing.
  std::ofstream out(folder_ / "zebhs.6", std::ios::binary);
  // Five points match the record's count, which leaves the time of -120 as the one reason for
  // refusal.
  out << "Backwards, 5, -120\r\n250\r\n-100\r\n200\r\n-150\r\n100\r\n";
  out.close();
  database_->historyPoints[6] = 5;
  // The old time and name differ from the header's, so keeping them shows the time is checked
  // before either is stored. With two points, by contrast, the header's time is stored despite the
  // refusal.
  database_->recordTime[6] = 15;
  database_->historyName[6] = "Before";
  ScriptedPrompter prompter;
  EXPECT_FALSE(ReadStressHistoryNotch(6, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_EQ(prompter.asked(),
            std::vector<Question>{Titled("Sorry, Wrong History Data...", Icon::Critical)});
  EXPECT_EQ(database_->recordTime[6], 15);
  EXPECT_EQ(database_->historyName[6], "Before");
  EXPECT_EQ(selected_.historyPointsLoaded, 0);
  EXPECT_EQ(sequence_.seq, (std::vector<float>{9, 9, 9, 9}));
}

// The number has to be checked before it indexes the record arrays. One message is expected, its
// wording left open, and the loaded count is cleared as in the other refusals.
TEST_F(HistoryTest, ARecordNumberOutsideTheTableIsRefused) {
  ScriptedPrompter prompter;
  EXPECT_FALSE(ReadStressHistoryNotch(21, *database_, selected_, sequence_, folders_, prompter));
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(selected_.historyPointsLoaded, 0);
}

}  // namespace
}  // namespace tiven::databases
