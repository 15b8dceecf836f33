// The sample size of a Monte Carlo simulation as typed in the "MCS Options" panel of either
// program: a whole typed number, rounded to the nearest whole number (an exact half to the
// even one), from 100 up to 10^8.
#pragma once

#include <cstdint>
#include <string>

namespace platform::runtime {

inline constexpr std::int32_t kMinimumSampleSize = 100;
// The largest sample size every route takes (the "MCS Options" boxes, --samples and --set
// samples= of the batch commands, the Python modules' samples=): 10^8. A run of that many
// samples is one an engineer can still run (at 10^5 samples a second some 17 minutes) and whose
// values still fit what the run hands around: a split run sends 2 or 3 values a sample to
// process 0 in one MPI message, whose count is a 32-bit int (3 x 10^8 fits, 3 x 2^31 does
// not); the memory a run holds at its end is checked on its own before it starts
// (SampleRunBytes).
inline constexpr std::int32_t kLargestSampleSize = 100'000'000;

struct SampleSizeEntry {
  bool accepted = false;
  std::int32_t count = 0;     // when accepted
  bool belowMinimum = false;  // a number below 100 (the refusal says so)
};

SampleSizeEntry ReadSampleSize(const std::string& text);

// A run keeps one life (result) of single precision a sample, 1 to N, and nothing else that
// grows with N: the bytes those take for `count` samples.
std::uint64_t SampleResultBytes(std::int64_t count);

// The machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t PhysicalMemoryBytes();

// Whether the results of `count` samples fit in `memory` bytes of physical memory (any count
// fits when the memory is not known, 0). A run whose results cannot fit is refused before it
// starts rather than failing, or swapping, near its end.
bool SampleResultsFit(std::int64_t count, std::uint64_t memory);

// Why such a count is refused: "The results of N samples need M MB, more than the memory of
// this machine (P MB). Choose fewer samples."
std::string SampleResultsTooLargeText(std::int64_t count, std::uint64_t memory);

// What a Monte Carlo run holds per sample besides its results (SampleRunBytes).
struct SampleRunHolding {
  // A run split over processes: the values a sample hands to process 0 (doubles; 0 when the
  // run is not split).
  int splitWords = 0;
  // --csv: the table of the sorted values is built, and its text, before the file is written.
  bool valuesTable = false;
};

// The bytes a Monte Carlo run of `count` samples holds at its end, at the most: the results
// read back into memory (a single a sample) and the copy of the records each diagram is drawn
// on (a single a sample more); with a values table its rows (a row of 3 or 4 values of 16
// bytes in its own heap block, some 104 bytes) and its text (some 60 bytes a line); a split
// run's process 0 at the gather holds what it finished itself, every process's values as
// received and as handed over, and the merged values: 4 x words x 8 bytes a sample.
std::uint64_t SampleRunBytes(std::int64_t count, const SampleRunHolding& holding = {});

// The memory a run can still take, in bytes: MemAvailable of /proc/meminfo (the free pages and
// the caches the kernel can give back; the free physical pages when it is not there), no more
// than the process's limits of its address space and data (RLIMIT_AS, RLIMIT_DATA, as `ulimit
// -v` and `ulimit -d` set them); 0 when it cannot be told.
std::uint64_t AvailableMemoryBytes();

// Memory in whole megabytes (MiB) as the refusals say it: what a run needs rounded up, what is
// available rounded down, so that a refusal never reads "needs 512 MB, more than the 512 MB".
std::string MegabytesNeeded(std::uint64_t bytes);
std::string MegabytesAvailable(std::uint64_t bytes);

// Why a run of `count` samples is refused before it starts, `needed` bytes against
// `available`: "A run of N samples needs M MB of memory at its end, more than the P MB
// available. Choose fewer samples."
std::string SampleRunTooLargeText(std::int64_t count, std::uint64_t needed,
                                  std::uint64_t available);

// Why a history is refused before its analysis, `needed` bytes against `available`: "The
// history of N points needs M MB of memory for its analysis[ on T threads], more than the P MB
// available." (the threads said when more than one).
std::string HistoryTooLongText(std::int64_t points, std::uint64_t needed, std::uint64_t available,
                               int threads);

}  // namespace platform::runtime
