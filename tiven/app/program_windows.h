// The program as main() makes it, and as its window tests make it: the main window, the
// windows composed around it in the order the program needs them (the "MCS Options" panel
// before the start-up, as Calculate opens it; then, after the start-up has loaded the secondary
// window, the random-variable panel, the Monte Carlo results page, the simulation run commands
// and the database windows: Data Services, the Material Database panel with its password and
// test-data editor, the job file commands), and the start-up itself.
#pragma once

#include <memory>

#include "common/app/composed_program.h"

namespace platform::runtime {
class Chooser;
class Prompter;
}

namespace tiven {
struct State;
namespace shell {
class FormMain;
struct FormMainOptions;
}  // namespace shell
namespace simulation::ui {
class McsOptionsPanel;
class RandomVariablePanel;
class McsResultsWindow;
class SimulationRunWindows;
}  // namespace simulation::ui
namespace databases::ui {
class DatabaseWindows;
}

namespace app {

// The composed windows; the main window owns them (Qt parents).
struct ProgramWindows {
  simulation::ui::McsOptionsPanel* mcsOptions = nullptr;
  simulation::ui::RandomVariablePanel* randomVariables = nullptr;
  simulation::ui::McsResultsWindow* mcsResults = nullptr;
  simulation::ui::SimulationRunWindows* simulationRun = nullptr;
  databases::ui::DatabaseWindows* databases = nullptr;
};

class ProgramRequests;

// The composed program: `windows` are empty until the rest of the program is built; the
// requests the main window makes of them go before the main window that makes them.
using Program = common::app::ComposedProgram<ProgramWindows, ProgramRequests, shell::FormMain>;

// Makes the main window over `state` with only its start screen and shows that screen; right
// after its first paint, or before the first input if that comes sooner, the rest of its
// panels is built and the windows around it composed, and the window started (Start, with the
// warranty dialog when the options ask for it). Only the main window's close ends the
// program. `prompter` asks the questions of every window, `chooser` offers the files and
// pop-up items the user chooses; they and `state` must outlive the program.
Program ComposeProgram(State& state, platform::runtime::Prompter& prompter,
                       platform::runtime::Chooser& chooser, const shell::FormMainOptions& options);

// Builds the rest of `program` now if it still waits for the first paint.
void FinishStart(Program& program);

}  // namespace app
}  // namespace tiven

// Instantiated once, in program_windows.cpp, where the three types are complete.
extern template struct common::app::ComposedProgram<tiven::app::ProgramWindows,
                                                    tiven::app::ProgramRequests,
                                                    tiven::shell::FormMain>;
