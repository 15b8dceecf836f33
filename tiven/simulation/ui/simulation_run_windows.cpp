#include "tiven/simulation/ui/simulation_run_windows.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/runtime/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/summary_report.h"
#include "tiven/simulation/notch_results_file.h"
#include <QMainWindow>

#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using MainCommand = requests::MainWindowCommand;
using ShowCommand = requests::ShowWindowCommand;
namespace rt = platform::runtime;
namespace fs = std::filesystem;

namespace {

// Whether a file may be written under `name` as the results writer writes it: nothing there, or
// a file that may be written (a folder in the way or a read-only file is refused by the writer,
// which then says so before the run's first sample, as it always has).
bool NameFree(const std::string& name) {
  struct stat existing {};
  if (::stat(name.c_str(), &existing) != 0) return true;
  return S_ISREG(existing.st_mode) && ::access(name.c_str(), W_OK) == 0;
}

constexpr char kTitle[] = "MCS Simulation";

}  // namespace

SimulationRunWindows::SimulationRunWindows(
    QWidget& mainWindow, requests::SecondaryWindowViews& secondary, State& state,
    rt::Prompter& prompter, requests::MainWindowMenus& menus, requests::InputPictureViews& views,
    requests::ProblemGuard& problem, requests::RunCommandRequests& runCommands,
    engine::NotchHooks& passHooks, McsOptionsPanel& options, McsResultsWindow& results)
    : QObject(&mainWindow),
      main_(mainWindow),
      show_(secondary),
      showWindow_(secondary.Window()),
      menus_(menus),
      views_(views),
      problem_(problem),
      runCommands_(runCommands),
      passHooks_(passHooks),
      state_(state),
      prompter_(prompter),
      options_(options),
      results_(results) {
  // The panel's OK and the run commands reach ReturnForSimulation and RunSimulation as the
  // SimulationRun they are handed (Calculate's probabilistic road opens the panel itself).
  // Results > Monte Carlo > Show Last and Open File are the main window's result commands,
  // which show the page through the McsResultsPage request.
}

void SimulationRunWindows::Beep() {
  prompter_.Beep();
}

void SimulationRunWindows::RunSimulation() {
  // The sample count typed into "MCS Options" since Calculate is the user's change.
  if (platform::runtime::SavedProblem* saved = problem_.SavedJob()) saved->RunBegins();
  NotchSimulationState& sim = state_.simulation;
  const bool firstPhase = sim.sampleCounter != 1;
  // Phase 1 opens the results file in the start folder: for the run, its staging folder.
  const std::string startFolder = sim.startFolder;
  if (firstPhase) StageResultsFile();
  runCommands_.RestartEventPasses();
  run::RunSimulationNotch(state_, *this, show_.MasterPicture(), show_.InputDataPicture(), nullptr,
                          passHooks_);
  sim.startFolder = startFolder;
  // Phase 1 done: the file stays open, staged, for phase 2.
  if (sim.sampleCounter == 1 && sim.resultsWriter) return;
  PlaceResultsFile();
}

// A name in the way is left to the writer, which refuses it before anything is written.
void SimulationRunWindows::StageResultsFile() {
  NotchSimulationState& sim = state_.simulation;
  staged_.reset();  // (a stage that a run left without its end goes)
  const std::string results = RunResultsPath(sim.startFolder);
  if (!NameFree(results)) return;
  staged_.emplace(".tiven");
  resultsFile_ = results;
  stagedResults_ = staged_->Stage(results).string();
  sim.startFolder = fs::path(stagedResults_).parent_path().string() + "/";
}

// The end of the run: a run whose file could not be written (the evaluation's sorted copy says
// nothing of its own, so it is said here) leaves the last run's file as it was; any other run's
// file is given its name as the run left it. A file that is not this run's complete one does not
// serve "Show &Last".
void SimulationRunWindows::PlaceResultsFile() {
  if (!staged_) return;
  NotchSimulationState& sim = state_.simulation;
  const engine::RunFailure& failure = state_.run.failure;
  if (failure.kind == engine::RunFailure::Kind::kUnwritable) {
    if (sim.livesSorted == 1) prompter_.Message(failure.message, kTitle, rt::Icon::Exclamation);
    staged_->Discard();
    UnstagedNames();
    staged_.reset();
    DisableShowLast();
    return;
  }
  const std::optional<std::string> why = staged_->Commit();
  UnstagedNames();
  staged_.reset();
  if (why) {
    prompter_.Message(*why, kTitle, rt::Icon::Exclamation);
    DisableShowLast();
  }
}

void SimulationRunWindows::UnstagedNames() {
  NotchSimulationState& sim = state_.simulation;
  if (sim.resultsPath == stagedResults_) sim.resultsPath = resultsFile_;
  if (sim.savePath == stagedResults_) sim.savePath = resultsFile_;
}

// "&Continue": the analysis window goes, the main window with "MCS Options" and its "&Break"
// comes back for the second phase.
void SimulationRunWindows::ReturnForSimulation() {
  showWindow_.setWindowState(Qt::WindowNoState);
  showWindow_.hide();
  main_.show();
  // The second phase lets a click on "&Break" through at its first sample.
  runCommands_.RestartEventPasses();
  if (pui::CommandButton* stop = options_.Button(1)) {
    stop->SetDefault(true);
    stop->setFocus(Qt::OtherFocusReason);
  }
}

// ---- NotchSimulationHooks ----------------------------------------------------------------------

void SimulationRunWindows::Yield() { runCommands_.Yield(); }

void SimulationRunWindows::SetFitCaption(const std::string& caption) {
  results_.Label(1)->SetCaption(caption);
}

void SimulationRunWindows::ShowAnalysisWindow() {
  showWindow_.show();
  main_.hide();
}

void SimulationRunWindows::ShowSampleCount(std::int32_t count) {
  if (pui::TextBox* box = options_.SampleBox()) box->SetText(rt::NumberText(count));
}

void SimulationRunWindows::ShowReferenceLife(const std::string& caption) {
  views_.ShowReferenceLife(caption);
}

void SimulationRunWindows::RunRefused() {
  runCommands_.RunOver();
  options_.Hide();
  menus_.ReleaseRunMenu();
  pui::SetMousePointer(&main_, pui::MousePointer::Default);
  showWindow_.setWindowState(Qt::WindowNoState);
  run::MenuStates(state_.ui).MarkReady();
}

void SimulationRunWindows::RunEnded() {
  pui::SetMousePointer(&main_, pui::MousePointer::Default);
  run::MenuStates(state_.ui).MarkReady();
  options_.Hide();
  // The options' second button reads "&Cancel" again for the next opening.
  options_.ShowRunOver();
  // Calculate disabled "&Run"; a run that ends on the main window (stopped by "&Break")
  // gives it back there.
  options_.RestoreRunMenu();
}

void SimulationRunWindows::DisableShowLast() {
  menus_.EnableCommand(MainCommand::kShowLastMcsResults, false);
}

void SimulationRunWindows::ShowResults() {
  show_.EnsureLoaded();
  results_.ShowMcsResults();
  state_.simulation.runInputsText = shell::SummaryInputsText(state_);
  show_.ShowCommand(ShowCommand::kPrintSummary, true);
  show_.EnableCommand(ShowCommand::kPrintSummary, true);
  views_.SetCrossPointer(requests::InputPicture::kCyclicCurve);
}

void SimulationRunWindows::RunFinished() {
  runCommands_.RunOver();
  run::MenuStates(state_.ui).MarkReady();
  pui::SetMousePointer(&main_, pui::MousePointer::Default);
  pui::SetMousePointer(&showWindow_, pui::MousePointer::Default);
}

std::string SimulationRunWindows::Subject() const { return state_.problem.subject; }

std::string SimulationRunWindows::MeanStressRemark() const {
  return RunMeanStressRemark(state_);
}

}  // namespace tiven::simulation::ui
