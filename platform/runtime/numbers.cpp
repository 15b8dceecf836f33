#include "platform/runtime/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <system_error>

#include "platform/runtime/runtime_error.h"

namespace platform::runtime {

namespace {

bool IsIgnoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents are clamped here while they are read; any exponent beyond it already puts every
// mantissa far outside the range of a double.
constexpr long kExponentClamp = 100000;

// The plain form of a finite, nonzero value from its scientific text ("-1.234500e+05") with
// trailing zeros of the mantissa not yet removed. `fixedLimit` is the decimal exponent from
// which the exponent form is used (7 for float, 15 for double).
std::string PlainFromScientific(std::string_view sci, int fixedLimit) {
  std::string out;
  std::size_t pos = 0;
  if (sci[pos] == '-') {
    out += '-';
    ++pos;
  }
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (std::size_t i = pos; i < ePos; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                  exponent);

  const int n = static_cast<int>(digits.size());
  if (exponent < -4 || exponent >= fixedLimit) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) out += '0';
    out += e;
  } else if (exponent >= 0) {
    if (n <= exponent + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
      out += '.';
      out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
  } else {
    out += '.';
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

template <typename T>
std::string FloatText(T value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significantDigits - 1);
  return PlainFromScientific(std::string_view(buffer, result.ptr - buffer), significantDigits);
}

}  // namespace

double Val(std::string_view text) {
  std::string mantissa;  // digits with their point, in the form from_chars reads
  bool negative = false;
  bool anyDigit = false;
  bool seenPoint = false;
  long exponent = 0;
  bool seenSignificant = false;
  long digitsBeforePoint = 0;
  long zerosAfterPoint = 0;

  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsIgnoredInNumber(text[i])) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  for (;; ++i) {
    skip();
    if (i >= text.size()) break;
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      mantissa += c;
      if (c != '0') seenSignificant = true;
      if (!seenPoint) {
        if (seenSignificant) ++digitsBeforePoint;
      } else if (!seenSignificant) {
        ++zerosAfterPoint;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      mantissa += '.';
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    auto skipJ = [&] {
      while (j < text.size() && IsIgnoredInNumber(text[j])) ++j;
    };
    skipJ();
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    bool expDigit = false;
    for (;; ++j) {
      skipJ();
      if (j >= text.size() || !IsDigit(text[j])) break;
      expDigit = true;
      if (exponent < kExponentClamp) exponent = exponent * 10 + (text[j] - '0');
    }
    if (!expDigit) exponent = 0;  // "1E" and "1E+" read as 1
    if (expNegative) exponent = -exponent;
  }
  if (!seenSignificant) return 0.0;

  // The decimal order of the first significant digit tells an underflow from an overflow
  // when the value is out of range.
  const long firstDigitOrder =
      (digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -(zerosAfterPoint + 1)) + exponent;
  std::string number = mantissa + 'e' + std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (firstDigitOrder < 0) return 0.0;
    throw RuntimeError(RuntimeError::kOverflow);
  }
  if (std::isinf(value)) throw RuntimeError(RuntimeError::kOverflow);
  return negative ? -value : value;
}

std::string NumberText(std::int64_t value) { return std::to_string(value); }
std::string NumberText(float value) { return FloatText(value, 7); }
std::string NumberText(double value) { return FloatText(value, 15); }

bool IsNumericText(const std::string& text) {
  static const std::regex kNumber(R"(\s*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?\s*)");
  return std::regex_match(text, kNumber);
}

}  // namespace platform::runtime
