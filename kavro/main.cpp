// kavro: fatigue crack growth by linear-elastic fracture mechanics.
#include "platform/ui/application.h"

#include "common/version/version.h"
#include "kavro/app/program_windows.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/ui/command_line.h"
#include "platform/ui/qt_chooser.h"
#include "platform/ui/qt_prompter.h"

// Handles help and version requests before the application object exists, passes the job named on
// the command line into the window options, composes the program around one shared state, and then
// runs the event loop until the application quits.
int main(int argc, char** argv) {
  const platform::ui::WindowCommandLine line{
      "kavro", common::version::kVersion,
      "Fatigue crack growth by linear-elastic fracture mechanics.",
      "JOB.prs", "The job file to open, as File > Open opens it."};
  platform::ui::AnswerHelpAndVersion(argc, argv, line);
  platform::ui::Application app(argc, argv);
  kavro::shell::FormMainOptions options;
  options.startJob = platform::ui::JobOnCommandLine(app, line);
  QApplication::setApplicationName("KAVRO");
  kavro::State state;
  platform::ui::QtPrompter prompter;
  platform::ui::QtChooser chooser;
  // The state, prompter and chooser are declared before the program, so they are destroyed after
  // it.
  const kavro::app::Program program =
      kavro::app::ComposeProgram(state, prompter, chooser, options);
  return QApplication::exec();
}
