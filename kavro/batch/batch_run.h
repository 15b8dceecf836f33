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
// Exit status: 0 done; 1 a wrong command line; 2 a job File > Open refuses (its message);
// 3 an output that cannot be written (its reason; the previous file stays whole); 130 the run
// stopped by SIGINT or SIGTERM as Break stops it (the finished samples written as Break
// writes them).
#pragma once

#include "common/batch/batch_command.h"

namespace kavro::batch {

using common::batch::BatchConsole;
using common::batch::BatchOptions;
using common::batch::kExitDone;
using common::batch::kExitInterrupted;
using common::batch::kExitRefused;
using common::batch::kExitUnwritable;
using common::batch::kExitUsage;
using common::batch::ParseCommandLine;
using common::batch::ParsedCommandLine;

std::string HelpText();
std::string VersionText();

int RunBatch(const BatchOptions& options, BatchConsole& console);

}  // namespace kavro::batch
