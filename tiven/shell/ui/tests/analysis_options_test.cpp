// The Analysis Options panel of tiven driven as a user drives it: opening it from "Define
// &Problem...", the cascades of its option buttons, Cancel, OK committing the problem into the
// records with its tag line and menu sets, and the steps of the "&Next / Run" wizard.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

class AnalysisOptionsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    // The steps the panel leads to are recorded; the rest of its requests are the program's.
    StartMainWindowOnly("tiven_analysis_options_", RecordedSteps());
    QApplication::processEvents();
  }
  std::unique_ptr<RecordedRequests> RecordedSteps() {
    auto r = std::make_unique<RecordedRequests>(noWindows_);
    r->openLoadingDataStep = [this] { steps_.push_back("loading"); };
    r->showInputDataForCheck = [this] {
      steps_.push_back("check");
      Control("frm_SN")->show();  // the check step shows the input windows
    };
    r->startCalculation = [this] { steps_.push_back("calculate"); };
    r->focusKtInput = [this](int i) { steps_.push_back("Kt " + std::to_string(i)); };
    r->refreshHistoryScalingCaption = [this] { steps_.push_back("scaling caption"); };
    r->focusSpectrumRangeInput = [this](int i) { steps_.push_back("range " + std::to_string(i)); };
    r->showDataBox = [this] { ++dataBoxDrawn_; };
    return r;
  }

  AnalysisOptionsPanel& panel() { return *window_->Panels().analysisOptions; }
  ui::OptionButton* Option(const std::string& name) { return Control<ui::OptionButton>(name); }
  void Open() {
    Menu("mnu_target")->action()->trigger();
    QApplication::processEvents();
  }
  // A user's click on an option button of the open panel.
  void Tick(const std::string& name) {
    ui::OptionButton* b = Option(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    ::common::testing::ClickAt(b, 8);
    QApplication::processEvents();
    ASSERT_TRUE(b->Value()) << name;
  }
  void Press(const std::string& name) {
    QTest::mouseClick(Control<ui::CommandButton>(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  bool Enabled(const std::string& name) { return Control(name)->isEnabled(); }
  // A loading record 1 with levels (a spectrum) or history points.
  // Record 1 browsed in the Loading Database panel and selected.
  void SelectRecord(const char* quantity, float levels, int points) {
    window_->Panels().loadingDatabase->browsedRecord = 1;
    state_.loading.record = 1;
    state_.loadingDatabase.recordCount = 1;
    state_.loadingDatabase.quantity[1] = quantity;
    state_.loadingDatabase.levelCount[1] = levels;
    state_.loadingDatabase.historyPoints[1] = points;
  }

  std::vector<std::string> steps_;
  int dataBoxDrawn_ = 0;
  app::ProgramWindows noWindows_;  // the windows around the main window are not in this test
};

TEST_F(AnalysisOptionsTest, OpeningAfterStartUpTicksTheStartOptions) {
  Open();
  EXPECT_TRUE(Control("frm_analysis")->isVisible());
  for (const char* name : {"chk_single", "chk_load", "chk_constant", "chk_PSS", "chk_Tens",
                           "chk_Neuber", "chk_Nom_Str", "chk_Morrow"}) {
    EXPECT_TRUE(Option(name)->Value()) << name;
  }
  EXPECT_EQ(Control<ui::Frame>("frm_anal_parameter")->title().toStdString(), "Analysis");
  EXPECT_EQ(Option("chk_load")->Caption(), "Deterministic");
  EXPECT_EQ(Option("chk_SCF")->Caption(), "Probabilistic");
  EXPECT_FALSE(Option("Chk_Resid")->isVisible());
  EXPECT_EQ(ui::Top(Control("frm_anal_parameter")), 2280);
  EXPECT_EQ(ui::Height(Control("frm_anal_parameter")), 1335);
  // Neuber: tension only.
  EXPECT_FALSE(Enabled("frm_SC_Load"));
  for (const char* name : {"mnu_form", "mnu_result", "mnu_Run"}) {
    EXPECT_FALSE(Menu(name)->Enabled()) << name;
  }
  // Constant loading is complete; the input windows are not on screen yet.
  EXPECT_EQ(Control<ui::CommandButton>("Cmd_analysis_Next")->Caption(), "&Next");
  EXPECT_TRUE(Control("Cmd_analysis_Next")->hasFocus());
  // Busy: only a beep.
  Press("cmd_analysis_cancel");
  state_.ui.ready = 0;
  Open();
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(prompter_.beeps(), 1u);
}

// The named fault: a deterministic problem committed by OK lets the fatigue limit act again;
// start-up leaves "Neglect the Fatigue Limit" on, so a deterministic run had no run-outs.
TEST_F(AnalysisOptionsTest, DeterministicOkClearsNeglectTheFatigueLimit) {
  ASSERT_EQ(state_.simulation.neglectFatigueLimit, 1);
  Open();
  Press("cmd_analysis_done");
  EXPECT_EQ(state_.simulation.neglectFatigueLimit, 0);
  EXPECT_FALSE(Control("frm_analysis")->isVisible());

  // A probabilistic problem leaves the choice to the simulation options.
  state_.simulation.neglectFatigueLimit = 1;
  Open();
  Tick("chk_SCF");
  Press("cmd_analysis_done");
  EXPECT_EQ(state_.problem.runKind, ek::run_kind::kProbabilistic);
  EXPECT_EQ(state_.simulation.neglectFatigueLimit, 1);
}

TEST_F(AnalysisOptionsTest, EachCommittedProblemGivesItsRecordsTagsAndMenus) {
  struct Case {
    std::vector<const char*> ticks;
    std::int16_t caseKind, varied, runKind, loading, level, rule, section, plane, mean;
    const char* tags;  // level, plane, rule, mean-stress tags in a row
    bool results, printScreen, summary, mcsMenus;
  } cases[] = {
      {{}, 1, 0, 1, 3, 1, 1, 1, 1, 1, "Nom-SS/PSS/Neuber/Morrow", true, true, true, false},
      {{"chk_SCF"}, 1, 0, 2, 3, 1, 1, 1, 1, 1, "Nom-SS/PSS/Neuber/Morrow", true, false, false,
       true},
      {{"chk_master"}, 2, 1, 1, 3, 1, 1, 1, 1, 1, "Nom-SS/PSS/Neuber/Morrow", false, true, true,
       false},
      {{"chk_master", "chk_SCF"}, 2, 2, 1, 3, 1, 1, 1, 1, 1, "Nom-SS/PSS/Neuber/Morrow", false,
       true, true, false},
      {{"chk_master", "Chk_Resid", "chk_PSN"}, 2, 3, 1, 3, 1, 1, 1, 2, 1,
       "Nom-SS/PSN/Neuber/Morrow", false, true, true, false},
      {{"chk_Loc_Str", "chk_ESED", "chk_Bend", "chk_Manson"}, 1, 0, 1, 3, 2, 2, 2, 1, 2,
       "Loc-EL/PSS/ESED/M-H", true, true, true, false},
      {{"chk_Loc_EP", "chk_Topper"}, 1, 0, 1, 3, 3, 1, 1, 1, 3, "Loc-EP/SWT", true, true, true,
       false},
      {{"chk_Loc_EPn", "chk_NoMSE", "chk_spectrum"}, 1, 0, 1, 2, 4, 1, 1, 1, 4, "Loc-EP/NoMSE ",
       true, true, true, false},
  };
  SelectRecord("Stress ", 3, 0);  // a spectrum record, so that every loading kind is complete
  for (const Case& c : cases) {
    const std::string label = c.tags + std::string(" ") + std::to_string(c.ticks.size());
    Open();
    // Back to the start options first, then the ticks of the case.
    for (const char* name : {"chk_single", "chk_load", "chk_constant", "chk_Nom_Str",
                             "chk_Neuber", "chk_PSS", "chk_Morrow"}) {
      Tick(name);
    }
    for (const char* name : c.ticks) Tick(name);
    Press("cmd_analysis_done");
    const ek::NotchProblemDefinition& p = state_.problem;
    EXPECT_EQ(p.caseKind, c.caseKind) << label;
    EXPECT_EQ(p.variedParameter, c.varied) << label;
    EXPECT_EQ(p.runKind, c.runKind) << label;
    EXPECT_EQ(p.loadingKind, c.loading) << label;
    EXPECT_EQ(p.analysisLevel, c.level) << label;
    EXPECT_EQ(p.localRule, c.rule) << label;
    EXPECT_EQ(p.sectionLoading, c.section) << label;
    EXPECT_EQ(p.planeCode, c.plane) << label;
    EXPECT_EQ(p.meanStressModel, c.mean) << label;
    EXPECT_EQ(p.levelTag + p.planeTag + p.localRuleTag + p.meanStressTag, c.tags) << label;
    EXPECT_EQ(p.localRuleTagPrint, p.localRuleTag) << label;
    EXPECT_TRUE(state_.ui.inputComplete) << label;
    EXPECT_TRUE(Menu("mnu_Run")->Enabled()) << label;
    EXPECT_TRUE(Menu("mnu_calculations")->Enabled()) << label;  // input windows not shown
    EXPECT_TRUE(Menu("mnu_fatigue")->Enabled()) << label;
    EXPECT_TRUE(Menu("mnu_loading")->Enabled()) << label;
    EXPECT_FALSE(Menu("mnu_MCSres_L")->Enabled()) << label;
    // (A hidden menu item reads as disabled.)
    if (c.mcsMenus) {
      EXPECT_TRUE(Menu("mnu_MCSres_O")->Enabled()) << label;
    }
    EXPECT_FALSE(Menu("mnu_form")->Enabled()) << label;
    EXPECT_FALSE(Menu("mnu_result")->Enabled()) << label;
    EXPECT_EQ(Menu("mnu_results")->Visible(), c.results) << label;
    if (c.caseKind == 1) {
      EXPECT_EQ(Menu("mnu_form")->Visible(), c.printScreen) << label;
    }
    EXPECT_EQ(Menu("mnu_result")->Visible(), c.summary) << label;
    EXPECT_EQ(Menu("mnu_prnopt")->Visible(), c.summary) << label;
    EXPECT_EQ(Menu("mnu_MCSres_L")->Visible(), c.mcsMenus) << label;
    EXPECT_EQ(Menu("mnu_MCSres_O")->Visible(), c.mcsMenus) << label;
    EXPECT_EQ(!Control("No_simult")->isHidden(), c.mcsMenus) << label;
    EXPECT_EQ(state_.simulation.neglectFatigueLimit, c.runKind == 1 ? 0 : 1) << label;
    state_.simulation.neglectFatigueLimit = 1;
  }
  // The secondary window's summary and results-file items belong to probabilistic work.
  ui::Menus& show = window_->Show().menus();
  for (const char* name : {"mnu_prt_res", "mnu_an_show", "mnu_an_list"}) {
    EXPECT_FALSE(show.Item(name)->Visible()) << name;
  }
  EXPECT_EQ(show.Item("mnu_prt1")->Caption(), "&Print");
}

TEST_F(AnalysisOptionsTest, CascadesKeepTheOptionsConsistent) {
  Open();
  // Probabilistic greys "Master Curve"; Deterministic makes it clickable again.
  Tick("chk_SCF");
  EXPECT_EQ(state_.problem.pending.choice, 2);
  EXPECT_FALSE(Enabled("chk_master"));
  Tick("chk_load");
  EXPECT_TRUE(Enabled("chk_master"));
  // Master curve: the Parameter frame with "Residual Strs".
  Tick("chk_master");
  EXPECT_EQ(Control<ui::Frame>("frm_anal_parameter")->title().toStdString(), "Parameter");
  EXPECT_EQ(Option("chk_load")->Caption(), "Load Level");
  EXPECT_EQ(Option("chk_SCF")->Caption(), "S-C. Factor");
  EXPECT_TRUE(Option("Chk_Resid")->isVisible());
  EXPECT_EQ(ui::Top(Control("frm_anal_parameter")), 1920);
  EXPECT_EQ(ui::Height(Control("frm_anal_parameter")), 1695);
  // A local level greys "S-C. Factor"; back at the nominal level "S-C. Factor" keeps the
  // nominal level and greys the local levels.
  Tick("chk_Loc_EP");
  EXPECT_FALSE(Enabled("chk_SCF"));
  Tick("chk_Nom_Str");
  Tick("chk_SCF");
  EXPECT_TRUE(Option("chk_Nom_Str")->Value());
  EXPECT_EQ(state_.problem.pending.analysisLevel, ek::analysis_level::kNominal);
  EXPECT_FALSE(Enabled("chk_Loc_Str"));
  EXPECT_FALSE(Enabled("chk_Loc_EP"));
  EXPECT_TRUE(Enabled("chk_Loc_EPn"));
  // "Local E-P Strain" switches back to "Load Level" and greys "S-C. Factor".
  Tick("chk_Loc_EPn");
  EXPECT_TRUE(Option("chk_load")->Value());
  EXPECT_EQ(state_.problem.pending.choice, 1);
  EXPECT_FALSE(Enabled("chk_SCF"));
  EXPECT_TRUE(Enabled("Chk_Resid"));
  // At an elastic-plastic level the local rule and the cross-section are greyed.
  EXPECT_FALSE(Enabled("chk_ESED"));
  EXPECT_FALSE(Enabled("frm_SC_Load"));
  // Nominal with ESED allows bending; Neuber ticks tension and greys both.
  Tick("chk_Nom_Str");
  EXPECT_TRUE(Enabled("chk_SCF"));
  Tick("chk_ESED");
  EXPECT_TRUE(Enabled("chk_Bend"));
  Tick("chk_Bend");
  EXPECT_EQ(state_.problem.pending.sectionLoading, ek::section_loading::kBending);
  Tick("chk_Neuber");
  EXPECT_TRUE(Option("chk_Tens")->Value());
  EXPECT_EQ(state_.problem.pending.sectionLoading, ek::section_loading::kTension);
  EXPECT_FALSE(Enabled("chk_Tens"));
  EXPECT_FALSE(Enabled("chk_Bend"));
  Tick("chk_ESED");
  EXPECT_TRUE(Enabled("chk_Tens"));
  EXPECT_TRUE(Enabled("chk_Bend"));
  // Nothing was committed.
  EXPECT_EQ(state_.problem.caseKind, ek::case_kind::kSingleCase);
  EXPECT_EQ(state_.problem.localRule, ek::local_rule::kNeuber);
}

TEST_F(AnalysisOptionsTest, CancelKeepsTheCommittedProblemAndReopeningShowsIt) {
  Open();
  Tick("chk_master");
  Tick("Chk_Resid");
  Tick("chk_Loc_EPn");
  Press("cmd_analysis_done");
  ASSERT_EQ(state_.problem.variedParameter, ek::varied_parameter::kLoadLevel);
  ASSERT_EQ(state_.problem.analysisLevel, ek::analysis_level::kLocalElasticPlasticStrain);
  Open();
  Tick("chk_single");
  Tick("chk_Nom_Str");
  Tick("chk_Topper");
  Press("cmd_analysis_cancel");
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(state_.problem.caseKind, ek::case_kind::kMasterCurve);
  EXPECT_EQ(state_.problem.meanStressModel, ek::mean_stress_model::kMorrow);
  Open();
  EXPECT_TRUE(Option("chk_master")->Value());
  EXPECT_TRUE(Option("chk_load")->Value());
  EXPECT_TRUE(Option("chk_Loc_EPn")->Value());
  EXPECT_TRUE(Option("chk_Morrow")->Value());
  EXPECT_TRUE(Option("Chk_Resid")->isVisible());
  EXPECT_EQ(state_.problem.pending.caseKind, ek::case_kind::kMasterCurve);
  EXPECT_EQ(state_.problem.pending.analysisLevel, ek::analysis_level::kLocalElasticPlasticStrain);
  EXPECT_EQ(state_.problem.pending.meanStressModel, ek::mean_stress_model::kMorrow);
}

TEST_F(AnalysisOptionsTest, HistoryWithoutRecordIsIncomplete) {
  // OK: Run, the check step and the Data Services button off.
  Open();
  Tick("chk_history");
  EXPECT_EQ(Control<ui::CommandButton>("Cmd_analysis_Next")->Caption(), "&Next");
  EXPECT_EQ(Control<ui::CommandButton>("cmd_data_next")->Caption(), "&Run");
  Press("cmd_analysis_done");
  EXPECT_FALSE(state_.ui.inputComplete);
  EXPECT_FALSE(Menu("mnu_Run")->Enabled());
  EXPECT_FALSE(Menu("mnu_calculations")->Enabled());
  EXPECT_FALSE(Enabled("cmd_data_next"));
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  // Cancel tests the committed loading the same way.
  Control("cmd_data_next")->setEnabled(true);
  Menu("mnu_calculations")->SetEnabled(true);
  state_.ui.inputComplete = true;
  Open();
  Press("cmd_analysis_cancel");
  EXPECT_FALSE(state_.ui.inputComplete);
  EXPECT_FALSE(Menu("mnu_calculations")->Enabled());
  EXPECT_FALSE(Enabled("cmd_data_next"));
  // A record with history points completes it.
  SelectRecord("Stress ", 0, 500);
  Open();
  Press("cmd_analysis_cancel");
  EXPECT_TRUE(state_.ui.inputComplete);
  EXPECT_TRUE(Menu("mnu_Run")->Enabled());
  EXPECT_TRUE(Menu("mnu_calculations")->Enabled());
}

TEST_F(AnalysisOptionsTest, OkSetsTheLoadingQuantityAndTheMean) {
  struct Case {
    float levels;
    int points;
    float displayFactor, conversionFactor;
  } cases[] = {{0, 800, 1.0f, 1e-6f},                          // a strain history, microstrain
               {4, 0, 1e6f / 200000.0f, 1.0f / 200000.0f}};  // a strain spectrum, pseudo-stress
  for (const Case& c : cases) {
    SelectRecord("Strain ", c.levels, c.points);
    state_.loading.kindText = "Strain ";
    state_.material.modulus = 200000.0f;
    Open();
    Press("cmd_analysis_done");
    EXPECT_FLOAT_EQ(state_.loading.inputDisplayFactor, c.displayFactor);
    EXPECT_FLOAT_EQ(state_.loading.inputConversionFactor, c.conversionFactor);
    EXPECT_EQ(state_.loading.inputUnit, "\u00B5str");
    EXPECT_EQ(state_.loading.inputLabel, "[\u00B5str]");
  }
  // No mean-stress effect: the mean is 0 (the input windows on screen).
  state_.loading.kindText = "Stress ";
  state_.loading.base = 40.0f;
  Control("frm_SN")->show();
  Open();
  Tick("chk_NoMSE");
  Press("cmd_analysis_done");
  EXPECT_EQ(state_.loading.base, 0.0f);
  EXPECT_EQ(state_.loading.inputUnit, "MPa");
  EXPECT_TRUE(Menu("mnu_calculate")->Enabled());
  EXPECT_TRUE(Menu("mnu_CO")->Enabled());
  EXPECT_FALSE(Menu("mnu_calculations")->Enabled());
  EXPECT_EQ(state_.ui.damageDisplay, -1);
}

TEST_F(AnalysisOptionsTest, OkResetsTheHistoryMultiplierAndTakesTheHistoryExtremes) {
  SelectRecord("Stress ", 0, 500);
  state_.loadingDatabase.historyMax[1] = 200.0f;
  state_.loadingDatabase.historyMin[1] = -100.0f;
  databases::NotchSelectedLoading& l = state_.loading;
  l.scaleMin = 1.5f;
  l.scale = 2.0f;
  l.scaleMax = 3.0f;
  l.rangeCode = databases::range_code::kAboutMean;
  Control("frm_SN")->show();
  Open();
  Press("cmd_analysis_done");  // a single case with constant loading of a history record
  EXPECT_FLOAT_EQ(l.scale, 1.5f);
  EXPECT_FLOAT_EQ(l.scaleMax, 1.5f);
  EXPECT_FLOAT_EQ(state_.sequence.smax, 300.0f);   // 1.5 x 200
  EXPECT_FLOAT_EQ(state_.sequence.smin, -150.0f);  // 1.5 x -100
  EXPECT_FLOAT_EQ(l.range, 450.0f);
  EXPECT_FLOAT_EQ(l.rangeMax, 450.0f);
  EXPECT_FLOAT_EQ(l.base, 75.0f);  // the mean of 300 and -150
  // A load-level master curve keeps its multipliers.
  l.scaleMax = 3.0f;
  Open();
  Tick("chk_master");
  Press("cmd_analysis_done");
  EXPECT_FLOAT_EQ(l.scaleMax, 3.0f);
}

TEST_F(AnalysisOptionsTest, JobFileWordingOfTheTagLine) {
  struct Case {
    std::int16_t level, section, plane, rule, mean;
    const char* tags;
  } cases[] = {{1, 1, 1, 1, 1, "Tens/PSS/Neuber/Morrow"},
               {1, 2, 2, 2, 2, "Bend/PSN/ESED/M-H"},
               {2, 1, 1, 1, 4, "Loc-E/PSS/Neuber/NoMSE "},
               {3, 1, 1, 1, 3, "Loc-EPStress   /SWT"},
               {4, 1, 1, 2, 1, "Loc-EPStrain   /Morrow"}};
  for (const Case& c : cases) {
    ek::NotchProblemDefinition& p = state_.problem;
    p.analysisLevel = c.level;
    p.sectionLoading = c.section;
    p.planeCode = c.plane;
    p.localRule = c.rule;
    p.meanStressModel = c.mean;
    panel().UpdateMenusForProblem();
    EXPECT_EQ(p.levelTag + p.planeTag + p.localRuleTag + p.meanStressTag, c.tags);
    EXPECT_EQ(p.localRuleTagPrint, ek::IsElasticPlasticLevel(c.level) ? "" : p.localRuleTag);
    EXPECT_TRUE(state_.ui.inputComplete);
    EXPECT_TRUE(Menu("mnu_Run")->Enabled());
    EXPECT_TRUE(Menu("mnu_CO")->Enabled());
  }
  // The deterministic branch of the job file leaves the fatigue-limit choice alone.
  EXPECT_EQ(state_.simulation.neglectFatigueLimit, 1);
}

TEST_F(AnalysisOptionsTest, WizardVisitsItsStepsInOrder) {
  // Start-up: Next commits the problem and shows the input windows.
  Open();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"check"}));
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  // Reopened, the button announces the run; Next runs the calculation.
  Open();
  EXPECT_EQ(Control<ui::CommandButton>("Cmd_analysis_Next")->Caption(), "&Run");
  EXPECT_TRUE(Control("cmd_analysis_cancel")->hasFocus());
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"check", "calculate"}));
  // History without a record: the loading step.
  Open();
  Tick("chk_history");
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_.back(), "loading");
  // "Local E-P Strain" on a stress record: the loading step although the loading is complete.
  SelectRecord("Stress ", 3, 0);
  Open();
  Tick("chk_Loc_EPn");
  Tick("chk_spectrum");  // the loading buttons update the wizard's captions
  EXPECT_EQ(Control<ui::CommandButton>("Cmd_analysis_Next")->Caption(), "&Next");
  steps_.clear();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"loading"}));
  EXPECT_TRUE(state_.ui.inputComplete);
  // A Kt master curve with equal limits: the focus to the first Kt box, no calculation.
  Open();
  Tick("chk_Nom_Str");
  Tick("chk_master");
  Tick("chk_SCF");
  steps_.clear();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"Kt 0", "Kt 0"}));  // OK's prompt, then the stop
  state_.notch.ktMin = 2.0f;
  Open();
  steps_.clear();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"Kt 0", "calculate"}));
  // A load-level master curve of a history with equal multipliers: the caption, no run.
  SelectRecord("Stress ", 0, 300);
  Open();
  Tick("chk_load");
  Tick("chk_history");
  steps_.clear();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"scaling caption", "scaling caption"}));
  EXPECT_EQ(dataBoxDrawn_ > 0, true);
  state_.loading.scaleMax = 2.0f;
  Open();
  steps_.clear();
  Press("Cmd_analysis_Next");
  EXPECT_EQ(steps_, (std::vector<std::string>{"scaling caption", "scaling caption",
                                              "calculate"}));
}

}  // namespace
}  // namespace tiven::shell
