/*
 * Writes and reads the one-line settings file. Reading checks the items in file order and counts
 * the sound ones, and that count alone decides which fields are stored. The strict reader runs the
 * lenient one on a copy and passes the result on only when it is complete.
 */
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
  // NaN fails the comparisons, and the floor test refuses fractions, so the later cast to an
  // integer loses nothing.
  return value >= 0 && value <= 0xFFFFFF && value == std::floor(value);
}
}  // namespace

SettingsReadResult ReadSettingsLineAsFarAsSound(const std::filesystem::path& path,
                                                SettingsLine& line) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return SettingsReadResult::kMissing;
  double items[8];
  int sound = 0;
  try {
    TextFileReader file(path);
    for (double& item : items) {
      item = file.InputNumber();
      // The count of sound items is also the index of the one being tested: 0 the unit flag, 1 to
      // 5 the colours, 6 the tip choice, while 7 passes with any number. The bound on the flag
      // keeps it within the range of a float.
      const bool ok = sound == 0   ? std::isfinite(item) && std::fabs(item) <= 3.0e38
                      : sound <= 5 ? IsColour(item)
                      : sound == 6 ? item == 0 || item == 1
                                   : true;
      if (!ok) break;
      ++sound;
    }
  } catch (const std::exception&) {
    // Cut short or not a number: the sound items before it count.
  }
  // With 4 sound items, items 1 to 3 go to colours 0 to 2 and the last two colours keep their
  // values.
  for (int i = 1; i < sound && i <= 5; ++i) line.colours[i - 1] = static_cast<std::int32_t>(items[i]);
  if (sound > 6) line.tipTexts = static_cast<std::int16_t>(items[6]);
  if (sound < 8) return SettingsReadResult::kRefused;
  line.unitFlag = static_cast<float>(items[0]);
  return SettingsReadResult::kRead;
}

SettingsReadResult ReadSettingsLine(const std::filesystem::path& path, SettingsLine& line) {
  // Works on a copy because the call below may store some colours before it refuses the file.
  SettingsLine read = line;
  const SettingsReadResult result = ReadSettingsLineAsFarAsSound(path, read);
  if (result == SettingsReadResult::kRead) line = read;
  return result;
}

}  // namespace platform::runtime
