/*
 * Pumps the event loop a fixed number of times, without checking whether events remain.
 */
#include "common/testing/gui/gui_support.h"

#include "platform/ui/events.h"

namespace common::testing {

void Settle(int passes) {
  for (int i = 0; i < passes; ++i) platform::ui::DoEvents();
}

}  // namespace common::testing
