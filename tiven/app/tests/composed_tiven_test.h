// The fixture of the tests that drive tiven as main() composes it: a fresh work folder of the
// test's own (with copies of the example files), the main window with the windows
// tiven::app::ComposeProgram composes around it, fresh records and a scripted prompter for
// each start; and the gestures of a user on its controls, found by objectName.
#pragma once

#include "tiven/state.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "common/warranty/warranty_dialog.h"
#include "platform/ui/qt_chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"

namespace tiven::app {

class ComposedTivenTest : public ::testing::Test {
 protected:
  // A fresh work folder named `prefix`, the process and the test; with `enter` it becomes the
  // current folder of the process (the program's settings and databases lie there) until the
  // test ends.
  void MakeWorkFolder(const std::string& prefix, bool enter) {
    folder_ = ::common::testing::FreshWorkFolder(prefix);
    if (!enter) return;
    startFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  // The example files: the databases and test data of the work folder.
  void CopyExamples() {
    ::common::testing::CopyAllExamples(TIVEN_EXAMPLES_DIR, folder_);
  }
  // The options of a start on the design screen (12500 x 9375 twips) with the settings file and
  // the current folder in the work folder, without the warranty dialog.
  shell::FormMainOptions DesignScreenOptions() const {
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    return options;
  }
  // The program started (again) as main() starts it, with fresh records and a fresh prompter;
  // with `activate` the window is made the active one (typing needs it).
  // With `finishAtOnce` false the rest of the program is left to the events the test runs
  // (the first paint brings it).
  void StartProgram(const shell::FormMainOptions& options, bool activate,
                    bool finishAtOnce = true) {
    program_ = Program{};
    state_ = std::make_unique<State>();
    prompter_ = std::make_unique<platform::runtime::ScriptedPrompter>();
    program_ = ComposeProgram(*state_, *prompter_, chooser_, options);
    if (!finishAtOnce) return;
    FinishStart(program_);
    Settle();
    if (!activate) return;
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  // A fresh program as a user starts it: the warranty shown and accepted, the Analysis Options
  // up.
  void StartWithWarrantyAccepted() {
    shell::FormMainOptions options;
    options.showWarranty = true;
    StartProgram(options, false);
    common::warranty::WarrantyDialog* warranty = window().Warranty();
    ASSERT_NE(warranty, nullptr);
    Click(warranty->findChild<platform::ui::CommandButton*>("Dialog_OKButton"), "Dialog_OKButton");
    ASSERT_TRUE(Control("frm_analysis")->isVisible());
  }
  // The program started as main() starts it, but without the warranty dialog, activated, on a
  // screen of the given size in pixels (15 twips a pixel), with the settings and databases of
  // the current folder.
  void StartOnScreen(int widthPixels, int heightPixels) {
    shell::FormMainOptions options;
    options.screenWidthTwips = static_cast<float>(widthPixels * 15);
    options.screenHeightTwips = static_cast<float>(heightPixels * 15);
    options.showWarranty = false;
    StartProgram(options, true);
  }
  void TearDown() override {
    program_ = Program{};
    if (!startFolder_.empty()) std::filesystem::current_path(startFolder_);
    std::filesystem::remove_all(folder_);
  }

  static void Settle() { ::common::testing::Settle(); }

  State& state() { return *state_; }
  shell::FormMain& window() { return *window_; }
  shell::FormShow& Show() { return window_->Show(); }
  platform::runtime::ScriptedPrompter& prompter() { return *prompter_; }

  // A control of the main window or of the secondary window, by name.
  template <class T = QWidget>
  T* Control(const std::string& name) {
    auto* w = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  template <class T = QWidget>
  T* ShowControl(const std::string& name) {
    auto* w = Show().findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  bool Visible(const std::string& name) {
    QWidget* w = Control(name);
    return w != nullptr && w->isVisible();
  }

  // A mouse click on a visible, enabled control of either window.
  void Click(QWidget* w, const std::string& name) {
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->isVisible()) << name << " is not on screen";
    ASSERT_TRUE(w->isEnabled()) << name << " is disabled";
    ::common::testing::ClickAt(w);
    Settle();
  }
  void Click(const std::string& name) { Click(Control(name), name); }
  void ClickShow(const std::string& name) { Click(ShowControl(name), name); }

  // A menu item chosen, of the main window or of the secondary window.
  void Menu(platform::ui::Menus& menus, const std::string& name) { Menu(menus.Item(name), name); }
  void Menu(platform::ui::MenuItem* item, const std::string& name) {
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->Enabled()) << name << " is disabled";
    ::common::testing::Choose(item);
    Settle();
  }
  void Menu(const std::string& name) { Menu(window_->menus(), name); }
  void ShowMenu(const std::string& name) { Menu(Show().menus(), name); }

  // Into a box by a click, everything selected, typed, Tab out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<platform::ui::TextBox>(name);
    Click(box, name);
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  // Into a box of either window that has the focus (given here when it has not), everything
  // selected, typed, Tab out.
  void TypeIntoBox(platform::ui::TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    if (!box->hasFocus()) {
      ::common::testing::FocusInto(box);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }))
        << box->objectName().toStdString();
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  // Into a data-box entry by a click on its caption, as the data box takes its input.
  void TypeInDataBox(const std::string& label, const std::string& box, const std::string& text) {
    Click(label);
    auto* b = Control<platform::ui::TextBox>(box);
    ASSERT_NE(b, nullptr) << box;
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->hasFocus(); })) << box;
    ::common::testing::TypeOver(b, text);
    Settle();
  }

  // Data Services of the loading database: the database of the work folder read, record 1
  // chosen.
  void ChooseLoadingRecord1() {
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    Menu("mnu_loading");
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Visible("frm_Load_Dbase"));
    Click("Cmd_Load_Db_OK");
    ASSERT_EQ(state().loading.record, 1);
  }

  // Data Services of the material database: the database of the work folder read, then opened
  // for editing with `password` typed into the lock and Accept clicked.
  void OpenMaterialDatabaseToEdit(const std::string& password) {
    Menu("mnu_fatigue");
    ASSERT_TRUE(Visible("frm_data_serv"));
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    ASSERT_EQ(state().materialDatabase.batchCount, 1);
    Click("chk_Edit_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Visible("frm_Paswd"));
    QTest::keyClicks(Control("txt_passwd"), QString::fromStdString(password));
    Click("cmd_passwd");
  }

  std::filesystem::path folder_;
  std::filesystem::path startFolder_;  // the current folder before the test, when it entered
  std::unique_ptr<platform::runtime::ScriptedPrompter> prompter_;
  // The program's own chooser: the tests drive its file panels as a user does.
  platform::ui::QtChooser chooser_;
  std::unique_ptr<State> state_;
  Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  // The windows composed around window_ (it owns them).
  std::unique_ptr<ProgramWindows>& windows_ = program_.windows;
};

}  // namespace tiven::app
