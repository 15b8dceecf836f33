/*
 * Settles each shared decision by the largest status in the group, so one failing process decides
 * for all; without a group a status stands as given. A split's gather also carries the stop flags.
 */
#include "common/batch/job_processes.h"

#include <optional>
#include <vector>

namespace common::batch {

JobProcesses::JobProcesses(BatchConsole& console, parallel::ProcessGroup* group)
    : console_(console),
      group_(group),
      first_(group == nullptr || group->rank() == 0),
      quiet_{silent_, silent_, console.interrupted, false, console.stopAsked} {}

int JobProcesses::Agreed(int status) {
  return group_ != nullptr ? group_->MaxOf(status) : status;
}

int JobProcesses::CheckedOutput(const std::filesystem::path& out, const std::string& probe,
                                bool json) {
  std::optional<std::string> why;
  // Only the first process touches the folder; the others offer 0, so its 3 becomes the result
  // everywhere.
  if (first_) why = UnwritableFolder(out, probe);
  if (why) Failed(console(), json, kExitUnwritable, *why);
  return Agreed(why ? kExitUnwritable : kExitDone);
}

int JobProcesses::OpenedEverywhere(int status) {
  const int agreed = Agreed(status);
  if (agreed != kExitDone && status == kExitDone) {
    err() << "The job could not be opened on every process.\n";
  }
  return agreed;
}

bool JobProcesses::Splits(bool splits) const {
  return group_ != nullptr && group_->size() > 1 && splits;
}

parallel::SplitRun JobProcesses::Split() {
  // Needs a group, so call it only once Splits has returned true. The gather captures this object,
  // which must outlive the returned split.
  parallel::SplitRun share = parallel::SplitOver(*group_);
  // Each process says whether it was stopped; the first learns it of them all.
  share.gather = [this](const parallel::ShareOutcome& mine) {
    parallel::ShareOutcome told = mine;
    told.stopped = told.stopped || console_.Interrupted();
    std::vector<parallel::ShareOutcome> all = group_->Gather(told);
    for (const auto& o : all) anyStopped_ = anyStopped_ || o.stopped;
    return all;
  };
  return share;
}

}  // namespace common::batch
