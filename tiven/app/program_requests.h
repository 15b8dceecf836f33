// The program's part in what its windows ask of one another. Each request is answered by the
// window or panel that owns the controls it touches (the main window's run commands, result
// commands, input pictures and material, loading and notch inputs; the random-variable panel,
// "MCS Options", the Monte Carlo run windows and results page; Data Services, the Material
// Database panel and the job-file commands of the database windows): the program only holds,
// for a caller built before the window that answers it, the handle that finds that window once
// the composition has built it. What stays here is the rule of a window closed on its start
// screen: it has no problem to lose (ProblemGuard).
#pragma once

#include "tiven/app/program_windows.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

namespace tiven::shell {
struct MainWindowPanels;
}

namespace tiven::app {

class ProgramRequests : public requests::ProblemGuard {
 public:
  // `windows` are filled once the rest of the program is built; the main window's panels are
  // bound as soon as the window is made (it takes these requests when it is built, and fills
  // the panels as it builds them).
  explicit ProgramRequests(const ProgramWindows& windows);
  virtual ~ProgramRequests() = default;
  ProgramRequests(const ProgramRequests&) = delete;
  ProgramRequests& operator=(const ProgramRequests&) = delete;

  void Bind(const shell::MainWindowPanels& panels) { panels_ = &panels; }
  requests::MainWindowRequests ForMainWindow();

  // The windows that answer their requests themselves, built after the panels that ask them;
  // a request before its window is built throws a std::logic_error naming the window.
  // The main window's panels:
  requests::Late<requests::ResultsDisplay> results;  // the run commands
  requests::Late<requests::AnalysisSteps> steps;     // the run commands
  requests::Late<requests::InputWindows> pictures;   // the input pictures
  requests::Late<requests::LoadingInputRequests> loadingInputs;
  requests::Late<requests::MaterialInputRequests> materialInputs;
  requests::Late<requests::NotchInputFocus> notchInputs;
  requests::Late<requests::DisplayPopup> popup;     // the result commands
  requests::Late<requests::ResultReports> reports;  // the result commands
  // The windows composed around the main window:
  requests::Late<requests::DistributionPanel> distributions;  // the random-variable panel
  requests::Late<requests::MaterialDatabaseView> materialDatabase;
  requests::Late<requests::McsOptionsPage> mcsOptions;
  requests::Late<requests::SimulationRun> simulation;  // the Monte Carlo run windows
  requests::Late<requests::DataServices> dataServices;
  requests::Late<requests::JobFile> jobFile;  // the database windows
  requests::Late<requests::McsResultsPage> mcsResults;

  // A window closed on its start screen has no problem to lose: the job-file commands, which
  // keep the problem last saved, come with the rest of the program.
  platform::runtime::LeaveAnswer LeaveProblem() override;
  platform::runtime::SavedProblem* SavedJob() override;

 protected:
  const ProgramWindows& windows() const { return windows_; }
  // The main window's panels as bound (null before Bind).
  const shell::MainWindowPanels* panels() const { return panels_; }

 private:
  // The panel the bound main window has built (null before).
  template <class P>
  P* Panel(P* shell::MainWindowPanels::*panel) const;

  const ProgramWindows& windows_;
  const shell::MainWindowPanels* panels_ = nullptr;
};

}  // namespace tiven::app
