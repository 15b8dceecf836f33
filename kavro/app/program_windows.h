// The program as main() makes it, and as its window tests make it: the main window, the windows
// composed around it, which build on it and so cannot be made by it without a link cycle (the
// "MCS Options" panel, the pages of the secondary window: the random-variable panel, the a-N
// results page, the Monte Carlo results page and the point-table editor of Data Services; the
// print commands), the one object that answers every request the windows make of one another,
// and the start-up.
#pragma once

#include <memory>

#include "common/app/composed_program.h"

namespace platform::runtime {
class Chooser;
class Prompter;
}  // namespace platform::runtime

namespace kavro {
struct State;
namespace shell {
class FormMain;
struct FormMainOptions;
}  // namespace shell
namespace simulation::ui {
class McsOptionsPanel;
class McsResultsPage;
class RandomVariablePanel;
}  // namespace simulation::ui
namespace results {
class AnResultsPage;
}
namespace crackload {
class PointTableEditor;
}

namespace app {

class PrintCommands;

// The composed windows, null until the rest of the program is built; the main window owns them
// (Qt parents: "MCS Options" and the print commands are the main window's, the pages the
// secondary window's).
struct ProgramWindows {
  simulation::ui::McsOptionsPanel* mcsOptions = nullptr;
  simulation::ui::RandomVariablePanel* randomVariable = nullptr;
  results::AnResultsPage* anResults = nullptr;
  simulation::ui::McsResultsPage* mcsResults = nullptr;
  crackload::PointTableEditor* pointTable = nullptr;
  PrintCommands* print = nullptr;
};

class ProgramRequests;

// The composed program: `windows` are empty until the rest of the program is built; the
// requests the main window makes of them go before the main window that makes them.
using Program = common::app::ComposedProgram<ProgramWindows, ProgramRequests, shell::FormMain>;

// Makes the main window over `state` and shows its start screen; the rest (every panel of the
// main window with the secondary window, the windows composed around it, and Start with the
// warranty dialog when the options ask for it) is built right after the start screen's first
// paint, or before the first input if that comes sooner. Only the main window's close ends the
// program. `prompter` asks the questions of every window, `chooser` offers the files and pop-up
// items the user chooses; they and `state` must outlive the program.
Program ComposeProgram(State& state, platform::runtime::Prompter& prompter,
                       platform::runtime::Chooser& chooser, const shell::FormMainOptions& options);

// Builds the rest of `program` now if it still waits for the first paint.
void FinishStart(Program& program);

}  // namespace app
}  // namespace kavro

// Instantiated once, in program_windows.cpp, where the three types are complete.
extern template struct common::app::ComposedProgram<kavro::app::ProgramWindows,
                                                    kavro::app::ProgramRequests,
                                                    kavro::shell::FormMain>;
