// The program as it first shows itself: every widget of the main window and of the windows
// composed around it keeps its class, name, place, size, visibility, font and text, as kept in
// data/start_widgets.txt. The way the windows are built may change; what a user sees at the
// start may not.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QPointer>
#include <QStringList>
#include <unistd.h>

#include <vector>

#include "platform/ui/deferred_start.h"
#include "platform/ui/testmain/test_shots.h"
#include "platform/ui/testmain/widget_dump.h"

namespace tiven::app {
namespace {

// The window's pixels. Qt may draw a large glyph the first time a shade apart from the times
// after (its glyph cache), so the picture is taken once that first drawing is done.
QImage StartScreen(QWidget& window) {
  (void)window.grab();
  return window.grab().toImage();
}

class StartLookTest : public ComposedTivenTest {};

TEST_F(StartLookTest, EveryWidgetAsAtTheStart) {
  const std::vector<QPointer<QWidget>> before = platform::ui::testing::WindowsNow();
  MakeWorkFolder("tiven_start_look_", false);
  CopyExamples();
  // As main() runs: the start screen painted first, the rest built behind it; its pixels do
  // not change when the rest is built.
  ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), false, false));
  platform::ui::DeferredStart* rest = platform::ui::DeferredStart::Of(window());
  ASSERT_NE(rest, nullptr);
  ASSERT_FALSE(rest->Finished());
  const QImage startScreen = StartScreen(window());
  QTRY_VERIFY(rest->Finished());
  EXPECT_TRUE(windows_->databases != nullptr);
  Settle();
  EXPECT_TRUE(window().grab().toImage() == startScreen);
  platform::ui::testing::DeliverPendingMoveAndResize(&window());
  QStringList lines = platform::ui::testing::DumpProgramWindows(&window(), before);
  // The work folder is named after the process.
  lines.replaceInStrings("_" + QString::number(::getpid()) + "_", "_PID_");
  platform::ui::testing::ExpectSameAsGolden(lines, FS_TEST_DATA_DIR "/start_widgets.txt");
  // The pixels, for a person to compare with an earlier build.
  platform::ui::testing::TivenShot("tiven_start.png", window().grab());
}

// On screens that scale the controls too: the start screen is painted as Start leaves it.
TEST_F(StartLookTest, TheStartScreenStaysAsTheRestIsBuiltOnEveryScreen) {
  MakeWorkFolder("tiven_start_screens_", false);
  CopyExamples();
  const struct {
    const char* what;
    float width, height;  // twips
  } screens[] = {{"1.25", 16500, 12375}, {"0.8", 10000, 7500}};
  for (const auto& screen : screens) {
    shell::FormMainOptions options = DesignScreenOptions();
    options.screenWidthTwips = screen.width;
    options.screenHeightTwips = screen.height;
    ASSERT_NO_FATAL_FAILURE(StartProgram(options, false, false));
    platform::ui::DeferredStart* rest = platform::ui::DeferredStart::Of(window());
    ASSERT_NE(rest, nullptr) << screen.what;
    const QImage startScreen = StartScreen(window());
    QTRY_VERIFY(rest->Finished());
    EXPECT_TRUE(window().grab().toImage() == startScreen) << screen.what;
  }
}

}  // namespace
}  // namespace tiven::app
