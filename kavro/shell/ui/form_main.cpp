#include "kavro/shell/ui/form_main.h"

namespace kavro::shell {

FormMain::FormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("form_main");
  // The program's name is the window's caption until a problem is defined.
  setWindowTitle("KAVRO");
}

}  // namespace kavro::shell
