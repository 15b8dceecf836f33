// Lets a long computation keep its window alive without paying for an event pass at every
// step: the engines call their Yield hook after every reversal or cycle, far more often than a
// user can click, and one pass of the event loop costs more than such a step.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

namespace platform::ui {

class EventThrottle {
 public:
  explicit EventThrottle(int intervalMs = 30) : intervalMs_(intervalMs) {}

  // The next Yield runs the events whatever the time (at the start of a run).
  void Restart() { since_.invalidate(); }
  // Runs pending window events unconditionally.
  void Pump() {
    ++passes_;
    QApplication::processEvents();
    since_.start();
  }
  // Runs pending window events when at least the interval has passed since the last pass.
  void Yield() {
    if (!Due()) return;
    Pump();
  }
  // Whether the next Yield would run the events.
  bool Due() const { return !since_.isValid() || since_.elapsed() >= intervalMs_; }
  long long Passes() const { return passes_; }
  int IntervalMs() const { return intervalMs_; }

 private:
  int intervalMs_;
  QElapsedTimer since_;
  long long passes_ = 0;
};

}  // namespace platform::ui
