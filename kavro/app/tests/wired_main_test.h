// The program as main() composes it (app::ComposeProgram: the main window, the windows around
// it and the requests they make of one another), over a folder with copies of the example
// databases; the dialogs are answered as a user answers them.
#pragma once

#include "kavro/state.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/app/print_commands.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"

namespace kavro::app {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class WiredMainTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeFolder("kavro_wired_");
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                    {"zebdt.dat", "zebhs.2", "kavro.dat"});
    StartOnScreen(12500, 9375);
  }
  // A fresh work folder named `prefix`, the process and the test.
  void MakeFolder(const std::string& prefix) {
    folder_ = ::common::testing::FreshWorkFolder(prefix);
  }
  // The program (started again, when it runs) on a screen of the given size in twips; with
  // `warranty` the warranty dialog shows once the window is visible, as the desktop shows it.
  void StartOnScreen(double widthTwips, double heightTwips, bool warranty = false) {
    main_.reset();
    requests_.reset();
    windows_.reset();
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = widthTwips;
    options.screenHeightTwips = heightTwips;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = warranty;
    options.startJob = startJob_;
    Program program =
        ComposeProgram(*state_, programPrompter_ != nullptr ? *programPrompter_ : prompter_,
                       chooser_, options);
    if (!finishStartAtOnce_) {
      // The test itself runs the events that bring the rest of the program.
      main_ = std::move(program.main);
      windows_ = std::move(program.windows);
      requests_ = std::move(program.requests);
      return;
    }
    FinishStart(program);
    main_ = std::move(program.main);
    windows_ = std::move(program.windows);
    requests_ = std::move(program.requests);
    windows_->print->pdfPath = (folder_ / "page.pdf").string();
    QApplication::processEvents();
  }
  void TearDown() override {
    main_.reset();
    requests_.reset();
    windows_.reset();
    fs::remove_all(folder_);
  }

  void Trigger(ui::MenuItem* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->action()->isEnabled()) << item->Caption();
    ::common::testing::Choose(item);
    Settle();
  }
  QImage ToFile(ui::MenuItem* item, const fs::path& bmp) {
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(bmp.string()));
      Trigger(item);
    }
    QImage image(QString::fromStdString(bmp.string()), "BMP");
    EXPECT_FALSE(image.isNull()) << bmp;
    platform::ui::testing::KavroShot(QString::fromStdString(bmp.stem().string() + ".png"), image);
    return image;
  }
  static std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
  }

  // A button clicked, an option ticked, a main-window menu item chosen as a user does it.
  void Press(const std::string& button) {
    auto* b = main_->findChild<ui::CommandButton*>(QString::fromStdString(button));
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }
  void Tick(const std::string& option) {
    auto* o = main_->findChild<ui::OptionButton*>(QString::fromStdString(option));
    ASSERT_NE(o, nullptr) << option;
    ASSERT_TRUE(o->isEnabled()) << option;
    // On the round mark at its left: a wide option takes clicks only on its mark and caption.
    ::common::testing::ClickAt(o);
    ASSERT_TRUE(o->Value()) << option;
    QApplication::processEvents();
  }
  // A click on an option button's round mark, or on a label.
  void ClickOn(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    ::common::testing::ClickAt(w);
    Settle();
  }
  void ClickOn(const std::string& name) { ClickOn(Control(name)); }
  void Menu(const char* name) { Trigger(main_->menus().Item(name)); }
  void Menu(const char* name, int index) { Trigger(main_->menus().Find(name, index)); }

  // A control of the main window or of the secondary window, by name.
  template <class T = QWidget>
  T* Control(const std::string& name) {
    T* c = main_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  template <class T = QWidget>
  T* ShowControl(const std::string& name) {
    T* c = main_->Show().findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  // Clicks into a box of `window`, replaces its text and tabs out.
  void Type(QWidget* window, ui::TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    window->activateWindow();
    box->setFocus();
    Settle();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  void Type(const std::string& name, const std::string& text) {
    Type(main_.get(), Control<ui::TextBox>(name), text);
  }
  // Answers the file dialog the menu item opens with `path`.
  void ThroughFileDialog(ui::MenuItem* item, const fs::path& path) {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    Trigger(item);
    EXPECT_EQ(closer.pending(), 0u) << path;
    EXPECT_EQ(closer.unexpected(), 0) << path;
  }
  // Material Data: the database of the start folder read, its first set selected.
  void SelectFirstMaterial() {
    Menu("mnu_fatigue");
    Press("cmd_data_do");  // Open
    if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
    ClickOn("chk_Input_Dbase");
    Press("cmd_data_do");
    ASSERT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
    QTest::mouseClick(Control("Text2(0)"), Qt::LeftButton);
    Settle();
    Press("cmd_fatigue_Db_OK");
  }
  // Fails the test for every question or message the program asked, other than those a step
  // checked and acknowledged.
  void ExpectNoQuestion() {
    const auto& asked = prompter_.asked();
    for (std::size_t i = acknowledged_; i < asked.size(); ++i) {
      ADD_FAILURE() << asked[i].title << ": " << asked[i].text;
    }
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  // The prompter the program is made with when set (real message boxes, say); else prompter_.
  rt::Prompter* programPrompter_ = nullptr;
  std::unique_ptr<State> state_;
  std::unique_ptr<shell::FormMain> main_;
  std::unique_ptr<ProgramWindows> windows_;
  std::unique_ptr<ProgramRequests> requests_;
  std::size_t acknowledged_ = 0;  // the questions a step checked and acknowledged
  // The job the program is started with, as the command line names it (empty: none).
  fs::path startJob_;
  // The rest of the program built at once after the start screen (false: left to its first
  // paint, as in the running program).
  bool finishStartAtOnce_ = true;
};

}  // namespace kavro::app
