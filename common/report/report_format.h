// Small helpers the result reports and diagrams share: column alignment of report numbers and
// the parser of the "/"-separated law-constant lists of a multi-segment crack-growth law.
// Pure functions: no shared record, no file, nothing shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common::report {

// The length of the integer text of `x`: x rounded down (towards minus infinity) and written
// as a single-precision number with a sign place (" 12", "-1", " 1E+07"). Below ten million
// that is 1 plus the number of digits of the whole part.
int IntegerTextLength(float x);

// `n` minus the length of the integer text of `x`: the blanks to skip in front of a number so
// that numbers of different size end in the same column. May be zero or negative.
std::int16_t NumberWidthExcess(float x, std::int16_t n);

// The padding in front of a number in a list row: with d = length(s) + 2 - L (at least 0), the
// first 2 d characters of s written twice. Two characters per missing digit.
std::string AlignmentPadding(float x, std::string_view s);

// The values of a law-constant list, indexed 1 to 4 (index 0 unused).
using LawValues = std::array<float, 5>;

// Splits `text` at every "/" and stores the leading decimal number of each part (0 for a
// part without one, also for the empty part after a trailing "/"). `count` is the number of
// parts; only the first four are stored (the arrays hold four segments).
void ParseSlashList(std::string_view text, std::int16_t& count, LawValues& values);

}  // namespace common::report
