// File > Exit and the main window's close box with a problem that differs from the job last
// saved, opened or started with: the program asks before it drops the problem (save, leave
// without saving, or stay), and ends only when the answer lets it. Every step runs inside
// QApplication::exec with Qt's ending at the last closed window switched off, so the program is
// seen to end itself.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/exec_steps.h"
#include "tiven/databases/job_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;
using platform::ui::testing::EndsTheProgram;

class ExitQuestionTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_exit_", true);
    CopyExamples();
  }
  void StartProgram() { StartWithWarrantyAccepted(); }
  // The start problem confirmed and 300 MPa typed into the amplitude box of the loading window.
  void ChangeTheAmplitude() {
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_Spectr")->isVisible());
    Click("SSmax(0)");
    TypeIntoBox(Control<pui::TextBox>("SSmaxt(0)"), "300");
    ASSERT_TRUE(prompter().asked().empty());
    // An amplitude of 300 MPa about the mean: a range of 600 MPa.
    ASSERT_EQ(state().loading.rangeMax, 600.0f);
  }
  void FileDialogMenu(int index, const fs::path& path) {
    FileDialogMenu(window().menus().Find("mnu_start", index), path);
  }
  void FileDialogMenu(pui::MenuItem* item, const fs::path& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path.string()));
    Menu(item, item->objectName().toStdString());
    EXPECT_EQ(closer.pending(), 0u);
  }
  // The example Monte Carlo job opened by File > Open.
  void OpenMonteCarloExample() {
    if (Visible("frm_analysis")) Click("cmd_analysis_cancel");
    FileDialogMenu(0, folder_ / "notch_s355_mcs.ins");
    ASSERT_EQ(state().problem.runKind, 2) << "a probabilistic job";
  }
  // Calculate of the opened Monte Carlo job: its options panel taken as it comes, the run to
  // its end and its results page.
  void CalculateMonteCarlo() {
    Menu("mnu_calculate");
    ASSERT_TRUE(Visible("Frm_MCS_opt"));
    Click("cmd_MCS_opt(0)");
    ClickShow("Cmd_Cont");  // the run's last look, then its results page
    ASSERT_EQ(state().ui.secondaryMode, 5) << "the Monte Carlo results page";
  }
  // Control Output "to File ...", OK with the file control.txt of the work folder: the run
  // starts.
  void ControlOutputToFileRun() {
    Menu("mnu_CO");
    ASSERT_TRUE(Visible("frm_CO"));
    Click("chk_CO_File");
    {
      pui::ModalCloser closer;
      closer.Expect(pui::AcceptFile((folder_ / "control.txt").string()));
      Click("cmd_CO_OK");
      EXPECT_EQ(closer.pending(), 0u);
    }
  }
  // Whether Exit asks to save: the question, when it comes, answered Cancel (the program
  // stays); a file dialog, when one comes, cancelled. Any other question fails the test.
  bool ExitAsks() {
    prompter().AddAnswer(rt::Answer::Cancel);
    pui::ModalCloser closer;
    closer.Expect(pui::Cancel());
    const bool ended = Exit();
    const int questions = LeaveQuestions();
    EXPECT_EQ(ended, questions == 0);
    return questions > 0;
  }
  bool Exit() {
    return EndsTheProgram([this] { Menu(window().menus().Find("mnu_start", 2), "mnu_start(2)"); });
  }
  // The exit questions asked since the last call; any other question fails the test.
  int LeaveQuestions() {
    int n = 0;
    for (std::size_t i = seen_; i < prompter().asked().size(); ++i) {
      const rt::Question& q = prompter().asked()[i];
      EXPECT_EQ(q.title, "Exit") << q.text;
      EXPECT_EQ(q.text, "The problem has changed since it was last saved. Save it before leaving?");
      EXPECT_EQ(q.buttons, rt::Buttons::YesNoCancel);
      EXPECT_EQ(q.defaultButton, 1);
      ++n;
    }
    seen_ = prompter().asked().size();
    return n;
  }
  std::size_t seen_ = 0;
};

TEST_F(ExitQuestionTest, TheProblemStartedWithEndsWithoutAQuestion) {
  StartProgram();
  EXPECT_TRUE(Exit());
  EXPECT_EQ(LeaveQuestions(), 0);
}

// Cancel, and Yes with the save dialog cancelled, keep the program and the typed value; Yes
// with a file chosen writes the changed job there and ends; the close box asks as Exit does.
TEST_F(ExitQuestionTest, AChangedProblemIsSavedOrKeptAsTheAnswerSays) {
  StartProgram();
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());

  prompter().AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(Exit());
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(state().loading.rangeMax, 600.0f);

  prompter().AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(EndsTheProgram([this] { window().close(); }));
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(window().isVisible());

  prompter().AddAnswer(rt::Answer::Yes);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::Cancel());
    EXPECT_FALSE(Exit());
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_TRUE(window().isVisible());

  const fs::path job = folder_ / "changed.ins";
  prompter().AddAnswer(rt::Answer::Yes);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job.string()));
    EXPECT_TRUE(Exit());
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(LeaveQuestions(), 1);
  ASSERT_TRUE(fs::exists(job));
  State saved;
  databases::ReadJobFile(job, saved);
  EXPECT_EQ(saved.loading.rangeMax, 600.0f);
}

TEST_F(ExitQuestionTest, AChangedProblemLeftWithoutSavingEnds) {
  StartProgram();
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());
  prompter().AddAnswer(rt::Answer::No);
  EXPECT_TRUE(EndsTheProgram([this] { window().close(); }));
  EXPECT_EQ(LeaveQuestions(), 1);
  EXPECT_FALSE(window().isVisible());
}

// A job saved after the change, or opened, is the one Exit compares with: no question.
TEST_F(ExitQuestionTest, ASavedOrOpenedJobEndsWithoutAQuestion) {
  StartProgram();
  ASSERT_NO_FATAL_FAILURE(ChangeTheAmplitude());
  const fs::path job = folder_ / "saved.ins";
  FileDialogMenu(1, job);
  EXPECT_TRUE(Exit());
  EXPECT_EQ(LeaveQuestions(), 0);

  StartProgram();
  Click("cmd_analysis_cancel");
  FileDialogMenu(0, job);
  ASSERT_EQ(state().loading.rangeMax, 600.0f);
  EXPECT_TRUE(Exit());
  EXPECT_EQ(LeaveQuestions(), 0);
}

// What the program rewrites by itself leaves the problem the one started with or opened, and
// Exit asks nothing: the Analysis Options confirmed as they were offered, a results file
// opened, the unchanged example Monte Carlo job calculated. A change the user made still asks.
TEST_F(ExitQuestionTest, WhatTheProgramRewritesByItselfIsNoChange) {
  const struct Row {
    const char* what;
    bool changed;
    std::function<void()> steps;
  } rows[] = {
      {"Analysis Options: OK as offered", false,
       [this] { Click("cmd_analysis_done"); }},
      {"Analysis Options: Next as offered", false,
       [this] { Click("Cmd_analysis_Next"); }},
      {"Analysis Options: another mean-stress model, OK", true,
       [this] {
         Click("chk_Topper");
         Click("cmd_analysis_done");
       }},
      {"Monte Carlo job opened, results file opened", false,
       [this] {
         OpenMonteCarloExample();
         const fs::path file = folder_ / "run.pin";
         fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res", file);
         FileDialogMenu(window().menus().Item("mnu_MCSres_O"), file);
         ASSERT_TRUE(Show().isVisible()) << "the results page";
       }},
      {"Monte Carlo job opened and calculated", false,
       [this] {
         OpenMonteCarloExample();
         CalculateMonteCarlo();
       }},
      {"Analysis Options cancelled, Results > Show Last of the last run's file, Back", false,
       [this] {
         Click("cmd_analysis_cancel");
         fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res",
                       folder_ / "zp2pl.res", fs::copy_options::overwrite_existing);
         Menu("mnu_MCSres_L");
         ASSERT_TRUE(Show().isVisible()) << "the results page";
         ShowMenu("mnu_back");
         ASSERT_FALSE(Show().isVisible());
       }},
      {"Example job opened, calculated with Control Output to File", false,
       [this] {
         Click("cmd_analysis_cancel");
         FileDialogMenu(0, folder_ / "notch_s355.ins");
         ASSERT_EQ(state().problem.runKind, 1) << "a deterministic job";
         ControlOutputToFileRun();
         ClickShow("Cmd_Cont");
         ASSERT_TRUE(Control("Result")->isVisible());
         ASSERT_TRUE(fs::exists(folder_ / "control.txt"));
       }},
      {"Show Last of the last run's file, Back, then the amplitude typed", true,
       [this] {
         Click("cmd_analysis_cancel");
         fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res",
                       folder_ / "zp2pl.res", fs::copy_options::overwrite_existing);
         Menu("mnu_MCSres_L");
         ASSERT_TRUE(Show().isVisible()) << "the results page";
         ShowMenu("mnu_back");
         Menu("mnu_target");
         ChangeTheAmplitude();
       }},
      {"Monte Carlo job opened, amplitude typed, calculated", true,
       [this] {
         OpenMonteCarloExample();
         Click("SSmax(0)");
         TypeIntoBox(Control<pui::TextBox>("SSmaxt(0)"), "300");
         CalculateMonteCarlo();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartProgram();
    seen_ = 0;
    ASSERT_NO_FATAL_FAILURE(row.steps());
    // The messages of the steps themselves (a run's report) are not the question.
    for (const rt::Question& q : prompter().asked()) EXPECT_NE(q.text, rt::kLeaveText);
    seen_ = prompter().asked().size();
    EXPECT_EQ(ExitAsks(), row.changed);
  }
}

}  // namespace
}  // namespace tiven::app
