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
  line.colours = {display.geometryColour, display.materialColour, display.loadingColour,
                  display.dataBoxColour, display.diagramColour};
  line.tipTexts = display.tipTexts;
  // A damaged file gives what it holds before the damage: those colours and the tip choice,
  // the others as they were, and SI units (a file without its last two numbers keeps its five
  // colours).
  const SettingsReadResult result = rt::ReadSettingsLineAsFarAsSound(path, line);
  if (result == SettingsReadResult::kMissing) return result;
  display.lengthFactor = result == SettingsReadResult::kRead ? line.unitFlag : 1.0f;
  display.geometryColour = line.colours[0];
  display.materialColour = line.colours[1];
  display.loadingColour = line.colours[2];
  display.dataBoxColour = line.colours[3];
  display.diagramColour = line.colours[4];
  display.tipTexts = line.tipTexts;
  return result;
}

}  // namespace kavro::shell
