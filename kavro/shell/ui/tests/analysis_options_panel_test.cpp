// The Analysis Options panel driven as a user would, by objectName: opening it, clicking the
// options (their cascades), OK (the committed problem and the menus), Cancel, the input wizard
// and the menus of a problem read from a job file.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/engine/growth_law_table.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/tests/started_form_main_test.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class AnalysisOptionsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("kavro_analysis_", true));
    Recorder().recorded = {"crack loading services", "loading data services",
                           "start calculation", "check input"};
  }

  ui::OptionButton* Option(const std::string& name) { return Control<ui::OptionButton>(name); }
  ui::MenuItem* Menu(const std::string& name, int index = -1) {
    return index < 0 ? window_->menus().Find(name) : window_->menus().Find(name, index);
  }
  // The control's own Enabled property (a disabled frame leaves it as it is).
  bool OwnEnabled(const std::string& name) {
    return !Control(name)->testAttribute(Qt::WA_ForceDisabled);
  }
  void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  void Open() {
    Menu("mnu_target")->action()->trigger();
    Settle();
  }
  void ClickOn(const std::string& name) {
    QWidget* w = Control(name);
    ::common::testing::ClickAt(w, 8);
    Settle();
  }
  void Press(const std::string& button) {
    Control<ui::CommandButton>(button)->Press();
    Settle();
  }
  std::string Caption(const std::string& button) {
    return Control<ui::CommandButton>(button)->Caption();
  }
  std::string Tip(const std::string& name) { return ui::ToolTipText(Control(name)); }

  std::vector<std::string>& Calls() { return Recorder().calls; }
};

TEST_F(AnalysisOptionsTest, OpeningTicksTheCommittedOptionsAndLocksTheRunMenu) {
  state_->problem.target = 2;
  state_->problem.loadingKind = 2;
  state_->problem.growthLaw = 1;
  state_->problem.meanStress = 2;
  state_->problem.analysisKind = 1;
  Menu("mnu_main", 3)->SetEnabled(true);
  Open();
  EXPECT_TRUE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(Control<ui::Frame>("frm_anal_target")->Caption(), "Target");
  EXPECT_EQ(Option("chk_toler_crack")->Caption(), "Tolerable Crack");
  // One law button per row of the growth-law table, with the table's Analysis Options caption.
  const char* const lawCaptions[] = {"Paris", "Forman", "Walker", "Two-param", "Custom"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Option(ui::ControlName("chk_law", i))->Caption(), lawCaptions[i]) << i;
    EXPECT_EQ(Option(ui::ControlName("chk_law", i))->Caption(),
              engine::GrowthLaw(i).optionsCaption) << i;
  }
  EXPECT_TRUE(Option("chk_toler_crack")->Value());
  EXPECT_TRUE(Option("chk_spectrum")->Value());
  EXPECT_TRUE(Option("chk_law(1)")->Value());
  EXPECT_TRUE(Option("chk_account")->Value());
  EXPECT_FALSE(OwnEnabled("chk_neglect"));  // Forman accounts for the mean stress
  EXPECT_TRUE(Option("chk_probabil(0)")->Value());
  EXPECT_FALSE(Menu("mnu_main", 3)->Enabled());
  EXPECT_FALSE(Control("Chk_KQ")->isVisible());
  EXPECT_EQ(state_->problem.pending.target, 2);
  EXPECT_EQ(state_->problem.pending.loadingKind, 2);
  EXPECT_EQ(state_->problem.pending.growthLaw, 1);
  // Enter acts as the wizard button while the material window is hidden.
  EXPECT_TRUE(Control<ui::CommandButton>("cmd_analysis_next")->IsDefault());

  // While not ready the menu only beeps.
  Press("cmd_analysis_cancel");
  state_->ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  Open();
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
}

TEST_F(AnalysisOptionsTest, EachTargetAndAnalysisKindCommitsItsProblemAndMenus) {
  struct Case {
    const char* target;
    int analysis;  // index of chk_probabil
    std::int16_t committedTarget, committedKind;
    bool writeVisible, writeEnabled, openVisible, printVisible, simVisible;
  };
  const std::vector<Case> cases = {
      {"chk_life", 0, 1, 1, true, true, true, true, false},
      {"chk_toler_crack", 0, 2, 1, false, false, false, true, false},
      {"chk_crit_crack", 0, 3, 1, false, false, false, true, false},
      {"chk_Ka_diagr", 0, 4, 1, false, false, false, true, false},
      {"chk_life", 1, 1, 2, false, true, false, false, true},
      {"chk_toler_crack", 1, 2, 2, false, true, false, false, true},
      {"chk_crit_crack", 1, 3, 2, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    Open();
    ClickOn(c.target);
    ClickOn(ui::ControlName("chk_probabil", c.analysis));
    Press("cmd_analysis_done");
    SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.analysis));
    EXPECT_FALSE(Control("frm_analysis")->isVisible());
    EXPECT_EQ(state_->problem.target, c.committedTarget);
    EXPECT_EQ(state_->problem.analysisKind, c.committedKind);
    EXPECT_EQ(Menu("mnu_aN_wrt")->Visible(), c.writeVisible);
    EXPECT_EQ(Menu("mnu_aN_wrt")->Enabled(), c.writeEnabled);
    EXPECT_EQ(Menu("mnu_aN_op")->Visible(), c.openVisible);
    EXPECT_EQ(Menu("mnu_prnsum")->Visible(), c.printVisible);
    EXPECT_EQ(Menu("mnu_form")->Visible(), c.printVisible);
    EXPECT_EQ(Menu("mnu_prnopt")->Visible(), c.printVisible);
    EXPECT_FALSE(Menu("mnu_prnsum")->Enabled());
    EXPECT_FALSE(Menu("mnu_form")->Enabled());
    if (c.simVisible) {
      EXPECT_TRUE(Menu("mnu_MCSres_LO", 0)->Visible());
      EXPECT_FALSE(Menu("mnu_MCSres_LO", 0)->Enabled());
      EXPECT_TRUE(Menu("mnu_MCSres_LO", 1)->Visible());
    }
    EXPECT_TRUE(Menu("mnu_fatigue")->Enabled());
    EXPECT_TRUE(Menu("mnu_loading")->Enabled());
    EXPECT_TRUE(Menu("mnu_crack_load")->Enabled());  // a plate
    // Constant loading is ready, and the input windows are hidden.
    EXPECT_TRUE(state_->ui.loadingReady);
    EXPECT_TRUE(Menu("mnu_main", 3)->Enabled());
    EXPECT_TRUE(Menu("mnu_calculations")->Enabled());
    EXPECT_FALSE(Menu("mnu_calculate")->Enabled());
  }
}

TEST_F(AnalysisOptionsTest, CriticalCrackKeepsTheCommittedLoadingOption) {
  // Commit "RNF Cycles" with a history first.
  Open();
  ClickOn("chk_history");
  ClickOn("chk_rnf_cyc");
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->problem.loadingOption, 2);
  EXPECT_EQ(state_->problem.loadingKind, 1);
  Open();
  ClickOn("chk_crit_crack");
  EXPECT_FALSE(Control("frm_anal_loadopt")->isEnabled());
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->problem.target, 3);
  EXPECT_EQ(state_->problem.loadingOption, 2);
  EXPECT_EQ(state_->problem.loadingOptionTag, "RNF");
  EXPECT_EQ(state_->problem.loadingKind, 3);
}

TEST_F(AnalysisOptionsTest, OptionCascades) {
  Open();
  // Probabilistic disables the K-a diagram; K-a selects Deterministic and disables
  // Probabilistic; Tolerable leaves both analysis buttons as they are; Crack Growth enables them.
  ClickOn("chk_probabil(1)");
  EXPECT_FALSE(OwnEnabled("chk_Ka_diagr"));
  ClickOn("chk_probabil(0)");
  ClickOn("chk_Ka_diagr");
  EXPECT_TRUE(Option("chk_probabil(0)")->Value());
  EXPECT_FALSE(OwnEnabled("chk_probabil(1)"));
  ClickOn("chk_toler_crack");
  EXPECT_FALSE(OwnEnabled("chk_probabil(1)"));
  ClickOn("chk_life");
  EXPECT_TRUE(OwnEnabled("chk_probabil(1)"));

  // Forman, Walker, Two-param account for the mean stress; Paris makes Neglect choosable again.
  ClickOn("chk_neglect");
  ClickOn("chk_law(2)");
  EXPECT_TRUE(Option("chk_account")->Value());
  EXPECT_FALSE(OwnEnabled("chk_neglect"));
  ClickOn("chk_law(0)");
  EXPECT_TRUE(OwnEnabled("chk_neglect"));
  EXPECT_TRUE(Option("chk_account")->Value());

  // Equiv. Stress with Cyc. by Cyc. moves the growth to da Increment.
  ClickOn("chk_history");
  ClickOn("chk_cyc_cyc");
  ClickOn("chk_equ_stress");
  EXPECT_TRUE(Option("chk_da_incr")->Value());
  EXPECT_EQ(state_->problem.pending.growthMode, 3);
  // History while da Increment is selected and the option is not Equiv. Stress: Blk Repet.
  ClickOn("chk_rev_rev");
  EXPECT_TRUE(Option("chk_cyc_cyc")->Value());
  Option("chk_da_incr")->SetValue(true);  // selected from code: runs its rules as a click
  EXPECT_EQ(state_->problem.pending.growthMode, 3);
  ClickOn("chk_spectrum");
  ClickOn("chk_history");
  EXPECT_FALSE(OwnEnabled("chk_da_incr"));

  // Critical crack with History selected selects Constant, which enables the growth frame and
  // selects Rev. - Rev.
  ClickOn("chk_rnf_cyc");
  ClickOn("chk_crit_crack");
  EXPECT_TRUE(Option("chk_constant")->Value());
  EXPECT_TRUE(Control("frm_anal_CG")->isEnabled());
  EXPECT_TRUE(Option("chk_rev_rev")->Value());
  EXPECT_FALSE(Control("frm_anal_loading")->isEnabled());
  // With Constant already selected the growth frame stays disabled.
  ClickOn("chk_life");
  ClickOn("chk_Ka_diagr");
  EXPECT_FALSE(Control("frm_anal_CG")->isEnabled());

  // Spectrum with the tolerable-crack target.
  ClickOn("chk_toler_crack");
  ClickOn("chk_spectrum");
  EXPECT_FALSE(OwnEnabled("chk_equ_stress"));
  EXPECT_TRUE(OwnEnabled("chk_blk_rep"));
  EXPECT_TRUE(Option("chk_cyc_cyc")->Value());
  EXPECT_TRUE(Option("chk_rev_rev")->Value());
  EXPECT_FALSE(OwnEnabled("chk_rnf_cyc"));
}

TEST_F(AnalysisOptionsTest, CommittedKqOpensWithTheTwoParameterLawOnly) {
  state_->problem.kqOption = 1;
  state_->problem.growthLaw = 3;
  state_->problem.growthMode = 1;
  state_->material.segmentCount = 3;
  Open();
  EXPECT_EQ(Control<ui::CheckBox>("Chk_KQ")->Value(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OwnEnabled(ui::ControlName("chk_law", i)), i == 3) << i;
  EXPECT_TRUE(Option("chk_law(3)")->Value());
  EXPECT_FALSE(OwnEnabled("chk_neglect"));
  EXPECT_TRUE(Option("chk_cyc_cyc")->Value());
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->problem.kqOption, 1);
  EXPECT_EQ(state_->problem.growthModeTag, "/C-C/KQ");
  EXPECT_EQ(state_->material.lawName, "2-Param");
  // The two-parameter law was the committed law already: its three segments are kept.
  EXPECT_EQ(state_->material.segmentCount, 3);
}

TEST_F(AnalysisOptionsTest, LoadingKindFourTicksNoLoadingButton) {
  state_->problem.loadingKind = 4;
  Open();
  EXPECT_TRUE(Option("chk_constant")->Value());  // the design state, untouched
  EXPECT_EQ(state_->problem.pending.loadingKind, 4);
}

TEST_F(AnalysisOptionsTest, CustomLawGivesTwoSegmentsToOneAndKeepsThree) {
  state_->material.segmentCount = 1;
  Open();
  ClickOn("chk_law(4)");
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->material.lawName, "Custom");
  EXPECT_EQ(state_->material.segmentCount, 2);
  state_->material.segmentCount = 3;
  Open();
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->material.segmentCount, 3);
}

TEST_F(AnalysisOptionsTest, CancelLeavesTheCommittedProblem) {
  Open();
  Press("cmd_analysis_done");
  const engine::ProblemDefinition before = state_->problem;
  Open();
  ClickOn("chk_Ka_diagr");
  ClickOn("chk_law(1)");
  Press("cmd_analysis_cancel");
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(state_->problem.target, before.target);
  EXPECT_EQ(state_->problem.growthLaw, before.growthLaw);
  EXPECT_EQ(state_->problem.meanStressTag, before.meanStressTag);
  EXPECT_EQ(state_->material.lawName, "Paris");
  EXPECT_TRUE(Menu("mnu_main", 3)->Enabled());  // Run-menu rule: constant loading is ready
  // The next opening starts again from the committed options.
  Open();
  EXPECT_EQ(state_->problem.pending.target, before.target);
  EXPECT_TRUE(Option("chk_life")->Value());
  EXPECT_TRUE(Option("chk_law(0)")->Value());
}

TEST_F(AnalysisOptionsTest, ResidualStressWithoutATableKeepsTheRunMenuDisabled) {
  Open();
  ClickOn("chk_resid_acc");  // takes effect on the focus a click gives it
  EXPECT_EQ(state_->problem.pending.residualStress, 2);
  Press("cmd_analysis_done");
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_FALSE(Menu("mnu_main", 3)->Enabled());
  EXPECT_FALSE(Menu("mnu_calculate")->Enabled());
  state_->tables.residSelected = true;
  Open();
  Press("cmd_analysis_done");
  EXPECT_TRUE(Menu("mnu_main", 3)->Enabled());
}

// The wizard: the crack loading with relative stress, the residual-stress table, the loading
// data, the check of the input, the calculation; each step can be left with Cancel.
TEST_F(AnalysisOptionsTest, WizardVisitsItsStepsInOrder) {
  state_->tables.crackLoadingStressMode = crackload::mode::kAbsolute;
  Open();
  ClickOn("chk_toler_crack");
  EXPECT_EQ(Caption("cmd_analysis_next"), "&Next");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Input a Crack Loading Data with Relative Stress");
  Press("cmd_analysis_cancel");  // leave here: nothing committed
  EXPECT_EQ(state_->problem.target, 1);
  EXPECT_EQ(Tip("cmd_analysis_next"), "Check the Input Parameters");  // the committed options
  // Switching to "Crack Growth" shows the crack-loading tip at once; after OK it is gone.
  Open();
  ClickOn("chk_toler_crack");
  Press("cmd_analysis_done");
  Open();
  ClickOn("chk_life");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Input a Crack Loading Data with Relative Stress");
  Press("cmd_analysis_done");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Check the Input Parameters");

  state_->tables.crackLoadingStressMode = crackload::mode::kRelative;
  Open();
  ClickOn("chk_history");
  ClickOn("chk_resid_acc");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Input the Loading Data");
  Press("cmd_analysis_next");  // residual table asked for before the loading
  EXPECT_EQ(Calls(), (std::vector<std::string>{"crack loading services"}));
  EXPECT_EQ(state_->problem.loadingKind, 1);
  EXPECT_FALSE(state_->ui.loadingReady);

  state_->tables.residSelected = true;
  Open();
  EXPECT_EQ(Tip("cmd_analysis_next"), "Input the Loading Data");
  EXPECT_EQ(Tip("cmd_data_next"), "Check the Input Parameters");
  Press("cmd_analysis_next");
  EXPECT_EQ(Calls().back(), "loading data services");

  state_->loading.record = 3;
  state_->loading.recordPoints[3] = 2000;
  Open();
  EXPECT_EQ(Caption("cmd_analysis_next"), "&Next");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Check the Input Parameters");
  Press("cmd_analysis_next");
  EXPECT_EQ(Calls().back(), "check input");
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_FALSE(Menu("mnu_calculations")->Enabled() && Menu("mnu_calculate")->Enabled());

  Control("frm_dN")->show();  // the input windows are on screen
  Open();
  EXPECT_TRUE(Control<ui::CommandButton>("cmd_analysis_cancel")->IsDefault());
  EXPECT_EQ(Caption("cmd_analysis_next"), "&Run");
  EXPECT_EQ(Tip("cmd_analysis_next"), "Perform calculations");
  Press("cmd_analysis_next");
  EXPECT_EQ(Calls().back(), "start calculation");
  EXPECT_EQ(Calls().size(), 4u);
}

TEST_F(AnalysisOptionsTest, HiddenTipsLeaveEveryWizardTipEmpty) {
  state_->display.tipTexts = 1;
  Open();
  ClickOn("chk_history");
  EXPECT_EQ(Caption("cmd_analysis_next"), "&Next");
  EXPECT_EQ(Tip("cmd_analysis_next"), "");
}

TEST_F(AnalysisOptionsTest, JobFileMenusDifferFromOkForEmbeddedCracks) {
  state_->geometry.category = geometry::category::kEmbedded;
  state_->problem.target = 1;
  window_->Panels().analysisOptions->UpdateMenusForProblem();
  EXPECT_FALSE(Menu("mnu_crack_load")->Enabled());
  Open();
  Press("cmd_analysis_done");
  EXPECT_TRUE(Menu("mnu_crack_load")->Enabled());

  // A deterministic job after a probabilistic one hides the simulation-result items.
  Open();
  ClickOn("chk_probabil(1)");
  Press("cmd_analysis_done");
  EXPECT_TRUE(Menu("mnu_MCSres_LO", 0)->Visible());
  state_->problem.analysisKind = 1;
  window_->Panels().analysisOptions->UpdateMenusForProblem();
  EXPECT_FALSE(Menu("mnu_MCSres_LO", 0)->Visible());
  EXPECT_FALSE(Menu("mnu_MCSres_LO", 1)->Visible());
  EXPECT_TRUE(Menu("mnu_prnsum")->Visible());

  // Residual stress "Account" without a table: Run menu and Calculate stay disabled.
  state_->problem.residualStress = 2;
  window_->Panels().analysisOptions->UpdateMenusForProblem();
  EXPECT_FALSE(Menu("mnu_main", 3)->Enabled());
  EXPECT_FALSE(Menu("mnu_calculate")->Enabled());
}

// With the input windows on screen OK redraws them: the crack-loading window replaces the
// loading window for a K-a diagram of a plate, not of a welded joint; a history used as a
// constant loading gives its range and mean; a residual display goes back to the saved one.
TEST_F(AnalysisOptionsTest, OkRedrawsTheInputWindowsOnScreen) {
  Recorder().recorded.insert(
      {"crack loading", "geometry", "da/dN", "cyclic", "data box", "loading window"});
  struct Case {
    std::int16_t category;
    bool crackLoadingShown;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {geometry::category::kPlate, true, {"geometry", "da/dN", "data box", "crack loading"}},
      {geometry::category::kWeldedJoint, false,
       {"geometry", "da/dN", "data box", "loading window"}},
  };
  for (const Case& c : cases) {
    state_->geometry.category = c.category;
    Control("frm_dN")->show();
    Control("frm_Hist")->show();
    Calls().clear();
    Open();
    ClickOn("chk_Ka_diagr");
    Press("cmd_analysis_done");
    EXPECT_EQ(Calls(), c.calls) << c.category;
    EXPECT_EQ(Control("frm_CLO")->isVisible(), c.crackLoadingShown) << c.category;
    EXPECT_EQ(Control("frm_Hist")->isVisible(), !c.crackLoadingShown) << c.category;
    EXPECT_TRUE(Control("frm_DBox")->isVisible());
    EXPECT_EQ(state_->geometry.sketchMode, 1);
    EXPECT_EQ(Tip("Pic_Geom"), "DblClick to edit geometry");
  }

  // A history record (Smax 180, Smin -20) committed as a constant loading, amplitude and mean.
  state_->geometry.category = geometry::category::kPlate;
  state_->loading.record = 4;
  state_->loading.recordPoints[4] = 1200;
  state_->loading.smax = 180.0f;
  state_->loading.smin = -20.0f;
  state_->loading.rangeMode = loading::range_mode::kMean;
  state_->tables.displayChoice = 3;
  state_->tables.savedDisplayChoice = 2;
  Calls().clear();
  Open();
  ClickOn("chk_life");
  ClickOn("chk_constant");
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->loading.range, 200.0f);
  EXPECT_EQ(state_->loading.rangeHigh, 200.0f);
  EXPECT_EQ(state_->loading.mean, 80.0f);
  EXPECT_EQ(state_->tables.displayChoice, 2);
  EXPECT_EQ(Calls().front(), "crack loading");
  EXPECT_FALSE(Control("frm_CLO")->isVisible());
  EXPECT_FALSE(Menu("mnu_calculations")->Enabled());
  EXPECT_TRUE(Menu("mnu_calculate")->Enabled());
}

}  // namespace
}  // namespace kavro::shell
