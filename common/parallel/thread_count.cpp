#include "common/parallel/thread_count.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace common::parallel {

int ThreadCountFromEnvironment(const char* variable) {
  if (const char* forced = std::getenv(variable); forced != nullptr && *forced != '\0') {
    char* end = nullptr;
    const long n = std::strtol(forced, &end, 10);
    if (*end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, 256));
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace common::parallel
