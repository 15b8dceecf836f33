// Letting pending window events run from inside a long computation.
#pragma once

#include <functional>

namespace platform::ui {

// Processes every pending event (input, paint, timers, queued calls) once and returns, as the
// classic DoEvents did. Does nothing when no application object exists.
void DoEvents();

// DoEvents as a callback, for the engines' hooks that know nothing of Qt.
std::function<void()> DoEventsCallback();

}  // namespace platform::ui
