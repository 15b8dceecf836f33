// kavro: fatigue crack growth by linear-elastic fracture mechanics.
#include "platform/ui/application.h"

#include "kavro/app/program_windows.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/ui/qt_chooser.h"
#include "platform/ui/qt_prompter.h"

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  QApplication::setApplicationName("KAVRO");
  kavro::State state;
  platform::ui::QtPrompter prompter;
  platform::ui::QtChooser chooser;
  const kavro::app::Program program =
      kavro::app::ComposeProgram(state, prompter, chooser, kavro::shell::FormMainOptions{});
  return QApplication::exec();
}
