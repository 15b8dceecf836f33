// What the GUI tests of both programs share: the event loop let run until what a step queued
// has happened, and a fresh work folder of the test's own holding copies of example files.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace common::testing {

// Turns of the event loop that let the queued events of a step, and the events those cause
// (a LostFocus run after a Tab, a window shown after a click), happen.
inline constexpr int kSettlePasses = 10;
// The shorter settling most of kavro's fixtures were written with.
inline constexpr int kShortSettlePasses = 5;

// Runs `passes` turns of the event loop.
void Settle(int passes = kSettlePasses);

// A fresh, empty folder in the temporary folder named `prefix`, the process id, "_" and the
// name of the running test, so that tests and test programs running side by side never share
// one; whatever an earlier run left there is removed.
std::filesystem::path FreshWorkFolder(const std::string& prefix);

// Copies the files `names` of the folder `examples` into `folder`.
void CopyExamples(const std::filesystem::path& examples, const std::filesystem::path& folder,
                  std::initializer_list<const char*> names);

// Copies every file of the folder `examples` into `folder`, leaving files already there as
// they are.
void CopyAllExamples(const std::filesystem::path& examples, const std::filesystem::path& folder);

}  // namespace common::testing
