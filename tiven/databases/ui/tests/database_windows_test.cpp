// Data Services, the Material Database panel, its password and the job file, driven as a user
// drives them: a fixed database "tiven.dat" (tests/data, the example as it was: one batch
// "Uniform Material Law" of three sets) is opened from the start folder, browsed, selected,
// edited, saved, and a job written and read back through the File menu.
//
// The example's sets, as the file gives them (E is written divided by 100000):
//   1 S355-UML     E 206000  Sy 331.3  K' 841.5  n' .15  Sf' 765    b -.087  ef' .59       c -.58
//                  (with the test data "S355-UML")
//   2 42CrMo4-UML  E 206000  Sy 649.6  K' 1650   n' .15  Sf' 1500   b -.087  ef' .4532403  c -.58
//   3 7075T6-UML   E 71000   Sy 463.2  K' 917.7  n' .11  Sf' 951.9  b -.095  ef' .35       c -.69
#include <gtest/gtest.h>

#include "platform/runtime/chooser.h"
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "tiven/databases/database_password.h"
#include "tiven/app/program_windows.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/job_file.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/databases/ui/material_database_panel.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/state.h"
#include "tiven/testdata/test_data_file.h"
#include "tiven/testdata/test_data_fits.h"
#include "platform/runtime/format.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace tiven::databases::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

const char* const kPassword = "Quill-Harbour-19";

class DatabaseWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("tiven_database_windows_");
    // The material database as the example was with three sets (tests/data), so that the
    // examples may grow.
    ::common::testing::CopyExamples(TIVEN_MATERIAL_FIXTURE_DIR, folder_, {"tiven.dat"});
    ::common::testing::CopyExamples(TIVEN_EXAMPLES_DIR, folder_, {"S355-UML.lft"});
    // The password of this installation, as its setting file holds it.
    WritePasswordSetting(folder_ / kPasswordSettingFileName,
                         MakePasswordRecord(kPassword, std::vector<std::uint8_t>(16, 5), 1000));
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    windows_ = program_.windows->databases;
    QApplication::setActiveWindow(window_.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    auto* w = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  bool Visible(const std::string& name) { return Control(name)->isVisible(); }
  void Click(const std::string& name) {
    QWidget* w = Control(name);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name;
    ::common::testing::ClickAt(w, 4);
    QApplication::processEvents();
  }
  void MaterialDataMenu() {
    pui::MenuItem* item = window_->menus().Item("mnu_fatigue");
    pui::EnableControl(*item);
    ::common::testing::Choose(item);
    QApplication::processEvents();
  }
  // Analysis > "&Material Data...", then an action and "&OK".
  void Action(const char* option) {
    if (!Visible("frm_data_serv")) MaterialDataMenu();
    Click(option);
    Click("cmd_data_do");
  }
  void OpenDatabase() {
    MaterialDataMenu();
    Action("chk_Read_Dbase");
    ASSERT_EQ(state_.materialDatabase.batchCount, 1);
  }
  void GivePassword(const std::string& typed) {
    ASSERT_TRUE(Visible("frm_Paswd"));
    QTest::keyClicks(Control("txt_passwd"), QString::fromStdString(typed));
    Click("cmd_passwd");
  }
  // Opens the example database and edits it, giving the password.
  void EditDatabase() {
    OpenDatabase();
    Action("chk_Edit_Dbase");
    GivePassword(kPassword);
    ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  }
  // Click into a cell, select what it holds, type, tab out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<pui::TextBox>(name);
    Click(name);
    ::common::testing::TypeOver(box, text);
    QApplication::processEvents();
  }
  std::string Text(const std::string& name) { return Control<pui::TextBox>(name)->Text(); }
  StrainLifeMaterialSet& Set(int s) { return state_.materialDatabase.batches[1].sets[s]; }
  MaterialPanelState& Panel() { return windows_->materials().panel; }

  fs::path folder_;
  State state_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  DatabaseWindows* windows_ = nullptr;
};

// The scatter labels of the panel, used as a user does: in edit mode (the password given) a
// click on Sf' of 42CrMo4-UML (no test data, no scatter, Sf' 1500) opens the random-variable
// panel on scratch slot 7 with a C.O.V. of 0.1; Lognormal and OK put the distribution into the
// set, the tag {L10} beside its column and mark the database changed. The set with test data
// (S355-UML) opens read-only ("E&xit", OK disabled) and is left as it was.
TEST_F(DatabaseWindowsTest, ScatterLabelsGiveASetItsDistributionThroughTheRandomVariablePanel) {
  simulation::ui::RandomVariablePanel* distribution = program_.windows->randomVariables;
  auto settle = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  shell::FormShow& show = window_->Show();
  auto* cancel = show.findChild<pui::CommandButton*>("cmd_cancel");
  auto* ok = show.findChild<pui::CommandButton*>("cmd_ok");
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(ok, nullptr);
  const simulation::NotchRandomVariables& rv = state_.randomVariables;

  EditDatabase();  // the password was asked for
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  Click("Text2(1)");
  ASSERT_EQ(Panel().currentColumn, 1);
  ASSERT_TRUE(Visible("dN_distr(3)"));
  ASSERT_EQ(Set(2).randomSf.distributionType, 0);
  Click("dN_distr(3)");
  settle();
  ASSERT_TRUE(distribution->IsOpen());
  EXPECT_EQ(rv.currentSlot, 7);
  EXPECT_FLOAT_EQ(rv.cov[7], 0.1f);
  EXPECT_EQ(distribution->Caption()->Caption().rfind("Variability of the Fatigue Strength "
                                                     "Coeff.,  Sf': ", 0),
            0u);
  EXPECT_EQ(cancel->Caption(), "&Cancel");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(Visible("frm_data_serv"));
  // Nothing is written while the panel is open.
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  fs::create_directories("/tmp/h-tint2");
  show.grab().save("/tmp/h-tint2/database_scatter_panel.png");
  QTest::mouseClick(distribution->Option(3), Qt::LeftButton);  // Lognormal
  settle();
  QTest::mouseClick(ok, Qt::LeftButton);
  settle();
  EXPECT_FALSE(distribution->IsOpen());
  const MaterialRandomGroup& sf = Set(2).randomSf;
  EXPECT_EQ(sf.distributionType, 2);
  EXPECT_FLOAT_EQ(sf.cov, 0.1f);
  EXPECT_EQ(sf.paramA, rv.a[7]);
  EXPECT_EQ(sf.paramB, rv.b[7]);
  auto* tag = Control<pui::Label>("dN_distr(3)");
  EXPECT_EQ(tag->Caption(), "{L10}");
  // Placed 80 twips (font factor 1) left of the unit label of its row.
  EXPECT_NEAR(pui::Left(tag),
              pui::Left(Control("Label28(1)")) - pui::Width(tag) - 80 * state_.display.fontFactor,
              15);
  EXPECT_EQ(state_.materialDatabase.changed, 1);
  EXPECT_TRUE(Visible("frm_data_serv"));
  EXPECT_TRUE(Visible("frm_Fatigue_Dbase"));
  window_->grab().save("/tmp/h-tint2/database_scatter_tag.png");

  // Cancel keeps what the slot holds and still writes it back: K' of the same set (1650, no
  // scatter) opens on slot 9 with a C.O.V. of 0.1 and the type the slot last held (None); after
  // Cancel the set's K' group holds None with 0.1 and the database counts as changed.
  state_.materialDatabase.changed = 0;
  Click("dN_distr(5)");
  settle();
  ASSERT_TRUE(distribution->IsOpen());
  EXPECT_EQ(rv.currentSlot, 9);
  cancel->Press();
  settle();
  EXPECT_FALSE(distribution->IsOpen());
  EXPECT_EQ(Set(2).randomK.distributionType, 0);
  EXPECT_FLOAT_EQ(Set(2).randomK.cov, 0.1f);
  EXPECT_EQ(Set(2).randomSf.distributionType, 2);  // the other groups as they were
  EXPECT_EQ(state_.materialDatabase.changed, 1);

  // The set with test data: read-only, closed with Exit, left alone.
  state_.materialDatabase.changed = 0;
  Click("Text2(0)");
  ASSERT_EQ(Panel().currentColumn, 0);
  Click("dN_distr(3)");
  settle();
  ASSERT_TRUE(distribution->IsOpen());
  EXPECT_EQ(cancel->Caption(), "E&xit");
  EXPECT_FALSE(ok->isEnabled());
  QTest::mouseClick(distribution->Option(2), Qt::LeftButton);  // Normal, not to be kept
  settle();
  cancel->Press();
  settle();
  EXPECT_FALSE(distribution->IsOpen());
  EXPECT_EQ(Set(1).randomSf.distributionType, 0);
  EXPECT_EQ(state_.materialDatabase.changed, 0);
}

// A material selected from a set that defines a scatter keeps it: the main window's scatter
// labels open the random-variable panel read-only ("E&xit", OK disabled) for each of Sf', ef'
// and K', and closing it changes neither the analysis slot nor the database.
TEST_F(DatabaseWindowsTest, ASelectedSetsScatterIsReadOnlyOnTheMainWindow) {
  simulation::ui::RandomVariablePanel* distribution = program_.windows->randomVariables;
  state_.problem.runKind = engine::run_kind::kProbabilistic;
  OpenDatabase();
  Set(2).randomSf = {2, 0.1f, -0.005f, 0.1f, 0.6f, 1.4f};
  Click("cmd_data_do");  // Browse
  Click("Text5(1)");
  Click("cmd_fatigue_Db_OK");
  ASSERT_EQ(state_.material.selectedSet, 1);
  EXPECT_EQ(Control<pui::Label>("dN_distr(0)")->Caption(), "{L10}");
  shell::FormShow& show = window_->Show();
  auto* cancel = show.findChild<pui::CommandButton*>("cmd_cancel");
  auto* ok = show.findChild<pui::CommandButton*>("cmd_ok");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Control<pui::Label>(pui::ControlName("dN_distr", i))->Click();
    QApplication::processEvents();
    ASSERT_TRUE(distribution->IsOpen());
    EXPECT_EQ(cancel->Caption(), "E&xit");
    EXPECT_FALSE(ok->isEnabled());
    cancel->Press();
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    EXPECT_FALSE(distribution->IsOpen());
  }
  EXPECT_EQ(state_.randomVariables.type[1], 2);
  EXPECT_EQ(state_.materialDatabase.changed, 0);
}

TEST_F(DatabaseWindowsTest, MaterialDataOpensOnAnEmptyDatabaseWithNewTickedAndOpenChosen) {
  MaterialDataMenu();
  EXPECT_TRUE(Visible("frm_data_serv"));
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Material Data");
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Read_Dbase")->Value());
  EXPECT_FALSE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 1);
  EXPECT_FALSE(Control("chk_new_Dbase")->isEnabled());
  EXPECT_TRUE(Control<pui::CommandButton>("cmd_data_cancel")->IsDefault());
  const char* captions[][2] = {{"chk_Input_Dbase", "Browse the Database"},
                               {"chk_Read_Dbase", "Open the Database"},
                               {"chk_Edit_Dbase", "Edit the Database"},
                               {"chk_Save_Dbase", "Save the Database"}};
  for (const auto& c : captions) EXPECT_EQ(Control<pui::OptionButton>(c[0])->Caption(), c[1]);
  shots::TivenShot("data_services.png", window_->grab());
}

TEST_F(DatabaseWindowsTest, BrowseShowsTheBatchAndSelectTakesTheMarkedSet) {
  OpenDatabase();
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  EXPECT_TRUE(Control("chk_Save_Dbase")->isEnabled());
  EXPECT_EQ(state_.materialDatabase.overwriteConfirmed, 1);
  Click("cmd_data_do");  // Browse
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  EXPECT_EQ(Control<pui::Label>("Label20(3)")->Caption(), "1");
  EXPECT_EQ(Control<pui::Label>("Label20(1)")->Caption(), "1");
  EXPECT_EQ(Control<pui::Label>("Lab1_fatigue_DB")->Caption(), "Name:  Uniform Material Law");
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "&Cancel");
  EXPECT_TRUE(Visible("cmd_fatigue_Db_OK"));
  EXPECT_FALSE(Visible("cmd_Fatigue_Db_Del"));
  // Every row through its mask (stresses in MPa, SI units).
  const char* cells[][2] = {{"Text2(1)", "42CrMo4-UML"}, {"Text3(1)", "2.06E+5"},
                            {"Text4(0)", "331.3"},       {"Text5(1)", "1650.0"},
                            {"Text6(2)", "0.11"},        {"Text7(2)", "951.9"},
                            {"Text8(2)", "-0.095"},      {"Text9(1)", "0.4532"},
                            {"Text10(2)", "-0.69"},      {"Text2(3)", ""}};
  for (const auto& c : cells) EXPECT_EQ(Text(c[0]), c[1]) << c[0];
  // No material selected yet: set 1 is marked, light yellow.
  EXPECT_EQ(pui::BackColor(Control("Text2(0)")), 0x00C0FFFFu);
  shots::TivenShot("material_browse.png", window_->grab());

  // A click on an empty column only moves the focus; one on set 2 marks it.
  Click("Text5(3)");
  EXPECT_EQ(Panel().markedSet, 0);
  Click("Text5(1)");
  EXPECT_EQ(Panel().markedSet, 1);
  EXPECT_EQ(pui::BackColor(Control("Text9(1)")), 0x00C0FFFFu);
  EXPECT_NE(pui::BackColor(Control("Text9(0)")), 0x00C0FFFFu);
  Click("cmd_fatigue_Db_OK");
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  EXPECT_FALSE(Visible("frm_data_serv"));
  const StrainLifeMaterialData& m = state_.material;
  EXPECT_EQ(m.name, "42CrMo4-UML");
  EXPECT_EQ(m.source, 1);
  EXPECT_EQ(m.selectedBatch, 1);
  EXPECT_EQ(m.selectedSet, 1);
  EXPECT_FLOAT_EQ(m.modulus, 206000.0f);
  EXPECT_FLOAT_EQ(m.cyclicYield, 649.6f);
  EXPECT_FLOAT_EQ(m.cyclicCoefficient, 1650.0f);
  EXPECT_FLOAT_EQ(m.cyclicExponent, 0.15f);
  EXPECT_FLOAT_EQ(m.strengthCoefficient, 1500.0f);
  EXPECT_FLOAT_EQ(m.strengthExponent, -0.087f);
  EXPECT_FLOAT_EQ(m.ductilityCoefficient, 0.4532403f);
  EXPECT_FLOAT_EQ(m.ductilityExponent, -0.58f);
  EXPECT_FALSE(m.enteredStrengthExponent.has_value());
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalStrengthCoefficient, 1500.0f);
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalDuctilityCoefficient, 0.4532403f);
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalKPrime, 1650.0f);
  EXPECT_EQ(Control<pui::TextBox>("Materialt")->Text(), "42CrMo4-UML");
  EXPECT_TRUE(Control<pui::TextBox>("Materialt")->Locked());

  // The next browse opens on the selected set; browsing away and pressing Select only brings
  // the marked batch back.
  MaterialDataMenu();
  Click("cmd_data_do");
  EXPECT_EQ(Panel().markedSet, 1);
  EXPECT_EQ(pui::BackColor(Control("Text2(1)")), 0x00C0FFFFu);
}

// Edit and Save ask for the password until it has been given once; a wrong one (or the right
// one in capitals) is refused with a beep and leaves the frame open; the setting file's password is the one that holds,
// and no file holds it in clear text.
TEST_F(DatabaseWindowsTest, EditAndSaveAskForThePasswordOfTheSettingFile) {
  OpenDatabase();
  Action("chk_Edit_Dbase");
  EXPECT_TRUE(Visible("frm_Paswd"));
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  shots::TivenShot("password.png", window_->grab());
  GivePassword("wrong");
  EXPECT_EQ(prompter_.beeps(), 1u);
  // A wrong password changes nothing: the frame stays for the next try.
  EXPECT_TRUE(Visible("frm_Paswd"));
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));

  Action("chk_Edit_Dbase");
  GivePassword(QString(kPassword).toUpper().toStdString());
  EXPECT_EQ(prompter_.beeps(), 2u);
  EXPECT_FALSE(state_.databaseLock.unlocked());

  // Save asks as well; nothing is written before the right password.
  const auto before = fs::last_write_time(folder_ / "tiven.dat");
  fs::remove(folder_ / "tiven.dat");
  Action("chk_Save_Dbase");
  EXPECT_TRUE(Visible("frm_Paswd"));
  EXPECT_FALSE(fs::exists(folder_ / "tiven.dat"));
  GivePassword(kPassword);
  EXPECT_TRUE(state_.databaseLock.unlocked());
  EXPECT_TRUE(fs::exists(folder_ / "tiven.dat"));
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  (void)before;

  // From now on Edit goes straight into the edit state.
  Action("chk_Edit_Dbase");
  EXPECT_FALSE(Visible("frm_Paswd"));
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "E&xit");
  EXPECT_TRUE(Visible("cmd_Fatigue_Db_Del"));
  EXPECT_FALSE(Visible("cmd_fatigue_Db_OK"));
  EXPECT_EQ(prompter_.beeps(), 2u);
  shots::TivenShot("material_edit.png", window_->grab());

  for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.find(kPassword), std::string::npos) << entry.path();
  }
}

TEST_F(DatabaseWindowsTest, GridEditsAreCheckedStoredAndAskedAboutBeforeTheyAreLost) {
  EditDatabase();
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  Type("Text4(1)", "700");
  EXPECT_FLOAT_EQ(Set(2).yieldStrength, 700.0f);
  EXPECT_EQ(state_.materialDatabase.changed, 1);

  // Refused values: the row's message with the critical icon, the previous value back.
  const struct {
    const char* cell;
    const char* typed;
    const char* message;
    const char* title;
    const char* restored;
  } refused[] = {
      {"Text3(1)", "10000", "Sorry, Data Incorrect! (E <= 10000)", " Young's Modulus (E)",
       "206000"},
      {"Text5(1)", "1", "Sorry, Data Incorrect! (K' <= 1)", " Cyclic Strength Coefficient (K')",
       "1650"},
      {"Text6(1)", "1", "Sorry, Data Incorrect! (n' >= 1)",
       " Cyclic Strain Hardening Exponent (n')", ".15"},
      {"Text6(1)", "abc", "Sorry, Data Incorrect! (not a number)",
       " Cyclic Strain Hardening Exponent (n')", ".15"},
      {"Text6(1)", "1e400", "Sorry, Data Incorrect! (number too large)",
       " Cyclic Strain Hardening Exponent (n')", ".15"},
      {"Text8(1)", "-1", "Sorry, Data Incorrect! (b <= -1)", " Fatigue Strength Exponent (b)",
       "-.087"},
      {"Text10(1)", "-2", "Sorry, Data Incorrect! (c <= -2)", " Fatigue Ductility Exponent (c)",
       "-.58"},
      {"Text10(1)", "0", "Sorry, Data Incorrect! (c >= 0)", " Fatigue Ductility Exponent (c)",
       "-.58"},
  };
  for (const auto& r : refused) {
    const std::size_t asked = prompter_.asked().size();
    Type(r.cell, r.typed);
    ASSERT_EQ(prompter_.asked().size(), asked + 1) << r.cell << " " << r.typed;
    const rt::Question& q = prompter_.asked().back();
    EXPECT_EQ(q.text, r.message);
    EXPECT_EQ(q.title, r.title);
    EXPECT_EQ(q.icon, rt::Icon::Critical);
    EXPECT_EQ(q.buttons, rt::Buttons::Ok);
    EXPECT_EQ(Text(r.cell), r.restored) << r.cell;
    EXPECT_EQ(Panel().checkAnswer, -1);
  }
  EXPECT_FLOAT_EQ(Set(2).youngsModulus, 206000.0f);
  EXPECT_FLOAT_EQ(Set(2).cyclicN, 0.15f);
  EXPECT_FLOAT_EQ(Set(2).fatigueC, -0.58f);
  // 12abc reads as 12 and K' accepts it.
  Type("Text5(1)", "12abc");
  EXPECT_FLOAT_EQ(Set(2).cyclicK, 12.0f);

  // A set with stored test data is not changed through the grid, and nothing is asked.
  const std::size_t asked = prompter_.asked().size();
  Type("Text4(0)", "999");
  EXPECT_FLOAT_EQ(Set(1).yieldStrength, 331.3f);
  EXPECT_EQ(prompter_.asked().size(), asked);

  // A cleared name of a stored set becomes "Set " and its number.
  Type("Text2(2)", "   ");
  EXPECT_EQ(Set(3).setName, "Set 3");

  // Leaving the edit state; opening the database again asks before the edits are lost, and
  // Cancel keeps them with Browse chosen.
  Click("cmd_Fatigue_Db_Cancel");
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  MaterialDataMenu();
  prompter_.AddAnswer(rt::Answer::Cancel);
  Action("chk_Read_Dbase");
  const rt::Question& q = prompter_.asked().back();
  EXPECT_EQ(q.text, "Changes in Material Database will be lost.");
  EXPECT_EQ(q.title, "Open Material Database");
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_FLOAT_EQ(Set(2).yieldStrength, 700.0f);
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());

  // Saving (unlocked by the Edit) writes the edits; the file reads back with them.
  Action("chk_Save_Dbase");
  EXPECT_FALSE(Visible("frm_Paswd"));
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  StrainLifeMaterialDatabase back;
  DataFolders folders;
  folders.dataFolder = folder_.string();
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(back, folders, prompter_));
  EXPECT_FLOAT_EQ(back.batches[1].sets[2].yieldStrength, 700.0f);
  EXPECT_FLOAT_EQ(back.batches[1].sets[2].cyclicK, 12.0f);
  EXPECT_EQ(back.batches[1].sets[3].setName, "Set 3");
}

TEST_F(DatabaseWindowsTest, DeleteAsksAndMovesTheLaterSetsLeft) {
  EditDatabase();
  Click("Text2(1)");
  EXPECT_EQ(Panel().currentColumn, 1);
  EXPECT_EQ(pui::BackColor(Control("Text4(1)")), 0x00E0E0E0u);  // the current set, light grey
  prompter_.AddAnswer(rt::Answer::No);
  Click("cmd_Fatigue_Db_Del");
  EXPECT_EQ(prompter_.asked().back().text, "Delete the Marked Data Set?");
  EXPECT_EQ(prompter_.asked().back().title, "Material Database");
  EXPECT_EQ(prompter_.asked().back().buttons, rt::Buttons::YesNo);
  EXPECT_EQ(prompter_.asked().back().defaultButton, 2);
  EXPECT_EQ(state_.materialDatabase.batches[1].setCount, 3.0f);
  EXPECT_EQ(Panel().currentColumn, -1);
  EXPECT_EQ(state_.materialDatabase.changed, 0);

  Click("Text2(1)");
  prompter_.AddAnswer(rt::Answer::Yes);
  Click("cmd_Fatigue_Db_Del");
  EXPECT_EQ(state_.materialDatabase.batches[1].setCount, 2.0f);
  EXPECT_EQ(state_.materialDatabase.changed, 1);
  EXPECT_EQ(Set(2).setName, "7075T6-UML");
  EXPECT_FLOAT_EQ(Set(2).youngsModulus, 71000.0f);
  EXPECT_EQ(Text("Text2(1)"), "7075T6-UML");
  EXPECT_EQ(Text("Text2(2)"), "");
  const StrainLifeMaterialSet& freed = Set(3);
  EXPECT_TRUE(freed.setName.empty());
  EXPECT_EQ(freed.testDataName, kNoFatigueData);
  EXPECT_FLOAT_EQ(freed.randomK.cov, 0.1f);
  EXPECT_FLOAT_EQ(freed.randomSf.xMin, 1.0f);
  EXPECT_FLOAT_EQ(freed.randomEf.xMax, 1.0f);
}

TEST_F(DatabaseWindowsTest, TestDataOpensTheEditorOnTheSetsStoredData) {
  EditDatabase();
  EXPECT_FALSE(Control("cmd_fatigue_Db_Test")->isEnabled());
  Click("Text2(1)");  // 42CrMo4-UML has no test data
  EXPECT_FALSE(Control("cmd_fatigue_Db_Test")->isEnabled());
  Click("Text2(0)");
  ASSERT_TRUE(Control("cmd_fatigue_Db_Test")->isEnabled());
  Click("cmd_fatigue_Db_Test");
  shell::FormShow& show = window_->Show();
  EXPECT_TRUE(show.isVisible());
  EXPECT_TRUE(show.findChild<QWidget*>("frm_diag2")->isVisible());
  EXPECT_TRUE(show.findChild<QWidget*>("pic_diag")->isVisible());
  EXPECT_FALSE(show.findChild<QWidget*>("pic_master")->isVisible());
  EXPECT_TRUE(state_.testData.isStored);
  EXPECT_EQ(state_.testData.count, 8.0f);  // the example file's eight points
  EXPECT_EQ(state_.testData.baseName, "S355-UML");
  shots::TivenShot("test_data_editor.png", show.grab());

  // Back to the panel; the first free column starts a new test-data set "Data_1".
  show.findChild<pui::CommandButton*>("cmd_CLO_canc")->Press();
  QApplication::processEvents();
  ASSERT_TRUE(window_->isVisible());
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Click("Text2(3)");
  EXPECT_EQ(Panel().currentColumn, 3);
  ASSERT_TRUE(Control("cmd_fatigue_Db_Test")->isEnabled());
  Click("cmd_fatigue_Db_Test");
  EXPECT_FALSE(state_.testData.isStored);
  EXPECT_EQ(state_.testData.count, 0.0f);
  EXPECT_EQ(state_.testData.baseName, "Data_1");
}

// Five batches of one complete set each, in memory (no file in the folder).
void FillBatches(StrainLifeMaterialDatabase& db, int count) {
  db.batchCount = static_cast<std::int16_t>(count);
  for (int b = 1; b <= count; ++b) {
    StrainLifeMaterialBatch& batch = db.batches[b];
    batch.batchName = "B" + std::to_string(b);
    batch.setCount = 1;
    StrainLifeMaterialSet& s = batch.sets[1];
    s.setName = "S" + std::to_string(b);
    s.youngsModulus = 200000;
    s.yieldStrength = 300;
    s.cyclicK = 800;
    s.cyclicN = 0.15f;
    s.fatigueSf = 700;
    s.fatigueB = -0.09f;
    s.fatigueEf = 0.5f;
    s.fatigueC = -0.6f;
  }
}

TEST_F(DatabaseWindowsTest, BatchMovesAndTypedBatchNumbersInBothStates) {
  fs::remove(folder_ / "tiven.dat");
  FillBatches(state_.materialDatabase, 5);
  MaterialDataMenu();
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  Click("cmd_data_do");
  auto shown = [this] { return Control<pui::Label>("Label20(3)")->Caption(); };
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(Control<pui::Label>("Label20(1)")->Caption(), "5");
  // Browsing wraps round at both ends.
  Click("cmd_Fatigue_Db_Prev");
  EXPECT_EQ(shown(), "5");
  Click("cmd_fatigue_Db_Next");
  EXPECT_EQ(shown(), "1");
  // A typed batch number is rounded half to even; one outside 1..5 beeps and changes nothing.
  const struct {
    const char* typed;
    const char* shown;
    std::size_t beeps;
  } numbers[] = {{"2.5", "2", 0}, {"3.5", "4", 0}, {"6", "4", 1}, {"0", "4", 2}, {"x", "4", 3}};
  for (const auto& n : numbers) {
    QTest::mouseClick(Control("Label20(3)"), Qt::LeftButton);
    ASSERT_TRUE(Visible("txt_Fatigue_Db"));
    auto* box = Control<pui::TextBox>("txt_Fatigue_Db");
    box->selectAll();
    QTest::keyClicks(box, n.typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(shown(), n.shown) << n.typed;
    EXPECT_EQ(prompter_.beeps(), n.beeps) << n.typed;
    EXPECT_FALSE(Visible("txt_Fatigue_Db"));
  }
  EXPECT_EQ(Control<pui::Label>("Lab1_fatigue_DB")->Caption(), "Name:  B4");
  Click("cmd_Fatigue_Db_Cancel");

  // Edit: Next beyond the last batch opens a new, empty one, which cannot be left forwards
  // and is given up again by Previous.
  Action("chk_Edit_Dbase");
  GivePassword(kPassword);
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Click("cmd_fatigue_Db_Next");  // 4 -> 5
  Click("cmd_fatigue_Db_Next");  // 5 -> a new 6
  EXPECT_EQ(shown(), "6");
  EXPECT_EQ(state_.materialDatabase.batchCount, 6);
  EXPECT_EQ(Control<pui::Label>("Lab1_fatigue_DB")->Caption(), "Name:  Batch 6");
  EXPECT_FALSE(Control("cmd_fatigue_Db_Next")->isEnabled());
  EXPECT_FALSE(Control("cmd_Fatigue_Db_Del")->isEnabled());
  Click("cmd_Fatigue_Db_Prev");
  EXPECT_EQ(shown(), "5");
  EXPECT_EQ(state_.materialDatabase.batchCount, 5);

  // Typed batch numbers in the edit state: up to one past the count.
  const std::size_t beeps = prompter_.beeps();
  QTest::mouseClick(Control("Label20(3)"), Qt::LeftButton);
  Control<pui::TextBox>("txt_Fatigue_Db")->selectAll();
  QTest::keyClicks(Control("txt_Fatigue_Db"), "7");
  QTest::keyClick(Control("txt_Fatigue_Db"), Qt::Key_Tab);
  EXPECT_EQ(shown(), "5");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  QTest::mouseClick(Control("Label20(3)"), Qt::LeftButton);
  Control<pui::TextBox>("txt_Fatigue_Db")->selectAll();
  QTest::keyClicks(Control("txt_Fatigue_Db"), "6");
  QTest::keyClick(Control("txt_Fatigue_Db"), Qt::Key_Tab);
  EXPECT_EQ(shown(), "6");
  EXPECT_EQ(state_.materialDatabase.batchCount, 6);

  // The batch name: all blanks becomes "Batch " and the number.
  QTest::mouseClick(Control("Lab1_fatigue_DB"), Qt::LeftButton);
  ASSERT_TRUE(Visible("Txt1_Fatigue_DB"));
  Control<pui::TextBox>("Txt1_Fatigue_DB")->selectAll();
  QTest::keyClicks(Control("Txt1_Fatigue_DB"), "  ");
  QTest::keyClick(Control("Txt1_Fatigue_DB"), Qt::Key_Tab);
  EXPECT_EQ(state_.materialDatabase.batches[6].batchName, "Batch 6");
  EXPECT_FALSE(Visible("Txt1_Fatigue_DB"));
}

TEST_F(DatabaseWindowsTest, NewSetsInTheFirstFreeColumnAndUsUnits) {
  // US units: a stress is typed in ksi and stored in MPa (1 ksi = 6.895 MPa).
  window_->menus().Item("mnu_US")->action()->trigger();
  ASSERT_FLOAT_EQ(state_.display.stressFactor, 1 / 6.895f);
  EditDatabase();
  const std::size_t asked = prompter_.asked().size();
  Type("Text3(1)", "1450");  // 1450 ksi = 9997.75 MPa: not above 10000 MPa
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect! (E <= 10000)");
  Type("Text3(1)", "1500");  // 10342.5 MPa
  EXPECT_NEAR(Set(2).youngsModulus, 1500 * 6.895, 0.01);
  Type("Text5(1)", "2");  // K' is tested as typed: 2 ksi is accepted
  EXPECT_NEAR(Set(2).cyclicK, 2 * 6.895, 1e-3);

  // After a refused value the first click on another column does nothing; the second makes
  // it current.
  Click("Text3(3)");
  EXPECT_EQ(Panel().currentColumn, 1);
  // A partly filled new set: leaving it asks; No keeps it, Yes empties it.
  Type("Text3(3)", "30000");
  EXPECT_EQ(Panel().currentColumn, 3);
  EXPECT_NEAR(Set(4).youngsModulus, 30000 * 6.895, 1);
  prompter_.AddAnswer(rt::Answer::No);
  Click("Text2(0)");
  EXPECT_EQ(prompter_.asked().back().text, "Wuold you like to abandon the data set?");
  EXPECT_EQ(prompter_.asked().back().title, "Fatifue Data");
  EXPECT_EQ(Panel().currentColumn, 3);
  prompter_.AddAnswer(rt::Answer::Yes);
  Click("Text2(0)");
  EXPECT_EQ(Set(4).youngsModulus, 0.0f);
  EXPECT_EQ(Panel().currentColumn, 0);

  // All eight values of a new set without a name: it joins the batch as "Set 4".
  const char* values[][2] = {{"Text3(3)", "30000"}, {"Text4(3)", "50"},  {"Text5(3)", "120"},
                             {"Text6(3)", ".2"},    {"Text7(3)", "110"}, {"Text8(3)", "-.1"},
                             {"Text9(3)", ".3"},    {"Text10(3)", "-.6"}};
  for (const auto& v : values) Type(v[0], v[1]);
  Click("Text2(1)");
  EXPECT_EQ(state_.materialDatabase.batches[1].setCount, 4.0f);
  EXPECT_EQ(Set(4).setName, "Set 4");
  EXPECT_NEAR(Set(4).yieldStrength, 50 * 6.895, 1e-3);
  EXPECT_FLOAT_EQ(Set(4).cyclicN, 0.2f);
}

// A loading selected from the database and then given another range and mean keeps them
// through Save and Open: Open selects the record again for its levels, not for its range.
TEST_F(DatabaseWindowsTest, AJobKeepsTheRangeAndMeanTypedAfterTheSelection) {
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "zebdt.dat", folder_ / "zebdt.dat");
  state_.problem.loadingKind = engine::loading_kind::kSpectrum;
  state_.folders.databaseFolder[kLoadingDatabaseFolder] = folder_.string();
  state_.folders.dataFolder = folder_.string();
  ASSERT_TRUE(ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading, state_.folders,
                                       prompter_)
                  .databaseRead);
  auto& panel = *window_->Panels().loadingDatabase;
  panel.browsedRecord = 3;
  panel.ShowLoadingDbBatch(3);
  ASSERT_TRUE(panel.SelectLoadingRecord());
  ASSERT_FLOAT_EQ(state_.loading.range, 120.0f);
  // Typed afterwards: a range of 150 about a mean of 40 (the extremes 115 and -35).
  state_.loading.range = state_.loading.rangeMin = state_.loading.rangeMax = 150.0f;
  state_.loading.base = 40.0f;
  state_.loading.rangeCode = range_code::kAboutMean;
  const fs::path job = folder_ / "block.ins";
  // Save and Open choose the job file.
  for (int i = 0; i < 2; ++i) chooser_.AddFile(job.string());
  window_->menus().Find("mnu_start", 1)->action()->trigger();
  ASSERT_TRUE(fs::exists(job));
  // The save panel was offered for job files, with the file name cleared.
  ASSERT_EQ(chooser_.fileQuestions().size(), 1u);
  EXPECT_TRUE(chooser_.fileQuestions()[0].save);
  EXPECT_EQ(chooser_.fileQuestions()[0].filter, kJobFileFilter);
  EXPECT_EQ(chooser_.fileQuestions()[0].fileName, "");

  state_.loading.range = 1.0f;
  state_.loading.base = 0.0f;
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(state_.loading.record, 3);
  EXPECT_FLOAT_EQ(state_.loading.range, 150.0f);
  EXPECT_FLOAT_EQ(state_.loading.rangeMax, 150.0f);
  EXPECT_FLOAT_EQ(state_.loading.base, 40.0f);
  EXPECT_FLOAT_EQ(state_.sequence.smax, 115.0f);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -35.0f);
  EXPECT_EQ(state_.loading.levelCount, 2);
}

TEST_F(DatabaseWindowsTest, JobFileRoundTripAndADamagedFileRefused) {
  OpenDatabase();
  Click("cmd_data_do");
  Click("Text2(2)");
  Click("cmd_fatigue_Db_OK");
  ASSERT_EQ(state_.material.name, "7075T6-UML");
  state_.problem.subject = "Bracket, weld toe";
  state_.simulation.samplesRequested = 25000;
  state_.randomVariables.correlated = 1;
  const fs::path job = folder_ / "bracket.ins";
  // Save and Open choose the job file.
  for (int i = 0; i < 5; ++i) chooser_.AddFile(job.string());
  window_->menus().Find("mnu_start", 1)->action()->trigger();
  ASSERT_TRUE(fs::exists(job));

  // Another material typed in, other settings; Open brings the job back, the material
  // selected again from the database of its folder.
  state_.material.name = "typed";
  state_.material.source = 2;
  state_.material.modulus = 1;
  state_.problem.subject = "other";
  state_.simulation.samplesRequested = 100;
  state_.randomVariables.correlated = 0;
  // The job was saved in SI units: it comes back in SI units after a switch to US.
  window_->menus().Item("mnu_US")->action()->trigger();
  ASSERT_FLOAT_EQ(state_.display.stressFactor, 1 / 6.895f);
  // The unit captions of the Material Database panel follow the switch.
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(Control<pui::Label>(pui::ControlName("Label28", i))->Caption(), "[ksi]");
  }
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(state_.display.stressFactor, 1.0f);
  EXPECT_EQ(state_.display.stressLabel, "[MPa]");
  EXPECT_TRUE(window_->menus().Item("mnu_SI")->Checked());
  EXPECT_FALSE(window_->menus().Item("mnu_US")->Checked());
  EXPECT_EQ(Control<pui::Label>("Label28(0)")->Caption(), "[MPa]");
  EXPECT_EQ(state_.problem.subject, "Bracket, weld toe");
  EXPECT_EQ(state_.simulation.samplesRequested, 25000);
  EXPECT_EQ(Control<pui::TextBox>("No_simult")->Text(), "25000");
  EXPECT_EQ(state_.randomVariables.correlated, 1);
  EXPECT_EQ(state_.material.source, 1);
  EXPECT_EQ(state_.material.selectedSet, 2);
  EXPECT_FLOAT_EQ(state_.material.modulus, 71000.0f);
  EXPECT_EQ(Panel().markedBatch, 1);
  EXPECT_EQ(Panel().markedSet, 2);
  EXPECT_EQ(Control<pui::Label>("dN_distr(0)")->Caption().back(), '*');

  // A file cut short is refused with its reason, and every record stays.
  {
    std::ofstream out(job, std::ios::binary);
    out << "Analysis options\r\nsubject\r\n 1  1  3 \r\n";
  }
  state_.problem.subject = "kept";
  const std::size_t asked = prompter_.asked().size();
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  ASSERT_EQ(prompter_.asked().size(), asked + 2);  // the question, then the refusal
  EXPECT_EQ(prompter_.asked().back().title, kOpeningJobTitle);
  EXPECT_EQ(prompter_.asked().back().text.rfind(kJobFileCorrupted, 0), 0u);
  EXPECT_EQ(state_.problem.subject, "kept");
  EXPECT_EQ(state_.simulation.samplesRequested, 25000);

  // A job whose database has gone keeps the file's material as a keyboard material.
  window_->menus().Find("mnu_start", 1)->action()->trigger();
  fs::remove(folder_ / "tiven.dat");
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  bool told = false;
  for (const rt::Question& q : prompter_.asked()) told |= q.text == kCantRestoreMaterial;
  EXPECT_TRUE(told);
  EXPECT_EQ(state_.material.source, 2);
  EXPECT_FLOAT_EQ(state_.material.modulus, 71000.0f);
}

TEST_F(DatabaseWindowsTest, LoadingDataOpensTheLoadingDatabaseAndAJobSelectsItsRecordAgain) {
  for (const char* name : {"zebdt.dat", "zebhs.2"}) {
    fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name);
  }
  pui::MenuItem* item = window_->menus().Item("mnu_loading");
  pui::EnableControl(*item);
  item->action()->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(Visible("frm_data_serv"));
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Loading Data");
  for (const char* name : {"chk_Edit_Dbase", "chk_new_Dbase", "chk_Save_Dbase",
                           "chk_Input_Dbase"}) {
    EXPECT_FALSE(Control(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Read_Dbase")->Value());
  Click("cmd_data_do");
  ASSERT_EQ(state_.loadingDatabase.recordCount, 3);
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  Click("cmd_data_do");
  EXPECT_TRUE(Visible("frm_Load_Dbase"));
  EXPECT_EQ(window_->Panels().loadingDatabase->browsedRecord, 1);

  // Record 3 (a two-level block) for the constant-amplitude analysis.
  window_->Panels().loadingDatabase->browsedRecord = 3;
  Click("Cmd_Load_Db_OK");
  ASSERT_EQ(state_.loading.record, 3);
  const std::string title = state_.loadingDatabase.title[3];

  const fs::path job = folder_ / "block.ins";
  // Save and Open choose the job file.
  for (int i = 0; i < 3; ++i) chooser_.AddFile(job.string());
  window_->menus().Find("mnu_start", 1)->action()->trigger();
  state_.loading.record = 0;
  state_.loading.source = 2;
  state_.loading.title = "typed";
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(state_.loading.record, 3);
  EXPECT_EQ(state_.loading.source, 1);
  EXPECT_EQ(state_.loading.title, title);
  EXPECT_EQ(state_.folders.dataFolder, folder_.string());

  // A job whose loading record the database no longer holds is opened, but its loading is not
  // replaced by a typed one: it waits for a record, its title saying which is missing, and the
  // input is not complete.
  fs::remove(folder_ / "zebdt.dat");
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  bool told = false;
  for (const rt::Question& q : prompter_.asked()) told |= q.text == kCantRestoreLoading;
  EXPECT_TRUE(told);
  EXPECT_EQ(state_.loading.source, 1);
  EXPECT_EQ(state_.loading.record, 0);
  EXPECT_EQ(state_.problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(state_.loading.title, "??? Missing: record 3 of " + (folder_ / "zebdt.dat").string());
  EXPECT_TRUE(state_.ui.loadingNotRestored);
  EXPECT_FALSE(state_.ui.inputComplete);
}

// The action chosen when the right password is accepted is the one that runs.
TEST_F(DatabaseWindowsTest, EditChosenWhileThePasswordIsAskedEditsInsteadOfSaving) {
  OpenDatabase();
  fs::remove(folder_ / "tiven.dat");
  Action("chk_Save_Dbase");
  ASSERT_TRUE(Visible("frm_Paswd"));
  Click("chk_Edit_Dbase");
  GivePassword(kPassword);
  EXPECT_TRUE(Visible("frm_Fatigue_Dbase"));
  EXPECT_FALSE(fs::exists(folder_ / "tiven.dat"));
}

// Opening a job that takes its material from the database asks before unsaved edits of the
// database are lost; Cancel keeps them and the job's material values.
TEST_F(DatabaseWindowsTest, OpeningAJobAsksBeforeUnsavedDatabaseEditsAreLost) {
  OpenDatabase();
  Click("cmd_data_do");
  Click("Text2(1)");
  Click("cmd_fatigue_Db_OK");
  const fs::path job = folder_ / "a.ins";
  // Save and Open choose the job file.
  for (int i = 0; i < 2; ++i) chooser_.AddFile(job.string());
  window_->menus().Find("mnu_start", 1)->action()->trigger();
  Set(2).setName = "edited";
  state_.materialDatabase.changed = 1;
  prompter_.AddAnswer(rt::Answer::Cancel);
  prompter_.AddAnswer(rt::Answer::No);  // Open asks first: the changed problem is not kept
  window_->menus().Find("mnu_start", 0)->action()->trigger();
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().front().text, "Changes in Material Database will be lost.");
  EXPECT_EQ(prompter_.asked().front().title, kOpeningJobTitle);
  EXPECT_EQ(Set(2).setName, "edited");
  EXPECT_EQ(state_.material.source, 2);
  EXPECT_EQ(state_.material.name, "42CrMo4-UML");
  EXPECT_FLOAT_EQ(state_.material.cyclicCoefficient, 1650.0f);
}

// "&Test Data" on a stored set, then OK in the editor: the set takes the constants fitted from
// its test data (the same fit as the example file read and fitted on its own), the panel shows
// the batch again with "E&xit", and the database is marked changed.
TEST_F(DatabaseWindowsTest, TestDataOkStoresTheFittedConstantsIntoTheSet) {
  testdata::FatigueTestData reference;
  rt::ScriptedPrompter quiet;
  ASSERT_TRUE(testdata::ReadTestDataFile(reference, folder_ / "S355-UML.lft", quiet));
  for (int i = 1; i <= testdata::PointCount(reference); ++i) {
    reference.elasticStrain[i] = reference.stress[i] / reference.youngsModulus;
    reference.plasticStrain[i] = reference.strain[i] - reference.elasticStrain[i];
  }
  testdata::FitTestData(reference);

  EditDatabase();
  Click("Text2(0)");
  Click("cmd_fatigue_Db_Test");
  shell::FormShow& show = window_->Show();
  ASSERT_TRUE(show.isVisible());
  show.findChild<pui::CommandButton*>("cmd_CLO_OK")->Press();
  QApplication::processEvents();
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(Visible("frm_Fatigue_Dbase"));
  const StrainLifeMaterialSet& set = Set(1);
  EXPECT_EQ(set.setName, "S355-UML");
  EXPECT_EQ(set.fatigueSf, reference.fittedSf);
  EXPECT_EQ(set.fatigueB, reference.fittedB);
  EXPECT_EQ(set.fatigueEf, reference.fittedEf);
  EXPECT_EQ(set.fatigueC, reference.fittedC);
  EXPECT_EQ(set.cyclicK, reference.fittedK);
  EXPECT_EQ(set.cyclicN, reference.fittedN);
  EXPECT_EQ(set.randomSf.distributionType, 2.0f);
  EXPECT_EQ(state_.materialDatabase.changed, 1);
  EXPECT_EQ(state_.materialDatabase.batches[1].setCount, 3.0f);
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "E&xit");
  EXPECT_FALSE(Control("cmd_fatigue_Db_Test")->isEnabled());
  EXPECT_EQ(Text("Text7(0)"), rt::Format(reference.fittedSf, "####0.0#"));
}

TEST_F(DatabaseWindowsTest, EditQuestionsOfANewDatabaseAndOfAnotherFolder) {
  // An empty database: "New" is ticked; Edit where "tiven.dat" exists asks before it would be
  // overwritten. Cancel leaves Open chosen.
  MaterialDataMenu();
  Click("chk_Edit_Dbase");
  Click("cmd_data_do");
  prompter_.AddAnswer(rt::Answer::Cancel);
  GivePassword(kPassword);
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Material Database already exists. Overwrite?  ");
  EXPECT_EQ(prompter_.asked().back().defaultButton, 2);
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Read_Dbase")->Value());
  EXPECT_EQ(state_.materialDatabase.batchCount, 0);
  // OK: an empty batch 1 to fill, its name box ready.
  prompter_.AddAnswer(rt::Answer::Ok);
  Action("chk_Edit_Dbase");
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  EXPECT_EQ(state_.materialDatabase.batchCount, 1);
  EXPECT_EQ(state_.materialDatabase.overwriteConfirmed, 1);
  EXPECT_TRUE(Visible("Txt1_Fatigue_DB"));
  EXPECT_EQ(Control<pui::Label>("Lab1_fatigue_DB")->Caption(), "Name:  Batch 1");
  // Down from the batch name goes to the first set's name; Up from a name to the c row.
  QTest::keyClick(Control("Txt1_Fatigue_DB"), Qt::Key_Down);
  EXPECT_TRUE(Control("Text2(0)")->hasFocus());
  QTest::keyClick(Control("Text2(0)"), Qt::Key_Up);
  EXPECT_TRUE(Control("Text10(0)")->hasFocus());
  QTest::keyClick(Control("Text10(0)"), Qt::Key_Down);
  EXPECT_TRUE(Control("Text2(0)")->hasFocus());
  Click("cmd_Fatigue_Db_Cancel");
  // Exit from a single empty batch leaves an empty database.
  EXPECT_EQ(state_.materialDatabase.batchCount, 0);
  EXPECT_FALSE(Control("chk_Save_Dbase")->isEnabled());
}

TEST_F(DatabaseWindowsTest, EditInAnotherFolderAsksToSaveFirst) {
  OpenDatabase();
  fs::create_directories(folder_ / "other");
  ASSERT_TRUE(windows_->dataServices().folderList().SetPath((folder_ / "other").string()));
  EXPECT_EQ(state_.folders.dataFolder, (folder_ / "other").string());
  Action("chk_Edit_Dbase");
  GivePassword(kPassword);
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, first you have to save the Database. ");
  EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Information);
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Save_Dbase")->Value());
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  // Saving into the other folder writes the database there.
  Click("cmd_data_do");
  EXPECT_TRUE(fs::exists(folder_ / "other" / "tiven.dat"));
  EXPECT_EQ(state_.folders.databaseFolder[kMaterialDatabaseFolder], (folder_ / "other").string());
}

TEST_F(DatabaseWindowsTest, TickingNewOverUnsavedEditsAsksFirst) {
  OpenDatabase();
  state_.materialDatabase.changed = 1;  // as after an edit in the grid
  MaterialDataMenu();
  ASSERT_TRUE(Control("chk_new_Dbase")->isEnabled());
  prompter_.AddAnswer(rt::Answer::Cancel);
  Click("chk_new_Dbase");
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Changes in the current Material Datbase will be lost!  ");
  EXPECT_EQ(prompter_.asked().back().title, "Edit New Database");
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 0);
  EXPECT_EQ(state_.materialDatabase.batchCount, 1);
  prompter_.AddAnswer(rt::Answer::Ok);
  Click("chk_new_Dbase");
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 1);
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Edit_Dbase")->Value());
  EXPECT_EQ(state_.materialDatabase.batchCount, 0);
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  EXPECT_TRUE(state_.materialDatabase.batches[1].batchName.empty());
}

}  // namespace
}  // namespace tiven::databases::ui
