// The application object of both programs and of the window tests.
//
// An exception that leaves an event handler (a click, a key, a timer, a paint) would end the
// program and lose the user's unsaved work. The application catches it where Qt dispatches the
// event, reports what failed in a message box over the window in view, and goes on: the event
// is taken as handled and the records stay as the handler left them when it threw.
//
// The program ends only when its main window is closed (File > Exit, the window's close box)
// and that window accepts the close, after its own questions. No other window's closing ends
// it: Qt's rule of quitting when the last visible window closes is off, since a message box
// closed over a window that Qt does not count (the results window, owned by the hidden main
// window) would otherwise end the program with the user's work. Should every window be gone
// from the screen while the main window is only hidden, the main window comes back.
#pragma once

#include <QApplication>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace platform::ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows `text` as the failure report. The default is a modal critical message box with the
  // application's name as title; tests may record instead.
  static void SetFailureReporter(std::function<void(const std::string& text)> reporter);
  static void ReportFailure(const std::string& text);

  // The text of the report of an exception with message `what` thrown while an event was
  // handled.
  static std::string FailureText(const std::string& what);

  // The program's main window: its accepted close ends the program (when the event loop runs).
  // A later call replaces it. Does nothing when the application is not an Application.
  static void SetMainWindow(QWidget* window);
  static QWidget* MainWindow();

  // The last top-level window that was activated, while it is alive.
  static QWidget* LastActiveWindow();

 private:
  void AfterEvent(QObject* receiver, QEvent* event);
  void ShowMainWindowIfNothingShown();

  bool reporting_ = false;
  QPointer<QWidget> mainWindow_;
  bool mainWindowClosed_ = false;
  QPointer<QWidget> lastActive_;
};

// The window the user is looking at, as the parent of a message box: the modal dialog in
// front, else the active window, else the last window activated while it is on screen, else
// the main window or any other top-level window on screen. Pop-ups, tool tips and windows that
// are not shown do not count. Null when nothing is on screen.
QWidget* WindowInView();

}  // namespace platform::ui
