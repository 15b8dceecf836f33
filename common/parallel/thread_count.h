// How many worker threads a simulation runs on.
#pragma once

namespace common::parallel {

// The whole number of at least 1 in the environment variable `variable` (such as
// "KAVRO_THREADS"; 1 runs everything on the calling thread), capped at 256; without one, one
// thread per core.
int ThreadCountFromEnvironment(const char* variable);

}  // namespace common::parallel
