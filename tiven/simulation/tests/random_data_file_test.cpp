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
