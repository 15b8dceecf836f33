// The fatigue test-data editor driven as a user drives it: the stored set of the example file
// opened from the material database, cells typed and tabbed out of, Fit, a click on a point of
// the chart, Insert and Delete, the count field, OK storing the set and its file, and the file
// opened again.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"
#include "tiven/testdata/test_data_file.h"
#include "tiven/testdata/test_data_fits.h"
#include "tiven/testdata/ui/test_data_editor.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace tiven::testdata {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class TestDataEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("tiven_test_data_editor_");
    ::common::testing::CopyExamples(TIVEN_EXAMPLES_DIR, folder_, {"S355-UML.lft"});
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    QApplication::processEvents();
    state_.folders.dataFolder = folder_.string();
    auto& batch = state_.materialDatabase.batches[1];
    batch.setCount = 1;
    batch.sets[1].setName = "S355-UML";
    batch.sets[1].testDataName = "S355-UML";
    editor_ = new TestDataEditor(window_->Show(), window_.get(), state_, prompter_, panel_);
    editor_->batch = 1;
    editor_->markedSet = 0;
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }
  std::vector<std::string> requests_;  // what the editor asked of the material database panel
  // The material database panel, which the program wires to the editor, is not in this test of
  // the editor's own rules: its requests are recorded.
  struct RecordedPanel : MaterialPanelRequests {
    explicit RecordedPanel(std::vector<std::string>& log) : log(log) {}
    void ShowBatch(int batch) override { log.push_back("showBatch " + std::to_string(batch)); }
    void ActivateSet(int c) override { log.push_back("activateSet " + std::to_string(c)); }
    void FocusSetName(int c) override { log.push_back("focusSetName " + std::to_string(c)); }
    void TestDataStored() override { log.push_back("afterStore"); }
    std::vector<std::string>& log;
  } panel_{requests_};

  template <class T = QWidget>
  T* Control(const std::string& name) {
    return window_->Show().findChild<T*>(QString::fromStdString(name));
  }
  ui::CommandButton* ButtonNamed(const std::string& name) {
    return Control<ui::CommandButton>(name);
  }
  std::string Captions() {
    std::string s;
    for (const char* b : {"cmd_CLO_Del", "cmd_CLO_open", "cmd_CLO_OK", "cmd_CLO_canc"}) {
      s += ButtonNamed(b)->Caption() + "|";
    }
    return s;
  }
  // Types `text` into a field as a user does: click into it, select all, type, tab out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<ui::TextBox>(name);
    ASSERT_NE(box, nullptr) << name;
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    ::common::testing::TypeOver(box, text);
    QApplication::processEvents();
  }
  void OpenStoredSet() {
    state_.testData.isStored = true;
    editor_->OpenTestDataWindow();
    QApplication::processEvents();
  }
  // The fit of the example file read on its own, with an edit applied.
  FatigueTestData Reference(const std::function<void(FatigueTestData&)>& edit = {}) {
    FatigueTestData data;
    rt::ScriptedPrompter quiet;
    EXPECT_TRUE(ReadTestDataFile(data, fs::path(TIVEN_EXAMPLES_DIR) / "S355-UML.lft", quiet));
    if (edit) edit(data);
    for (int i = 1; i <= PointCount(data); ++i) {
      data.elasticStrain[i] = data.stress[i] / data.youngsModulus;
      data.plasticStrain[i] = data.strain[i] - data.elasticStrain[i];
    }
    FitTestData(data);
    return data;
  }
  static void ExpectSameFit(const FatigueTestData& a, const FatigueTestData& b) {
    EXPECT_EQ(a.fittedSf, b.fittedSf);
    EXPECT_EQ(a.fittedB, b.fittedB);
    EXPECT_EQ(a.fittedEf, b.fittedEf);
    EXPECT_EQ(a.fittedC, b.fittedC);
    EXPECT_EQ(a.fittedK, b.fittedK);
    EXPECT_EQ(a.fittedN, b.fittedN);
  }

  fs::path folder_;
  State state_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  TestDataEditor* editor_ = nullptr;
};

TEST_F(TestDataEditorTest, StoredSetOpensFittedInTheBrowseState) {
  OpenStoredSet();
  const FatigueTestData& data = state_.testData;
  EXPECT_EQ(PointCount(data), 8);
  EXPECT_TRUE(window_->Show().isVisible());
  EXPECT_TRUE(Control("frm_diag2")->isVisible());
  EXPECT_EQ(Control<ui::Frame>("frm_diag")->title().toStdString(), "Fatigue Test Data");
  EXPECT_EQ(Captions(), "&New|O&pen|&OK|&Cancel|");
  ExpectSameFit(data, Reference());
  EXPECT_GT(data.fittedSf, 0);
  EXPECT_LT(data.fittedB, 0);
  EXPECT_EQ(state_.ui.secondaryMode, 4);
  // Header fields and grid.
  EXPECT_EQ(Control<ui::TextBox>("txt_Name")->Text(), "S355-UML");
  EXPECT_EQ(Control<ui::TextBox>("txt_points(0)")->Text(), "8");
  EXPECT_EQ(Control<ui::TextBox>("txt_points(1)")->Text(), "206000");
  EXPECT_EQ(Control<ui::TextBox>("txt_points(2)")->Text(), "331.3 ");
  EXPECT_EQ(Control<ui::Label>("txt_label(2)")->Caption(), "Young's Modulus [MPa]:");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOx(0)")->Text(), "0.01277");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOs(0)")->Text(), "419.40");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOn(0)")->Text(), "1.000E+3");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOn(7)")->Text(), "2.000E+6");
  EXPECT_TRUE(Control("txt_CLOx(7)")->isEnabled());
  EXPECT_FALSE(Control("txt_CLOx(8)")->isEnabled());
  EXPECT_FALSE(Control("txt_CLOn(9)")->isEnabled());
  EXPECT_TRUE(prompter_.asked().empty());

  shots::TivenShot("test_data_editor.png", window_->Show().grab());
}

TEST_F(TestDataEditorTest, EditFitClickAPointAndStoreThenReopen) {
  OpenStoredSet();
  // A click into a cell switches to the edit state.
  Type("txt_CLOs(1)", "390");
  EXPECT_EQ(Captions(), "&Delete|&Insert|&Fit|&Close|");
  EXPECT_EQ(state_.testData.stress[2], 390.0f);
  EXPECT_EQ(state_.testData.changed, 1);
  EXPECT_EQ(state_.materialDatabase.changed, 1);
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOs(1)")->Text(), "390.00");
  // A life typed with a fraction is stored rounded, halves to even.
  Type("txt_CLOn(7)", "2000000.5");
  EXPECT_EQ(state_.testData.life[8], 2000000);

  ButtonNamed("cmd_CLO_OK")->Press();
  QApplication::processEvents();
  const FatigueTestData edited = Reference([](FatigueTestData& d) {
    d.stress[2] = 390;
  });
  ExpectSameFit(state_.testData, edited);
  EXPECT_EQ(Captions(), "&New|O&pen|&OK|&Cancel|");

  // The cyclic view; a left click on the disc of point 3 in the stress-strain chart omits it
  // from the K', n' fit and fits again.
  editor_->ChooseDisplay(1);
  EXPECT_EQ(ButtonNamed("cmd_CLO_OK")->Caption(), "O&K");
  const TestDataChartState& chart = editor_->chartState();
  const FatigueTestData& data = state_.testData;
  const double x = 80 + chart.curveStrainScale * 10000 * data.strain[3];
  const double y = chart.curveStressScale * data.stress[3];
  auto* picture = Control<ui::PictureBox>("pic_diag");
  EXPECT_EQ(picture->Point(x, y), static_cast<std::int64_t>(kCyclicIncluded));
  editor_->MouseMove(x, y);
  EXPECT_EQ(chart.hoveredPoint, 3);
  EXPECT_EQ(ui::ToolTipText(picture), "Data #3: EpsT = 4.49E-3 , Sig = 343.30 ");
  QTest::mouseClick(picture, Qt::LeftButton, {}, picture->UserToWidget(x, y));
  QApplication::processEvents();
  EXPECT_EQ(data.useCyclic[3], 0);
  const FatigueTestData omitted = Reference([](FatigueTestData& d) {
    d.stress[2] = 390;
    d.useCyclic[3] = 0;
  });
  ExpectSameFit(data, omitted);
  EXPECT_EQ(picture->Point(x, y), static_cast<std::int64_t>(kCyclicOmitted));
  editor_->MouseMove(x, y);
  EXPECT_EQ(ui::ToolTipText(picture), "Data #3 (omitted): EpsT = 4.49E-3 , Sig = 343.30 ");

  // OK stores the set and writes the file; the editor goes back to the panel.
  ButtonNamed("cmd_CLO_OK")->Press();
  QApplication::processEvents();
  EXPECT_FALSE(window_->Show().isVisible());
  const auto& set = state_.materialDatabase.batches[1].sets[1];
  EXPECT_EQ(set.cyclicK, omitted.fittedK);
  EXPECT_EQ(set.fatigueSf, omitted.fittedSf);
  FatigueTestData reread;
  rt::ScriptedPrompter quiet;
  ASSERT_TRUE(ReadTestDataFile(reread, folder_ / "S355-UML.lft", quiet));
  EXPECT_EQ(PointCount(reread), 8);
  EXPECT_EQ(reread.stress[2], 390.0f);
  EXPECT_EQ(reread.useCyclic[3], 0);
  EXPECT_EQ(reread.life[8], 2000000);

  // Opened again from the database: the edited data, fitted as before.
  state_.testData = FatigueTestData{};
  OpenStoredSet();
  EXPECT_EQ(state_.testData.stress[2], 390.0f);
  ExpectSameFit(state_.testData, omitted);
}

TEST_F(TestDataEditorTest, InsertBetweenPointsAndDeleteAgain) {
  OpenStoredSet();
  const float before3 = state_.testData.strain[3];
  const float before4 = state_.testData.strain[4];
  QTest::mouseClick(Control("txt_CLOx(3)"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(state_.testData.currentPoint, 4);
  ButtonNamed("cmd_CLO_open")->Press();  // "&Insert"
  QApplication::processEvents();
  const FatigueTestData& data = state_.testData;
  EXPECT_EQ(PointCount(data), 9);
  EXPECT_EQ(data.strain[4], (before3 + before4) / 2);
  EXPECT_EQ(data.stress[4], 0);
  EXPECT_EQ(data.life[4], 0);
  EXPECT_EQ(data.strain[5], before4);
  EXPECT_FALSE(ButtonNamed("cmd_CLO_OK")->isEnabled());
  EXPECT_EQ(Control<ui::TextBox>("txt_points(0)")->Text(), "9");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOs(3)")->Text(), "0.00");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOn(3)")->Text(), "0.000E+0");

  // Delete of point 4, confirmed: the later points move down and the last place is cleared.
  QTest::mouseClick(Control("txt_CLOx(3)"), Qt::LeftButton);
  QApplication::processEvents();
  prompter_.AddAnswer(rt::Answer::Ok);
  ButtonNamed("cmd_CLO_Del")->Press();  // "&Delete"
  QApplication::processEvents();
  EXPECT_EQ(prompter_.asked().back().text, "Do you want to delete data #4");
  EXPECT_EQ(PointCount(data), 8);
  EXPECT_EQ(data.strain[4], before4);
  EXPECT_EQ(data.strain[9], 0);
  EXPECT_EQ(data.changed, 1);
  ExpectSameFit(data, Reference());
}

TEST_F(TestDataEditorTest, CountFieldLimitsAndShrinking) {
  OpenStoredSet();
  Type("txt_points(0)", "60");
  EXPECT_EQ(prompter_.asked().back().text, "Max. number of data points is 51!");
  EXPECT_EQ(Control<ui::TextBox>("txt_points(0)")->Text(), "8");
  EXPECT_EQ(PointCount(state_.testData), 8);

  prompter_.AddAnswer(rt::Answer::Yes);
  Type("txt_points(0)", "5");
  EXPECT_EQ(prompter_.asked().back().text, "Delete the last  3 data points?");
  EXPECT_EQ(PointCount(state_.testData), 5);
  EXPECT_FALSE(Control("txt_CLOx(5)")->isEnabled());
  EXPECT_EQ(state_.testData.strain[6], 0.001632f);  // dropped points keep their values

  Type("txt_points(0)", "1");
  EXPECT_EQ(prompter_.asked().back().text, "Min. number of data points is 2!");
  EXPECT_EQ(PointCount(state_.testData), 5);
}

TEST_F(TestDataEditorTest, CancelGoesBackAndCloseKeepsFit) {
  OpenStoredSet();
  QTest::mouseClick(Control("txt_CLOx(0)"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Captions(), "&Delete|&Insert|&Fit|&Close|");
  ButtonNamed("cmd_CLO_canc")->Press();  // "&Close"
  EXPECT_EQ(Captions(), "&New|O&pen|&Fit|&Cancel|");
  requests_.clear();
  ButtonNamed("cmd_CLO_canc")->Press();  // "&Cancel"
  QApplication::processEvents();
  std::string shownBatch;
  for (const std::string& r : requests_) {
    if (r.starts_with("showBatch ")) shownBatch = r;
  }
  EXPECT_EQ(shownBatch, "showBatch 1");
  EXPECT_FALSE(window_->Show().isVisible());
  EXPECT_EQ(state_.testData.changed, 1);  // stored data keep their changed mark
}

// A number beyond single precision or beyond every range, and a text that is not a number, are
// refused in the cell: the point keeps its old value.
TEST_F(TestDataEditorTest, OutOfRangeCellKeepsItsValue) {
  OpenStoredSet();
  for (const char* text : {"1e39", "1e999", "-1e999", "abc", "nan"}) {
    SCOPED_TRACE(text);
    const std::size_t asked = prompter_.asked().size();
    Type("txt_CLOx(2)", text);
    ASSERT_EQ(prompter_.asked().size(), asked + 1);
    EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!");
    EXPECT_EQ(state_.testData.strain[3], 0.00449f);
    EXPECT_EQ(Control<ui::TextBox>("txt_CLOx(2)")->Text(), "0.00449");
  }
}

// New with unsaved edits asks first: Cancel keeps everything, No starts the new set.
TEST_F(TestDataEditorTest, NewAsksAboutUnsavedEdits) {
  OpenStoredSet();
  Type("txt_CLOs(0)", "400");
  ButtonNamed("cmd_CLO_canc")->Press();  // "&Close": browse captions, New enabled
  prompter_.AddAnswer(rt::Answer::Cancel);
  ButtonNamed("cmd_CLO_Del")->Press();  // "&New"
  QApplication::processEvents();
  EXPECT_EQ(prompter_.asked().back().text, "Save the current Fatigue Test Data to file?");
  EXPECT_EQ(prompter_.asked().back().buttons, rt::Buttons::YesNoCancel);
  EXPECT_EQ(PointCount(state_.testData), 8);
  EXPECT_EQ(state_.testData.stress[1], 400.0f);

  prompter_.AddAnswer(rt::Answer::No);
  ButtonNamed("cmd_CLO_Del")->Press();
  QApplication::processEvents();
  EXPECT_EQ(PointCount(state_.testData), 0);
  EXPECT_EQ(state_.testData.baseName, "Data_1");
  EXPECT_FALSE(state_.testData.isStored);
  EXPECT_EQ(Captions(), "&Delete|&Insert|&Fit|&Close|");
  EXPECT_FALSE(ButtonNamed("cmd_CLO_open")->isEnabled());
  EXPECT_FALSE(ButtonNamed("cmd_CLO_OK")->isEnabled());
  EXPECT_FALSE(Control("txt_CLOx(0)")->isEnabled());
}

// Open reads a chosen file without fitting it: edit captions, fatigue curves, nothing changed.
TEST_F(TestDataEditorTest, OpenReadsAFileUnfitted) {
  OpenStoredSet();
  ButtonNamed("cmd_CLO_canc")->Press();  // nothing edited: "&Cancel" goes back
  state_.testData.isStored = false;
  state_.testData.chartChoice = 1;
  editor_->OpenTestDataWindow();  // new set, editor hidden: browse captions
  // The cyclic view of the points still in the record, with a valid fit: "O&K".
  EXPECT_EQ(Captions(), "&New|O&pen|O&K|&Cancel|");
  ui::ModalCloser closer;
  closer.Expect(ui::AcceptFile((folder_ / "S355-UML.lft").string()));
  ButtonNamed("cmd_CLO_open")->Press();  // "O&pen"
  QApplication::processEvents();
  EXPECT_EQ(closer.pending(), 0u);
  const FatigueTestData& data = state_.testData;
  EXPECT_EQ(PointCount(data), 8);
  EXPECT_EQ(data.chartChoice, 0);
  EXPECT_EQ(data.fittedK, 0);
  EXPECT_EQ(data.changed, 0);
  EXPECT_EQ(Captions(), "&Delete|&Insert|&Fit|&Close|");
  EXPECT_EQ(Control<ui::TextBox>("txt_CLOx(0)")->Text(), "0.01277");
}

// A right click in the cyclic view offers the cyclic zooms; choosing one zooms the family shown.
TEST_F(TestDataEditorTest, RightClickMenuZoomsTheFamilyShown) {
  OpenStoredSet();
  editor_->ChooseDisplay(1);
  ui::Menus& menus = window_->Show().menus();
  ui::ModalCloser closer;
  closer.Expect(ui::ChooseMenuItem("Zoom Stress-Strain"));
  editor_->MouseDown(2, 400, 50);
  QApplication::processEvents();
  EXPECT_EQ(closer.pending(), 0u);
  EXPECT_EQ(state_.testData.chartChoice, 2);
  EXPECT_TRUE(menus.Find("pop_aNK", 1)->Checked());
  EXPECT_FALSE(menus.Find("pop_aNK", 0)->Checked());
  EXPECT_FALSE(menus.Find("pop_aNK", 2)->Visible());
  EXPECT_EQ(menus.Find("pop_FD", 1)->Caption(), "Zoom Stress-Pl Strain");
  // The zoomed stress-strain chart: discs of radius 6 over the whole height (base -160).
  EXPECT_FLOAT_EQ(editor_->chartState().curveStressScale, 0.95f * 285 / 420);  // top 420 MPa
}

TEST_F(TestDataEditorTest, ViewOnABitmap) {
  OpenStoredSet();
  ui::BitmapTarget bitmap(600, 400);
  editor_->DrawView(bitmap);
  // The frame outline of the hidden picture is black at its lower-left corner (-25, -230).
  EXPECT_EQ(bitmap.Point(-25, -230), 0);
  shots::TivenShot("test_data_bitmap.png", bitmap.Image());
}

}  // namespace
}  // namespace tiven::testdata
