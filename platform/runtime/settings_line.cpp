#include "platform/runtime/settings_line.h"

#include <cmath>
#include <exception>

#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"

namespace platform::runtime {

void WriteSettingsLine(const std::filesystem::path& path, const SettingsLine& line) {
  TextFileWriter file(path);
  file.Print(PrintNumber(static_cast<float>(std::trunc(line.unitFlag))));
  for (std::int32_t colour : line.colours) file.Print(PrintNumber(colour));
  file.Print(PrintNumber(line.tipTexts));
  file.Print(PrintNumber(static_cast<std::int16_t>(0)));
  file.EndLine();
  file.Close();
}

namespace {
bool IsColour(double value) {
  return value >= 0 && value <= 0xFFFFFF && value == std::floor(value);
}
}  // namespace

SettingsReadResult ReadSettingsLine(const std::filesystem::path& path, SettingsLine& line) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return SettingsReadResult::kMissing;
  double items[8];
  try {
    TextFileReader file(path);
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

  line.unitFlag = static_cast<float>(unitFlag);
  for (int i = 0; i < 5; ++i) line.colours[i] = static_cast<std::int32_t>(items[i + 1]);
  line.tipTexts = static_cast<std::int16_t>(items[6]);
  return SettingsReadResult::kRead;
}

}  // namespace platform::runtime
