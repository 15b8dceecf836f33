// The processes a batch run is started on (common/parallel/process_group.h; none: one process)
// as the run of either command sees them: the first speaks for the job and writes its files,
// every later one runs quietly; what they must agree on (a job every process could open, the
// exit status) is the largest status any of them gives; a Monte Carlo run split over them tells
// the first, in its gather, whether a signal stopped any process.
//
// Every call that agrees (Agreed, CheckedOutput, OpenedEverywhere) is collective: each process
// makes it in the same order, and none when the run goes on on the first process alone.
#pragma once

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "common/batch/batch_command.h"
#include "common/parallel/process_group.h"

namespace common::batch {

class JobProcesses {
 public:
  // `group` null: the run is one process.
  JobProcesses(BatchConsole& console, parallel::ProcessGroup* group);
  JobProcesses(const JobProcesses&) = delete;
  JobProcesses& operator=(const JobProcesses&) = delete;

  bool first() const { return first_; }
  // The console of this process: the command's own on the first, a silent one on the others
  // (the signal flag is the command's on every process).
  BatchConsole& console() { return first_ ? console_ : quiet_; }
  std::ostream& err() { return console().err; }

  // The largest of the statuses the processes give: the one they all end with.
  int Agreed(int status);
  // The output folder checked by the first process (the reason told, and with `json` the
  // failure line), agreed: kExitDone when it takes a file (`probe`: the name of the file that
  // tries it).
  int CheckedOutput(const std::filesystem::path& out, const std::string& probe,
                    bool json = false);
  // The status of File > Open and the checks before the run, agreed: a process that cannot run
  // the job stops them all (the first says so when it could run it itself).
  int OpenedEverywhere(int status);

  // Whether a Monte Carlo run whose samples can be split (`splits`) is split over the group:
  // more than one process. Any other run goes on on the first process alone.
  bool Splits(bool splits) const;
  // The split of the run over the group, its gather told by this process whether a signal
  // stopped it, and learning on the first whether one stopped any process (AnyStopped).
  parallel::SplitRun Split();
  // Whether a signal stopped this process, or (on the first, after the gather of Split()) any.
  bool AnyStopped() const { return anyStopped_ || console_.Interrupted(); }

 private:
  BatchConsole& console_;
  parallel::ProcessGroup* group_;
  bool first_;
  std::ostringstream silent_;
  BatchConsole quiet_;
  bool anyStopped_ = false;
};

}  // namespace common::batch
