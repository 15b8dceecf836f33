// A program started in two steps: its start screen first, everything behind it next.
//
// The main window is built with only what the start screen shows (menu bar, banner), placed,
// shown and painted; the panels, pictures and windows that wait hidden behind it are built
// right after that first paint, queued behind it in the event loop. The user sees the window
// sooner; nothing the user can reach is missing, because the rest is also built before any
// input (mouse, key, shortcut, wheel or drop) is delivered to the program, should one come
// first. Half a second after the start the rest is built in any case. A window closed on its
// start screen is left closed: its rest is never built.
#pragma once

#include <QObject>
#include <functional>

class QEvent;
class QTimer;
class QWidget;

namespace platform::ui {

class DeferredStart : public QObject {
 public:
  // Watches `window` (the object is its child, named "deferred_start"); `rest` runs once.
  DeferredStart(QWidget& window, std::function<void()> rest);
  ~DeferredStart() override;

  // Builds the rest now, unless it is built or being built. Safe to call again.
  void Finish();
  bool Finished() const { return finished_; }

  // The deferred start of `window`, or nullptr when it has none.
  static DeferredStart* Of(const QWidget& window);

  // The single-shot timer that builds the rest half a second after the start should nothing
  // else have done so. Tests that drive the order of events themselves stop it and start it
  // again when they want it to fire.
  QTimer& Fallback() const { return *latest_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StopWatching();

  QWidget& window_;
  std::function<void()> rest_;
  QTimer* latest_ = nullptr;
  bool queued_ = false;
  bool running_ = false;
  bool finished_ = false;
  bool watching_ = false;
};

// Builds the rest of `window`'s program now if it waits for its first paint; else nothing.
void FinishDeferredStart(const QWidget& window);

}  // namespace platform::ui
