#include "platform/runtime/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::runtime {
namespace {

struct CodeCase {
  const char* utf8;
  const char* cp1252;
};

TEST(Codepage, CharactersOfTheCodePageConvertBothWays) {
  const CodeCase cases[] = {
      {"plain ASCII 0-9 ,\"\r\n", "plain ASCII 0-9 ,\"\r\n"},
      {"\xC3\xA9", "\xE9"},          // é
      {"\xC2\xB0", "\xB0"},          // °
      {"\xC2\xB5", "\xB5"},          // µ micro sign
      {"\xC2\xB2", "\xB2"},          // ²
      {"\xE2\x82\xAC", "\x80"},      // €
      {"\xE2\x80\xB0", "\x89"},      // ‰
      {"\xC5\xB8", "\x9F"},          // Ÿ
      {"\xE2\x80\x93", "\x96"},      // en dash
      {"\xC2\xA0", "\xA0"},          // no-break space
      {"\xC3\xBF", "\xFF"},          // ÿ
      {"\xC2\x81", "\x81"},          // one of the five undefined bytes
      {"\xC2\xB5m \xC2\xB0" "C", "\xB5m \xB0" "C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
  }
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const CodeCase cases[] = {
      {"\xCE\xB1", "?"},                 // Greek alpha
      {"\xCE\xBC", "?"},                 // Greek mu, not the micro sign
      {"\xCE\xA9 = 5", "? = 5"},         // Greek capital omega
      {"\xE4\xB8\xAD", "?"},             // a CJK character
      {"\xF0\x9F\x98\x80!", "?!"},       // a character beyond the basic plane
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(Codepage, MalformedUtf8BecomesOneQuestionMarkPerByte) {
  const CodeCase cases[] = {
      {"a\xC3", "a?"},                    // sequence cut short at the end
      {"\xC3" "a", "?a"},                 // lead byte without its continuation
      {"\x80", "?"},                      // stray continuation byte
      {"\xC0\xAF", "??"},                 // overlong form of '/'
      {"\xED\xA0\x80", "???"},            // a surrogate
      {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
      {"\xFF", "?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.cp1252;
  }
}

TEST(Codepage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  // Bytes from 0x80 up take two or three bytes each in UTF-8 (the euro sign three).
  EXPECT_GT(utf8.size(), all.size() + 128);
}

}  // namespace
}  // namespace platform::runtime
