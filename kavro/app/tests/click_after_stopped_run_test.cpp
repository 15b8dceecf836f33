// A run ended by Break, or paused and continued, leaves its life in the data box as a run that
// ended by itself does: the focus goes back to the data box (the clicked Pause/Continue or Break
// button is hidden with the run display, and the focus must not pass on to an input box), so
// the next click anywhere, here on the crack sketch, keeps the life, the final-crack box and the
// print items. The steps run one after the other from QApplication::exec, where focus changes
// and the edits they end are handled as in the running program.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kavro/app/tests/centre_crack_session.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/testmain/exec_steps.h"

namespace kavro::app {
namespace {

using platform::ui::testing::RunStepsUnderExec;

class ClickAfterStoppedRunTest : public CentreCrackSession {
 protected:
  // What the data box and the menus show of a run's result.
  struct Shown {
    bool result = false;
    std::string caption;
    std::string finalCrack;
    bool printScreen = false;
    bool printSummary = false;
  };
  Shown Look() {
    Shown s;
    s.result = Control("Result")->isVisible();
    s.caption = Control<ui::Label>("Result")->Caption();
    s.finalCrack = Control<ui::TextBox>("Crack_aT(1)")->Text();
    s.printScreen = Main().menus().Item("mnu_form")->Enabled();
    s.printSummary = Main().menus().Item("mnu_prnsum")->Enabled();
    return s;
  }
};

TEST_F(ClickAfterStoppedRunTest, AClickAfterBreakPauseOrContinueKeepsTheLife) {
  ASSERT_NO_FATAL_FAILURE(DefineCentreCrack());
  // The first event pass after the first cycle, with the run display on the screen.
  const auto running = [this] { return S().run.cycleCounter > 0; };
  const struct Row {
    const char* what;
    const char* firstClick;   // at the run's first event pass
    const char* secondClick;  // on the paused run (none: the first click ended it)
  } rows[] = {
      {"Break", "cmd_CRbreak", nullptr},
      {"Pause, then Continue", "cmd_CRpause", "cmd_CRpause"},
      {"Pause, then Break", "cmd_CRpause", "cmd_CRbreak"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Shown before;
    Shown after;
    QWidget* focus = nullptr;
    clicked_ = false;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
      ClickAtFirstPass(row.firstClick, running);
      Menu("mnu_calculate");
    });
    if (row.secondClick != nullptr) {
      steps.push_back([&] {
        ASSERT_EQ(S().ui.ready, 0) << "the run did not pause";
        QTest::mouseClick(Control(row.secondClick), Qt::LeftButton);
      });
    }
    steps.push_back([&] {
      before = Look();
      focus = QApplication::focusWidget();
    });
    // The click on the crack sketch, then a look at what it left.
    steps.push_back([&] { QTest::mouseClick(Control("Pic_Geom"), Qt::LeftButton); });
    steps.push_back([&] { after = Look(); });
    const platform::ui::testing::ExecOutcome outcome = RunStepsUnderExec(steps);
    ASSERT_TRUE(outcome.stayed);
    ASSERT_TRUE(clicked_);
    EXPECT_EQ(S().ui.ready, 1);
    EXPECT_FALSE(S().run.pauseFlag);

    // The run ended with its life on show, as a run that ends by itself leaves it.
    ASSERT_TRUE(before.result);
    EXPECT_NE(before.caption.find("Fatigue life"), std::string::npos) << before.caption;
    EXPECT_TRUE(before.printScreen);
    EXPECT_TRUE(before.printSummary);
    EXPECT_EQ(focus, Control("pic_DBox"))
        << (focus != nullptr ? focus->objectName().toStdString() : std::string("no focus"));
    // The click changed none of it.
    EXPECT_TRUE(after.result);
    EXPECT_EQ(after.caption, before.caption);
    EXPECT_EQ(after.finalCrack, before.finalCrack);
    EXPECT_TRUE(after.printScreen);
    EXPECT_TRUE(after.printSummary);
    ExpectNoQuestion();
  }
}

}  // namespace
}  // namespace kavro::app
