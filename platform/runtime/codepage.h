// Text is UTF-8 in memory and Windows-1252 (the single-byte Western code page) on disk.
// These two conversions are the only place where the code page is known.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::runtime {

// UTF-8 text to Windows-1252 bytes, one byte per character. A character that the code page
// lacks (Greek letters, CJK, ...) and each byte of malformed UTF-8 become '?'.
// U+0081, U+008D, U+008F, U+0090 and U+009D go to the five bytes the code page leaves
// undefined, so that every byte survives a round trip through Cp1252ToUtf8.
std::string Utf8ToCp1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8. Bytes 0x80..0x9F take the code page's characters (0x80 is
// the euro sign); the five undefined ones become the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view cp1252);

// The characters of UTF-8 text (its bytes that do not continue a character): the length the
// program's fixed-width layouts count in, as the one-byte code page did.
inline std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace platform::runtime
