#include "tiven/databases/ui/password_frame.h"
#include "platform/ui/testmain/test_shots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tiven::databases::ui {
namespace {

const char* const kTestPassword = "Kerf-Lathe-42";

class PasswordFrameTest : public ::testing::Test {
 protected:
  PasswordFrameTest()
      : lock_(MakePasswordRecord(kTestPassword, std::vector<std::uint8_t>(16, 3), 1000)) {
    host_.resize(800, 600);
    dataServices_ = new QWidget(&host_);
    dataServices_->setGeometry(100, 50, 300, 200);
    frame_ = new PasswordFrame(lock_, prompter_, &host_);
    host_.show();
  }

  QLineEdit* box() { return host_.findChild<QLineEdit*>("txt_passwd"); }
  QPushButton* accept() { return host_.findChild<QPushButton*>("cmd_passwd"); }
  QWidget* frame() { return host_.findChild<QWidget*>("frm_Paswd"); }

  void Type(const QString& text) {
    QTest::keyClicks(box(), text);
  }

  QWidget host_;
  QWidget* dataServices_ = nullptr;
  DatabaseLock lock_;
  platform::runtime::ScriptedPrompter prompter_;
  PasswordFrame* frame_ = nullptr;
};

TEST_F(PasswordFrameTest, ControlsCarryTheirNamesAndCaptionsAndTheFrameStartsHidden) {
  ASSERT_NE(frame(), nullptr);
  ASSERT_NE(box(), nullptr);
  ASSERT_NE(accept(), nullptr);
  EXPECT_EQ(frame_->title(), "Password");
  EXPECT_EQ(accept()->text(), "&Accept");
  EXPECT_FALSE(frame()->isVisible());
  EXPECT_EQ(box()->echoMode(), QLineEdit::Password);
}

// Every writing path (Save, Edit, a grid edit, a deletion, "&Test Data") asks while the
// database is locked; a wrong password, or the right one in other case, is refused with a beep,
// the frame stays and nothing runs; the right one runs the waiting action, and every later one runs at once.
TEST_F(PasswordFrameTest, WritingPathsAskUntilTheRightPasswordIsGivenOnce) {
  std::vector<std::string> ran;
  auto path = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };

  frame_->RequireUnlocked(path("Save"), dataServices_);
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_TRUE(box()->hasFocus() || !QApplication::focusWidget());
  EXPECT_TRUE(accept()->isDefault());
  // Centred over the Data Services frame; (600 - height) / 1.6 from the top.
  EXPECT_EQ(frame()->x(), 100 + (300 - frame()->width()) / 2);
  EXPECT_EQ(frame()->y(), static_cast<int>((600 - frame()->height()) / 1.6));
  Type("wrong");
  EXPECT_EQ(box()->text(), "wrong");  // kept in the box only, shown as echo marks
  // Looked at by hand.
  platform::ui::testing::TivenShot("password_frame.png", host_.grab());
  EXPECT_FALSE(frame_->message()->isVisible());
  QTest::mouseClick(accept(), Qt::LeftButton);
  // A wrong password changes nothing: the frame stays with its message and an empty box.
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_TRUE(frame_->message()->isVisible());
  EXPECT_TRUE(box()->text().isEmpty());
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(frame_->unlocked());

  // Edit asks as well; the password in capitals is refused.
  frame_->RequireUnlocked(path("Edit"), dataServices_);
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_TRUE(box()->text().isEmpty());  // emptied on every show
  Type(QString(kTestPassword).toUpper());
  QTest::mouseClick(accept(), Qt::LeftButton);
  EXPECT_EQ(prompter_.beeps(), 2u);
  EXPECT_TRUE(ran.empty());

  EXPECT_TRUE(frame()->isVisible());

  // The right password, accepted with Enter, runs the waiting grid edit only.
  frame_->RequireUnlocked(path("Grid"), dataServices_);
  EXPECT_FALSE(frame_->message()->isVisible());  // a new request starts without it
  Type(kTestPassword);
  QTest::keyClick(box(), Qt::Key_Return);
  EXPECT_FALSE(frame()->isVisible());
  EXPECT_TRUE(box()->text().isEmpty());
  EXPECT_EQ(ran, std::vector<std::string>{"Grid"});
  EXPECT_TRUE(frame_->unlocked());

  for (const char* later : {"Delete", "Test Data", "Save", "Edit"}) {
    frame_->RequireUnlocked(path(later), dataServices_);
    EXPECT_FALSE(frame()->isVisible()) << later;
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"Grid", "Delete", "Test Data", "Save", "Edit"}));
  EXPECT_EQ(prompter_.beeps(), 2u);
}

// A setting file holding the hash of another password makes that password the one that holds.
TEST(PasswordFrameSetting, TheSettingsPasswordHoldsAndNoFileHoldsItInClear) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "tiven_databases_ui_password_setting";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / kPasswordSettingFileName;
  WritePasswordSetting(path, MakePasswordRecord("Anvil-7", std::vector<std::uint8_t>(16, 9), 1000));
  PasswordRecord record;
  ASSERT_EQ(ReadPasswordSetting(path, record), PasswordSettingResult::kRead);
  DatabaseLock lock(record);
  platform::runtime::ScriptedPrompter prompter;
  QWidget host;
  host.resize(400, 300);
  PasswordFrame frame(lock, prompter, &host);
  host.show();
  int saved = 0;
  frame.RequireUnlocked([&saved] { ++saved; });
  QTest::keyClicks(frame.passwordBox(), "Anvil-7");
  QTest::mouseClick(frame.acceptButton(), Qt::LeftButton);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(prompter.beeps(), 0u);

  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.find("Anvil-7"), std::string::npos) << entry.path();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tiven::databases::ui
