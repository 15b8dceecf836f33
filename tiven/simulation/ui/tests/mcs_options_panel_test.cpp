// The "MCS Options" panel and the random-data file commands driven as a user drives them:
// opening the panel, the option boxes, the sample size with its messages, OK starting the
// first phase of the simulation driver, Break and Cancel; saving and opening a *.rin file
// through the common dialog and the tags that opening renews.
#include "tiven/simulation/ui/mcs_options_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/simulation/notch_simulation_driver.h"
#include "tiven/simulation/notch_simulation_hooks.h"
#include "tiven/simulation/random_data_file.h"
#include "tiven/simulation/ui/random_data_command.h"
#include "tiven/state.h"

namespace shots = platform::ui::testing;
#include "tiven/shell/ui/tests/started_form_main_test.h"

namespace tiven::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

using shell::Settle;

// Fixture for the tests that drive the whole started main window. Controls are looked up by their
// form names, so a renamed control breaks these tests at run time, not at compile time.
class McsWindowTest : public shell::StartedFormMainTest {
 protected:
  void SetUp() override {
    // An ASSERT inside StartWindow returns from that function alone; the wrapper also ends SetUp,
    // so panel_ is not read after a failed start.
    ASSERT_NO_FATAL_FAILURE(StartWindow("tiven_mcs_panel_", false));
    panel_ = windows_->mcsOptions;
    window_->activateWindow();
    // Keyboard focus moves reliably only in an active window, and the sample-size tests depend on
    // the box gaining and losing focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  pui::TextBox* SampleBox() { return Control<pui::TextBox>("No_simult"); }
  // Into the box, type, Tab out.
  void TypeSampleSize(const std::string& text) {
    SampleBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return SampleBox()->hasFocus(); }));
    // The box reacts to being entered as well as to being left, so the entering step is finished
    // before the first key is typed.
    Settle();
    ::common::testing::TypeOver(SampleBox(), text);
    // The count is taken when the box loses focus; the pending events have to run before the
    // state, the box text or the prompter can be checked.
    Settle();
  }
  void Grab(const std::string& file) {
    shots::TivenShot(QString::fromStdString(file), window_->grab());
  }

  McsOptionsPanel* panel_ = nullptr;
};

// Each pass presets the flags, opens the panel, checks boxes against state and closes with Cancel.
// Only the constant-amplitude pass may change a preset flag: fastSimulation goes in as 1 and comes
// out as 0.
TEST_F(McsWindowTest, OpeningShowsTheFlagsAndConstantAmplitudeLocksTheFastAlgorithm) {
  struct Case {
    std::int16_t loadingKind;
    bool locked;
  } cases[] = {{engine::loading_kind::kConstant, true},
               {engine::loading_kind::kSpectrum, false},
               {engine::loading_kind::kHistory, false}};
  for (const Case& c : cases) {
    state_.problem.loadingKind = c.loadingKind;
    // Set again in each pass, because the constant-amplitude case leaves 0 behind and the spectrum
    // case after it would then start with the algorithm already off.
    state_.simulation.fastSimulation = 1;
    state_.simulation.randomStart = 0;
    state_.simulation.neglectFatigueLimit = 1;
    panel_->OpenMcsOptions();
    Settle();
    EXPECT_TRUE(Control("Frm_MCS_opt")->isVisible());
    EXPECT_EQ(state_.ui.ready, 0);
    EXPECT_EQ(Control<pui::CommandButton>("cmd_MCS_opt(1)")->Caption(), "&Cancel");
    EXPECT_EQ(Control<pui::CommandButton>("cmd_MCS_opt(0)")->Caption(), "O&K");
    EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(0)")->Value(), 0);
    EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(1)")->Value(), 1);
    EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(3)")->Value(), c.locked ? 0 : 1);
    // The lock must reach the state as well as the box; otherwise a run would still use the fast
    // algorithm while the panel shows it unticked.
    EXPECT_EQ(state_.simulation.fastSimulation, c.locked ? 0 : 1);
    EXPECT_EQ(Control("chk_StartNo(2)")->isEnabled(), !c.locked);
    EXPECT_EQ(Control("chk_StartNo(3)")->isEnabled(), !c.locked);
    EXPECT_EQ(SampleBox()->Text(), "10000");
    if (c.loadingKind == engine::loading_kind::kConstant) Grab("mcs_options.png");
    // Cancel: the frame goes, the window is ready again.
    QTest::mouseClick(Control("cmd_MCS_opt(1)"), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(Control("Frm_MCS_opt")->isVisible());
    // Opening sets ready to 0 and Cancel gives it back. The random-data commands, for one, open no
    // dialog while it is 0.
    EXPECT_EQ(state_.ui.ready, 1);
  }
  EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(0)")->Caption(), "Random Start");
  EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(1)")->Caption(), "Neglect the Fatigue Limit");
  EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(2)")->Caption(), "N ");
  EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(3)")->Caption(), "Fast Simulation Algorithm");
}

// The flags are not preset here, so the expected values follow from the start values of State and
// the order of the clicks: each click toggles what the one before it left.
TEST_F(McsWindowTest, TheOptionBoxesSetTheFlagsAndTags) {
  // A spectrum keeps boxes 2 and 3 enabled; with constant amplitude they are locked and the clicks
  // on them below would change nothing.
  state_.problem.loadingKind = engine::loading_kind::kSpectrum;
  panel_->OpenMcsOptions();
  Settle();
  auto click = [&](int i) {
    QWidget* box = Control(pui::ControlName("chk_StartNo", i));
    // The click goes 8 pixels from the left edge at half height, where the tick mark is, instead
    // of the widget's centre that mouseClick takes by default.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    Settle();
  };
  const auto& s = state_.simulation;
  click(0);  // ticked at start: cleared
  EXPECT_EQ(s.randomStart, 0);
  click(1);
  EXPECT_EQ(s.neglectFatigueLimit, 0);
  // The flag and its copy have to change together, and the tag text with them.
  EXPECT_EQ(s.neglectFatigueLimitCopy, 0);
  EXPECT_EQ(s.fatigueLimitTag, "/FL");
  click(1);
  EXPECT_EQ(s.neglectFatigueLimit, 1);
  EXPECT_EQ(s.fatigueLimitTag, "/NoFL");
  EXPECT_EQ(Control<pui::CheckBox>("chk_StartNo(2)")->Value(), 1) << "the start value of N";
  click(2);
  EXPECT_EQ(s.nFlag, 0);
  click(3);
  EXPECT_EQ(s.fastSimulation, 0);
  EXPECT_EQ(s.algorithmTag, "SSA");
  click(3);
  EXPECT_EQ(s.fastSimulation, 1);
  EXPECT_EQ(s.algorithmTag, "FSA");
}

// The cases run in order on one state, so a refused entry expects the count of the last accepted
// one: "99" and "abc" both leave the 250 of the first case. Rounding comes before the lower limit
// is tested, which is why "99.5" becomes 100 and passes. Counts below 100 get the longer message;
// text that is no number and counts above 10^8 get the bare one.
TEST_F(McsWindowTest, TheSampleSizeTakesWholeCountsFromOneHundred) {
  panel_->OpenMcsOptions();
  Settle();
  state_.ui.inputComplete = true;
  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"250", 250, nullptr},
      {"99", 250, "Sorry, Data is Incorrect! (No<100)"},
      {"abc", 250, "Sorry, Data is Incorrect! "},
      {"150.5", 150, nullptr},  // halves to the even count
      {"151.5", 152, nullptr},
      {"99.5", 100, nullptr},
      {"-300", 100, "Sorry, Data is Incorrect! (No<100)"},
      {"1E3", 1000, nullptr},
      // Up to 10^8, as --samples, --set samples= and the job file take it.
      {"1E8", 100000000, nullptr},
      {"100000001", 100000000, "Sorry, Data is Incorrect! "},
  };
  for (const Case& c : cases) {
    // The prompter keeps every question since the start, so each case compares with the number
    // asked before it.
    const std::size_t asked = prompter_.asked().size();
    TypeSampleSize(c.typed);
    EXPECT_EQ(state_.simulation.samplesRequested, c.stored) << c.typed;
    if (c.message) {
      ASSERT_EQ(prompter_.asked().size(), asked + 1) << c.typed;
      const rt::Question& q = prompter_.asked().back();
      EXPECT_EQ(q.text, c.message);
      EXPECT_EQ(q.title, "Number of Simulations");
      EXPECT_EQ(q.icon, rt::Icon::Critical);
      EXPECT_EQ(SampleBox()->Text(), std::to_string(c.stored)) << "the previous N again";
    } else {
      EXPECT_EQ(prompter_.asked().size(), asked) << c.typed;
      EXPECT_TRUE(window_->menus().Item("mnu_Run")->Enabled()) << c.typed;
    }
  }
  // Entering the box disables "&Run" and clears the stop flag.
  state_.run.stopFlag = -1;
  // The last case tabbed out of the box, so this focus change is a real entry and not a repeat on
  // a box that already has the focus.
  SampleBox()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return SampleBox()->hasFocus(); }));
  Settle();
  EXPECT_FALSE(window_->menus().Item("mnu_Run")->Enabled());
  EXPECT_EQ(state_.run.stopFlag, 0);
}

// The first phase of the built driver with a pass whose life is Sf' - 820 blocks: the panel on
// the main window alone, its request for the run answered by the driver with that pass.
class McsRunTest : public McsWindowTest {
 protected:
  // Replaces the base SetUp without calling it: the window is started another way, and the panel
  // is made here so that its run request reaches the lambda below. Sf' is uniform between 0.8 and
  // 1.2 of its nominal 1000, that is 800 to 1200.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartMainWindowRecorded("tiven_mcs_run_"));
    // No delete is needed: the panel makes itself a child of the window its frame stands in and
    // goes with that window.
    panel_ = new McsOptionsPanel(
        window_->Panels().frames->McsOptionsFrame(), window_->Panels().frames->SampleSizeBox(),
        window_->Panels().frames->SampleSizeCaption(), state_, prompter_, *window_->Panels().menus, Requests());
    auto& rv = state_.randomVariables;
    state_.problem.runKind = engine::run_kind::kProbabilistic;
    rv.nominalStrengthCoefficient = 1000;
    rv.nominalDuctilityCoefficient = 0.25f;
    rv.nominalKPrime = 1100;
    rv.nominalKt = 2.5f;
    rv.nominalScale = 1;
    rv.type[slot::kStrengthCoefficient] = distribution::kUniform;
    rv.xMin[slot::kStrengthCoefficient] = 0.8f;
    rv.xMax[slot::kStrengthCoefficient] = 1.2f;
    state_.material.cyclicExponent = 0.2f;
    state_.simulation.startFolder = folder_.string() + "/";
    state_.simulation.randomStart = 0;
    state_.simulation.samplesRequested = 100;
    // Called from within the OK click. The expectations stand before the driver call because they
    // check the order: the quick-pass factor is back at 1 and "&Cancel" has become "&Break" before
    // any sample is computed.
    Requests().runSimulation = [this] {
      ++starts_;
      EXPECT_EQ(state_.run.quickPassFactor, 1.0f);
      EXPECT_EQ(Control<pui::CommandButton>("cmd_MCS_opt(1)")->Caption(), "&Break");
      RunSimulationNotch(state_, hooks_, [](State& s) {
        s.result.infiniteFlag = 0;
        // At the nominal Sf' the life is 1000 - 820 = 180. At the lower end 800 - 820 = -20 is
        // raised to 1, so a life stays positive.
        s.result.life = std::max(1.0f, s.material.strengthCoefficient - 820.0f);
        // The pass at counter 0 supplies the reference lives for the run: 180 for the full pass
        // and 0.9 x 180 = 162 for the quick one.
        if (s.simulation.sampleCounter == 0) {
          s.result.fullReferenceLife = s.result.life;
          s.result.quickReferenceLife = 0.9f * s.result.life;
        }
        return true;
      });
    };
  }
  void TearDown() override {
    // The first phase ends with the results writer still open, waiting for Continue; it is
    // released before the base class takes down what the test set up.
    state_.simulation.resultsWriter.reset();
    McsWindowTest::TearDown();
  }
  NullNotchSimulationHooks hooks_;
  int starts_ = 0;
};

TEST_F(McsRunTest, OkRunsTheFirstPhaseOnceAndBreakStopsTheRun) {
  // Any value other than 1 would do: it lets the check inside the run request show that OK resets
  // the factor.
  state_.run.quickPassFactor = 0.9f;
  panel_->OpenMcsOptions();
  Settle();
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(state_.simulation.sampleCounter, 1);
  // The life of the nominal pass, 1000 - 820, with the quick-pass factor at 1.
  EXPECT_EQ(state_.result.referenceLife, 180.0f);
  EXPECT_TRUE(state_.simulation.resultsWriter) << "the run waits for Continue";
  EXPECT_TRUE(Control("Frm_MCS_opt")->isVisible()) << "sample counter not above 1";
  auto* cancel = Control<pui::CommandButton>("cmd_MCS_opt(1)");
  EXPECT_EQ(cancel->Caption(), "&Break");
  EXPECT_TRUE(cancel->IsDefault());
  // OK again while the run waits: nothing.
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(starts_, 1);
  // Break: the stop flag, and the frame stays.
  QTest::mouseClick(cancel, Qt::LeftButton);
  Settle();
  EXPECT_EQ(state_.run.stopFlag, -1);
  EXPECT_TRUE(Control("Frm_MCS_opt")->isVisible());
  // Break only asks the run to stop. Unlike Cancel it neither hides the frame nor makes the window
  // ready again.
  EXPECT_EQ(state_.ui.ready, 0);
}

TEST_F(McsWindowTest, RandomDataFilesSaveAndOpenThroughTheDialogAndRenewTheTags) {
  diagrams::ui::BuildQuarterControls(*window_);
  auto& rv = state_.randomVariables;
  // One row for each of the slots 1 to 8, together using all type codes from -1 to 5. The tags
  // below show six of the rows; the last two, with C.O.V. 0.2 and 0.3, are checked only by reading
  // their values back.
  struct Slot {
    std::int16_t type;
    float cov, xMin, xMax, a, b;
  } slots[] = {{1, 0.1f, 0.7f, 1.3f, 1.0f, 0.1f},      {2, 0.15f, 0.6f, 1.5f, -0.011f, 0.149f},
               {-1, 0.1f, 1.0f, 1.0f, 0, 0},           {5, 0.05f, 0.913f, 1.087f, 1.0f, 0.05f},
               {0, 0.1f, 1.0f, 1.0f, 0, 0},            {3, 0.125f, 0.5f, 1.4f, 1.06f, 9.5f},
               {4, 0.2f, 0.9f, 2.0f, 0.8f, 5.0f},      {1, 0.3f, 0.2f, 1.8f, 1.0f, 0.3f}};
  for (int i = 0; i < 8; ++i) {
    // The slots count from 1, so row i of the table goes to index i + 1.
    rv.type[i + 1] = slots[i].type;
    rv.cov[i + 1] = slots[i].cov;
    rv.xMin[i + 1] = slots[i].xMin;
    rv.xMax[i + 1] = slots[i].xMax;
    rv.a[i + 1] = slots[i].a;
    rv.b[i + 1] = slots[i].b;
  }
  rv.correlated = 1;
  const std::string file = (folder_ / "scatter.rin").string();
  {
    pui::ModalCloser closer;
    // The dialog is modal and the command returns only after it closes, so its answer has to be
    // queued before the call.
    closer.Expect(pui::AcceptFile(file));
    // The last argument chooses the direction: 1 saves, 0 opens.
    OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 1);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_TRUE(closer.seen()[0].saveDialog);
    EXPECT_TRUE(closer.seen()[0].confirmOverwrite);
    EXPECT_EQ(closer.seen()[0].nameFilters, std::vector<std::string>{"TIVEN Random Data (*.rin)"});
  }
  ASSERT_TRUE(fs::exists(file));
  // Everything changed, then the file opened again.
  State saved = state_;
  // A C.O.V. of 0.5 occurs in no row of the table, so the matching values after the reopening can
  // only have come from the file.
  for (int i = 1; i <= 8; ++i) {
    rv.type[i] = 0;
    rv.cov[i] = 0.5f;
    rv.xMin[i] = rv.xMax[i] = rv.a[i] = rv.b[i] = 2;
  }
  rv.correlated = 0;
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file));
    OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 0);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_FALSE(closer.seen()[0].saveDialog);
  }
  // Compared exactly, not within a tolerance: the file must keep enough digits to give back the
  // same float, for example 0.913 or 0.149.
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(rv.type[i], saved.randomVariables.type[i]) << i;
    EXPECT_EQ(rv.cov[i], saved.randomVariables.cov[i]) << i;
    EXPECT_EQ(rv.xMin[i], saved.randomVariables.xMin[i]) << i;
    EXPECT_EQ(rv.xMax[i], saved.randomVariables.xMax[i]) << i;
    EXPECT_EQ(rv.a[i], saved.randomVariables.a[i]) << i;
    EXPECT_EQ(rv.b[i], saved.randomVariables.b[i]) << i;
  }
  EXPECT_EQ(rv.correlated, 1);
  // Tags: 100 C.O.V. rounded with halves to even (12.5 gives 12); "*" for the correlated pair.
  const std::pair<const char*, const char*> tags[] = {
      {"dN_distr(0)", "{N10}*"}, {"dN_distr(1)", "{L15}*"}, {"dN_distr(2)", "{D}"},
      {"load_distr(0)", "{U5}"}, {"load_distr(1)", "{U5}"}, {"load_distr(2)", "{U5}"},
      {"SCF_distr", "{-}"},      {"Sr_distr", "{W12}"}};
  // The three load tags show one and the same slot, hence {U5} three times. Types 0 and -1 show
  // "-" and "D" without a number, although their rows hold a C.O.V. of 0.1.
  for (const auto& [name, tag] : tags) {
    auto* label = Control<pui::Label>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->Caption(), tag) << name;
  }
  // A cancelled open changes nothing; a window that is busy opens no dialog.
  rv.type[1] = 4;
  {
    pui::ModalCloser closer;
    closer.Expect(pui::Cancel());
    OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 0);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  // The file holds type 1 for this slot, so the 4 shows that the cancelled open read nothing from
  // it.
  EXPECT_EQ(rv.type[1], 4);
  // The same value that the open options panel sets. No answer is queued below, as neither opening
  // nor saving may get as far as a dialog.
  state_.ui.ready = 0;
  {
    pui::ModalCloser closer;
    OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 0);
    OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 1);
    EXPECT_TRUE(closer.seen().empty());
  }
}

// A short file is refused whole, with its reason: every slot stays as it was.
TEST_F(McsWindowTest, AShortRandomDataFileIsRefusedWithItsReasonAndLoadsNothing) {
  const std::string file = (folder_ / "short.rin").string();
  {
    std::ofstream out(file);
    // Two complete rows and then the end of the file, so reading fails at the third row, after
    // values for slots 1 and 2 have already been read.
    out << " 1  .2  1.5  .5  1  .2 \r\n 2  .3  1.6  .4  0  .3 \r\n";
  }
  auto& rv = state_.randomVariables;
  // Marks a slot for which the file has no row, with values unlike the defaults, so that a reset
  // of the slots would also be noticed.
  rv.type[3] = 5;
  rv.cov[3] = 0.07f;
  const NotchRandomVariables before = rv;
  pui::ModalCloser closer;
  closer.Expect(pui::AcceptFile(file));
  OpenSaveRandomData(window_->Show(), *window_->Panels().inputPictures, state_, prompter_, 0);
  // Slots 1 and 2 show that the rows read before the failure were not kept, slot 3 that the
  // missing row cleared nothing.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(rv.type[i], before.type[i]) << i;
    EXPECT_EQ(rv.cov[i], before.cov[i]) << i;
    EXPECT_EQ(rv.xMax[i], before.xMax[i]) << i;
    EXPECT_EQ(rv.xMin[i], before.xMin[i]) << i;
  }
  // Exactly one message: the refusal is reported once, not for each missing row.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, "Input past end of file");
  EXPECT_EQ(prompter_.asked()[0].title, "TIVEN Random Data");
}

}  // namespace
}  // namespace tiven::simulation::ui
