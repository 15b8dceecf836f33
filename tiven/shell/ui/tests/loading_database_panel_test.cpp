// The selection of a loading record of the example loading database, as the "&Select" button
// of the Loading Database panel makes it: a spectrum, a history and a constant-amplitude
// record with the strength of its material, and the refusals of a record that does not fit.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

class LoadingDatabasePanelTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("tiven_loading_select_", false));
    state_.folders.dataFolder = TIVEN_EXAMPLES_DIR;
    ASSERT_TRUE(databases::ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading,
                                                    state_.folders, prompter_)
                    .databaseRead);
    ASSERT_EQ(state_.loadingDatabase.recordCount, 3);
  }
  // Browses record r and presses "&Select".
  void Select(int r) {
    window_->Panels().loadingDatabase->browsedRecord = static_cast<std::int16_t>(r);
    Control("frm_Load_Dbase")->show();
    // Data Services is up, as when its Browse opened the panel.
    Control("frm_data_serv")->show();
    QTest::mouseClick(Control("Cmd_Load_Db_OK"), Qt::LeftButton);
    ui::DoEvents();
  }
};

TEST_F(LoadingDatabasePanelTest, EachLoadingKindFillsTheSelection) {
  Control("frm_SN")->show();  // the input windows are on show
  struct Case {
    int record;
    std::int16_t kind;
    float range, base, smax, smin;
    std::int16_t levels, rangeCode;
    std::int32_t cyclesPerBlock;
    const char* remark;
    const char* shortRemark;
  } cases[] = {
      // Gaussian spectrum: top range 200 about a mean of 0.
      {1, ek::loading_kind::kSpectrum, 200, 0, 100, -100, 8, 2, 1000000, "DMSE(-)  ",
       "DMSE(-)  "},
      // Flight history -20..130: one level of range 150 about the mean 55.
      {2, ek::loading_kind::kHistory, 150, 55, 130, -20, 0, 2, 0, "DMSE(-)  ", "DMSE(-)  "},
      // Two-level block with Su 510, Sy 355, Kt 2.5, selected in the minimum description: the
      // extremes follow that description (0..120), then the mean description is set.
      {3, ek::loading_kind::kConstant, 120, 0, 120, 0, 2, 2, 10000,
       "DMSE(+): Su=510, Sy=355, Kf=2.5 ", "DMSE(+): 510/355/2.5 "},
  };
  for (const Case& c : cases) {
    state_.problem.loadingKind = c.kind;
    state_.loading.rangeCode = c.record == 3 ? databases::range_code::kFromMinimum
                                             : databases::range_code::kAboutMean;
    state_.loading.scale = 3;
    Select(c.record);
    EXPECT_TRUE(prompter_.asked().empty()) << c.record;
    const databases::NotchSelectedLoading& l = state_.loading;
    EXPECT_EQ(l.record, c.record);
    EXPECT_EQ(l.source, 1);
    EXPECT_EQ(l.title, state_.loadingDatabase.title[c.record]);
    EXPECT_EQ(Control<ui::TextBox>("Loadt")->Text(), l.title);
    EXPECT_EQ(l.kindText, "Stress ");
    EXPECT_FLOAT_EQ(l.range, c.range) << c.record;
    EXPECT_FLOAT_EQ(l.rangeMin, c.range);
    EXPECT_FLOAT_EQ(l.rangeMax, c.range);
    // The level values scale with the range relative to the record's own range: at the
    // selected range the top level of a spectrum is the record's (200 MPa for the Gaussian
    // spectrum), not its ratio to the start-up reference of 100.
    EXPECT_FLOAT_EQ(l.referenceRange, c.range) << c.record;
    EXPECT_FLOAT_EQ(l.base, c.base) << c.record;
    EXPECT_FLOAT_EQ(state_.sequence.smax, c.smax) << c.record;
    EXPECT_FLOAT_EQ(state_.sequence.smin, c.smin) << c.record;
    EXPECT_EQ(l.levelCount, c.levels);
    EXPECT_EQ(l.rangeCode, c.rangeCode) << c.record;
    EXPECT_EQ(state_.result.cyclesPerBlock, c.cyclesPerBlock);
    EXPECT_EQ(l.meanStressRemark, c.remark);
    EXPECT_EQ(l.meanStressRemarkShort, c.shortRemark);
    EXPECT_FLOAT_EQ(l.scale, 1);
    EXPECT_FLOAT_EQ(l.inputDisplayFactor, 1);
    EXPECT_EQ(l.inputUnit, "MPa");
    EXPECT_TRUE(state_.ui.inputComplete);
    EXPECT_TRUE(window_->menus().Item("mnu_calculate")->Enabled());
    EXPECT_FALSE(Control("frm_Load_Dbase")->isVisible());
    EXPECT_FALSE(Control("frm_data_serv")->isVisible());  // closed
  }
  // Record 1 copied its eight levels; record 2 read its 40 points into the saved copy.
  EXPECT_FLOAT_EQ(state_.loading.levelValues[1], 120);  // record 3, level 1
  EXPECT_FLOAT_EQ(state_.loading.levelCycles[2], 9000);
}

TEST_F(LoadingDatabasePanelTest, HistoryRecordReadsItsHistory) {
  state_.problem.loadingKind = ek::loading_kind::kHistory;
  Select(2);
  ASSERT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_.loading.historyPointsLoaded, 40);
  ASSERT_EQ(state_.sequence.savedHistory.size(), 43u);
  EXPECT_FLOAT_EQ(state_.sequence.savedHistory[1], -20);
  EXPECT_FLOAT_EQ(state_.sequence.savedHistory[2], 80);
  EXPECT_FLOAT_EQ(state_.loading.levelValues[1], 150);
  EXPECT_FLOAT_EQ(state_.loading.levelCycles[1], 1);
  // The input windows hidden: the wizard goes on, Check/Change Input Data is offered.
  EXPECT_TRUE(window_->menus().Item("mnu_calculations")->Enabled());
  EXPECT_TRUE(Control("frm_data_serv")->isVisible());  // not closed
}

TEST_F(LoadingDatabasePanelTest, RecordsThatDoNotFitAreRefused) {
  struct Case {
    int record;
    std::int16_t kind;
    bool spoilExtremes;
    const char* text;
  } cases[] = {
      {1, ek::loading_kind::kHistory, false,
       "Sorry, the data is incomplete!\rSelect other Data Batch or change the Problem "
       "Definition..."},
      {2, ek::loading_kind::kSpectrum, false,
       "Sorry, the data is incomplete!\rSelect other Data Batch or change the Problem "
       "Definition..."},
      // The history file's first point (-20) is neither extreme the record gives.
      {2, ek::loading_kind::kHistory, true, " Sorry, Wrong History Data!"},
  };
  for (const Case& c : cases) {
    state_.problem.loadingKind = c.kind;
    if (c.spoilExtremes) {
      state_.loadingDatabase.historyMax[2] = 500;
      state_.loadingDatabase.historyMin[2] = -400;
    }
    const std::size_t asked = prompter_.asked().size();
    Select(c.record);
    ASSERT_EQ(prompter_.asked().size(), asked + 1) << c.record;
    EXPECT_EQ(prompter_.asked().back().text, c.text);
    EXPECT_EQ(prompter_.asked().back().title, "  Current Data Batch");
    EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
    EXPECT_EQ(state_.loading.record, 0) << c.record;
    EXPECT_FALSE(state_.ui.inputComplete);
    EXPECT_TRUE(Control("frm_Load_Dbase")->isVisible());
  }
}

// Browsing the example database: the record shown, wrapping Next and Previous, the typed
// record number rounded half to even, and Exit back to Data Services.
TEST_F(LoadingDatabasePanelTest, BrowsingShowsOneRecordAtATime) {
  LoadingDatabasePanel& panel = *window_->Panels().loadingDatabase;
  auto caption = [this](const std::string& name) { return Control<ui::Label>(name)->Caption(); };
  Control("frm_Load_Dbase")->show();
  panel.browsedRecord = 2;
  panel.ShowLoadingDbBatch(2);
  // Record 2: the flight history of 40 points between -20 and 130 MPa over 90 minutes.
  EXPECT_EQ(Control<ui::TextBox>("txt_Load_Db")->Text(), "2");
  EXPECT_EQ(caption("Label5(1)"), "3");
  EXPECT_EQ(caption("Label6"), "Synthetic flight history");
  EXPECT_EQ(caption("Label7"), "Stress History");
  EXPECT_EQ(caption("Label8(1)"), "Maximum Stress :");
  EXPECT_EQ(caption("Label12(0)"), "Maximum Stress Range:");
  EXPECT_EQ(caption("Label9(0)"), "40");
  EXPECT_EQ(caption("Label9(1)"), "130.0");
  EXPECT_EQ(caption("Label9(2)"), "-20.0");
  EXPECT_EQ(caption("Label9(3)"), "90.0");
  EXPECT_EQ(caption("Label10(0)"), "MPa");
  EXPECT_EQ(caption("Label13(2)"), "0");
  EXPECT_EQ(caption("Label19"), "  DMSE(-)");

  struct Step {
    const char* button;  // nullptr: the number typed into the record box
    const char* typed;
    int shown;
    std::size_t beeps;
  } steps[] = {
      {"Cmd_Load_Db_Next", nullptr, 3, 0},  {"Cmd_Load_Db_Next", nullptr, 1, 0},
      {"Cmd_Load_Db_Prev", nullptr, 3, 0},  {"Cmd_Load_Db_Prev", nullptr, 2, 0},
      {nullptr, "2.5", 2, 0},               {nullptr, "3.5", 2, 1},
      {nullptr, "1.5", 2, 1},               {nullptr, "0", 2, 2},
      {nullptr, "-1", 2, 3},                {nullptr, "abc", 2, 4},
      {nullptr, "3", 3, 4},
  };
  for (const Step& s : steps) {
    if (s.button != nullptr) {
      QTest::mouseClick(Control(s.button), Qt::LeftButton);
    } else {
      auto* box = Control<ui::TextBox>("txt_Load_Db");
      box->setFocus();
      ui::DoEvents();
      box->selectAll();
      QTest::keyClicks(box, s.typed);
      Control("Cmd_Load_Db_Cancel")->setFocus();
    }
    ui::DoEvents();
    const std::string what = s.button != nullptr ? s.button : s.typed;
    EXPECT_EQ(panel.browsedRecord, s.shown) << what;
    EXPECT_EQ(Control<ui::TextBox>("txt_Load_Db")->Text(), std::to_string(s.shown)) << what;
    EXPECT_EQ(prompter_.beeps(), s.beeps) << what;
  }
  // Record 3: a two-level block measured on a material of Su 510, Sy 355 MPa and Kt 2.5.
  EXPECT_EQ(caption("Label6"), "Two-level block, welded S355");
  EXPECT_EQ(caption("Label13(0)"), "120.0");
  EXPECT_EQ(caption("Label13(1)"), "80.0");
  EXPECT_EQ(caption("Label13(2)"), "2");
  EXPECT_EQ(caption("Label13(3)"), "10000");
  EXPECT_EQ(caption("Label13(4)"), "60.0");
  EXPECT_EQ(caption("Label19"), "DMSE(+): Su=510 MPa, Sy=355 MPa, Kt=2.5");
  // Exit: back to Data Services.
  QTest::mouseClick(Control("Cmd_Load_Db_Cancel"), Qt::LeftButton);
  EXPECT_FALSE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_TRUE(Control("frm_data_serv")->isVisible());
  EXPECT_TRUE(prompter_.asked().empty());
}

// The previews: a history record draws its history and hides the spectrum picture; a second
// press hides the frames; Next hides them too.
TEST_F(LoadingDatabasePanelTest, ShowTogglesThePreviews) {
  LoadingDatabasePanel& panel = *window_->Panels().loadingDatabase;
  Control("frm_Load_Dbase")->show();
  panel.browsedRecord = 2;
  panel.ShowLoadingDbBatch(2);
  auto* show = Control<ui::CommandButton>("Cmd_Load_Db_Show");
  EXPECT_EQ(show->text().toStdString(), "&Show");
  QTest::mouseClick(show, Qt::LeftButton);
  ui::DoEvents();
  ASSERT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(panel.previewsShown, 1);
  EXPECT_EQ(show->text().toStdString(), "&Hide");
  for (const char* frame : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    EXPECT_TRUE(Control(frame)->isVisible()) << frame;
  }
  EXPECT_TRUE(Control("Pic_HistSH")->isVisible());
  EXPECT_FALSE(Control("Pic_SpectrSH")->isVisible());
  // The cascade: a third of the client width, 1/3.1 of its height, at 100/400 and 700 twips.
  const double fh = window_->ScaleHeight() / 3.1;
  EXPECT_NEAR(ui::Width(Control("frm_HistSH")), window_->ScaleWidth() / 3, 15);
  EXPECT_NEAR(ui::Height(Control("frm_HistSH")), fh, 15);
  EXPECT_NEAR(ui::Left(Control("frm_HistSH")), 100, 15);
  EXPECT_NEAR(ui::Top(Control("frm_HistSH")), 400, 15);
  EXPECT_NEAR(ui::Left(Control("frm_SpectrSH")), 700, 15);
  EXPECT_NEAR(ui::Top(Control("frm_SpectrSH")), fh + 200, 15);
  EXPECT_NEAR(ui::Top(Control("frm_DistrSH")), 2 * fh, 30);
  EXPECT_EQ(state_.sequence.seq[1], -20.0f);  // the history was read for the preview
  QTest::mouseClick(show, Qt::LeftButton);
  EXPECT_EQ(panel.previewsShown, 0);
  EXPECT_EQ(show->text().toStdString(), "S&how");
  EXPECT_FALSE(Control("frm_HistSH")->isVisible());
  QTest::mouseClick(show, Qt::LeftButton);
  EXPECT_TRUE(Control("frm_HistSH")->isVisible());
  QTest::mouseClick(Control("Cmd_Load_Db_Next"), Qt::LeftButton);
  EXPECT_FALSE(Control("frm_HistSH")->isVisible());
  EXPECT_EQ(panel.previewsShown, 0);
  EXPECT_EQ(show->text().toStdString(), "&Show");
}

// The loading step is Data Services' (built over this window by the database windows of the
// program's composition): the Analysis Options' wizard and "&Loading Data..." both open its
// "Loading Data" page, "&Material Data..." its "Material Data" page.
TEST_F(LoadingDatabasePanelTest, TheMainWindowLeavesTheLoadingStepToDataServices) {
  auto* services = Control<ui::Frame>("frm_data_serv");
  ASSERT_FALSE(services->isVisible());
  window_->menus().Item("mnu_target")->action()->trigger();
  QApplication::processEvents();
  auto* history = Control<ui::OptionButton>("chk_history");
  QTest::mouseClick(history, Qt::LeftButton, {}, QPoint(8, history->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(history->Value());
  QTest::mouseClick(Control("Cmd_analysis_Next"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(services->isVisible());
  EXPECT_EQ(services->Caption(), "Loading Data");
  // Only Browse and Open serve the loading database.
  EXPECT_FALSE(Control("chk_Edit_Dbase")->isEnabled());

  QTest::mouseClick(Control("cmd_data_cancel"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_FALSE(services->isVisible());
  for (const auto& [menu, caption] : {std::pair{"mnu_fatigue", "Material Data"},
                                      std::pair{"mnu_loading", "Loading Data"}}) {
    ui::MenuItem* item = window_->menus().Item(menu);
    ASSERT_TRUE(item->Enabled()) << menu;
    item->action()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(services->isVisible()) << menu;
    EXPECT_EQ(services->Caption(), caption) << menu;
  }
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures of the panel for a person to look at (written only when TIVEN_SHOT_DIR is set).
TEST_F(LoadingDatabasePanelTest, Screenshots) {
  const char* dir = std::getenv("TIVEN_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "TIVEN_SHOT_DIR not set";
  const std::string d = dir;
  LoadingDatabasePanel& panel = *window_->Panels().loadingDatabase;
  Control("frm_Load_Dbase")->show();
  panel.browsedRecord = 3;
  panel.ShowLoadingDbBatch(3);
  ui::DoEvents();
  window_->grab().save(QString::fromStdString(d + "/tiven_loading_database.png"));
  panel.browsedRecord = 2;
  panel.ShowLoadingDbBatch(2);
  QTest::mouseClick(Control("Cmd_Load_Db_Show"), Qt::LeftButton);
  ui::DoEvents();
  window_->grab().save(QString::fromStdString(d + "/tiven_loading_previews.png"));
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace tiven::shell
