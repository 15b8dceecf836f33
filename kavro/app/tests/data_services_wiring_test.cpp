// The crack-loading guise of Data Services in the wired program: an Edit started from the panel
// begins with the stored set of the chosen kind, and the file dialog of the secondary window
// starts in the folder of the stored table.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"

namespace kavro::app {
namespace {

class DataServicesWiringTest : public WiredMainTest {
 protected:
  void SetUp() override {
    WiredMainTest::SetUp();
    main_->menus().Item("mnu_crack_load")->SetEnabled(true);
    // A non-linear crack loading of three points is the stored set; the editor's buffer holds
    // another table.
    crackload::PointTable& t = state_->tables;
    t.crackLoadingType = 2;
    t.crackLoadingCount = 3;
    t.crackLoadingX[1] = 0.0, t.crackLoadingS[1] = 2.0;
    t.crackLoadingX[2] = 0.5, t.crackLoadingS[2] = 1.5;
    t.crackLoadingX[3] = 1.0, t.crackLoadingS[3] = 1.0;
    t.crackLoadingName = "Stored gradient";
    t.editorCount = 2;
    t.editorX[1] = 0.0, t.editorS[1] = 9.0;
    t.editorX[2] = 1.0, t.editorS[2] = 9.0;
    t.editorName = "Buffer";
  }
};

TEST_F(DataServicesWiringTest, EditFromThePanelStartsFromTheStoredCrackLoading) {
  Menu("mnu_crack_load");
  Tick("chk_nonlin");
  Tick("chk_edit");
  Press("cmd_data_do");
  const crackload::PointTable& t = state_->tables;
  EXPECT_TRUE(t.loadStoredSet);
  ASSERT_EQ(t.editorCount, 3);
  EXPECT_DOUBLE_EQ(t.editorS[1], 2.0);
  EXPECT_DOUBLE_EQ(t.editorX[2], 0.5);
  EXPECT_DOUBLE_EQ(t.editorS[3], 1.0);
  EXPECT_EQ(t.editorName, "Stored gradient");
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kPointTableEditor);
}

TEST_F(DataServicesWiringTest, TheFileDialogStartsInTheFolderOfTheStoredTable) {
  const fs::path tables = folder_ / "tables";
  fs::create_directories(tables);
  state_->tables.loadFolder = tables.string();
  state_->tables.loadUnsaved = 1;
  // Non-linear chosen, the guise opened again: the crack-loading folder is the stored set's.
  Menu("mnu_crack_load");
  Tick("chk_nonlin");
  Press("cmd_data_cancel");
  Menu("mnu_crack_load");
  EXPECT_EQ(state_->folders.crackLoadingFolder, tables.string());
  EXPECT_EQ(main_->Show().PrintDlg().InitDir, tables.string());

  // Open with an unsaved table: Yes to the save question shows the save dialog in that folder.
  Tick("chk_input");
  prompter_.AddAnswer(rt::Answer::Yes);
  ui::ModalCloser closer;
  closer.Expect(ui::Cancel()).Expect(ui::Cancel());
  Press("cmd_data_do");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, "Save the current Crack Loading to file?");
  ASSERT_GE(closer.seen().size(), 1u);
  EXPECT_TRUE(closer.seen()[0].saveDialog);
  EXPECT_EQ(fs::path(closer.seen()[0].directory), tables);
  EXPECT_TRUE(state_->tables.loadStoredSet);  // set also when the dialogs were cancelled
}

// "&Select" in the editor opened through Data Services, as a user does it: open an example
// table, press "&Select", and the main window's wizard button, Run menu and Data Services panel
// come out as the loading allows.
TEST_F(DataServicesWiringTest, SelectReturnsToTheMainWindowWithTheRunOffered) {
  for (const char* name : {"weld_residual.clo", "bending_gradient.clo"}) {
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, folder_ / name);
  }
  struct Case {
    const char* what;
    const char* file;
    const char* type;           // the Type option of Data Services
    std::int16_t loadingKind;   // 3 constant amplitude (ready), 2 a spectrum with no record
    bool materialWindow;        // frm_dN shown
    bool ready;                 // the loading-ready flag after Select
    const char* caption;        // cmd_data_next
    const char* tip;
    bool nextEnabled;
    bool panelShown;            // frm_data_serv
    bool runMenu;               // mnu_main(3) and "&Calculate"
  } cases[] = {
      {"residual, constant amplitude, da/dN window", "weld_residual.clo", "chk_resid", 3, true,
       true, "&Run", "Perform calculations", true, false, true},
      {"residual, no loading record", "weld_residual.clo", "chk_resid", 2, false, false,
       "&Next", "Check the Input Parameters", false, true, false},
      {"crack loading, constant amplitude, da/dN window", "bending_gradient.clo", "chk_nonlin",
       3, true, true, "&Run", "Perform calculations", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_->problem.target = 1;
    state_->problem.loadingKind = c.loadingKind;
    state_->problem.residualStress = 0;
    state_->tables.residSelected = false;
    state_->tables.loadUnsaved = 0;
    state_->tables.residUnsaved = 0;
    // A constant amplitude loading chosen earlier left the flag raised.
    state_->ui.loadingReady = c.loadingKind == 3;
    main_->findChild<QWidget*>("frm_dN")->setVisible(c.materialWindow);
    ui::Menus& menus = main_->menus();
    for (ui::MenuItem* item : {menus.Find("mnu_main", 3), menus.Item("mnu_calculate"),
                               menus.Item("mnu_calculations")}) {
      item->SetEnabled(false);
    }
    Menu("mnu_crack_load");
    Tick(c.type);
    Tick("chk_input");
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile((folder_ / c.file).string()));
      Press("cmd_data_do");
      ASSERT_EQ(closer.seen().size(), 1u);
    }
    auto* select = main_->Show().findChild<ui::CommandButton*>("cmd_CLO_OK");
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->Caption(), "&Select");
    QTest::mouseClick(select, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_FALSE(main_->Show().isVisible());
    EXPECT_TRUE(main_->isVisible());
    const crackload::PointTable& t = state_->tables;
    if (std::string(c.type) == "chk_resid") {
      EXPECT_EQ(state_->problem.residualStress, 2);
      EXPECT_TRUE(t.residSelected);
      EXPECT_EQ(t.residualName, t.editorName);
    } else {
      EXPECT_EQ(t.crackLoadingType, 2);
      EXPECT_EQ(t.crackLoadingName, "Bending gradient");
    }
    EXPECT_EQ(state_->folders.crackLoadingFolder, folder_.string());
    EXPECT_EQ(state_->ui.loadingReady, c.ready);
    auto* next = main_->findChild<ui::CommandButton*>("cmd_data_next");
    EXPECT_EQ(next->Caption(), c.caption);
    EXPECT_EQ(next->toolTip().toStdString(), c.tip);
    EXPECT_EQ(next->isEnabled(), c.nextEnabled);
    EXPECT_EQ(main_->findChild<QWidget*>("frm_data_serv")->isVisible(), c.panelShown);
    EXPECT_EQ(menus.Find("mnu_main", 3)->action()->isEnabled(), c.runMenu);
    EXPECT_EQ(menus.Item("mnu_calculate")->action()->isEnabled(), c.runMenu);
    auto* cancel = main_->findChild<ui::CommandButton*>("cmd_data_cancel");
    if (c.panelShown) {
      EXPECT_TRUE(cancel->IsDefault());
      EXPECT_TRUE(cancel->hasFocus());
    }
    platform::ui::testing::KavroShot(QString("ptsel_") + QString::number(&c - cases) + ".png", main_->grab());
    if (c.panelShown) Press("cmd_data_cancel");
  }
}

}  // namespace
}  // namespace kavro::app
