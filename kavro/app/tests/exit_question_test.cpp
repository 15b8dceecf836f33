// File > Exit and the main window's close box with a problem that differs from the job last
// saved, opened or started with: the program asks before it drops the problem (save, leave
// without saving, or stay), and ends only when the answer lets it. Every step runs inside
// QApplication::exec with Qt's ending at the last closed window switched off, so the program is
// seen to end itself.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/warranty/warranty_dialog.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/loading/job_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/exec_steps.h"

namespace kavro::app {
namespace {

using platform::ui::testing::EndsTheProgram;

class ExitQuestionTest : public WiredMainTest {
 protected:
  // The example job opened through File > Open.
  void OpenExampleJob() {
    ThroughFileDialog(main_->menus().Find("mnu_start", 0),
                      fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs");
    ExpectNoQuestion();
  }
  // The example job opened, its problem confirmed and the input windows shown.
  void OpenExampleJobWithInputWindows() {
    OpenExampleJob();
    Menu("mnu_target");
    Press("cmd_analysis_done");
    if (main_->menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_dN")->isVisible());
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    ExpectNoQuestion();
  }
  // The opened example job with 300 MPa typed into the loading window's amplitude box.
  void ChangeTheAmplitude() {
    ASSERT_NO_FATAL_FAILURE(OpenExampleJobWithInputWindows());
    ASSERT_TRUE(Control("SSmaxt(0)")->isVisible());
    Type("SSmaxt(0)", "300");
    ExpectNoQuestion();
    // The example's amplitude of 50 MPa (a range of 100) is now 300 (a range of 600).
    ASSERT_EQ(state_->loading.rangeHigh, 600.0f);
  }
  // A fresh start as the desktop starts it: the warranty dialog accepted, the Analysis Options up.
  void StartAndAcceptTheWarranty() {
    StartOnScreen(12500, 9375, /*warranty=*/true);
    common::warranty::WarrantyDialog* warranty = main_->Warranty();
    ASSERT_NE(warranty, nullptr);
    ASSERT_TRUE(warranty->isVisible());
    QTest::mouseClick(warranty->findChild<ui::CommandButton*>("Dialog_OKButton"), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Control("frm_analysis")->isVisible());
  }
  bool Exit() {
    return EndsTheProgram([this] { Trigger(main_->menus().Find("mnu_start", 2)); });
  }
  // The exit questions asked since the last step acknowledged its questions.
  int LeaveQuestions() {
    int n = 0;
    for (std::size_t i = acknowledged_; i < prompter_.asked().size(); ++i) {
      const rt::Question& q = prompter_.asked()[i];
      if (q.title != rt::kLeaveTitle) continue;
      EXPECT_EQ(q.text, "The problem has changed since it was last saved. Save it before leaving?");
      EXPECT_EQ(q.buttons, rt::Buttons::YesNoCancel);
      EXPECT_EQ(q.defaultButton, 1);
      ++n;
    }
    acknowledged_ = prompter_.asked().size();
    return n;
  }
};

TEST_F(ExitQuestionTest, TheProblemStartedWithEndsWithoutAQuestion) {
  EXPECT_TRUE(Exit());
  ExpectNoQuestion();
}

TEST_F(ExitQuestionTest, AnOpenedJobLeftAsItWasEndsWithoutAQuestion) {
  ASSERT_NO_FATAL_FAILURE(OpenExampleJob());
  EXPECT_TRUE(Exit());
  ExpectNoQuestion();
}

// Cancel, and Yes with the save dialog cancelled, keep the program and the typed value; Yes
// with a file chosen writes the changed job there and ends; the close box asks as Exit does.
TEST_F(ExitQuestionTest, AChangedProblemIsSavedOrKeptAsTheAnswerSays) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());

  prompter_.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(Exit());
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(state_->loading.rangeHigh, 600.0f);

  prompter_.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(EndsTheProgram([this] { main_->close(); }));
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(main_->isVisible());

  prompter_.AddAnswer(rt::Answer::Yes);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::Cancel());
    EXPECT_FALSE(Exit());
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(main_->isVisible());

  const fs::path job = folder_ / "changed.prs";
  prompter_.AddAnswer(rt::Answer::Yes);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(job.string()));
    EXPECT_TRUE(Exit());
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(LeaveQuestions(), 1);
  ExpectNoQuestion();
  ASSERT_TRUE(fs::exists(job));
  State saved;
  loading::ReadJobFile(job, saved);
  EXPECT_EQ(saved.loading.rangeHigh, 600.0f);
}

TEST_F(ExitQuestionTest, AChangedProblemLeftWithoutSavingEnds) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());
  prompter_.AddAnswer(rt::Answer::No);
  EXPECT_TRUE(EndsTheProgram([this] { main_->close(); }));
  EXPECT_EQ(LeaveQuestions(), 1);
  ExpectNoQuestion();
  EXPECT_FALSE(main_->isVisible());
}

// A job saved after the change is the one Exit compares with: no question.
TEST_F(ExitQuestionTest, AChangedProblemSavedThroughTheFileMenuEndsWithoutAQuestion) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());
  ThroughFileDialog(main_->menus().Find("mnu_start", 1), folder_ / "saved.prs");
  EXPECT_TRUE(Exit());
  ExpectNoQuestion();
}

// The options the Analysis Options panel offers at the start, confirmed untouched by Next or OK,
// leave the problem the one started with: neither Exit nor File > Open asks to save it. An
// option changed in the panel is a change of the problem.
TEST_F(ExitQuestionTest, TheStartOptionsConfirmedAsOfferedAreNoChange) {
  const struct Row {
    const char* what;
    const char* confirm;  // the panel's button
    const char* changed;  // an option clicked in the panel first, or none
    bool exitOrOpen;      // Exit (else File > Open)
  } rows[] = {
      {"Next, Exit", "cmd_analysis_next", nullptr, true},
      {"Next, File > Open", "cmd_analysis_next", nullptr, false},
      {"OK, Exit", "cmd_analysis_done", nullptr, true},
      {"probabilistic, Next, Exit", "cmd_analysis_next", "chk_probabil(1)", true},
      {"critical crack, OK, File > Open", "cmd_analysis_done", "chk_crit_crack", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(StartAndAcceptTheWarranty());
    acknowledged_ = prompter_.asked().size();
    if (row.changed != nullptr) ClickOn(row.changed);
    Press(row.confirm);
    ExpectNoQuestion();
    const bool changed = row.changed != nullptr;
    if (changed) prompter_.AddAnswer(rt::Answer::Cancel);
    // A file dialog, if one comes, is cancelled: the save a wrong question's default Yes
    // offers, or the job File > Open offers.
    ui::ModalCloser closer;
    closer.Expect(ui::Cancel());
    if (row.exitOrOpen) {
      EXPECT_EQ(Exit(), !changed) << "the program ended";
      EXPECT_EQ(LeaveQuestions(), changed ? 1 : 0) << "asked to save before leaving";
    } else {
      Trigger(main_->menus().Find("mnu_start", 0));
      const auto& asked = prompter_.asked();
      const std::size_t questions = asked.size() - acknowledged_;
      EXPECT_EQ(questions, changed ? 1u : 0u) << "asked to save before opening another job";
      if (questions > 0) {
        EXPECT_EQ(asked.back().text, rt::kLeaveText);
      }
      EXPECT_EQ(closer.pending(), changed ? 1u : 0u) << "the job file dialog";
      acknowledged_ = asked.size();
    }
    ExpectNoQuestion();
  }
}

}  // namespace
}  // namespace kavro::app
