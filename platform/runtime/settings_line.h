// The one-line settings file both programs keep in their start folder: eight numbers that
// carry the unit system, five window colours and the tip-text choice from one run to the next:
//   unit flag (the whole part of the length factor: 1 SI, 0 US), five colours, tip-text
//   choice, 0.
// Each number is written in the free print form (" 1 " ... " 0 ") and the line ends with CR LF.
// Which colour stands in which place is the program's own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace platform::runtime {

struct SettingsLine {
  float unitFlag = 1;  // read as given: SI exactly when it is 1
  std::array<std::int32_t, 5> colours{};  // 0x00BBGGRR
  std::int16_t tipTexts = 0;              // 0 shown, 1 hidden
};

enum class SettingsReadResult {
  kRead,     // all eight items read and valid
  kMissing,  // no file
  kRefused,  // short, not a number, or a value out of range
};

// Writes the line, the unit flag as the whole part of `line.unitFlag`, replacing the file only
// once it is complete. Throws RuntimeError when the file cannot be written.
void WriteSettingsLine(const std::filesystem::path& path, const SettingsLine& line);

// Reads the line as far as it is sound, item by item, stopping at the first item that is
// missing, not a number or out of range. The colours and the tip-text choice read before that
// item are written into `line`, the others are left as they were; the unit flag is written
// only when all eight items are sound (a file cut short starts in SI units). Returns kRead when
// all eight were sound, kMissing without a file, else kRefused. Never throws.
SettingsReadResult ReadSettingsLineAsFarAsSound(const std::filesystem::path& path,
                                                SettingsLine& line);

// Reads the line. All or nothing: `line` is written only for kRead; a file that is short, holds
// an item that is not a number, a colour outside 0..0xFFFFFF, a unit flag that is not finite
// or a tip choice other than 0 or 1 is refused. Never throws.
SettingsReadResult ReadSettingsLine(const std::filesystem::path& path, SettingsLine& line);

}  // namespace platform::runtime
