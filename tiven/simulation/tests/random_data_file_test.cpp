// Random-data files: a file written by hand from the layout, a round trip of all eight slots,
// and files that end early.
#include "tiven/simulation/random_data_file.h"

#include <gtest/gtest.h>

#include "tiven/simulation/tests/test_support.h"

namespace tiven::simulation {
namespace {

using testing::CrLfLines;
using testing::FixturePath;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

TEST(ReadRandomDataFile, ReadsTheUpperLimitBeforeTheLowerOne) {
  NotchRandomVariables rv;
  ASSERT_TRUE(ReadRandomDataFile(FixturePath("random_data.rin").string(), rv).ok);
  struct Row {
    std::int16_t type;
    float cov, xMax, xMin, a, b;
  };
  const Row rows[] = {
      {2, 0.1f, 1.5f, 0.5f, -0.005f, 0.0998f},
      {1, 0.15f, 1.6f, 0.4f, 1, 0.15f},
      {-1, 0.1f, 1, 1, 1, 0},
      {3, 0.2f, 2.5f, 0.1f, 1.1f, 5.8f},
      {0, 0.1f, 1, 1, 1, 0},
      {5, 0.05f, 1.0866f, 0.9134f, 1, 0.05f},
      {4, 0.3f, 3.5f, 0.7f, 0.7f, 3.333333f},
      {0, 0.1f, 1, 1, 0, 0},
  };
  for (int i = 1; i <= 8; ++i) {
    const Row& row = rows[i - 1];
    EXPECT_EQ(rv.type[i], row.type) << i;
    EXPECT_EQ(rv.cov[i], row.cov) << i;
    EXPECT_EQ(rv.xMax[i], row.xMax) << i;
    EXPECT_EQ(rv.xMin[i], row.xMin) << i;
    EXPECT_EQ(rv.a[i], row.a) << i;
    EXPECT_EQ(rv.b[i], row.b) << i;
  }
  EXPECT_EQ(rv.correlated, 1);
  EXPECT_EQ(rv.cyclicCoefficientType, -1) << "kept equal to the K' slot";
}

NotchRandomVariables Scattered() {
  NotchRandomVariables rv;
  for (int i = 0; i < kSlotArraySize; ++i) {
    rv.type[i] = static_cast<std::int16_t>(i % 7 - 1);
    rv.cov[i] = 0.01f * (i + 1) + 1e-7f;
    rv.xMin[i] = 0.1f * i + 0.0123457f;
    rv.xMax[i] = 1.5f + i / 3.0f;
    rv.a[i] = -0.0049999f * i;
    rv.b[i] = 1.0f / (i + 3);
  }
  rv.correlated = 1;
  return rv;
}

// Values are written with 7 significant digits: they come back to within a unit in the last
// place of single precision.
TEST(RandomDataFile, ARoundTripRestoresAllEightSlots) {
  ScratchFolder folder;
  const std::string path = folder.File("set.rin");
  const NotchRandomVariables written = Scattered();
  ASSERT_TRUE(WriteRandomDataFile(path, written).ok);
  EXPECT_EQ(CrLfLines(path).size(), 9u);

  NotchRandomVariables read;  // start-up values
  ASSERT_TRUE(ReadRandomDataFile(path, read).ok);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(read.type[i], written.type[i]) << i;
    EXPECT_FLOAT_EQ(read.cov[i], written.cov[i]) << i;
    EXPECT_FLOAT_EQ(read.xMin[i], written.xMin[i]) << i;
    EXPECT_FLOAT_EQ(read.xMax[i], written.xMax[i]) << i;
    EXPECT_FLOAT_EQ(read.a[i], written.a[i]) << i;
    EXPECT_FLOAT_EQ(read.b[i], written.b[i]) << i;
  }
  EXPECT_EQ(read.correlated, 1);
  // Slots 9 and 10 are not in the file.
  EXPECT_EQ(read.type[9], 0);
  EXPECT_EQ(read.cov[9], 0.1f);
}

TEST(ReadRandomDataFile, AFileThatEndsEarlyLoadsNothing) {
  ScratchFolder folder;
  const std::string path = folder.File("short.rin");
  // Slots 1 and 2 whole, slot 3 up to its Xmax.
  WriteBytes(path, " 2  .1  1.5  .5  1  .1 \r\n 1  .2  1.4  .6  1  .2 \r\n 3  .3  2.5 ");
  NotchRandomVariables rv;
  rv.xMin[3] = 0.25f;
  rv.type[4] = 5;
  rv.correlated = 1;
  const NotchRandomVariables before = rv;
  const RandomDataFileResult result = ReadRandomDataFile(path, rv);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Input past end of file");
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(rv.type[i], before.type[i]) << i;
    EXPECT_EQ(rv.cov[i], before.cov[i]) << i;
    EXPECT_EQ(rv.xMax[i], before.xMax[i]) << i;
    EXPECT_EQ(rv.xMin[i], before.xMin[i]) << i;
    EXPECT_EQ(rv.b[i], before.b[i]) << i;
  }
  EXPECT_EQ(rv.correlated, 1);
}

// A value its field does not allow, or one the random-variable panel refuses (by the rules a
// job's random data is read with), is refused with a message naming it, and nothing of the
// file is taken. Slot 1 is whole and in range; slot 2 (ef', random unless said) holds the
// value. The correlation flag of line 9 is 0 unless said: a correlated ef' has the limits the
// panel works out, not held to the boxes' range.
TEST(ReadRandomDataFile, RefusesValuesOutsideTheirFieldsAndLoadsNothing) {
  struct Row {
    const char* name;
    const char* line2;
    const char* line9;
    std::string says;  // a part of the message; empty: taken
  };
  const Row rows[] = {
      {"type 6", " 6  .15  1.6  .4  1  .15 ", " 0 ", "type of slot 2 = 6 is out of range."},
      {"type -2", "-2  .15  1.6  .4  1  .15 ", " 0 ", "type of slot 2 = -2 is out of range."},
      {"negative C.O.V.", " 1 -.15  1.6  .4  1  .15 ", " 0 ", "C.O.V. of slot 2 = -.15"},
      {"C.O.V. 0", " 1  0  1.6  .4  1  0 ", " 0 ",
       "Line 2: C.O.V. of slot 2 0: C.O.V. out of range (0.01-1.0)."},
      {"C.O.V. 1.5", " 1  1.5  1.6  .4  1  1.5 ", " 0 ",
       "Line 2: C.O.V. of slot 2 1.5: C.O.V. out of range (0.01-1.0)."},
      {"Xmin 0", " 1  .15  1.6  0  1  .15 ", " 0 ",
       "Line 2: Xmin of slot 2 0: Xmin out of range (0.01 - 3.5)."},
      {"Xmin above Xmax", " 1  .15  1.6  1.7  1  .15 ", " 0 ",
       "Line 2: Xmin of slot 2 1.7: Xmin greater than Xmax."},
      {"Xmax 1E+30", " 1  .15  1E+30  .4  1  .15 ", " 0 ",
       "Line 2: Xmax of slot 2 1E+30: Xmax out of range (0.01 - 3.5)."},
      {"Xmax 4, correlated", " 1  .15  4  .4  1  .15 ", " 1 ", ""},
      {"C.O.V. 0, not random", " 0  0  9  9  1  0 ", " 0 ", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    const std::string path = folder.File("odd.rin");
    std::string text = " 2  .1  1.5  .5 -.005  .0998 \r\n" + std::string(row.line2) + "\r\n";
    for (int i = 3; i <= 8; ++i) text += " 0  .1  1  1  1  0 \r\n";
    text += std::string(row.line9) + "\r\n";
    WriteBytes(path, text);
    NotchRandomVariables rv;
    rv.cov[2] = 0.25f;
    rv.type[3] = 3;
    const NotchRandomVariables before = rv;
    const RandomDataFileResult result = ReadRandomDataFile(path, rv);
    if (row.says.empty()) {
      EXPECT_TRUE(result.ok) << result.message;
      EXPECT_EQ(rv.type[3], 0);
      continue;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("random data file"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(row.says), std::string::npos) << result.message;
    EXPECT_EQ(rv.type[1], before.type[1]);
    EXPECT_EQ(rv.cov[1], before.cov[1]);
    EXPECT_EQ(rv.type[2], before.type[2]);
    EXPECT_EQ(rv.cov[2], 0.25f);
    EXPECT_EQ(rv.type[3], 3);
  }
  // A correlation flag other than 0 or 1.
  ScratchFolder folder;
  const std::string path = folder.File("flag.rin");
  std::string text;
  for (int i = 1; i <= 8; ++i) text += " 0  .1  1  1  1  0 \r\n";
  WriteBytes(path, text + " 2 \r\n");
  NotchRandomVariables rv;
  const RandomDataFileResult result = ReadRandomDataFile(path, rv);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(rv.correlated, 0);
}

TEST(WriteRandomDataFile, ReportsAFailureAndReplacesAnEarlierFile) {
  ScratchFolder folder;
  const std::string path = folder.File("missing-folder/set.rin");
  EXPECT_FALSE(WriteRandomDataFile(path, Scattered()).ok);
  const std::string kept = folder.File("kept.rin");
  WriteBytes(kept, "earlier");
  ASSERT_TRUE(WriteRandomDataFile(kept, Scattered()).ok);
  EXPECT_NE(ReadBytes(kept), "earlier");
}

}  // namespace
}  // namespace tiven::simulation
