#include "common/results/well_formed_utf8.h"

namespace common::results {

std::string WellFormedUtf8(const std::string& s, bool* replaced) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
  std::string out;
  out.reserve(s.size());
  bool any = false;
  const std::size_t size = s.size();
  std::size_t i = 0;
  while (i < size) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out += s[i++];
      continue;
    }
    // The length of the sequence a lead byte opens and the range its second byte must lie in
    // (RFC 3629, table 3-7 of the Unicode standard): this refuses overlong forms, surrogates
    // and code points above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (b0 == 0xE0) low = 0xA0;
      if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    }
    std::size_t good = length == 0 ? 0 : 1;
    while (good > 0 && good < length && i + good < size) {
      const auto b = static_cast<unsigned char>(s[i + good]);
      const bool inRange = good == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
      if (!inRange) break;
      ++good;
    }
    if (length > 0 && good == length) {
      out.append(s, i, length);
      i += length;
    } else {
      // One replacement for the lead byte and the continuation bytes it took (the "maximal
      // subpart" practice of the Unicode standard); a stray byte is replaced alone.
      out += kReplacement;
      any = true;
      i += good > 0 ? good : 1;
    }
  }
  if (replaced != nullptr) *replaced = any;
  return out;
}

}  // namespace common::results
