// The settings file "Vorozi.cfg": one line of eight numbers that carries the unit system, the
// five window colours and the tip-text choice from one run of the program to the next:
//   unit flag (the whole part of the length factor: 1 SI, 0 US), geometry, material, loading,
//   data-box and diagram colours, tip-text choice, 0.
// Each number is written in the free print form (" 1 " ... " 0 ") and the line ends with CR LF.
// The file lies in the folder the program was started in; only Save Settings writes it.
#pragma once

#include <filesystem>

#include "kavro/records/display_settings.h"
#include "platform/runtime/settings_line.h"

namespace kavro::shell {

inline constexpr const char* kSettingsFileName = "Vorozi.cfg";

// Writes the line from the current settings, replacing the file only once it is complete.
// Throws platform::runtime::RuntimeError when the file cannot be written.
void WriteSettingsFile(const std::filesystem::path& path, const DisplaySettings& display);

// kRead: all eight items read and valid (units, colours and tip choice taken); kMissing: no
// file, nothing changed; kRefused: short, not a number, or a value out of range.
using platform::runtime::SettingsReadResult;

// Reads the file into `display`: the length factor (the unit flag), the five colours and the
// tip-text choice. A file that is short, or holds an item that is not a number, a colour
// outside 0..0xFFFFFF, a unit flag that is not finite or a tip choice other than 0 or 1, gives
// the colours and the tip choice it holds before that item; the others stay as they were (the
// defaults at start-up) and the length factor becomes 1 (SI units). Never throws.
SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, DisplaySettings& display);

}  // namespace kavro::shell
