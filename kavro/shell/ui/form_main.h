// The main window of kavro. Its panels, quarter windows and menus are added by the
// subsystems that own them.
#pragma once

#include <QMainWindow>

namespace kavro::shell {

class FormMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit FormMain(QWidget* parent = nullptr);
};

}  // namespace kavro::shell
