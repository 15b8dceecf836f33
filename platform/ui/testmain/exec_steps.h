// For GUI tests of what only happens inside the application's event loop (Qt ends the loop
// when it decides the program has ended): a user's steps run one after the other from
// QApplication::exec, each from the loop once the one before has returned and the events it
// left behind have been handled.
//
//   const ExecOutcome outcome = RunStepsUnderExec({[&] { OpenTheFile(); }, [&] { Print(); }});
//   EXPECT_TRUE(outcome.stayed);     // the program did not end during the steps
//   EXPECT_EQ(outcome.stepsRun, 2);
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

namespace platform::ui::testing {

struct ExecOutcome {
  int stepsRun = 0;     // the steps begun before the event loop ended
  bool stayed = false;  // the loop was still running after the last step
  int exitCode = 0;     // what QApplication::exec returned
};

// The code the loop is left with after the last step: nothing in a program gives it.
inline constexpr int kStayedExitCode = 4711;

inline ExecOutcome RunStepsUnderExec(std::vector<std::function<void()>> steps) {
  ExecOutcome outcome;
  // Anything queued before (a request to end a program of an earlier test) is handled first,
  // outside the loop, where it ends nothing.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QObject context;
  std::size_t next = 0;
  std::function<void()> runNext;
  runNext = [&] {
    if (next == steps.size()) {
      // One more turn of the loop, so that whatever the last step queued is handled.
      QTimer::singleShot(0, &context, [&] {
        outcome.stayed = true;
        QCoreApplication::exit(kStayedExitCode);
      });
      return;
    }
    ++outcome.stepsRun;
    steps[next++]();
    // The next step after the events the step left behind: a request to end the program
    // queued by the step is handled before it.
    QTimer::singleShot(0, &context, [&] { QTimer::singleShot(0, &context, runNext); });
  };
  QTimer::singleShot(0, &context, runNext);
  outcome.exitCode = QApplication::exec();
  outcome.stayed = outcome.stayed && outcome.exitCode == kStayedExitCode;
  return outcome;
}

// Whether `end`, run from the event loop, ends it at once (exit code 0): nothing queued after
// it runs any more.
inline bool EndsTheProgram(const std::function<void()>& end) {
  bool after = false;
  const ExecOutcome outcome = RunStepsUnderExec({end, [&after] { after = true; }});
  return !outcome.stayed && outcome.exitCode == 0 && !after;
}

// While it lives, answers every message box titled `title` that comes up with `button`, as a
// user would, and counts them; a box with another title is left alone.
class BoxAnswerer {
 public:
  BoxAnswerer(QString title, QMessageBox::StandardButton button)
      : title_(std::move(title)), button_(button) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->windowTitle() != title_) return;
      if (QAbstractButton* b = box->button(button_)) {
        ++answered_;
        b->click();
      }
    });
    timer_.start(10);
  }
  int Answered() const { return answered_; }

 private:
  QString title_;
  QMessageBox::StandardButton button_;
  QTimer timer_;
  int answered_ = 0;
};

// A way a user ends a program whose main window is a `Main`.
template <class Main>
struct WayToEnd {
  const char* what;
  bool afterResults;  // from the main window, after a results page was left for it
  bool warranty;      // with the warranty dialog up at the start
  std::function<void(Main&)> end;
};

// File > Exit (item 2 of "mnu_start"), the main window's close box (as the window system sends
// it), Exit after a results page, "Don't accept" of the warranty dialog.
template <class Main>
std::vector<WayToEnd<Main>> WaysToEnd() {
  const auto exit = [](Main& w) { w.menus().Find("mnu_start", 2)->action()->trigger(); };
  return {{"File > Exit", false, false, exit},
          {"the close box", false, false, [](Main& w) { w.windowHandle()->close(); }},
          {"File > Exit after a results page", true, false, exit},
          {"Don't accept of the warranty", false, true, [](Main& w) {
             QTest::mouseClick(w.template findChild<QPushButton*>("Dialog_CancelButton"),
                               Qt::LeftButton);
           }}};
}

}  // namespace platform::ui::testing
