// kavro-batch: a saved job run from the command line, without a window. The job is opened as
// File > "&Open..." opens it (loading::OpenJobFile, the material set taken again as the
// Material Database panel's "&Select" takes it), the run prepared as Calculate prepares it
// (run::PrepareRun) and run by the run driver, deterministic or Monte Carlo as the job says;
// the files are those the windows write for the job, in the output folder:
//  - "<job>.pro", the a-N results file, armed as "&Write a-N " > "to &File..." arms it
//    (crack-growth target; every run.writeFrequency cycles);
//  - "kvera.res", the K-a table (K-a target) and "zp4pl.res", the Monte Carlo results file,
//    the work files of the run (the output folder is the run's work folder);
//  - "<job>.txt", the analysis summary as "Print Summary" > "to File" writes it.
// One line goes to standard output: the result caption of the data box (or, with --json, a
// machine-readable summary); messages go to standard error.
//
// Under mpirun or srun (see RunBatch) a Monte Carlo run is split over the processes of the job
// and process 0 writes the files, byte for byte those of a run on one process.
//
// Exit status: 0 done; 1 a wrong command line; 2 a job File > Open refuses (its message);
// 3 an output that cannot be written (its reason; the previous file stays whole); 4 an error
// the run did not expect (its message; under MPI every process of the job ends); 130 the run
// stopped by SIGINT or SIGTERM as Break stops it (the finished samples written as Break
// writes them).
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/parallel/process_group.h"

namespace kavro::batch {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitUnwritable = 3;
inline constexpr int kExitFailed = 4;  // an error the run did not expect (its message)
inline constexpr int kExitInterrupted = 130;

struct BatchOptions {
  std::filesystem::path job;
  std::filesystem::path out = ".";
  std::optional<std::int32_t> samples;  // the job's sample size overridden
  std::optional<std::int32_t> seed;     // Random Start off, the seed offset S
  int threads = 0;                      // 0: KAVRO_THREADS, else one per core
  bool quiet = false;
  bool json = false;
  bool help = false;
  bool version = false;
};

// The options, or the reason the command line is wrong.
struct ParsedCommandLine {
  BatchOptions options;
  std::string error;
};
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string VersionText();

// Where the run reports. `interrupted` is set by the signal handler and polled by the run
// (through the engine's Yield, after every cycle and sample), which then stops as Break stops
// it. `progress` draws a progress bar on `err`.
struct BatchConsole {
  std::ostream& out;
  std::ostream& err;
  const volatile std::sig_atomic_t* interrupted = nullptr;
  bool progress = false;
};

// Run on the processes of `group` (an MPI job; null: one process). Every process opens the job;
// a Monte Carlo run whose samples are integrated lives (run::SplitsSamples) is split over them,
// each process integrating its share on its threads; process 0 alone writes the files and
// prints; every other process runs quietly and ends with the same exit status. Any other job
// runs on process 0 alone, the others ending at once with status 0.
int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group = nullptr);

}  // namespace kavro::batch
