// Numbers as text the way the programs' runtime turned them into text and back: the
// leading-number parse of typed fields and files (Val), the plain number form (NumberText),
// the sign-reserving conversion (Str) and the number item of a print statement (PrintNumber).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::runtime {

// The value of the leading decimal number of `text`; 0 when the text does not begin with
// one. The number is an optional sign, digits with at most one ".", and an optional exponent
// ("E", "e", "D" or "d", an optional sign, digits). Blanks, tabs and line feeds are ignored
// wherever they stand, as the original runtime did ("1 2" reads 12, " - 5" reads -5); the
// first other character that does not fit ends the number ("12abc" reads 12, "1,5" reads 1).
// An exponent letter without digits is ignored ("1E" reads 1). A value too small for a
// double reads 0; one too large throws RuntimeError 6 "Overflow".
double Val(std::string_view text);

// A number typed into a field, read the one way every field of both programs reads it. The
// fields read the leading number as Val does ("12abc" reads 12, " - 5" reads -5), but a text
// that does not begin with a number is not taken as 0 the way Val takes it: letters, "nan",
// "inf", a lone sign or point are not a number, blanks alone are empty, and a number beyond
// the range is an overflow instead of a thrown error. A field refuses all three the way it
// refuses a value outside its domain.
enum class TypedNumberFault { kNone, kEmpty, kNotANumber, kOverflow };

// kLeading: Val's leading number, the rest of the text is ignored. kWhole: the whole text must
// be one number (IsNumericText), for the fields that take nothing else.
enum class NumberForm { kLeading, kWhole };
// kSingle: the field holds the value in single precision: a number beyond the float range is
// an overflow, and the value is rounded to float.
enum class NumberPrecision { kDouble, kSingle };

struct TypedNumber {
  TypedNumberFault fault = TypedNumberFault::kNotANumber;
  // The number read, finite, when fault is kNone; an infinity of the number's sign for
  // kOverflow (beyond every range a field tests); else 0.
  double value = 0;
  bool ok() const { return fault == TypedNumberFault::kNone; }
};

TypedNumber ReadTypedNumber(std::string_view text, NumberForm form = NumberForm::kLeading,
                            NumberPrecision precision = NumberPrecision::kDouble);
// The same, as the value alone: nothing for an empty text, one that is not a number or one
// that overflows.
std::optional<double> TypedValue(std::string_view text, NumberForm form = NumberForm::kLeading,
                                 NumberPrecision precision = NumberPrecision::kDouble);

// Whether the whole of `text` is one number: blanks around it, an optional sign, digits with at
// most one ".", an optional exponent ("E", "e", "D" or "d", an optional sign, digits). The
// check a typed field makes before it takes the value.
bool IsNumericText(const std::string& text);

// The plain number form: the shortest text holding the value to 7 significant digits (float)
// or 15 (double); no "0" before the point of a value between -1 and 1 (".5", "-.25"); a whole
// value has no point ("100"). Exponent form (mantissa, "E", sign, at least two digits:
// "1E-05", "1.5E+20") for a magnitude below 1E-4 (1E-4 itself is ".0001") and from 1E+7
// (float) or 1E+15 (double) up, judged on the value after rounding to those digits. Integers
// are written whole ("-32768"). Zero is "0" (also -0.0); NaN "NaN", infinities "Inf", "-Inf".
std::string NumberText(std::int64_t value);
std::string NumberText(float value);
std::string NumberText(double value);

// Any other integer type (int16, int32, ...) writes as an integer; bool and char are not
// numbers.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, std::int64_t>)
std::string NumberText(T value) {
  return NumberText(static_cast<std::int64_t>(value));
}

template <typename T>
concept NumberValue = std::same_as<T, float> || std::same_as<T, double> ||
                      (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>);

// The sign-reserving conversion: one leading blank for a value that is not negative, else
// the minus sign, then NumberText (Str(5) is " 5", Str(-0.5f) is "-.5").
template <NumberValue T>
std::string Str(T value) {
  std::string text = NumberText(value);
  if (text.front() != '-') text.insert(text.begin(), ' ');
  return text;
}

// A number item of a print statement: Str(value) and one trailing blank (" 5 ", "-.5 ").
template <NumberValue T>
std::string PrintNumber(T value) {
  return Str(value) + ' ';
}

}  // namespace platform::runtime
