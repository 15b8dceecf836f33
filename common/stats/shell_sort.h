// Sorting of the simulation results.
#pragma once

#include <cstdint>
#include <span>

namespace common::stats {

// Sorts values[1] to values[n] ascending in place; values[0] and the elements above n are not
// touched, and only the values move (no second array is carried along). Shell sort with gaps
// n/2, n/4, ..., 1 (Shell, 1959), each gap sorted by bubble passes that stop short of the last
// exchange of the pass before and end when a pass exchanges nothing. Equal values are never
// exchanged; 1e30 (a sample without failure) sorts to the end like any other value.
//
// n <= 1 does nothing. An n beyond the span (values.size() - 1) is taken as values.size() - 1.
void ShellSortLives(std::span<float> values, std::int32_t n);

}  // namespace common::stats
