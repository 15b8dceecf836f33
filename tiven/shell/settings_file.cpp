#include "tiven/shell/settings_file.h"

#include <cmath>
#include <exception>

#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"

namespace tiven::shell {

namespace rt = platform::runtime;

void WriteSettingsFile(const std::filesystem::path& path, const DisplaySettings& d) {
  rt::TextFileWriter file(path);
  // Item 1 is the whole part of the length factor: 1 in SI, 0 in US (1/25.4).
  file.Print(rt::PrintNumber(static_cast<float>(std::trunc(d.lengthFactor))));
  file.Print(rt::PrintNumber(d.fatigueColour));
  file.Print(rt::PrintNumber(d.cyclicColour));
  file.Print(rt::PrintNumber(d.loadingColour));
  file.Print(rt::PrintNumber(d.miscColour));
  file.Print(rt::PrintNumber(d.diagramColour));
  file.Print(rt::PrintNumber(d.tipTextChoice));
  file.Print(rt::PrintNumber(static_cast<std::int16_t>(0)));
  file.EndLine();
  file.Close();
}

namespace {
bool IsColour(double value) {
  return value >= 0 && value <= 0xFFFFFF && value == std::floor(value);
}
}  // namespace

SettingsReadResult ReadSettingsFile(const std::filesystem::path& path, DisplaySettings& display) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return SettingsReadResult::kMissing;
  double items[8];
  try {
    rt::TextFileReader file(path);
    for (double& item : items) item = file.InputNumber();
  } catch (const std::exception&) {
    return SettingsReadResult::kRefused;
  }
  const double unitFlag = items[0];
  if (!std::isfinite(unitFlag) || std::fabs(unitFlag) > 3.0e38) return SettingsReadResult::kRefused;
  for (int i = 1; i <= 5; ++i) {
    if (!IsColour(items[i])) return SettingsReadResult::kRefused;
  }
  if (items[6] != 0 && items[6] != 1) return SettingsReadResult::kRefused;

  display.lengthFactor = static_cast<float>(unitFlag);
  display.fatigueColour = static_cast<ColourValue>(items[1]);
  display.cyclicColour = static_cast<ColourValue>(items[2]);
  display.loadingColour = static_cast<ColourValue>(items[3]);
  display.miscColour = static_cast<ColourValue>(items[4]);
  display.diagramColour = static_cast<ColourValue>(items[5]);
  display.tipTextChoice = static_cast<std::int16_t>(items[6]);
  return SettingsReadResult::kRead;
}

}  // namespace tiven::shell
