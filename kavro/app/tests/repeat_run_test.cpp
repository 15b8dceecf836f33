// Calculate run again on an unchanged problem gives the same numbers: a run leaves behind no
// state that the next run reads.
#include "kavro/app/tests/wired_main_test.h"

#include <string>
#include <vector>

namespace kavro::app {
namespace {

class RepeatRunTest : public WiredMainTest {};

// The start-up surface crack (0.5 to 8 mm) under a typed maximum stress of 150 MPa, in each
// growth mode, one mode after the other: every run of a mode gives the crack, life and shown
// texts of its first run.
TEST_F(RepeatRunTest, AProblemCalculatedThreeTimesGivesTheSameCrackAndLife) {
  for (const char* mode : {"chk_da_incr", "chk_cyc_cyc", "chk_blk_rep"}) {
    Menu("mnu_target");
    Tick(mode);
    Press("cmd_analysis_done");
    // Check/Change Input Data shows the input windows (after a run they are shown already).
    if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
    Type("SSmaxt(0)", "150");
    ui::MenuItem* calculate = main_->menus().Item("mnu_calculate");
    ASSERT_NE(calculate, nullptr);
    std::vector<double> cracks;
    std::vector<float> lives;
    std::vector<std::string> shown;
    for (int run = 0; run < 3; ++run) {
      Trigger(calculate);
      cracks.push_back(state_->result.crackDepth);
      lives.push_back(state_->result.life);
      shown.push_back(main_->findChild<ui::TextBox*>("Crack_aT(1)")->Text() + " | " +
                      main_->findChild<ui::Label*>("Result")->Caption());
    }
    for (const auto& q : prompter_.asked()) ADD_FAILURE() << mode << " " << q.title << ": " << q.text;
    EXPECT_GT(cracks[0], 8.0) << mode;
    EXPECT_LT(lives[0], 1e29f) << mode;
    for (int run = 1; run < 3; ++run) {
      EXPECT_EQ(cracks[run], cracks[0]) << mode << " run " << run + 1;
      EXPECT_EQ(lives[run], lives[0]) << mode << " run " << run + 1;
      EXPECT_EQ(shown[run], shown[0]) << mode << " run " << run + 1;
    }
  }
}

// After a run the final-crack box shows the crack the run ended at, a step beyond af (8 mm, the
// start-up plate's largest crack too). A click into the box and out again, nothing typed, is no
// entry of that crack: no "Sorry, Data Incorrect!", af stays 8 mm and Calculate gives the same
// life again.
TEST_F(RepeatRunTest, TheFinalCrackBoxLeftUntouchedAfterARunKeepsAf) {
  Menu("mnu_target");
  Tick("chk_cyc_cyc");
  Press("cmd_analysis_done");
  if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
  Type("SSmaxt(0)", "150");
  Trigger(main_->menus().Item("mnu_calculate"));
  const float life = state_->result.life;
  auto* box = main_->findChild<ui::TextBox*>("Crack_aT(1)");
  ASSERT_NE(box, nullptr);
  ASSERT_GT(std::stod(box->Text()), 8.0) << "the box does not show the run's crack: " << box->Text();
  box->setFocus();
  Settle();
  main_->findChild<ui::TextBox*>("SSmaxt(0)")->setFocus();
  Settle();
  for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
  EXPECT_EQ(state_->crack.finalCrack, 8.0);
  EXPECT_EQ(state_->mcs.nominalFinalCrack, 8.0);
  Trigger(main_->menus().Item("mnu_calculate"));
  EXPECT_EQ(state_->result.life, life);
}

}  // namespace
}  // namespace kavro::app
