// "&Calculate" and "&Continue" driven from the menus and buttons of the two windows: the life
// of the default problem is that of a direct call of the analysis pass, a second Calculate
// while the first run still waits is refused, and window events run by elapsed time only.
#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_throttle.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/printer_target.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class RunCommandsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("tiven_run_commands_", false));
    QApplication::processEvents();
    CommitProblemAndCheckInput();
  }
  void Click(const std::string& menu) { ::common::testing::Choose(window_->menus().Item(menu)); }
  template <class T = QWidget>
  T* ShowControl(const std::string& name) {
    return window_->Show().findChild<T*>(QString::fromStdString(name));
  }

  // The life of the default problem from the pass itself, prepared as Calculate prepares it.
  float DirectLife() {
    State s = state_;
    s.table.tableScale = 1.0f;
    s.notch.kt = s.notch.ktMax;
    s.loading.range = s.loading.rangeMax;
    s.loading.scale = s.loading.scaleMax;
    s.sequence.firstLevelCycles = s.loading.levelCycles[1];
    s.sequence.firstLevelValue = s.loading.levelValues[1];
    s.result.cyclesPerBlock = 1;
    s.loading.levelCycles[1] = 1;
    s.loading.levelCount = 1;
    s.material.strengthCoefficient = s.randomVariables.nominalStrengthCoefficient;
    s.material.ductilityCoefficient = s.randomVariables.nominalDuctilityCoefficient;
    s.material.cyclicCoefficient = s.randomVariables.nominalKPrime;
    platform::draw::RecordingTarget plot(platform::draw::TargetKind::ScreenPicture, 6000, 4000);
    platform::draw::RecordingTarget panel(platform::draw::TargetKind::ScreenPicture, 3000, 4000);
    engine::NullNotchHooks hooks;
    EXPECT_EQ(engine::RunNotchAnalysis(engine::NotchRecordsOf(s), plot, panel, nullptr, hooks),
              engine::NotchAnalysisStatus::kCompleted);
    return s.result.life;
  }

};

// The default problem (a constant amplitude typed at the keyboard) at a range of 20 MPa,
// whose local strain range lies below the fatigue limit (no damage: an infinite life), and at
// a range of 600 MPa, whose life is finite. The level of the typed amplitude is the start-up
// one, as Calculate leaves it.
TEST_F(RunCommandsTest, CalculateAndContinueShowTheLifeOfTheDirectPass) {
  ASSERT_EQ(state_.problem.loadingKind, engine::loading_kind::kConstant);
  ASSERT_EQ(state_.problem.caseKind, engine::case_kind::kSingleCase);
  ASSERT_EQ(state_.display.tipTextChoice, 1) << "tip texts are hidden at start-up";
  for (const float range : {20.0f, 600.0f}) {
    SCOPED_TRACE(range);
    const bool infinite = range < 100;
    state_.loading.rangeMax = range;
    const float expected = DirectLife();
    ASSERT_GT(expected, 0.0f);

    Click("mnu_calculate");
    EXPECT_EQ(state_.result.life, expected);
    EXPECT_EQ(state_.result.cyclesPerBlock, 1);
    // The analysis window waits with "&Continue"; the main window is hidden.
    auto* cont = ShowControl<ui::CommandButton>("Cmd_Cont");
    ASSERT_NE(cont, nullptr);
    EXPECT_EQ(cont->Caption(), "&Continue");
    EXPECT_TRUE(cont->isVisible());
    EXPECT_TRUE(window_->Show().isVisible());
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(window_->Panels().runCommands->RunActive());

    cont->Press();
    QApplication::processEvents();
    EXPECT_FALSE(window_->Panels().runCommands->RunActive());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->Show().isVisible());
    EXPECT_EQ(state_.ui.ready, 1);
    EXPECT_EQ(state_.ui.secondaryMode, 1);
    auto* result = window_->findChild<ui::Label*>("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isVisible());
    // Constant amplitude: one cycle per block, the cycles alone.
    EXPECT_EQ(result->Caption(), state_.result.infiniteFlag == 1
                                     ? std::string("Fatigue Life  =    Infinite...")
                                     : "Fatigue life:   " + rt::Format(expected, "0.000E+##") +
                                           " [cyc] ");
    EXPECT_EQ(state_.result.infiniteFlag == 1, infinite);
    EXPECT_TRUE(window_->menus().Item("mnu_result")->Enabled());
    EXPECT_TRUE(window_->menus().Item("mnu_form")->Enabled());

    QWidget* cyclic = window_->findChild<QWidget*>("Pic_Cyc");
    // Tip texts hidden: no hints on the cyclic-curve picture, the curve switch or the label.
    QWidget* curveSwitch = window_->findChild<QWidget*>("End_limit_mod");
    EXPECT_TRUE(cyclic->toolTip().isEmpty());
    EXPECT_TRUE(curveSwitch->toolTip().isEmpty());
    EXPECT_TRUE(result->toolTip().isEmpty());
    // Settings > Tip Text > Show writes the life again, now with the hint of the picture
    // (its right-click menu offers the damage displays only after a finite life); Hide takes
    // it away again.
    const std::string caption = result->Caption();
    const struct {
      int item;
      std::string cyclicTip;
    } tips[] = {{0, infinite ? "" : "Right click to change the display"}, {1, ""}};
    for (const auto& t : tips) {
      SCOPED_TRACE(t.item);
      window_->menus().Find("mnu_tool", t.item)->action()->trigger();
      QApplication::processEvents();
      EXPECT_EQ(state_.display.tipTextChoice, t.item);
      EXPECT_EQ(cyclic->toolTip().toStdString(), t.cyclicTip);
      EXPECT_TRUE(result->toolTip().isEmpty());
      EXPECT_TRUE(result->isVisible());
      EXPECT_EQ(result->Caption(), caption);
    }
    EXPECT_TRUE(curveSwitch->toolTip().isEmpty());

    // An input change takes the result away again; the check of the input enables Calculate.
    window_->Panels().runCommands->ClearResultsDisplay();
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(cyclic->toolTip().isEmpty());
    Click("mnu_calculations");
    EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
  }
}

TEST_F(RunCommandsTest, SecondCalculateWhileTheFirstWaitsIsRefused) {
  Click("mnu_calculate");
  ASSERT_TRUE(window_->Panels().runCommands->RunActive());
  const float life = state_.result.life;
  const std::size_t beeps = prompter_.beeps();
  state_.result.life = -1;  // a second run would overwrite it
  window_->Panels().runCommands->StartCalculation();
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_EQ(state_.result.life, -1);
  state_.result.life = life;
  ShowControl<ui::CommandButton>("Cmd_Cont")->Press();
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());
}

// A Monte Carlo run of a history too long for the memory of any machine (2 x 10^9 points on
// 256 threads, TIVEN_THREADS: 7.9 TB) is refused by Calculate with its size and the memory
// it needs, before anything of the run is shown or prepared: the main window stays, no run is
// active, the life and the sample counter are as they were.
TEST_F(RunCommandsTest, CalculateRefusesAHistoryBeyondTheMemory) {
  state_.problem.loadingKind = engine::loading_kind::kHistory;
  state_.problem.runKind = engine::run_kind::kProbabilistic;
  state_.loading.record = 1;
  state_.loadingDatabase.historyPoints[1] = 2'000'000'000;
  state_.result.life = -1;
  state_.simulation.sampleCounter = 7;
  ::setenv("TIVEN_THREADS", "256", 1);
  const std::size_t told = prompter_.asked().size();
  window_->Panels().runCommands->StartCalculation();
  ::unsetenv("TIVEN_THREADS");
  ASSERT_EQ(prompter_.asked().size(), told + 1);
  const rt::Question& message = prompter_.asked().back();
  EXPECT_EQ(message.text.rfind("The history of 2000000000 points needs ", 0), 0u) << message.text;
  EXPECT_NE(message.text.find(" MB of memory for its analysis on 256 threads, more than the "),
            std::string::npos)
      << message.text;
  EXPECT_EQ(message.title, " Stress-Strain Analysis");
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->Show().isVisible());
  EXPECT_EQ(state_.ui.ready, 1);
  EXPECT_EQ(state_.result.life, -1);
  EXPECT_EQ(state_.simulation.sampleCounter, 7);
}

// While the analysis window waits for "&Continue", Print Screen to a bitmap file and to a PDF
// printer draw the analysis again: both files can be read, and the life stays the run's.
TEST_F(RunCommandsTest, PrintScreenOfTheAnalysisWindowAfterCalculate) {
  // A single case: both range limits hold the one value, as its range box stores them.
  state_.loading.rangeMin = state_.loading.rangeMax = 600;
  state_.loading.referenceRange = 100;
  state_.loading.levelValues[1] = 100;
  Click("mnu_calculate");
  const float life = state_.result.life;
  FormShow& show = window_->Show();
  ASSERT_TRUE(show.isVisible());
  const std::string bitmap = (folder_ / "analysis.bmp").string();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(bitmap));
    show.menus().Item("mnu_pbmp")->action()->trigger();
    EXPECT_EQ(closer.pending(), 0u);
  }
  QImage image(QString::fromStdString(bitmap), "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), show.size());

  const std::string pdf = (folder_ / "analysis.pdf").string();
  show.SetPrinter(ui::PrinterTarget::MakePdfPrinter(pdf, 150));
  show.menus().Item("mnu_prt_form")->action()->trigger();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  // No failure reported; the one message names the file the page went to.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, ui::PrintedToFileText(pdf));
  EXPECT_EQ(state_.result.life, life);
  ShowControl<ui::CommandButton>("Cmd_Cont")->Press();
}

TEST_F(RunCommandsTest, YieldRunsEventsByElapsedTime) {
  auto& run = *window_->Panels().runCommands;
  const long long before = run.EventPasses();
  // A burst of yields well inside one interval: one event pass at most.
  for (int i = 0; i < 10000; ++i) run.Yield();
  EXPECT_LE(run.EventPasses() - before, 1);
  QThread::msleep(RunCommands::kYieldIntervalMs + 10);
  const long long afterBurst = run.EventPasses();
  run.Yield();
  EXPECT_EQ(run.EventPasses(), afterBurst + 1);
}

TEST(EventThrottle, FirstYieldAfterRestartRunsTheEvents) {
  ui::EventThrottle throttle(1000);
  throttle.Restart();
  throttle.Yield();
  throttle.Yield();
  EXPECT_EQ(throttle.Passes(), 1);
}

}  // namespace
}  // namespace tiven::shell

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
namespace tiven::shell {
namespace {

// Images to look at (not a check): the analysis window waiting for "&Continue" and the main
// window with the life. Runs only with TIVEN_SHOT_DIR set.
TEST_F(RunCommandsTest, ResultScreenshots) {
  const char* dir = std::getenv("TIVEN_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "TIVEN_SHOT_DIR not set";
  const std::string d = dir;
  state_.loading.rangeMin = state_.loading.rangeMax = 600;
  state_.loading.referenceRange = 100;
  state_.loading.levelValues[1] = 100;
  Click("mnu_calculate");
  window_->Show().grab().save(QString::fromStdString(d + "/tiven_calculate_analysis.png"));
  ShowControl<ui::CommandButton>("Cmd_Cont")->Press();
  QApplication::processEvents();
  window_->grab().save(QString::fromStdString(d + "/tiven_calculate_life.png"));
}

}  // namespace
}  // namespace tiven::shell
#endif  // FS_SCREENSHOTS
