// The Run menu's one owner: the busy flag, the Run menu and its two items as the window shows
// them, and Calculate held back after Extremes asked for a scaling factor until the next
// change of the input.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "kavro/run/menu_states.h"

namespace kavro::run {
namespace {

// The items as a window would show them, kept where the test reads them.
struct ShownItems {
  std::map<RunMenuItem, bool> enabled;
  bool inputWindowsShown = true;
};

class RecordingItems final : public RunMenuItems {
 public:
  explicit RecordingItems(ShownItems& shown) : shown_(shown) {}
  void SetItemEnabled(RunMenuItem item, bool enabled) override { shown_.enabled[item] = enabled; }
  bool InputWindowsShown() const override { return shown_.inputWindowsShown; }

 private:
  ShownItems& shown_;
};

// A state under which the rule offers Calculate: a crack-growth problem with its loading ready.
State ReadyState() {
  State s;
  s.problem.target = engine::target::kCrackGrowth;
  s.ui.loadingReady = true;
  s.problem.residualStress = engine::option::kNeglect;
  return s;
}

TEST(MenuStates, BusyFlagIsZeroWhileBusyAndOneOtherwise) {
  State s;
  MenuStates states(s);
  states.SetBusy(true);
  EXPECT_EQ(s.ui.ready, 0) << "a busy program must guard its commands";
  states.SetBusy(false);
  EXPECT_EQ(s.ui.ready, 1) << "an idle program must let its commands run";
}

TEST(MenuStates, SwitchesTheRunMenuAndCheckInputDataItems) {
  State s = ReadyState();
  ShownItems shown;
  MenuStates states(s, std::make_unique<RecordingItems>(shown));
  states.ReleaseRunMenu();
  states.EnableCheckInputData(false);
  EXPECT_TRUE(shown.enabled.at(RunMenuItem::kRunMenu));
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kCheckInputData));
  states.HoldRunMenu();
  states.EnableCheckInputData(true);
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kRunMenu));
  EXPECT_TRUE(shown.enabled.at(RunMenuItem::kCheckInputData));
  EXPECT_EQ(shown.enabled.count(RunMenuItem::kCalculate), 0u) << "Calculate was switched too";
}

// Hold and Release note the input step in the records; the menu is what the rule gives then,
// and a refresh after a change of the records follows it.
TEST(MenuStates, TheRunMenuFollowsItsRuleAfterEveryStep) {
  State s = ReadyState();
  ShownItems shown;
  MenuStates states(s, std::make_unique<RecordingItems>(shown));
  states.HoldRunMenu();
  EXPECT_TRUE(s.ui.inputStepOpen);
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kRunMenu)) << "on while an input step is open";
  s.ui.loadingReady = false;
  states.ReleaseRunMenu();
  EXPECT_FALSE(s.ui.inputStepOpen);
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kRunMenu)) << "released without a ready loading";
  s.ui.loadingReady = true;
  states.RefreshRunMenu();
  EXPECT_TRUE(shown.enabled.at(RunMenuItem::kRunMenu)) << "the ready loading did not free it";
}

TEST(MenuStates, CalculateFollowsTheRuleAndWaitsAfterAHold) {
  State s = ReadyState();
  ShownItems shown;
  MenuStates states(s, std::make_unique<RecordingItems>(shown));
  states.UpdateCalculate();
  EXPECT_TRUE(shown.enabled.at(RunMenuItem::kCalculate)) << "Calculate withheld from a ready problem";
  states.HoldCalculate();
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kCalculate)) << "Calculate still offered after a hold";
  states.UpdateCalculate();
  EXPECT_TRUE(shown.enabled.at(RunMenuItem::kCalculate)) << "the next change did not free it";
  shown.inputWindowsShown = false;
  states.UpdateCalculate();
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kCalculate))
      << "Calculate offered without the input windows on screen";
  s.ui.loadingReady = false;
  shown.inputWindowsShown = true;
  states.UpdateCalculate();
  EXPECT_FALSE(shown.enabled.at(RunMenuItem::kCalculate)) << "offered without a ready loading";
}

TEST(MenuStates, WithoutAWindowOnlyTheBusyFlagIsKept) {
  State s = ReadyState();
  MenuStates states(s);
  states.ReleaseRunMenu();
  states.UpdateCalculate();
  states.HoldCalculate();
  states.SetBusy(true);
  EXPECT_EQ(s.ui.ready, 0);
}

}  // namespace
}  // namespace kavro::run
