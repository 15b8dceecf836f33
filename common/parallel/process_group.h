// The processes a batch run is started on: one, or the processes of an MPI job (common/mpi
// answers this for a job started by mpirun or srun). Every call is collective: each process of
// the group makes the same calls in the same order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/parallel/sample_share.h"

namespace common::parallel {

class ProcessGroup {
 public:
  virtual ~ProcessGroup() = default;
  virtual int rank() const = 0;  // this process, 0 to size() - 1; 0 writes the files
  virtual int size() const = 0;
  // The largest of the values the processes give (an exit status they all take).
  virtual int MaxOf(int value) = 0;
  // The outcomes of a split run's processes on process 0, in process order; none elsewhere.
  virtual std::vector<ShareOutcome> Gather(const ShareOutcome& mine) = 0;
  // The dealer of a split run of samples first to end - 1 (collective). By default single
  // samples dealt in turn, without messages.
  virtual std::unique_ptr<SampleDealer> Deal(std::int32_t first, std::int32_t end) {
    return std::make_unique<DealtInTurn>(SampleShare{rank(), size()}, first, end, 1);
  }
};

// The split of a simulation over the group: this process's share, its gather the group's.
inline SplitRun SplitOver(ProcessGroup& group) {
  return {{group.rank(), group.size()},
          [&group](const ShareOutcome& mine) { return group.Gather(mine); },
          [&group](std::int32_t first, std::int32_t end) { return group.Deal(first, end); }};
}

}  // namespace common::parallel
