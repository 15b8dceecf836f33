#include "platform/runtime/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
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

// The leading number of `text` as Val reads it, with what Val does not say: whether the text
// began with a number at all, and whether it was beyond the double range.
struct LeadingNumber {
  bool anyDigit = false;
  bool overflow = false;
  bool negative = false;
  double value = 0.0;
};

LeadingNumber ReadLeadingNumber(std::string_view text) {
  LeadingNumber read;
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
  read.anyDigit = anyDigit;
  read.negative = negative;
  if (!anyDigit) return read;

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
  if (!seenSignificant) return read;

  // The decimal order of the first significant digit tells an underflow from an overflow
  // when the value is out of range.
  const long firstDigitOrder =
      (digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -(zerosAfterPoint + 1)) + exponent;
  std::string number = mantissa + 'e' + std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    read.overflow = firstDigitOrder >= 0;
    return read;  // an underflow reads 0
  }
  if (std::isinf(value)) {
    read.overflow = true;
    return read;
  }
  read.value = negative ? -value : value;
  return read;
}

}  // namespace

double Val(std::string_view text) {
  const LeadingNumber read = ReadLeadingNumber(text);
  if (read.overflow) throw RuntimeError(RuntimeError::kOverflow);
  return read.value;
}

TypedNumber ReadTypedNumber(std::string_view text, NumberForm form, NumberPrecision precision) {
  TypedNumber typed;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    typed.fault = TypedNumberFault::kEmpty;
    return typed;
  }
  if (form == NumberForm::kWhole && !IsNumericText(std::string(text))) return typed;
  const LeadingNumber read = ReadLeadingNumber(text);
  if (!read.anyDigit) return typed;
  const auto overflow = [&typed](bool negative) {
    typed.fault = TypedNumberFault::kOverflow;
    typed.value = negative ? -std::numeric_limits<double>::infinity()
                           : std::numeric_limits<double>::infinity();
    return typed;
  };
  if (read.overflow) return overflow(read.negative);
  double value = read.value;
  if (precision == NumberPrecision::kSingle) {
    if (std::fabs(value) > std::numeric_limits<float>::max()) return overflow(value < 0);
    value = static_cast<float>(value);
    if (std::isinf(value)) return overflow(value < 0);
  }
  typed.fault = TypedNumberFault::kNone;
  typed.value = value;
  return typed;
}

std::optional<double> TypedValue(std::string_view text, NumberForm form,
                                 NumberPrecision precision) {
  const TypedNumber typed = ReadTypedNumber(text, form, precision);
  if (!typed.ok()) return std::nullopt;
  return typed.value;
}

std::string NumberText(std::int64_t value) { return std::to_string(value); }
std::string NumberText(float value) { return FloatText(value, 7); }
std::string NumberText(double value) { return FloatText(value, 15); }

bool IsNumericText(const std::string& text) {
  static const std::regex kNumber(R"(\s*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?\s*)");
  return std::regex_match(text, kNumber);
}

}  // namespace platform::runtime
