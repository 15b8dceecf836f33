// The settings file "Tiven.cfg": one line of eight numbers that carries the unit system, the
// five window colours and the tip-text choice from one run of the program to the next:
//   unit flag (the whole part of the length factor: 1 SI, 0 US), fatigue, cyclic, loading,
//   miscellanea and diagram colours, tip-text choice, 0.
// Each number is written in the free print form (" 1 " ... " 0 ") and the line ends with CR LF.
// The file lies in the folder the program was started in; only Save Settings writes it.
#pragma once

#include <filesystem>

#include "platform/runtime/settings_line.h"
#include "tiven/records/display_settings.h"

namespace tiven::shell {

inline constexpr const char* kSettingsFileName = "Tiven.cfg";

// Writes the line from the current settings, replacing the file only once it is complete.
// Throws platform::runtime::RuntimeError when the file cannot be written.
void WriteSettingsFile(const std::filesystem::path& path, const DisplaySettings& display);

// kRead: all eight items read and valid (units, colours and tip choice taken); kMissing: no
// file, nothing changed; kRefused: short, not a number, or a value out of range, nothing
// changed.
using platform::runtime::SettingsReadResult;

// Reads the file into `display`: the length factor (the unit flag), the five colours and the
// tip-text choice. All or nothing: a file that is short, holds an item that is not a number, a
// colour outside 0..0xFFFFFF, a unit flag that is not finite or a tip choice other than 0 or 1
// leaves `display` exactly as it was (the defaults at start-up, so SI units and the start
// colours). Never throws.
SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, DisplaySettings& display);

}  // namespace tiven::shell
