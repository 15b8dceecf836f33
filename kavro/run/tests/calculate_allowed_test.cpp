// Run > "&Calculate": offered with the input windows up, the loading ready (or not needed), the
// residual-stress table chosen where the problem accounts for one, and no scaling factor asked.
#include "kavro/run/calculate_allowed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kavro::run {
namespace {

// One row drives both CalculateAllowed tests: the state and screen flags to set, and the answer
// expected. `residSelected` matters only when `residualStress` is kAccount, so rows with kNeglect
// leave it false.
struct Case {
  const char* what;
  std::int16_t target;
  bool loadingReady;
  std::int16_t residualStress;
  bool residSelected;
  // This flag and the next go in this order into the braces that build a RunScreen. Both are bool,
  // so swapping them would still compile and would test the wrong condition.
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

// Each refused row breaks a single condition, so a failing row points at the rule concerned. The
// K-a row with hidden windows, for example, has no loading ready, but that target needs none, so
// only the hidden windows can withhold Calculate.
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
    // A fresh State for each row keeps one row's settings from reaching the next; fields not set
    // here keep their defaults.
    State s;
    s.problem.target = c.target;
    s.ui.loadingReady = c.loadingReady;
    s.problem.residualStress = c.residualStress;
    s.tables.residSelected = c.residSelected;
    EXPECT_EQ(CalculateAllowed(s, {c.inputWindowsShown, c.scaleFactorAsked}), c.allowed);
  }
}

// The reason and the yes/no answer must agree: a null reason exactly when Calculate is offered.
// The two functions are compared with each other here, while the test above holds the answer to
// the table.
TEST(CalculateAllowed, IsOfferedExactlyWhenNoReasonWithholdsIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    State s;
    s.problem.target = c.target;
    s.ui.loadingReady = c.loadingReady;
    s.problem.residualStress = c.residualStress;
    s.tables.residSelected = c.residSelected;
    const RunScreen screen{c.inputWindowsShown, c.scaleFactorAsked};
    EXPECT_EQ(CalculateWithheld(s, screen) == nullptr, CalculateAllowed(s, screen));
  }
  // This part checks which reason is given. The target stays at its default, and the last
  // expectation relies on that default being one that needs the loading.
  State s;
  s.problem.residualStress = kAccount;
  s.ui.loadingReady = true;
  EXPECT_STREQ(CalculateWithheld(s, {true, false}), "the residual-stress table is not selected");
  // Two reasons now hold at once, since the residual table is still not selected. The loading is
  // expected to be named first, so reordering the checks in CalculateWithheld would fail here.
  s.ui.loadingReady = false;
  EXPECT_STREQ(CalculateWithheld(s, {true, false}), "the loading is not ready");
}

// Run > "Check/Change Input Data": the loading the job needs is there.
TEST(InputComplete, NeedsLevelsOrPointsOfTheSelectedRecordAndARestoredLoading) {
  constexpr std::int16_t kSpectrum = engine::loading_kind::kSpectrum;
  constexpr std::int16_t kConstant = engine::loading_kind::kConstant;
  constexpr std::int16_t kHistory = engine::loading_kind::kHistory;
  // The spectrum row with 0 levels and 40 points, and the history row with 3 levels and 0 points,
  // show that a count of the wrong kind does not make the input complete. The last two rows would
  // pass on their counts and are refused by `notRestored` alone.
  const struct {
    const char* what;
    std::int16_t kind;
    std::int32_t levels, points;
    bool notRestored, complete;
  } cases[] = {
      {"a constant amplitude needs no record", kConstant, 0, 0, false, true},
      {"a spectrum with levels", kSpectrum, 3, 0, false, true},
      {"a spectrum without levels", kSpectrum, 0, 40, false, false},
      {"a history with points", kHistory, 0, 40, false, true},
      {"a history without points", kHistory, 3, 0, false, false},
      {"a record not taken again", kConstant, 0, 0, true, false},
      {"a record not taken again, with levels", kSpectrum, 3, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.problem.loadingKind = c.kind;
    // Both counts are written at the index of the selected record, so the test does not depend on
    // which record a new State selects.
    const int record = loading::RecordIndex(s.loading);
    s.loading.recordLevels[static_cast<std::size_t>(record)] = static_cast<float>(c.levels);
    s.loading.recordPoints[static_cast<std::size_t>(record)] = c.points;
    s.ui.loadingNotRestored = c.notRestored;
    EXPECT_EQ(InputComplete(s), c.complete);
  }
}

// The Run menu: off while an input step is open or a problem that accounts for residual stress
// lacks its table; else on when the loading is ready or not needed, or without the input
// windows on screen (its Check/Change Input Data checks the input and shows them).
TEST(RunMenuAllowed, FollowsTheInputStepAndTheRecords) {
  // There is no field for the scaling factor, unlike in Case, because each row is checked with it
  // both off and on.
  struct RunCase {
    const char* what;
    bool inputStepOpen;
    bool inputWindowsShown;
    std::int16_t target;
    bool loadingReady;
    std::int16_t residualStress;
    bool residSelected;
    bool allowed;
  };
  // Hidden windows lift only the loading condition: growth with the loading not ready is refused
  // with the windows shown and allowed with them hidden, while an open step or a missing residual
  // table still refuses.
  constexpr RunCase kRunCases[] = {
      {"ready, no step open", false, true, kGrowth, true, kNeglect, false, true},
      {"a step open", true, true, kGrowth, true, kNeglect, false, false},
      {"a step open, K-a diagram", true, true, kKa, false, kNeglect, false, false},
      {"the loading not ready", false, true, kGrowth, false, kNeglect, false, false},
      {"tolerable crack needs the loading", false, true, kTolerable, false, kNeglect, false,
       false},
      {"critical crack needs no loading", false, true, kCritical, false, kNeglect, false, true},
      {"K-a diagram needs no loading", false, true, kKa, false, kNeglect, false, true},
      {"residual stress without its table", false, true, kGrowth, true, kAccount, false, false},
      {"residual stress with its table", false, true, kGrowth, true, kAccount, true, true},
      {"input windows hidden, the loading not ready", false, false, kGrowth, false, kNeglect,
       false, true},
      {"input windows hidden, a step open", true, false, kGrowth, true, kNeglect, false, false},
      {"input windows hidden, residual table missing", false, false, kGrowth, true, kAccount,
       false, false},
  };
  for (const RunCase& c : kRunCases) {
    SCOPED_TRACE(c.what);
    State s;
    s.ui.inputStepOpen = c.inputStepOpen;
    s.problem.target = c.target;
    s.ui.loadingReady = c.loadingReady;
    s.problem.residualStress = c.residualStress;
    s.tables.residSelected = c.residSelected;
    EXPECT_EQ(RunMenuAllowed(s, {c.inputWindowsShown, false}), c.allowed);
    // The same state is asked again with only the scaling factor flag changed, and the expected
    // answer stays that of the row.
    EXPECT_EQ(RunMenuAllowed(s, {c.inputWindowsShown, true}), c.allowed)
        << "the scaling factor asked holds Calculate only";
  }
}

}  // namespace
}  // namespace kavro::run
