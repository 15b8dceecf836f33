// kavro: fatigue crack growth by linear-elastic fracture mechanics.
#include <QApplication>

#include "kavro/shell/ui/form_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KAVRO");
  kavro::shell::FormMain window;
  window.show();
  return QApplication::exec();
}
