#include "tiven/simulation/ui/simulation_run_windows.h"

#include "platform/runtime/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/summary_report.h"
#include <QMainWindow>

#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using MainCommand = requests::MainWindowCommand;
using ShowCommand = requests::ShowWindowCommand;
namespace rt = platform::runtime;

SimulationRunWindows::SimulationRunWindows(QWidget& mainWindow,
                                           requests::SecondaryWindowViews& secondary,
                                           State& state, rt::Prompter& prompter,
                                           requests::MainWindowMenus& menus,
                                           requests::MainWindowPanels& panels,
                                           requests::RunCommandRequests& runCommands,
                                           engine::NotchHooks& passHooks,
                                           McsOptionsPanel& options, McsResultsWindow& results)
    : QObject(&mainWindow),
      main_(mainWindow),
      show_(secondary),
      showWindow_(secondary.Window()),
      menus_(menus),
      panels_(panels),
      runCommands_(runCommands),
      passHooks_(passHooks),
      state_(state),
      prompter_(prompter),
      options_(options),
      results_(results) {
  // The panel's OK reaches ReturnToMainWindow and Run through the program's requests (Calculate's
  // probabilistic road opens the panel itself). Results > Monte Carlo > Show Last and Open File are
  // the main window's result commands, which show the page through the McsResultsPage request.
}

void SimulationRunWindows::Beep() {
  prompter_.Beep();
}

void SimulationRunWindows::Run() {
  runCommands_.RestartEventPasses();
  run::RunSimulationNotch(state_, *this, show_.MasterPicture(), show_.InputDataPicture(), nullptr,
                          passHooks_);
}

// "&Continue": the analysis window goes, the main window with "MCS Options" and its "&Break"
// comes back for the second phase.
void SimulationRunWindows::ReturnToMainWindow() {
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
  panels_.ShowReferenceLife(caption);
}

void SimulationRunWindows::RunRefused() {
  runCommands_.RunOver();
  options_.Hide();
  menus_.EnableCommand(MainCommand::kRun, true);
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
  results_.ShowMcsResultsNotch();
  state_.simulation.runInputsText = shell::SummaryInputsText(state_);
  show_.ShowCommand(ShowCommand::kPrintSummary, true);
  show_.EnableCommand(ShowCommand::kPrintSummary, true);
  panels_.SetCrossPointer(requests::InputPicture::kCyclicCurve);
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
