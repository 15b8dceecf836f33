// kavro-batch: a saved job run from the command line, without a window. The job is opened as
// File > "&Open..." opens it (loading::OpenJobFile, the material set taken again as the
// Material Database panel's "&Select" takes it), the run prepared as Calculate prepares it
// (run::PrepareRun) and run by the run driver, deterministic or Monte Carlo as the job says;
// the files are those the windows write for the job, in the output folder:
//  - "<job>.pro", the a-N results file, armed as "&Write a-N " > "to &File..." arms it
//    (crack-growth target), a row every --write-frequency cycles, by default every so many
//    cycles that its rows reach the end of growth (found by a first pass of the run's
//    reference); written under a temporary name and given its own when the run has a result;
//  - "kvera.res", the K-a table (K-a target) and "zp4pl.res", the Monte Carlo results file,
//    the work files of the run (the output folder is the run's work folder);
//  - "<job>.txt", the analysis summary as "Print Summary" > "to File" writes it.
// One line goes to standard output: the result caption of the data box (or, with --json, a
// machine-readable summary); messages go to standard error.
//
// Under mpirun or srun (see RunBatch) a Monte Carlo run is split over the processes of the job
// and process 0 writes the files, byte for byte those of a run on one process.
//
// Exit status: 0 done; 1 a wrong command line; 2 a job File > Open refuses (its message), or a
// run the engine refuses (an input it cannot compute with, a random variable that cannot be
// drawn within its limits, a simulation without a random variable); 3 an output that cannot be
// written (its reason, naming the file; the previous files stay whole, no temporary file is
// left); 4 an error that stopped the run, or a run that ended without its result (a simulation
// short of its samples, a deterministic run without a life); under MPI every process of the
// job ends with the largest status of any; 130 the run stopped by SIGINT or SIGTERM as Break
// stops it (the finished samples written as Break writes them). A failure is said on standard
// error, quiet or not, and with --json as the line {"ok":false,"exitStatus":N,"message":...};
// a result line of --json begins {"ok":true,...}.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/batch/batch_command.h"
#include "common/results/run_result.h"
#include "common/parallel/process_group.h"
#include "kavro/run/run_simulation.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::batch {

using common::batch::BatchConsole;
using common::batch::BatchOptions;
using common::batch::ConsolePrompter;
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
// The whole-number options of kavro-batch's own (BatchOptions::own).
std::vector<std::string> OwnOptions();

// What a front end over the batch run (the Python module) adds to it:
//  - `adjust` is called with the job just opened (by File > Open, before the input check and
//    before the command line goes over the job), on every process; an answer that is not
//    empty refuses the job with that message (exit 2);
//  - `finished` is called on the first process with the state a run left when it ended with
//    its result and its files were written, just before the line of the result is written.
struct RunExtras {
  std::function<std::string(State&)> adjust;
  std::function<void(const State&)> finished;
  // When not null, given the record of a run with its result (with its sample values).
  ::common::results::RunResult* result = nullptr;
};

// The diagram --plots saves after a run that left `state`: its name in the pictures' names (the
// results page of a simulation "monte-carlo", the a-N curves of a growth run "a-N", the K-a
// diagram "K-a") and its drawing of a copy of the records on a target of the secondary window's
// size, as the window's Save Picture draws its page. No drawing for a run of another target,
// nor for a growth run that left no a-N file at `anFile` (an infinite life).
struct RunDiagram {
  std::string name;
  std::function<void(platform::draw::DrawTarget&, State&)> draw;
};
RunDiagram DiagramOfRun(const State& state, platform::runtime::Prompter& prompter,
                        const std::filesystem::path& anFile);

// The program started in the folder `out` (its work folder; settings as RunBatch reads them)
// and the job at `job` opened as RunBatch opens it: File > Open, `adjust` (when given), then
// the input check of Run > "Check/Change &Input Data". kExitDone when the job can run; else
// kExitRefused, the reason being the last message of `prompter` (or `adjust`'s answer, which
// is then said through `prompter` too).
int OpenJob(const std::filesystem::path& job, const std::filesystem::path& out, State& state,
            ConsolePrompter& prompter,
            const std::function<std::string(State&)>& adjust = {});

// Run on the processes of `group` (an MPI job; null: one process). Every process opens the job;
// a Monte Carlo run whose samples are integrated lives (run::SplitsSamples) is split over them,
// each process integrating the chunks of samples process 0 hands it as it asks, on its threads;
// process 0 alone writes the files and prints; every other process runs quietly and ends with
// the same exit status. Any other job runs on process 0 alone, the others ending at once with
// status 0.
// `pass`: the analysis pass of the run (the engine's; a test may wrap it).
int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group = nullptr,
             const run::AnalysisPass& pass = run::EngineAnalysisPass(),
             const RunExtras& extras = {});

}  // namespace kavro::batch
