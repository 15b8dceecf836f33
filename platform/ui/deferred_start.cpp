#include "platform/ui/deferred_start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace platform::ui {

namespace {

constexpr int kLatestMs = 500;

// The events by which a user asks something of the program: they must meet the whole of it.
// The pointer only passing over the start screen asks nothing (a window that opens under the
// pointer gets its enter before its first paint, which must not wait for the rest).
bool FromUser(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::MouseMove:
    case QEvent::TabletMove:
      return false;
    default:
      break;
  }
  if (event.isInputEvent()) return true;  // press, key (and shortcut override), wheel, touch
  switch (event.type()) {
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

DeferredStart::DeferredStart(QWidget& window, std::function<void()> rest)
    : QObject(&window), window_(window), rest_(std::move(rest)) {
  setObjectName("deferred_start");
  QCoreApplication::instance()->installEventFilter(this);
  watching_ = true;
  latest_ = new QTimer(this);
  latest_->setSingleShot(true);
  connect(latest_, &QTimer::timeout, this, [this] { Finish(); });
  latest_->start(kLatestMs);
}

DeferredStart::~DeferredStart() { StopWatching(); }

void DeferredStart::StopWatching() {
  if (!watching_) return;
  watching_ = false;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void DeferredStart::Finish() {
  if (finished_ || running_) return;
  running_ = true;
  StopWatching();
  latest_->stop();
  std::function<void()> rest = std::move(rest_);
  rest_ = nullptr;
  // A window closed on its start screen (its close needs nothing of the rest) stays closed.
  if (!window_.isVisible()) {
    finished_ = true;
    return;
  }
  try {
    rest();
    // The window's showing polished every widget it held; those built since are polished
    // the same way now, parents before children.
    for (QWidget* widget : window_.findChildren<QWidget*>()) widget->ensurePolished();
  } catch (...) {
    running_ = false;
    finished_ = true;
    throw;
  }
  running_ = false;
  finished_ = true;
}

bool DeferredStart::eventFilter(QObject* watched, QEvent* event) {
  if (!finished_ && !running_) {
    if (FromUser(*event)) {
      Finish();
    } else if (!queued_ && watched == &window_ && event->type() == QEvent::Paint) {
      // Behind the paint: the start screen reaches the screen before the rest is built.
      queued_ = true;
      QMetaObject::invokeMethod(this, &DeferredStart::Finish, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

DeferredStart* DeferredStart::Of(const QWidget& window) {
  return window.findChild<DeferredStart*>("deferred_start", Qt::FindDirectChildrenOnly);
}

void FinishDeferredStart(const QWidget& window) {
  if (DeferredStart* start = DeferredStart::Of(window)) start->Finish();
}

}  // namespace platform::ui
