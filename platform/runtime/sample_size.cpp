/*
 * Turns a typed sample count into a checked number, estimates the memory its run takes, asks the
 * system how much there is, and words the refusals. A count goes through the byte estimates, whose
 * results can be set against the memory figures; the text functions then express both in
 * megabytes. The functions share no state, and a memory figure of 0 stands for unknown, not for
 * none.
 */
#include "platform/runtime/sample_size.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/runtime/numbers.h"

namespace platform::runtime {

SampleSizeEntry ReadSampleSize(const std::string& text) {
  SampleSizeEntry entry;
  // The whole text must be one number; one beyond the double range is refused like any bad
  // count.
  const std::optional<double> typed = TypedValue(text, NumberForm::kWhole);
  // Both flags stay false here, so an unreadable text is not reported as a number below the
  // minimum.
  if (!typed) return entry;
  // Rounding comes before the range test, so under the default rounding mode 99.5 becomes 100 and
  // passes, while 99.4 becomes 99 and is refused.
  const double n = std::nearbyint(*typed);
  // A count beyond the largest sample size is refused like any bad count.
  if (n >= kMinimumSampleSize && n <= kLargestSampleSize) {
    entry.accepted = true;
    entry.count = static_cast<std::int32_t>(n);
  } else {
    // A count above the largest size leaves this false too, and so looks the same to the caller as
    // an unreadable text.
    entry.belowMinimum = n < kMinimumSampleSize;
  }
  return entry;
}

std::uint64_t SampleResultBytes(std::int64_t count) {
  // A negative count is taken as 0, which keeps the cast to unsigned from wrapping; 100 samples
  // give 101 x 4 = 404 bytes.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0) + 1) * sizeof(float);
}

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 when it has no answer, which would turn into a huge unsigned size if it
  // were multiplied.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool SampleResultsFit(std::int64_t count, std::uint64_t memory) {
  return memory == 0 || SampleResultBytes(count) <= memory;
}

std::string SampleResultsTooLargeText(std::int64_t count, std::uint64_t memory) {
  return "The results of " + std::to_string(count) + " samples need " +
         MegabytesNeeded(SampleResultBytes(count)) +
         " MB, more than the memory of this machine (" + MegabytesAvailable(memory) +
         " MB). Choose fewer samples.";
}

namespace {

// MemAvailable of /proc/meminfo in bytes, or 0.
std::uint64_t MemAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemAvailable:", 0) != 0) continue;
    // 13 is the length of "MemAvailable:"; the stream skips the blanks before the number, which
    // the kernel gives in units of 1024 bytes.
    std::istringstream fields(line.substr(13));
    unsigned long long kb = 0;
    if (fields >> kb) return static_cast<std::uint64_t>(kb) * 1024;
  }
  return 0;
}

}  // namespace

std::uint64_t SampleRunBytes(std::int64_t count, const SampleRunHolding& holding) {
  const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0) + 1);
  // The results and the copy a diagram is drawn on; the rows of the values table and its text.
  std::uint64_t atEnd = 2 * sizeof(float);
  if (holding.valuesTable) atEnd += 104 + 60;
  // Process 0 of a split run at the gather.
  const std::uint64_t atGather =
      4 * static_cast<std::uint64_t>(std::max(holding.splitWords, 0)) * sizeof(double);
  // The larger of the two peaks counts, not their sum. With 3 split words the gather takes 4 x 3 x
  // 8 = 96 bytes a sample, which outweighs the 8 of the plain end but not the 172 with a values
  // table.
  return n * std::max(atEnd, atGather);
}

std::uint64_t AvailableMemoryBytes() {
  std::uint64_t available = MemAvailable();
  if (available == 0) {
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
      available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
  }
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    // The smallest figure wins; when the system gave none, the first finite limit stands in for
    // it.
    if (available == 0 || cap < available) available = cap;
  }
  return available;
}

std::string SampleRunTooLargeText(std::int64_t count, std::uint64_t needed,
                                  std::uint64_t available) {
  return "A run of " + std::to_string(count) + " samples needs " + MegabytesNeeded(needed) +
         " MB of memory at its end, more than the " + MegabytesAvailable(available) +
         " MB available. Choose fewer samples.";
}

std::string HistoryTooLongText(std::int64_t points, std::uint64_t needed, std::uint64_t available,
                               int threads) {
  return "The history of " + std::to_string(points) + " points needs " + MegabytesNeeded(needed) +
         " MB of memory for its analysis" +
         (threads > 1 ? " on " + std::to_string(threads) + " threads" : "") + ", more than the " +
         MegabytesAvailable(available) + " MB available.";
}

std::string MegabytesNeeded(std::uint64_t bytes) {
  constexpr std::uint64_t kMb = 1024 * 1024;
  // Adding one byte less than a megabyte before dividing rounds up: 1048577 bytes give 2 here, but
  // 1 in MegabytesAvailable.
  return std::to_string((bytes + kMb - 1) / kMb);
}

std::string MegabytesAvailable(std::uint64_t bytes) {
  return std::to_string(bytes / (1024 * 1024));
}

}  // namespace platform::runtime
