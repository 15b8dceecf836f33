#include "kavro/shell/settings_file.h"

namespace kavro::shell {

namespace rt = platform::runtime;

void WriteSettingsFile(const std::filesystem::path& path, const DisplaySettings& d) {
  rt::SettingsLine line;
  line.unitFlag = d.lengthFactor;
  line.colours = {d.geometryColour, d.materialColour, d.loadingColour, d.dataBoxColour,
                  d.diagramColour};
  line.tipTexts = d.tipTexts;
  rt::WriteSettingsLine(path, line);
}

SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, DisplaySettings& display) {
  rt::SettingsLine line;
  const SettingsReadResult result = rt::ReadSettingsLine(path, line);
  if (result != SettingsReadResult::kRead) return result;
  display.lengthFactor = line.unitFlag;
  display.geometryColour = line.colours[0];
  display.materialColour = line.colours[1];
  display.loadingColour = line.colours[2];
  display.dataBoxColour = line.colours[3];
  display.diagramColour = line.colours[4];
  display.tipTexts = line.tipTexts;
  return result;
}

}  // namespace kavro::shell
