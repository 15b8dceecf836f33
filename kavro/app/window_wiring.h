// The windows that build on the main window and so cannot be reached from it without a link
// cycle: the a-N results page at the end of a run and from the result-file menus, the report
// lists of the secondary window, the point-table editor of Data Services, the Material Database
// panel's remaining requests, and the print commands. The program's start and the tests call
// WireWindows once, after the main window was made and before it is started.
#pragma once

#include <memory>

#include "platform/runtime/prompter.h"

namespace kavro {
struct State;
}
namespace kavro::shell {
class FormMain;
}
namespace kavro::crackload {
class PointTableEditor;
}

namespace kavro::app {

class PrintCommands;

struct WiredWindows {
  WiredWindows();
  ~WiredWindows();
  WiredWindows(WiredWindows&&) noexcept;
  WiredWindows& operator=(WiredWindows&&) noexcept;

  std::unique_ptr<crackload::PointTableEditor> pointTableEditor;
  std::unique_ptr<PrintCommands> print;
};

// Connects the hooks. The returned windows must live as long as `main`.
WiredWindows WireWindows(shell::FormMain& main, State& state,
                         platform::runtime::Prompter& prompter);

// "&Numeric" of an a-N results page: the life-versus-crack (maxSif false) or maximum-SIF-
// versus-crack list of the file in AnFilePath in the list view of the secondary window. A
// refused file gives its message and leaves the window as it was.
void ListAnReport(shell::FormMain& main, State& state, platform::runtime::Prompter& prompter,
                  bool maxSif);

}  // namespace kavro::app
