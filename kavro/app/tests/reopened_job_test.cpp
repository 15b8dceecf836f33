// A job opened in a fresh program computes what was saved: "Define Problem" shows the job's own
// options (growth mode, loading option, loading kind), and its OK without a change keeps them,
// the life and the digits of the final crack, for every growth mode under each kind of
// loading.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"

namespace kavro::app {
namespace {

class ReopenedJobTest : public WiredMainTest {
 protected:
  void DefineProblem(std::initializer_list<const char*> options) {
    Menu("mnu_target");
    ASSERT_TRUE(Control("frm_analysis")->isVisible());
    for (const char* option : options) ClickOn(option);
    Press("cmd_analysis_done");
  }
  void SelectLoadingRecord(int record) {
    Menu("mnu_loading");
    Press("cmd_data_do");  // Open
    Press("cmd_data_do");  // Browse
    ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
    Type("txt_Load_Db", std::to_string(record));
    Press("Cmd_Load_Db_OK");
  }
  // The option buttons of the panel that are ticked, by name.
  std::string TickedOptions() {
    std::string ticked;
    for (const char* name : {"chk_rev_rev", "chk_rnf_cyc", "chk_equ_stress", "chk_cyc_cyc",
                             "chk_blk_rep", "chk_da_incr", "chk_history", "chk_spectrum",
                             "chk_constant", "chk_neglect", "chk_account"}) {
      if (Control<ui::OptionButton>(name)->Value()) ticked += std::string(name) + " ";
    }
    return ticked;
  }
};

// The start-up surface crack, from 5 to 8 mm, no threshold so that every loading grows it, under
// the constant amplitude of 150 MPa, the two-level block of record 3 or the flight history of
// record 2; each growth mode the panel offers with that loading. The life of the job as saved
// is the life after File > Open in a fresh program and "Define Problem" > OK.
TEST_F(ReopenedJobTest, AJobOpenedInAFreshProgramKeepsItsOptionsAndLife) {
  struct Case {
    const char* kind;
    const char* option;
    const char* mode;
    int record;  // 0: the constant amplitude typed
    std::int16_t growthMode;
  };
  namespace gm = engine::growth_mode;
  const Case cases[] = {
      {"chk_constant", "chk_rev_rev", "chk_cyc_cyc", 0, gm::kCycleByCycle},
      {"chk_constant", "chk_rev_rev", "chk_blk_rep", 0, gm::kBlockRepetition},
      {"chk_constant", "chk_rev_rev", "chk_da_incr", 0, gm::kDaIncrement},
      {"chk_spectrum", "chk_rev_rev", "chk_cyc_cyc", 3, gm::kCycleByCycle},
      {"chk_spectrum", "chk_rev_rev", "chk_blk_rep", 3, gm::kBlockRepetition},
      {"chk_spectrum", "chk_equ_stress", "chk_da_incr", 3, gm::kDaIncrement},
      {"chk_history", "chk_rev_rev", "chk_cyc_cyc", 2, gm::kCycleByCycle},
      {"chk_history", "chk_rev_rev", "chk_blk_rep", 2, gm::kBlockRepetition},
      {"chk_history", "chk_rnf_cyc", "chk_blk_rep", 2, gm::kBlockRepetition},
      {"chk_history", "chk_equ_stress", "chk_da_incr", 2, gm::kDaIncrement},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.kind) + " " + c.option + " " + c.mode;
    SCOPED_TRACE(what);
    if (index > 0) StartOnScreen(12500, 9375);
    DefineProblem({"chk_life", "chk_probabil(0)", c.kind, c.option, c.mode});
    if (c.record > 0) SelectLoadingRecord(c.record);
    Menu("mnu_calculations");
    if (c.record == 0) Type("SSmaxt(0)", "150");
    Type("dNktht", "0");
    Type("Crack_aT(0)", "5");  // a short growth: the cycle-by-cycle runs stay quick
    ASSERT_EQ(state_->problem.growthMode, c.growthMode);
    const engine::ProblemDefinition defined = state_->problem;
    Menu("mnu_calculate");
    ASSERT_EQ(state_->run.outcome, 1);
    const float life = state_->result.life;
    // The crack the run reached, with all the digits its mask gives (8.07868, not 8.079).
    const std::string finalCrack = Control<ui::TextBox>("Crack_aT(1)")->Text();
    const std::string shown = TickedOptions();
    const fs::path job = folder_ / ("reopened" + std::to_string(index++) + ".prs");
    ThroughFileDialog(main_->menus().Find("mnu_start", 1), job);
    ASSERT_TRUE(fs::exists(job));
    ExpectNoQuestion();

    StartOnScreen(12500, 9375);
    ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
    Menu("mnu_target");
    EXPECT_EQ(TickedOptions(), shown);
    Press("cmd_analysis_done");
    EXPECT_EQ(state_->problem.growthMode, defined.growthMode);
    EXPECT_EQ(state_->problem.loadingOption, defined.loadingOption);
    EXPECT_EQ(state_->problem.loadingKind, defined.loadingKind);
    EXPECT_EQ(state_->problem.meanStress, defined.meanStress);
    EXPECT_EQ(state_->problem.growthLaw, defined.growthLaw);
    EXPECT_EQ(state_->problem.target, defined.target);
    if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
    Menu("mnu_calculate");
    EXPECT_EQ(state_->run.outcome, 1);
    EXPECT_EQ(state_->result.life, life);
    EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), finalCrack);
    ExpectNoQuestion();
    acknowledged_ = prompter_.asked().size();
  }
}

}  // namespace
}  // namespace kavro::app
