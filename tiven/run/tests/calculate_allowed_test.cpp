// Run > "&Calculate": offered with the input complete and on screen, and no master curve shown
// in its place.
#include "tiven/run/calculate_allowed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tiven::run {
namespace {

struct Case {
  const char* what;
  bool inputComplete;
  bool inputWindowsShown;
  bool masterCurveShown;
  bool allowed;
};

constexpr Case kCases[] = {
    {"complete input on screen", true, true, false, true},
    {"input incomplete", false, true, false, false},
    {"input windows hidden", true, false, false, false},
    {"master curve shown", true, true, true, false},
    {"nothing in place", false, false, true, false},
};

TEST(CalculateAllowed, FollowsTheInputOnScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    State s;
    s.ui.inputComplete = c.inputComplete;
    EXPECT_EQ(CalculateAllowed(s, {c.inputWindowsShown, c.masterCurveShown}), c.allowed);
  }
}

// The Run menu: off while an input step is open or a run under way; else on with the input
// complete, or with the loading there for the problem's kind (a constant amplitude always, a
// spectrum's record with levels, a history's with points, never a job's record that could not
// be taken again).
TEST(RunMenuAllowed, FollowsTheHeldStepAndTheLoading) {
  namespace lk = engine::loading_kind;
  struct RunCase {
    const char* what;
    bool held;
    bool inputComplete;
    std::int16_t kind;
    std::int16_t record;  // 1 has 3 levels and 7 points, 2 neither
    bool notRestored;
    bool allowed;
  };
  constexpr RunCase kRunCases[] = {
      {"complete, no step open", false, true, lk::kSpectrum, 1, false, true},
      {"complete, a step open", true, true, lk::kSpectrum, 1, false, false},
      {"a step open, constant amplitude", true, false, lk::kConstant, 0, false, false},
      {"typed constant amplitude", false, false, lk::kConstant, 0, false, true},
      {"spectrum record taken", false, false, lk::kSpectrum, 1, false, true},
      {"spectrum without a record", false, false, lk::kSpectrum, 0, false, false},
      {"spectrum record without levels", false, false, lk::kSpectrum, 2, false, false},
      {"history record with points", false, false, lk::kHistory, 1, false, true},
      {"history record without points", false, false, lk::kHistory, 2, false, false},
      {"record not taken again", false, false, lk::kHistory, 1, true, false},
      {"record not taken again, constant", false, false, lk::kConstant, 0, true, false},
      {"complete input whatever the loading", false, true, lk::kHistory, 0, false, true},
  };
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.what);
    State s;
    s.ui.runMenuHeld = c.held;
    s.ui.inputComplete = c.inputComplete;
    s.ui.loadingNotRestored = c.notRestored;
    s.problem.loadingKind = c.kind;
    s.loading.record = c.record;
    s.loadingDatabase.levelCount[1] = 3;
    s.loadingDatabase.historyPoints[1] = 7;
    EXPECT_EQ(RunMenuAllowed(s), c.allowed);
  }
}

}  // namespace
}  // namespace tiven::run
