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

TEST(ReadRandomDataFile, AFileThatEndsEarlyKeepsWhatWasReadAndLeavesTheRest) {
  ScratchFolder folder;
  const std::string path = folder.File("short.rin");
  // Slots 1 and 2 whole, slot 3 up to its Xmax.
  WriteBytes(path, " 2  .1  1.5  .5  1  .1 \r\n 1  .2  1.4  .6  1  .2 \r\n 3  .3  2.5 ");
  NotchRandomVariables rv;
  rv.xMin[3] = 0.25f;
  rv.type[4] = 5;
  rv.correlated = 1;
  const RandomDataFileResult result = ReadRandomDataFile(path, rv);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Input past end of file");
  EXPECT_EQ(rv.type[2], 1);
  EXPECT_EQ(rv.b[2], 0.2f);
  EXPECT_EQ(rv.type[3], 3);
  EXPECT_EQ(rv.xMax[3], 2.5f);
  EXPECT_EQ(rv.xMin[3], 0.25f);
  EXPECT_EQ(rv.type[4], 5);
  EXPECT_EQ(rv.correlated, 1);
}

TEST(ReadRandomDataFile, RefusesValuesOutsideTheirFields) {
  // Slot 1 is read whole; slot 2 holds a value its field does not allow, which is refused
  // with a message and not taken (the values before it are, as after a read error); the later
  // slots keep what they held.
  struct Row {
    const char* name;
    const char* line2;
    const char* line9;
    std::int16_t type2;  // slot 2's type afterwards
  };
  const Row rows[] = {
      {"type 6", " 6  .15  1.6  .4  1  .15 ", " 1 ", 0},
      {"type -2", "-2  .15  1.6  .4  1  .15 ", " 1 ", 0},
      {"negative C.O.V.", " 1 -.15  1.6  .4  1  .15 ", " 1 ", 1},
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
    const RandomDataFileResult result = ReadRandomDataFile(path, rv);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("random data file"), std::string::npos) << result.message;
    EXPECT_EQ(rv.type[1], 2);
    EXPECT_EQ(rv.cov[1], 0.1f);
    EXPECT_EQ(rv.type[2], row.type2);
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
