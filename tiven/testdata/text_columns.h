// Character columns of UTF-8 text, for the fixed-column fields of the test-data files (the
// texts are UTF-8 in memory; a column is one character, not one byte).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/codepage.h"

namespace tiven::testdata {

// Byte offset of character `index` (0-based) of `text`; text.size() when it has fewer.
inline std::size_t CharacterOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t taken = 0; pos < text.size() && taken < index; ++taken) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos;
}

using platform::runtime::CharacterCount;

// Characters `first` (1-based) to first + count - 1 of `text`; fewer, or none, where the
// text is shorter.
inline std::string Characters(std::string_view text, std::size_t first, std::size_t count) {
  const std::size_t begin = CharacterOffset(text, first > 0 ? first - 1 : 0);
  const std::size_t end = CharacterOffset(text, (first > 0 ? first - 1 : 0) + count);
  return std::string(text.substr(begin, end - begin));
}

}  // namespace tiven::testdata
