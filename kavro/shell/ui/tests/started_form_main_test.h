// The fixture of the tests that drive kavro's started main window: the window started as at
// program start on a 12500 x 9375 twip screen without the warranty dialog, its settings file and
// current folder in a fresh folder of the test's own, the scripted prompter answering.
#pragma once

#include "kavro/state.h"
#include "kavro/requests/testing/recording_requests.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/app/testing/main_window_alone.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"

namespace kavro::shell {

class StartedFormMainTest : public testing::Test {
 protected:
  // Creates and starts the window in a folder named `prefix`, the process and the test, with
  // copies of the `examples` files; with `activate` the window is made the active one.
  void StartWindow(const std::string& prefix, bool activate,
                   std::initializer_list<const char*> examples = {}) {
    folder_ = ::common::testing::FreshWorkFolder(prefix);
#ifdef KAVRO_EXAMPLES_DIR
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_, examples);
#else
    ASSERT_EQ(examples.size(), 0u) << "no example folder for this test program";
#endif
    state_ = std::make_unique<State>();
    FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    requests_ = std::make_unique<app::testing::MainWindowAloneRequests>(*state_, prompter_,
                                                                        programWindows_);
    window_ = app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *requests_, options);
    window_->Start();
    if (!activate) return;
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The control of that name; a missing one fails the test.
  template <class T = QWidget>
  T* Control(const std::string& name) {
    T* c = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // The requests of the started window's panels, those named in `recorded` recorded.
  app::testing::MainWindowAloneRequests& Recorder() { return *requests_; }

  std::filesystem::path folder_;
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::ScriptedChooser chooser_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  std::unique_ptr<State> state_;
  std::unique_ptr<app::testing::MainWindowAloneRequests> requests_;
  std::unique_ptr<FormMain> window_;
};

}  // namespace kavro::shell
