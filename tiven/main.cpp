// tiven: fatigue crack initiation at a notch by the local strain approach.
// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"

#include <QApplication>

#include "platform/ui/qt_prompter.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"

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
  (void)mcsOptions;
  window.Start();
  // The Monte Carlo results page in the secondary window.
  new tiven::simulation::ui::McsResultsWindow(window, state, prompter);
  // Data Services, the Material Database panel with its password and test-data editor, and the
  // job file commands of the File menu.
  new tiven::databases::ui::DatabaseWindows(window, state, prompter);
  return QApplication::exec();
}
