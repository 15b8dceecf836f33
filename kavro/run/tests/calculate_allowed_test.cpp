// Run > "&Calculate": offered with the input windows up, the loading ready (or not needed), the
// residual-stress table chosen where the problem accounts for one, and no scaling factor asked.
#include "kavro/run/calculate_allowed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kavro::run {
namespace {

struct Case {
  const char* what;
  std::int16_t target;
  bool loadingReady;
  std::int16_t residualStress;
  bool residSelected;
  bool inputWindowsShown;
  bool scaleFactorAsked;
  bool allowed;
};

constexpr std::int16_t kGrowth = engine::target::kCrackGrowth;
constexpr std::int16_t kTolerable = engine::target::kTolerableCrack;
constexpr std::int16_t kCritical = engine::target::kCriticalCrack;
constexpr std::int16_t kKa = engine::target::kKaDiagram;
constexpr std::int16_t kNeglect = engine::option::kNeglect;
constexpr std::int16_t kAccount = engine::option::kAccount;

constexpr Case kCases[] = {
    {"everything in place", kGrowth, true, kNeglect, false, true, false, true},
    {"the loading not ready", kGrowth, false, kNeglect, false, true, false, false},
    {"tolerable crack needs the loading", kTolerable, false, kNeglect, false, true, false, false},
    {"critical crack needs no loading", kCritical, false, kNeglect, false, true, false, true},
    {"K-a diagram needs no loading", kKa, false, kNeglect, false, true, false, true},
    {"input windows hidden", kGrowth, true, kNeglect, false, false, false, false},
    {"input windows hidden, no loading needed", kKa, false, kNeglect, false, false, false, false},
    {"residual stress without its table", kGrowth, true, kAccount, false, true, false, false},
    {"residual stress with its table", kGrowth, true, kAccount, true, true, false, true},
    {"residual table missing, K-a diagram", kKa, true, kAccount, false, true, false, false},
    {"scaling factor asked", kGrowth, true, kNeglect, false, true, true, false},
};

TEST(CalculateAllowed, FollowsTheInputOnScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    State s;
    s.problem.target = c.target;
    s.ui.loadingReady = c.loadingReady;
    s.problem.residualStress = c.residualStress;
    s.tables.residSelected = c.residSelected;
    EXPECT_EQ(CalculateAllowed(s, {c.inputWindowsShown, c.scaleFactorAsked}), c.allowed);
  }
}

}  // namespace
}  // namespace kavro::run
