// Every file a tiven-batch run can write is checked before the run starts: a folder or a
// read-only file of the name of the summary, the results file, the control output, a CSV table
// or a picture refuses the run with exit 3, naming it, and the files of an earlier run stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "common/testing/output_in_the_way.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

const std::vector<std::string> kCsvAndPlots{"--csv", "tables", "--plots", "pictures"};

TEST(TivenOutputInTheWay, AMonteCarloRunIsRefusedBeforeItStarts) {
  testing::BatchFolder scratch("tiven_in_the_way_");
  const fs::path& folder = scratch.path();
  // 20000 samples: long enough that a run that started would be seen in the files.
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, "notch_s355_mcs.ins");
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "tiven.dat", folder / "tiven.dat");
  std::vector<std::string> args{"notch_s355_mcs.ins", "--out", "out", "--quiet",
                                "--samples", "20000"};
  args.insert(args.end(), kCsvAndPlots.begin(), kCsvAndPlots.end());
  testing::ExpectEachOutputInTheWayRefusesTheRun(
      TIVEN_BATCH_EXE, folder, args,
      {"out/notch_s355_mcs.txt", "out/zp2pl.res", "tables/notch_s355_mcs_monte-carlo.csv",
       "pictures/notch_s355_mcs_monte-carlo.png", "pictures/notch_s355_mcs_monte-carlo.svg",
       "pictures/notch_s355_mcs_monte-carlo.pdf"},
      common::batch::kExitUnwritable);
}

TEST(TivenOutputInTheWay, ADeterministicRunIsRefusedBeforeItStarts) {
  testing::BatchFolder scratch("tiven_in_the_way_");
  const fs::path& folder = scratch.path();
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, "notch_history.ins");
  for (const char* f : {"tiven.dat", "zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / f, folder / f);
  }
  std::vector<std::string> args{"notch_history.ins", "--out", "out", "--quiet"};
  args.insert(args.end(), kCsvAndPlots.begin(), kCsvAndPlots.end());
  testing::ExpectEachOutputInTheWayRefusesTheRun(
      TIVEN_BATCH_EXE, folder, args,
      {"out/notch_history.txt", "tables/notch_history_damage.csv",
       "pictures/notch_history_analysis.png", "pictures/notch_history_analysis.pdf"},
      common::batch::kExitUnwritable);
}

}  // namespace
}  // namespace tiven::batch
