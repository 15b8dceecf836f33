// A Break clicked as soon as a run starts is not lost: the simulation's "&Brake", clicked at the
// run's first look at the window events, ends the run with the sample in progress (which the
// integrator cuts short and which is then not written), and the deterministic run's "&Break",
// clicked at its first look, ends it before the final crack.

#include "kavro/app/tests/centre_crack_session.h"

namespace kavro::app {
namespace {

using EarlyBreakTest = CentreCrackSession;

TEST_F(EarlyBreakTest, BrakeAtTheSimulationsFirstEventPassEndsItAfterTheSampleInProgress) {
  DefineCentreCrack();
  // Probabilistic: the initial crack random (normal, C.O.V. 0.1), 100 samples, a fixed start.
  MakeInitialCrackRandom();
  FillMcsOptions(100, S().mcs.fastSimulation != 0);

  // The Cancel button reads "&Brake" once the run has started.
  auto* cancel = Control<ui::CommandButton>("cmd_MCS_opt(1)");
  ClickAtFirstPass("cmd_MCS_opt(1)", [cancel] { return cancel->Caption() == "&Brake"; });
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(clicked_);
  EXPECT_EQ(S().ui.ready, 1);
  // Sample 0 was in progress: cut inside its pass, it is neither written nor the reference.
  EXPECT_LE(S().mcs.sampleCounter, 1) << "the Brake click was lost";
}

TEST_F(EarlyBreakTest, BreakAtTheRunsFirstEventPassEndsItBeforeTheFinalCrack) {
  DefineCentreCrack();
  ClickAtFirstPass("cmd_CRbreak", [] { return true; });
  Menu("mnu_calculate");
  ASSERT_TRUE(clicked_);
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_FALSE(S().run.pauseFlag);
  EXPECT_LT(S().result.crackDepth, 4.0) << "the Break click was lost";
}

}  // namespace
}  // namespace kavro::app
