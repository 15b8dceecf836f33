// How many worker threads a simulation runs on.
#pragma once

namespace common::parallel {

// The processors the calling process may run on: those of its affinity mask (`taskset -c 0`
// gives 1), else every core the machine reports; at least 1.
int ProcessorsAvailable();

// The whole number of at least 1 in the environment variable `variable` (such as
// "KAVRO_THREADS"; 1 runs everything on the calling thread), capped at 256; without one, one
// thread per processor the process may run on (ProcessorsAvailable).
int ThreadCountFromEnvironment(const char* variable);

}  // namespace common::parallel
