// SIGINT to `mpirun -np 3 tiven-batch` at several moments of a Monte Carlo run of the history
// job (whose samples are split): the files of an earlier run stay whole or the run's own set
// stands in their place, never a mix, nothing left behind (common/testing/mpi_interrupt.h).
// Skipped where mpirun is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/testing/mpi_interrupt.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/notch_results_file.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

TEST(TivenMpiInterrupt, SigintAtSeveralMomentsLeavesTheOldFilesOrTheWholeNewSet) {
  fs::path mpirun;
  const std::string missing = testing::WhyNoMpirun(TIVEN_BATCH_MPI_BUILT, "tiven-batch", mpirun);
  if (!missing.empty()) GTEST_SKIP() << missing;
  testing::BatchFolder scratch("tiven_mpi_interrupt_");
  // The Monte Carlo example under the history record 2 with the full analysis, whose samples
  // are split over the processes.
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, "notch_s355_mcs.ins", "\r\n 1  1  3  1  1  1  1  1  0 \r\n",
                  "\r\n 1  1  1  1  1  1  1  1  0 \r\n");
  const fs::path job = scratch.path() / "notch_s355_mcs.ins";
  std::string text = testing::FileText(job);
  const std::string constant = "\r\n 2  0 \r\n";
  const std::size_t at = text.find(constant);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, constant.size(), "\r\n 1  2 \r\n");
  std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
  for (const char* name : {"tiven.dat", "zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, scratch.path() / name);
  }
  testing::ExpectSigintToMpirunLeavesNoMix(
      mpirun, TIVEN_BATCH_EXE, scratch.path(), "notch_s355_mcs.ins",
      {"--samples", "400000", "--seed", "1", "--threads", "1"},
      {"--samples", "200", "--seed", "2", "--threads", "1"},
      {"zp2pl.res", "notch_s355_mcs.txt", {}}, [](const std::string& results) {
        platform::runtime::TextFileReader reader =
            platform::runtime::TextFileReader::FromText(results);
        return static_cast<std::int64_t>(simulation::ReadNotchResultsHeader(reader).sampleCount);
      });
}

}  // namespace
}  // namespace tiven::batch
