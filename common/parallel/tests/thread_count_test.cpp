// The default thread count follows the processors the process may run on (its affinity mask),
// as `taskset -c 0` or a batch system's CPU binding sets them, not the machine's core count.
#include "common/parallel/thread_count.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace common::parallel {
namespace {

// The processors of the calling process's affinity mask, in order.
std::vector<int> AllowedProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) != 0) return {};
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &mask)) cpus.push_back(cpu);
  }
  return cpus;
}

// ThreadCountFromEnvironment(variable) in a child process bound to `cpus`, with `variable`
// set to `value` (nullptr: unset); -1 when the child could not be bound.
int CountInChildBoundTo(const std::vector<int>& cpus, const char* variable, const char* value) {
  const pid_t child = fork();
  if (child == 0) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (const int cpu : cpus) CPU_SET(cpu, &mask);
    if (sched_setaffinity(0, sizeof mask, &mask) != 0) _exit(255);
    if (value != nullptr) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
    _exit(ThreadCountFromEnvironment(variable));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST(ThreadCount, DefaultIsTheProcessorsOfTheAffinityMask) {
  const std::vector<int> cpus = AllowedProcessors();
  ASSERT_FALSE(cpus.empty());
  const char* variable = "FS_THREAD_COUNT_TEST_THREADS";
  struct Case {
    std::vector<int> bound;
    const char* value;
    int threads;
  };
  std::vector<Case> cases = {
      {{cpus[0]}, nullptr, 1},  // taskset -c 0: one thread, whatever the machine has
      {{cpus[0]}, "", 1},       // an empty variable is no count
      {{cpus[0]}, "two", 1},    // nor are words
      {{cpus[0]}, "3", 3},      // a count given is taken as it stands
  };
  if (cpus.size() >= 2) cases.push_back({{cpus[0], cpus[1]}, nullptr, 2});
  if (cpus.size() >= 3) cases.push_back({{cpus[0], cpus[2]}, nullptr, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bound.size()) + " processors, variable '" +
                 (c.value != nullptr ? c.value : "(unset)") + "'");
    EXPECT_EQ(CountInChildBoundTo(c.bound, variable, c.value), c.threads);
  }
}

TEST(ThreadCount, ProcessorsAvailableIsTheMaskOfTheCallingProcess) {
  EXPECT_EQ(ProcessorsAvailable(), static_cast<int>(AllowedProcessors().size()));
}

}  // namespace
}  // namespace common::parallel
