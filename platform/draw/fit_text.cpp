#include "platform/draw/fit_text.h"

namespace platform::draw {

std::string FitTextToWidth(DrawTarget& target, const std::string& text, double width) {
  if (target.TextWidth(text) <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // The last character: its continuation bytes, then its lead byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    if (target.TextWidth(cut + "...") <= width) return cut + "...";
  }
  return {};
}

}  // namespace platform::draw
