/*
 * Copies the display settings into a runtime settings line for writing and back after reading; the
 * line's text form and its checks are left to the platform calls.
 */
#include "tiven/shell/settings_file.h"

namespace tiven::shell {

namespace rt = platform::runtime;

void WriteSettingsFile(const std::filesystem::path& path, const DisplaySettings& d) {
  rt::SettingsLine line;
  line.unitFlag = d.lengthFactor;
  // The order of these colours must match the indices 0 to 4 in ReadSettingsFile, or colours
  // change places at the next reading.
  line.colours = {d.fatigueColour, d.cyclicColour, d.loadingColour, d.miscColour,
                  d.diagramColour};
  line.tipTexts = d.tipTextChoice;
  rt::WriteSettingsLine(path, line);
}

SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, DisplaySettings& display) {
  rt::SettingsLine line;
  const SettingsReadResult result = rt::ReadSettingsLine(path, line);
  if (result != SettingsReadResult::kRead) return result;
  display.lengthFactor = line.unitFlag;
  display.fatigueColour = line.colours[0];
  display.cyclicColour = line.colours[1];
  display.loadingColour = line.colours[2];
  display.miscColour = line.colours[3];
  display.diagramColour = line.colours[4];
  display.tipTextChoice = line.tipTexts;
  return result;
}

}  // namespace tiven::shell
