// A kavro-batch job refused before its run, as a process: each refusal names the job before
// its message (as tiven-batch's do), leaves no output folder that the run made (an empty
// folder of the user's stays), and writes nothing. The sample count is refused above 10^8 on
// every route, and a run whose memory at its end exceeds what the machine has available (here
// an address space of 512 MiB) is refused before it starts.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/batch/batch_command.h"
#include "common/testing/refused_run.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;
using common::batch::kExitRefused;

constexpr rlim_t k512MiB = 512ull << 20;

TEST(KavroRefusedJob, EachRefusalNamesTheJobAndLeavesNothing) {
  testing::BatchFolder scratch("kavro_refused_");
  scratch.CopyJob(KAVRO_EXAMPLES_DIR, "plate_surface_crack_mcs.prs");
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "kavro.dat", scratch.path() / "kavro.dat");
  const std::string job = "plate_surface_crack_mcs.prs";
  // 10^8 samples: their results and a diagram's copy (8 bytes a sample), and with --csv the
  // table's rows and text (164 more): (10^8 + 1) x 172 bytes = 16404 MB, rounded up.
  const std::string tooLarge =
      "A run of 100000000 samples needs 16404 MB of memory at its end, more than the ";
  testing::ExpectRefusedBeforeTheRun(
      KAVRO_BATCH_EXE, scratch.path(),
      {
          {"no such job", "nothere.prs", {}, kExitRefused,
           "Opening an Existing Job: File not found"},
          {"--set samples above 10^8", job, {"--set", "samples=100000001"}, kExitRefused,
           "--set samples 100000001: not a whole number from 100 to 100000000"},
          {"--set of a field the job refuses", job, {"--set", "ai=-1"}, kExitRefused,
           "--set ai -1: Sorry, Data Incorrect! (.002 mm <= ai < 8 mm)"},
          {"--history of no file", job, {"--history", "nofile.csv"}, kExitRefused,
           "--history nofile.csv: Can't read the history nofile.csv: no such file"},
          {"--samples 10^8 beyond the memory", job, {"--samples", "100000000"}, kExitRefused,
           tooLarge, true, k512MiB, true},
          {"--set samples=1e8 beyond the memory", job, {"--set", "samples=1e8"}, kExitRefused,
           tooLarge, true, k512MiB, true},
      });
}

}  // namespace
}  // namespace kavro::batch
