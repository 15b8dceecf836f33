// What the GUI tests of both programs share: the event loop let run until what a step queued
// has happened, and (from work_folder.h) a fresh work folder of the test's own holding copies
// of example files.
#pragma once

#include "common/testing/work_folder.h"

namespace common::testing {

// Turns of the event loop that let the queued events of a step, and the events those cause
// (a LostFocus run after a Tab, a window shown after a click), happen.
inline constexpr int kSettlePasses = 10;
// The shorter settling most of kavro's fixtures were written with.
inline constexpr int kShortSettlePasses = 5;

// Runs `passes` turns of the event loop.
void Settle(int passes = kSettlePasses);

}  // namespace common::testing
