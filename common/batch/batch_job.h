// The run of a saved job by a batch command, the same steps for both programs: the output
// folder checked, the program started and the job opened on every process (a process that
// cannot run the job stops them all), the command line over the job, the run split over the
// processes when its samples can be, the status agreed by the processes of a split run, and on
// the first process the run's files placed, the summary written and the one line of the
// result printed. What each step does is the program's (BatchJob); the order, the agreements
// between the processes and who speaks are kept here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/results/run_result.h"
#include "common/batch/job_processes.h"
#include "common/parallel/process_group.h"

namespace common::batch {

// What the steps of a run share: the command line, the console of the command, the processes
// of the job, the prompter of this process (quiet on every process but the first), the output
// folder and the job as absolute paths.
struct BatchContext {
  const BatchOptions& options;
  BatchConsole& console;
  JobProcesses& processes;
  ConsolePrompter& prompter;
  std::filesystem::path out;
  std::filesystem::path job;
  bool first = true;
};

// The folders the first process writes into and makes when missing: the output folder and the
// folders of --csv and --plots, as absolute paths (none on the other processes).
std::vector<std::filesystem::path> OutputFolders(const BatchContext& c);

// How the run of this process ended: the status this process gives to the agreement of a split
// run, or (`over`) the exit status of a run that ends here, its failure said.
struct RunEnd {
  int status = kExitDone;
  bool over = false;
};

class BatchJob {
 public:
  virtual ~BatchJob() = default;
  // The title of a message without one ("KAVRO"), and the name of the file that tries the
  // output folder (".kavro-batch").
  virtual std::string Title() const = 0;
  virtual std::string Probe() const = 0;
  // Before the output folder is checked (and made when missing).
  virtual void BeforeOutputCheck(BatchContext&) {}
  // The program at start-up, File > Open of the job, the --set settings over it and the checks
  // of Calculate, on this process: kExitDone, or the status of a refusal (a --set of a name
  // the job has no field of: kExitUsage).
  virtual int Open(BatchContext& c) = 0;
  // The job's named fields, their values and units, a line each (--list-fields), after Open
  // (with the --set settings over it).
  virtual std::string FieldList() const = 0;
  // A refusal the processes agreed on (`own`: this process's status, kExitDone when another
  // process refused): said, and the exit status.
  virtual int Refused(BatchContext& c, int agreed, int own) = 0;
  // The command line over the job; whether the samples of its run can be split over processes.
  virtual bool TakeCommandLine(BatchContext& c) = 0;
  // The run on this process (`split`: over the processes of the job).
  virtual RunEnd Run(BatchContext& c, bool split) = 0;
  // The exit status of a process after the first, given the status the processes agreed on.
  virtual int EndElsewhere(BatchContext&, int agreed) { return agreed; }
  // On the first process, the end of the run given the agreed status: its files placed, a
  // failure said; kExitDone when the run has its result.
  virtual int Finish(BatchContext& c, int agreed) = 0;
  // "Print Summary" > "to File": kExitDone, or the failure, said.
  virtual int WriteSummary(BatchContext& c) = 0;
  // The one line of the result (without --json).
  virtual std::string ResultLine(BatchContext& c) = 0;
  // The result as its record (--json writes it, a front end takes it); the sample values of a
  // Monte Carlo run only when `samples`.
  virtual results::RunResult Result(BatchContext& c, bool samples) = 0;
};

// The job of `options` run on the processes of `group` (null: one process) as `job` runs its
// steps; the exit status. The record of a run with its result is given to `taken` when not
// null (with the sample values), besides the line printed.
int RunBatchJob(const BatchOptions& options, BatchConsole& console,
                parallel::ProcessGroup* group, BatchJob& job,
                results::RunResult* taken = nullptr);

// The counts of a Monte Carlo run after its result caption: "  n = N, failures = F, run-outs =
// N - F" (no run-out below 0).
std::string SampleCounts(std::int32_t n, std::int32_t failures);
// A Monte Carlo run that ended before the samples requested (a question's default button, or
// a Break, stopped it): "after <finished> of <requested> samples", which the message of a run
// without its result says; nullopt when every sample requested was finished. Both commands
// take it, so that a run one sample short is never taken for a result.
std::optional<std::string> SamplesShort(std::int32_t finished, std::int32_t requested);
}  // namespace common::batch
