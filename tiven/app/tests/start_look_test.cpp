// The program as it first shows itself: every widget of the main window and of the windows
// composed around it keeps its class, name, place, size, visibility, font and text, as kept in
// data/start_widgets.txt. The way the windows are built may change; what a user sees at the
// start may not.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QPointer>
#include <QStringList>
#include <unistd.h>

#include <vector>

#include "platform/ui/testmain/test_shots.h"
#include "platform/ui/testmain/widget_dump.h"

namespace tiven::app {
namespace {

class StartLookTest : public ComposedTivenTest {};

TEST_F(StartLookTest, EveryWidgetAsAtTheStart) {
  const std::vector<QPointer<QWidget>> before = platform::ui::testing::WindowsNow();
  MakeWorkFolder("tiven_start_look_", false);
  CopyExamples();
  ASSERT_NO_FATAL_FAILURE(StartProgram(DesignScreenOptions(), false));
  QStringList lines = platform::ui::testing::DumpProgramWindows(&window(), before);
  // The work folder is named after the process.
  lines.replaceInStrings("_" + QString::number(::getpid()) + "_", "_PID_");
  platform::ui::testing::ExpectSameAsGolden(lines, FS_TEST_DATA_DIR "/start_widgets.txt");
  // The pixels, for a person to compare with an earlier build.
  platform::ui::testing::TivenShot("tiven_start.png", window().grab());
}

}  // namespace
}  // namespace tiven::app
