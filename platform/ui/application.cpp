#include "platform/ui/application.h"

#include <QMessageBox>
#include <exception>

#include "platform/runtime/hook.h"
#include "platform/runtime/runtime_error.h"

namespace platform::ui {

namespace {

std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

void ShowFailureBox(const std::string& text) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QString::fromStdString(text));
}

void ReportUnsetHookToUser(const char* name) {
  Application::ReportFailure(std::string("The program is not wired for this step (\"") + name +
                             "\"). Nothing was changed.");
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  platform::runtime::SetUnsetHookHandler(&ReportUnsetHookToUser);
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
    return QApplication::notify(receiver, event);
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
