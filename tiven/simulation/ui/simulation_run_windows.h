// The probabilistic road of tiven's windows: Calculate opens "MCS Options", its "O&K" runs the
// first phase of the simulation driver (sample 0 with the nominal inputs, the reference life
// shown in the analysis window), "&Continue" of the analysis window the second (the drawn
// samples, with "&Break" of "MCS Options" polled between them), and a complete run ends on the
// results page. "Show &Last" and "&Open FIle..." of the main window show the page of the last
// run or of a saved file.
//
// The run's results file (zp2pl.res of the start folder) is written in a staging folder beside
// its name from phase 1 on, made whole there (sorted by the evaluation, or, of a stopped run,
// sorted with the count of its lives) and given its name once the run has ended: a run whose
// file could not be written leaves the last run's file as it was, and says why.
//
// The analysis pass of each sample is the engine's, drawn on the analysis window's pictures
// with the main window's run-command hooks (Yield, pointers, the analysis window's steps).
#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "common/staging/staged_outputs.h"
#include "platform/runtime/prompter.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/simulation/notch_simulation_hooks.h"

class QMainWindow;

namespace tiven {
struct State;
}

namespace tiven::simulation::ui {

class McsOptionsPanel;
class McsResultsWindow;

class SimulationRunWindows : public QObject,
                             public NotchSimulationHooks,
                             public requests::SimulationRun {
  Q_OBJECT

 public:
  // Binds Calculate's probabilistic road, the options' start and "&Continue". The run draws on
  // the analysis window's pictures of the secondary window (`secondary`) with the main window's
  // run commands (`runCommands`: Yield, the event passes, the end of a run) and their hooks of
  // the engine's passes (`passHooks`), and switches
  // between the secondary window and `mainWindow`, whose menus, pointers and reference life
  // (`menus`, `views`) it sets. A run begun counts what it rewrites of the problem as no change
  // (`problem`).
  SimulationRunWindows(QWidget& mainWindow, requests::SecondaryWindowViews& secondary, State& state,
                       platform::runtime::Prompter& prompter, requests::MainWindowMenus& menus,
                       requests::InputPictureViews& views, requests::ProblemGuard& problem,
                       requests::RunCommandRequests& runCommands, engine::NotchHooks& passHooks,
                       McsOptionsPanel& options, McsResultsWindow& results);

  // One call of the driver: phase 1 from "O&K" of "MCS Options", phase 2 from "&Continue".
  void RunSimulation() override;
  // The main window given back for phase 2 of a simulation.
  void ReturnForSimulation() override;

  // NotchSimulationHooks.
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override;
  void SetFitCaption(const std::string& caption) override;
  void ShowAnalysisWindow() override;
  void ShowSampleCount(std::int32_t count) override;
  void ShowReferenceLife(const std::string& caption) override;
  void RunRefused() override;
  void RunEnded() override;
  void DisableShowLast() override;
  void ShowResults() override;
  void RunFinished() override;
  std::string Subject() const override;
  std::string MeanStressRemark() const override;
  // A failed run leaves its results file as it stands: the windows show what it holds.
  bool KeepsFailedRunFile() const override { return true; }
  // "Random Start" of the windows: the system clock and the program's generator.
  int TimeOfDaySeconds() override { return SystemTimeOfDaySeconds(); }
  double PlatformUniform() override { return ProgramUniform(); }

 private:
  void Beep();
  // The results file to its staging folder (phase 1), given its name once the run has ended;
  // the records' names back to the file's own.
  void StageResultsFile();
  void PlaceResultsFile();
  void UnstagedNames();

  QWidget& main_;
  requests::SecondaryWindowViews& show_;
  QMainWindow& showWindow_;  // the secondary window itself
  requests::MainWindowMenus& menus_;
  requests::InputPictureViews& views_;
  requests::ProblemGuard& problem_;
  requests::RunCommandRequests& runCommands_;
  engine::NotchHooks& passHooks_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  McsOptionsPanel& options_;
  McsResultsWindow& results_;
  // The results file of the run in progress, staged until the run ends; its name.
  std::optional<common::staging::StagedOutputs> staged_;
  std::string resultsFile_, stagedResults_;
};

}  // namespace tiven::simulation::ui
