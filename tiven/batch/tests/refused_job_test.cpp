// A tiven-batch job refused before its run, as a process: each refusal names the job before
// its message, leaves no output folder that the run made (the --csv and --plots folders too;
// an empty folder of the user's stays), and writes nothing. The sample count is refused above 10^8 on
// every route, and a run whose memory at its end exceeds what the machine has available (here
// an address space of 512 MiB) is refused before it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/batch/batch_command.h"
#include "common/testing/refused_run.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;
using common::batch::kExitRefused;

constexpr rlim_t k512MiB = 512ull << 20;

TEST(TivenRefusedJob, EachRefusalNamesTheJobAndLeavesNothing) {
  testing::BatchFolder scratch("tiven_refused_");
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, "notch_s355_mcs.ins");
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "tiven.dat", scratch.path() / "tiven.dat");
  const std::string job = "notch_s355_mcs.ins";
  // 10^8 samples: their results and a diagram's copy (8 bytes a sample), and with --csv the
  // table's rows and text (164 more): (10^8 + 1) x 172 bytes = 16404 MB, rounded up.
  const std::string tooLarge =
      "A run of 100000000 samples needs 16404 MB of memory at its end, more than the ";
  testing::ExpectRefusedBeforeTheRun(
      TIVEN_BATCH_EXE, scratch.path(),
      {
          {"no such job", "nothere.ins", {}, kExitRefused,
           "Opening an Existing Job: File not found"},
          {"--set samples above 10^8", job, {"--set", "samples=100000001"}, kExitRefused,
           "--set samples 100000001: not a whole number from 100 to 100000000"},
          {"--set of a field the job refuses", job, {"--set", "Kt=-1"}, kExitRefused,
           "--set Kt -1: Sorry, Data Incorrect! (Kt <= 1)"},
          {"--history of no file", job, {"--history", "nofile.csv"}, kExitRefused,
           "--history nofile.csv: Can't read the history nofile.csv: no such file"},
          {"--samples 10^8 beyond the memory", job, {"--samples", "100000000"}, kExitRefused,
           tooLarge, true, k512MiB, true},
          {"--set samples=1e8 beyond the memory", job, {"--set", "samples=1e8"}, kExitRefused,
           tooLarge, true, k512MiB, true},
      });
}

// A history whose analysis needs more memory than the machine has available is refused before
// the run, with its size and that memory: 200,000 points (each a turning point), analysed on
// 300 threads at once, take 200000 x (10 + 301 x 10) bytes = 577 MB (rounded up), beyond an
// address space of 512 MiB.
TEST(TivenRefusedJob, AHistoryBeyondTheMemoryIsRefusedWithItsSize) {
  testing::BatchFolder scratch("tiven_refused_history_");
  scratch.CopyJob(TIVEN_EXAMPLES_DIR, "notch_history_mcs.ins");
  for (const char* file : {"tiven.dat", "zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / file, scratch.path() / file);
  }
  {
    std::ofstream signal(scratch.path() / "long.txt");
    for (int i = 0; i < 200000; ++i) signal << (i % 2 == 0 ? 100 - i % 7 : -90 + i % 5) << '\n';
  }
  testing::ExpectRefusedBeforeTheRun(
      TIVEN_BATCH_EXE, scratch.path(),
      {
          {"a history beyond the memory on 300 threads", "notch_history_mcs.ins",
           {"--history", "long.txt", "--threads", "300"}, kExitRefused,
           "The history of 200000 points needs 577 MB of memory for its analysis on 300 threads, "
           "more than the 512 MB available. Choose fewer threads (--threads).",
           true, k512MiB},
      });
}

}  // namespace
}  // namespace tiven::batch
