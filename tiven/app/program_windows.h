// The windows of tiven composed around the main window, in the order the program needs them:
// the "MCS Options" panel before the start-up (Calculate opens it), then, after the start-up
// has loaded the secondary window, the random-variable panel, the Monte Carlo results page, the
// simulation run commands and the database windows (Data Services, the Material Database panel
// with its password and test-data editor, the job file commands).
#pragma once

namespace platform::runtime {
class Prompter;
}

namespace tiven {
struct State;
namespace shell {
class FormMain;
}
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

// Builds the windows around `window` and starts it (FormMain::Start).
ProgramWindows StartProgramWindows(shell::FormMain& window, State& state,
                                   platform::runtime::Prompter& prompter);

// The program as main() starts it: `window` (made with only its start screen) shows that
// screen, and right after its first paint, or before the first input if that comes sooner,
// the rest of its panels are built and the windows around it composed and started as
// StartProgramWindows does; `windows`, when given, then receives them. `state`, `prompter`
// and `windows` must outlive `window`.
void StartProgram(shell::FormMain& window, State& state, platform::runtime::Prompter& prompter,
                  ProgramWindows* windows = nullptr);

}  // namespace app
}  // namespace tiven
