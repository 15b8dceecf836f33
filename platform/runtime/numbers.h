// Numbers as text the way the programs' runtime turned them into text and back: the
// leading-number parse of typed fields and files (Val), the plain number form (NumberText),
// the sign-reserving conversion (Str) and the number item of a print statement (PrintNumber).
#pragma once

#include <concepts>
#include <cstdint>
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
