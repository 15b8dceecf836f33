// Texts a user can read, checked on the geometry of the windows of the composed program: the
// option buttons of the Analysis Options panel stand whole inside their group frames, on the
// design screen and on the smaller screens the program scales to.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRect>
#include <gtest/gtest.h>

#include <string>

namespace tiven::app {
namespace {

class ReadableTextsTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_readable_texts_", true);
    CopyExamples();
  }
};

TEST_F(ReadableTextsTest, AnalysisOptionButtonsStandInsideTheirFrames) {
  const struct {
    int width, height;  // pixels
  } screens[] = {{833, 625}, {1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    QWidget* panel = Control("frm_analysis");
    if (!panel->isVisible()) Menu("mnu_target");
    ASSERT_TRUE(panel->isVisible());
    // A master curve shows the Parameter group with its three buttons.
    Click("chk_master");
    int checked = 0;
    for (QGroupBox* frame : panel->findChildren<QGroupBox*>()) {
      if (!frame->isVisible()) continue;
      for (QWidget* button : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!button->objectName().startsWith("chk", Qt::CaseInsensitive)) continue;
        if (!button->isVisible()) continue;
        // Inside the frame's edge of one pixel on every side.
        const QRect inner = frame->rect().adjusted(1, 1, -1, -1);
        EXPECT_TRUE(inner.contains(button->geometry()))
            << button->objectName().toStdString() << " in " << frame->objectName().toStdString()
            << ": button bottom " << button->geometry().bottom() << ", frame height "
            << frame->height();
        ++checked;
      }
    }
    EXPECT_GE(checked, 20);
  }
}

}  // namespace
}  // namespace tiven::app
