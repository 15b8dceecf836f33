// Whether a step ends the program: the step runs inside QApplication::exec, as in the running
// program, where the programs end by asking the event loop to stop. Qt's own ending when the
// last window closes is switched off meanwhile, so only an explicit end counts.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace platform::ui::testing {

// Runs `step` inside QApplication::exec; true when the step asked the event loop to end (the
// loop is ended afterwards in any case, so a step that keeps the program cannot hang the test).
inline bool EndsProgram(const std::function<void()>& step) {
  const bool quitOnLast = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  bool ended = false;
  QTimer::singleShot(0, qApp, [&] {
    // A loop of its own inside exec: an end asked by the step stops every loop of the thread,
    // this one too, which is what the step is judged by.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&] {
      step();
      ended = !probe.isRunning();
      probe.exit();
    });
    probe.exec();
    if (!ended) QApplication::exit(0);
  });
  QApplication::exec();
  QApplication::setQuitOnLastWindowClosed(quitOnLast);
  return ended;
}

}  // namespace platform::ui::testing
