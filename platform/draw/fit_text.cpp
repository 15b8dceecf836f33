/*
 * Shortens a text by dropping one UTF-8 character at a time from its end until it and "..." fit;
 * the DrawTarget overload only passes TextWidth to the other as the measure.
 */
#include "platform/draw/fit_text.h"

namespace platform::draw {

std::string FitTextToWidth(const std::function<double(const std::string&)>& measure,
                           const std::string& text, double width) {
  if (measure(text) <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // The last character: its continuation bytes, then its lead byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    // Measured again with an empty `cut`, so "..." alone is the last candidate before giving up.
    if (measure(cut + "...") <= width) return cut + "...";
  }
  return {};
}

std::string FitTextToWidth(DrawTarget& target, const std::string& text, double width) {
  return FitTextToWidth([&target](const std::string& s) { return target.TextWidth(s); }, text,
                        width);
}

}  // namespace platform::draw
