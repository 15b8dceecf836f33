#include "tiven/shell/form_main.h"

namespace tiven::shell {

FormMain::FormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("form_main");
  // The program's name is the window's caption until a problem is defined.
  setWindowTitle("TIVEN");
}

}  // namespace tiven::shell
