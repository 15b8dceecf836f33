// tiven: fatigue crack initiation at a notch by the local strain approach.
// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"

#include <QApplication>

#include "platform/ui/qt_prompter.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("TIVEN");
  tiven::State state;
  platform::ui::QtPrompter prompter;
  tiven::shell::FormMainOptions options;
  options.showWarranty = true;
  tiven::shell::FormMain window(state, prompter, options);
  // The "MCS Options" panel; Calculate opens it and binds its start to the simulation run.
  auto* mcsOptions = new tiven::simulation::ui::McsOptionsPanel(window, state, prompter);
  window.Start();
  // The random-variable panel, opened by the distribution tags of the input windows (after
  // start-up: it loads the secondary window, whose pictures take the colours of the settings).
  new tiven::simulation::ui::RandomVariablePanel(window, state, prompter);
  // The Monte Carlo results page in the secondary window.
  auto* results = new tiven::simulation::ui::McsResultsWindow(window, state, prompter);
  // Calculate, "O&K", "&Continue" and the result commands of a probabilistic run.
  new tiven::simulation::ui::SimulationRunWindows(window, state, prompter, *mcsOptions, *results);
  // Data Services, the Material Database panel with its password and test-data editor, and the
  // job file commands of the File menu.
  new tiven::databases::ui::DatabaseWindows(window, state, prompter);
  return QApplication::exec();
}
