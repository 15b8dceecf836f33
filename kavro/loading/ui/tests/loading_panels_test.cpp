#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/loadingdb/loading_previews.h"
#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "common/files/folder_lists.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::loading::ui {

using common::loadingdb::DrawDistributionPreview;
using common::loadingdb::DrawSpectrumPreview;
using common::loadingdb::LoadingDatabase;
using common::loadingdb::kPreviewAxisColour;
using common::loadingdb::kPreviewCurveColour;
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class LoadingPanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_loading_panels_");
    fs::create_directories(folder_ / "empty");
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                    {"zebdt.dat", "zebhs.2", "kavro.dat", "plate_surface_crack.prs"});
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    requests_ = std::make_unique<app::testing::MainWindowAloneRequests>(*state_, prompter_,
                                                                        programWindows_);
    window_ = app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *requests_, options);
    window_->Start();
    // The Data menu is enabled once a problem is defined.
    for (const char* name : {"mnu_loading", "mnu_fatigue", "mnu_crack_load"}) {
      window_->menus().Item(name)->SetEnabled(true);
    }
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    T* c = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void Menu(const char* name) { ::common::testing::Choose(window_->menus().Item(name)); }
  void Press(const std::string& button) {
    QTest::mouseClick(Control<pui::CommandButton>(button), Qt::LeftButton);
    QApplication::processEvents();
  }
  std::string Caption(const std::string& label) { return Control<pui::Label>(label)->Caption(); }
  bool Checked(const std::string& option) { return Control<pui::OptionButton>(option)->Value(); }
  // Opens the folder of that entry of the folder list as a user would: a double click.
  void OpenFolderEntry(const std::string& entry) {
    auto* dir = Control<common::files::FolderList>("Dir1");
    for (int row = 0; row < dir->ListCount(); ++row) {
      std::string text = dir->List(row);
      text.erase(0, text.find_first_not_of(' '));
      if (text != entry) continue;
      const QPoint at = dir->visualItemRect(dir->item(row)).center();
      QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
      QApplication::processEvents();
      return;
    }
    ADD_FAILURE() << "no folder entry " << entry;
  }
  void Grab(const std::string& name) {
    shots::KavroShot(QString::fromStdString(name + ".png"), window_->grab());
  }
  // Loading Data... and Open on the example folder.
  void OpenLoadingDatabase() {
    Menu("mnu_loading");
    Press("cmd_data_do");
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The requests of the window's panels, those named in `recorded` recorded.
  std::unique_ptr<app::testing::MainWindowAloneRequests> requests_;
  std::unique_ptr<shell::FormMain> window_;
};

TEST_F(LoadingPanelsTest, LoadingDataOpensBrowsesAndStepsThroughTheRecords) {
  Menu("mnu_loading");
  QWidget* services = Control("frm_data_serv");
  ASSERT_TRUE(services->isVisible());
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Loading Data");
  // No database in memory: Browse disabled, Open chosen; Edit, Save and "New" disabled.
  EXPECT_FALSE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_TRUE(Checked("chk_Read_Dbase"));
  EXPECT_FALSE(Control("chk_Edit_Dbase")->isEnabled());
  EXPECT_FALSE(Control("chk_Save_Dbase")->isEnabled());
  EXPECT_FALSE(Control("chk_new_Dbase")->isEnabled());
  EXPECT_EQ(Control<common::files::FolderList>("Dir1")->Path(), folder_.string());
  Grab("data_services_loading");

  Press("cmd_data_do");  // Open
  EXPECT_EQ(state_->loadingDatabase.recordCount, 3);
  EXPECT_EQ(state_->folders.loadingFolder, folder_.string());
  EXPECT_TRUE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_TRUE(Checked("chk_Input_Dbase"));

  Press("cmd_data_do");  // Browse: no record selected, record 1
  ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_EQ(Control<pui::TextBox>("txt_Load_Db")->Text(), "1");
  EXPECT_EQ(Caption("Label5(1)"), "3");
  EXPECT_EQ(Caption("Label6"), "Gaussian spectrum, 8 steps");
  EXPECT_EQ(Caption("Label13(0)"), "200.0");
  EXPECT_EQ(Caption("Label13(2)"), "8");
  EXPECT_EQ(Caption("Label13(3)"), "1000000");
  EXPECT_EQ(Caption("Label19"), "  DMSE(-)");
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Cancel")->Caption(), "&Cancel");
  Grab("loading_database_record1");

  // Previous on record 1 shows the last; Next on the last shows record 1.
  Press("Cmd_Load_Db_Prev");
  EXPECT_EQ(state_->loadingPanel.shownRecord, 3);
  EXPECT_EQ(Caption("Label6"), "Two-level block, welded S355");
  EXPECT_EQ(Caption("Label19"), "DMSE(+): Su=510 MPa, Sy=355 MPa, Kt=2.5");
  Press("Cmd_Load_Db_Next");
  EXPECT_EQ(state_->loadingPanel.shownRecord, 1);
  Press("Cmd_Load_Db_Next");
  EXPECT_EQ(state_->loadingPanel.shownRecord, 2);
  EXPECT_EQ(Caption("Label7"), "Stress History");
  EXPECT_EQ(Caption("Label8(1)"), "Maximum Stress: ");
  EXPECT_EQ(Caption("Label9(0)"), "40");
  EXPECT_EQ(Caption("Label9(1)"), "130.0");
  EXPECT_EQ(Caption("Label9(2)"), "-20.0");
  EXPECT_EQ(Caption("Label10(0)"), "MPa");

  // A typed record number: 3 is shown; 0 and 99999 only beep and keep record 3.
  auto* box = Control<pui::TextBox>("txt_Load_Db");
  const struct {
    const char* typed;
    int shown;
    std::size_t beeps;
  } typed[] = {{"3", 3, 0}, {"0", 3, 1}, {"99999", 3, 1}, {"abc", 3, 1}, {"2", 2, 0}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.typed);
    const std::size_t beeps = prompter_.beeps();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, t.typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(state_->loadingPanel.shownRecord, t.shown);
    EXPECT_EQ(prompter_.beeps() - beeps, t.beeps);
    EXPECT_EQ(box->Text(), std::to_string(t.shown));
  }
}

TEST_F(LoadingPanelsTest, ShowOpensThePreviewsOfTheRecordAndHideClosesThem) {
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");  // record 2: a history of 40 points, no levels, no distribution
  Press("Cmd_Load_Db_Show");
  EXPECT_EQ(state_->loadingPanel.previewsShown, 1);
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Show")->Caption(), "&Hide");
  for (const char* frame : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    EXPECT_TRUE(Control(frame)->isVisible()) << frame;
  }
  EXPECT_TRUE(Control("Pic_HistSH")->isVisible());
  EXPECT_FALSE(Control("Pic_SpectrSH")->isVisible());
  EXPECT_FALSE(Control("Pic_DistrSH")->isVisible());
  // The frames: a third of the inner width, the inner height / 3.1, history at (100, 400).
  const double fw = window_->ScaleWidth() / 3, fh = window_->ScaleHeight() / 3.1;
  EXPECT_NEAR(pui::Left(Control("frm_HistSH")), 100, 15);
  EXPECT_NEAR(pui::Top(Control("frm_HistSH")), 400, 15);
  EXPECT_NEAR(pui::Width(Control("frm_SpectrSH")), fw, 15);
  EXPECT_NEAR(pui::Top(Control("frm_SpectrSH")), fh + 200, 15);
  EXPECT_NEAR(pui::Top(Control("frm_DistrSH")), fh + 200 + fh - 200, 30);
  // The history's largest value (130, point 16) lies at 0.81 of the picture height.
  auto* pic = Control<pui::PictureBox>("Pic_HistSH");
  // y grows upwards in the preview's scale: ScaleHeight is negative.
  const double h = std::abs(pic->ScaleHeight()), w = pic->ScaleWidth();
  const double sx = 0.85 * w / 39 / 1.05;
  EXPECT_EQ(pic->Point(0.1 * w + 15 * sx, 0.81 * h), kPreviewCurveColour);
  Grab("loading_database_previews");

  Press("Cmd_Load_Db_Show");
  EXPECT_EQ(state_->loadingPanel.previewsShown, 0);
  EXPECT_EQ(Control<pui::CommandButton>("Cmd_Load_Db_Show")->Caption(), "S&how");
  EXPECT_FALSE(Control("frm_HistSH")->isVisible());

  // A record with only a spectrum: all three frames, a picture in the spectrum frame only.
  Press("Cmd_Load_Db_Next");
  EXPECT_FALSE(Control("frm_HistSH")->isVisible());  // Next hides the previews
  Press("Cmd_Load_Db_Show");
  EXPECT_TRUE(Control("frm_HistSH")->isVisible());
  EXPECT_FALSE(Control("Pic_HistSH")->isVisible());
  EXPECT_TRUE(Control("Pic_SpectrSH")->isVisible());
  EXPECT_FALSE(Control("Pic_DistrSH")->isVisible());
}

TEST_F(LoadingPanelsTest, SelectMakesTheShownRecordTheLoadingOfTheAnalysis) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  OpenLoadingDatabase();
  Press("cmd_data_do");
  // Record 1 is a spectrum: refused for a history problem, the focus on "&Next".
  Press("Cmd_Load_Db_OK");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text,
            "Sorry, Data Incomplete!\nSelect Other Data or Change the Problem Definition...");
  EXPECT_EQ(prompter_.asked()[0].title, "  Current Data Batch");
  EXPECT_EQ(state_->loading.record, 0);
  EXPECT_TRUE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_TRUE(Control("Cmd_Load_Db_Next")->hasFocus());

  // Typing 2 and pressing Select at once selects record 2 (the box's rule runs first).
  auto* box = Control<pui::TextBox>("txt_Load_Db");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "2");
  Press("Cmd_Load_Db_OK");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  const SelectedLoading& l = state_->loading;
  EXPECT_EQ(l.record, 2);
  EXPECT_EQ(l.source, 1);
  EXPECT_EQ(l.title, "Synthetic flight history");
  // No levels: range = max - min = 150; range mode 2 centres it: mean 55, Smax 130, Smin -20.
  EXPECT_FLOAT_EQ(l.range, 150);
  EXPECT_FLOAT_EQ(l.mean, 55);
  EXPECT_FLOAT_EQ(l.smax, 130);
  EXPECT_FLOAT_EQ(l.smin, -20);
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_FALSE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
  EXPECT_TRUE(Control("cmd_data_next")->isEnabled());

  // Browse shows the selected record.
  Menu("mnu_loading");
  EXPECT_TRUE(Checked("chk_Input_Dbase"));
  Press("cmd_data_do");
  EXPECT_EQ(state_->loadingPanel.shownRecord, 2);
  // Close goes back to Data Services.
  Press("Cmd_Load_Db_Cancel");
  EXPECT_FALSE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_TRUE(Control("frm_data_serv")->isVisible());
}

// The previews of another history record leave the history of the selected loading alone.
TEST_F(LoadingPanelsTest, PreviewOfAnotherHistoryKeepsTheSelectedHistory) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");
  Press("Cmd_Load_Db_OK");
  ASSERT_EQ(state_->loading.record, 2);
  ASSERT_EQ(state_->history.pointCount, 40);
  ASSERT_FLOAT_EQ(state_->history.values[16], 130);
  // Record 3 gets a history of three points of its own.
  std::ofstream(folder_ / "zebhs.3", std::ios::binary) << "\"Three\", 3, 1\r\n50\r\n-50\r\n10\r\n";
  state_->loadingDatabase.historyPoints[3] = 3;
  state_->loadingDatabase.historyMax[3] = 50;
  state_->loadingDatabase.historyMin[3] = -50;
  Menu("mnu_loading");
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");
  Press("Cmd_Load_Db_Show");
  EXPECT_TRUE(Control("Pic_HistSH")->isVisible());
  EXPECT_EQ(state_->history.pointCount, 40);
  EXPECT_FLOAT_EQ(state_->history.values[16], 130);
  EXPECT_EQ(state_->loading.record, 2);
}

TEST_F(LoadingPanelsTest, FolderWithoutDatabaseGivesTheMessageAndKeepsTheData) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");
  Press("Cmd_Load_Db_OK");
  ASSERT_EQ(state_->loading.record, 2);
  const std::string title = state_->loadingDatabase.title[3];

  Menu("mnu_loading");
  OpenFolderEntry("empty");
  EXPECT_EQ(state_->folders.dataFolder, (folder_ / "empty").string());
  // Another folder: Browse gives way to Open.
  EXPECT_FALSE(Checked("chk_Input_Dbase"));
  EXPECT_TRUE(Checked("chk_Read_Dbase"));
  Press("cmd_data_do");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Loading Database");
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Exclamation);
  EXPECT_FALSE(prompter_.asked()[0].text.empty());
  // Nothing lost: the records, the selection, its readiness and the database's folder.
  EXPECT_EQ(state_->loadingDatabase.recordCount, 3);
  EXPECT_EQ(state_->loadingDatabase.title[3], title);
  EXPECT_EQ(state_->loading.record, 2);
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_EQ(state_->folders.loadingFolder, folder_.string());
  EXPECT_TRUE(Control("cmd_data_next")->isEnabled());

  // Back in the database's folder Open stays chosen.
  OpenFolderEntry(folder_.filename().string());
  EXPECT_EQ(state_->folders.dataFolder, folder_.string());
  EXPECT_TRUE(Checked("chk_Read_Dbase"));
}

TEST_F(LoadingPanelsTest, JobSavedAndOpenedThroughTheFileMenuRestoresTheLoading) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");
  Press("Cmd_Load_Db_OK");
  ASSERT_EQ(state_->loading.record, 2);
  const fs::path job = folder_ / "flight.prs";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job.string()));
    window_->menus().Find("mnu_start", 1)->action()->trigger();
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  ASSERT_TRUE(fs::exists(job));

  // Another loading, then the job again; the changed problem is not kept ("No" to the
  // question File > Open asks first).
  state_->loading = SelectedLoading{};
  state_->ui.loadingReady = false;
  prompter_.AddAnswer(rt::Answer::No);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job.string()));
    window_->menus().Find("mnu_start", 0)->action()->trigger();
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(state_->loading.record, 2);
  EXPECT_EQ(state_->loading.source, 1);
  EXPECT_EQ(state_->loading.title, "Synthetic flight history");
  EXPECT_FLOAT_EQ(state_->loading.range, 150);
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_EQ(state_->problem.loadingKind, engine::loading_kind::kHistory);
}

TEST_F(LoadingPanelsTest, MaterialDataOpensTheMaterialDatabase) {
  Menu("mnu_fatigue");
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Material Data");
  // An empty material database: "New" ticked and disabled, Open chosen, Browse disabled.
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 1);
  EXPECT_FALSE(Control("chk_new_Dbase")->isEnabled());
  EXPECT_TRUE(Checked("chk_Read_Dbase"));
  EXPECT_FALSE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_TRUE(Control("chk_Edit_Dbase")->isEnabled());
  Press("cmd_data_do");
  EXPECT_GT(state_->materialDatabase.batchCount, 0);
  EXPECT_EQ(state_->materialDatabase.overwriteConfirmed, 1);
  EXPECT_TRUE(Checked("chk_Input_Dbase"));
  EXPECT_TRUE(Control("chk_Save_Dbase")->isEnabled());
  // As after the opener with batches in memory: "New" unticked and enabled.
  EXPECT_EQ(Control<pui::CheckBox>("chk_new_Dbase")->Value(), 0);
  EXPECT_TRUE(Control("chk_new_Dbase")->isEnabled());
  // Ticking "New" chooses Edit.
  Control<pui::CheckBox>("chk_new_Dbase")->SetValue(1);
  EXPECT_TRUE(Checked("chk_Edit_Dbase"));
  Grab("data_services_material");
}

TEST_F(LoadingPanelsTest, LinearCrackLoadingAsksToSaveAnUnsavedTableFirst) {
  state_->tables.loadUnsaved = 1;
  state_->tables.crackLoadingName = "Weld toe";
  Menu("mnu_crack_load");
  EXPECT_EQ(Control<pui::Frame>("frm_data_serv")->Caption(), "Crack Loading");
  EXPECT_TRUE(Checked("chk_linear"));
  EXPECT_FALSE(Control("frm_cr_do")->isEnabled());
  EXPECT_FALSE(Control("chk_resid")->isEnabled());  // residual stress neglected
  Grab("data_services_crack_loading");
  prompter_.AddAnswer(rt::Answer::No);
  Press("cmd_data_do");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"Save the current Crack Loading to file?", "Crack Loading",
                          rt::Buttons::YesNoCancel, rt::Icon::Question, 2}));
  const crackload::PointTable& t = state_->tables;
  EXPECT_EQ(t.loadUnsaved, 0);
  EXPECT_EQ(t.crackLoadingName, "Linear");
  EXPECT_EQ(t.crackLoadingCount, 2);
  EXPECT_EQ(t.crackLoadingX[2], 1.0);
  EXPECT_EQ(t.crackLoadingS[1], 1.0);
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
}

TEST_F(LoadingPanelsTest, MaterialEditChecksTheFolderAndTheExistingFile) {
  Menu("mnu_fatigue");
  Press("cmd_data_do");  // Open: kavro.dat of the folder
  const std::int16_t batches = state_->materialDatabase.batchCount;
  ASSERT_GT(batches, 0);

  // Edit without "New" where the database came from: no question, the panel opens.
  Control<pui::OptionButton>("chk_Edit_Dbase")->SetValue(true);
  Press("cmd_data_do");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
  EXPECT_EQ(state_->materialDatabase.shownBatch, 1);
  EXPECT_EQ(state_->materialDatabase.currentColumn, -1);

  // Edit without "New" in another folder: save first.
  Menu("mnu_fatigue");
  OpenFolderEntry("empty");
  EXPECT_TRUE(Checked("chk_Read_Dbase"));  // another folder: Open
  Control<pui::OptionButton>("chk_Edit_Dbase")->SetValue(true);
  Press("cmd_data_do");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"Sorry, first you have to save the Database. ", "Material Database",
                          rt::Buttons::Ok, rt::Icon::Information, 1}));
  EXPECT_TRUE(Checked("chk_Save_Dbase"));
  EXPECT_FALSE(Checked("chk_Edit_Dbase"));

  // "New" back in the database's folder, where kavro.dat exists: Cancel keeps everything.
  OpenFolderEntry(folder_.filename().string());
  Control<pui::CheckBox>("chk_new_Dbase")->SetValue(1);
  EXPECT_TRUE(Checked("chk_Edit_Dbase"));
  prompter_.AddAnswer(rt::Answer::Cancel);
  Press("cmd_data_do");
  ASSERT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(prompter_.asked()[1],
            (rt::Question{"Material Database already exists. Overwrite?  ", "Material Database",
                          rt::Buttons::OkCancel, rt::Icon::Exclamation, 2}));
  EXPECT_FALSE(Checked("chk_Edit_Dbase"));
  EXPECT_TRUE(Checked("chk_Input_Dbase"));
  EXPECT_EQ(state_->materialDatabase.batchCount, batches);

  // OK to the overwrite question empties the database to one batch to fill.
  Control<pui::CheckBox>("chk_new_Dbase")->SetValue(1);
  prompter_.AddAnswer(rt::Answer::Ok);
  Press("cmd_data_do");
  EXPECT_EQ(prompter_.asked().size(), 3u);
  EXPECT_EQ(state_->materialDatabase.batchCount, 1);
  EXPECT_EQ(state_->materialDatabase.batches[1].setCount, 0);
  EXPECT_EQ(state_->materialDatabase.overwriteConfirmed, 1);
  EXPECT_FALSE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_FALSE(Control("chk_Save_Dbase")->isEnabled());
}

TEST_F(LoadingPanelsTest, CancelAndNextFollowTheReadinessOfTheInputs) {
  // Cancel with the critical-crack target enables the Run menu without a loading.
  state_->problem.target = engine::target::kCriticalCrack;
  Menu("mnu_loading");
  EXPECT_FALSE(window_->menus().Find("mnu_main", 3)->Enabled());
  Press("cmd_data_cancel");
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
  EXPECT_TRUE(window_->menus().Find("mnu_main", 3)->Enabled());
  EXPECT_TRUE(window_->menus().Item("mnu_calculations")->Enabled());

  // Next while the input windows are not shown runs Check/Change Input Data.
  app::testing::MainWindowAloneRequests& recorder = *requests_;
  recorder.recorded.insert("check input");
  const auto checks = [&recorder] { return recorder.calls.size(); };
  Menu("mnu_loading");
  auto* next = Control<pui::CommandButton>("cmd_data_next");
  EXPECT_TRUE(next->isEnabled());  // constant amplitude needs no record
  EXPECT_EQ(next->Caption(), "&Next");
  Press("cmd_data_next");
  EXPECT_EQ(checks(), 1u);
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());

  // A history problem without a selected record: the wizard button is disabled.
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  Menu("mnu_loading");
  EXPECT_FALSE(next->isEnabled());
}

TEST(LoadingPreviewsOnBitmap, CurvesLandOnTheirPixels) {
  LoadingDatabase db;
  db.levelCount[1] = 1;
  db.levelValue[1][1] = 100;
  db.levelCycles[1][1] = 500;
  db.maxRange[1] = 100;
  db.volume[1] = 500;
  db.distributionKind[1] = 0;
  db.distributionR[1] = 1;
  db.distributionQ[1] = 1;
  // 400 x 300 pixels: W = 6000, H = 4500 twips.
  pui::BitmapTarget spectrum(400, 300);
  DrawSpectrumPreview(spectrum, db, 1);
  // The bar top at 0.15 H + 0.75 H / 1.25 = 3375, from x0 = 600 to 600 + 4800 / 1.05.
  EXPECT_EQ(spectrum.Point(3000, 3375), kPreviewCurveColour);
  EXPECT_EQ(spectrum.Point(600, 2000), kPreviewAxisColour);
  pui::BitmapTarget distribution(400, 300);
  DrawDistributionPreview(distribution, db, 1);
  // The flat Beta density at 0.15 H + H / 1.65 = 3402.27.
  EXPECT_EQ(distribution.Point(3000, 675 + 4500 / 1.65), kPreviewCurveColour);
}

}  // namespace
}  // namespace kavro::loading::ui

namespace kavro::loading::ui {
namespace {

// With the material window up, a selection draws and shows the loading window of the loading
// kind and enables Calculate; for the K-a diagram target the loading window stays hidden.
TEST_F(LoadingPanelsTest, SelectWithTheMaterialWindowUpDrawsTheLoadingWindow) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  Control("frm_dN")->show();
  for (const char* name : {"frm_Hist", "frm_Spectr"}) Control(name)->hide();
  Control("frm_Distr")->show();
  window_->menus().Item("mnu_calculate")->SetEnabled(false);
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_Next");
  Press("Cmd_Load_Db_OK");
  ASSERT_EQ(state_->loading.record, 2);
  EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
  // Record 2: a history between 130 and -20 MPa, drawn in the history window.
  EXPECT_EQ(Caption("SHSmax"), "Smax = 130.0 MPa,  Smin = -20.0 MPa");
  EXPECT_TRUE(Control("frm_Hist")->isVisible());
  EXPECT_FALSE(Control("frm_Spectr")->isVisible());
  EXPECT_FALSE(Control("frm_Distr")->isVisible());
  EXPECT_FALSE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
  for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
}

TEST_F(LoadingPanelsTest, SelectForTheKaDiagramLeavesTheLoadingWindowsAsTheyAre) {
  state_->problem.target = engine::target::kKaDiagram;
  state_->problem.loadingKind = engine::loading_kind::kConstant;
  Control("frm_dN")->show();
  for (const char* name : {"frm_Hist", "frm_Spectr", "frm_Distr"}) Control(name)->hide();
  OpenLoadingDatabase();
  Press("cmd_data_do");
  Press("Cmd_Load_Db_OK");  // record 1, a spectrum
  ASSERT_EQ(state_->loading.record, 1);
  EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
  for (const char* name : {"frm_Hist", "frm_Spectr", "frm_Distr"}) {
    EXPECT_FALSE(Control(name)->isVisible()) << name;
  }
  for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills the import options dialog with a scale factor and a gate and presses OK.
pui::ModalAction ImportOptions(std::string scale, std::string gate) {
  return [scale, gate](QWidget* dialog) {
    auto* scaleBox = dialog->findChild<QLineEdit*>("importScaleBox");
    auto* gateBox = dialog->findChild<QLineEdit*>("importGateBox");
    if (scaleBox == nullptr || gateBox == nullptr) return false;
    EXPECT_EQ(scaleBox->text().toStdString(), "1") << "the factor proposed";
    EXPECT_EQ(gateBox->text().toStdString(), "0") << "no gate proposed";
    EXPECT_NE(dialog->findChild<QWidget*>("importStressOption"), nullptr)
        << "the example database holds quantities";
    scaleBox->setText(QString::fromStdString(scale));
    gateBox->setText(QString::fromStdString(gate));
    return pui::AnswerWith("OK")(dialog);
  };
}

// "Import History..." on the Loading Database panel: a signal file that is not numbers gives the
// reader's line and changes nothing; a good one becomes record 4, shown in the panel, and its
// selection gives the job the turning points as any history record gives its file's.
TEST_F(LoadingPanelsTest, ImportHistoryAppendsARecordThatSelectsAsAnyHistory) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  OpenLoadingDatabase();
  Press("cmd_data_do");
  ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  const std::string database = FileBytes(folder_ / "zebdt.dat");

  std::ofstream(folder_ / "bad.csv", std::ios::binary) << "value\n1\n2\nabc\n";
  chooser_.AddFile((folder_ / "bad.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AnswerWith("OK"));
    Press("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"Line 4: \"abc\" is not a number", "Import History", rt::Buttons::Ok,
                          rt::Icon::Exclamation, 1}));
  EXPECT_EQ(FileBytes(folder_ / "zebdt.dat"), database) << "a refused file changed the database";
  EXPECT_FALSE(fs::exists(folder_ / "zebhs.4"));
  EXPECT_EQ(state_->loadingDatabase.recordCount, 3);

  // Time and value, a header; twice the values, reversals of a range below 50 dropped. By hand:
  // 0 100 240 160 200 -80 -80 -20 -120 60 turns at 0 240 160 200 -80 -20 -120 60; the gate
  // drops 160/200 (40), leaving 0 240 -80 -20 -120 60.
  std::ofstream(folder_ / "gauge.csv", std::ios::binary)
      << "time,stress\n0,0\n1,50\n2,120\n3,80\n4,100\n5,-40\n6,-40\n7,-10\n8,-60\n9,30\n";
  chooser_.AddFile((folder_ / "gauge.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(ImportOptions("2", "50"));
    Press("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  ASSERT_EQ(prompter_.asked().size(), 1u) << prompter_.asked().back().text;
  ASSERT_EQ(chooser_.fileQuestions().size(), 2u);
  EXPECT_EQ(chooser_.fileQuestions()[1].initDir, folder_.string());
  EXPECT_EQ(chooser_.fileQuestions()[1].title, "Import History");
  EXPECT_EQ(state_->loadingDatabase.recordCount, 4);
  EXPECT_EQ(state_->loadingPanel.shownRecord, 4);
  EXPECT_EQ(Caption("Label5(1)"), "4");
  EXPECT_EQ(Caption("Label6"), "gauge.csv");
  EXPECT_EQ(Caption("Label9(0)"), "6");
  EXPECT_EQ(Caption("Label9(1)"), "240.0");
  EXPECT_EQ(Caption("Label9(2)"), "-120.0");
  EXPECT_EQ(FileBytes(folder_ / "zebhs.4"),
            "\"gauge\",6,0\r\n0\r\n240\r\n-80\r\n-20\r\n-120\r\n60\r\n");
  ASSERT_EQ(database.rfind("-3\r\n3\r\n", 0), 0u);
  EXPECT_EQ(FileBytes(folder_ / "zebdt.dat"),
            "-3\r\n4\r\n" + database.substr(7) +
                "\"Stress\"\r\n0, 0, 6, 240, -120\r\n360, 0, 0, 0, 0, 0, \"gauge.csv\"\r\n"
                "0, 0, 0\r\n0, 0\r\n");

  Press("Cmd_Load_Db_OK");
  const SelectedLoading& l = state_->loading;
  EXPECT_EQ(l.record, 4);
  EXPECT_EQ(l.title, "gauge.csv");
  ASSERT_EQ(state_->history.pointCount, 6);
  const std::vector<float> points(state_->history.values.begin() + 1,
                                  state_->history.values.begin() + 7);
  EXPECT_EQ(points, (std::vector<float>{0, 240, -80, -20, -120, 60}));
  EXPECT_FLOAT_EQ(l.smax, 240);
  EXPECT_FLOAT_EQ(l.smin, -120);
  EXPECT_TRUE(state_->ui.loadingReady);
  EXPECT_EQ(prompter_.asked().size(), 1u);
}

}  // namespace
}  // namespace kavro::loading::ui
