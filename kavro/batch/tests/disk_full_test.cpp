// A kavro-batch run on a disk that fills up at any point: the files of an earlier run stay
// whole or the run's complete new set replaces them (results file, a-N file, summary, tables,
// pictures), never a mix, with exit 3 "Disk full" and no temporary left. Before, the run-order
// results file took its name before the evaluation's sorted copy was written over it, and the
// summary, the tables and the pictures each replaced the old one as it went: a disk full
// between two left this run's results beside the last run's summary or pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/disk_full_all_or_nothing.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

struct DiskFullCase {
  const char* name;
  const char* job;
  std::vector<std::string> args;  // besides the job, --out out and --quiet
};

const DiskFullCase kCases[] = {
    {"monteCarlo", "plate_surface_crack_mcs.prs", {"--seed", "1", "--samples", "2000"}},
    {"monteCarloWithTablesAndPictures",
     "plate_surface_crack_mcs.prs",
     {"--seed", "1", "--samples", "2000", "--csv", "tables", "--plots", "pictures"}},
    {"kaTableWithTablesAndPictures",
     "ka_table_centre.prs",
     {"--csv", "tables", "--plots", "pictures"}},
};

class KavroDiskFullTest : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(KavroDiskFullTest, LeavesTheOldFilesOrTheCompleteNewSet) {
  const DiskFullCase& c = GetParam();
  testing::BatchFolder scratch("kavro_disk_full_");
  const fs::path& folder = scratch.path();
  scratch.CopyJob(KAVRO_EXAMPLES_DIR, c.job);
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "kavro.dat", folder / "kavro.dat");
  std::vector<std::string> args{c.job, "--out", "out", "--quiet"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  EXPECT_GT(testing::ExpectEveryDiskFullLevelLeavesTheOldFilesOrTheNew(KAVRO_BATCH_EXE, folder,
                                                                       args),
            0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KavroDiskFullTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavro::batch
