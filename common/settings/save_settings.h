// Settings > "&Save Settings" of both programs: the program's settings file written, and a file
// that cannot be written reported with its reason; the settings in memory stay as they are.
#pragma once

#include <functional>

#include "platform/runtime/prompter.h"

namespace common::settings {

// Runs `write` (the program's writer of its settings file); an exception from it gives a beep
// and the message "The settings could not be saved: " with its reason, titled "Save Settings".
// Returns whether the file was written.
bool SaveSettings(platform::runtime::Prompter& prompter, const std::function<void()>& write);

}  // namespace common::settings
