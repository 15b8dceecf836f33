// The load of the secondary window fits its controls to the screen: when neither scale factor
// of the display is exactly 1 it gives the two diagram pictures and the list with its title
// their colours, then scales the random-variable panel and the window's other controls from
// their design values (kavro/layout/show_window_layout.h).
#pragma once

#include <QEvent>
#include <map>
#include <string>

#include "platform/runtime/layout_model.h"

class QWidget;

namespace kavro::shell {

struct DisplaySettings;

// The design values of the window's controls as first met, kept for the next loads: each load
// starts from them, so that a window loaded again is not scaled twice; and the factors the
// controls stand at.
struct ShowWindowFit {
  std::map<std::string, platform::runtime::ControlGeometry> design;
  float x = 1, y = 1, font = 1;
};

// Runs at each load of `show` (`load` true), and when the window is used again while loaded
// (`load` false): then only if the factors differ from those the controls stand at, as for a
// window that was loaded before the start-up had computed them. Controls the window does not
// hold (yet) are skipped. Returns whether the controls were scaled.
bool FitShowWindowToScreen(QWidget* show, const DisplaySettings& display, ShowWindowFit& fit,
                           bool load);

// The event the secondary window sends itself once it fitted its controls (at each load, and
// when it fitted them again to factors that changed): a page that sizes its own controls by the
// screen watches the window for it (an event filter) and fits them after the window's fit.
QEvent::Type ShowWindowFittedEvent();

}  // namespace kavro::shell
