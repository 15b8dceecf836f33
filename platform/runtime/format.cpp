#include "platform/runtime/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::runtime {

namespace {

// ---------------------------------------------------------------------------------------------
// The mask, cut into tokens.

enum class TokenKind { kLiteral, kIntPlace, kPoint, kFracPlace, kExponent, kExpPlace };

struct Token {
  TokenKind kind;
  char c = 0;        // '0' or '#' for a digit place, 'E' or 'e' for the exponent
  char sign = 0;     // '+' or '-' for the exponent
  std::string text;  // literal text
};

struct Layout {
  std::vector<Token> tokens;
  int intPlaces = 0;
  int intZeros = 0;
  int fracPlaces = 0;
  int fracMin = 0;  // places up to and including the last "0" after the point
  int expPlaces = 0;
  int expZeros = 0;
  bool grouping = false;
  bool scientific = false;
  bool hasNumber = false;  // any digit place, point or exponent
};

bool IsPlace(char c) { return c == '0' || c == '#'; }

Layout ParseMask(std::string_view mask) {
  enum class Part { kInt, kFrac, kExp };
  Layout layout;
  Part part = Part::kInt;
  auto literal = [&layout](std::string_view text) {
    if (!layout.tokens.empty() && layout.tokens.back().kind == TokenKind::kLiteral) {
      layout.tokens.back().text += text;
    } else {
      layout.tokens.push_back(Token{TokenKind::kLiteral, 0, 0, std::string(text)});
    }
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '\\') {
      if (i + 1 < mask.size()) literal(mask.substr(++i, 1));
    } else if (c == '"') {
      const std::size_t close = mask.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? mask.size() : close;
      literal(mask.substr(i + 1, end - i - 1));
      i = end;
    } else if (IsPlace(c)) {
      switch (part) {
        case Part::kInt:
          layout.tokens.push_back(Token{TokenKind::kIntPlace, c, 0, {}});
          ++layout.intPlaces;
          if (c == '0') ++layout.intZeros;
          break;
        case Part::kFrac:
          layout.tokens.push_back(Token{TokenKind::kFracPlace, c, 0, {}});
          ++layout.fracPlaces;
          if (c == '0') layout.fracMin = layout.fracPlaces;
          break;
        case Part::kExp:
          layout.tokens.push_back(Token{TokenKind::kExpPlace, c, 0, {}});
          ++layout.expPlaces;
          if (c == '0') ++layout.expZeros;
          break;
      }
      layout.hasNumber = true;
    } else if (c == '.' && part == Part::kInt) {
      layout.tokens.push_back(Token{TokenKind::kPoint, c, 0, {}});
      part = Part::kFrac;
      layout.hasNumber = true;
    } else if (c == ',' && part == Part::kInt) {
      // A comma among the integer places asks for thousands grouping; it is not copied.
      layout.grouping = true;
    } else if ((c == 'E' || c == 'e') && part != Part::kExp && i + 2 < mask.size() &&
               (mask[i + 1] == '+' || mask[i + 1] == '-') && IsPlace(mask[i + 2])) {
      layout.tokens.push_back(Token{TokenKind::kExponent, c, mask[i + 1], {}});
      ++i;
      part = Part::kExp;
      layout.scientific = true;
      layout.hasNumber = true;
    } else {
      literal(mask.substr(i, 1));
    }
  }
  return layout;
}

// ---------------------------------------------------------------------------------------------
// Decimal digits of a value.

// |value| = 0.d1 d2 d3 ... x 10^point, i.e. `point` digits stand before the decimal point.
// The digit string has no leading zero; it is empty for zero.
struct Decimal {
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }
  char DigitAt(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(index)]
               : '0';
  }
};

// The magnitude taken to 15 significant digits, the precision the runtime formats in.
Decimal FifteenDigits(double magnitude) {
  Decimal d;
  if (magnitude == 0.0) return d;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
  // buffer: d.dddddddddddddde[+-]xx
  d.digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p >= '0' && *p <= '9') d.digits.push_back(*p++);
  // *p is 'e'
  d.point = std::atoi(p + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the digits before index `cut` of the digit string and rounds half away from zero on
// the first dropped digit. A carry out of the first digit adds a digit in front.
void RoundAt(Decimal& d, int cut) {
  const int count = static_cast<int>(d.digits.size());
  if (cut >= count) return;
  if (cut < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(cut)] >= '5';
  d.digits.resize(static_cast<std::size_t>(cut));
  if (up) {
    int i = cut - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// ---------------------------------------------------------------------------------------------
// Writing.

// The texts that go into the digit places of a mask.
struct DigitTexts {
  bool negative = false;
  std::string intDigits;   // all integer digits, leading zeros included where forced
  std::string fracDigits;  // the decimals that are written
  std::string expSign;     // "", "+" or "-"
  std::string expDigits;
};

// Writes the digit place number `index` (from the left) of `places` right-aligned places.
// Digits that do not fit go in front of the first place.
void WritePlace(std::string& out, const std::string& digits, int places, int index,
                bool grouping) {
  const int width = static_cast<int>(digits.size());
  auto put = [&](int k) {
    out += digits[static_cast<std::size_t>(k)];
    const int right = width - 1 - k;  // digits still to come
    if (grouping && right > 0 && right % 3 == 0) out += ',';
  };
  if (index == 0) {
    for (int k = 0; k < width - places; ++k) put(k);
  }
  const int right = places - 1 - index;
  if (right < width) put(width - 1 - right);
}

std::string Render(const Layout& layout, const DigitTexts& texts) {
  std::string out;
  bool started = false;
  int intIndex = 0;
  int fracIndex = 0;
  int expIndex = 0;
  const bool grouping = layout.grouping && !layout.scientific;
  for (const Token& token : layout.tokens) {
    if (token.kind != TokenKind::kLiteral && !started) {
      started = true;
      if (texts.negative) out += '-';
      if (layout.intPlaces == 0) WritePlace(out, texts.intDigits, 0, 0, grouping);
    }
    switch (token.kind) {
      case TokenKind::kLiteral:
        out += token.text;
        break;
      case TokenKind::kIntPlace:
        WritePlace(out, texts.intDigits, layout.intPlaces, intIndex++, grouping);
        break;
      case TokenKind::kPoint:
        out += '.';
        break;
      case TokenKind::kFracPlace:
        if (fracIndex < static_cast<int>(texts.fracDigits.size())) {
          out += texts.fracDigits[static_cast<std::size_t>(fracIndex)];
        }
        ++fracIndex;
        break;
      case TokenKind::kExponent:
        out += token.c;
        out += texts.expSign;
        break;
      case TokenKind::kExpPlace:
        WritePlace(out, texts.expDigits, layout.expPlaces, expIndex++, false);
        break;
    }
  }
  return out;
}

// Decimals fracPlaces long, trailing zeros dropped down to fracMin.
std::string FractionDigits(const Decimal& d, int first, const Layout& layout) {
  std::string frac;
  for (int j = 0; j < layout.fracPlaces; ++j) frac += d.DigitAt(first + j);
  while (static_cast<int>(frac.size()) > layout.fracMin && frac.back() == '0') frac.pop_back();
  return frac;
}

DigitTexts FixedTexts(double value, const Layout& layout) {
  Decimal d = FifteenDigits(std::fabs(value));
  RoundAt(d, d.point + layout.fracPlaces);
  DigitTexts texts;
  texts.negative = value < 0 && !d.IsZero();
  for (int i = 0; i < d.point; ++i) texts.intDigits += d.DigitAt(i);
  if (static_cast<int>(texts.intDigits.size()) < layout.intZeros) {
    texts.intDigits.insert(0, static_cast<std::size_t>(layout.intZeros) - texts.intDigits.size(),
                            '0');
  }
  texts.fracDigits = FractionDigits(d, d.point, layout);
  return texts;
}

DigitTexts ScientificTexts(double value, const Layout& layout) {
  const int mantissaDigits = std::max(1, layout.intZeros);
  Decimal d = FifteenDigits(std::fabs(value));
  RoundAt(d, mantissaDigits + layout.fracPlaces);
  DigitTexts texts;
  texts.negative = value < 0 && !d.IsZero();
  for (int i = 0; i < mantissaDigits; ++i) texts.intDigits += d.DigitAt(i);
  texts.fracDigits = FractionDigits(d, mantissaDigits, layout);
  const int exponent = d.IsZero() ? 0 : d.point - mantissaDigits;
  // The signs assigned as characters: GCC 12 at -O3 reports a one-character string literal
  // assigned to a std::string as an overlapping memcpy (-Wrestrict, GCC bug 105329).
  if (exponent < 0) {
    texts.expSign = '-';
  } else if (layout.tokens.end() !=
             std::find_if(layout.tokens.begin(), layout.tokens.end(), [](const Token& t) {
               return t.kind == TokenKind::kExponent && t.sign == '+';
             })) {
    texts.expSign = '+';
  }
  texts.expDigits = std::to_string(std::abs(exponent));
  const std::size_t minimum = static_cast<std::size_t>(std::max(1, layout.expZeros));
  if (texts.expDigits.size() < minimum) {
    texts.expDigits.insert(0, minimum - texts.expDigits.size(), '0');
  }
  return texts;
}

// The plain number form used for an empty mask.
std::string PlainForm(double value) {
  const Decimal d = FifteenDigits(std::fabs(value));
  if (d.IsZero()) return "0";
  std::string out = value < 0 ? "-" : "";
  const int count = static_cast<int>(d.digits.size());
  const int exponent = d.point - 1;
  if (exponent >= 15 || exponent < -4) {
    out += d.digits[0];
    // Appended piece by piece: GCC 12 at -O3 reports "." + std::string as an overlapping
    // memcpy (-Wrestrict, GCC bug 105651).
    if (count > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    const std::string e = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    if (e.size() < 2) out += '0';
    return out + e;
  }
  if (d.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.point), '0') +
                           d.digits;
  if (d.point >= count) {
    return out + d.digits + std::string(static_cast<std::size_t>(d.point - count), '0');
  }
  return out + d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.point));
}

}  // namespace

std::string Format(double value, std::string_view mask) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (mask.empty()) return PlainForm(value);
  const Layout layout = ParseMask(mask);
  if (!layout.hasNumber) return Render(layout, DigitTexts{});
  // The failure-probability mask "0,00#E+##" holds a comma among its integer places. A comma
  // there is the thousands-grouping flag and grouping means nothing for a mantissa, so in
  // scientific form it is simply dropped; the mantissa then takes one integer digit per "0"
  // place (three here), as in every scientific mask.
  return Render(layout, layout.scientific ? ScientificTexts(value, layout)
                                          : FixedTexts(value, layout));
}

}  // namespace platform::runtime
