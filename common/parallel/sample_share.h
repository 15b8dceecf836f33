// A Monte Carlo run spread over processes. Every process draws the random numbers of every
// sample in sample order from the same streams (cheap), but integrates only its own share of
// the samples after the reference sample 0; the first process gathers what the others
// integrated and takes every sample in sample order, as a one-process run takes them, so its
// files are those of a one-process run whatever the count of processes.
//
// The samples 1 to N-1 are dealt out in turn from the last one backwards: sample s belongs to
// process (N - 1 - s) mod P. Dealt out in turn, the processes stay abreast (a run stopped
// part-way loses little of what was finished) and the long and short samples even out; counted
// from the last one, the first process integrates sample N - 1 itself, so that a whole run
// leaves the records on the first process as the last sample left them.
//
// Nothing here knows how the processes talk: the driver of a simulation takes a SplitRun, whose
// gather a message-passing layer (common/mpi) or a test supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace common::parallel {

struct SampleShare {
  int part = 0;   // this process, 0 to parts - 1
  int parts = 1;  // the processes of the run

  bool Split() const { return parts > 1; }
  bool First() const { return part == 0; }
  // The process that integrates sample `sample` (1 to end - 1) of a run of `end` samples.
  int OwnerOf(std::int32_t sample, std::int32_t end) const {
    return static_cast<int>((end - 1 - sample) % parts);
  }
  // This process's samples from `first` to end - 1, in sample order.
  std::vector<std::int32_t> OwnSamples(std::int32_t first, std::int32_t end) const;
};

// What one process of a split run finished: `words` values of each of its samples finished,
// in sample order (what a sample leaves for the results file, as the program encodes it), and
// the first of its samples it did not finish (the run's N when it finished them all; a sample
// whose draw failed, or that was cut, or that the stop of the run reached, is not finished).
struct ShareOutcome {
  std::int32_t firstUnfinished = 0;
  bool stopped = false;  // the process was told to stop (SIGINT, SIGTERM)
  std::vector<double> values;
};

// Hands this process's outcome over; returns every process's outcome, in process order, on the
// first process and nothing on the others. Every process of a split run calls it exactly once
// per run, whatever way its run ended.
using ShareGather = std::function<std::vector<ShareOutcome>(const ShareOutcome&)>;

struct SplitRun {
  SampleShare share;
  ShareGather gather;
};

// The samples of the processes put back in sample order, from `first` up to the first sample
// that its process did not finish (`end`): `words` values per sample.
struct GatheredSamples {
  std::int32_t end = 0;
  std::vector<double> values;
  bool stopped = false;  // some process was told to stop
};
GatheredSamples MergeShares(const std::vector<ShareOutcome>& outcomes, const SampleShare& share,
                            std::int32_t first, std::int32_t runEnd, int words);

}  // namespace common::parallel
