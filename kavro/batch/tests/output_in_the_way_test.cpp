// Every file a kavro-batch run can write is checked before the run starts: a folder or a
// read-only file of the name of the summary, the a-N file, the results file, a CSV table or a
// picture refuses the run with exit 3, naming it, and the files of an earlier run stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "common/testing/output_in_the_way.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

const std::vector<std::string> kCsvAndPlots{"--csv", "tables", "--plots", "pictures"};

TEST(KavroOutputInTheWay, AMonteCarloRunIsRefusedBeforeItStarts) {
  testing::BatchFolder scratch("kavro_in_the_way_");
  const fs::path& folder = scratch.path();
  scratch.CopyJob(KAVRO_EXAMPLES_DIR, "plate_surface_crack_mcs.prs");
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "kavro.dat", folder / "kavro.dat");
  std::vector<std::string> args{"plate_surface_crack_mcs.prs", "--out", "out", "--quiet",
                                "--samples", "2000"};
  args.insert(args.end(), kCsvAndPlots.begin(), kCsvAndPlots.end());
  testing::ExpectEachOutputInTheWayRefusesTheRun(
      KAVRO_BATCH_EXE, folder, args,
      {"out/plate_surface_crack_mcs.txt", "out/plate_surface_crack_mcs.pro", "out/zp4pl.res",
       "tables/plate_surface_crack_mcs_a-N.csv", "tables/plate_surface_crack_mcs_monte-carlo.csv",
       "pictures/plate_surface_crack_mcs_monte-carlo.png",
       "pictures/plate_surface_crack_mcs_monte-carlo.svg"},
      common::batch::kExitUnwritable);
}

TEST(KavroOutputInTheWay, AKaTableRunIsRefusedBeforeItStarts) {
  testing::BatchFolder scratch("kavro_in_the_way_");
  const fs::path& folder = scratch.path();
  scratch.CopyJob(KAVRO_EXAMPLES_DIR, "ka_table_centre.prs");
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "kavro.dat", folder / "kavro.dat");
  std::vector<std::string> args{"ka_table_centre.prs", "--out", "out", "--quiet"};
  args.insert(args.end(), kCsvAndPlots.begin(), kCsvAndPlots.end());
  testing::ExpectEachOutputInTheWayRefusesTheRun(
      KAVRO_BATCH_EXE, folder, args,
      {"out/ka_table_centre.txt", "tables/ka_table_centre_K-a.csv",
       "pictures/ka_table_centre_K-a.pdf"},
      common::batch::kExitUnwritable);
}

}  // namespace
}  // namespace kavro::batch
