// A kavro-batch job refused before its run, as a process: each refusal names the job before
// its message (as tiven-batch's do), leaves no output folder that the run made (an empty
// folder of the user's stays), and writes nothing. The sample count is refused above 10^8 on
// every route, and a run whose memory at its end exceeds what the machine has available (here
// an address space of 512 MiB) is refused before it starts. A measured signal whose analysis
// would need more memory than is available is refused with its size and that memory (exit 2),
// counted as it is read but not held: under an address space of 160 MiB a signal of 5 million
// turning points is refused, where holding them (the import, the job's history, the copies
// the run makes) would run out of that memory before the refusal is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/batch/batch_command.h"
#include "common/testing/refused_run.h"
#include "kavro/loading/job_file.h"
#include "kavro/state.h"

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

// The most turning points a signal can have: every line a peak (9) or a valley (0).
void WriteAlternatingSignal(const fs::path& file, int points) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < points; i += 2) out << (i + 1 < points ? "0\n9\n" : "0\n");
}

// A history too long for the memory is refused before the run, as a deterministic analysis and
// as a Monte Carlo run on 256 threads (groups of 2, the default). Each copy of the state holds
// 20 bytes a point (counted with a margin), an analysis two copies: 5,000,000 points need
// 5,000,000 x 40 bytes = 191 MB (190.73, rounded up), more than 160 MiB. The Monte Carlo run
// holds three copies and 4 groups of 2 for each of 256 workers (2051 copies, 41,020 bytes a
// point): 200,000 points need 8.204 x 10^9 bytes = 7824 MB (7823.94, rounded up).
TEST(KavroRefusedJob, AHistoryBeyondTheMemoryIsRefusedWithItsSize) {
  testing::BatchFolder scratch("kavro_refused_history_");
  for (const char* file : {"history_rainflow.prs", "kavro.dat", "zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / file, scratch.path() / file);
  }
  {
    // The flight-history example as a Monte Carlo run of the random variables of the
    // Monte Carlo example.
    State job, mcs;
    loading::ReadJobFile(scratch.path() / "history_rainflow.prs", job);
    loading::ReadJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs", mcs);
    job.problem.analysisKind = engine::analysis_kind::kProbabilistic;
    job.mcs.slots = mcs.mcs.slots;
    job.mcs.requestedSampleCount = 100;
    loading::WriteJobFile(scratch.path() / "history_mcs.prs", job);
  }
  WriteAlternatingSignal(scratch.path() / "long.txt", 5'000'000);
  WriteAlternatingSignal(scratch.path() / "mcs.txt", 200'000);
  constexpr rlim_t k160MiB = 160ull << 20;
  testing::ExpectRefusedBeforeTheRun(
      KAVRO_BATCH_EXE, scratch.path(),
      {
          {"a signal of 5 million turning points beyond the memory", "history_rainflow.prs",
           {"--history", "long.txt"}, kExitRefused,
           "The history of 5000000 points needs 191 MB of memory for its analysis, more than "
           "the 160 MB available.",
           true, k160MiB},
          {"a Monte Carlo run of a signal beyond the memory on 256 threads", "history_mcs.prs",
           {"--history", "mcs.txt", "--threads", "256"}, kExitRefused,
           "The history of 200000 points needs 7824 MB of memory for its analysis on 256 "
           "threads, more than the 160 MB available. Choose fewer threads (--threads).",
           true, k160MiB},
      });
}

}  // namespace
}  // namespace kavro::batch
