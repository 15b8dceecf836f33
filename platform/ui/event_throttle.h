// Lets a long computation keep its window alive without paying for an event pass at every
// step: the engines call their Yield hook after every reversal or cycle, far more often than a
// user can click, and one pass of the event loop costs more than such a step.
#pragma once

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <ctime>

namespace platform::ui {

// Milliseconds of a monotonic clock, read at every step of a run. The coarse clock where the
// system has one: it ticks every few milliseconds, which is fine for an interval of tens of
// milliseconds, and reading it costs a few nanoseconds, against some tens for the precise clock
// (more on a virtual machine), which a run would pay twice a cycle.
inline std::int64_t ThrottleClockMs() {
#if defined(CLOCK_MONOTONIC_COARSE)
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#else
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

class EventThrottle {
 public:
  explicit EventThrottle(int intervalMs = 30) : intervalMs_(intervalMs) {}

  // The next Yield runs the events whatever the time (at the start of a run).
  void Restart() { started_ = false; }
  // Runs pending window events unconditionally.
  void Pump() {
    ++passes_;
    QApplication::processEvents();
    lastPassMs_ = ThrottleClockMs();
    started_ = true;
  }
  // Runs pending window events when at least the interval has passed since the last pass.
  void Yield() {
    if (!Due()) return;
    Pump();
  }
  // Whether the next Yield would run the events.
  bool Due() const { return !started_ || ThrottleClockMs() - lastPassMs_ >= intervalMs_; }
  long long Passes() const { return passes_; }
  int IntervalMs() const { return intervalMs_; }

 private:
  int intervalMs_;
  bool started_ = false;
  std::int64_t lastPassMs_ = 0;
  long long passes_ = 0;
};

}  // namespace platform::ui
