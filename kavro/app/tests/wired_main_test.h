// The main window with its wired windows, made as the program makes it, over a folder with
// copies of the example databases; the dialogs are answered as a user answers them.
#pragma once

#include "kavro/state.h"
#include "kavro/app/window_wiring.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kavro/app/print_commands.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/runtime/prompter.h"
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
    folder_ = fs::temp_directory_path() /
              ("kavro_wired_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* name : {"zebdt.dat", "zebhs.2", "kavro.dat"}) {
      fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, folder_ / name);
    }
    StartOnScreen(12500, 9375);
  }
  // The program (started again, when it runs) on a screen of the given size in twips.
  void StartOnScreen(double widthTwips, double heightTwips) {
    wired_ = WiredWindows{};
    main_.reset();
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = widthTwips;
    options.screenHeightTwips = heightTwips;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    Program program = ComposeProgram(*state_, prompter_, options);
    main_ = std::move(program.main);
    wired_ = std::move(program.wired);
    wired_.print->pdfPath = (folder_ / "page.pdf").string();
    QApplication::processEvents();
  }
  void TearDown() override {
    wired_ = WiredWindows{};
    main_.reset();
    fs::remove_all(folder_);
  }

  void Trigger(ui::MenuItem* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->action()->isEnabled());
    item->action()->trigger();
    QApplication::processEvents();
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
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  void Tick(const std::string& option) {
    auto* o = main_->findChild<ui::OptionButton*>(QString::fromStdString(option));
    ASSERT_NE(o, nullptr) << option;
    ASSERT_TRUE(o->isEnabled()) << option;
    // On the round mark at its left: a wide option takes clicks only on its mark and caption.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    ASSERT_TRUE(o->Value()) << option;
    QApplication::processEvents();
  }
  void Menu(const char* name) { Trigger(main_->menus().Item(name)); }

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
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Clicks into a box of `window`, replaces its text and tabs out.
  void Type(QWidget* window, ui::TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    window->activateWindow();
    box->setFocus();
    Settle();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text));
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  }
  void Type(const std::string& name, const std::string& text) {
    Type(main_.get(), Control<ui::TextBox>(name), text);
  }
  // Fails the test for every question or message the program asked.
  void ExpectNoQuestion() {
    for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  std::unique_ptr<State> state_;
  std::unique_ptr<shell::FormMain> main_;
  WiredWindows wired_;
};

}  // namespace kavro::app
