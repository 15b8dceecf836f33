// The application object of both programs and of the window tests.
//
// An exception that leaves an event handler (a click, a key, a timer, a paint) would end the
// program and lose the user's unsaved work. The application catches it where Qt dispatches the
// event, reports what failed in a message box over the active window, and goes on: the event is
// taken as handled and the records stay as the handler left them when it threw. It also turns
// a call of an unset hook (a wiring fault) into a message naming the hook.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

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

 private:
  bool reporting_ = false;
};

}  // namespace platform::ui
