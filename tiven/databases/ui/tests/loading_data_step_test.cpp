// The Loading Data step as a user takes it: Analysis > "&Loading Data..." (or the wizard's
// Next) opens Data Services in loading mode; "&OK" on "Open the Database" reads the example
// loading database "zebdt.dat" from the start folder, "&OK" on "Browse the Database" shows the
// Loading Database panel on a record, the panel browses and previews, and "&Select" makes the
// browsed record the loading of the analysis.
//
// The example database, as the file gives it (stresses in MPa):
//   1 "Gaussian spectrum, 8 steps"    8 levels, ranges 200 .. 25, 1 000 000 cycles, no history
//   2 "Synthetic flight history"      history of 40 points from -20 to 130 over 90 min
//                                     (zebhs.2: -20, 80, 60, ...), no levels
//   3 "Two-level block, welded S355"  120 x 1000 and 80 x 9000 cycles, Su 510, Sy 355, Kt 2.5
#include <gtest/gtest.h>

#include "platform/runtime/chooser.h"
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/modal_closer.h"
#include "tiven/app/program_windows.h"
#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::databases::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

class LoadingDataStepTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("tiven_loading_step_");
    ::common::testing::CopyExamples(TIVEN_EXAMPLES_DIR, folder_, {"zebdt.dat", "zebhs.2"});
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    windows_ = program_.windows->databases;
    window_->show();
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
  std::string Caption(const std::string& name) { return Control<pui::Label>(name)->Caption(); }
  void Click(const std::string& name) {
    QWidget* w = Control(name);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name;
    ::common::testing::ClickAt(w, 4);
    QApplication::processEvents();
  }
  void Menu(const char* name) {
    pui::MenuItem* item = window_->menus().Item(name);
    pui::EnableControl(*item);  // as after the problem's commit
    ::common::testing::Choose(item);
    QApplication::processEvents();
  }
  // Types a record number into the panel's box and tabs out.
  void TypeRecord(const char* typed) {
    auto* box = Control<pui::TextBox>("txt_Load_Db");
    Click("txt_Load_Db");
    ::common::testing::TypeOver(box, typed);
    QApplication::processEvents();
  }
  // "&OK" on "Open the Database", then on "Browse the Database".
  void OpenAndBrowse() {
    ASSERT_TRUE(Control<pui::OptionButton>("chk_Read_Dbase")->Value());
    Click("cmd_data_do");
    ASSERT_EQ(state_.loadingDatabase.recordCount, 3);
    ASSERT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
    Click("cmd_data_do");
    ASSERT_TRUE(Visible("frm_Load_Dbase"));
  }
  shell::LoadingDatabasePanel& Browser() { return *window_->Panels().loadingDatabase; }

  fs::path folder_;
  State state_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  DatabaseWindows* windows_ = nullptr;
};

// The menu opens Data Services in loading mode, whatever mode it was left in; Browse fills the
// panel with record 1; Next, Previous and a typed number browse (wrapping round); Show draws
// the previews of the history record and Hide takes them away; Select with the input windows
// on show takes a constant-amplitude record and closes Data Services.
TEST_F(LoadingDataStepTest, MenuOpenBrowsePreviewAndSelect) {
  // Material Data on the empty material database ticks "New"; the loading mode unticks it.
  Menu("mnu_fatigue");
  ASSERT_EQ(windows_->dataServices().mode, 2);
  ASSERT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 1);
  Menu("mnu_loading");
  EXPECT_EQ(windows_->dataServices().mode, 1);
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Loading Data");
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 0);
  for (const char* name : {"chk_Edit_Dbase", "chk_new_Dbase", "chk_Save_Dbase",
                           "chk_Input_Dbase"}) {
    EXPECT_FALSE(Control(name)->isEnabled()) << name;
  }
  EXPECT_EQ(windows_->dataServices().folderList().Path(), folder_.string());

  OpenAndBrowse();
  // Record 1 in the panel: the Gaussian spectrum, ranges 200 down to 0.125 x 200 = 25.
  EXPECT_EQ(Browser().browsedRecord, 1);
  EXPECT_EQ(Control<pui::TextBox>("txt_Load_Db")->Text(), "1");
  EXPECT_EQ(Caption("Label5(1)"), "3");
  EXPECT_EQ(Caption("Label6"), "Gaussian spectrum, 8 steps");
  EXPECT_EQ(Caption("Label11"), "Stress Spectrum");
  EXPECT_EQ(Caption("Label13(0)"), "200.0");
  EXPECT_EQ(Caption("Label13(1)"), "25.0");
  EXPECT_EQ(Caption("Label13(2)"), "8");
  EXPECT_EQ(Caption("Label13(3)"), "1000000");
  EXPECT_EQ(Caption("Label9(0)"), "0");
  EXPECT_EQ(Caption("Label10(0)"), "MPa");
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Cancel")->text().toStdString(), "&Cancel");

  struct Step {
    const char* button;  // nullptr: the number typed into the record box
    const char* typed;
    int shown;
    const char* title;
  } steps[] = {
      {"Cmd_Load_Db_Next", nullptr, 2, "Synthetic flight history"},
      {"Cmd_Load_Db_Next", nullptr, 3, "Two-level block, welded S355"},
      {"Cmd_Load_Db_Next", nullptr, 1, "Gaussian spectrum, 8 steps"},
      {"Cmd_Load_Db_Prev", nullptr, 3, "Two-level block, welded S355"},
      {nullptr, "2", 2, "Synthetic flight history"},
      {nullptr, "7", 2, "Synthetic flight history"},  // no record 7: a beep, 2 stays
  };
  for (const Step& s : steps) {
    if (s.button != nullptr) {
      Click(s.button);
    } else {
      TypeRecord(s.typed);
    }
    const std::string what = s.button != nullptr ? s.button : s.typed;
    EXPECT_EQ(Browser().browsedRecord, s.shown) << what;
    EXPECT_EQ(Control<pui::TextBox>("txt_Load_Db")->Text(), std::to_string(s.shown)) << what;
    EXPECT_EQ(Caption("Label6"), s.title) << what;
  }
  EXPECT_EQ(prompter_.beeps(), 1u);
  // Record 2: 40 points between -20 and 130 MPa.
  EXPECT_EQ(Caption("Label9(0)"), "40");
  EXPECT_EQ(Caption("Label9(1)"), "130.0");
  EXPECT_EQ(Caption("Label9(2)"), "-20.0");

  // Show: the history preview of record 2 (no spectrum levels); Hide takes the frames away.
  Click("Cmd_Load_Db_Show");
  ASSERT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Show")->text().toStdString(), "&Hide");
  for (const char* frame : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    EXPECT_TRUE(Visible(frame)) << frame;
  }
  EXPECT_TRUE(Visible("Pic_HistSH"));
  EXPECT_FALSE(Visible("Pic_SpectrSH"));
  Click("Cmd_Load_Db_Show");
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Show")->text().toStdString(), "S&how");
  EXPECT_FALSE(Visible("frm_HistSH"));

  // Record 3 for the constant-amplitude analysis of start-up, with the input windows on show.
  Control("frm_SN")->show();
  Click("Cmd_Load_Db_Next");
  ASSERT_EQ(Browser().browsedRecord, 3);
  Click("Cmd_Load_Db_OK");
  ASSERT_TRUE(prompter_.asked().empty());
  const NotchSelectedLoading& l = state_.loading;
  EXPECT_EQ(l.record, 3);
  EXPECT_EQ(l.source, 1);
  EXPECT_EQ(l.title, "Two-level block, welded S355");
  EXPECT_EQ(l.levelCount, 2);
  EXPECT_FLOAT_EQ(l.levelValues[1], 120);
  EXPECT_FLOAT_EQ(l.levelCycles[2], 9000);
  // Range 120 about the mean (start-up description), no history: 0 +/- 60.
  EXPECT_FLOAT_EQ(l.range, 120);
  EXPECT_FLOAT_EQ(state_.sequence.smax, 60);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -60);
  EXPECT_EQ(state_.result.cyclesPerBlock, 10000);
  EXPECT_EQ(l.meanStressRemark, "DMSE(+): Su=510, Sy=355, Kf=2.5 ");
  EXPECT_TRUE(state_.ui.inputComplete);
  EXPECT_FALSE(Visible("frm_Load_Dbase"));
  EXPECT_FALSE(Visible("frm_data_serv"));
  EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());

  // Browse again: the panel opens on the selected record.
  Menu("mnu_loading");
  EXPECT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  Click("cmd_data_do");
  EXPECT_EQ(Browser().browsedRecord, 3);
  EXPECT_EQ(Caption("Label6"), "Two-level block, welded S355");
  // Exit: back to Data Services.
  Click("Cmd_Load_Db_Cancel");
  EXPECT_FALSE(Visible("frm_Load_Dbase"));
  EXPECT_TRUE(Visible("frm_data_serv"));
}

// The wizard of the Analysis Options panel leads into the same step: a history problem goes on
// to Data Services in loading mode with Next off; the flight history selected there fills the
// load sequence, and the wizard goes on from Data Services.
TEST_F(LoadingDataStepTest, WizardNextFromAnalysisOptionsSelectsAHistory) {
  Menu("mnu_target");
  auto* history = Control<pui::OptionButton>("chk_history");
  QTest::mouseClick(history, Qt::LeftButton, {}, QPoint(8, history->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(history->Value());
  Click("Cmd_analysis_Next");
  EXPECT_FALSE(Visible("frm_analysis"));
  ASSERT_TRUE(Visible("frm_data_serv"));
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Loading Data");
  EXPECT_EQ(windows_->dataServices().mode, 1);
  EXPECT_FALSE(Control("cmd_data_next")->isEnabled());  // no loading selected yet

  OpenAndBrowse();
  Click("Cmd_Load_Db_Next");
  ASSERT_EQ(Browser().browsedRecord, 2);
  Click("Cmd_Load_Db_OK");
  ASSERT_TRUE(prompter_.asked().empty());
  const NotchSelectedLoading& l = state_.loading;
  EXPECT_EQ(l.record, 2);
  EXPECT_EQ(l.source, 1);
  // The history alone: one level of its whole range 130 - (-20) = 150, once; about its mean
  // (130 + -20) / 2 = 55 the extremes are 55 +/- 75.
  EXPECT_FLOAT_EQ(l.range, 150);
  EXPECT_FLOAT_EQ(l.levelValues[1], 150);
  EXPECT_FLOAT_EQ(l.levelCycles[1], 1);
  EXPECT_FLOAT_EQ(l.base, 55);
  EXPECT_FLOAT_EQ(state_.sequence.smax, 130);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -20);
  // The saved copy of the history holds its 40 points at 1..40 (indices 0 to 42).
  ASSERT_EQ(state_.sequence.savedHistory.size(), 43u);
  EXPECT_FLOAT_EQ(state_.sequence.savedHistory[1], -20);
  EXPECT_FLOAT_EQ(state_.sequence.savedHistory[2], 80);
  EXPECT_FLOAT_EQ(state_.sequence.savedHistory[3], 60);
  EXPECT_EQ(l.meanStressRemark, "DMSE(-)  ");
  EXPECT_TRUE(state_.ui.inputComplete);
  // The input windows are not on show: the wizard goes on from Data Services.
  EXPECT_FALSE(Visible("frm_Load_Dbase"));
  EXPECT_TRUE(Visible("frm_data_serv"));
  EXPECT_TRUE(Control("cmd_data_next")->isEnabled());
  EXPECT_TRUE(window_->menus().Item("mnu_calculations")->Enabled());
}

// Data Services' own wizard button leads into the loading step while no loading is selected,
// also from the material mode.
TEST_F(LoadingDataStepTest, DataServicesNextWithoutALoadingOpensTheLoadingStep) {
  Menu("mnu_fatigue");
  ASSERT_EQ(windows_->dataServices().mode, 2);
  ASSERT_TRUE(Control("cmd_data_next")->isEnabled());  // constant amplitude at start-up
  Click("cmd_data_next");
  EXPECT_EQ(windows_->dataServices().mode, 1);
  EXPECT_TRUE(Visible("frm_data_serv"));
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Loading Data");
  EXPECT_FALSE(window_->menus().Item("mnu_calculate")->Enabled());
}

// The Next button of the loading step is set from the input state and the windows on show;
// the step is refused while the program is busy.
TEST_F(LoadingDataStepTest, LoadingDataStepSetsItsNextButton) {
  auto* next = Control<pui::CommandButton>("cmd_data_next");
  window_->menus().Item("mnu_Run")->SetEnabled(true);
  state_.display.tipTextChoice = 0;
  Control("frm_analysis")->show();
  Menu("mnu_loading");
  EXPECT_TRUE(Visible("frm_data_serv"));
  EXPECT_FALSE(Visible("frm_analysis"));
  // Constant amplitude at start-up: Next is offered for checking the input.
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(next->text().toStdString(), "&Next");
  EXPECT_EQ(next->toolTip().toStdString(), "Check the input parameters");
  EXPECT_FALSE(window_->menus().Item("mnu_Run")->Enabled());
  EXPECT_FALSE(window_->menus().Item("mnu_form")->Enabled());
  EXPECT_FALSE(window_->menus().Item("mnu_result")->Enabled());
  // A history problem with incomplete input: Next is off.
  state_.problem.loadingKind = ek::loading_kind::kHistory;
  Menu("mnu_loading");
  EXPECT_FALSE(next->isEnabled());
  // Complete input with the input windows on show: Run, tips hidden.
  state_.ui.inputComplete = true;
  state_.display.tipTextChoice = 1;
  Control("frm_SN")->show();
  Menu("mnu_loading");
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(next->text().toStdString(), "&Run");
  EXPECT_EQ(next->toolTip().toStdString(), "");
  // A stress loading at the local elastic-plastic strain level: Next is off.
  state_.problem.analysisLevel = ek::analysis_level::kLocalElasticPlasticStrain;
  Menu("mnu_loading");
  EXPECT_FALSE(next->isEnabled());
  // Busy: a beep and nothing else.
  Control("frm_data_serv")->hide();
  state_.ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  Menu("mnu_loading");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_FALSE(Visible("frm_data_serv"));
}

// The wizard's "&Run" of the Loading Data step starts the calculation with the selected loading
// record: it is offered while "Browse the Database" is ticked, and held off while "Open the
// Database" is ticked, since opening drops the selection the run would use. A constant
// amplitude with no record selected is not held. Browse ticked again, Run starts the run.
TEST_F(LoadingDataStepTest, LoadingDataRunOnlyForTheTickedActionThatKeepsTheSelection) {
  // The input windows on show: Next of the Analysis Options after start-up.
  Menu("mnu_target");
  Click("Cmd_analysis_Next");
  ASSERT_TRUE(Visible("frm_SN"));
  auto* run = Control<pui::CommandButton>("cmd_data_next");
  auto tick = [this](const char* option) {
    auto* button = Control<pui::OptionButton>(option);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(button->Value()) << option;
  };

  // No record selected: the constant amplitude runs whichever action is ticked.
  Menu("mnu_loading");
  ASSERT_TRUE(Control<pui::OptionButton>("chk_Read_Dbase")->Value());
  EXPECT_EQ(run->Caption(), "&Run");
  EXPECT_TRUE(run->isEnabled());

  // Record 3 selected from the database.
  OpenAndBrowse();
  Click("Cmd_Load_Db_Next");
  Click("Cmd_Load_Db_Next");
  ASSERT_EQ(Browser().browsedRecord, 3);
  Click("Cmd_Load_Db_OK");
  ASSERT_EQ(state_.loading.record, 3);
  ASSERT_FALSE(Visible("frm_data_serv"));

  Menu("mnu_loading");
  ASSERT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  EXPECT_EQ(run->Caption(), "&Run");
  EXPECT_TRUE(run->isEnabled());
  const struct {
    const char* option;
    bool runOffered;
  } ticks[] = {{"chk_Read_Dbase", false}, {"chk_Input_Dbase", true},
               {"chk_Read_Dbase", false}, {"chk_Input_Dbase", true}};
  for (const auto& t : ticks) {
    tick(t.option);
    EXPECT_EQ(run->isEnabled(), t.runOffered) << t.option;
  }
  // Left with Open ticked and opened again: Browse is ticked anew (records in memory), Run
  // offered.
  tick("chk_Read_Dbase");
  Click("cmd_data_cancel");
  Menu("mnu_loading");
  ASSERT_TRUE(Control<pui::OptionButton>("chk_Input_Dbase")->Value());
  EXPECT_TRUE(run->isEnabled());

  // Run with Browse ticked: the calculation with record 3 starts.
  EXPECT_TRUE(prompter_.asked().empty());
  Click("cmd_data_next");
  EXPECT_TRUE(window_->Show().isVisible()) << "the run did not start";
  EXPECT_TRUE(window_->Panels().runCommands->RunActive());
  EXPECT_EQ(state_.loading.record, 3);
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures of the step for a person to look at (written only when TIVEN_SHOT_DIR is set).
TEST_F(LoadingDataStepTest, Screenshots) {
  const char* dir = std::getenv("TIVEN_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "TIVEN_SHOT_DIR not set";
  const std::string d = dir;
  Menu("mnu_loading");
  window_->grab().save(QString::fromStdString(d + "/tiven_loading_step.png"));
  OpenAndBrowse();
  Click("Cmd_Load_Db_Next");
  window_->grab().save(QString::fromStdString(d + "/tiven_loading_step_browse.png"));
  Click("Cmd_Load_Db_Show");
  window_->grab().save(QString::fromStdString(d + "/tiven_loading_step_previews.png"));
}
#endif  // FS_SCREENSHOTS

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills the import options dialog with a scale factor and a gate, ticks Strain or Stress, and
// presses OK.
pui::ModalAction ImportOptions(std::string scale, std::string gate, bool strain) {
  return [scale, gate, strain](QWidget* dialog) {
    auto* scaleBox = dialog->findChild<QLineEdit*>("importScaleBox");
    auto* gateBox = dialog->findChild<QLineEdit*>("importGateBox");
    auto* option = dialog->findChild<QRadioButton*>(strain ? "importStrainOption"
                                                           : "importStressOption");
    if (scaleBox == nullptr || gateBox == nullptr || option == nullptr) return false;
    scaleBox->setText(QString::fromStdString(scale));
    gateBox->setText(QString::fromStdString(gate));
    option->setChecked(true);
    return pui::AnswerWith("OK")(dialog);
  };
}

// "Import History..." on the Loading Database panel, as a user takes it: the open panel, the
// options; a file that is not numbers gives the reader's line and changes nothing, a good one
// becomes record 4, shown in the panel, and "&Select" gives the analysis its turning points.
TEST_F(LoadingDataStepTest, ImportHistoryAppendsARecordThatSelectsAsAnyHistory) {
  Menu("mnu_target");
  auto* history = Control<pui::OptionButton>("chk_history");
  QTest::mouseClick(history, Qt::LeftButton, {}, QPoint(8, history->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(history->Value());
  Click("Cmd_analysis_Next");
  OpenAndBrowse();
  const std::string database = FileBytes(folder_ / "zebdt.dat");

  std::ofstream(folder_ / "bad.csv", std::ios::binary) << "value\n1\n2\n3,4\n";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "bad.csv").string()));
    closer.Expect(pui::AnswerWith("OK"));
    Click("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
    ASSERT_GE(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].kind, "QFileDialog");
    EXPECT_EQ(closer.seen()[0].directory, folder_.string());
  }
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"Line 4: 2 columns where the lines before have 1", "Import History",
                          rt::Buttons::Ok, rt::Icon::Exclamation, 1}));
  EXPECT_EQ(FileBytes(folder_ / "zebdt.dat"), database) << "a refused file changed the database";
  EXPECT_FALSE(fs::exists(folder_ / "zebhs.4"));
  EXPECT_EQ(state_.loadingDatabase.recordCount, 3);

  // One column in micro-strain, to be taken as strain; no gate. By hand the turning points of
  // 400 300 300 250 380 -200 -150 -180 50 are 400 250 380 -200 -150 -180 50. (The signal
  // starts at its largest value: tiven takes a history record only when its first point is
  // one of the record's extremes.)
  std::ofstream(folder_ / "strain gauge.txt", std::ios::binary)
      << "microstrain\r\n400\r\n300\r\n300\r\n250\r\n380\r\n-200\r\n-150\r\n-180\r\n50\r\n";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "strain gauge.txt").string()));
    closer.Expect(ImportOptions("1", "0", true));
    Click("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  ASSERT_EQ(prompter_.asked().size(), 1u) << prompter_.asked().back().text;
  EXPECT_EQ(state_.loadingDatabase.recordCount, 4);
  EXPECT_EQ(Browser().browsedRecord, 4);
  EXPECT_EQ(state_.loadingDatabase.quantity[4], "Strain ");
  EXPECT_EQ(state_.loadingDatabase.historyPoints[4], 7);
  EXPECT_EQ(Caption("Label6"), "strain gauge.txt");
  EXPECT_EQ(FileBytes(folder_ / "zebhs.4"),
            "\"strain gau\",7,0\r\n400\r\n250\r\n380\r\n-200\r\n-150\r\n-180\r\n50\r\n");
  ASSERT_EQ(database.rfind("-3\r\n3\r\n", 0), 0u);
  EXPECT_EQ(FileBytes(folder_ / "zebdt.dat"),
            "-3\r\n4\r\n" + database.substr(7) +
                "\"Strain\"\r\n0, 0, 7, 400, -200\r\n600, 0, 0, 0, 0, 0, \"strain gauge.txt\"\r\n"
                "0, 0, 0\r\n0, 0\r\n");

  Click("Cmd_Load_Db_OK");
  ASSERT_EQ(prompter_.asked().size(), 1u) << prompter_.asked().back().text;
  const NotchSelectedLoading& l = state_.loading;
  EXPECT_EQ(l.record, 4);
  EXPECT_EQ(l.historyPointsLoaded, 7);
  ASSERT_GE(state_.sequence.savedHistory.size(), 8u);
  const std::vector<float> points(state_.sequence.savedHistory.begin() + 1,
                                  state_.sequence.savedHistory.begin() + 8);
  EXPECT_EQ(points, (std::vector<float>{400, 250, 380, -200, -150, -180, 50}));
  EXPECT_FLOAT_EQ(l.range, 600);
  EXPECT_TRUE(state_.ui.inputComplete);
}

}  // namespace
}  // namespace tiven::databases::ui
