/*
 * Converts twips to whole pixels and measures the primary screen in twips through one shared
 * null-checked lookup.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform::ui {

// 22.5 twips are 1.5 pixels and give 2; -7.5 give -1.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

namespace {
QScreen* PrimaryScreen() {
  // Before the application object exists there is no screen to ask; null makes both sizes 0.
  if (QGuiApplication::instance() == nullptr) return nullptr;
  return QGuiApplication::primaryScreen();
}
}  // namespace

int ScreenWidthTwips() {
  const QScreen* screen = PrimaryScreen();
  return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

int ScreenHeightTwips() {
  const QScreen* screen = PrimaryScreen();
  return screen ? PixelsToTwips(screen->geometry().height()) : 0;
}

}  // namespace platform::ui
