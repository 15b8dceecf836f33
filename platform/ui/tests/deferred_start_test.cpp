#include "platform/ui/deferred_start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// A main window that notes its paints in a shared log.
class LoggingWindow : public QMainWindow {
 public:
  explicit LoggingWindow(std::vector<std::string>& log) : log_(log) {
    button = new QPushButton("start", this);
    setCentralWidget(button);
    QObject::connect(button, &QPushButton::pressed, [this] { log_.push_back("press"); });
    resize(200, 100);
  }
  QPushButton* button;

 protected:
  void paintEvent(QPaintEvent* event) override {
    log_.push_back("paint");
    QMainWindow::paintEvent(event);
  }

 private:
  std::vector<std::string>& log_;
};

// Runs the events until `done` or 400 passes.
template <class Done>
void RunEventsUntil(Done done) {
  for (int i = 0; i < 400 && !done(); ++i) QApplication::processEvents();
}

// The order of events is driven here, without a clock: the fallback timer is held back and
// fired only when the test says so.
TEST(DeferredStart, TheRestIsBuiltOnceRightAfterTheFirstPaint) {
  std::vector<std::string> log;
  LoggingWindow window(log);
  auto* start = new DeferredStart(window, [&log] { log.push_back("rest"); });
  start->Fallback().stop();
  window.show();
  EXPECT_FALSE(start->Finished());
  EXPECT_EQ(DeferredStart::Of(window), start);
  RunEventsUntil([start] { return start->Finished(); });
  ASSERT_TRUE(start->Finished());
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "paint");  // the start screen reaches the screen first
  EXPECT_EQ(log[1], "rest");   // the rest right behind it
  // Further paints, the fallback firing after all and further finishes build nothing again.
  window.update();
  start->Fallback().start(0);
  RunEventsUntil([start] { return !start->Fallback().isActive(); });
  FinishDeferredStart(window);
  start->Finish();
  EXPECT_EQ(std::count(log.begin(), log.end(), "rest"), 1);
}

TEST(DeferredStart, AFallbackBeforeTheFirstPaintBuildsTheRestOnce) {
  std::vector<std::string> log;
  LoggingWindow window(log);
  window.setUpdatesEnabled(false);  // no paint until the fallback has fired
  auto* start = new DeferredStart(window, [&log] { log.push_back("rest"); });
  start->Fallback().stop();
  window.show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_FALSE(start->Finished());
  start->Fallback().start(0);
  RunEventsUntil([start] { return start->Finished(); });
  ASSERT_TRUE(start->Finished());
  window.setUpdatesEnabled(true);
  window.repaint();
  EXPECT_EQ(log, (std::vector<std::string>{"rest", "paint"}));
}

TEST(DeferredStart, AnInputThatComesFirstMeetsTheWholeProgram) {
  // Key and mouse: the rest is built before the control under the input sees it.
  for (const bool key : {false, true}) {
    std::vector<std::string> log;
    LoggingWindow window(log);
    auto* start = new DeferredStart(window, [&log] { log.push_back("rest"); });
    window.show();
    if (key) {
      window.button->setFocus();
      QTest::keyPress(window.button, Qt::Key_Space);
    } else {
      // The pointer passing over the start screen asks nothing of the rest.
      const QPointF at(5, 5);
      QMouseEvent move(QEvent::MouseMove, at, window.button->mapToGlobal(at), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(window.button, &move);
      EXPECT_FALSE(start->Finished());
      QTest::mousePress(window.button, Qt::LeftButton);
    }
    EXPECT_TRUE(start->Finished()) << "key " << key;
    const std::vector<std::string> expected{"rest", "press"};
    EXPECT_EQ(log, expected) << "key " << key;
  }
}

TEST(DeferredStart, AWindowThatIsNeverPaintedGetsItsRestHalfASecondAfterTheStart) {
  int built = 0;
  QMainWindow window;
  window.setUpdatesEnabled(false);  // shown, but never painted
  auto* start = new DeferredStart(window, [&built] { ++built; });
  window.show();
  QElapsedTimer clock;
  clock.start();
  QTRY_VERIFY_WITH_TIMEOUT(start->Finished(), 3000);
  EXPECT_GE(clock.elapsed(), 450);
  EXPECT_EQ(built, 1);
}

TEST(DeferredStart, AWindowClosedOnItsStartScreenStaysClosed) {
  std::vector<std::string> log;
  LoggingWindow window(log);
  auto* start = new DeferredStart(window, [&log, &window] {
    log.push_back("rest");
    window.show();  // as a program's start shows its window
  });
  window.show();
  window.close();
  // No paint comes: the latest time ends the wait.
  QTRY_VERIFY_WITH_TIMEOUT(start->Finished(), 3000);
  EXPECT_EQ(std::count(log.begin(), log.end(), "rest"), 0);
  EXPECT_FALSE(window.isVisible());
}

TEST(DeferredStart, AWindowDeletedBeforeItsRestLeavesNothingBehind) {
  // Deleting a window sends it a close on the way: that builds nothing into it.
  int built = 0;
  auto window = std::make_unique<QMainWindow>();
  QPointer<DeferredStart> start = new DeferredStart(*window, [&built] { ++built; });
  window->show();
  window.reset();
  EXPECT_TRUE(start.isNull());
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace platform::ui
