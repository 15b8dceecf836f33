#include "platform/runtime/sample_size.h"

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

}  // namespace platform::runtime
