// tiven-batch: a saved notch job run from the command line, without a window. The job is opened
// as File > "&Open..." opens it (shell::OpenJobFile, the steps the window takes too), checked
// and prepared as Calculate checks and prepares it (run::PrepareRun) and run by the engine,
// deterministic or Monte Carlo as the job says; the files are those the windows write for the
// job, in the output folder:
//  - "<job>.txt", the summary, as "Print Summary" > "to &File..." writes it;
//  - "<job>_control.txt", the control output of a deterministic single case whose job asks for
//    one "to File ..." (Control Output > "to File ...", then OK, writes it in the windows);
//  - "zp2pl.res", the Monte Carlo results file, the work file of the run (the output folder is
//    the run's start folder).
// One line goes to standard output: the result caption of the main window (or, with --json, a
// machine-readable summary, {"ok":true,...}, every value with its unit); messages go to
// standard error.
//
// Under mpirun or srun (see RunBatch) a Monte Carlo run of a history or a spectrum is split over
// the processes of the job and process 0 writes the files, byte for byte those of a run on one
// process.
//
// Exit status as common/batch/batch_command.h says. A run that ends without its result is never
// reported as done: the failure the engine, the run driver or the simulation gave up with (the
// run records' RunFailure), a file that cannot be written, a stop by a signal each end with
// their status and one message on standard error, quiet or not (with --json also the line
// {"ok":false,"exitStatus":N,"message":"..."}). A job Calculate refuses (the range of a master
// curve, gross yielding, whose question takes its default button, Cancel), an analysis that
// cannot run, a Monte Carlo run without a random variable or with a draw that no limits allow
// give exit 2 as a job File > Open refuses, with the job's name; a file that cannot be written
// exit 3, with the file's name. A Monte Carlo run that fails leaves the last run's results file
// whole; a run that replaced the last run's results file or control output without writing a
// summary of its own removes the last run's summary. An output folder the run made and left
// empty is removed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "common/batch/batch_command.h"
#include "common/results/run_result.h"
#include "common/parallel/process_group.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

namespace tiven {
struct State;
}

namespace tiven::batch {

using ::common::batch::BatchConsole;
using ::common::batch::BatchOptions;

std::string HelpText();
std::string VersionText();

// A single-precision value in JSON as the float it is: the shortest text that reads back as the
// same float (3.9f as 3.9, not 3.9000001); null for one that is not finite or stands for
// infinity (1E+30 and above), as common::batch::JsonNumber gives it.
std::string JsonFloat(float v);

// The diagram --plots saves after a run that left `state`: its name in the pictures' names (the
// results page of a simulation "monte-carlo", the master curve "master-curve", else the
// quarter windows of the main window "analysis") and its drawing of a copy of the records on a
// target of the secondary window's design size, as Save Picture draws the window. No drawing
// for a simulation that left no lives.
struct RunDiagram {
  std::string name;
  std::function<void(platform::draw::DrawTarget&, State&)> draw;
};
RunDiagram DiagramOfRun(const State& state, platform::runtime::Prompter& prompter);

// The program at start-up, its start folder `out`, its settings read as RunBatch reads them.
void StartProgram(State& state, const std::filesystem::path& out);

// What a front end over the batch run (the Python module) adds to it:
//  - `adjust` is called with the job just opened (by File > Open, before Calculate's checks
//    and before the command line goes over the job), on every process; an answer that is not
//    empty refuses the job with that message (exit 2);
//  - `finished` is called on the first process with the state a run left when it ended with
//    its result and its files were written, just before the line of the result is written.
struct RunExtras {
  std::function<std::string(State&)> adjust;
  std::function<void(const State&)> finished;
  // When not null, given the record of a run with its result (with its sample values).
  ::common::results::RunResult* result = nullptr;
};

// The job at `job` opened in the started `state` as RunBatch opens it: File > Open, `adjust`
// (when given), then the checks of Calculate (the range of a master curve, gross yielding,
// whose question takes its default button). kExitDone when the job can run; else
// kExitRefused and `refusal` the job's name and the message that refused it. `checks` false:
// File > Open and `adjust` only.
int OpenJob(const std::filesystem::path& job, State& state,
            ::common::batch::ConsolePrompter& prompter, std::string& refusal,
            const std::function<std::string(State&)>& adjust = {}, bool checks = true);

// Run on the processes of `group` (an MPI job; null: one process). Every process opens the job;
// a Monte Carlo run whose samples run on workers (run::SamplesRunOnWorkers: the full analysis of
// a history or a spectrum, stress-driven) is split over them, each process analysing the chunks
// of samples process 0 hands it as it asks, on its threads; process 0 alone writes the files and
// prints; every other process runs quietly and ends with the same exit status. Any other job
// runs on process 0 alone, the others ending at once with status 0.
int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group = nullptr);
// The same with what a front end adds to the run.
int RunBatchWith(const BatchOptions& options, BatchConsole& console, const RunExtras& extras,
                 common::parallel::ProcessGroup* group = nullptr);

// What a run reports through, made by RunBatch (see batch_run.cpp).
class ConsoleRun;

// The Monte Carlo run of the prepared job as "O&K" of "MCS Options" and "&Continue" run it:
// `samples` samples (the job's sample size, or --samples), the later ones on `threads` threads.
// The reference sample (sample 0) and the results file's header come first, then the drawn
// samples; a complete run is evaluated and its results page drawn. Split over processes (the
// run's ConsoleRun split by RunBatch), every process runs both phases, the drawn samples only
// when phase 1 ended ready for them on every process. The one place the samples of the batch
// command run.
void RunMonteCarlo(State& state, ConsoleRun& run, std::int32_t samples, int threads);

}  // namespace tiven::batch
