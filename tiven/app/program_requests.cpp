#include "tiven/state.h"
#include "tiven/app/program_requests.h"

#include "tiven/databases/ui/database_windows.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app {

// The run commands and the Loading Database panel are reached only by input, and the rest of the program is built before the
// first input: the Monte Carlo windows are there.
void ProgramRequests::OpenMcsOptions() { windows_.simulationRun->OpenMcsOptions(); }

void ProgramRequests::ReturnForSimulation() { windows_.simulationRun->ReturnToMainWindow(); }

void ProgramRequests::RunSimulation() { windows_.simulationRun->Run(); }

void ProgramRequests::CloseDataServices() { windows_.databases->CloseDataServices(); }

// A window closed on its start screen has no problem to lose: the job-file commands, which
// keep the problem last saved, come with the rest of the program.
bool ProgramRequests::MayLeaveProblem() {
  return windows_.databases == nullptr || windows_.databases->MayLeaveProblem();
}

}  // namespace tiven::app
