/*
 * Runs pending Qt events on request, directly or through a callback that captures nothing.
 */
#include "platform/ui/events.h"

#include <QCoreApplication>

namespace platform::ui {

void DoEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::function<void()> DoEventsCallback() {
  return [] { DoEvents(); };
}

}  // namespace platform::ui
