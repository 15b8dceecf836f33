#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/crackload/point_table_file.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/run/calculate_allowed.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::crackload {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
using rt::Answer;

const std::string kExamples = KAVRO_EXAMPLES_DIR;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Data Services choice and the main window, as the program gives them to the editor: the
// choice is the test's own, and the editor ticks another operation as it ticks the panel's
// options. The main window's redraws after "&Select" are not part of the editor's rules. The
// panel's wizard button, Cancel and showing are kept as the panel keeps them.
class EditorHost : public PointTableEditorHost, public requests::PointTableServices {
 public:
  PointTableType type = PointTableType::kNonLinear;
  FileAction action = FileAction::kOpen;
  std::function<void(const std::string&, int, bool)> enableMenu;
  bool materialWindow = false;  // the main window's frm_dN up
  int residualSelections = 0;   // the crack-loading picture given the cross pointer
  // Data Services: the wizard button cmd_data_next, its Cancel and the panel frm_data_serv.
  std::string nextCaption;
  std::string nextTip;
  bool nextEnabled = true;
  bool cancelDefault = false;
  bool panelShown = false;
  int tableSaveEnabled = 0;  // "Save" of the Operation options enabled

  PointTableType ChosenTableType() const override { return type; }
  FileAction ChosenFileAction() const override { return action; }
  void SelectFileAction(FileAction chosen) override { action = chosen; }
  void AfterSelect() override {}
  // Recorded under the item's name in the main window (an item of a control array with its
  // index, -1 for a single item).
  void EnableMenu(requests::MainMenuItem item, bool enabled) override {
    if (!enableMenu) return;
    switch (item) {
      case requests::MainMenuItem::kCheckInputData:
        enableMenu("mnu_calculations", -1, enabled);
        break;
      default: enableMenu("other menu item", -1, enabled); break;
    }
  }
  // The main window's rule sets the Run menu when the step closes (run::RunMenuAllowed).
  void ReleaseRunMenu() override {
    state->ui.inputStepOpen = false;
    const run::RunScreen screen{MaterialWindowShown(), false};
    if (enableMenu) enableMenu("mnu_main", 3, run::RunMenuAllowed(*state, screen));
  }
  State* state = nullptr;  // the test's records
  // The main window's rule sets Calculate: the editor asks for it, recorded among the menus.
  void UpdateCalculate() override {
    if (enableMenu) enableMenu("update calculate", -1, true);
  }
  bool MaterialWindowShown() override { return materialWindow; }
  void ResidualTableSelected() override { ++residualSelections; }
  // No folder lists: the editor's folder is taken as it is.
  std::string ShowFolderInLists(const std::string& folder) override { return folder; }
  void EnableTableSave() override { ++tableSaveEnabled; }
  bool WizardOffersRun() const override { return nextCaption == "&Run"; }
  void SetWizardStep(bool run, const std::string& tip) override {
    nextCaption = run ? "&Run" : "&Next";
    nextTip = tip;
  }
  void EnableWizardButton(bool enabled) override { nextEnabled = enabled; }
  void FocusCancel() override { cancelDefault = true; }
  void HidePanel() override { panelShown = false; }
};

class PointTableEditorTest : public testing::Test {
 public:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_point_table_editor_");
    ::common::testing::CopyExamples(kExamples, folder_,
                                    {"bending_gradient.clo", "weld_residual.clo"});
    state_ = std::make_unique<State>();
    editorHost_.state = state_.get();
    prompter_.SetBeeps(true);
    main_ = std::make_unique<QWidget>();
    main_->setObjectName("form_main");
    main_->resize(800, 600);
    main_->show();
    show_ = std::make_unique<shell::FormShow>(*state_, main_.get(), host_, host_, host_, host_);
    editor_ = new PointTableEditor(*state_, *show_, main_.get(), prompter_, editorHost_,
                                   editorHost_);
    // The secondary window's ways out ask the editor, as in the program.
    host_.mayLeave = [this] { return editor_->MayLeaveWindow(); };
  }
  void TearDown() override {
    show_.reset();
    main_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Find(const std::string& name) const {
    T* w = show_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  ui::TextBox* Box(const std::string& name) const { return Find<ui::TextBox>(name); }
  ui::CommandButton* Button(const std::string& name) const {
    return Find<ui::CommandButton>(name);
  }

  // The Data Services choice the editor works on.
  void SetChoice(FileAction action, PointTableType type) {
    editorHost_.action = action;
    editorHost_.type = type;
  }

  // Opens `file` through the Open dialog into the browse state.
  void Open(const std::string& file, PointTableType type) {
    SetChoice(FileAction::kOpen, type);
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / file).string()));
    editor_->ManageCrackLoadingFile();
    ASSERT_EQ(closer.seen().size(), 1u);
    show_->activateWindow();
    QApplication::processEvents();
  }

  void Click(const std::string& button) {
    QTest::mouseClick(Button(button), Qt::LeftButton);
    QApplication::processEvents();
  }

  // Types `text` into a box as a user does: click in, select all, type, leave with Tab.
  void Type(ui::TextBox* box, const std::string& text) {
    box->setFocus();
    QApplication::processEvents();
    ::common::testing::TypeOver(box, text);
    QApplication::processEvents();
    ui::FocusEvents::SettlePendingLostFocus();
    QApplication::processEvents();
  }

  fs::path folder_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests host_;  // the secondary window's about box and help
  EditorHost editorHost_;
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<shell::FormShow> show_;
  PointTableEditor* editor_ = nullptr;  // owned by the secondary window
  rt::ScriptedPrompter prompter_;
};

TEST_F(PointTableEditorTest, OpensAnExampleInTheBrowseState) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  const PointTable& t = state_->tables;
  EXPECT_EQ(t.editorName, "Bending gradient");
  EXPECT_EQ(t.editorCount, 5);
  EXPECT_TRUE(show_->isVisible());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_EQ(Button("cmd_CLO_Insert")->Caption(), "O&pen");
  EXPECT_EQ(Button("cmd_CLO_del")->Caption(), "&Edit");
  EXPECT_EQ(Button("cmd_CLO_OK")->Caption(), "&Select");
  EXPECT_EQ(Button("cmd_CLO_canc")->Caption(), "&Cancel");
  EXPECT_EQ(Find<ui::Frame>("frm_diag")->Caption(), "Crack Loading");
  EXPECT_TRUE(Box("txt_CLOx(0)")->Locked());
  EXPECT_TRUE(Box("txt_Name")->Locked());
  EXPECT_EQ(Box("txt_Name")->Text(), "Bending gradient");
  EXPECT_EQ(Box("txt_points")->Text(), "5");
  // The grid shows rows 1 to 5 in relative columns; rows 6 to 10 are empty and disabled.
  const char* xs[] = {"0.0", "0.25", "0.5", "0.75", "1.0"};
  const char* ss[] = {"1.0", "0.5", "0.0", "-0.5", "-1.0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Box(ui::ControlName("txt_CLOx", i))->Text(), xs[i]) << i;
    EXPECT_EQ(Box(ui::ControlName("txt_CLOs", i))->Text(), ss[i]) << i;
  }
  EXPECT_FALSE(Box("txt_CLOx(5)")->isEnabled());
  EXPECT_EQ(Box("txt_CLOx(5)")->Text(), "");
  EXPECT_EQ(t.editorCoordinateMode, mode::kRelative);
  EXPECT_EQ(t.editorStressMode, mode::kRelative);
  EXPECT_EQ(t.sHeading, "S / Sref ");
  EXPECT_EQ(t.loadUnsaved, 0);
  // The plot mapping of the screen: x 0 to 1 over 370 units, values -1 to 1 over 220.
  EXPECT_FLOAT_EQ(editor_->Mapping().xf, 370);
  EXPECT_FLOAT_EQ(editor_->Mapping().yf, 110);
  EXPECT_FLOAT_EQ(editor_->Mapping().y0, 55 + 110);

  shots::KavroShot("point_table_browse.png", show_->grab());
}

// The whole round trip: open, edit a cell, grow the table, give the last row a larger x in
// absolute co-ordinates, convert to relative, leave and save; the file read back holds
// exactly the edited table.
TEST_F(PointTableEditorTest, EditedTableIsSavedAndReadsBackExactly) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  Click("cmd_CLO_del");  // "&Edit"
  ASSERT_TRUE(editor_->InEditState());
  EXPECT_FALSE(Box("txt_CLOs(0)")->Locked());
  EXPECT_EQ(Button("cmd_CLO_OK")->Caption(), "&New");

  Type(Box("txt_CLOs(1)"), "0.6");
  PointTable& t = state_->tables;
  EXPECT_EQ(t.editorS[2], static_cast<double>(0.6f));

  Type(Box("txt_points"), "7");
  shots::KavroShot("point_table_edit.png", show_->grab());
  ASSERT_EQ(t.editorCount, 7);
  EXPECT_EQ(t.editorX[7], 1.0);
  EXPECT_EQ(t.editorS[7], -1.0);

  // Co-ordinate page: absolute, then the last row (typed from the last row upward) at 2 mm.
  Find<ui::TabStrip>("TabStrip1")->SetSelectedIndex(2);
  Find<ui::OptionButton>("chk_Coor(0)")->click();
  QApplication::processEvents();
  EXPECT_EQ(t.editorCoordinateMode, mode::kAbsolute);
  EXPECT_EQ(t.xHeading, "x [mm] ");
  Type(Box("txt_CLOx(6)"), "2");
  EXPECT_EQ(t.editorX[7], 2.0);

  // Relative: the question of the irreversible conversion, answered OK.
  prompter_.AddAnswer(Answer::Ok);
  Find<ui::OptionButton>("chk_Coor(1)")->click();
  QApplication::processEvents();
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text,
            "The absolute co-ordinate will be \rirreversibly converted to the relative one...");
  EXPECT_EQ(t.editorX[7], 1.0);
  EXPECT_EQ(t.editorX[2], 0.125);
  shots::KavroShot("point_table_converted.png", show_->grab());

  Click("cmd_CLO_canc");  // "&Close"
  EXPECT_EQ(Button("cmd_CLO_canc")->Caption(), "E&xit");
  // Leaving asks to save; Yes writes the table being edited.
  prompter_.AddAnswer(Answer::Yes);
  const fs::path out = folder_ / "edited.clo";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(out.string()));
    Click("cmd_CLO_canc");
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  EXPECT_EQ(prompter_.asked().back().text, "Save the current Crack Loading to file?");
  EXPECT_EQ(prompter_.asked().back().buttons, rt::Buttons::YesNoCancel);
  EXPECT_FALSE(show_->isVisible());
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(t.loadUnsaved, 0);

  EXPECT_EQ(Bytes(out),
            "NEW\rBending gradient\r 7 \r\n"
            "0.0  1.0\r\n0.125  0.6\r\n0.25  0.0\r\n0.375  -0.5\r\n0.5  -1.0\r\n"
            "0.5  -1.0\r\n1.0  -1.0\r\n");
  PointTable back;
  ASSERT_TRUE(ReadPointTable(out, back, prompter_, ""));
  EXPECT_EQ(back.editorCount, 7);

  // Reopened in the editor: the grid shows exactly the edited table.
  Open("edited.clo", PointTableType::kNonLinear);
  EXPECT_EQ(t.editorName, "Bending gradient");
  ASSERT_EQ(t.editorCount, 7);
  EXPECT_EQ(Box("txt_points")->Text(), "7");
  const char* xs[] = {"0.0", "0.125", "0.25", "0.375", "0.5", "0.5", "1.0"};
  const char* ss[] = {"1.0", "0.6", "0.0", "-0.5", "-1.0", "-1.0", "-1.0"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Box(ui::ControlName("txt_CLOx", i))->Text(), xs[i]);
    EXPECT_EQ(Box(ui::ControlName("txt_CLOs", i))->Text(), ss[i]);
  }
  EXPECT_EQ(t.editorCoordinateMode, mode::kRelative);
  EXPECT_EQ(t.editorStressMode, mode::kRelative);
  EXPECT_EQ(t.loadUnsaved, 0);
}

// Every edit that changes the table marks it, so that leaving the editor asks before the
// buffer is dropped: the name, the point count and the column mode (entering no cell).
TEST_F(PointTableEditorTest, EveryKindOfEditMakesLeavingAsk) {
  struct Case {
    const char* what;
    std::function<void(PointTableEditorTest&)> edit;
  } cases[] = {
      {"name", [](PointTableEditorTest& f) { f.Type(f.Box("txt_Name"), "Renamed"); }},
      {"count", [](PointTableEditorTest& f) { f.Type(f.Box("txt_points"), "6"); }},
      {"column mode",
       [](PointTableEditorTest& f) {
         f.Find<ui::TabStrip>("TabStrip1")->SetSelectedIndex(3);
         f.Find<ui::OptionButton>("chk_Strs(0)")->click();
         QApplication::processEvents();
       }},
  };
  for (const Case& c : cases) {
    Open("bending_gradient.clo", PointTableType::kNonLinear);
    Click("cmd_CLO_del");
    c.edit(*this);
    EXPECT_EQ(state_->tables.loadUnsaved, 1) << c.what;
    Click("cmd_CLO_canc");  // "&Close"
    const std::size_t before = prompter_.asked().size();
    prompter_.AddAnswer(Answer::Cancel);
    Click("cmd_CLO_canc");  // "E&xit": asks; Cancel stays in the editor
    ASSERT_EQ(prompter_.asked().size(), before + 1) << c.what;
    EXPECT_EQ(prompter_.asked().back().text, "Save the current Crack Loading to file?");
    EXPECT_TRUE(show_->isVisible()) << c.what;
    prompter_.AddAnswer(Answer::No);
    Click("cmd_CLO_canc");  // No: leaves without saving
    EXPECT_FALSE(show_->isVisible()) << c.what;
    EXPECT_EQ(state_->tables.loadUnsaved, 0) << c.what;
  }
}

// "&Back" and the close box of the secondary window leave the editor as Exit does: with
// unsaved edits they ask first; Cancel keeps the editor, Yes saves the table being edited
// before leaving, No leaves without saving.
TEST_F(PointTableEditorTest, BackAndCloseBoxAskBeforeDroppingEdits) {
  struct Case {
    const char* how;
    std::function<void(PointTableEditorTest&)> leave;
  } ways[] = {
      {"Back",
       [](PointTableEditorTest& f) {
         f.show_->menus().Item("mnu_back")->action()->trigger();
         QApplication::processEvents();
       }},
      {"close box",
       [](PointTableEditorTest& f) {
         f.show_->close();
         QApplication::processEvents();
       }},
  };
  for (const Case& c : ways) {
    SCOPED_TRACE(c.how);
    Open("bending_gradient.clo", PointTableType::kNonLinear);
    Click("cmd_CLO_del");  // "&Edit"
    Type(Box("txt_CLOs(0)"), "0.8");
    ASSERT_EQ(state_->tables.loadUnsaved, 1);

    // Cancel: the window stays, the edit with it.
    std::size_t before = prompter_.asked().size();
    prompter_.AddAnswer(Answer::Cancel);
    c.leave(*this);
    ASSERT_EQ(prompter_.asked().size(), before + 1);
    EXPECT_EQ(prompter_.asked().back().text, "Save the current Crack Loading to file?");
    EXPECT_EQ(prompter_.asked().back().buttons, rt::Buttons::YesNoCancel);
    EXPECT_TRUE(show_->isVisible());
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(state_->tables.loadUnsaved, 1);
    EXPECT_EQ(state_->tables.editorS[1], static_cast<double>(0.8f));

    // Yes: the edited table is written, then the window is left.
    const fs::path out = folder_ / (std::string(c.how[0] == 'B' ? "back" : "close") + ".clo");
    prompter_.AddAnswer(Answer::Yes);
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(out.string()));
      c.leave(*this);
      EXPECT_EQ(closer.seen().size(), 1u);
    }
    EXPECT_FALSE(show_->isVisible());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(state_->tables.loadUnsaved, 0);
    PointTable back;
    ASSERT_TRUE(ReadPointTable(out, back, prompter_, ""));
    ASSERT_EQ(back.editorCount, 5);
    EXPECT_DOUBLE_EQ(back.editorS[1], 0.8);
    EXPECT_DOUBLE_EQ(back.editorS[2], 0.5);
  }

  // No: leaves without writing anything; nothing is asked when nothing was edited.
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  Click("cmd_CLO_del");
  Type(Box("txt_Name"), "Renamed");
  prompter_.AddAnswer(Answer::No);
  std::size_t before = prompter_.asked().size();
  show_->menus().Item("mnu_back")->action()->trigger();
  EXPECT_EQ(prompter_.asked().size(), before + 1);
  EXPECT_FALSE(show_->isVisible());
  EXPECT_EQ(state_->tables.loadUnsaved, 0);

  Open("bending_gradient.clo", PointTableType::kNonLinear);
  before = prompter_.asked().size();
  show_->close();
  QApplication::processEvents();
  EXPECT_EQ(prompter_.asked().size(), before);
  EXPECT_FALSE(show_->isVisible());
}

// Yes to the save question of "&New" writes the table being edited, not the stored set, and
// keeps the edited table in the editor.
TEST_F(PointTableEditorTest, SaveQuestionWritesTheTableBeingEdited) {
  Open("weld_residual.clo", PointTableType::kResidual);
  Click("cmd_CLO_del");
  Type(Box("txt_CLOs(0)"), "0.9");
  EXPECT_EQ(state_->tables.residUnsaved, 1);
  prompter_.AddAnswer(Answer::Yes);
  const fs::path out = folder_ / "saved.clo";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(out.string()));
    Click("cmd_CLO_OK");  // "&New"
  }
  EXPECT_EQ(prompter_.asked().back().text, "Save the current Residual Stress to file?");
  PointTable back;
  ASSERT_TRUE(ReadPointTable(out, back, prompter_, ""));
  EXPECT_EQ(back.editorName, "Weld residual stress");
  ASSERT_EQ(back.editorCount, 11);
  EXPECT_DOUBLE_EQ(back.editorS[1], 0.9);
  EXPECT_DOUBLE_EQ(back.editorS[2], 0.809);
  // The editor still holds the edited table.
  EXPECT_EQ(state_->tables.editorCount, 11);
  EXPECT_EQ(state_->tables.editorS[1], static_cast<double>(0.9f));
  EXPECT_EQ(state_->tables.residUnsaved, 0);
}

// A refused cell says why, shows its stored value again and changes nothing.
TEST_F(PointTableEditorTest, RefusedCellsShowTheirMessage) {
  struct Case {
    const char* cell;
    const char* typed;
    const char* message;
    const char* shown;
    std::size_t beeps;
  } cases[] = {
      {"txt_CLOs(1)", "50.5", "Sorry, Data incorrect\rRelative stress values must not exceed 50.",
       "0.5", 0},
      {"txt_CLOx(2)", "1.0001",
       "Sorry, Data Incorrect!\rRelative coordinate values must not exceed 1.", "0.5", 1},
      {"txt_CLOx(1)", "0.6",
       "Sorry, Data Incorrect!\rInput the stress data in descending order of co-ordinate 'x'.\r"
       "Start from the last row, i.e. input the largest 'x' value first.",
       "0.25", 1},
      {"txt_CLOx(4)", "0.0009",
       "Sorry, Data Incorrect!\rInput the stress data in descending order of co-ordinate 'x'.\r"
       "Start from the last row, i.e. input the largest 'x' value first.",
       "1.0", 1},
      {"txt_CLOx(0)", "-1", "Sorry, Data Incorrect!\rCo-ordinate values must not be negative.",
       "0.0", 1},
      {"txt_CLOx(3)", "abc", "Sorry, Data Incorrect!\rThe co-ordinate must be a number.", "0.75",
       1},
  };
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  Click("cmd_CLO_del");
  const PointTable before = state_->tables;
  for (const Case& c : cases) {
    const std::size_t asked = prompter_.asked().size();
    const std::size_t beeps = prompter_.beeps();
    Type(Box(c.cell), c.typed);
    ASSERT_EQ(prompter_.asked().size(), asked + 1) << c.cell << " " << c.typed;
    EXPECT_EQ(prompter_.asked().back().text, c.message);
    EXPECT_EQ(prompter_.asked().back().title, "Crack Loading");
    EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
    EXPECT_EQ(prompter_.beeps() - beeps, c.beeps) << c.cell;
    EXPECT_EQ(Box(c.cell)->Text(), c.shown) << c.cell;
    EXPECT_EQ(state_->tables.editorX, before.editorX) << c.cell;
    EXPECT_EQ(state_->tables.editorS, before.editorS) << c.cell;
    // The focus went back to the refused cell; move on quietly to the next case.
    QApplication::processEvents();
  }
}

// A table that breaks the rule of the files (here read in by another route with a negative
// first x) cannot be selected into the analysis.
TEST_F(PointTableEditorTest, TableBreakingTheRuleIsNotStored) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  state_->tables.editorX[1] = -0.5;
  const PointTable before = state_->tables;
  Click("cmd_CLO_OK");  // "&Select"
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, kDataCorruptedMessage);
  EXPECT_EQ(state_->tables.crackLoadingCount, before.crackLoadingCount);
  EXPECT_EQ(state_->tables.crackLoadingName, "Linear");
  EXPECT_TRUE(show_->isVisible());
  // A sound table is stored.
  state_->tables.editorX[1] = 0.0;
  Click("cmd_CLO_OK");
  EXPECT_EQ(state_->tables.crackLoadingCount, 5);
  EXPECT_EQ(state_->tables.crackLoadingName, "Bending gradient");
  EXPECT_EQ(state_->tables.crackLoadingS[5], -1.0);
  EXPECT_EQ(state_->tables.crackLoadingType, 2);
  EXPECT_FALSE(show_->isVisible());
}

// "&Select" of a residual table recomputes the loading-ready flag and sets the wizard button
// of Data Services from it ("Perform Calculations" as this step writes it), opens the Run menu
// and returns to Data Services: the panel keeps Cancel as its default without a run to offer.
TEST_F(PointTableEditorTest, SelectOfAResidualTableSetsTheWizardButtonAndTheRunMenu) {
  struct Case {
    const char* what;
    std::int16_t target;
    std::int16_t loadingKind;  // 3 constant amplitude; 2 a spectrum with no record
    bool materialWindow;       // frm_dN shown
    std::int16_t tipTexts;     // 1 tips hidden
    bool ready;
    const char* caption;
    const char* tip;
    bool nextEnabled;
    std::vector<std::string> menus;  // enabled or updated through the host, in order
    bool panelShown;
  } cases[] = {
      {"ready, da/dN window", 1, 3, true, 0, true, "&Run", "Perform Calculations", true,
       {"mnu_calculations", "mnu_main(3)", "update calculate"}, false},
      {"ready, no da/dN window", 1, 3, false, 0, true, "&Next", "Check the Input Parameters",
       true, {"mnu_calculations"}, true},
      {"ready, tips hidden", 1, 3, true, 1, true, "&Run", "", true,
       {"mnu_calculations", "mnu_main(3)", "update calculate"}, false},
      {"no loading yet", 1, 2, true, 0, false, "old", "old tip", false, {}, true},
      {"critical crack without loading", 3, 2, true, 0, true, "&Run", "Perform Calculations",
       true, {"mnu_calculations", "mnu_main(3)", "update calculate"}, false},
  };
  std::vector<std::string> enabled;
  editorHost_.enableMenu = [&](const std::string& name, int index, bool on) {
    if (on) enabled.push_back(index < 0 ? name : name + "(" + std::to_string(index) + ")");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_->problem.target = c.target;
    state_->problem.loadingKind = c.loadingKind;
    state_->problem.residualStress = 0;
    state_->display.tipTexts = c.tipTexts;
    state_->ui.loadingReady = !c.ready;  // the flag must be worked out again
    editorHost_.materialWindow = c.materialWindow;
    EditorHost& services = editorHost_;
    services.panelShown = true;
    services.nextCaption = "old";
    services.nextTip = "old tip";
    services.nextEnabled = true;
    services.cancelDefault = false;
    enabled.clear();
    editorHost_.residualSelections = 0;
    Open("weld_residual.clo", PointTableType::kResidual);
    Click("cmd_CLO_OK");  // "&Select"
    EXPECT_EQ(editorHost_.residualSelections, 1);
    EXPECT_EQ(state_->problem.residualStress, 2);
    EXPECT_TRUE(state_->tables.residSelected);
    EXPECT_EQ(state_->ui.loadingReady, c.ready);
    EXPECT_EQ(services.nextCaption, c.caption);
    EXPECT_EQ(services.nextTip, c.tip);
    EXPECT_EQ(services.nextEnabled, c.nextEnabled);
    EXPECT_EQ(enabled, c.menus);
    EXPECT_EQ(services.panelShown, c.panelShown);
    EXPECT_EQ(services.cancelDefault, c.panelShown);
  }
}

// A file that cannot be read whole leaves the table in the editor as it was.
TEST_F(PointTableEditorTest, CorruptFileKeepsTheTableShown) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  {
    std::ofstream bad(folder_ / "bad.clo", std::ios::binary);
    bad << "NEW\rBroken\r 4 \r\n0.0  1.0\r\n0.5  2.0\r\n";
  }
  Open("bad.clo", PointTableType::kNonLinear);
  EXPECT_EQ(prompter_.asked().back().text, kDataCorruptedMessage);
  EXPECT_EQ(state_->tables.editorName, "Bending gradient");
  EXPECT_EQ(state_->tables.editorCount, 5);
}

// The point count: growing repeats the last row; more than 150 and fewer than 2 are refused;
// fewer points are asked for, the number written with a blank for its sign.
TEST_F(PointTableEditorTest, PointCountGrowsShrinksAndRefuses) {
  struct Case {
    const char* typed;
    std::vector<Answer> answers;
    int count;
    const char* message;  // "" for none
    std::size_t beeps;
  } cases[] = {
      {"7", {}, 7, "", 0},
      {"150.5", {}, 150, "", 0},
      {"151", {}, 5, "Max. number of data points is 150.", 0},
      {"3", {Answer::Yes}, 3, "Delete the last  2 data points?", 1},
      {"3", {Answer::No}, 5, "Delete the last  2 data points?", 1},
      {"3.5", {Answer::Yes}, 4, "Delete the last  1.5 data points?", 1},
      {"1", {}, 5, "Min. No of data points is 2.", 1},
      {"abc", {}, 5, "Min. No of data points is 2.", 1},
  };
  for (const Case& c : cases) {
    Open("bending_gradient.clo", PointTableType::kNonLinear);
    Click("cmd_CLO_del");
    for (Answer a : c.answers) prompter_.AddAnswer(a);
    const std::size_t asked = prompter_.asked().size();
    const std::size_t beeps = prompter_.beeps();
    Type(Box("txt_points"), c.typed);
    const PointTable& t = state_->tables;
    EXPECT_EQ(t.editorCount, c.count) << c.typed;
    EXPECT_EQ(Box("txt_points")->Text(), std::to_string(c.count)) << c.typed;
    EXPECT_EQ(prompter_.beeps() - beeps, c.beeps) << c.typed;
    if (std::string(c.message).empty()) {
      EXPECT_EQ(prompter_.asked().size(), asked) << c.typed;
    } else {
      ASSERT_EQ(prompter_.asked().size(), asked + 1) << c.typed;
      EXPECT_EQ(prompter_.asked().back().text, c.message);
      EXPECT_EQ(prompter_.asked().back().title, "Number of Data Points");
    }
    // Grown rows repeat the last point (1, -1).
    for (int r = 6; r <= c.count; ++r) {
      EXPECT_EQ(t.editorX[r], 1.0) << c.typed << " row " << r;
      EXPECT_EQ(t.editorS[r], -1.0) << c.typed << " row " << r;
    }
    if (c.count != 5) { EXPECT_EQ(t.loadUnsaved, 1) << c.typed; }
    Click("cmd_CLO_canc");  // "&Close"
    prompter_.AddAnswer(Answer::No);
    Click("cmd_CLO_canc");  // "E&xit"
  }
}

// Insert puts the mean of the neighbours before the selected point; Delete of the last point
// shortens the table; both mark the table changed.
TEST_F(PointTableEditorTest, InsertAndDeletePoints) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  Click("cmd_CLO_del");
  PointTable& t = state_->tables;
  Box("txt_CLOx(2)")->setFocus();  // row 3: (0.5, 0)
  QApplication::processEvents();
  EXPECT_EQ(t.selectedPoint, 3);
  EXPECT_TRUE(Button("cmd_CLO_Insert")->isEnabled());
  Click("cmd_CLO_Insert");
  ASSERT_EQ(t.editorCount, 6);
  EXPECT_EQ(t.editorX[3], 0.375);
  EXPECT_EQ(t.editorS[3], 0.25);
  EXPECT_EQ(t.editorX[4], 0.5);
  EXPECT_EQ(Box("txt_points")->Text(), "6");
  Box("txt_CLOx(5)")->setFocus();  // the last row
  QApplication::processEvents();
  Click("cmd_CLO_del");
  ASSERT_EQ(t.editorCount, 5);
  EXPECT_EQ(t.editorX[6], 0.0);
  EXPECT_EQ(t.editorS[6], 0.0);
  EXPECT_EQ(t.selectedPoint, 5);
  EXPECT_EQ(t.loadUnsaved, 1);
}

// A K-table: its own captions, and the absolute value option is disabled.
TEST_F(PointTableEditorTest, KTableHasItsOwnCaptions) {
  state_->tables.kTableFlag = 1;
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  EXPECT_EQ(Find<ui::Frame>("frm_diag")->Caption(), "SIF Distribution");
  EXPECT_EQ(Find<ui::TabStrip>("TabStrip1")->TabCaption(3), "SIF");
  EXPECT_EQ(Find<ui::OptionButton>("chk_Coor(0)")->Caption(), "Absolute,  a");
  EXPECT_EQ(Find<ui::OptionButton>("chk_Strs(0)")->Caption(), "Relative,  K / Sref");
  EXPECT_FALSE(Find<ui::OptionButton>("chk_Strs(0)")->isEnabled());
  EXPECT_EQ(Find<ui::OptionButton>("chk_Strs(1)")->Caption(), "Corr. Factor,  F(a / W)");
  EXPECT_EQ(state_->tables.sHeading, "F(a / W)  ");
  Click("cmd_CLO_del");
  Type(Box("txt_CLOs(0)"), "100.01");
  EXPECT_EQ(prompter_.asked().back().text,
            "Sorry, Data incorrect\rRelative K values must not exceed 100.");
  EXPECT_EQ(prompter_.asked().back().title, "SIF Distribution");
  Type(Box("txt_CLOs(0)"), "100");
  EXPECT_EQ(state_->tables.editorS[1], 100.0);
  EXPECT_EQ(state_->tables.kTableUnsaved, 1);
  // Leaving asks the K-table question.
  Click("cmd_CLO_canc");
  prompter_.AddAnswer(Answer::No);
  Click("cmd_CLO_canc");
  EXPECT_EQ(prompter_.asked().back().text, "Save the current K-Table to file?");
  EXPECT_EQ(prompter_.asked().back().title, "K-Table");
}

// Scrolling shows ten rows from the scroll position plus one; Down in the last cell scrolls.
TEST_F(PointTableEditorTest, GridScrollsThroughALongTable) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  Click("cmd_CLO_del");
  Type(Box("txt_points"), "25");
  auto* scroll = Find<ui::ScrollBar>("scroll_CLO");
  EXPECT_EQ(scroll->Max(), 15);
  scroll->SetValue(14);
  EXPECT_EQ(state_->tables.topRow, 15);
  Box("txt_CLOs(9)")->setFocus();
  QApplication::processEvents();
  QTest::keyClick(Box("txt_CLOs(9)"), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(scroll->Value(), 15);
  EXPECT_EQ(state_->tables.topRow, 16);
  EXPECT_EQ(state_->tables.selectedPoint, 25);
  EXPECT_EQ(Find<ui::Label>("lbl_CLOn(0)")->Caption(), "16");
  EXPECT_EQ(Find<ui::Label>("lbl_CLOn(9)")->Caption(), "25");
  // Absolute values are never refused.
  Find<ui::TabStrip>("TabStrip1")->SetSelectedIndex(3);
  Find<ui::OptionButton>("chk_Strs(0)")->click();
  QApplication::processEvents();
  const std::size_t asked = prompter_.asked().size();
  Type(Box("txt_CLOs(9)"), "900");
  EXPECT_EQ(prompter_.asked().size(), asked);
  EXPECT_EQ(state_->tables.editorS[25], 900.0);
}

TEST_F(PointTableEditorTest, PageOnABitmapShowsThePoints) {
  Open("bending_gradient.clo", PointTableType::kNonLinear);
  ui::BitmapTarget bitmap(800, 600);
  editor_->DrawPointTableEditor(bitmap);
  // On the bitmap the box starts at (30, 35); the first point stands 110 units above the zero
  // line in the middle of the box.
  const PlotMapping& m = editor_->Mapping();
  EXPECT_FLOAT_EQ(m.x0, 30);
  EXPECT_FLOAT_EQ(m.y0, 35 + 110);
  EXPECT_EQ(bitmap.Point(m.x0 + m.xf * 0.75, m.y0 - 0.25 * m.yf), 0x0000FF);
  shots::KavroShot("point_table_page.png", bitmap.Image());
}

}  // namespace
}  // namespace kavro::crackload
