#include "common/batch/batch_job.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

#include "common/results/result_json.h"

namespace common::batch {

namespace fs = std::filesystem;

int RunBatchJob(const BatchOptions& options, BatchConsole& console,
                parallel::ProcessGroup* group, BatchJob& job, results::RunResult* taken) {
  const std::clock_t started = std::clock();
  JobProcesses processes(console, group);
  const bool first = processes.first();
  ConsolePrompter prompter(processes.err(), options.quiet || !first, job.Title());
  std::error_code ec;
  BatchContext c{options,  console, processes, prompter, fs::absolute(options.out, ec),
                 fs::absolute(options.job, ec).lexically_normal(), first};
  // --list-fields: the job opened (the --set settings over it) and its fields listed, by the
  // first process alone, with no folder made and no file written.
  if (options.listFields) {
    if (!first) return kExitDone;
    if (const int opened = job.Open(c); opened != kExitDone) return job.Refused(c, opened, opened);
    console.out << job.FieldList();
    return kExitDone;
  }
  job.BeforeOutputCheck(c);
  if (const int status = processes.CheckedOutput(c.out, job.Probe(), options.json);
      status != kExitDone) {
    return status;
  }
  // The folders of --csv and --plots, made when missing and checked as the output folder is.
  for (const auto& folder : {options.csvFolder, options.plotsFolder}) {
    if (!folder) continue;
    if (const int status =
            processes.CheckedOutput(fs::absolute(*folder, ec), job.Probe(), options.json);
        status != kExitDone) {
      return status;
    }
  }
  // File > Open; a process that cannot run the job stops them all.
  const int opened = job.Open(c);
  if (const int agreed = processes.OpenedEverywhere(opened); agreed != kExitDone) {
    return job.Refused(c, agreed, opened);
  }
  // Only a split Monte Carlo run needs the processes after the first.
  const bool split = processes.Splits(job.TakeCommandLine(c));
  if (!first && !split) return kExitDone;
  const RunEnd end = job.Run(c, split);
  if (end.over) return end.status;
  // The processes of a split run agree on the largest status; the first goes on alone.
  const int agreed = split ? processes.Agreed(end.status) : end.status;
  if (!first) return job.EndElsewhere(c, agreed);
  if (const int status = job.Finish(c, agreed); status != kExitDone) return status;
  if (const int status = job.WriteSummary(c); status != kExitDone) return status;
  if (taken != nullptr || options.json) {
    results::RunResult result = job.Result(c, taken != nullptr);
    result.processorSeconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    if (options.json) console.out << results::ResultJsonLine(result) << '\n';
    if (taken != nullptr) *taken = std::move(result);
  }
  if (!options.json) console.out << job.ResultLine(c) << '\n';
  return kExitDone;
}

std::vector<fs::path> OutputFolders(const BatchContext& c) {
  if (!c.first) return {};
  std::vector<fs::path> folders{c.out};
  std::error_code ec;
  for (const auto& folder : {c.options.csvFolder, c.options.plotsFolder}) {
    if (folder) folders.push_back(fs::absolute(*folder, ec));
  }
  return folders;
}

std::string SampleCounts(std::int32_t n, std::int32_t failures) {
  return "  n = " + std::to_string(n) + ", failures = " + std::to_string(failures) +
         ", run-outs = " + std::to_string(std::max(0, n - failures));
}

std::optional<std::string> SamplesShort(std::int32_t finished, std::int32_t requested) {
  if (finished >= requested) return std::nullopt;
  return "after " + std::to_string(finished) + " of " + std::to_string(requested) + " samples";
}

}  // namespace common::batch
