// A Monte Carlo run through the composed program with only the growth constant C random, normal
// with a C.O.V. of 0.1 chosen in the random-variable panel: the life of a sample is the
// reference life divided by its multiplier of C (Paris law, no threshold), so with draws of
// mean 1 about as many samples live longer than the reference as shorter. The count above the
// reference is binomial (N, 1/2): it lies within 4 standard deviations, 2 sqrt(N), of N/2.
// (Draws with a mean above 1, as from multipliers scaled by (1 + B), leave most samples short.)

#include "kavro/app/tests/centre_crack_session.h"

#include <cmath>

namespace kavro::app {
namespace {

class MedianSampleLifeTest : public CentreCrackSession {
 protected:
  // The problem made probabilistic, C normal with a C.O.V. of 0.1 through its material tag.
  void MakeConstantRandom() {
    Menu("mnu_target");
    ClickOn("chk_probabil(1)");
    Press("cmd_analysis_done");
    QTest::mouseClick(Control("dN_distr(0)"), Qt::LeftButton);
    Settle();
    shell::FormShow& panel = Main().Show();
    ASSERT_TRUE(panel.findChild<QWidget*>("frm_rand")->isVisible());
    ASSERT_EQ(S().mcs.randIndex, simulation::slot::kC);
    ::common::testing::ClickAt(panel.findChild<QWidget*>("chk_distr(2)"));  // normal
    Settle();
    Type(&panel, panel.findChild<ui::TextBox*>("txt_distr(0)"), "0.1");
    QTest::mouseClick(panel.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    ASSERT_EQ(S().problem.analysisKind, 2);
    ASSERT_EQ(S().mcs.slots[simulation::slot::kC].type, simulation::distribution::kNormal);
    ASSERT_FLOAT_EQ(S().mcs.slots[simulation::slot::kC].cov, 0.1f);
  }
};

TEST_F(MedianSampleLifeTest, HalfTheSamplesOutliveTheReferenceWhenOnlyCIsRandom) {
  DefineCentreCrack();
  MakeConstantRandom();
  constexpr int kSamples = 1000;
  // The fast simulation algorithm (each sample's life from the reference pass), its box
  // unticked first so that the click ticks it.
  FillMcsOptions(kSamples, false);
  ::common::testing::ClickAt(Control("chk_StartNo(2)"));
  Settle();
  ASSERT_EQ(S().mcs.fastSimulation, 1);
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  const simulation::McsState& mcs = S().mcs;
  ASSERT_EQ(mcs.sampleCounter, kSamples);
  ASSERT_EQ(mcs.results.size(), static_cast<std::size_t>(kSamples) + 1);
  const float reference = mcs.referenceValue;
  ASSERT_GT(reference, 0.0f);
  int above = 0;
  for (int i = 1; i <= kSamples; ++i) above += mcs.results[static_cast<std::size_t>(i)] > reference;
  EXPECT_NEAR(above, kSamples / 2.0, 4 * std::sqrt(kSamples * 0.25))
      << "samples outliving the reference life " << reference;
  // The median sample (the results are sorted) lies close to the reference: half the samples
  // lie within a C multiplier of 1 -+ 0.0674 (the quartiles of the normal 0.1).
  const double median = 0.5 * (mcs.results[kSamples / 2] + mcs.results[kSamples / 2 + 1]);
  EXPECT_NEAR(median / reference, 1.0, 0.03);
}

}  // namespace
}  // namespace kavro::app
