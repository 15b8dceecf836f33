/*
 * These tests drive the panel through mouse and keyboard events on its widgets and then judge the
 * cell texts, the records in the program's state, the questions asked and the requests sent to the
 * host. The fixture reads a small database from a work copy, builds the panel in a window of its
 * own and keeps a snapshot of what was read. A test opens the panel in one mode, clicks and types,
 * and queues the answer to a question before the gesture that raises it. Entries are stored when a
 * cell loses the focus, so the typing helpers tab out and settle that event before a check. Tests
 * of deletions and saved edits write the database and compare what is read back.
 */
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/requests/testing/recording_requests.h"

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
#include "kavro/material/fcg_material_database_file.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/units.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"

namespace kavro::material::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;
using Mode = MaterialDatabasePanel::Mode;

// With the bytes in the order blue, green, red this is red FF, green FF and blue C0, which gives
// yellow. Browsing marks the selected set in it.
constexpr platform::draw::Color kLightYellow = 0x00C0FFFF;
// The current column while editing, as against the yellow mark of browsing.
constexpr platform::draw::Color kLightGrey = 0x00E0E0E0;

// The panel in a window of its own over a copy of a fixed database: the example database as it
// was with two batches of three and two sets (tests/data), so that the examples may grow.
class MaterialPanelTest : public testing::Test {
 protected:
  // The database is read before the panel is built, because the panel keeps a reference to the
  // state and a test may open it at once. A failed ASSERT ends only SetUp; GoogleTest then skips
  // the test body but still runs TearDown.
  void SetUp() override {
    // A folder for each test, so that a test that saves never writes into the fixture directory.
    folder_ = ::common::testing::FreshWorkFolder("kavro_material_panel_");
    ::common::testing::CopyExamples(KAVRO_MATERIAL_FIXTURE_DIR, folder_, {kMaterialDatabaseFileName});
    state_ = std::make_unique<State>();
    // Reading has a prompter of its own, so that prompter_ starts with no questions and the tests
    // can count from zero.
    rt::ScriptedPrompter reader;
    ASSERT_TRUE(ReadFcgMaterialDatabase(state_->materialDatabase, folder_.string(), materialFolder_,
                                        reader));
    // The records as read, copied before a test changes them; the deletion tests compare the saved
    // file with this.
    original_ = state_->materialDatabase;

    window_ = std::make_unique<QWidget>();
    window_->resize(660, 400);
    frame_ = new pui::Frame(window_.get(), "frm_Fatigue_Dbase", "Material Database");
    pui::Move(frame_, 0, 0, 9500, 5500);
    // Hidden first, so that a visible frame after Open is the panel's own doing.
    frame_->hide();
    // The one recorder stands in for both the Data Services panel and the main window, so its
    // counts cover requests made through either argument.
    panel_ = std::make_unique<MaterialDatabasePanel>(frame_, *state_, prompter_, host_, host_);
    window_->show();
    window_->activateWindow();
    // Qt gives widgets the keyboard focus only in an active window. Without the wait the
    // lost-focus handlers that store an entry might not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  // The panel goes first: it holds pointers to widgets that the window owns and a reference to
  // host_. Left to the destructor, host_ would go before panel_, since members are destroyed in
  // reverse order of declaration. Resetting an empty pointer does nothing, so this also works
  // after a failed SetUp.
  void TearDown() override {
    panel_.reset();
    window_.reset();
    fs::remove_all(folder_);
  }

  // Looks a control up by its object name anywhere below the window. An unknown name is reported
  // as a failure and gives null, so callers that use the result at once must pass a name the panel
  // has.
  template <class T = QWidget>
  T* Control(const std::string& name) {
    T* control = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // The row is the name of a control array, the column counts from 0. The records count from 1, so
  // column 0 shows sets[1] of the batch.
  pui::TextBox* Cell(const char* row, int column) {
    return Control<pui::TextBox>(std::string(row) + "(" + std::to_string(column) + ")");
  }
  std::string Caption(const std::string& label) { return Control<pui::Label>(label)->Caption(); }
  // The event loop runs once after the click, so that work the handlers posted is done before the
  // caller checks anything.
  void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
  }
  void Press(const char* button) { Click(Control(button)); }
  // Clicks into a cell, replaces its text and tabs out.
  void Enter(const char* row, int column, const std::string& text) {
    pui::TextBox* cell = Cell(row, column);
    // The click makes the column current and gives the cell the focus, so that the panel takes
    // note of the text the cell held before it is replaced.
    Click(cell);
    TypeAndLeave(cell, text);
  }
  void TypeAndLeave(pui::TextBox* cell, const std::string& text) {
    ::common::testing::TypeOver(cell, text, Qt::Key_Tab, Qt::Key_Delete);
    QApplication::processEvents();
    // The panel checks and stores an entry when the cell loses the focus. A lost-focus event still
    // pending here would leave the old value in the record when the test looks.
    pui::FocusEvents::SettlePendingLostFocus();
  }
  FcgMaterialDatabase& Db() { return state_->materialDatabase; }
  // Saves through the program's writer and reads the file back into a fresh record.
  FcgMaterialDatabase SavedAndReadBack() {
    // Questions of the writer and the reader go to this prompter and stay out of the list the test
    // checks.
    rt::ScriptedPrompter io;
    // A copy, so that materialFolder_ stays as SetUp left it whatever the two calls do with their
    // argument.
    std::string materialFolder = materialFolder_;
    // The folder already holds the database file copied by SetUp, so the save replaces an existing
    // file; the flag is set beforehand in place of a user's confirmation.
    Db().overwriteConfirmed = 1;
    EXPECT_TRUE(SaveFcgMaterialDatabase(Db(), folder_.string(), materialFolder, io));
    // A new record, so that nothing left over from the edited one can hide a value the file lacks.
    FcgMaterialDatabase back;
    EXPECT_TRUE(ReadFcgMaterialDatabase(back, folder_.string(), materialFolder, io));
    return back;
  }

  fs::path folder_;
  std::string materialFolder_;
  // Answers the panel's questions from a queue and records each question and beep. A test adds the
  // answer first, because the question is put while the click is still being handled.
  rt::ScriptedPrompter prompter_;
  std::unique_ptr<State> state_;
  FcgMaterialDatabase original_;
  std::unique_ptr<QWidget> window_;
  // Owned by window_ as its Qt parent, so it is not deleted here.
  pui::Frame* frame_ = nullptr;
  std::unique_ptr<MaterialDatabasePanel> panel_;
  // The main window around the panel: what the panel asked of Data Services and of the
  // material windows.
  requests::testing::RecordingRequests host_;
};

// Compares exactly, not within a tolerance: the expected set was itself read from a file, so
// writing it and reading it again must give the same numbers. Of the random parameters it compares
// one figure each for C and Kth.
void ExpectSameSet(const FcgMaterialSet& a, const FcgMaterialSet& b) {
  EXPECT_EQ(a.setName, b.setName);
  EXPECT_EQ(a.setDescription, b.setDescription);
  EXPECT_EQ(a.law, b.law);
  EXPECT_EQ(a.r, b.r);
  EXPECT_EQ(a.kc, b.kc);
  EXPECT_EQ(a.cyclicK, b.cyclicK);
  EXPECT_EQ(a.cyclicE, b.cyclicE);
  EXPECT_EQ(a.cyclicR, b.cyclicR);
  // The loop below needs equal counts, so a mismatch ends the comparison. It ends only this
  // function; the calling test goes on.
  ASSERT_EQ(a.segmentCount, b.segmentCount);
  // Segments count from 1, like batches and sets.
  for (int k = 1; k <= a.segmentCount; ++k) {
    EXPECT_EQ(a.segments[k].kth, b.segments[k].kth);
    EXPECT_EQ(a.segments[k].n, b.segments[k].n);
    EXPECT_EQ(a.segments[k].c, b.segments[k].c);
    EXPECT_EQ(a.segments[k].gamma, b.segments[k].gamma);
  }
  EXPECT_EQ(a.randomC.cov, b.randomC.cov);
  EXPECT_EQ(a.randomKth.xMax, b.randomKth.xMax);
}

// ---- Browsing ------------------------------------------------------------------------------

TEST_F(MaterialPanelTest, BrowsingShowsEachBatchAndWrapsAround) {
  panel_->Open(Mode::kBrowse);
  EXPECT_TRUE(frame_->isVisible());
  // The indexes do not follow the reading order: the line "Batch No. 1 of 2" is made of
  // Label20(0), (3), (2) and (1).
  EXPECT_EQ(Caption("Label20(0)"), "Batch No.");
  EXPECT_EQ(Caption("Label20(3)"), "1");
  EXPECT_EQ(Caption("Label20(2)"), "of");
  EXPECT_EQ(Caption("Label20(1)"), "2");
  EXPECT_EQ(Caption("Label21"), "Name:  Steels, Barsom and Rolfe");
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "&Cancel");
  // Ferrite-pearlite steels: Kc 100, Kth 5, R 0, C 6.9E-12, n 3, Paris.
  const char* rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
  // Row by row: name, Kc, Kth, R, C, n, gamma and law. Gamma reads "----" because the Paris law
  // does not use it.
  const std::vector<std::string> column0 = {"Ferrite-pearlite steels", "100.0", "5.0", "0.0",
                                            "6.9E-12", "3.0", "----", "Paris"};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Cell(rows[r], 0)->Text(), column0[r]) << rows[r];
  EXPECT_EQ(Cell("Text2", 2)->Text(), "Austenitic stainless steels");
  EXPECT_EQ(Cell("Text7", 1)->Text(), "2.25");
  EXPECT_EQ(Cell("Text2", 3)->Text(), "");
  // Set 1 of batch 1 starts marked: light yellow, its reference button and tags shown.
  EXPECT_EQ(pui::BackColor(Cell("Text5", 0)), kLightYellow);
  // Column 5 holds no set, since batch 1 has three, and so gives the plain colour to compare with.
  EXPECT_EQ(pui::BackColor(Cell("Text5", 1)), pui::BackColor(Cell("Text5", 5)));
  EXPECT_NE(pui::BackColor(Cell("Text5", 1)), kLightYellow);
  EXPECT_TRUE(Control("refer_pic(0)")->isVisible());
  EXPECT_FALSE(Control("refer_pic(1)")->isVisible());
  EXPECT_EQ(Caption("Label28(0)"), "[MPaVm]");
  EXPECT_TRUE(Control("cmd_fatigue_Db_OK")->isVisible());
  EXPECT_FALSE(Control("cmd_Fatigue_Db_Del")->isVisible());

  Press("cmd_fatigue_Db_Next");
  EXPECT_EQ(Caption("Label20(3)"), "2");
  EXPECT_EQ(Caption("Label21"), "Name:  Steels in air, BS 7910");
  EXPECT_EQ(Cell("Text9", 1)->Text(), "Custom");
  EXPECT_EQ(Cell("Text4", 1)->Text(), "5.38");
  EXPECT_EQ(Cell("Text5", 0)->Text(), "0.5");
  // The marked set lies in batch 1: no column is marked here.
  EXPECT_NE(pui::BackColor(Cell("Text5", 0)), kLightYellow);
  // With two batches, Next on batch 2 comes round to 1, and Previous on batch 1 goes back to 2.
  Press("cmd_fatigue_Db_Next");
  EXPECT_EQ(Caption("Label20(3)"), "1");
  Press("cmd_Fatigue_Db_Prev");
  EXPECT_EQ(Caption("Label20(3)"), "2");

  Press("cmd_Fatigue_Db_Cancel");
  EXPECT_FALSE(frame_->isVisible());
  // Leaving asks for the Data Services panel once, and browsing without a change raises no
  // question.
  EXPECT_EQ(host_.Count("data services"), 1);
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(MaterialPanelTest, TheCyclicViewShowsTheCyclicConstants) {
  panel_->Open(Mode::kBrowse);
  // The button switches between two views that share the same cells, and its caption names the
  // view it would switch to. Text3, for example, holds Kc in the da/dN view and K' in this one.
  Press("cmd_Fatigue_Db_More");
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_More")->Caption(), "d&a/dN");
  EXPECT_EQ(Caption("Label22(1)"), "Cyc. Strength Coeff. (K')");
  EXPECT_EQ(Caption("Label22(7)"), "");
  EXPECT_EQ(Cell("Text3", 1)->Text(), "1400.0");       // K'
  EXPECT_EQ(Cell("Text5", 1)->Text(), "700.0");        // Sy'
  EXPECT_EQ(Cell("Text6", 1)->Text(), "2.1E+5");       // E through "0.0##E+#0"
  EXPECT_EQ(Cell("Text8", 1)->Text(), "0.003");        // r
  EXPECT_EQ(Cell("Text9", 1)->Text(), "");
  EXPECT_EQ(Caption("Label28(0)"), "[MPa]");
  EXPECT_TRUE(Control("Label28(2)")->isVisible());
  Press("cmd_Fatigue_Db_More");
  EXPECT_EQ(Caption("Label22(1)"), "Fracture Toughn.(KIc)");
  EXPECT_EQ(Cell("Text3", 1)->Text(), "100.0");
}

// ---- Select --------------------------------------------------------------------------------

TEST_F(MaterialPanelTest, SelectTakesTheMarkedSetIntoTheAnalysis) {
  panel_->Open(Mode::kBrowse);
  Click(Cell("Text2", 1));  // Martensitic steels
  // markedSet is the column and counts from 0, while batches and sets in the records count from 1.
  // Column 1 is therefore marked set 1 but lies in sets[2]; selectedSet below counts in the same
  // way.
  EXPECT_EQ(Db().markedSet, 1);
  EXPECT_EQ(pui::BackColor(Cell("Text2", 1)), kLightYellow);
  EXPECT_NE(pui::BackColor(Cell("Text2", 0)), kLightYellow);
  Press("cmd_fatigue_Db_OK");
  EXPECT_TRUE(prompter_.asked().empty());  // Paris into a Paris analysis: no question
  // Select copies the set into the analysis record. The checks cover the da/dN constants, the
  // cyclic constants and the place in the database they came from.
  const FcgMaterialData& m = state_->material;
  EXPECT_EQ(m.title, "Martensitic steels");
  EXPECT_EQ(m.law, 0);
  EXPECT_EQ(m.lawName, "Paris");
  EXPECT_EQ(m.source, 1);
  EXPECT_EQ(m.selectedBatch, 1);
  EXPECT_EQ(m.selectedSet, 1);
  EXPECT_EQ(m.segmentCount, 1);
  // The coefficient is compared with a double and the exponent with a float, as the literals show;
  // a figure such as 2.88 is not the same number in the two types.
  EXPECT_EQ(m.coefficient, 1.35e-10);
  EXPECT_EQ(m.exponent, 2.25f);
  EXPECT_EQ(m.threshold, 4.0f);
  EXPECT_EQ(m.toughness, 100.0f);
  EXPECT_EQ(m.cyclicCoefficient, 1400.0);
  EXPECT_EQ(m.cyclicYield, 700.0f);
  EXPECT_EQ(m.elasticModulus, 210000.0f);
  EXPECT_FLOAT_EQ(state_->mcs.slots[1].cov, 0.1f);
  EXPECT_EQ(state_->mcs.slots[1].xMax, 1.0f);
  EXPECT_EQ(host_.analysisMarks[0], simulation::DistributionTag(0, 0.1f));
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_EQ(host_.Count("data services"), 1);
  EXPECT_EQ(host_.Count("close data services"), 1);
}

TEST_F(MaterialPanelTest, ACustomSetIntoAParisAnalysisAsksFirst) {
  panel_->Open(Mode::kBrowse);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text2", 1));  // the two-stage (Custom) law of batch 2
  EXPECT_EQ(Db().markedBatch, 2);
  EXPECT_TRUE(Control("DB_CGlaw(0)")->isVisible());
  EXPECT_EQ(Caption("DB_CGlaw(1)"), "of  2");
  const rt::Question question{"The selected data does not match \rthe current analysis option.",
                              "FCG Equation", rt::Buttons::OkCancel, rt::Icon::Exclamation, 2};
  // Cancel must leave the analysis as it was and the panel open, so that the user can choose
  // another set.
  prompter_.AddAnswer(rt::Answer::Cancel);
  Press("cmd_fatigue_Db_OK");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0], question);
  EXPECT_EQ(state_->material.lawName, "Paris");
  EXPECT_EQ(state_->material.source, 0);
  EXPECT_TRUE(frame_->isVisible());

  // The mark survived the refused attempt, so pressing Select again asks the same question without
  // a new click on the set.
  prompter_.AddAnswer(rt::Answer::Ok);
  Press("cmd_fatigue_Db_OK");
  ASSERT_EQ(prompter_.asked().size(), 2u);
  const FcgMaterialData& m = state_->material;
  EXPECT_EQ(m.law, 4);
  // Accepting the set changes the law of the analysis too: code 4, Custom, now stands in the
  // problem as well as in the material.
  EXPECT_EQ(state_->problem.growthLaw, 4);
  EXPECT_EQ(m.lawName, "Custom");
  EXPECT_EQ(m.segmentCount, 2);
  // The arrays count segments from 1. The coefficient below is a different number from this one,
  // so the two checks together show that both stages of the law arrived.
  EXPECT_EQ(m.segmentC[2], 8.3154e-12);
  EXPECT_EQ(m.segmentN[2], 2.88f);
  EXPECT_EQ(m.segmentK[2], 11.48f);
  EXPECT_EQ(m.coefficient, 2.1028e-17);
  EXPECT_EQ(m.selectedBatch, 2);
  EXPECT_EQ(m.selectedSet, 1);
  EXPECT_FALSE(frame_->isVisible());
}

TEST_F(MaterialPanelTest, SelectOnAnotherBatchFirstShowsTheBatchOfTheMarkedSet) {
  panel_->Open(Mode::kBrowse);
  Click(Cell("Text2", 2));
  Press("cmd_fatigue_Db_Next");
  // The marked set lies in batch 1 while batch 2 is shown. The first press only brings its batch
  // into view, so that the user sees what would be taken; the second press takes it.
  Press("cmd_fatigue_Db_OK");
  EXPECT_EQ(Caption("Label20(3)"), "1");
  EXPECT_EQ(state_->material.source, 0);
  EXPECT_TRUE(frame_->isVisible());
  Press("cmd_fatigue_Db_OK");
  EXPECT_EQ(state_->material.title, "Austenitic stainless steels");
}

TEST_F(MaterialPanelTest, SelectWithoutASetUnderTheMarkLeavesTheAnalysisAlone) {
  // The assignment changes the record inside the state, so the panel, which refers to that state,
  // sees an empty database when it opens.
  Db() = FcgMaterialDatabase{};
  panel_->Open(Mode::kBrowse);
  EXPECT_EQ(Caption("Label20(1)"), "0");
  // Counted after Open, so that only a beep caused by the press makes the difference.
  const std::size_t beeps = prompter_.beeps();
  Press("cmd_fatigue_Db_OK");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  // Compared with a newly made record, which shows that a refused Select writes neither title nor
  // toughness.
  EXPECT_EQ(state_->material.title, FcgMaterialData{}.title);
  EXPECT_EQ(state_->material.toughness, FcgMaterialData{}.toughness);
  EXPECT_EQ(state_->material.source, 0);
  EXPECT_TRUE(frame_->isVisible());
}

// ---- Editing cells and the Changed flag ----------------------------------------------------

TEST_F(MaterialPanelTest, AnEditedCellSetsChangedAndCloseOffersTheSave) {
  panel_->Open(Mode::kEdit);
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), " E&xit");
  EXPECT_TRUE(Control("cmd_Fatigue_Db_Del")->isVisible());
  EXPECT_FALSE(Control("cmd_fatigue_Db_OK")->isVisible());
  // The typed "120" is stored as a number and the cell is then filled again in the display format,
  // hence "120.0".
  Enter("Text3", 0, "120");
  EXPECT_EQ(Db().batches[1].sets[1].kc, 120.0f);
  EXPECT_EQ(Cell("Text3", 0)->Text(), "120.0");
  EXPECT_EQ(pui::BackColor(Cell("Text9", 0)), kLightGrey);  // the current column
  EXPECT_EQ(Db().changed, 1);
  // Shut-down now warns before the edit is lost.
  EXPECT_EQ(shell::UnsavedDataName(*state_), "Material Database");
  Press("cmd_Fatigue_Db_Cancel");
  EXPECT_FALSE(frame_->isVisible());
  // Closing with the changed flag set asks the host to offer the save; the panel is already hidden
  // by then.
  EXPECT_EQ(host_.Count("offer save"), 1);
  EXPECT_EQ(SavedAndReadBack().batches[1].sets[1].kc, 120.0f);
}

// A cell reached with the arrow keys is compared with what it held when the user came into
// it, not with the cell last clicked: a value typed there that equals the clicked cell's text
// is still a change.
TEST_F(MaterialPanelTest, AnEditInACellReachedByKeysSetsChanged) {
  panel_->Open(Mode::kEdit);
  Click(Cell("Text3", 0));  // Kc "100.0"
  // Down moves from Kc to Kth without a click, so the text for the comparison has to be taken when
  // the focus arrives.
  QTest::keyClick(Cell("Text3", 0), Qt::Key_Down);
  QApplication::processEvents();
  pui::TextBox* threshold = Cell("Text4", 0);  // Kth 5
  ASSERT_TRUE(threshold->hasFocus());
  TypeAndLeave(threshold, "100");
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].kth, 100.0f);
  EXPECT_EQ(Db().changed, 1);
}

// Visiting a cell must not count as an edit even where the shown figure is rounded. In US units a
// Kth of 4 shows as about 3.64 (4 x 0.9101), and reading that back as a number need not give
// exactly 4.
TEST_F(MaterialPanelTest, LeavingACellWithoutTypingLeavesChangedClear) {
  for (const bool us : {false, true}) {
    SCOPED_TRACE(us ? "US units" : "SI units");
    if (us) {
      // Set before Open, so that the cells are filled in the new units.
      shell::SetUnitSystem(state_->display, shell::unit_system::kUs);
    }
    // Cleared for each pass, so that a change in the SI pass cannot be taken for one in the US
    // pass.
    Db().changed = 0;
    panel_->Open(Mode::kEdit);
    for (const char* row : {"Text3", "Text4", "Text6", "Text7"}) {
      Click(Cell(row, 1));
      QTest::keyClick(Cell(row, 1), Qt::Key_Tab);
      QApplication::processEvents();
      pui::FocusEvents::SettlePendingLostFocus();
    }
    EXPECT_EQ(Db().changed, 0);
    EXPECT_TRUE(prompter_.asked().empty());
  }
}

TEST_F(MaterialPanelTest, RefusedEntriesShowTheirMessageAndKeepTheStoredValue) {
  // One refused entry: the row, what is typed, the message and its title, and the text the cell
  // shows afterwards. That text is spelled out for each case because its format varies: Kc comes
  // back as "100", Kth as "5.0".
  struct Case {
    const char* row;
    const char* typed;
    const char* text;
    const char* title;
    const char* shownAgain;
  };
  // The entries lie on or beyond the limits: 0 for Kc, 1 for R, 1E-5 for C and 1 for n are
  // themselves refused. 1e39 fits a double but not a float, whose largest value is about 3.4E38,
  // so it gets a message of its own.
  const Case cases[] = {
      {"Text3", "0", "Sorry, Data Incorrect! (Kc <= 0)", "Fracture Toughness (Kc)", "100"},
      {"Text3", "abc", "Sorry, Data Incorrect! (not a number)", "Fracture Toughness (Kc)", "100"},
      {"Text3", "1e39", "Sorry, Data Incorrect! (number too large)", "Fracture Toughness (Kc)",
       "100"},
      {"Text4", "-1", "Sorry, Data Incorrect! Kth(1) <= Kth(0) = 0", "Threshold Value (Kth)", "5.0"},
      {"Text5", "1", "Sorry, Data Incorrect! (R > 1)", "Stress Ratio (R)", ""},
      {"Text5", "-1.5", "Sorry, Data Incorrect! (R < -1)", "Stress Ratio (R)", ""},
      {"Text6", "1E-5", "Sorry, Data Incorrect! (C >= 1E-5)", "Crack Growth Constant (C)", "6.9E-12"},
      {"Text6", "-2", "Sorry, Data Incorrect! (C <= 1E-100)", "Crack Growth Constant (C)", "6.9E-12"},
      {"Text7", "1", "Sorry, Data Incorrect! (n <= 1)", "Crack Growth Exponent (n)", "3"},
  };
  panel_->Open(Mode::kEdit);
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.row) + " " + t.typed);
    const std::size_t asked = prompter_.asked().size();
    // A refusal leaves -1 here, as checked below. Without the reset the later cases would pass
    // that check on the first one's answer.
    Db().checkAnswer = 0;
    Enter(t.row, 0, t.typed);
    ASSERT_EQ(prompter_.asked().size(), asked + 1);
    EXPECT_EQ(prompter_.asked().back(),
              (rt::Question{t.text, t.title, rt::Buttons::Ok, rt::Icon::Critical, 1}));
    EXPECT_EQ(Cell(t.row, 0)->Text(), t.shownAgain);
    EXPECT_EQ(Db().checkAnswer, -1);
  }
  EXPECT_EQ(Db().batches[1].sets[1].kc, 100.0f);
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].c, 6.9e-12);
  EXPECT_EQ(Db().changed, 0);
  // Accepted at the bounds: R = -1, C just below 1E-5, n just above 1.
  Db().checkAnswer = 0;
  // The lower limit of R belongs to the range, unlike the upper one: -1 is stored, while 1 was
  // refused above.
  Enter("Text5", 0, "-1");
  Enter("Text6", 0, "9.9E-6");
  Enter("Text7", 0, "1.0001");
  EXPECT_EQ(Db().batches[1].sets[1].r, -1.0f);
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].c, 9.9e-6);
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].n, 1.0001f);
  EXPECT_EQ(Cell("Text6", 0)->Text(), "9.9E-6");
  EXPECT_EQ(Db().changed, 1);
}

TEST_F(MaterialPanelTest, WalkerGammaIsCheckedAndAParisSetIgnoresIt) {
  // Code 2 is the Walker law, which uses gamma. The set is changed in the record before Open, so
  // the panel shows it as if it had been read that way.
  Db().batches[1].sets[1].law = 2;
  Db().batches[1].sets[1].segments[1].gamma = 0.3f;
  panel_->Open(Mode::kEdit);
  EXPECT_EQ(Cell("Text8", 0)->Text(), "0.3");
  // Both ends of the range 0 to 1 are excluded, so 1 itself is refused and 0.3 stays stored.
  Enter("Text8", 0, "1");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0], (rt::Question{"Sorry, Data Incorrect!\r0 < Ga < 1",
                                                "Material's Constant (Ga)", rt::Buttons::Ok,
                                                rt::Icon::Critical, 1}));
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].gamma, 0.3f);
  Db().checkAnswer = 0;
  Enter("Text8", 0, "0.5");
  EXPECT_EQ(Db().batches[1].sets[1].segments[1].gamma, 0.5f);
  EXPECT_EQ(Cell("Text8", 0)->Text(), "0.5");
  // Not a constant of the Paris law: neither stored nor reported.
  Enter("Text8", 1, "5");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(Db().batches[1].sets[2].segments[1].gamma, 0.5f);  // as read from the file
}

TEST_F(MaterialPanelTest, InUsUnitsAToughnessIsTypedInKsiRootInch) {
  shell::SetUnitSystem(state_->display, shell::unit_system::kUs);
  panel_->Open(Mode::kEdit);
  Enter("Text3", 0, "50");
  // The records stay in SI units whatever is displayed: 50 / 0.9101 is about 54.94 MPa root metre.
  // The cell converts it back and shows 50.0.
  EXPECT_FLOAT_EQ(Db().batches[1].sets[1].kc, static_cast<float>(50 / 0.9101));
  EXPECT_EQ(Cell("Text3", 0)->Text(), "50.0");
}

// Two-parameter set, segment 1: n = 3, C = 1E-11. A second segment with n = 2 and C = 1E-9
// meets it at (1E-9 / 1E-11)^(1 / (3 - 2)) = 100.
TEST_F(MaterialPanelTest, ASecondSegmentAddedWithTheCounterGetsItsTransitionFromCAndN) {
  FcgMaterialSet& s = Db().batches[2].sets[1];
  s.law = 3;
  s.segmentCount = 1;
  // The order is Kth, n, C and gamma.
  s.segments[1] = DaDnSegment{5, 3, 1e-11, 0.5f};
  // An empty segment beyond the count, so that the values found in it later can only have come
  // from the copy.
  s.segments[2] = DaDnSegment{};
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text2", 0));
  pui::Label* number = Control<pui::Label>("DB_CGlaw(0)");
  pui::Label* count = Control<pui::Label>("DB_CGlaw(1)");
  ASSERT_TRUE(count->isVisible());
  EXPECT_EQ(count->Caption(), "of  1");
  // The counter acts on the press of the button, so no release is needed. Pressing the total adds
  // a segment; pressing the number moves on to the next one.
  QTest::mousePress(count, Qt::LeftButton);
  EXPECT_EQ(count->Caption(), "of  2");
  EXPECT_EQ(s.segmentCount, 2);
  QTest::mousePress(number, Qt::LeftButton);
  EXPECT_EQ(number->Caption(), "2");
  EXPECT_EQ(s.segments[2].c, 1e-11);  // copied forward from segment 1
  EXPECT_EQ(Caption("Label22(2)"), "Transition  (Ktr)");
  // The transition is calculated from C and n of the two segments, so its cell takes no input.
  EXPECT_FALSE(Cell("Text4", 0)->isEnabled());
  // n goes first. While both segments have n = 3, the exponent 1 / (3 - 3) has no value, so a
  // transition can only be found once the exponents differ.
  Enter("Text7", 0, "2");
  Enter("Text6", 0, "1E-9");
  EXPECT_NEAR(s.segments[2].kth, 100, 1e-4);
  EXPECT_EQ(Cell("Text4", 0)->Text(), "100.0");
  // Entries go to the segment shown, so segment 1 keeps its C although it lies in the same column.
  EXPECT_EQ(s.segments[1].c, 1e-11);
  EXPECT_EQ(Db().changed, 1);
}

// Custom set: Kth(2) = 100, n = 3 and 2, C(1) = 1E-11; a new threshold makes
// C(2) = C(1) x 100^(3 - 2) = 1E-9.
TEST_F(MaterialPanelTest, ANewCustomThresholdKeepsTheCurveContinuous) {
  FcgMaterialSet& s = Db().batches[2].sets[2];
  s.segments[1] = DaDnSegment{5, 3, 1e-11, 0};
  // C(2) starts at 5E-9, five times the value that meets segment 1 at K = 100: there 1E-11 x 100^3
  // = 1E-5, which equals 1E-9 x 100^2. The edit of the threshold must bring it to 1E-9.
  s.segments[2] = DaDnSegment{100, 2, 5e-9, 0};
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text4", 1));
  ASSERT_TRUE(Cell("Text4", 1)->hasFocus());
  TypeAndLeave(Cell("Text4", 1), "4");
  EXPECT_EQ(s.segments[1].kth, 4.0f);
  EXPECT_NEAR(s.segments[2].c, 1e-9, 1e-21);
}

TEST_F(MaterialPanelTest, UpAndDownMoveAlongTheRowsOfTheLaw) {
  panel_->Open(Mode::kEdit);
  // Each chain starts with a click into its first cell (a click into a law cell would open the
  // law pop-up) and goes on with the keys.
  struct Chain {
    // The cell clicked first, then pairs of a key and the row that must have the focus after it.
    const char* start;
    std::vector<std::pair<Qt::Key, const char*>> moves;
  };
  // Up from the name goes round to the law, the last row. Down from n passes over gamma, which a
  // Paris set does not use.
  const Chain chains[] = {
      {"Text2", {{Qt::Key_Up, "Text9"}, {Qt::Key_Down, "Text2"}}},
      {"Text4", {{Qt::Key_Down, "Text5"}}},  // Paris: threshold to R
      {"Text6", {{Qt::Key_Up, "Text5"}}},    // Paris: C to R
      {"Text7", {{Qt::Key_Down, "Text9"}, {Qt::Key_Up, "Text7"}}},
  };
  for (const Chain& chain : chains) {
    Click(Cell(chain.start, 0));
    const char* at = chain.start;
    for (const auto& [key, to] : chain.moves) {
      SCOPED_TRACE(std::string(at) + " to " + to);
      QTest::keyClick(Cell(at, 0), key);
      QApplication::processEvents();
      EXPECT_TRUE(Cell(to, 0)->hasFocus());
      at = to;
    }
  }
  // Walking through the cells with the keys stores nothing new.
  EXPECT_EQ(Db().changed, 0);
}

// ---- Set checks ----------------------------------------------------------------------------

TEST_F(MaterialPanelTest, ANewSetWithOnlyCIsAbandonedOnlyWhenTheUserSaysYes) {
  panel_->Open(Mode::kEdit);
  // Batch 1 has three sets, so column 3 is the first free one. The new set counts only once it
  // passes the check made on leaving the column; until then there is nothing to delete.
  Click(Cell("Text2", 3));  // the first free column starts a new set
  EXPECT_EQ(Db().currentColumn, 3);
  EXPECT_FALSE(Control<pui::CommandButton>("cmd_Fatigue_Db_Del")->isEnabled());
  Enter("Text6", 3, "1E-11");
  const rt::Question question{"Wuold you like to abandon the new data set?", "Fatigue Data",
                              rt::Buttons::YesNo, rt::Icon::Question, 1};
  // No keeps the user on the unfinished set, with the focus back in its column, instead of
  // following the click.
  prompter_.AddAnswer(rt::Answer::No);
  Click(Cell("Text2", 0));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0], question);
  EXPECT_EQ(Db().currentColumn, 3);
  EXPECT_TRUE(Cell("Text2", 3)->hasFocus());

  prompter_.AddAnswer(rt::Answer::Yes);
  Click(Cell("Text2", 0));
  ASSERT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(Db().currentColumn, 0);
  // Abandoning clears what was typed into sets[4]. The count stayed at 3 throughout, so there is
  // no set to remove.
  EXPECT_EQ(Db().batches[1].sets[4].segments[1].c, 0);
  EXPECT_EQ(Db().batches[1].setCount, 3);
  EXPECT_EQ(Cell("Text6", 3)->Text(), "");
}

TEST_F(MaterialPanelTest, ANewParisSetWithKcCAndNIsKeptWithADefaultName) {
  panel_->Open(Mode::kEdit);
  Click(Cell("Text3", 3));
  Enter("Text3", 3, "60");
  Enter("Text6", 3, "2E-11");
  // Kc, C and n are enough for a Paris set. Kth and R stay empty and the name is filled in from
  // the set number.
  Enter("Text7", 3, "3.1");
  Click(Cell("Text2", 0));
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(Db().batches[1].setCount, 4);
  EXPECT_EQ(Db().batches[1].sets[4].setName, "Set 4");
  EXPECT_EQ(Db().currentColumn, 0);
  const FcgMaterialDatabase back = SavedAndReadBack();
  EXPECT_EQ(back.batches[1].setCount, 4);
  EXPECT_EQ(back.batches[1].sets[4].kc, 60.0f);
}

TEST_F(MaterialPanelTest, AnIncompleteExistingSetKeepsTheUserWithoutAMessage) {
  // Written straight into the record, because the cell itself would refuse a Kc of 0.
  Db().batches[1].sets[2].kc = 0;
  panel_->Open(Mode::kEdit);
  Click(Cell("Text2", 1));
  Click(Cell("Text2", 0));
  EXPECT_EQ(Db().currentColumn, 1);
  EXPECT_TRUE(prompter_.asked().empty());
  // Next and the leave button make the same check as a click on another column, so both keep the
  // user on batch 1 and no save is offered.
  Press("cmd_fatigue_Db_Next");
  EXPECT_EQ(Db().shownBatch, 1);
  Press("cmd_Fatigue_Db_Cancel");
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(host_.Count("offer save"), 0);
}

TEST_F(MaterialPanelTest, ATwoParameterThresholdAboveItsTransitionIsReported) {
  FcgMaterialSet& s = Db().batches[2].sets[2];
  s.law = 3;
  // The two-parameter law needs gamma in both segments. With it filled in, the threshold is the
  // only thing wrong with the set.
  s.segments[1].gamma = 0.5f;
  s.segments[2].gamma = 0.5f;
  s.segments[1].kth = 20;  // above the transition 11.48
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  ASSERT_EQ(Db().shownBatch, 2);
  Click(Cell("Text2", 1));
  Click(Cell("Text2", 0));
  // Only the first message matters here, so further ones are allowed.
  ASSERT_GE(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"The parameters are  incorrect.\rThe threshold Kth is greater than the transition Ktr.",
                          "Fatigue Data - da/dN", rt::Buttons::Ok, rt::Icon::Critical, 1}));
  // The offending threshold is cleared and the set stays in the batch, to be entered again.
  EXPECT_EQ(Db().batches[2].sets[2].segments[1].kth, 0.0f);
  EXPECT_EQ(Db().batches[2].setCount, 2);
}

TEST_F(MaterialPanelTest, LeavingACustomSetWithTwoEqualExponentsRemovesASegmentAsAChange) {
  FcgMaterialSet& s = Db().batches[2].sets[2];
  s.segmentCount = 3;
  // Segment 2 has n = 2.88 as well, so these two run at the same slope and the check reduces three
  // segments to two. Nobody typed anything, yet the record differs, so it must count as a change.
  s.segments[3] = DaDnSegment{40, 2.88f, 9e-12, 0};
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text2", 1));
  Click(Cell("Text2", 0));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"The da/dN-curve consists of 2 segments.", "da/dN Data - Set 2",
                          rt::Buttons::Ok, rt::Icon::Information, 1}));
  EXPECT_EQ(s.segmentCount, 2);
  EXPECT_EQ(Db().currentColumn, 0);
  EXPECT_EQ(Db().changed, 1);
}

TEST_F(MaterialPanelTest, AfterARefusedEntryTheNextClickOnAnotherColumnStays) {
  panel_->Open(Mode::kEdit);
  Enter("Text3", 0, "0");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  // The refused entry uses up the first click on another column, so the user stays with the set
  // and sees the restored value. The second click goes through.
  Click(Cell("Text2", 1));
  EXPECT_EQ(Db().currentColumn, 0);
  Click(Cell("Text2", 1));
  EXPECT_EQ(Db().currentColumn, 1);
}

// ---- Navigation in edit mode ---------------------------------------------------------------

TEST_F(MaterialPanelTest, NextOnTheLastBatchAppendsAnEmptyOneThatPreviousGivesUp) {
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  // Editing does not wrap round as browsing does: Next on batch 2 of 2 adds batch 3. While that
  // one is empty, Next is disabled, so empty batches cannot pile up.
  Press("cmd_fatigue_Db_Next");
  EXPECT_EQ(Db().shownBatch, 3);
  EXPECT_EQ(Db().batchCount, 3);
  EXPECT_EQ(Caption("Label21"), "Name:  Batch 3");
  EXPECT_TRUE(Control("Txt1_Fatigue_DB")->isVisible());
  EXPECT_FALSE(Control("cmd_Fatigue_Db_Del")->isEnabled());
  EXPECT_FALSE(Control("cmd_fatigue_Db_Next")->isEnabled());
  // Going back from the untouched batch drops it, and the count returns to 2.
  Press("cmd_Fatigue_Db_Prev");
  EXPECT_EQ(Db().shownBatch, 2);
  EXPECT_EQ(Db().batchCount, 2);
}

// ---- Deleting ------------------------------------------------------------------------------

TEST_F(MaterialPanelTest, DeletingASetAsksFirstAndTheFileKeepsEverythingElse) {
  panel_->Open(Mode::kEdit);
  // A current column makes Delete act on that set; with none it acts on the whole batch.
  Click(Cell("Text2", 1));
  const rt::Question question{"Delete the marked data set?", "Material Database",
                              rt::Buttons::YesNo, rt::Icon::Question, 2};
  prompter_.AddAnswer(rt::Answer::No);
  Press("cmd_Fatigue_Db_Del");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0], question);
  EXPECT_EQ(Db().batches[1].setCount, 3);
  EXPECT_EQ(Db().changed, 0);

  Click(Cell("Text2", 1));
  prompter_.AddAnswer(rt::Answer::Yes);
  Press("cmd_Fatigue_Db_Del");
  ASSERT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(Db().changed, 1);
  // No column is current after a deletion, so another press would not silently take the set that
  // moved into the gap.
  EXPECT_EQ(Db().currentColumn, -1);
  // The sets to the right move one column left: the former set 3 now stands in column 1.
  EXPECT_EQ(Cell("Text2", 1)->Text(), "Austenitic stainless steels");
  EXPECT_EQ(Control<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "E&xit");
  Press("cmd_Fatigue_Db_Cancel");
  EXPECT_EQ(host_.Count("offer save"), 1);

  const FcgMaterialDatabase back = SavedAndReadBack();
  EXPECT_EQ(back.batchCount, 2);
  EXPECT_EQ(back.batches[1].batchName, original_.batches[1].batchName);
  EXPECT_EQ(back.batches[1].setCount, 2);
  ExpectSameSet(back.batches[1].sets[1], original_.batches[1].sets[1]);
  // Saved set 2 is the original set 3, for the same reason. The other sets and batch 2 must come
  // back unchanged.
  ExpectSameSet(back.batches[1].sets[2], original_.batches[1].sets[3]);
  EXPECT_EQ(back.batches[2].batchName, original_.batches[2].batchName);
  EXPECT_EQ(back.batches[2].setCount, 2);
  for (int s = 1; s <= 2; ++s) ExpectSameSet(back.batches[2].sets[s], original_.batches[2].sets[s]);
}

TEST_F(MaterialPanelTest, DeletingABatchAsksFirstAndTheFileKeepsTheOtherBatch) {
  panel_->Open(Mode::kEdit);
  // The question that follows depends on this: -1 means that no column is current and Delete
  // refers to the batch.
  ASSERT_EQ(Db().currentColumn, -1);
  const rt::Question question{"Delete the current data batch?", "Material Database",
                              rt::Buttons::YesNo, rt::Icon::Question, 2};
  prompter_.AddAnswer(rt::Answer::No);
  Press("cmd_Fatigue_Db_Del");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0], question);
  EXPECT_EQ(Db().batchCount, 2);

  prompter_.AddAnswer(rt::Answer::Yes);
  Press("cmd_Fatigue_Db_Del");
  EXPECT_EQ(Db().batchCount, 1);
  EXPECT_EQ(Db().changed, 1);
  // Batch 2 has moved up to number 1 and is shown at once.
  EXPECT_EQ(Caption("Label21"), "Name:  Steels in air, BS 7910");
  Press("cmd_Fatigue_Db_Cancel");
  EXPECT_EQ(host_.Count("offer save"), 1);

  const FcgMaterialDatabase back = SavedAndReadBack();
  EXPECT_EQ(back.batchCount, 1);
  EXPECT_EQ(back.batches[1].batchName, original_.batches[2].batchName);
  EXPECT_EQ(back.batches[1].setCount, 2);
  for (int s = 1; s <= 2; ++s) ExpectSameSet(back.batches[1].sets[s], original_.batches[2].sets[s]);
}

TEST_F(MaterialPanelTest, DeletingEverySetOfTheLastBatchRemovesTheBatchAndKeepsTheFirst) {
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  // From right to left, because deleting column 0 first would move the other set into it and leave
  // column 1 empty.
  for (int column : {1, 0}) {
    Click(Cell("Text2", column));
    prompter_.AddAnswer(rt::Answer::Yes);
    Press("cmd_Fatigue_Db_Del");
  }
  // Removing the last set removes its batch too, so nothing empty is left in the count.
  EXPECT_EQ(Db().batchCount, 1);
  // The empty batch shown beyond the last one: deleting it leaves batch 1 as it was.
  prompter_.AddAnswer(rt::Answer::Yes);
  Press("cmd_Fatigue_Db_Del");
  EXPECT_EQ(Db().batchCount, 1);
  const FcgMaterialDatabase back = SavedAndReadBack();
  EXPECT_EQ(back.batchCount, 1);
  EXPECT_EQ(back.batches[1].setCount, 3);
  for (int s = 1; s <= 3; ++s) ExpectSameSet(back.batches[1].sets[s], original_.batches[1].sets[s]);
}

TEST_F(MaterialPanelTest, AnEmptyDatabaseInEditModeShowsBatchOneReadyForInput) {
  Db() = FcgMaterialDatabase{};
  panel_->Open(Mode::kEdit);
  EXPECT_EQ(Caption("Label20(3)"), "1");
  // Browsing an empty database shows a count of 0. Editing starts batch 1 for input, so the count
  // reads 1, though there is nothing yet to delete or to move to.
  EXPECT_EQ(Caption("Label20(1)"), "1");
  EXPECT_EQ(Caption("Label21"), "Name:  Batch 1");
  EXPECT_TRUE(Control("Txt1_Fatigue_DB")->isVisible());
  EXPECT_FALSE(Control("cmd_Fatigue_Db_Del")->isEnabled());
  EXPECT_FALSE(Control("cmd_fatigue_Db_Next")->isEnabled());
  EXPECT_FALSE(Control("cmd_Fatigue_Db_Prev")->isEnabled());
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell("Text2", c)->Text(), "");
}

// ---- Batch number and name -----------------------------------------------------------------

TEST_F(MaterialPanelTest, TheBatchNumberBoxGoesToATypedBatchAndRefusesOthers) {
  panel_->Open(Mode::kBrowse);
  Click(Control("Label20(3)"));
  pui::TextBox* box = Control<pui::TextBox>("txt_Fatigue_Db");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->Text(), "1");
  TypeAndLeave(box, "2");
  EXPECT_EQ(Db().shownBatch, 2);
  EXPECT_FALSE(box->isVisible());
  const std::size_t beeps = prompter_.beeps();
  Click(Control("Label20(3)"));
  // Batch 3 lies beyond the two there are: the panel beeps, stays on batch 2 and puts the 2 back
  // into the box.
  TypeAndLeave(box, "3");
  EXPECT_EQ(Db().shownBatch, 2);
  EXPECT_EQ(box->Text(), "2");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
}

TEST_F(MaterialPanelTest, ARenamedBatchIsStoredAndCountsAsAChange) {
  panel_->Open(Mode::kEdit);
  Click(Control("Label21"));
  pui::TextBox* box = Control<pui::TextBox>("Txt1_Fatigue_DB");
  ASSERT_TRUE(box->isVisible());
  // A name of blanks is replaced by "Batch" and the number. This differs from the stored name, so
  // it counts as a change.
  TypeAndLeave(box, "   ");
  EXPECT_EQ(Db().batches[1].batchName, "Batch 1");
  EXPECT_EQ(Caption("Label21"), "Name:  Batch 1");
  EXPECT_EQ(Db().changed, 1);
}

// ---- Description, law pop-up and segment counter -------------------------------------------

TEST_F(MaterialPanelTest, TheDescriptionBoxShowsTheSetsTextAndStoresAnEditWhileEditing) {
  panel_->Open(Mode::kBrowse);
  Click(Control("refer_pic(0)"));
  pui::TextBox* box = Control<pui::TextBox>("refer_txt");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->Text(), "Barsom & Rolfe upper bound, R = 0");
  EXPECT_TRUE(box->Locked());
  // The same button opens and closes the box.
  Click(Control("refer_pic(0)"));
  EXPECT_FALSE(box->isVisible());

  panel_->Open(Mode::kEdit);
  // Edit mode opens with no column current, so a set has to be chosen before its description can
  // be opened.
  Click(Cell("Text2", 0));
  Click(Control("refer_pic(0)"));
  ASSERT_TRUE(box->isVisible());
  EXPECT_FALSE(box->Locked());
  QTest::keyClicks(box, " (edited)");
  // Closing the box stores the edited text and sets the changed flag.
  Click(Control("refer_pic(0)"));
  EXPECT_EQ(Db().batches[1].sets[1].setDescription, "Barsom & Rolfe upper bound, R = 0 (edited)");
  EXPECT_EQ(Db().changed, 1);
}

TEST_F(MaterialPanelTest, TheLawPopUpListsTheLawsAndAChosenLawIsAChange) {
  panel_->Open(Mode::kEdit);
  pui::ModalCloser closer;
  // The choice is arranged before the press, because the menu comes up while the press is still
  // being handled.
  closer.Expect(pui::ChooseMenuItem("Walker"));
  QTest::mousePress(Cell("Text9", 0), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(closer.seen().size(), 1u);
  // The entries stand in the order of the law codes: Paris is 0, Walker 2 and Custom 4.
  EXPECT_EQ(closer.seen()[0].text, "Paris|Forman|Walker|2-Param|Custom");
  EXPECT_EQ(Db().batches[1].sets[1].law, 2.0f);
  EXPECT_EQ(Cell("Text9", 0)->Text(), "Walker");
  // The enabled cells follow the law at once: Walker takes gamma but no R, the reverse of Paris.
  EXPECT_TRUE(Cell("Text8", 0)->isEnabled());
  EXPECT_FALSE(Cell("Text5", 0)->isEnabled());
  EXPECT_EQ(Db().changed, 1);
  // The right button opens nothing.
  QTest::mousePress(Cell("Text9", 1), Qt::RightButton);
  QApplication::processEvents();
  EXPECT_EQ(closer.seen().size(), 1u);
}

TEST_F(MaterialPanelTest, BrowsingStepsThroughTheSegmentsOfACustomSet) {
  panel_->Open(Mode::kBrowse);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text2", 1));
  pui::Label* number = Control<pui::Label>("DB_CGlaw(0)");
  ASSERT_TRUE(number->isVisible());
  EXPECT_EQ(number->Caption(), "1");
  for (const char* expected : {"2", "2"}) {  // two segments: the second click stays at 2
    // The left button steps forward and the right one back, and the limits hold: with two segments
    // it stops at 2.
    QTest::mousePress(number, Qt::LeftButton);
    QTest::mouseRelease(number, Qt::LeftButton);
    EXPECT_EQ(number->Caption(), expected);
  }
  // The second segment begins at the transition, so the row that held the threshold gets a new
  // label as well as a new value.
  EXPECT_EQ(Caption("Label22(2)"), "Transition  (Ktr)");
  EXPECT_EQ(Cell("Text4", 1)->Text(), "11.48");
  EXPECT_EQ(Cell("Text7", 1)->Text(), "2.88");
  QTest::mousePress(number, Qt::RightButton);
  QTest::mouseRelease(number, Qt::RightButton);
  EXPECT_EQ(number->Caption(), "1");
  EXPECT_EQ(Caption("Label22(2)"), "Threshold   (Kth)");
  EXPECT_EQ(Db().changed, 0);
}

// ---- Looking at it -------------------------------------------------------------------------

TEST_F(MaterialPanelTest, RendersToAnImage) {
  panel_->Open(Mode::kBrowse);
  Click(Cell("Text2", 1));
  const QPixmap browse = window_->grab();
  EXPECT_FALSE(browse.isNull());
  platform::ui::testing::KavroShot("material_browse.png", browse);
  panel_->Open(Mode::kEdit);
  Press("cmd_fatigue_Db_Next");
  Click(Cell("Text2", 1));
  const QPixmap edit = window_->grab();
  EXPECT_FALSE(edit.isNull());
  platform::ui::testing::KavroShot("material_edit.png", edit);
}

}  // namespace
}  // namespace kavro::material::ui
