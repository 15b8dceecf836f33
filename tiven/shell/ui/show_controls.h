// The controls of the secondary window for the drawing routines: the window's inner area is
// the client area the master-curve view lays its frames out in.
#pragma once

#include <QMainWindow>

#include "platform/ui/twips.h"
#include "tiven/diagrams/ui/quarter_windows.h"

namespace tiven::shell {

class ShowWindowControls : public diagrams::ui::MainWindowControls {
 public:
  explicit ShowWindowControls(QMainWindow& window)
      : MainWindowControls(window), window_(window) {}
  double ClientWidth() const override {
    return platform::ui::PixelsToTwips(window_.centralWidget()->width());
  }
  double ClientHeight() const override {
    return platform::ui::PixelsToTwips(window_.centralWidget()->height());
  }

 private:
  QMainWindow& window_;
};

}  // namespace tiven::shell
