// The program as it first shows itself: every widget of the main window and of the windows
// composed around it keeps its class, name, place, size, visibility, font and text, as kept in
// data/start_widgets.txt. The way the windows are built may change; what a user sees at the
// start may not.
#include "kavro/app/tests/wired_main_test.h"

#include <QPointer>
#include <QStringList>
#include <unistd.h>

#include <vector>

#include "platform/ui/deferred_start.h"
#include "platform/ui/testmain/test_shots.h"
#include "platform/ui/testmain/widget_dump.h"

namespace kavro::app {
namespace {

// The window's pixels. Qt may draw a large glyph the first time a shade apart from the times
// after (its glyph cache), so the picture is taken once that first drawing is done.
QImage StartScreen(QWidget& window) {
  (void)window.grab();
  return window.grab().toImage();
}

class StartLookTest : public WiredMainTest {
 protected:
  void SetUp() override {
    before_ = platform::ui::testing::WindowsNow();
    finishStartAtOnce_ = false;
    WiredMainTest::SetUp();
  }
  std::vector<QPointer<QWidget>> before_;
};

// The start screen is painted first and the rest built behind it, as main() runs; the dump is
// taken once the rest is built, and the start screen's pixels do not change when it is.
TEST_F(StartLookTest, EveryWidgetAsAtTheStart) {
  platform::ui::DeferredStart* rest = platform::ui::DeferredStart::Of(*main_);
  ASSERT_NE(rest, nullptr);
  ASSERT_FALSE(rest->Finished());
  const QImage startScreen = StartScreen(*main_);
  QTRY_VERIFY(rest->Finished());
  EXPECT_TRUE(windows_->print != nullptr);
  EXPECT_TRUE(main_->grab().toImage() == startScreen);
  platform::ui::testing::DeliverPendingMoveAndResize(main_.get());
  QStringList lines = platform::ui::testing::DumpProgramWindows(main_.get(), before_);
  // The work folder is named after the process.
  lines.replaceInStrings("_" + QString::number(::getpid()) + "_", "_PID_");
  platform::ui::testing::ExpectSameAsGolden(lines, FS_TEST_DATA_DIR "/start_widgets.txt");
  // The pixels, for a person to compare with an earlier build.
  platform::ui::testing::KavroShot("kavro_start.png", main_->grab());
}

// On screens that scale the controls too: the start screen is painted as Start leaves it.
TEST_F(StartLookTest, TheStartScreenStaysAsTheRestIsBuiltOnEveryScreen) {
  const struct {
    const char* what;
    double width, height;  // twips
  } screens[] = {{"1.25", 16500, 12375}, {"0.8", 10000, 7500}};
  for (const auto& screen : screens) {
    StartOnScreen(screen.width, screen.height);
    platform::ui::DeferredStart* rest = platform::ui::DeferredStart::Of(*main_);
    ASSERT_NE(rest, nullptr) << screen.what;
    const QImage startScreen = StartScreen(*main_);
    QTRY_VERIFY(rest->Finished());
    EXPECT_TRUE(main_->grab().toImage() == startScreen) << screen.what;
  }
}

}  // namespace
}  // namespace kavro::app
