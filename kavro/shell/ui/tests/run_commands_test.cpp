// The run commands driven as a user drives them: start-up, Check/Change Input Data, Calculate
// on the example problem, Pause, Continue, Break, and the a-N results writing settings.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "common/testing/gui/gestures.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/records/engine_records.h"
#include "kavro/loading/job_file.h"
#include "kavro/loading/tests/batch_switching_panel.h"
#include "kavro/run/prepare_run.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/tests/started_form_main_test.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/bitmap_target.h"
#include "platform/draw/recording_target.h"
#include "kavro/inputs/data_box_page.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

class RunCommandsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("kavro_run_commands_", false));
    // The work files of the passes go to the test's folder.
    state_->run.workFolderPrefix = folder_.string() + "/";
    QApplication::processEvents();
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  std::string Caption(const std::string& name) { return Control<ui::Label>(name)->Caption(); }
  void Click(const std::string& menu) { ::common::testing::Choose(window_->menus().Item(menu)); }
  void Click(const std::string& menu, int index) {
    ::common::testing::Choose(window_->menus().Find(menu, index));
  }
  void ClickButton(const std::string& name) {
    QTest::mouseClick(Control<QWidget>(name), Qt::LeftButton);
  }

  // The example job the program ships (a surface crack in a 10 mm plate), its problem
  // committed with Define Problem and OK, then Check/Change Input Data. Its initial crack of
  // 0.5 mm lies below the threshold crack of the 100 MPa range (an infinite life); the user
  // types 3 mm into the data box, from which the crack grows to the final 8 mm.
  void Prepare() {
    loading::BatchSwitchingPanel panel;
    loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                         prompter_, panel);
    Click("mnu_target");
    ClickButton("cmd_analysis_done");
    Click("mnu_calculations");
    ASSERT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
    Type("Crack_aT(0)", "3");
    ASSERT_EQ(state_->mcs.nominalInitialCrack, 3.0);
  }
  // The example problem grown cycle by cycle: a run long enough (some 4 million steps) to be
  // interrupted by a click in one of its event passes.
  void PrepareCycleByCycle() {
    Prepare();
    Click("mnu_target");
    auto* option = Control<QWidget>("chk_cyc_cyc");
    ::common::testing::ClickAt(option);
    QApplication::processEvents();
    ClickButton("cmd_analysis_done");
    QApplication::processEvents();
    ASSERT_EQ(state_->problem.growthMode, engine::growth_mode::kCycleByCycle);
    if (window_->menus().Item("mnu_calculations")->Enabled()) Click("mnu_calculations");
    ASSERT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
    Type("Crack_aT(0)", "3");
    ASSERT_EQ(state_->mcs.nominalInitialCrack, 3.0);
  }
  // Types into a box and tabs out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<ui::TextBox>(name);
    window_->activateWindow();
    box->setFocus();
    QApplication::processEvents();
    ::common::testing::TypeOver(box, text);

    QApplication::processEvents();
  }
  // The whole way to a run, as from the menus.
  void Calculate() {
    Prepare();
    Click("mnu_calculate");
  }

  // Clicks `button` once, as soon as the run display shows it while the crack grows: at the
  // first event pass that finds it shown after the first cycle (a run may now end before a
  // timer of any interval is due; a click before the first cycle would meet the run's start).
  void ClickDuringRun(const std::string& button) {
    auto* timer = new QTimer(window_.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, button] {
      QWidget* b = Control<QWidget>(button);
      if (b == nullptr || !b->isVisible() || !window_->Panels().run->RunActive() ||
          state_->run.cycleCounter == 0) {
        return;
      }
      timer->stop();
      timer->deleteLater();
      QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start();
  }

  // The same records through the engine directly: what Calculate prepares, then the pass.
  State DirectPass() {
    State reference = *state_;
    run::PrepareRun(reference);
    engine::NullEngineHooks hooks;
    engine::RunAnalysisPass(reference, hooks);
    return reference;
  }

  void ArmAnFile(const fs::path& path) {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    Click("mnu_aN_write", 0);
    EXPECT_EQ(closer.pending(), 0u);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

};

TEST_F(RunCommandsTest, CalculateGivesTheEngineLifeAndFillsCaptionAndBar) {
  Prepare();
  const State reference = DirectPass();
  ASSERT_EQ(reference.run.outcome, 1);
  Click("mnu_calculate");

  EXPECT_EQ(state_->result.life, reference.result.life);
  EXPECT_EQ(state_->result.lives, reference.result.lives);
  EXPECT_EQ(state_->result.crackDepth, reference.result.crackDepth);
  // Constant amplitude: the caption carries the cycles alone (published form of the caption).
  EXPECT_EQ(Caption("Result"),
            "Fatigue life:   " + rt::Format(reference.result.lives[1], "0.000E+##") + " [cyc] ");
  EXPECT_TRUE(Control("Result")->isVisible());
  // The run display is hidden again, the window ready for the next command.
  EXPECT_FALSE(Control("cmd_CRpause")->isVisible());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_TRUE(window_->menus().Item("mnu_form")->Enabled());
  // Events ran by elapsed time, not after every cycle.
  EXPECT_LT(window_->Panels().run->EventPasses(), state_->run.cycleCounter / 100);
}

// A Monte Carlo run of a history too long for the memory of any machine (2 x 10^9 points on
// 256 threads, KAVRO_THREADS: some 35 TB) is refused by Calculate with its size and the memory
// it needs, before anything of the run is hidden or prepared: no run is active, the window is
// ready, the life and the cycle count are as they were.
TEST_F(RunCommandsTest, CalculateRefusesAHistoryBeyondTheMemory) {
  Prepare();
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  state_->loading.historyPointCount = 2'000'000'000;
  state_->result.life = -1;
  state_->run.cycleCounter = 7;
  ::setenv("KAVRO_THREADS", "256", 1);
  const std::size_t told = prompter_.asked().size();
  window_->Panels().run->StartCalculation();
  ::unsetenv("KAVRO_THREADS");
  ASSERT_EQ(prompter_.asked().size(), told + 1);
  const rt::Question& message = prompter_.asked().back();
  EXPECT_EQ(message.text.rfind("The history of 2000000000 points needs ", 0), 0u) << message.text;
  EXPECT_NE(message.text.find(" MB of memory for its analysis on 256 threads, more than the "),
            std::string::npos)
      << message.text;
  EXPECT_EQ(message.title, "Crack Growth Analysis");
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->result.life, -1);
  EXPECT_EQ(state_->run.cycleCounter, 7);
}

TEST_F(RunCommandsTest, ProgressBarReachesTheToughnessShareOfItsWidth) {
  Calculate();
  // The bar drawn last: the largest SIF of the last period over Kc, as a black box from the
  // top-left corner.
  auto* bar = Control<ui::PictureBox>("pic_CRshow(1)");
  const int width = bar->Image().width();
  ASSERT_GT(width, 10);
  // The run ended at the final crack with its SIF below Kc: the bar's left pixel is black,
  // the right edge is not.
  EXPECT_EQ(bar->Image().pixel(1, 1) & 0xFFFFFF, 0u);
  EXPECT_NE(bar->Image().pixel(width - 1, 1) & 0xFFFFFF, 0u);
}

TEST_F(RunCommandsTest, PauseContinueGivesTheSameLifeAndAnFile) {
  const fs::path straight = folder_ / "straight.pro";
  const fs::path paused = folder_ / "paused.pro";
  ArmAnFile(straight);
  PrepareCycleByCycle();
  Click("mnu_calculate");
  const float life = state_->result.life;
  ASSERT_TRUE(fs::exists(straight));
  EXPECT_FALSE(window_->menus().Find("mnu_aN_write", 0)->Checked());

  ArmAnFile(paused);
  ClickDuringRun("cmd_CRpause");
  PrepareCycleByCycle();
  Click("mnu_calculate");
  // Paused: the run is still active, the button reads "&Continue".
  ASSERT_TRUE(window_->Panels().run->RunActive());
  EXPECT_EQ(Control<ui::CommandButton>("cmd_CRpause")->Caption(), "&Continue");
  EXPECT_TRUE(Control("cmd_CRpause")->isVisible());
  EXPECT_EQ(state_->ui.ready, 0);

  // A second Calculate during the pause is refused with a beep and starts nothing.
  const std::size_t beeps = prompter_.beeps();
  const std::int64_t cycles = state_->run.cycleCounter;
  Click("mnu_calculate");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_EQ(state_->run.cycleCounter, cycles);
  EXPECT_TRUE(state_->run.pauseFlag);

  ClickButton("cmd_CRpause");  // Continue
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->result.life, life);
  EXPECT_EQ(Read(paused), Read(straight));
  EXPECT_TRUE(Control("Result")->isVisible());
}

TEST_F(RunCommandsTest, BreakEndsTheRunWithItsResult) {
  PrepareCycleByCycle();
  const State reference = DirectPass();
  ClickDuringRun("cmd_CRbreak");
  Click("mnu_calculate");
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_LT(state_->result.crackDepth, reference.result.crackDepth);
  EXPECT_TRUE(Control("Result")->isVisible());
  EXPECT_FALSE(Control("cmd_CRbreak")->isVisible());
  // The run ends as at an end criterion: the caption gives the cycles run until the Break. It
  // shows them as the result keeps them, in single precision through the life in blocks, so
  // at a tie of its last digit (16345 cycles shown as 1.634E+4) it may round apart from the
  // counter itself.
  EXPECT_GT(state_->run.cycleCounter, 0);
  EXPECT_LT(state_->run.cycleCounter, reference.run.cycleCounter);
  const double cycles = static_cast<double>(state_->run.cycleCounter);
  EXPECT_NEAR(state_->result.lives[1], cycles, cycles * 1e-6);
  EXPECT_EQ(Caption("Result"),
            "Fatigue life:   " + rt::Format(state_->result.lives[1], "0.000E+##") + " [cyc] ");
}

TEST_F(RunCommandsTest, BreakOnAPausedRunEndsIt) {
  PrepareCycleByCycle();
  ClickDuringRun("cmd_CRpause");
  Click("mnu_calculate");
  ASSERT_TRUE(window_->Panels().run->RunActive());
  ClickButton("cmd_CRbreak");
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_FALSE(state_->run.pauseFlag);
  EXPECT_TRUE(Control("Result")->isVisible());
}

// The Run menu after every step of a session, as its rule (run::RunMenuAllowed) gives it: off
// while the analysis options are open and while a box is typed in, on once each step closes
// with the loading ready, and on through a paused run, its Break and its end.
TEST_F(RunCommandsTest, TheRunMenuFollowsItsRuleThroughTheInputStepsAndARun) {
  ui::MenuItem* run = window_->menus().Find("mnu_main", 3);
  loading::BatchSwitchingPanel panel;
  loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                       prompter_, panel);
  Click("mnu_target");
  EXPECT_FALSE(run->Enabled()) << "on while the analysis options are open";
  ClickButton("cmd_analysis_done");
  EXPECT_TRUE(run->Enabled()) << "off after OK with the loading ready";
  Click("mnu_calculations");
  EXPECT_TRUE(run->Enabled()) << "off after Check/Change Input Data";
  auto* box = Control<ui::TextBox>("Crack_aT(0)");
  window_->activateWindow();
  box->setFocus();
  QApplication::processEvents();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_3);
  QApplication::processEvents();
  EXPECT_FALSE(run->Enabled()) << "on while a box is typed in";
  // The focus leaves for the data box (a Tab to the next box would start its edit).
  Control("pic_DBox")->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(state_->mcs.nominalInitialCrack, 3.0);
  EXPECT_TRUE(run->Enabled()) << "off after the box took its value";

  // A run: paused, then Break, then ended.
  Click("mnu_target");
  ::common::testing::ClickAt(Control<QWidget>("chk_cyc_cyc"));
  QApplication::processEvents();
  ClickButton("cmd_analysis_done");
  QApplication::processEvents();
  if (window_->menus().Item("mnu_calculations")->Enabled()) Click("mnu_calculations");
  EXPECT_TRUE(run->Enabled());
  ClickDuringRun("cmd_CRpause");
  Click("mnu_calculate");
  ASSERT_TRUE(window_->Panels().run->RunActive());
  EXPECT_TRUE(run->Enabled()) << "off during a paused run";
  ClickButton("cmd_CRbreak");
  EXPECT_FALSE(window_->Panels().run->RunActive());
  EXPECT_TRUE(run->Enabled()) << "off after the run ended";
}

TEST_F(RunCommandsTest, AnFileMenuProposesTheArmedFileNotAnotherDialogsName) {
  const fs::path chosen = folder_ / "curve.pro";
  ArmAnFile(chosen);
  EXPECT_TRUE(window_->menus().Find("mnu_aN_write", 0)->Checked());
  EXPECT_EQ(state_->run.resultsFilePath, chosen.string());
  // Another command's file dialog leaves its own name in the shared dialog.
  window_->Show().PrintDlg().FileName = (folder_ / "other.clo").string();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AnswerWith("Cancel"));
    Click("mnu_aN_write", 0);
  }
  EXPECT_EQ(state_->run.resultsFilePath, chosen.string());
  EXPECT_EQ(state_->run.resultsFileFlag, 1);
  EXPECT_TRUE(window_->menus().Find("mnu_aN_write", 0)->Checked());
}

// The subject typed in the data box heads the a-N results file of the run, in double quotes, a
// quote written twice (the engine asks the window for it).
TEST_F(RunCommandsTest, TheAnFileStartsWithTheSubjectOfTheDataBox) {
  const fs::path file = folder_ / "subject.pro";
  ArmAnFile(file);
  Prepare();
  Type("Subjt", "Lug \"B\", rev. 2");
  ASSERT_EQ(state_->dataBox.subject, "Lug \"B\", rev. 2");
  Click("mnu_calculate");
  ASSERT_TRUE(fs::exists(file));
  const std::string text = Read(file);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"Lug \"\"B\"\", rev. 2\"");
}

// A life unit left in hours (chosen on a Monte Carlo results page, or read with a job) is fitted
// to the loading by the pass: a constant-amplitude life is counted in cycles, the unit the job
// is then saved with and the results pages start in.
TEST_F(RunCommandsTest, AConstantAmplitudeRunCountsItsLifeInCycles) {
  Prepare();
  state_->dataBox.lifeUnit = engine::life_unit::kHours;
  Click("mnu_calculate");
  EXPECT_EQ(state_->dataBox.lifeUnit, engine::life_unit::kCycles);
  const std::string caption = Caption("Result");
  EXPECT_EQ(caption.rfind("Fatigue life:", 0), 0u) << caption;
  EXPECT_NE(caption.find("[cyc]"), std::string::npos) << caption;
}

TEST_F(RunCommandsTest, CancelledAnFileDialogLeavesWritingOff) {
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AnswerWith("Cancel"));
    Click("mnu_aN_write", 0);
  }
  EXPECT_EQ(state_->run.resultsFileFlag, 0);
  EXPECT_FALSE(window_->menus().Find("mnu_aN_write", 0)->Checked());
}

TEST_F(RunCommandsTest, FailedWriteOfTheAnFileIsReported) {
  // A file in a folder that does not exist cannot be created.
  state_->run.resultsFileFlag = 1;
  state_->run.resultsFilePath = (folder_ / "missing" / "curve.pro").string();
  window_->menus().Find("mnu_aN_write", 0)->SetChecked(true);
  prompter_.AddAnswer(rt::Answer::Cancel);  // no retry
  Calculate();
  bool reported = false;
  for (const rt::Question& q : prompter_.asked()) {
    if (q.text.find("Sorry, can't write the data to file!") != std::string::npos) reported = true;
  }
  EXPECT_TRUE(reported);
  // The run itself goes on without the file.
  EXPECT_EQ(state_->run.outcome, 1);
}

TEST_F(RunCommandsTest, WriteFrequencyPanel) {
  Click("mnu_aN_write", 1);
  EXPECT_TRUE(Control("frm_wrt_freq")->isVisible());
  auto* box = Control<ui::TextBox>("txt_wrt");
  EXPECT_EQ(box->Text(), "10000");
  struct Case {
    const char* typed;
    std::int32_t frequency;
    bool refused;
  };
  const Case cases[] = {{"49", 10000, true}, {"abc", 10000, true}, {"50", 50, false},
                        {"62.5", 62, false}, {"63.5", 64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state_->run.writeFrequency = 10000;
    Click("mnu_aN_write", 1);
    const std::size_t asked = prompter_.asked().size();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    Control<QWidget>("cmd_wrt(0)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prompter_.asked().size(), asked + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!(n<50)");
      EXPECT_EQ(prompter_.asked().back().title, "Write Frequency");
      EXPECT_EQ(box->Text(), "10000");
    }
    ClickButton("cmd_wrt(0)");
    EXPECT_EQ(state_->run.writeFrequency, c.frequency);
    EXPECT_FALSE(Control("frm_wrt_freq")->isVisible());
  }
}

TEST_F(RunCommandsTest, DataBoxOnScreenShowsTheExampleRows) {
  Prepare();
  EXPECT_TRUE(Control("frm_DBox")->isVisible());
  EXPECT_EQ(Caption("Subj"), "SUBJECT:       ");
  EXPECT_EQ(Caption("Crack_a(0)"), "Initial Crack:     ai  [mm] =  ");
  EXPECT_EQ(Caption("Crack_a(1)"), "Final Crack:      af  [mm] =  ");
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(0)")->Text(), "3.0");  // as typed in Prepare
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "8.0");
  EXPECT_EQ(Caption("Crack_ac(0)"), "a/c =  ");
  EXPECT_FALSE(Control("CrackStT")->isVisible());
  EXPECT_FALSE(Control("Result")->isVisible());
}

TEST_F(RunCommandsTest, DataBoxOnAPageAfterARun) {
  Calculate();
  const std::string result = Caption("Result");
  // The printer page (ratio 0.75): the rows of a crack-growth problem from the window.
  draw::RecordingTarget page(draw::TargetKind::PrinterPage, 16000, 12000);
  inputs::PrintDataBox(page, *state_, window_->Panels().dataBox->PageTexts());
  const double w = 16000 / 2.45, h = 0.7 * w, x = w / 15;
  struct Row {
    std::string text;
    double x, y;
    bool bold;
  };
  const std::string ac1 = Caption("Crack_ac(1)");
  const Row rows[] = {
      {"Miscellanea", 0.1 * w - 300, h + 100, true},
      {"Subject:           ", x, 0.9 * h, false},
      {"Example: surface crack in a 10 mm plate", -1, 0.9 * h, false},
      {"Loading:           ", x, 0.8 * h, false},
      {"Constant amplitude, 100 MPa range", -1, 0.8 * h, false},
      {"Material:         ", x, 0.7 * h, false},
      {"Ferrite-pearlite steel", -1, 0.7 * h, false},
      {"Crack Loading:       Linear (1.0,1.0)", x, 0.6 * h, false},
      {"Analysis Option:      Paris/R-R/da/MSE(+)", x, 0.5 * h, false},
      {"Initial Crack:     ai  [mm] =  3.0  ", x, 0.4 * h, false},
      {"Final Crack:      af  [mm] =  " + Control<ui::TextBox>("Crack_aT(1)")->Text(), x, 0.3 * h,
       false},
      {"a/c =  1.0  ", x + 3800, 0.4 * h, false},
      {ac1, x + 3800, 0.3 * h, false},
      {result, x, 0.15 * h, true},
  };
  EXPECT_EQ(result.rfind("Fatigue life:   ", 0), 0u);
  EXPECT_EQ(ac1.rfind("a/c =  0.", 0), 0u);
  const std::vector<draw::TextOp> texts = page.texts();  // a copy: `found` points into it
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const draw::TextOp* found = nullptr;
    for (const draw::TextOp& op : texts) {
      // A title (placed at its tab column, x -1 here) may be cut to end in "..." at the box's
      // right edge, at the recording target's wide metric.
      const bool cut = r.x < 0 && op.text.size() > 3 &&
                       op.text.compare(op.text.size() - 3, 3, "...") == 0 &&
                       r.text.rfind(op.text.substr(0, op.text.size() - 3), 0) == 0;
      if (op.text == r.text || cut) found = &op;
    }
    ASSERT_NE(found, nullptr);
    if (r.x >= 0) { EXPECT_NEAR(found->x, r.x, 1e-6); }
    EXPECT_NEAR(found->y, r.y, 1e-6);
    EXPECT_EQ(found->font.bold, r.bold);
  }

  // Once on a bitmap: the box outline is black, the cut behind the caption white.
  ui::BitmapTarget bitmap(800, 600);
  inputs::PrintDataBox(bitmap, *state_, window_->Panels().dataBox->PageTexts());
  const double bw = 12000 / 2.04, bh = 9000 / 2.09;
  const QImage& image = bitmap.Image();
  auto pixel = [&](double ux, double uy) {
    return image.pixel(static_cast<int>(bitmap.ToDeviceX(ux)),
                       static_cast<int>(bitmap.ToDeviceY(uy))) & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(0, bh / 2), 0u);         // left edge
  EXPECT_EQ(pixel(bw / 2, 0), 0u);         // bottom edge
  EXPECT_EQ(pixel(bw * 0.8, bh), 0u);      // top edge right of the caption
  EXPECT_EQ(pixel(bw * 0.1 - 330, bh), 0xFFFFFFu);  // the cut, just before the caption
  shots::KavroShot("data_box_page.png", bitmap.Image());
}

TEST_F(RunCommandsTest, DataBoxCrackFields) {
  Prepare();  // ai = 3 mm accepted
  struct Case {
    const char* box;
    const char* typed;
    const char* message;  // empty: accepted
    const char* title;
    const char* shown;    // the box's text afterwards
    double ai, af, ac;    // stored afterwards
  };
  const Case cases[] = {
      {"Crack_aT(0)", "0.002", "", "", "0.002", 0.002, 8, 1},
      {"Crack_aT(0)", "0.001", "Sorry, Data Incorrect! (a < 0.002mm)", "Crack Size", "0.002",
       0.002, 8, 1},
      {"Crack_aT(0)", "8", "Sorry, Data Incorrect! (a >= 8.0mm)", "Crack Size", "0.002", 0.002, 8,
       1},
      {"Crack_aT(0)", "2", "", "", "2.0", 2, 8, 1},
      {"Crack_aT(1)", "6.5", "", "", "6.5", 2, 6.5, 1},
      {"Crack_aT(1)", "2", "", "", "2.0", 2, 2, 1},  // af equal to ai
      {"Crack_aT(1)", "9", "Sorry, Data Incorrect! (a > 8.0mm)", "Crack Size", "8.0", 2, 8, 1},
      {"Crack_aT(1)", "1", "Sorry, Data Incorrect! (af < ai)", "Crack Size", "8.0", 2, 8, 1},
      {"Crack_acT", "0.4", "", "", "0.4", 2, 8, 0.4f},
      {"Crack_acT", "2", "", "", "2.0", 2, 8, 2},
      {"Crack_acT", "2.5", "Sorry, Data Incorrect! (a/c > 2.0)", "Crack Aspect Ratio", "2.0", 2, 8,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    const std::size_t asked = prompter_.asked().size();
    Type(c.box, c.typed);
    if (c.message[0] == '\0') {
      EXPECT_EQ(prompter_.asked().size(), asked);
    } else {
      ASSERT_EQ(prompter_.asked().size(), asked + 1);
      EXPECT_EQ(prompter_.asked().back().text, c.message);
      EXPECT_EQ(prompter_.asked().back().title, c.title);
    }
    EXPECT_EQ(Control<ui::TextBox>(c.box)->Text(), c.shown);
    EXPECT_NEAR(state_->mcs.nominalInitialCrack, c.ai, 1e-6);
    EXPECT_NEAR(state_->crack.finalCrack, c.af, 1e-6);
    EXPECT_NEAR(state_->mcs.nominalFinalCrack, c.af, 1e-6);
    EXPECT_NEAR(state_->mcs.nominalInitialAspectRatio, c.ac, 1e-6);
    // Leave the box for a neutral place before the next case.
    Control<QWidget>("pic_DBox")->setFocus();
    QApplication::processEvents();
  }
}

TEST_F(RunCommandsTest, DataBoxFinalLifeField) {
  Prepare();
  state_->problem.finalLifeMode = 1;
  window_->Panels().dataBox->ShowDataBox();
  EXPECT_EQ(Caption("Crack_a(1)"), "Final Life:       Nf  [cyc] =  ");
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "1.0E+5");
  struct Case {
    const char* typed;
    const char* message;  // empty: accepted
    const char* shown;
    std::int32_t life;
  };
  const Case cases[] = {
      {"2500000", "", "2.5E+6", 2500000},
      {"0.5", "Sorry, Data Incorrect! (Nf < 1)", "1.0E+5", 100000},
      {"7", "", "7.0E+0", 7},
      {"1", "Sorry, Data Incorrect! ", "1.0E+5", 100000},
      {"1E+30", "Sorry, Data Incorrect! (Nf > 1.0E+29)", "1.0E+5", 100000},
      {"2000", "", "2.0E+3", 2000},
      {"3000000000", "Sorry, Data Incorrect! ", "2.0E+3", 2000},  // beyond 32 bits: kept
      {"2.5", "", "2.0E+0", 2},  // halves to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t asked = prompter_.asked().size();
    Type("Crack_aT(1)", c.typed);
    if (c.message[0] == '\0') {
      EXPECT_EQ(prompter_.asked().size(), asked);
    } else {
      ASSERT_EQ(prompter_.asked().size(), asked + 1);
      EXPECT_EQ(prompter_.asked().back().text, c.message);
    }
    EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), c.shown);
    EXPECT_EQ(state_->problem.givenLife, c.life);
    EXPECT_EQ(state_->crack.finalCrack, 8.0);  // the final crack is not touched
    Control<QWidget>("pic_DBox")->setFocus();
    QApplication::processEvents();
  }
}

TEST_F(RunCommandsTest, DataBoxStepFieldOfTheKaDiagram) {
  Prepare();  // ai 3 mm, af 8 mm: the smallest step is 5 / 20000 = 0.00025 mm
  state_->problem.target = engine::target::kKaDiagram;
  state_->crack.kaCrackStep = 0;
  window_->Panels().dataBox->ShowDataBox();
  EXPECT_TRUE(Control("CrackStT")->isVisible());
  EXPECT_EQ(Caption("CrackSt"), "Step:                da  [mm] =  ");
  EXPECT_EQ(Control<ui::TextBox>("CrackStT")->Text(), "0.25");  // (8 - 3) / 20 by default
  struct Case {
    double ai, af;
    const char* typed;
    bool refused;
    float step;
    const char* shown;
  };
  const Case cases[] = {
      {3, 8, "0.5", false, 0.5f, "0.5"},
      // Below the minimum: the minimum, shown through the job's length mask, the one of
      // Settings > Units ("####0.0####": the minimum is no longer shown as 0.0).
      {3, 8, "0.0001", true, 0.00025f, "0.00025"},
      {3, 3, "0.2", false, 0.2f, "0.2"},             // af = ai: any positive step
      {3, 3, "0", false, 0.001f, "0.001"},           // af = ai: 0 becomes 0.001
      {3, 2, "0.4", true, 0.001f, "0.001"},          // af below ai: refused, kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    state_->mcs.nominalInitialCrack = c.ai;
    state_->crack.finalCrack = c.af;
    const std::size_t asked = prompter_.asked().size();
    Type("CrackStT", c.typed);
    ASSERT_EQ(prompter_.asked().size(), asked + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!");
      EXPECT_EQ(prompter_.asked().back().title, "Crack Size Step");
    }
    EXPECT_FLOAT_EQ(state_->crack.kaCrackStep, c.step);
    EXPECT_EQ(Control<ui::TextBox>("CrackStT")->Text(), c.shown);
    Control<QWidget>("pic_DBox")->setFocus();
    QApplication::processEvents();
  }
}

TEST_F(RunCommandsTest, TitleBoxesUpDownAndEmptyTitle) {
  Prepare();
  auto* subject = Control<ui::TextBox>("Subjt");
  subject->setFocus();
  QApplication::processEvents();
  QTest::keyClick(subject, Qt::Key_Up);  // nothing
  EXPECT_TRUE(subject->hasFocus());
  QTest::keyClick(subject, Qt::Key_Down);  // as a click on "Loading Data:"
  EXPECT_TRUE(Control("Loadt")->hasFocus());
  QTest::keyClick(Control("Loadt"), Qt::Key_Down);
  EXPECT_TRUE(Control("Materialt")->hasFocus());
  QTest::keyClick(Control("Materialt"), Qt::Key_Down);  // crack growth: the initial crack
  EXPECT_TRUE(Control("Crack_aT(0)")->hasFocus());
  // An empty subject beeps and the old one comes back; a subject of blanks is stored.
  const std::size_t beeps = prompter_.beeps();
  subject->setFocus();
  QApplication::processEvents();
  subject->selectAll();
  QTest::keyClick(subject, Qt::Key_Backspace);
  EXPECT_EQ(subject->Text(), "");
  QTest::keyClick(subject, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_EQ(state_->dataBox.subject, "Example: surface crack in a 10 mm plate");
  EXPECT_EQ(subject->Text(), "Example: surface crack in a 10 mm plate");
  Type("Subjt", "   ");
  EXPECT_EQ(state_->dataBox.subject, "   ");
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
TEST_F(RunCommandsTest, Screenshots) {
  const char* dir = std::getenv("KAVRO_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "KAVRO_SHOT_DIR not set";
  Prepare();
  ClickDuringRun("cmd_CRpause");
  Click("mnu_calculate");
  window_->grab().save(QString::fromStdString(std::string(dir) + "/kavro_run_paused.png"));
  ClickButton("cmd_CRpause");
  window_->grab().save(QString::fromStdString(std::string(dir) + "/kavro_run_result.png"));
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace kavro::shell
