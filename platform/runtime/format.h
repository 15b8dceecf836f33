// Numbers written through a format mask, as every field, caption and report line of the
// programs shows them.
//
// Mask characters:
//   "0"   a digit place that is always written (leading or trailing zero if need be);
//   "#"   a digit place written only where the digit is significant;
//   "."   the decimal point (the first one; it is written whenever the mask holds it);
//   ","   in the integer part: thousands grouping of a fixed-point result (see below);
//   "E+" / "E-" (or "e+" / "e-") followed by digit places: scientific form; "E+" always
//         writes the exponent's sign, "E-" only a minus;
//   "\c"  the character c itself; "..." the quoted text itself;
//   anything else (blanks included, leading or trailing) is copied as it stands.
//
// Rounding: the value is first taken to 15 significant decimal digits (the precision the
// runtime always worked in), then rounded half away from zero on those decimal digits to the
// last place of the mask: Format(2.5, "0") is "3", Format(1.005, "0.00") is "1.01".
//
// Cases the mask characters alone leave open, and what is written:
//   - Decimals are written up to the last "0" after the point, further ones only while they
//     are not trailing zeros: "0.0##" gives 2.0, 1.5, 1.235; "###0.#000" always four.
//   - The integer part takes as many digits as the value needs; the count of its "0" places
//     is the minimum digit count, so a "#"-only integer part writes no lone zero:
//     Format(0.5, "##.0#") is ".5", Format(0, "####") and Format(0, "#") are "".
//   - Scientific form: the mantissa has as many integer digits as the integer part of the
//     mask has "0" places, at least one; the exponent is written with as many digits as
//     it needs and at least as many as its "0" places, at least one ("0.000E+##" with an
//     exponent of five gives "E+5", never a bare "E+"). Zero is written with exponent 0.
//   - A negative value gets "-" just before its first digit place (after any literal text
//     that precedes the number); a value that rounds to zero in the mask gets no sign.
//   - NaN is written "NaN", infinities "Inf" and "-Inf", without the mask's literal text.
//   - An empty mask writes the plain number form: up to 15 significant digits, trailing
//     zeros dropped, exponent form (1E+15, 1E-05) from 1E+15 up and below 1E-4.
#pragma once

#include <string>
#include <string_view>

namespace platform::runtime {

// `value` written through `mask` (rules above). Never throws for any value or mask.
std::string Format(double value, std::string_view mask);

}  // namespace platform::runtime
