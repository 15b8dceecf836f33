// File > Open through the composed program: whatever loading the windows showed before, the
// loading window afterwards shows the loading of the opened job (its window, its boxes and their
// values), and Calculate gives the life the job gave when it was saved.
//
// Three jobs are saved first, one per loading kind: a constant amplitude of 150 MPa about a mean
// of 100 MPa typed into the loading window, record 1 of the example loading database (a block
// spectrum) and record 2 (a history of -20 to 130 MPa). Each is then opened in a fresh program
// that shows each of the three loadings.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;
namespace lk = engine::loading_kind;

class OpenedJobLoadingTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_opened_job_loading_", true);
    CopyExamples();
  }

  // A fresh program, its warranty accepted, with the loading of `kind` on show in the input
  // windows: the constant amplitude typed, or the database record of the kind selected.
  void StartShowing(std::int16_t kind) {
    StartWithWarrantyAccepted();
    if (kind == lk::kConstant) {
      Click("cmd_analysis_done");
      if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
      ASSERT_TRUE(Visible("frm_Spectr"));
      Click("SSmax(0)");
      TypeIntoBox(Control<pui::TextBox>("SSmaxt(0)"), "150");
      TypeIntoBox(Control<pui::TextBox>("SSmeant"), "100");
      ASSERT_FLOAT_EQ(state().sequence.smax, 250.0f);
      ASSERT_FLOAT_EQ(state().sequence.smin, -50.0f);
      return;
    }
    Click(kind == lk::kHistory ? "chk_history" : "chk_spectrum");
    Click("cmd_analysis_done");
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    ASSERT_EQ(state().loadingDatabase.recordCount, 3);
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Visible("frm_Load_Dbase"));
    if (kind == lk::kHistory) Click("Cmd_Load_Db_Next");
    Click("Cmd_Load_Db_OK");
    ASSERT_EQ(state().loading.record, kind == lk::kHistory ? 2 : 1);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible(kind == lk::kHistory ? "frm_Hist" : "frm_Spectr"));
  }

  void FileDialogMenu(int index, const std::string& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path));
    Menu(window().menus().Find("mnu_start", index), "mnu_start");
    EXPECT_EQ(closer.pending(), 0u);
  }

  // Run > Calculate and Continue: the caption of the result label.
  std::string CalculateAndContinue() {
    Menu("mnu_calculate");
    EXPECT_TRUE(Show().isVisible());
    QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(window().isVisible());
    return Control<pui::Label>("Result")->Caption();
  }

  // What the loading window of `kind` shows: its frame alone among the three loading frames,
  // and for a constant amplitude the amplitude and mean boxes with the job's values.
  void ExpectLoadingWindowOf(std::int16_t kind) {
    EXPECT_EQ(Visible("frm_Hist"), kind == lk::kHistory);
    EXPECT_EQ(Visible("frm_Spectr"), kind != lk::kHistory);
    EXPECT_FALSE(Visible("frm_Distr"));
    if (kind == lk::kConstant) {
      auto* amplitude = Control<pui::TextBox>("SSmaxt(0)");
      auto* mean = Control<pui::TextBox>("SSmeant");
      EXPECT_TRUE(amplitude->isVisible());
      EXPECT_TRUE(mean->isVisible());
      EXPECT_EQ(amplitude->Text(), "150.0");
      EXPECT_EQ(mean->Text(), "100.0");
      EXPECT_NE(Control<pui::Label>("SSmean")->Caption().find("Mean"), std::string::npos);
    } else if (kind == lk::kSpectrum) {
      // The spectrum's largest range, 200 MPa, as its amplitude about the mean.
      EXPECT_EQ(Control<pui::TextBox>("SSmaxt(0)")->Text(), "100.0");
    }
  }
};

TEST_F(OpenedJobLoadingTest, OpenedJobShowsItsOwnLoadingWhateverWasShownBefore) {
  const std::map<std::int16_t, const char*> names{
      {lk::kHistory, "history"}, {lk::kSpectrum, "spectrum"}, {lk::kConstant, "constant"}};
  std::map<std::int16_t, std::string> jobs, lives;
  for (const auto& [kind, name] : names) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(StartShowing(kind));
    lives[kind] = CalculateAndContinue();
    ASSERT_NE(lives[kind].find("Fatigue life:"), std::string::npos) << lives[kind];
    jobs[kind] = (folder_ / (std::string(name) + ".ins")).string();
    FileDialogMenu(1, jobs[kind]);
    ASSERT_TRUE(std::filesystem::exists(jobs[kind]));
  }
  // The three loadings give three lives: each comparison below tells them apart.
  ASSERT_NE(lives[lk::kHistory], lives[lk::kSpectrum]);
  ASSERT_NE(lives[lk::kHistory], lives[lk::kConstant]);
  ASSERT_NE(lives[lk::kSpectrum], lives[lk::kConstant]);

  for (const auto& [before, beforeName] : names) {
    for (const auto& [after, afterName] : names) {
      SCOPED_TRACE(std::string(beforeName) + " on show, " + afterName + " job opened");
      ASSERT_NO_FATAL_FAILURE(StartShowing(before));
      // The loading chosen on screen is a change: Open asks first, and it is not kept.
      prompter().AddAnswer(platform::runtime::Answer::No);
      FileDialogMenu(0, jobs[after]);
      ASSERT_EQ(state().problem.loadingKind, after);
      ExpectLoadingWindowOf(after);
      EXPECT_EQ(CalculateAndContinue(), lives[after]);
      // Calculate shows the loading it used: the same window still.
      ExpectLoadingWindowOf(after);
    }
  }
}

}  // namespace
}  // namespace tiven
