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

}  // namespace app
}  // namespace tiven
