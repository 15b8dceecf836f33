/*
 * Wraps Qt's event dispatch so that an exception thrown by a handler becomes a report, and watches
 * closing and activation to decide when the program quits and which window a message box stands
 * over. Each event passes through notify, which hands a close or an activation on to AfterEvent
 * once the handler has returned. AfterEvent records the last active window or queues a follow-up:
 * quitting after the main window, or looking for a window still shown after another one. The
 * static functions reach this state through the running application object, so SetMainWindow has
 * effect only once that object exists.
 */
#include "platform/ui/application.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <exception>

#include "platform/runtime/runtime_error.h"

namespace platform::ui {

namespace {

// Built on first use, so a reporter can be set before the application object is made. An empty
// function selects the message box.
std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

void ShowFailureBox(const std::string& text) {
  QMessageBox::critical(WindowInView(), QApplication::applicationName(),
                        QString::fromStdString(text));
}

Application* TheApplication() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

// A window a message box may stand over: a shown window that is no pop-up, tool tip or the
// like.
bool IsWindowInView(const QWidget* w) {
  if (w == nullptr || !w->isWindow() || !w->isVisible()) return false;
  // Qt calls a window with this attribute visible although it never reaches the screen.
  if (w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setQuitOnLastWindowClosed(false);
}

void Application::SetMainWindow(QWidget* window) {
  Application* app = TheApplication();
  if (app == nullptr) return;
  app->mainWindow_ = window;
  // Cleared with the change of window, so that a quit still queued for an earlier main window
  // finds the flag false and does nothing.
  app->mainWindowClosed_ = false;
}

QWidget* Application::MainWindow() {
  const Application* app = TheApplication();
  return app != nullptr ? app->mainWindow_.data() : nullptr;
}

QWidget* Application::LastActiveWindow() {
  const Application* app = TheApplication();
  return app != nullptr ? app->lastActive_.data() : nullptr;
}

void Application::AfterEvent(QObject* receiver, QEvent* event) {
  if (!receiver->isWidgetType()) return;
  auto* widget = static_cast<QWidget*>(receiver);
  if (!widget->isWindow()) return;
  if (event->type() == QEvent::WindowActivate) {
    if (IsWindowInView(widget)) lastActive_ = widget;
    return;
  }
  // Looked at after the handler has run: a window that refused to close has ignored the event and
  // stays open.
  if (event->type() != QEvent::Close || !event->isAccepted()) return;
  if (widget == mainWindow_) {
    // Queued: the window finishes closing first. Outside the event loop (a test without
    // exec) quit() does nothing.
    mainWindowClosed_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, closed = QPointer<QWidget>(widget)] {
          // Checked again because the main window may have been replaced or destroyed since the
          // call was queued. Destroyed windows leave both pointers null, and the null test keeps
          // those from passing as equal.
          if (mainWindowClosed_ && closed != nullptr && closed == mainWindow_) {
            QCoreApplication::quit();
          }
        },
        Qt::QueuedConnection);
  } else if (mainWindow_ != nullptr) {
    // Queued so that the closing window is hidden by then and a window opened in its place is
    // counted.
    QMetaObject::invokeMethod(this, [this] { ShowMainWindowIfNothingShown(); },
                              Qt::QueuedConnection);
  }
}

void Application::ShowMainWindowIfNothingShown() {
  if (mainWindow_ == nullptr || mainWindowClosed_ || mainWindow_->isVisible()) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (IsWindowInView(w)) return;
  }
  mainWindow_->show();
}

QWidget* WindowInView() {
  if (QWidget* modal = QApplication::activeModalWidget(); IsWindowInView(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); IsWindowInView(active)) return active;
  if (QWidget* last = Application::LastActiveWindow(); IsWindowInView(last)) return last;
  if (QWidget* main = Application::MainWindow(); IsWindowInView(main)) return main;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (IsWindowInView(w)) return w;
  }
  return nullptr;
}

void Application::SetFailureReporter(std::function<void(const std::string&)> reporter) {
  Reporter() = std::move(reporter);
}

void Application::ReportFailure(const std::string& text) {
  if (Reporter()) Reporter()(text);
  else ShowFailureBox(text);
}

std::string Application::FailureText(const std::string& what) {
  return "The last command could not be completed:\n" + what +
         "\n\nThe program goes on; the data entered so far are kept.";
}

bool Application::notify(QObject* receiver, QEvent* event) {
  std::string what;
  try {
    // Only the closing and the activation of windows are watched; the receiver of any other
    // event may be gone when its handler returns.
    const bool watched = event->type() == QEvent::Close || event->type() == QEvent::WindowActivate;
    // Becomes null if the handler deletes the receiver, so AfterEvent never gets a dangling
    // pointer.
    const QPointer<QObject> alive(watched ? receiver : nullptr);
    const bool handled = QApplication::notify(receiver, event);
    if (watched && alive) AfterEvent(receiver, event);
    return handled;
  } catch (const platform::runtime::RuntimeError& e) {
    what = e.message();
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "an unknown error";
  }
  // A failure raised while its own report is shown (the box runs an event loop) is not
  // reported again: one box at a time.
  if (!reporting_) {
    reporting_ = true;
    ReportFailure(FailureText(what));
    reporting_ = false;
  }
  return true;
}

}  // namespace platform::ui
