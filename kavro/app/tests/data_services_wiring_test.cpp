// The crack-loading guise of Data Services in the wired program: an Edit started from the panel
// begins with the stored set of the chosen kind, and the file dialog of the secondary window
// starts in the folder of the stored table.
#include "kavro/state.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal_closer.h"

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

}  // namespace
}  // namespace kavro::app
