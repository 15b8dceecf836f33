// A tiven-batch run on a disk that fills up at any point: the files of an earlier run stay
// whole or the run's complete new set replaces them (results file, summary, control output,
// tables, pictures), never a mix, with exit 3 "Disk full" and no temporary left. Before, the
// run-order results file took its name before the evaluation's sorted copy was written over
// it, and the summary, the tables and the pictures each replaced the old one as it went: a
// disk full between two left this run's results without their summary or beside the last
// run's pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/disk_full_all_or_nothing.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

struct DiskFullCase {
  const char* name;
  const char* job;
  std::vector<std::string> args;  // besides the job, --out out and --quiet
};

const DiskFullCase kCases[] = {
    {"monteCarlo", "notch_s355_mcs.ins", {"--seed", "3", "--samples", "5000"}},
    {"monteCarloWithTablesAndPictures",
     "notch_s355_mcs.ins",
     {"--seed", "3", "--samples", "5000", "--csv", "tables", "--plots", "pictures"}},
    {"singleCaseWithTablesAndPictures", "notch_s355.ins", {"--csv", "tables", "--plots", "pictures"}},
};

class TivenDiskFullTest : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(TivenDiskFullTest, LeavesTheOldFilesOrTheCompleteNewSet) {
  const DiskFullCase& c = GetParam();
  testing::BatchFolder scratch("tiven_disk_full_");
  const fs::path& folder = scratch.path();
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, c.job);
  std::vector<std::string> args{c.job, "--out", "out", "--quiet"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  EXPECT_GT(testing::ExpectEveryDiskFullLevelLeavesTheOldFilesOrTheNew(TIVEN_BATCH_EXE, folder,
                                                                       args),
            0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TivenDiskFullTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tiven::batch
