#include "common/stats/shell_sort.h"

#include <utility>

namespace common::stats {

void ShellSortLives(std::span<float> values, std::int32_t n) {
  if (values.empty()) return;
  const auto available = static_cast<std::int64_t>(values.size()) - 1;
  if (n > available) n = static_cast<std::int32_t>(available);
  for (std::int32_t gap = n / 2; gap > 0; gap /= 2) {
    std::int32_t limit = n - gap;
    std::int32_t last = 0;
    do {
      last = 0;
      for (std::int32_t i = 1; i <= limit; ++i) {
        if (values[i] > values[i + gap]) {
          std::swap(values[i], values[i + gap]);
          last = i;
        }
      }
      // Beyond the last exchange every chain of the gap is in its final order.
      limit = last - gap;
    } while (last != 0);
  }
}

}  // namespace common::stats
