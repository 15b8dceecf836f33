// tiven: fatigue crack initiation at a notch by the local strain approach.
#include <QApplication>

#include "tiven/shell/form_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("TIVEN");
  tiven::shell::FormMain window;
  window.show();
  return QApplication::exec();
}
