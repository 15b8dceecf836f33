// A Monte Carlo run spread over processes. Every process draws the random numbers of every
// sample in sample order from the same streams (cheap), so a sample's random numbers depend on
// its number alone, not on the process that integrates it; each integrates only the samples
// after the reference sample 0 that it is handed; the first process gathers what the others
// integrated and takes every sample in sample order, as a one-process run takes them, so its
// files are those of a one-process run whatever the count of processes.
//
// The samples are handed out in chunks of consecutive samples as the processes ask for them
// (SampleDealer): a process that finishes early asks again, so the run does not wait for its
// slowest process; the message-passing layer (common/mpi) deals from the first process. A
// dealer without messages (DealtInTurn) deals fixed chunks in turn from the last one
// backwards: chunk k of K belongs to process (K - 1 - k) mod P; with chunks of one sample,
// sample s of N belongs to process (N - 1 - s) mod P (SampleShare). Tests and a group of one
// process deal so.
//
// Nothing here knows how the processes talk: the driver of a simulation takes a SplitRun, whose
// gather and dealer a message-passing layer (common/mpi) or a test supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// Consecutive samples [begin, end) handed to one process; empty when none is left.
struct SampleChunk {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  bool empty() const { return end <= begin; }
};

// Hands out the samples of one split run: each sample to exactly one process, each process's
// chunks in increasing sample order. Every process of the run makes one dealer for the run and
// calls it on the run's own thread only.
class SampleDealer {
 public:
  virtual ~SampleDealer() = default;
  // This process's next chunk, beyond every chunk it had before; empty when no sample is left
  // for it (or the dealing was closed). May wait for the first process's answer.
  virtual SampleChunk Next() = 0;
  // Lets the first process answer the others' asks; to be called often while this process
  // integrates (it does nothing elsewhere).
  virtual void Serve() {}
  // This process takes no more chunks (a chunk it was handed and did not finish is not
  // finished). On the first process: the others are told there are none left, and Close
  // returns when every process has ended its dealing. Called once, before the gather.
  virtual void Close() {}
};

// Chunks of `chunk` samples from `first` to end - 1 dealt in turn without messages: chunk k of
// the K chunks belongs to process (K - 1 - k) mod parts.
class DealtInTurn final : public SampleDealer {
 public:
  DealtInTurn(const SampleShare& share, std::int32_t first, std::int32_t end,
              std::int32_t chunk = 1);
  SampleChunk Next() override;

 private:
  std::int32_t first_;
  std::int32_t end_;
  std::int32_t chunk_;
  std::int32_t step_;  // chunks between two of this process's
  std::int32_t next_;  // this process's next chunk
};

// Sample `n` (from 0) of the chunks `dealt` one after the other; `none` when they hold fewer.
std::int32_t NthDealt(const std::vector<SampleChunk>& dealt, std::int64_t n, std::int32_t none);

// The samples dealt to one process, one at a time in the order it runs them: the samples of
// each chunk in turn, the next chunk asked of the dealer when the one before is used up. Made
// and asked on the run's own thread only, like the dealer it asks.
class DealtSamples {
 public:
  explicit DealtSamples(SampleDealer& dealer) : dealer_(dealer) {}
  // The next sample dealt to this process; none once no sample is left for it (the dealer is
  // then not asked again).
  std::optional<std::int32_t> Next();
  // True once Next found no sample left.
  bool RunOut() const { return runOut_; }
  // The sample Next handed out `n`-th (from 0), or the one it would hand out next among the
  // chunks dealt so far; `none` beyond them.
  std::int32_t Nth(std::int64_t n, std::int32_t none) const { return NthDealt(chunks_, n, none); }

 private:
  SampleDealer& dealer_;
  std::vector<SampleChunk> chunks_;  // dealt so far, in the order dealt
  std::int32_t next_ = 0;            // the next sample of the last chunk
  bool runOut_ = false;
};

// The samples per chunk a dealer of a run of samples first to end - 1 over `parts` processes
// hands out: some 64 chunks a process, so that a process that finishes early waits for at
// most about a 64th of its share at the end, and the asks stay a few hundred a run.
std::int32_t SamplesPerChunk(std::int32_t first, std::int32_t end, int parts);

// What one process of a split run finished: the samples it finished as ranges of consecutive
// samples [begin, end), in increasing order (`ranges` holds begin and end of each), and
// `words` values of each sample of them in that order (what a sample leaves for the results
// file, as the program encodes it); the first sample it was handed and did not finish (the
// run's N when it finished them all; a sample whose draw failed, or that was cut, or that the
// stop of the run reached, is not finished).
struct ShareOutcome {
  std::int32_t firstUnfinished = 0;
  bool stopped = false;  // the process was told to stop (SIGINT, SIGTERM)
  std::vector<std::int32_t> ranges;
  std::vector<double> values;

  // Sample `sample`, finished next after the samples before it here, and its values.
  void Finished(std::int32_t sample, const double* words, int count) {
    if (!ranges.empty() && ranges.back() == sample) {
      ++ranges.back();
    } else {
      ranges.push_back(sample);
      ranges.push_back(sample + 1);
    }
    values.insert(values.end(), words, words + count);
  }
};

// Hands this process's outcome over; returns every process's outcome, in process order, on the
// first process and nothing on the others. Every process of a split run calls it exactly once
// per run, whatever way its run ended.
using ShareGather = std::function<std::vector<ShareOutcome>(const ShareOutcome&)>;

// Makes the dealer of a run of samples first to end - 1 (collective: every process makes one).
using DealerMaker =
    std::function<std::unique_ptr<SampleDealer>(std::int32_t first, std::int32_t end)>;

struct SplitRun {
  SampleShare share;
  ShareGather gather;
  // Empty: single samples dealt in turn (DealtInTurn with chunks of 1).
  DealerMaker deal;

  std::unique_ptr<SampleDealer> Dealer(std::int32_t first, std::int32_t end) const {
    if (deal) return deal(first, end);
    return std::make_unique<DealtInTurn>(share, first, end, 1);
  }
};

// The samples of the processes put back in sample order, from `first` up to the first sample
// that no process finished (`end`): `words` values per sample.
struct GatheredSamples {
  std::int32_t end = 0;
  std::vector<double> values;
  bool stopped = false;  // some process was told to stop
};
GatheredSamples MergeShares(const std::vector<ShareOutcome>& outcomes, const SampleShare& share,
                            std::int32_t first, std::int32_t runEnd, int words);

}  // namespace common::parallel
