#include "common/loadingdb/loading_database_append.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/loadingdb/loading_database_file.h"
#include "common/testing/work_folder.h"
#include "platform/runtime/text_file.h"

namespace common::loadingdb {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of `folder` and its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = Bytes(entry.path());
  }
  return files;
}

// Every figure of record r, for comparing records across two readings.
std::string RecordFigures(const LoadingDatabase& db, int r) {
  std::string s = db.quantity[r] + "|" + db.title[r];
  const auto add = [&](double v) { s += "|" + std::to_string(v); };
  for (const double v :
       {static_cast<double>(db.recordTime[r]), static_cast<double>(db.levelCount[r]),
        static_cast<double>(db.historyPoints[r]), static_cast<double>(db.historyMax[r]),
        static_cast<double>(db.historyMin[r]), static_cast<double>(db.maxRange[r]),
        static_cast<double>(db.minRange[r]), static_cast<double>(db.volume[r]),
        static_cast<double>(db.distributionR[r]), static_cast<double>(db.distributionQ[r]),
        static_cast<double>(db.ultimateStrength[r]), static_cast<double>(db.distributionKind[r]),
        static_cast<double>(db.yieldStrength[r]), static_cast<double>(db.kt[r])}) {
    add(v);
  }
  for (int l = 1; l <= kMaxDatabaseLevels; ++l) {
    add(db.levelValue[r][l]);
    add(db.levelCycles[r][l]);
  }
  return s;
}

// Five points, two of which single precision holds only approximately: 0.1f is
// 0.100000001490116..., -1/3f is -0.333333343267440...; nine significant digits give them back.
ImportedHistory FivePoints() {
  ImportedHistory h;
  h.points = {1.5f, -2.25f, 3.5f, 0.1f, -1.0f / 3.0f};
  h.samples = 12;
  h.max = 3.5f;
  h.min = -2.25f;
  return h;
}

// The history file written for FivePoints from "gauge_03_flight.csv", worked out by hand.
constexpr char kFivePointFile[] =
    "\"gauge_03_f\",5,0\r\n1.5\r\n-2.25\r\n3.5\r\n0.100000001\r\n-0.333333343\r\n";

struct LayoutCase {
  const char* name;
  const char* file;        // under the source folder
  const char* headBefore;  // the file's start up to its count item, with it
  const char* headAfter;   // the same with the new count
  const char* added;       // the text added at the end, worked out by hand from the layout
  const char* quantity;    // as read back
  float distributionKind;
};

const LayoutCase kLayouts[] = {
    // F > 0: F is the count; no distribution, no Sy/Kt.
    {"countFirst", "tiven/databases/tests/data/zebdt_layout2.dat", "2\r\n", "3\r\n",
     "0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n", "Stress ", 0},
    // F = 0: the count follows on its own line.
    {"layout0", "kavro/loading/tests/data/layout0.dat", "0\r\n1\r\n", "0\r\n2\r\n",
     "0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n", "Stress ", 0},
    {"layoutMinus1", "tiven/databases/tests/data/zebdt_layout_minus1.dat", "-1\r\n1\r\n",
     "-1\r\n2\r\n",
     "0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n0, 0, 0\r\n",
     "Stress ", 0},
    // The count on the marker's line.
    {"layoutMinus2", "tiven/databases/tests/data/zebdt_layout_minus2.dat", "-2 1\r\n", "-2 2\r\n",
     "0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n0, 0, 0\r\n0, 0\r\n",
     "Stress ", 0},
    {"layoutMinus3", "tiven/databases/tests/data/zebdt_layout_minus3.dat", "-3 2\r\n", "-3 3\r\n",
     "\"Strain\"\r\n0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n"
     "0, 0, 0\r\n0, 0\r\n",
     "Strain ", 0},
    {"examples", "examples/zebdt.dat", "-3\r\n3\r\n", "-3\r\n4\r\n",
     "\"Strain\"\r\n0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n"
     "0, 0, 0\r\n0, 0\r\n",
     "Strain ", 0},
    // Below -3: no quantity texts, but the distribution and Sy/Kt lines.
    {"layoutMinus4", "tiven/databases/tests/data/zebdt_layout_minus4.dat", "-4 1\r\n", "-4 2\r\n",
     "0, 0, 5, 3.5, -2.25\r\n5.75, 0, 0, 0, 0, 0, \"gauge_03_flight.csv\"\r\n0, 0, 0\r\n0, 0\r\n",
     "Stress ", 0},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class AppendLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { folder_ = common::testing::FreshWorkFolder("loadingdb_append_"); }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_P(AppendLayoutTest, TheNewRecordReadsBackAndTheOldBytesStay) {
  const LayoutCase& c = GetParam();
  fs::copy_file(fs::path(FS_SOURCE_DIR) / c.file, folder_ / "zebdt.dat");
  const std::string old = Bytes(folder_ / "zebdt.dat");
  ASSERT_EQ(old.rfind(c.headBefore, 0), 0u) << "the fixture changed";
  auto before = std::make_unique<LoadingDatabase>();
  ASSERT_EQ(ReadLoadingDatabaseFile(folder_ / "zebdt.dat", *before).status,
            LoadingDatabaseReadStatus::kComplete);
  const int count = before->recordCount;

  const HistoryRecordAppendOutcome outcome =
      AppendHistoryRecord(folder_, FivePoints(), "gauge_03_flight.csv", "Strain");
  ASSERT_TRUE(outcome.ok()) << outcome.error;
  EXPECT_EQ(outcome.record, count + 1);

  // The bytes: the count item replaced, the rest as it was, the record's text at the end.
  const std::string now = Bytes(folder_ / "zebdt.dat");
  const std::string head = c.headBefore;
  const std::string expected = c.headAfter + old.substr(head.size()) + std::string(c.added);
  EXPECT_EQ(now, expected);
  EXPECT_EQ(Bytes(folder_ / ("zebhs." + std::to_string(count + 1))), kFivePointFile);

  // The reader finds the old records as they were and the new one as appended.
  auto after = std::make_unique<LoadingDatabase>();
  ASSERT_EQ(ReadLoadingDatabaseFile(folder_ / "zebdt.dat", *after).status,
            LoadingDatabaseReadStatus::kComplete);
  ASSERT_EQ(after->recordCount, count + 1);
  for (int r = 1; r <= count; ++r) {
    EXPECT_EQ(RecordFigures(*after, r), RecordFigures(*before, r)) << "record " << r;
  }
  const int r = count + 1;
  EXPECT_EQ(after->quantity[r], c.quantity);
  EXPECT_EQ(after->recordTime[r], 0.0f);
  EXPECT_EQ(after->levelCount[r], 0.0f);
  EXPECT_EQ(after->historyPoints[r], 5);
  EXPECT_EQ(after->historyMax[r], 3.5f);
  EXPECT_EQ(after->historyMin[r], -2.25f);
  EXPECT_EQ(after->maxRange[r], 5.75f);
  EXPECT_EQ(after->minRange[r], 0.0f);
  EXPECT_EQ(after->volume[r], 0);
  EXPECT_EQ(after->distributionQ[r], 0.0f) << "no distribution";
  EXPECT_EQ(after->ultimateStrength[r], 0.0f);
  EXPECT_EQ(after->distributionKind[r], c.distributionKind);
  EXPECT_EQ(after->title[r], "gauge_03_flight.csv");

  // The history file reads back the points exactly, with the header the readers check.
  platform::runtime::TextFileReader in(folder_ / ("zebhs." + std::to_string(r)));
  EXPECT_EQ(in.InputText(), "gauge_03_f");
  ASSERT_EQ(in.InputInt32(), 5);
  EXPECT_EQ(in.InputSingle(), 0.0f);
  for (const float p : FivePoints().points) EXPECT_EQ(in.InputSingle(), p);
  EXPECT_TRUE(in.Eof());
}

INSTANTIATE_TEST_SUITE_P(Layouts, AppendLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class AppendRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = common::testing::FreshWorkFolder("loadingdb_append_");
    fs::copy_file(fs::path(FS_SOURCE_DIR) / "examples/zebdt.dat", folder_ / "zebdt.dat");
    fs::copy_file(fs::path(FS_SOURCE_DIR) / "examples/zebhs.2", folder_ / "zebhs.2");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Appends and expects a refusal whose message holds `why`, with every file as it was.
  void ExpectRefused(const fs::path& folder, const ImportedHistory& history,
                     const std::string& quantity, const std::string& why) {
    const auto files = fs::exists(folder) ? Contents(folder) : decltype(Contents(folder)){};
    const HistoryRecordAppendOutcome outcome =
        AppendHistoryRecord(folder, history, "signal.csv", quantity);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.record, 0);
    EXPECT_EQ(outcome.error.rfind("Can't add the history to the loading database: ", 0), 0u)
        << outcome.error;
    EXPECT_NE(outcome.error.find(why), std::string::npos) << outcome.error;
    if (fs::exists(folder)) EXPECT_EQ(Contents(folder), files) << "a file changed";
  }

  fs::path folder_;
};

// Appended one after another the records fill the database to its 20; the 21st is refused.
TEST_F(AppendRefusalTest, TheTwentyFirstRecordIsRefused) {
  for (int r = 4; r <= kMaxRecords; ++r) {
    const HistoryRecordAppendOutcome outcome =
        AppendHistoryRecord(folder_, FivePoints(), "signal.csv", "Stress");
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    ASSERT_EQ(outcome.record, r);
  }
  LoadingDatabase db;
  ASSERT_EQ(ReadLoadingDatabaseFile(folder_ / "zebdt.dat", db).status,
            LoadingDatabaseReadStatus::kComplete);
  EXPECT_EQ(db.recordCount, kMaxRecords);
  EXPECT_EQ(db.historyPoints[kMaxRecords], 5);
  EXPECT_EQ(Bytes(folder_ / "zebdt.dat").rfind("-3\r\n20\r\n", 0), 0u);
  ExpectRefused(folder_, FivePoints(), "Stress", "it holds 20 records");
}

TEST_F(AppendRefusalTest, WhatCannotBeAppendedLeavesEveryFileAsItWas) {
  ImportedHistory twoPoints = FivePoints();
  twoPoints.points.resize(2);
  {
    SCOPED_TRACE("history file exists");
    std::ofstream(folder_ / "zebhs.4", std::ios::binary) << "left over";
    ExpectRefused(folder_, FivePoints(), "Stress", "zebhs.4, exists already");
    fs::remove(folder_ / "zebhs.4");
  }
  {
    SCOPED_TRACE("too few points");
    ExpectRefused(folder_, twoPoints, "Stress", "this one 2");
  }
  {
    SCOPED_TRACE("quantity");
    ExpectRefused(folder_, FivePoints(), "Load", "neither Stress nor Strain");
  }
  {
    SCOPED_TRACE("no folder");
    ExpectRefused(folder_ / "gone", FivePoints(), "Stress", "no folder");
  }
  {
    SCOPED_TRACE("text after the last record");
    std::ofstream(folder_ / "zebdt.dat", std::ios::binary | std::ios::app) << "\"Stress\"\r\n1\r\n";
    ExpectRefused(folder_, FivePoints(), "Stress", "does not end with its last record");
  }
  {
    SCOPED_TRACE("database ends early");
    std::ofstream(folder_ / "zebdt.dat", std::ios::binary) << "-3\r\n2\r\n\"Stress\"\r\n1, 0, 3";
    ExpectRefused(folder_, FivePoints(), "Stress", "the file ends within record 1");
  }
  {
    SCOPED_TRACE("no database");
    fs::remove(folder_ / "zebdt.dat");
    ExpectRefused(folder_, FivePoints(), "Stress", "File not found");
  }
}

// A database whose lines end with LF alone, and whose last line has no line end, gets the
// record in LF lines, behind a line end of its own kind.
TEST_F(AppendRefusalTest, TheFilesOwnLineEndsAreKept) {
  const std::string old = "1\n0 0 3 1 -1\n2 0 0 0 0 0 Last";
  std::ofstream(folder_ / "zebdt.dat", std::ios::binary) << old;
  fs::remove(folder_ / "zebhs.2");
  const HistoryRecordAppendOutcome outcome =
      AppendHistoryRecord(folder_, FivePoints(), "signal.csv", "Stress");
  ASSERT_TRUE(outcome.ok()) << outcome.error;
  EXPECT_EQ(Bytes(folder_ / "zebdt.dat"),
            "2\n0 0 3 1 -1\n2 0 0 0 0 0 Last\n0, 0, 5, 3.5, -2.25\n"
            "5.75, 0, 0, 0, 0, 0, \"signal.csv\"\n");
  LoadingDatabase db;
  ASSERT_EQ(ReadLoadingDatabaseFile(folder_ / "zebdt.dat", db).status,
            LoadingDatabaseReadStatus::kComplete);
  EXPECT_EQ(db.title[1], "Last");
  EXPECT_EQ(db.title[2], "signal.csv");
}

}  // namespace
}  // namespace common::loadingdb
