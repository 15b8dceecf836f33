// The requests that reach from the main window to the windows composed around it: Calculate's
// probabilistic road (the Monte Carlo windows), Data Services closed after the Loading Database
// panel's selection, and the question at Exit (the job-file commands).
#pragma once

#include "tiven/app/program_windows.h"
#include "tiven/requests/window_requests.h"

namespace tiven::app {

class ProgramRequests final : public requests::SimulationRun,
                              public requests::DataServices,
                              public requests::ProblemGuard {
 public:
  // `windows` are filled once the rest of the program is built.
  explicit ProgramRequests(const ProgramWindows& windows) : windows_(windows) {}

  void OpenMcsOptions() override;
  void ReturnForSimulation() override;
  void RunSimulation() override;
  void CloseDataServices() override;
  bool MayLeaveProblem() override;

 private:
  const ProgramWindows& windows_;
};

}  // namespace tiven::app
