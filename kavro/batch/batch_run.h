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

#include "common/batch/batch_command.h"
#include "common/parallel/process_group.h"

namespace kavro::batch {

using common::batch::BatchConsole;
using common::batch::BatchOptions;
using common::batch::kExitDone;
using common::batch::kExitFailed;
using common::batch::kExitInterrupted;
using common::batch::kExitRefused;
using common::batch::kExitUnwritable;
using common::batch::kExitUsage;
using common::batch::ParseCommandLine;
using common::batch::ParsedCommandLine;

std::string HelpText();
std::string VersionText();

// Run on the processes of `group` (an MPI job; null: one process). Every process opens the job;
// a Monte Carlo run whose samples are integrated lives (run::SplitsSamples) is split over them,
// each process integrating its share on its threads; process 0 alone writes the files and
// prints; every other process runs quietly and ends with the same exit status. Any other job
// runs on process 0 alone, the others ending at once with status 0.
int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group = nullptr);

}  // namespace kavro::batch
