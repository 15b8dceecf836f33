/*
 * Checks the reading of the loading database and of the per-record stress history files, at two
 * levels. Tests of ReadLoadingDatabaseFile look at its status, its error number and the filled
 * tables, while tests of ReadLoadingDatabase and ReadStressHistory also check the messages asked
 * through a ScriptedPrompter, the remembered folder and the selection figures. A typical test puts
 * a file in place, starts from tables filled with marker values, calls the reader and compares
 * what was replaced with what was left alone. The readers tie together: the history reader
 * compares its file with the point count that the database holds for that record.
 */
#include "common/loadingdb/loading_database_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kavro/loading/read_loading_database.h"
#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;
using common::loadingdb::LoadingDatabaseReadResult;
using common::loadingdb::LoadingDatabaseReadStatus;
using common::loadingdb::ReadLoadingDatabaseFile;
using common::loadingdb::StressHistory;
using common::loadingdb::StressHistoryFileName;
using common::loadingdb::kLoadingDatabaseFileName;
using common::loadingdb::kMaxRecords;
using common::loadingdb::kStressHistoryTitle;
using common::loadingdb::kWrongHistoryData;
namespace {

namespace fs = std::filesystem;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// A name without a file still gives a path, which is how the tables below provoke the failure to
// open (no_such_file.dat).
fs::path DataFile(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

// A fresh folder per test, removed afterwards.
class LoadingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps parallel runs of this binary apart and the test name keeps tests
    // within one run apart, so no two tests share a folder.
    folder_ = fs::temp_directory_path() /
              ("kavro_loading_" + std::to_string(::getpid()) + "_" + info->name());
    // A run that broke off may have left a folder with the same name; its files would otherwise be
    // read as this test's input. Removing a folder that does not exist is no error.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Places a fixture in the test folder under the name the reader looks for. The folder part of
  // the target must exist already, since copy_file creates none and throws. Overwriting lets a
  // loop put one fixture after another under the same name.
  void Use(const std::string& fixture, const std::string& as) {
    fs::copy_file(DataFile(fixture), folder_ / as, fs::copy_options::overwrite_existing);
  }
  std::string Folder() const { return folder_.string(); }

  fs::path folder_;
};

// Values no layout holds everywhere, to see which of them a read leaves alone.
LoadingDatabase Prefilled() {
  LoadingDatabase db;
  // Records count from 1, so the last one sits at index kMaxRecords and the loop includes it; slot
  // 0 is filled along with the rest.
  for (int r = 0; r <= kMaxRecords; ++r) {
    // The kinds expected from files in this document are 0, -1 and -2, so a -7 found after a read
    // can only be the old value. The other markers work the same way. Fields not set here, such as
    // recordTime, keep what a new LoadingDatabase holds.
    db.distributionKind[r] = -7;
    db.yieldStrength[r] = 777;
    db.kt[r] = 7;
    db.title[r] = "stale";
    db.historyName[r] = "old name";
  }
  return db;
}

// Expected contents of one record. The tables below fill it by position, so reordering the fields
// would silently shift the expected numbers. Each pair in levelRows is a level's value followed by
// its cycles, with level 1 first.
struct RecordRow {
  std::string quantity;
  float time, levels;
  std::int32_t points;
  float hmax, hmin;
  std::vector<std::pair<float, float>> levelRows;
  float maxRange, minRange;
  std::int32_t volume;
  float r, q, su;
  std::string title;
  float kind, sy, kt;
};

// Compares record r of the database, counted from 1, with one expected row. The trace names the
// record's title, so a mismatch in a table of many records can be located.
void ExpectRecord(const LoadingDatabase& db, int r, const RecordRow& e) {
  SCOPED_TRACE(e.title);
  EXPECT_EQ(db.quantity[r], e.quantity);
  // Floats are compared exactly here and below, so the reader must arrive at the very float that
  // the literal gives, for 0.8f as much as for 60.
  EXPECT_EQ(db.recordTime[r], e.time);
  EXPECT_EQ(db.levelCount[r], e.levels);
  EXPECT_EQ(db.historyPoints[r], e.points);
  EXPECT_EQ(db.historyMax[r], e.hmax);
  EXPECT_EQ(db.historyMin[r], e.hmin);
  // Levels are stored from index 1 while the row lists them from 0. With {{200, 1000}, {100,
  // 9000}} the loop expects levelValue[r][1] to be 200 and levelCycles[r][2] to be 9000. Levels
  // beyond those listed are not compared.
  for (std::size_t l = 0; l < e.levelRows.size(); ++l) {
    EXPECT_EQ(db.levelValue[r][l + 1], e.levelRows[l].first);
    EXPECT_EQ(db.levelCycles[r][l + 1], e.levelRows[l].second);
  }
  EXPECT_EQ(db.maxRange[r], e.maxRange);
  EXPECT_EQ(db.minRange[r], e.minRange);
  EXPECT_EQ(db.volume[r], e.volume);
  EXPECT_EQ(db.distributionR[r], e.r);
  EXPECT_EQ(db.distributionQ[r], e.q);
  EXPECT_EQ(db.ultimateStrength[r], e.su);
  EXPECT_EQ(db.title[r], e.title);
  EXPECT_EQ(db.distributionKind[r], e.kind);
  EXPECT_EQ(db.yieldStrength[r], e.sy);
  EXPECT_EQ(db.kt[r], e.kt);
  EXPECT_EQ(db.historyName[r], "old name") << "filled by the history reader only";
}

// The last three numbers of each row tell whether a layout carries kind, Sy and Kt itself. In
// layout_count3.dat the record with Su 500 ends in Sy 500 and Kt 1, while Su of exactly 1 and of
// 0.5 leave the markers 777 and 7. In layout2.dat Su is 700 but Sy is 450 and Kt 2.5, so they are
// not derived from Su.
TEST(ReadLoadingDatabaseFile, ReadsEveryLayout) {
  const struct {
    const char* file;
    std::vector<RecordRow> records;
  } cases[] = {
      // First value 3: three records; Su above 1 gives Kt 1 and Sy = Su, else both stay;
      // the distribution kind is not read and stays.
      {"layout_count3.dat",
       {{"Stress ",
         60,
         2,
         500,
         250.5f,
         -120,
         {{200, 1000}, {100, 9000}},
         200,
         100,
         10000,
         1.5f,
         2.5f,
         500,
         "Record one",
         -7,
         500,
         1},
        {"Stress ", 30, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0, 1, "Record two", -7, 777, 7},
        {"Stress ",
         45.5f,
         1,
         0,
         80,
         -80,
         {{160, 5000}},
         160,
         160,
         5000,
         0,
         0,
         0.5f,
         "Gust, wing root",
         -7,
         777,
         7}}},
      {"layout0.dat",
       {{"Stress ",
         10,
         1,
         0,
         50,
         -50,
         {{100, 2000}},
         100,
         100,
         2000,
         0,
         0,
         400,
         "Only record",
         -7,
         400,
         1}}},
      {"layout1.dat",
       {{"Stress ",
         20,
         0,
         0,
         0,
         0,
         {},
         300,
         20,
         1000000,
         0.8f,
         3.5f,
         600,
         "Weibull ranges",
         -1,
         600,
         1},
        {"Stress ", 5, 0, 0, 0, 0, {}, 150, 15, 500000, 2, 4, 0, "Log-normal ranges", -2, 777, 7}}},
      {"layout2.dat",
       {{"Stress ",
         120,
         2,
         800,
         400,
         -100,
         {{500, 10}, {250, 790}},
         500,
         250,
         800,
         1,
         1,
         700,
         "Bracket",
         0,
         450,
         2.5f}}},
      {"layout3.dat",
       {{"Stress ", 1, 0, 0, 100, 0, {}, 100, 100, 1, 0, 0, 300, "Strain gauge A", 0, 250, 1},
        {"Strain ",
         2,
         1,
         0,
         1500,
         -1500,
         {{3000, 100}},
         3000,
         3000,
         100,
         0,
         0,
         0,
         "Strain gauge B",
         0,
         0,
         3.1f}}},
      {"layout4.dat",
       {{"Stress ", 0, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0, 900, "Marker four", 0, 640, 1.8f}}},
      {"layout9.dat",
       {{"Stress ", 0, 0, 0, 0, 0, {}, 0, 0, 0, 0, 0, 900, "Marker four", 0, 640, 1.8f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LoadingDatabase db = Prefilled();
    const LoadingDatabaseReadResult result = ReadLoadingDatabaseFile(DataFile(c.file), db);
    EXPECT_EQ(result.status, LoadingDatabaseReadStatus::kComplete);
    // Stops the test here on a wrong count, before records that were not read are compared one by
    // one.
    ASSERT_EQ(db.recordCount, static_cast<std::int16_t>(c.records.size()));
    // Row 0 of the table is record 1 of the database.
    for (std::size_t r = 0; r < c.records.size(); ++r) ExpectRecord(db, int(r) + 1, c.records[r]);
    EXPECT_EQ(db.title[c.records.size() + 1], "stale") << "records beyond the count stay";
  }
}

// Separates two ways to go wrong. A file that ends too soon still delivers the records before the
// break and sets the count to them, even to 0; a file with a bad value or one that cannot be
// opened leaves the database as it was.
TEST(ReadLoadingDatabaseFile, KeepsOnlyCompleteRecordsAndNeverACountAboveThem) {
  const struct {
    const char* file;
    LoadingDatabaseReadStatus status;
    int count;  // -1: the database stays as it was
    int errorNumber;
  } cases[] = {
      {"ended_in_record4.dat", LoadingDatabaseReadStatus::kEndedEarly, 3, 62},
      {"ended_in_record1.dat", LoadingDatabaseReadStatus::kEndedEarly, 0, 62},
      {"empty.dat", LoadingDatabaseReadStatus::kEndedEarly, 0, 62},
      {"too_many_records.dat", LoadingDatabaseReadStatus::kFailed, -1, 9},
      {"nine_levels.dat", LoadingDatabaseReadStatus::kFailed, -1, 9},
      {"not_a_number.dat", LoadingDatabaseReadStatus::kFailed, -1, 13},
      {"no_such_file.dat", LoadingDatabaseReadStatus::kFailed, -1, 53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LoadingDatabase db = Prefilled();
    // No case here expects 5 records from its file, so a 5 afterwards proves that the count was
    // not written.
    db.recordCount = 5;
    const LoadingDatabaseReadResult result = ReadLoadingDatabaseFile(DataFile(c.file), db);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.errorNumber, c.errorNumber);
    // For a failed read the table's -1 turns into the old count of 5 in the database but into 0
    // complete records in the result, so the two must not be taken for the same number.
    EXPECT_EQ(db.recordCount, c.count < 0 ? 5 : c.count);
    EXPECT_EQ(result.completeRecords, c.count < 0 ? 0 : c.count);
    // The file breaks off inside record 4. Record 3 must be there in full, down to its Kt, and
    // nothing of record 4 may show: its time is still the 0 of a new database and its title still
    // the marker.
    if (c.count == 3) {
      EXPECT_EQ(db.title[3], "R3");
      EXPECT_EQ(db.kt[3], 3.0f);
      EXPECT_EQ(db.recordTime[4], 0.0f) << "the incomplete record is not taken";
      EXPECT_EQ(db.title[4], "stale");
    }
    if (c.count < 0) {
      EXPECT_EQ(db.title[1], "stale");
    }
  }
}

// Counts and sizes that the programs allocate from are refused outside what they can hold,
// with the value and its range in the message; the database stays as it was.
TEST_F(LoadingFileTest, RefusesCountsAndSizesBeyondWhatTheProgramsHold) {
  // Layout -2, two records; the second carries the value under test.
  const auto file = [](const std::string& points, const std::string& volume) {
    // The point count is the third number of a record's first line and the block volume the third
    // of its second line. The first record is valid, so the messages must name record 2, and a
    // refusal must also keep record 1 out of the database.
    return "-2\r\n2\r\n"
           "60 0 0 0 0\r\n10 5 100 1 1 0 \"First\"\r\n0 0 0\r\n0 1\r\n"
           "60 0 " + points + " 10 -10\r\n10 5 " + volume + " 1 1 0 \"Second\"\r\n0 0 0\r\n0 1\r\n";
  };
  const struct {
    std::string points, volume;
    const char* message;  // nullptr: read
  } cases[] = {
      {"1000000000", "10000000", nullptr},
      {"0", "0", nullptr},
      {"1000000001", "100",
       "The history point count of record 2 (1000000001) is outside 0 to 1000000000."},
      {"-1", "100", "The history point count of record 2 (-1) is outside 0 to 1000000000."},
      {"5E+09", "100",
       "The history point count of record 2 (5000000000) is outside 0 to 1000000000."},
      {"0", "10000001",
       "The block volume of record 2 (10000001) is outside 0 to 10000000."},
      {"0", "-3", "The block volume of record 2 (-3) is outside 0 to 10000000."},
      {"0", "-3E+09", "The block volume of record 2 (-3000000000) is outside 0 to 10000000."},
  };
  // Both limits are inclusive: 1000000000 points and a volume of 10000000 are read, one more is
  // refused. 5E+09 and -3E+09 do not fit in 32 bits, yet the message shows them in full, so the
  // range has to be checked before the value is narrowed to the stored type.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points + " " + c.volume);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Opening it also empties the previous case's file, and binary mode keeps the line
    // ends exactly as written.
    std::ofstream(folder_ / "zebdt.dat", std::ios::binary) << file(c.points, c.volume);
    LoadingDatabase db = Prefilled();
    db.recordCount = 5;
    const LoadingDatabaseReadResult result = ReadLoadingDatabaseFile(folder_ / "zebdt.dat", db);
    if (c.message == nullptr) {
      EXPECT_EQ(result.status, LoadingDatabaseReadStatus::kComplete);
      EXPECT_EQ(db.recordCount, 2);
      EXPECT_EQ(db.historyPoints[2], std::stoi(c.points));
      EXPECT_EQ(db.volume[2], std::stoi(c.volume));
      continue;
    }
    EXPECT_EQ(result.status, LoadingDatabaseReadStatus::kFailed);
    EXPECT_EQ(result.errorNumber, 9);
    EXPECT_EQ(result.errorMessage, c.message);
    EXPECT_EQ(db.recordCount, 5);
    EXPECT_EQ(db.title[1], "stale");
  }

  // The program's reader shows that message.
  std::ofstream(folder_ / "zebdt.dat", std::ios::binary) << file("0", "99999999");
  LoadingDatabase db;
  SelectedLoading selected;
  std::string loadingFolder = "before";
  ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  ReadLoadingDatabase(db, selected, Folder(), loadingFolder, prompter);
  EXPECT_EQ(prompter.asked(),
            (std::vector<Question>{{"The block volume of record 2 (99999999) is outside 0 to "
                                    "10000000.",
                                    kLoadingDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1}}));
  // A failed read must not move the remembered folder.
  EXPECT_EQ(loadingFolder, "before");
}

// A layout marker far below the 32-bit range is layout "-4 or less": no quantity texts, the
// distribution line and the Sy/Kt line.
TEST_F(LoadingFileTest, AMarkerBeyondTheIntegerRangeReadsAsLayoutMinusFourOrLess) {
  // -2147483649 is one below the smallest 32-bit integer. Wrapped into 32 bits it would become
  // 2147483647, a positive first value, which stands for a record count instead of a layout. -4 is
  // the ordinary case that the others must match.
  for (const char* marker : {"-3E+09", "-1E+30", "-2147483649", "-4"}) {
    SCOPED_TRACE(marker);
    // One record: its time line, the line ending in Su and title, the distribution line whose last
    // number is the kind (-1), and Sy with Kt.
    std::ofstream(folder_ / "zebdt.dat", std::ios::binary)
        << marker << "\r\n1\r\n30 0 0 0 0\r\n0 0 0 0 0 900 \"Far\"\r\n1 2 -1\r\n640 1.8\r\n";
    LoadingDatabase db = Prefilled();
    const LoadingDatabaseReadResult result = ReadLoadingDatabaseFile(folder_ / "zebdt.dat", db);
    EXPECT_EQ(result.status, LoadingDatabaseReadStatus::kComplete);
    ASSERT_EQ(db.recordCount, 1);
    EXPECT_EQ(db.quantity[1], "Stress ");
    EXPECT_EQ(db.recordTime[1], 30.0f);
    EXPECT_EQ(db.title[1], "Far");
    EXPECT_EQ(db.distributionKind[1], -1.0f);
    EXPECT_EQ(db.yieldStrength[1], 640.0f);
    EXPECT_EQ(db.kt[1], 1.8f);
  }
}

// --- The program's reader: messages, folder and selection.

TEST_F(LoadingFileTest, ReadingReportsRemembersTheFolderAndDropsTheSelection) {
  const struct {
    const char* file;  // nullptr: no file
    std::vector<Question> asked;
    int count;
    bool read;
  } cases[] = {
      {"layout2.dat", {}, 1, true},
      {"ended_in_record4.dat",
       {{kLoadingDatabaseCorrupted, kLoadingDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1}},
       3,
       true},
      {"ended_in_record1.dat",
       {{kLoadingDatabaseCorrupted, kLoadingDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1}},
       0,
       false},
      {"too_many_records.dat",
       {{"Subscript out of range", kLoadingDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1}},
       0,
       false},
      {nullptr,
       {{"File not found", kLoadingDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1}},
       0,
       false},
  };
  // Unlike ReadLoadingDatabaseFile, which leaves the old count after a failure,
  // ReadLoadingDatabase sets it to 0. A file that ends early counts as read when at least one
  // record is complete: three records give a message and the new folder, none gives the message
  // and keeps the old folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Clears the previous case's file, so that the case without a file really finds none.
    fs::remove(folder_ / kLoadingDatabaseFileName);
    if (c.file) Use(c.file, kLoadingDatabaseFileName);
    LoadingDatabase db = Prefilled();
    db.recordCount = 4;
    SelectedLoading selected;
    // The selection is dropped in every case, after a good read as well, because its number refers
    // to a table that has just been replaced or emptied.
    selected.record = 2;
    std::string loadingFolder = "before";
    ScriptedPrompter prompter;
    const LoadingDatabaseOutcome outcome =
        ReadLoadingDatabase(db, selected, Folder(), loadingFolder, prompter);
    EXPECT_EQ(prompter.asked(), c.asked);
    // One beep goes with each message, and a read without messages stays silent.
    EXPECT_EQ(prompter.beeps(), c.asked.size());
    EXPECT_EQ(db.recordCount, c.count);
    EXPECT_EQ(outcome.databaseRead, c.read);
    EXPECT_EQ(loadingFolder, c.read ? Folder() : "before");
    EXPECT_TRUE(outcome.selectionDropped);
    EXPECT_EQ(selected.record, 0);
  }
}

// After a good read the selection object holds points, volume, levels and time for each record,
// not just for a chosen one; here they arrive although no record is selected.
TEST_F(LoadingFileTest, TheEngineFiguresOfEveryRecordFollowTheDatabase) {
  Use("layout_count3.dat", kLoadingDatabaseFileName);
  LoadingDatabase db;
  SelectedLoading selected;
  std::string loadingFolder;
  ScriptedPrompter prompter;
  const LoadingDatabaseOutcome outcome =
      ReadLoadingDatabase(db, selected, Folder(), loadingFolder, prompter);
  EXPECT_TRUE(outcome.databaseRead);
  EXPECT_FALSE(outcome.selectionDropped) << "nothing was selected";
  EXPECT_EQ(selected.recordPoints[1], 500);
  EXPECT_EQ(selected.recordVolume[1], 10000);
  EXPECT_EQ(selected.recordLevels[1], 2.0f);
  EXPECT_EQ(selected.recordTime[1], 60.0f);
  EXPECT_EQ(selected.recordLevels[3], 1.0f);
  EXPECT_EQ(selected.recordTime[3], 45.5f);
}

// --- History files

struct HistorySetup {
  LoadingDatabase db;
  SelectedLoading selected;
  StressHistory history;
};

// Sets up a record whose point count can be made to agree or disagree with the history file. The
// time of 99 and the old history of two points are markers that show whether a read replaced them.
HistorySetup WithRecordPoints(int record, std::int32_t points) {
  HistorySetup s;
  s.db.recordCount = 20;
  s.db.historyPoints[record] = points;
  s.db.recordTime[record] = 99;
  // Points are stored from index 1 with a 0 before the first and after the last, so a history of n
  // points takes n + 2 values; these four hold two points.
  s.history.values = {0, 7, 7, 0};
  s.history.pointCount = 2;
  return s;
}

TEST(StressHistoryFileName, IsZebhsAndThePlainNumber) {
  EXPECT_EQ(StressHistoryFileName(1), "zebhs.1");
  EXPECT_EQ(StressHistoryFileName(12), "zebhs.12");
}

TEST_F(LoadingFileTest, ReadsAValidHistoryFromTheLoadingDatabaseFolder) {
  fs::create_directories(folder_ / "database");
  // The history belongs next to the database it was read with, so the valid file goes into the
  // subfolder that is passed to the reader. Reading the truncated one in the parent folder would
  // fail the test.
  Use("history_valid", "database/zebhs.12");
  Use("history_truncated", "zebhs.12");  // the data folder's file is not the one read
  // The 5 has to equal the count in the file, otherwise the history is refused.
  HistorySetup s = WithRecordPoints(12, 5);
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStressHistory(12, s.db, s.selected, s.history, (folder_ / "database").string(),
                                prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(s.history.pointCount, 5);
  // Five points make seven values: the points 0, 100, -50, 80 and 0 at indexes 1 to 5, with the
  // border zeros at 0 and 6.
  EXPECT_EQ(s.history.values, (std::vector<float>{0, 0, 100, -50, 80, 0, 0}));
  EXPECT_EQ(s.db.historyName[12], "Wing root ") << "cut to 10 characters";
  EXPECT_EQ(s.db.recordTime[12], 12.5f);
  // The time in the history file replaces the record's 99, both in the database and in the copy
  // kept by the selection.
  EXPECT_EQ(s.selected.recordTime[12], 12.5f);
}

TEST_F(LoadingFileTest, AHistoryNameIsCutByCharactersNotBytes) {
  Use("history_cp1252", "zebhs.4");  // "Brücke Nord A", the u-umlaut one byte in the file
  HistorySetup s = WithRecordPoints(4, 3);
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStressHistory(4, s.db, s.selected, s.history, Folder(), prompter));
  // Ten characters but eleven bytes, since the umlaut takes two in UTF-8; a cut by bytes would
  // lose the final r. The literal is split because a hex escape takes in all hex digits that
  // follow, and the c of the next part is one.
  EXPECT_EQ(s.db.historyName[4],
            "Br\xC3\xBC"
            "cke Nor");
}

TEST_F(LoadingFileTest, RefusesABadHistoryAndLeavesNoValidPoints) {
  const Question wrong{kWrongHistoryData, kStressHistoryTitle, Buttons::Ok, Icon::Critical, 1};
  const struct {
    const char* file;  // nullptr: no file
    std::int32_t recordPoints;
    Question message;
    std::int32_t recordPointsAfter;
    std::string nameAfter;
    float timeAfter;
  } cases[] = {
      // Two points: the record loses its history; the name stays uncut.
      {"history_two_points", 2, wrong, 0, "Too short", 1},
      // The count differs from the record's.
      {"history_valid", 6, wrong, 6, "Wing root bending", 12.5f},
      // The file ends after 4 of 5 values.
      {"history_truncated",
       5,
       {"Input past end of file", kStressHistoryTitle, Buttons::Ok, Icon::Exclamation, 1},
       5,
       "Cut, short",
       3},
      {nullptr,
       5,
       {"File not found", kStressHistoryTitle, Buttons::Ok, Icon::Exclamation, 1},
       5,
       "old",
       99},
  };
  // Name and time reach the database before the history is judged, so a refused file still changes
  // them: history_valid with 6 expected points leaves the full "Wing root bending" and 12.5.
  // Cutting the name to 10 characters belongs to an accepted history. A missing file changes
  // neither.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    fs::remove(folder_ / "zebhs.3");
    if (c.file) Use(c.file, "zebhs.3");
    HistorySetup s = WithRecordPoints(3, c.recordPoints);
    s.db.historyName[3] = "old";
    ScriptedPrompter prompter;
    EXPECT_FALSE(ReadStressHistory(3, s.db, s.selected, s.history, Folder(), prompter));
    EXPECT_EQ(prompter.asked(), std::vector<Question>{c.message});
    EXPECT_EQ(prompter.beeps(), 1u);
    // The point count alone tells whether a history is valid; the old values remain in the vector,
    // so code that uses them must look at the count first.
    EXPECT_EQ(s.history.pointCount, 0) << "a refused history is no valid history";
    EXPECT_EQ(s.history.values, (std::vector<float>{0, 7, 7, 0})) << "values kept";
    EXPECT_EQ(s.db.historyPoints[3], c.recordPointsAfter);
    // The setup never fills this field, so the number comes from the reader, which brings the
    // selection in line with the database even when it refuses the history.
    EXPECT_EQ(s.selected.recordPoints[3], c.recordPointsAfter);
    EXPECT_EQ(s.db.historyName[3], c.nameAfter);
    EXPECT_EQ(s.db.recordTime[3], c.timeAfter);
  }
}

// A history of any length up to 10^9 points is read (1001, past the thousand that was once
// the limit); one point more is refused as wrong data.
TEST_F(LoadingFileTest, AcceptsPointsUpToTheLimitAndRefusesOneMore) {
  for (const std::int32_t n : {1001, 1000000001}) {
    SCOPED_TRACE(n);
    // The file for 1000000001 points holds just 1001 values. That it is refused as wrong data and
    // not for ending too soon shows that the limit is checked before the values are read.
    const std::int32_t written = std::min(n, 1001);
    std::string text = "Long\r\n" + std::to_string(n) + "\r\n1\r\n";
    for (std::int32_t i = 1; i <= written; ++i) text += std::to_string(i % 7) + "\r\n";
    std::ofstream(folder_ / "zebhs.20", std::ios::binary) << text;
    // The record announces the same count as the file, so that the refusal comes from the limit
    // and not from a difference between the two.
    HistorySetup s = WithRecordPoints(20, n);
    ScriptedPrompter prompter;
    prompter.SetBeeps(false);
    const bool taken = n == 1001;
    EXPECT_EQ(ReadStressHistory(20, s.db, s.selected, s.history, Folder(), prompter), taken);
    EXPECT_EQ(s.history.pointCount, taken ? 1001 : 0);
    if (taken) {
      // Checked before indexing: 1001 points plus the two border zeros.
      ASSERT_EQ(s.history.values.size(), 1003u);
      EXPECT_EQ(s.history.values[1001], 1001 % 7);
      EXPECT_EQ(s.history.values[1002], 0) << "the point after the last is 0";
    } else {
      EXPECT_EQ(prompter.asked(), (std::vector<Question>{{kWrongHistoryData, kStressHistoryTitle,
                                                          Buttons::Ok, Icon::Critical, 1}}));
    }
  }
}

// A file that announces 10^9 points (as its record does) but holds five ends with the file
// (that nothing of the announced size is allocated on the way is checked where this binary
// counts its allocations, selection_memory_test.cpp).
TEST_F(LoadingFileTest, AHugeCountWithFewValuesEndsWithTheFileWithoutAllocatingIt) {
  std::ofstream(folder_ / "zebhs.20", std::ios::binary)
      << "Huge\r\n1000000000\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
  // 1000000000 is within the limit and agrees with the file, so the reader gets past both checks
  // and fails only when the values run out.
  HistorySetup s = WithRecordPoints(20, 1000000000);
  s.history.values = {0, 7, 7, 0};
  ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  EXPECT_FALSE(ReadStressHistory(20, s.db, s.selected, s.history, Folder(), prompter));
  EXPECT_EQ(prompter.asked(), (std::vector<Question>{{"Input past end of file", kStressHistoryTitle,
                                                      Buttons::Ok, Icon::Exclamation, 1}}));
  EXPECT_EQ(s.history.pointCount, 0);
  EXPECT_EQ(s.history.values, (std::vector<float>{0, 7, 7, 0})) << "values kept";
}

TEST_F(LoadingFileTest, ARecordNumberOutsideTheTableIsRefused) {
  for (const int record : {0, 21}) {
    // Built without WithRecordPoints, which would index the record arrays with the very number
    // under test.
    HistorySetup s;
    s.history.pointCount = 5;
    ScriptedPrompter prompter;
    EXPECT_FALSE(ReadStressHistory(record, s.db, s.selected, s.history, Folder(), prompter));
    // Even a refused record number invalidates the history held before, here by turning its 5
    // points into 0, and the user gets exactly one message.
    EXPECT_EQ(s.history.pointCount, 0);
    EXPECT_EQ(prompter.asked().size(), 1u);
  }
}

}  // namespace
}  // namespace kavro::loading
