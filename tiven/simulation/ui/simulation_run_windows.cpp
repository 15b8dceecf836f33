#include "tiven/state.h"

#include "tiven/simulation/ui/simulation_run_windows.h"

#include "platform/runtime/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/summary_report.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using MainCommand = shell::FormMain::Command;
using ShowCommand = shell::FormShow::Command;
namespace rt = platform::runtime;

SimulationRunWindows::SimulationRunWindows(shell::FormMain& form, State& state,
                                           rt::Prompter& prompter, McsOptionsPanel& options,
                                           McsResultsWindow& results)
    : QObject(&form),
      form_(form),
      show_(form.Show()),
      state_(state),
      prompter_(prompter),
      options_(options),
      results_(results) {
  // Calculate's probabilistic road and the panel's OK reach OpenMcsOptions, ReturnToMainWindow
  // and Run through the program's requests. Results > Monte Carlo > Show Last and Open File are
  // the main window's result commands, which show the page through the McsResultsPage request.
}

void SimulationRunWindows::OpenMcsOptions() { options_.Open(); }

void SimulationRunWindows::Beep() {
  prompter_.Beep();
}

void SimulationRunWindows::Run() {
  form_.runCommands().RestartEventPasses();
  run::RunSimulationNotch(state_, *this, show_.MasterPicture(), show_.InputDataPicture(), nullptr,
                          form_.runCommands());
}

// "&Continue": the analysis window goes, the main window with "MCS Options" and its "&Break"
// comes back for the second phase.
void SimulationRunWindows::ReturnToMainWindow() {
  show_.setWindowState(Qt::WindowNoState);
  show_.hide();
  form_.show();
  // The second phase lets a click on "&Break" through at its first sample.
  form_.runCommands().RestartEventPasses();
  if (pui::CommandButton* stop = options_.Button(1)) {
    stop->SetDefault(true);
    stop->setFocus(Qt::OtherFocusReason);
  }
}

// ---- NotchSimulationHooks ----------------------------------------------------------------------

void SimulationRunWindows::Yield() { form_.runCommands().Yield(); }

void SimulationRunWindows::SetFitCaption(const std::string& caption) {
  results_.Label(1)->SetCaption(caption);
}

void SimulationRunWindows::ShowAnalysisWindow() {
  show_.show();
  form_.hide();
}

void SimulationRunWindows::ShowSampleCount(std::int32_t count) {
  if (pui::TextBox* box = options_.SampleBox()) box->SetText(rt::NumberText(count));
}

void SimulationRunWindows::ShowReferenceLife(const std::string& caption) {
  form_.ShowReferenceLife(caption);
}

void SimulationRunWindows::RunRefused() {
  form_.runCommands().RunOver();
  options_.Hide();
  form_.EnableCommand(MainCommand::kRun, true);
  pui::SetMousePointer(&form_, pui::MousePointer::Default);
  show_.setWindowState(Qt::WindowNoState);
  state_.ui.ready = 1;
}

void SimulationRunWindows::RunEnded() {
  pui::SetMousePointer(&form_, pui::MousePointer::Default);
  state_.ui.ready = 1;
  options_.Hide();
  // The options' second button reads "&Cancel" again for the next opening.
  if (pui::CommandButton* stop = options_.Button(1)) stop->SetCaption("&Cancel");
  // Calculate disabled "&Run"; a run that ends on the main window (stopped by "&Break")
  // gives it back there.
  options_.RestoreRunMenu();
}

void SimulationRunWindows::DisableShowLast() {
  form_.EnableCommand(MainCommand::kShowLastMcsResults, false);
}

void SimulationRunWindows::ShowResults() {
  form_.Show();
  results_.ShowMcsResultsNotch();
  state_.simulation.runInputsText = shell::SummaryInputsText(state_);
  show_.ShowCommand(ShowCommand::kPrintSummary, true);
  show_.EnableCommand(ShowCommand::kPrintSummary, true);
  form_.SetPicturePointer(shell::FormMain::InputPicture::kCyclicCurve, pui::MousePointer::Cross);
}

void SimulationRunWindows::RunFinished() {
  form_.runCommands().RunOver();
  state_.ui.ready = 1;
  pui::SetMousePointer(&form_, pui::MousePointer::Default);
  pui::SetMousePointer(&show_, pui::MousePointer::Default);
}

std::string SimulationRunWindows::Subject() const { return state_.problem.subject; }

std::string SimulationRunWindows::MeanStressRemark() const {
  return RunMeanStressRemark(state_);
}

}  // namespace tiven::simulation::ui
