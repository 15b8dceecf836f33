// The Material Database panel inside the main window: an edit made there is not lost without a
// question when the program is closed.
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kavro/material/fcg_material_database_file.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/testmain/test_shots.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

// Drives the whole main window on a scratch folder: one value is typed into the database panel,
// the panel is left through its Cancel button, and only then is the program closed with a scripted
// Cancel as the answer. The edit must reach the shared state first, because the later question
// depends on a change having been made.
TEST(MaterialDatabaseInMainWindowTest, ClosingTheProgramAfterACellEditAsksFirst) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() /
                          ("kavro_material_form_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Works on a copy, so nothing done here can alter the example database other tests may read.
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / material::kMaterialDatabaseFileName,
                folder / material::kMaterialDatabaseFileName);
  auto state = std::make_unique<State>();
  rt::ScriptedPrompter prompter;
  rt::ScriptedChooser chooser;
  FormMainOptions options;
  options.screenWidthTwips = 12500;
  options.screenHeightTwips = 9375;
  options.settingsFile = folder / kSettingsFileName;
  options.currentFolder = folder.string();
  options.showWarranty = false;
  requests::testing::RecordingRequests programWindows;
  app::testing::MainWindowAloneRequests panelRequests(*state, prompter, programWindows);
  auto window =
      app::testing::MakeMainWindowAlone(*state, prompter, chooser, panelRequests, options);
  window->Start();
  QApplication::processEvents();
  std::string materialFolder;
  ASSERT_TRUE(material::ReadFcgMaterialDatabase(state->materialDatabase, folder.string(),
                                                materialFolder, prompter));
  window->activateWindow();
  // Qt gives a widget keyboard focus only in an active window, and the edit below relies on focus
  // entering and leaving the box.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  window->Panels().materialDatabase->Open(material::ui::MaterialDatabasePanel::Mode::kEdit);
  QWidget* frame = window->findChild<QWidget*>("frm_Fatigue_Dbase");
  ASSERT_TRUE(frame->isVisible());
  platform::ui::testing::KavroShot("main_with_material.png", window->grab());
  auto* kc = window->findChild<pui::TextBox*>("Text3(1)");
  ASSERT_NE(kc, nullptr);
  QTest::mouseClick(kc, Qt::LeftButton);
  // With the old text selected, the typed 75 replaces it instead of being inserted into it.
  kc->selectAll();
  QTest::keyClicks(kc, "75");
  QTest::keyClick(kc, Qt::Key_Tab);
  QApplication::processEvents();
  // Runs lost-focus handling still pending after the Tab, so the stored value is checked only once
  // the box's exit is done.
  pui::FocusEvents::SettlePendingLostFocus();
  EXPECT_EQ(state->materialDatabase.batches[1].sets[2].kc, 75.0f);
  QTest::mouseClick(window->findChild<QWidget*>("cmd_Fatigue_Db_Cancel"), Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible());

  // Counted just before closing, so questions asked earlier do not matter and exactly one new one
  // is required.
  const std::size_t asked = prompter.asked().size();
  // Queued beforehand because close() puts the question and returns only after it is answered.
  prompter.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(window->close());
  ASSERT_EQ(prompter.asked().size(), asked + 1);
  EXPECT_EQ(prompter.asked().back().text, "Changes in the Material Database will be lost!  ");
  EXPECT_TRUE(window->isVisible());

  // Deleting a widget sends no close event, so the question is not put a second time.
  window.reset();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kavro::shell
