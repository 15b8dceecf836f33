#include "platform/runtime/sample_size.h"

#include <cmath>

#include "platform/runtime/numbers.h"

namespace platform::runtime {

SampleSizeEntry ReadSampleSize(const std::string& text) {
  SampleSizeEntry entry;
  if (!IsNumericText(text)) return entry;
  const double n = std::nearbyint(Val(text));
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
