#include "platform/runtime/sample_size.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/runtime/numbers.h"

namespace platform::runtime {

SampleSizeEntry ReadSampleSize(const std::string& text) {
  SampleSizeEntry entry;
  // The whole text must be one number; one beyond the double range is refused like any bad
  // count.
  const std::optional<double> typed = TypedValue(text, NumberForm::kWhole);
  if (!typed) return entry;
  const double n = std::nearbyint(*typed);
  // A count beyond a 32-bit whole number cannot be stored: refused like any bad count.
  if (n >= kMinimumSampleSize && n <= 2147483647.0) {
    entry.accepted = true;
    entry.count = static_cast<std::int32_t>(n);
  } else {
    entry.belowMinimum = n < kMinimumSampleSize;
  }
  return entry;
}

std::uint64_t SampleResultBytes(std::int64_t count) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0) + 1) * sizeof(float);
}

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool SampleResultsFit(std::int64_t count, std::uint64_t memory) {
  return memory == 0 || SampleResultBytes(count) <= memory;
}

std::string SampleResultsTooLargeText(std::int64_t count, std::uint64_t memory) {
  constexpr double kMb = 1024.0 * 1024.0;
  const auto mb = [](double bytes) { return std::to_string(static_cast<long long>(std::ceil(bytes))); };
  return "The results of " + std::to_string(count) + " samples need " +
         mb(static_cast<double>(SampleResultBytes(count)) / kMb) +
         " MB, more than the memory of this machine (" +
         std::to_string(static_cast<long long>(static_cast<double>(memory) / kMb)) +
         " MB). Choose fewer samples.";
}

}  // namespace platform::runtime
