// Run > "&Calculate": offered with the input complete and on screen, and no master curve shown
// in its place.
#include "tiven/run/calculate_allowed.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tiven::run
