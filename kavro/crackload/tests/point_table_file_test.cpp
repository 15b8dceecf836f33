/*
 * Exercises the reading and writing of point table files by comparing exact bytes, points, names,
 * questions and beeps. Reader cases mostly use stored sample files, while writer and round-trip
 * cases work in a temporary folder that the fixture makes for each test. Points travel through the
 * editor buffer: SetEditor fills it, WritePointTable or ReadPointTable acts on it, and
 * EditorPoints takes it out again for comparison. A ScriptedPrompter stands in for the user and
 * records what was asked, so a silent success and a reported failure can be told apart.
 */
#include "kavro/crackload/point_table_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/prompter.h"

namespace kavro::crackload {
namespace {

namespace fs = std::filesystem;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// Handed to every read and write and expected again in the recorded question, so a warning with
// another title fails the comparison.
constexpr char kTitle[] = "Crack Loading";

// The build must define FS_TEST_DATA_DIR as the folder of the sample files.
fs::path DataFile(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

// Binary mode matters because the layout mixes a lone CR with CR LF, and text mode could translate
// line ends on some platforms. A file that cannot be opened gives an empty string, not an error.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes when the function returns, so the bytes can
// be read back at once.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A fresh folder per test, removed afterwards.
class PointTableFileTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time in separate folders.
  // Removing the folder first clears what an aborted run under the same id may have left.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("kavro_crackload_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

using Points = std::vector<std::pair<double, double>>;

// Rows count from 1, so points[0] goes to index 1 and index 0 stays as it was. Rows beyond the new
// count also keep their old contents, as do the modes, headings and unsaved flags.
void SetEditor(PointTable& t, const std::string& name, const Points& points) {
  t.editorName = name;
  t.editorCount = static_cast<std::int16_t>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    t.editorX[i + 1] = points[i].first;
    t.editorS[i + 1] = points[i].second;
  }
}

// Takes rows 1 to editorCount only, so leftovers beyond the count never enter a comparison. A
// count of 0 gives an empty list.
Points EditorPoints(const PointTable& t) {
  Points points;
  for (int i = 1; i <= t.editorCount; ++i) points.emplace_back(t.editorX[i], t.editorS[i]);
  return points;
}

// The complete question expected for a refused table. Tests compare it as a whole, so message,
// title, buttons and icon must all agree.
Question Corrupted() {
  return Question{kDataCorruptedMessage, kTitle, platform::runtime::Buttons::Ok, Icon::Exclamation,
                  1};
}

// Pins the defaults that other tests lean on: several start from a plain PointTable and change
// only the fields they need.
TEST(PointTable, TheEditorBufferAndFlagsStartAsTheLinearTable) {
  const PointTable t;
  EXPECT_EQ(EditorPoints(t), (Points{{0, 1}, {1, 1}}));
  EXPECT_EQ(t.editorX[0], 0.0);
  EXPECT_EQ(t.editorName, "???");
  EXPECT_EQ(t.editorCoordinateMode, mode::kRelative);
  EXPECT_EQ(t.editorStressMode, mode::kRelative);
  EXPECT_EQ(t.xHeading, "x / t");
  EXPECT_EQ(t.sHeading, "S / Sref");
  EXPECT_EQ(t.topRow, 1);
  EXPECT_EQ(t.editTab, 1);
  EXPECT_EQ(t.xScale, 1.0f);
  EXPECT_EQ(t.sScale, 1.0f);
  EXPECT_EQ(t.loadUnsaved, 0);
  EXPECT_EQ(t.residUnsaved, 0);
  EXPECT_EQ(t.kTableUnsaved, 0);
  EXPECT_EQ(t.displayChoice, 1);
  EXPECT_FALSE(t.residSelected);
}

// --- Reader

struct ReadCase {
  const char* file;
  bool complete;      // read through without a warning
  std::string name;   // editorName afterwards
  Points points;      // rows 1 to editorCount afterwards
  std::size_t beeps;  // with the beep flag on
};

TEST(ReadPointTable, ReadsEveryLayoutAndRefusesBadFiles) {
  // Gives (0, 200), (0.5, 100) and (1, 0) for i = 0, 10 and 20. Dividing i by 20.0 yields the
  // double nearest to each decimal, 0.15 for i = 3, whereas adding up 0.05 could drift and break
  // the exact comparison.
  const Points older = [] {
    Points p;
    for (int i = 0; i <= 20; ++i) p.emplace_back(i / 20.0, 200.0 - 10.0 * i);
    return p;
  }();
  // Failing cases list the points accepted before the fault, because a failed read leaves the
  // buffer partly replaced and does not restore the old table.
  const ReadCase cases[] = {
      // Header layout; the name unquoted, as the layout's own example has it.
      {"weld_toe.clo",
       true,
       "Weld toe",
       {{0, 1}, {0.25, 0.5}, {0.5, 0.25}, {1.5, -0.5}, {2, -0.75}},
       0},
      // A quoted name keeps its comma.
      {"quoted_name.sif", true, "Toe, 10 mm", {{0, 100}, {4.5, 50.25}, {9, 0}}, 0},
      // Older layout: the first three characters of the first item, then 21 points.
      {"older_layout.clo", true, "Res", older, 0},
      // A first item beginning with NEW takes the header layout: the next line is the name,
      // the first number after it the count.
      {"new_prefix_older.clo", true, "0.0  1.0", {{3, 4}, {5, 6}}, 0},
      {"equal_x.clo", true, "Steps", {{0, 1}, {1, 2}, {1, 3}, {2, 4}}, 0},
      // Every x may be 0: one point at 0 is what Delete leaves of the start-up table.
      {"zero_x.clo", true, "Flat", {{0, 1}, {0, 2}}, 0},
      {"one_point_at_zero.clo", true, "Deleted", {{0, 1}}, 0},
      {"count_zero.clo", true, "Empty table", {}, 0},
      {"lf_only.clo", true, "Line feeds", {{0, 1}, {1, 2}}, 0},
      // Failures: the warning, the name read and the points before the failing one.
      {"order_failure.clo", false, "Order", {{0, 10}, {2, 20}}, 1},
      {"truncated.clo",
       false,
       "Short",
       {{0, 1}, {0.1, 2}, {0.2, 3}, {0.3, 4}, {0.4, 5}, {0.5, 6}, {0.6, 7}},
       1},
      {"not_a_number.clo", false, "Text", {{0, 1}}, 1},
      {"negative_count.clo", false, "Minus", {}, 1},
      {"negative_first_x.clo", false, "Below zero", {}, 1},
      {"truncated_header.clo", false, "Header only", {}, 1},
      // Nothing read: the name stays as it was.
      {"empty.clo", false, "before", {}, 1},
      {"no_such_file.clo", false, "before", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PointTable t;
    // Three rows and a name that differ from the samples make stale contents visible. For
    // count_zero.clo, for example, the count has to drop from 3 to 0.
    SetEditor(t, "before", {{0, 9}, {1, 9}, {2, 9}});
    // The default is relative, so a reader that reset the mode would be caught here.
    t.editorCoordinateMode = mode::kAbsolute;
    ScriptedPrompter prompter;
    EXPECT_EQ(ReadPointTable(DataFile(c.file), t, prompter, kTitle), c.complete);
    EXPECT_EQ(t.editorName, c.name);
    EXPECT_EQ(EditorPoints(t), c.points);
    EXPECT_EQ(t.editorCoordinateMode, mode::kAbsolute);  // the file holds no modes
    EXPECT_EQ(prompter.beeps(), c.beeps);
    if (c.complete) {
      EXPECT_TRUE(prompter.asked().empty());
    } else {
      // Must be an ASSERT, since the next line indexes the first question and would run past the
      // end of an empty list.
      ASSERT_EQ(prompter.asked().size(), 1u);
      EXPECT_EQ(prompter.asked()[0], Corrupted());
    }
  }
}

// Turning beeps off silences only the sound: the read still fails and the question is still asked.
TEST(ReadPointTable, TheBeepFlagGovernsTheBeepOfAWarning) {
  PointTable t;
  ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  EXPECT_FALSE(ReadPointTable(DataFile("order_failure.clo"), t, prompter, kTitle));
  EXPECT_EQ(prompter.beeps(), 0u);
  EXPECT_EQ(prompter.asked().size(), 1u);
}

TEST_F(PointTableFileTest, ACountAbove150BeepsAndReadsExactly150Points) {
  // The header announces 200 points and the loop supplies all 200, so the read stops at 150
  // because of the limit and not because the file ends.
  std::string bytes = "NEW\rLong\r 200 \r\n";
  for (int i = 1; i <= 200; ++i)
    bytes += std::to_string(i) + ".0  " + std::to_string(-i) + ".0\r\n";
  WriteBytes(folder_ / "long.clo", bytes);
  // Both settings must give one beep and no question. This differs from the beep of a warning,
  // which the setting can turn off.
  for (const bool beepFlag : {false, true}) {
    PointTable t;
    ScriptedPrompter prompter;
    prompter.SetBeeps(beepFlag);
    EXPECT_TRUE(ReadPointTable(folder_ / "long.clo", t, prompter, kTitle));
    EXPECT_EQ(prompter.beeps(), 1u) << "beeps whatever the beep setting";
    EXPECT_TRUE(prompter.asked().empty());
    ASSERT_EQ(t.editorCount, 150);
    EXPECT_EQ(t.editorX[150], 150.0);
    EXPECT_EQ(t.editorS[150], -150.0);
    // The table is new in each pass, so index 151 still holds its initial 0 unless the reader
    // wrote to it.
    EXPECT_EQ(t.editorX[151], 0.0) << "points beyond the 150th are not read";
  }
}

// --- Writer

TEST_F(PointTableFileTest, WritesTheBufferByteForByte) {
  // The name has a comma and so needs quotes, and some x values carry more decimals than the file
  // keeps: 0.000004 lies below half a unit of the fifth decimal.
  PointTable t;
  SetEditor(
      t, "Weld toe, t = 10",
      {{0, 1}, {0.000004, 2}, {0.25, 0.5}, {1.123456, -0.5}, {2.000004, 12.34567}, {10, 100}});
  ScriptedPrompter prompter;
  ASSERT_TRUE(
      WritePointTable(folder_ / "out.clo", PointTableType::kLinear, t, prompter, kTitle));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(Bytes(folder_ / "out.clo"), Bytes(DataFile("golden_written.clo")));
}

TEST_F(PointTableFileTest, TheTypeChoosesTheSetThatIsCopiedAndWritten) {
  PointTable t;
  t.crackLoadingName = "Applied";
  t.crackLoadingCount = 2;
  // The first element of each of these lists is index 0, which is no point. The applied set is
  // therefore (0, 5) and (3, 6), and the residual set (0, 300), (1, -100) and (2, 0).
  t.crackLoadingX = {0, 0, 3};
  t.crackLoadingS = {0, 5, 6};
  t.residualName = "Welded";
  t.residualCount = 3;
  t.residualX = {0, 0, 1, 2};
  t.residualS = {0, 300, -100, 0};
  SetEditor(t, "Buffer", {{0, 7}});
  t.editorX[1] = 1;  // (1, 7)

  const struct {
    PointTableType type;
    const char* bytes;
    const char* name;
  } cases[] = {
      {PointTableType::kNonLinear, "NEW\rApplied\r 2 \r\n0.0  5.0\r\n3.0  6.0\r\n", "Applied"},
      {PointTableType::kResidual,
       "NEW\rWelded\r 3 \r\n0.0  300.0\r\n1.0  -100.0\r\n2.0  0.0\r\n", "Welded"},
  };
  for (const auto& c : cases) {
    // Writing a non-linear or residual set overwrites the editor buffer. Working on a copy keeps
    // the "Buffer" table in t intact for the linear write at the end.
    PointTable copy = t;
    ScriptedPrompter prompter;
    ASSERT_TRUE(WritePointTable(folder_ / "set.clo", c.type, copy, prompter, kTitle));
    EXPECT_EQ(Bytes(folder_ / "set.clo"), c.bytes);
    EXPECT_EQ(copy.editorName, c.name) << "the set stays in the buffer";
  }
  // The linear type has no set of its own to copy, so the buffer is written as it stands. The file
  // still holds the longer residual table, so the exact match also shows that the old contents are
  // fully replaced.
  ScriptedPrompter prompter;
  ASSERT_TRUE(
      WritePointTable(folder_ / "set.clo", PointTableType::kLinear, t, prompter, kTitle));
  EXPECT_EQ(Bytes(folder_ / "set.clo"), "NEW\rBuffer\r 1 \r\n1.0  7.0\r\n");
}

TEST_F(PointTableFileTest, AWriteClearsOnlyTheUnsavedFlagOfItsKind) {
  struct FlagCase {
    PointTableType type;
    std::int16_t kTable;
    std::int16_t load, resid, kt;  // before
    std::int16_t loadAfter, residAfter, ktAfter;
  };
  // A non-linear write clears loadUnsaved from 1 but leaves -1 alone. With kTableFlag set it
  // clears kTableUnsaved instead. A residual write clears residUnsaved whatever the K-table flag
  // says, and a linear write touches none of the three.
  const FlagCase cases[] = {
      {PointTableType::kNonLinear, 0, 1, 1, 1, 0, 1, 1},
      {PointTableType::kNonLinear, 0, -1, 1, 1, -1, 1, 1},  // all-zero mark stays
      {PointTableType::kNonLinear, 1, 1, 1, 1, 1, 1, 0},    // a K-table clears its own flag
      {PointTableType::kResidual, 0, 1, -1, 1, 1, 0, 1},    // residual: 0 from any value
      {PointTableType::kResidual, 1, 1, 1, 1, 1, 0, 1},
      {PointTableType::kLinear, 0, 1, 1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    PointTable t;
    // Gives the residual cases an ordered two-point set to copy. The other types use the start-up
    // contents, which must be writable for the ASSERT below to pass.
    t.residualCount = 2;
    t.residualX = {0, 0, 1};
    t.kTableFlag = c.kTable;
    t.loadUnsaved = c.load;
    t.residUnsaved = c.resid;
    t.kTableUnsaved = c.kt;
    ScriptedPrompter prompter;
    ASSERT_TRUE(WritePointTable(folder_ / "f.clo", c.type, t, prompter, kTitle));
    EXPECT_EQ(t.loadUnsaved, c.loadAfter);
    EXPECT_EQ(t.residUnsaved, c.residAfter);
    EXPECT_EQ(t.kTableUnsaved, c.ktAfter);
  }
}

TEST_F(PointTableFileTest, AFailedWriteIsReportedAndChangesNothing) {
  PointTable t;
  // A successful non-linear write would turn this 1 into 0, so finding 1 afterwards shows that the
  // flag is cleared only once the write has worked.
  t.loadUnsaved = 1;
  ScriptedPrompter prompter;
  // The folder "missing" was never made. The writer has to report that and must not create the
  // folder itself.
  EXPECT_FALSE(WritePointTable(folder_ / "missing" / "t.clo", PointTableType::kNonLinear, t,
                               prompter, kTitle));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], (Question{"Path not found", kTitle, platform::runtime::Buttons::Ok,
                                           Icon::Exclamation, 1}));
  EXPECT_EQ(prompter.beeps(), 1u);
  EXPECT_EQ(t.loadUnsaved, 1);
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(PointTableFileTest, ATableTheReaderWouldRefuseIsNotWritten) {
  // Each case breaks one part of the table rule: x starts at 0 or above, x never falls, and every
  // number is finite.
  const struct {
    const char* what;
    Points points;
  } cases[] = {
      {"negative first x", {{-1, 1}, {2, 1}}},
      {"x decreasing", {{0, 1}, {2, 1}, {1, 1}}},
      {"value not finite", {{0, 1}, {1, std::nan("")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written afresh for each case. If the table were checked only after the file had been opened
    // for writing, these bytes would already be lost.
    WriteBytes(folder_ / "old.clo", "previous bytes");
    PointTable t;
    SetEditor(t, "Bad", c.points);
    t.loadUnsaved = 1;
    ScriptedPrompter prompter;
    EXPECT_FALSE(
        WritePointTable(folder_ / "old.clo", PointTableType::kLinear, t, prompter, kTitle));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0], Corrupted());
    EXPECT_EQ(Bytes(folder_ / "old.clo"), "previous bytes");
    EXPECT_EQ(t.loadUnsaved, 1);
  }
}

// Tables whose x values are all 0 keep the rule: one point at x = 0, as Delete leaves the
// start-up table, and a tiny last x that the mask writes as 0.0.
TEST_F(PointTableFileTest, TablesEndingAtZeroAreWrittenAndReadBack) {
  const struct {
    const char* what;
    Points points;
    const char* bytes;
    Points readBack;
  } cases[] = {
      {"one point at 0", {{0, 1}}, "NEW\r???\r 1 \r\n0.0  1.0\r\n", {{0, 1}}},
      {"last x rounds to 0", {{0, 1}, {0.000004, 2}}, "NEW\r???\r 2 \r\n0.0  1.0\r\n0.0  2.0\r\n",
       {{0, 1}, {0, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PointTable t;
    SetEditor(t, "???", c.points);
    ScriptedPrompter prompter;
    ASSERT_TRUE(
        WritePointTable(folder_ / "z.clo", PointTableType::kLinear, t, prompter, kTitle));
    EXPECT_EQ(Bytes(folder_ / "z.clo"), c.bytes);
    // Starts with the two start-up points, so reading back a single point proves that the count
    // came from the file.
    PointTable back;
    EXPECT_TRUE(ReadPointTable(folder_ / "z.clo", back, prompter, kTitle));
    // Compared with readBack and not with the points written, because 0.000004 returns as 0. Both
    // x values are then 0, which the rule allows since neighbours may be equal.
    EXPECT_EQ(EditorPoints(back), c.readBack);
    EXPECT_TRUE(prompter.asked().empty());
  }
}

// A name is quoted only where the plain layout could not carry it; an ordinary name stands in
// the file as the layout shows it (the bytes 4E 45 57 0D, the name, 0D 20 31 20 0D 0A).
TEST_F(PointTableFileTest, ANameIsQuotedOnlyWhereItNeedsIt) {
  // Quotes are called for by a comma, a blank or tab at an end, a line break, or a leading double
  // quote. A quote further inside needs none. In the last case both quotes of the name are doubled
  // and a pair is put around it, so 8 characters become 12.
  const struct {
    std::string name;
    std::string inFile;
  } cases[] = {
      {"Weld toe", "Weld toe"},
      {"10\" plate", "10\" plate"},
      {"NEWTON", "NEWTON"},
      {"", ""},
      {"Toe, 10 mm", "\"Toe, 10 mm\""},
      {" leading", "\" leading\""},
      {"trailing ", "\"trailing \""},
      {"tab\t", "\"tab\t\""},
      {"two\rlines", "\"two\rlines\""},
      {"two\nlines", "\"two\nlines\""},
      {"\"Quoted\"", "\"\"\"Quoted\"\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointTable t;
    SetEditor(t, c.name, {{0, 1}});
    ScriptedPrompter prompter;
    ASSERT_TRUE(
        WritePointTable(folder_ / "n.clo", PointTableType::kLinear, t, prompter, kTitle));
    EXPECT_EQ(Bytes(folder_ / "n.clo"), "NEW\r" + c.inFile + "\r 1 \r\n0.0  1.0\r\n");
  }
}

// --- Round trips

TEST_F(PointTableFileTest, ARoundTripKeepsNameAndPoints) {
  const struct {
    std::string name;
    std::string readBack;
  } names[] = {
      {"Weld toe", "Weld toe"},
      {"Toe, 10 mm, R = 0.1", "Toe, 10 mm, R = 0.1"},  // commas
      {"  padded  ", "  padded  "},                    // blanks at both ends
      {"two\r\nlines", "two\r\nlines"},                // a line break
      {"NEWTON", "NEWTON"},
      {"Caf\xC3\xA9 \xC2\xB5m", "Caf\xC3\xA9 \xC2\xB5m"},  // Windows-1252 characters
      {"10\" plate", "10\" plate"},  // a double quote inside a plain name reads back
      {"\"Quoted\"", "\"Quoted\""},  // a leading one needs quotes; inside them it is doubled
      {"", ""},
  };
  // Chosen to survive the file's rounding unchanged, so exact equality can be demanded: x uses at
  // most five decimals, as in 0.00001 and 123.45678. The two rows at x = 0.5 check that equal
  // neighbours keep their order.
  const Points points = {{0, -250.5}, {0.00001, 12.25}, {0.5, 0.0001}, {0.5, 3}, {123.45678, -0.5}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    PointTable t;
    SetEditor(t, n.name, points);
    ScriptedPrompter prompter;
    ASSERT_TRUE(
        WritePointTable(folder_ / "r.clo", PointTableType::kLinear, t, prompter, kTitle));
    // A separate table, so the name and points can only have come from the file.
    PointTable back;
    ASSERT_TRUE(ReadPointTable(folder_ / "r.clo", back, prompter, kTitle));
    EXPECT_EQ(back.editorName, n.readBack);
    EXPECT_EQ(EditorPoints(back), points);
    EXPECT_TRUE(prompter.asked().empty());
  }
}

TEST_F(PointTableFileTest, EveryTableTheWriterAcceptsReadsBackWithoutAWarning) {
  // Tables with tiny and equal steps, where the rounding of the masks matters.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> shortCount(1, 4);
  std::uniform_int_distribution<int> longCount(5, 150);
  std::uniform_int_distribution<int> stepKind(0, 3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int written = 0;
  int refused = 0;
  for (int table = 0; table < 300; ++table) {
    PointTable t;
    Points points;
    // About three tables in ten start at exactly 0, the rest below 0.00002, which is within two
    // units of the fifth decimal, where rounding shows most.
    double x = unit(random) < 0.3 ? 0.0 : unit(random) * 0.00002;
    // Even tables get 1 to 4 points and odd ones 5 to 150. Staying within 150 keeps the reader
    // from cutting a table short, which would upset the count comparison below.
    const int count = table % 2 == 0 ? shortCount(random) : longCount(random);
    for (int i = 0; i < count; ++i) {
      points.emplace_back(x, (unit(random) - 0.5) * 1000.0);
      // Each choice leaves x equal or raises it, so every table is ordered and starts at 0 or
      // above. Steps under 0.00001 can merge when rounded, but rounding never reverses the order
      // of two values.
      switch (stepKind(random)) {
        case 0:
          break;  // equal neighbours
        case 1:
          x += unit(random) * 0.00001;
          break;
        case 2:
          x += unit(random) * 0.1;
          break;
        default:
          x += unit(random) * 100.0;
          break;
      }
    }
    SetEditor(t, "random", points);
    ScriptedPrompter prompter;
    // A refusal is counted and the loop goes on, so the totals at the end show how many tables
    // were affected and not just the first.
    if (!WritePointTable(folder_ / "p.clo", PointTableType::kLinear, t, prompter, kTitle)) {
      ++refused;
      continue;
    }
    ++written;
    PointTable back;
    EXPECT_TRUE(ReadPointTable(folder_ / "p.clo", back, prompter, kTitle)) << table;
    // Only the count is compared, since the random values have more decimals than the file keeps
    // and return rounded.
    EXPECT_EQ(back.editorCount, count);
  }
  EXPECT_EQ(written, 300);  // ordered tables of finite values all keep the rule
  EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace kavro::crackload
