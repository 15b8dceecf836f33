// tiven as main() composes it, driven through its windows: every hook of the composition set;
// "&Test Data" of the material database opens the editor and leaves the results page its own
// right-click menu; "&Next / Run" of the Analysis Options walks to the check step and into the
// run; a changed input (Kt, an amplitude, the options, a material constant, the loading record)
// takes the life shown off the screen; the random-variable panel's Cancel goes with the panel;
// "New" of Data Services comes back once a material database is read; a password file that is
// not taken is named at start-up.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "tiven/app/tests/built_in_password.h"
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/databases/database_password.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class ProgramWindowsTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_program_windows_", false);
    ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), true));
    CopyExamples();
  }

  // The Analysis Options as the user ticks them, then OK.
  void DefineProblem(std::initializer_list<const char*> options) {
    Menu("mnu_target");
    ASSERT_TRUE(Visible("frm_analysis"));
    for (const char* option : options) Click(option);
    Click("cmd_analysis_done");
  }
  // Run > Calculate, then Continue in the analysis window: the main window with the life.
  void CalculateAndContinue() {
    Menu("mnu_calculate");
    ASSERT_TRUE(Show().isVisible());
    QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(window_->isVisible());
    ASSERT_TRUE(Visible("Result"));
  }
  // The material database of the work folder, opened for editing behind the password.
  void EditMaterialDatabase() {
    DefineProblem({"chk_single", "chk_load", "chk_constant"});
    ASSERT_NO_FATAL_FAILURE(OpenMaterialDatabaseToEdit(testing::BuiltInPassword()));
    ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  }
};

// The input rows of the data box and of the cyclic-curve window carry "Arial" at 8 pt on the
// design screen (12500 x 9375 twips, font factor 1): Liberation Sans, 10.67 px at 96 dpi shown
// as 11; a label is as large as its caption in that font. The S-N window's caption is 9 pt, 12 px.
TEST_F(ProgramWindowsTest, InputRowsShowTheFontsTheirWindowsGive) {
  struct Case {
    const char* name;
    int pixels;
    bool autosized;
  };
  for (const Case& c : {Case{"DTFf(0)", 11, true}, Case{"DTFft(0)", 11, false},
                        Case{"SCF(0)", 11, true}, Case{"CycE", 11, true},
                        Case{"CycEt", 11, false}, Case{"frm_SN", 12, false}}) {
    QWidget* w = Control(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->font().family().toStdString(), "Liberation Sans") << c.name;
    EXPECT_EQ(w->font().pixelSize(), c.pixels) << c.name;
    EXPECT_FALSE(w->font().bold()) << c.name;
    if (c.autosized) {
      EXPECT_EQ(w->size(), w->sizeHint()) << c.name;
    }
  }
}

// "&Test Data" of a stored set opens the editor (the program once ended here: the results page
// had made the display pop-up without the editor's zooms). Its right click offers the zooms;
// the results page, opened afterwards from a stored file, still pops up its own choices on the
// same picture.
TEST_F(ProgramWindowsTest, TestDataOpensTheEditorAndTheResultsPageKeepsItsPopUp) {
  ASSERT_NO_FATAL_FAILURE(EditMaterialDatabase());
  Click("Text2(0)");  // S355-UML, whose test data lie in the work folder
  Click("cmd_fatigue_Db_Test");
  ASSERT_TRUE(Show().isVisible());
  ASSERT_TRUE(ShowControl("frm_diag2")->isVisible());
  EXPECT_EQ(state().testData.count, 8.0f);
  auto* diagram = ShowControl<pui::PictureBox>("pic_diag");
  ASSERT_TRUE(diagram->isVisible());
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Zoom El-Pl Strain-Life"));
    QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(diagram->width() / 2, 40));
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].kind, "QMenu");
    EXPECT_NE(closer.seen()[0].text.find("Zoom El-Pl Strain-Life"), std::string::npos)
        << closer.seen()[0].text;
  }
  EXPECT_EQ(state().testData.chartChoice, 2);
  Click(ShowControl("cmd_CLO_canc"), "cmd_CLO_canc");
  ASSERT_TRUE(window_->isVisible());

  // Results > Monte Carlo > Open File... of a stored run: the page, whose right click offers
  // its own plots and no zoom.
  fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_copy.pin", folder_ / "stored.pin");
  Click("cmd_Fatigue_Db_Cancel");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "stored.pin").string()));
    Menu("mnu_MCSres_O");
  }
  ASSERT_EQ(state().ui.secondaryMode, 5);
  ASSERT_TRUE(diagram->isVisible());
  state().simulation.plotChoice = 0;
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Probab.Plot: Log-norm"));
    QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(diagram->width() / 2, 40));
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text.find("Zoom"), std::string::npos) << closer.seen()[0].text;
    EXPECT_NE(closer.seen()[0].text.find("Life Distribution"), std::string::npos)
        << closer.seen()[0].text;
  }
  EXPECT_EQ(state().simulation.plotChoice, 1);
}

// "&Next / Run" walks the wizard: with the input complete it shows the input windows for the
// check (it once stopped at the bare banner), and once they are up it starts the run.
TEST_F(ProgramWindowsTest, NextOfTheAnalysisOptionsGoesToTheCheckAndIntoTheRun) {
  Menu("mnu_target");
  ASSERT_TRUE(Visible("frm_analysis"));
  for (const char* option : {"chk_single", "chk_load", "chk_constant"}) Click(option);
  Click("Cmd_analysis_Next");
  EXPECT_FALSE(Visible("frm_analysis"));
  EXPECT_TRUE(Visible("frm_SN"));
  EXPECT_TRUE(Visible("frm_DBox"));
  EXPECT_FALSE(Show().isVisible());
  Menu("mnu_target");
  Click("Cmd_analysis_Next");
  EXPECT_TRUE(Show().isVisible()) << "the run did not start";
  EXPECT_TRUE(window_->Panels().runCommands->RunActive());
}

// Each change of an input takes the life shown off the screen: Kt, the amplitude, the
// Analysis Options, a material constant.
TEST_F(ProgramWindowsTest, AChangedInputClearsTheLifeShown) {
  // A constant amplitude; the start-up amplitude is worked into a finite life only once typed,
  // so it is typed first (what the life is does not matter here, only that it is shown).
  DefineProblem({"chk_single", "chk_load", "chk_constant"});
  Menu("mnu_calculations");
  ASSERT_TRUE(Visible("frm_DBox"));
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"Kt", [&] { TypeInDataBox("SCF(0)", "SCFt(0)", "2.2"); }},
      {"amplitude", [&] { TypeInDataBox("SSmax(0)", "SSmaxt(0)", "180"); }},
      {"options", [&] { DefineProblem({"chk_Neuber"}); }},
      {"material", [&] { TypeInDataBox("CycE", "CycEt", "210000"); }},
  };
  TypeInDataBox("SSmax(0)", "SSmaxt(0)", "200");
  TypeInDataBox("SCF(0)", "SCFt(0)", "2.5");
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_NO_FATAL_FAILURE(CalculateAndContinue());
    change.make();
    EXPECT_FALSE(Visible("Result")) << change.what << " left the life on screen";
  }
}

// A loading record chosen again from the loading database takes the life of the last one off
// the screen.
TEST_F(ProgramWindowsTest, ALoadingRecordChosenAgainClearsTheLifeShown) {
  DefineProblem({"chk_single", "chk_load", "chk_spectrum"});
  auto chooseRecord = [&](bool read) {
    Menu("mnu_loading");
    ASSERT_TRUE(Visible("frm_data_serv"));
    if (read) {
      Click("chk_Read_Dbase");
      Click("cmd_data_do");
      ASSERT_EQ(state().loadingDatabase.recordCount, 3);
    }
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Visible("frm_Load_Dbase"));
    Click("Cmd_Load_Db_OK");
    ASSERT_EQ(state().loading.record, 1);
  };
  ASSERT_NO_FATAL_FAILURE(chooseRecord(true));
  Menu("mnu_calculations");
  ASSERT_NO_FATAL_FAILURE(CalculateAndContinue());
  ASSERT_NO_FATAL_FAILURE(chooseRecord(false));
  EXPECT_FALSE(Visible("Result")) << "the life of the last record stayed on screen";
}

// Data Services of an empty material database ticks "New" and disables it; once a database
// with batches is read, "New" is enabled and unticked again, so that a new database can be
// begun over the one read.
TEST_F(ProgramWindowsTest, NewComesBackOnceAMaterialDatabaseIsRead) {
  DefineProblem({"chk_single", "chk_load", "chk_constant"});
  Menu("mnu_fatigue");
  ASSERT_TRUE(Visible("frm_data_serv"));
  auto* fresh = Control<pui::CheckBox>("chk_new_Dbase");
  EXPECT_EQ(fresh->Value(), 1);
  EXPECT_FALSE(fresh->isEnabled());
  Click("chk_Read_Dbase");
  Click("cmd_data_do");
  ASSERT_EQ(state().materialDatabase.batchCount, 1);
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  EXPECT_TRUE(fresh->isEnabled());
  EXPECT_EQ(fresh->Value(), 0);
  // The user can tick it now: the database read has no unsaved edits, so nothing is asked.
  const std::size_t asked = prompter().asked().size();
  Click("chk_new_Dbase");
  EXPECT_EQ(fresh->Value(), 1);
  EXPECT_EQ(prompter().asked().size(), asked);
}

// A password file in the start folder that is not taken is named at start-up with the reason,
// and the built-in password stays in force; a sound one is taken without a word.
TEST_F(ProgramWindowsTest, ARefusedPasswordFileIsNamedAndTheBuiltInPasswordStays) {
  const fs::path file = folder_ / databases::kPasswordSettingFileName;
  auto passwordMessages = [&] {
    std::vector<rt::Question> found;
    for (const rt::Question& q : prompter().asked()) {
      if (q.title == databases::kPasswordSettingTitle) found.push_back(q);
    }
    return found;
  };
  databases::WritePasswordSetting(
      file, databases::MakePasswordRecord("Kerf-Lathe-42", std::vector<std::uint8_t>(16, 7), 2000));
  ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), true));
  EXPECT_TRUE(passwordMessages().empty());

  // Two million iterations: more than one check may take.
  {
    std::ofstream out(file, std::ios::binary);
    out << "\"pbkdf2-sha256$2000000$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29\"\r\n";
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), true));
  const std::vector<rt::Question> told = passwordMessages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "The password file " + file.string() +
                              " is not used: it asks for 2000000 iterations; a record may ask "
                              "for 1000 to 1000000 iterations.\nThe built-in password stays in "
                              "force.");
  EXPECT_EQ(told[0].icon, rt::Icon::Exclamation);
  EXPECT_TRUE(fs::exists(file));  // the user's file is kept
  ASSERT_NO_FATAL_FAILURE(EditMaterialDatabase());
  EXPECT_TRUE(state().databaseLock.unlocked());
}

// The random-variable panel's Cancel shows only with the panel: not on the analysis window of
// a run, neither before the panel was opened nor after.
TEST_F(ProgramWindowsTest, TheRandomVariableCancelGoesWithItsPanel) {
  DefineProblem({"chk_single", "chk_load", "chk_constant"});
  Menu("mnu_calculations");
  Menu("mnu_calculate");
  ASSERT_TRUE(Show().isVisible());
  EXPECT_FALSE(ShowControl("cmd_cancel")->isVisible());
  QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(window_->isVisible());

  // A probabilistic case: the tag beside Kt opens the panel with its Cancel; OK closes both.
  DefineProblem({"chk_SCF"});
  Click("SCF_distr");
  ASSERT_TRUE(Show().isVisible());
  EXPECT_TRUE(ShowControl("cmd_cancel")->isVisible());
  Click(ShowControl("cmd_ok"), "cmd_ok");
  EXPECT_FALSE(ShowControl("cmd_cancel")->isVisible());
  // Back to deterministic: the analysis window of the next run has no Cancel.
  DefineProblem({"chk_load"});
  if (!window_->menus().Item("mnu_calculate")->Enabled()) Menu("mnu_calculations");
  Menu("mnu_calculate");
  ASSERT_TRUE(Show().isVisible());
  EXPECT_FALSE(ShowControl("cmd_cancel")->isVisible());
  QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());
  EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
}

}  // namespace
}  // namespace tiven::app
