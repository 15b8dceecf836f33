// File > "&Open..." and "&Save..." of the main window, with the job they last opened or saved:
// the problem Exit and Open compare with the one in memory before a changed problem is dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kavro/requests/window_requests.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"

class QWidget;

namespace kavro {
struct State;
}
namespace kavro::loading {
class JobFileDialog;
}

namespace kavro::shell {

struct MainWindowPanels;

class JobFileCommands {
 public:
  // `window` is the main window (the parent of the file dialogs); the opened job is shown in
  // the panels reached through `panels`, with `requests` answering for them.
  JobFileCommands(QWidget& window, State& state, platform::runtime::Prompter& prompter,
                  const MainWindowPanels& panels, const requests::MainWindowRequests& requests);
  JobFileCommands(const JobFileCommands&) = delete;
  JobFileCommands& operator=(const JobFileCommands&) = delete;

  // File > "&Open..." (index 0) or "&Save..." (1); true when the job was saved. A job opened
  // or saved becomes the one Exit compares the problem with. Open first asks, as Exit does,
  // before it replaces a changed problem.
  bool Command(std::int16_t index);
  // The same with `dialog` in place of the window's file dialogs.
  bool Command(std::int16_t index, loading::JobFileDialog& dialog);
  // File > "&Open..." of `job` without its dialog: the same question before a changed problem
  // is replaced, the same messages and the job shown.
  void OpenJob(const std::filesystem::path& job);

  // The window is started: the problem it starts with counts as saved until it is changed.
  void Start();
  bool Started() const { return started_; }
  // Exit's question on a problem changed since it was last saved, opened or started with
  // (kUnchanged before the start); its "Yes" saves as File > "&Save..." does.
  platform::runtime::LeaveAnswer AskBeforeClose();
  // The job last saved, opened or started with, and whether a run rewrote it by itself.
  platform::runtime::SavedProblem& SavedJob() { return savedJob_; }

 private:
  // The job text of the problem as it stands; nothing when the job cannot be written.
  std::optional<std::string> CurrentJob() const;

  QWidget& window_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  const MainWindowPanels& panels_;
  const requests::MainWindowRequests& requests_;
  bool started_ = false;
  platform::runtime::SavedProblem savedJob_{[this] { return CurrentJob(); }};
};

}  // namespace kavro::shell
