/*
 * Turns a failed save into an answer: a std::exception from the caller's writer becomes a beep, an
 * exclamation message and false, while anything else thrown passes through.
 */
#include "common/settings/save_settings.h"

#include <exception>
#include <string>

namespace common::settings {

namespace rt = platform::runtime;

bool SaveSettings(rt::Prompter& prompter, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    prompter.Beep();
    prompter.Message(std::string("The settings could not be saved: ") + e.what(), "Save Settings",
                     rt::Icon::Exclamation);
    return false;
  }
}

}  // namespace common::settings
