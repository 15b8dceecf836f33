// The leading characters of UTF-8 text, for the fields that the files limit to a number of
// characters (the quantity word, the history name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common::loadingdb {

// The first `count` characters of UTF-8 text (characters, not bytes; all of a shorter text).
inline std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace common::loadingdb
