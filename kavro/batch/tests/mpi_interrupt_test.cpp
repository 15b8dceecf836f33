// SIGINT to `mpirun -np 3 kavro-batch` at several moments of a Monte Carlo run: the files of an
// earlier run stay whole or the run's own set stands in their place, never a mix, nothing left
// behind (common/testing/mpi_interrupt.h). Skipped where mpirun is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testing/mpi_interrupt.h"
#include "kavro/simulation/mcs_result_file.h"
#include "platform/runtime/text_file.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;

TEST(KavroMpiInterrupt, SigintAtSeveralMomentsLeavesTheOldFilesOrTheWholeNewSet) {
  fs::path mpirun;
  const std::string missing = testing::WhyNoMpirun(KAVRO_BATCH_MPI_BUILT, "kavro-batch", mpirun);
  if (!missing.empty()) GTEST_SKIP() << missing;
  testing::BatchFolder scratch("kavro_mpi_interrupt_");
  scratch.CopyJob(KAVRO_EXAMPLES_DIR, "plate_surface_crack_mcs.prs");
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "kavro.dat", scratch.path() / "kavro.dat");
  testing::ExpectSigintToMpirunLeavesNoMix(
      mpirun, KAVRO_BATCH_EXE, scratch.path(), "plate_surface_crack_mcs.prs",
      {"--samples", "15000", "--seed", "1", "--threads", "1"},
      {"--samples", "200", "--seed", "2", "--threads", "1"},
      {"zp4pl.res", "plate_surface_crack_mcs.txt", {"plate_surface_crack_mcs.pro"}},
      [](const std::string& text) {
        platform::runtime::TextFileReader reader = platform::runtime::TextFileReader::FromText(text);
        return static_cast<std::int64_t>(simulation::ReadResultHeader(reader).sampleCount);
      });
}

}  // namespace
}  // namespace kavro::batch
