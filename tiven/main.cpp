// tiven: fatigue crack initiation at a notch by the local strain approach.
#include "platform/ui/application.h"

#include "common/version/version.h"
#include "platform/ui/command_line.h"
#include "platform/ui/qt_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

// Parses the command line, builds the state and the user-interface services, composes the program
// from them and runs the Qt event loop, whose result becomes the exit status.
int main(int argc, char** argv) {
  const platform::ui::WindowCommandLine line{
      "tiven", common::version::kVersion,
      "Fatigue crack initiation at a notch by the local strain approach.",
      "JOB.ins", "The job file to open, as File > Open opens it."};
  platform::ui::AnswerHelpAndVersion(argc, argv, line);
  platform::ui::Application app(argc, argv);
  tiven::shell::FormMainOptions options;
  options.startJob = platform::ui::JobOnCommandLine(app, line);
  QApplication::setApplicationName("TIVEN");
  // Locals are destroyed in reverse order, so the state, prompter and chooser, declared before the
  // program composed from them, outlive it.
  tiven::State state;
  platform::ui::QtPrompter prompter;
  platform::ui::QtChooser chooser;
  // Nothing reads this variable, but it must stay named: a discarded temporary would be destroyed
  // before the event loop starts.
  const tiven::app::Program program = tiven::app::ComposeProgram(state, prompter, chooser, options);
  return QApplication::exec();
}
