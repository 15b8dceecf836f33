// The fixture of the tests that drive tiven's started main window: the program composed and
// started as main() composes it (tiven::app::ComposeProgram) on a 12500 x 9375 twip
// screen, its settings file and current folder in a fresh folder of the test's own, the
// scripted prompter answering its questions.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "tiven/app/program_requests.h"
#include "tiven/app/program_windows.h"
#include "tiven/app/testing/recording_requests.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/display_popup.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven::shell {

using ::common::testing::Settle;

// The program's requests as a panel test of the main window alone watches them.
using RecordedRequests = app::testing::RecordingRequests;

// The main window alone over `state`, without the windows the program composes around it, its
// requests answered by `requests` (a test's recording double), built and started.
inline void StartMainWindowOnly(app::Program& program, State& state,
                                platform::runtime::Prompter& prompter, FormMainOptions options,
                                std::unique_ptr<app::ProgramRequests> requests) {
  program = app::Program{};
  program.requests = std::move(requests);
  program.main = std::make_unique<FormMain>(state, prompter, std::move(options),
                                            FormMain::kStartScreenOnly,
                                            program.requests->ForMainWindow());
  program.requests->Bind(program.main->Panels());
  program.main->BuildRest();
  program.main->Start();
}

class StartedFormMainTest : public testing::Test {
 protected:
  // Creates the window, composes the program's windows around it and starts it, in a folder
  // named `prefix`, the process and the test; with `activate` the window is made the active one
  // (typing needs it).
  void StartWindow(const std::string& prefix, bool activate) {
    program_ = app::ComposeProgram(state_, prompter_, chooser_, Options(prefix));
    app::FinishStart(program_);
    if (!activate) return;
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  // The main window alone, without the windows the program composes around it, its requests
  // answered by `requests` (a panel test's recording double), built and started.
  void StartMainWindowOnly(const std::string& prefix,
                           std::unique_ptr<app::ProgramRequests> requests) {
    shell::StartMainWindowOnly(program_, state_, prompter_, Options(prefix), std::move(requests));
  }
  // The main window alone with the recorded requests, made the active window.
  void StartMainWindowRecorded(const std::string& prefix) {
    StartMainWindowOnly(prefix, std::make_unique<RecordedRequests>());
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  RecordedRequests& Requests() { return static_cast<RecordedRequests&>(*program_.requests); }

  // A fresh folder named `prefix`, the process and the test; the options of a start on the
  // design screen with the settings file and the current folder there.
  FormMainOptions Options(const std::string& prefix) {
    folder_ = ::common::testing::FreshWorkFolder(prefix);
    FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    return options;
  }
  void TearDown() override {
    program_ = app::Program{};
    std::filesystem::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  platform::ui::TextBox* Box(const std::string& name) {
    return Control<platform::ui::TextBox>(name);
  }
  platform::ui::MenuItem* Menu(const std::string& name) { return window_->menus().Item(name); }
  std::size_t Asked() const { return prompter_.asked().size(); }

  // The user commits the analysis options as they start and checks the input, which enables
  // Calculate.
  void CommitProblemAndCheckInput() {
    window_->Panels().analysisOptions->ShowAnalysisOptions();
    window_->findChild<platform::ui::CommandButton*>("cmd_analysis_done")->Press();
    Menu("mnu_calculations")->action()->trigger();
    QApplication::processEvents();
  }

  // With the focus first on `away`: into the box by a click on its label (straight into the
  // box for an empty label), type, Tab out.
  void TypeInto(const std::string& away, const std::string& label, const std::string& box,
                const std::string& text) {
    Control(away)->setFocus();
    Settle();
    if (label.empty()) {
      Box(box)->show();
      Box(box)->setFocus();
    } else {
      QTest::mouseClick(Control(label), Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Box(box)->hasFocus(); })) << box;
    ::common::testing::TypeOver(Box(box), text);
    Settle();
  }

  std::filesystem::path folder_;
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::ScriptedChooser chooser_;
  State state_;
  app::Program program_;
  std::unique_ptr<FormMain>& window_ = program_.main;
  // The windows composed around window_ (it owns them).
  std::unique_ptr<app::ProgramWindows>& windows_ = program_.windows;
};

}  // namespace tiven::shell
