#include "common/parallel/thread_count.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace common::parallel {

int ProcessorsAvailable() {
#if defined(__linux__)
  // The processors this process may run on (its affinity mask, as `taskset` or a batch
  // system's CPU binding sets it), not every processor of the machine: more threads than that
  // only take turns on the same cores.
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int allowed = CPU_COUNT(&mask);
    if (allowed > 0) return allowed;
  }
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

int ThreadCountFromEnvironment(const char* variable) {
  if (const char* forced = std::getenv(variable); forced != nullptr && *forced != '\0') {
    char* end = nullptr;
    const long n = std::strtol(forced, &end, 10);
    if (*end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, 256));
  }
  return ProcessorsAvailable();
}

}  // namespace common::parallel
