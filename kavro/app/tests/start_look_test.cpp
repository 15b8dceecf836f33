// The program as it first shows itself: every widget of the main window and of the windows
// composed around it keeps its class, name, place, size, visibility, font and text, as kept in
// data/start_widgets.txt. The way the windows are built may change; what a user sees at the
// start may not.
#include "kavro/app/tests/wired_main_test.h"

#include <QPointer>
#include <QStringList>
#include <unistd.h>

#include <vector>

#include "platform/ui/testmain/test_shots.h"
#include "platform/ui/testmain/widget_dump.h"

namespace kavro::app {
namespace {

class StartLookTest : public WiredMainTest {
 protected:
  void SetUp() override {
    before_ = platform::ui::testing::WindowsNow();
    WiredMainTest::SetUp();
  }
  std::vector<QPointer<QWidget>> before_;
};

TEST_F(StartLookTest, EveryWidgetAsAtTheStart) {
  QStringList lines = platform::ui::testing::DumpProgramWindows(main_.get(), before_);
  // The work folder is named after the process.
  lines.replaceInStrings("_" + QString::number(::getpid()) + "_", "_PID_");
  platform::ui::testing::ExpectSameAsGolden(lines, FS_TEST_DATA_DIR "/start_widgets.txt");
  // The pixels, for a person to compare with an earlier build.
  platform::ui::testing::KavroShot("kavro_start.png", main_->grab());
}

}  // namespace
}  // namespace kavro::app
