// tiven: fatigue crack initiation at a notch by the local strain approach.
#include "platform/ui/application.h"

#include "platform/ui/qt_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  QApplication::setApplicationName("TIVEN");
  tiven::State state;
  platform::ui::QtPrompter prompter;
  platform::ui::QtChooser chooser;
  tiven::shell::FormMainOptions options;
  const tiven::app::Program program = tiven::app::ComposeProgram(state, prompter, chooser, options);
  return QApplication::exec();
}
