/*
 * Runs tables of value, mask and expected text through Format and compares the results as whole
 * strings, so signs, blanks and lone points count as much as digits. Most tests hand their rows to
 * one helper, which checks them all and names the failing value, mask and note. The tests for
 * non-finite values call Format directly. The last test has no written expectations: it derives
 * both the value and its text from the shape of each mask. No test leaves state behind for
 * another.
 */
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

#include "platform/runtime/rounding.h"

namespace platform::runtime {
namespace {

// Every expected text below is worked out by hand from the mask rules in format.h: the value
// taken to 15 significant digits, rounded half away from zero at the mask's last place.
struct Row {
  double value;
  const char* mask;
  const char* expected;
  const char* from;  // where the row comes from
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run lists every wrong row of a table.
void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(Format(row.value, row.mask), row.expected)
        << "Format(" << row.value << ", \"" << row.mask << "\") -- " << row.from;
  }
}

// After the point, the last 0 sets the least number of decimals and the total of places the
// greatest: "###0.0####" writes one to five, while "###0.#000" writes exactly four, because a #
// ahead of a 0 counts as forced. Integer places are a minimum and no limit, so 123456 passes whole
// through "####0".
TEST(FormatTest, FixedPointMasks) {
  // Rounding starts from the decimal digits, not from the binary value. For the single 2.675 those
  // are 2.67499995231628, below the half, hence 2.67; a cut to 7 digits would give 2.675 first and
  // then 2.68.
  CheckRows({
      {0.25, "###0.0####", "0.25", "decimals beyond the last 0 only while significant"},
      {0.0, "###0.0####", "0.0", "zero keeps its forced places"},
      {1234.5, "###0.0###", "1234.5", "integer part as wide as the mask"},
      {1.5, "0.0##", "1.5", "1 to 3 decimals"},
      {1.23456, "0.0##", "1.235", "rounded at the third decimal"},
      {2.0, "0.0##", "2.0", "the forced decimal stays"},
      {12.5, "###0.#000", "12.5000", "a # before the last 0 is written: four decimals"},
      {2.0, "###0.#00", "2.000", "SI crack-size mask: three decimals"},
      {1.5, "###0.##0", "1.500", "K mask: three decimals"},
      {3.0, "###0.#0", "3.00", "two decimals"},
      {0.12345, "#0.###0", "0.1235", "four decimals, half up on 0.12345"},
      {5e-8, "0.##0", "0.000", "a/c of a row with crack length 1E+08"},
      {5e-8, "0.000", "0.000", "same row in the list"},
      {0.2, "0.###", "0.2", "n' of the material"},
      {123456.0, "####0", "123456", "more digits than places: all written"},
      {1234567.5, "#######0", "1234568", "whole number, half away from zero"},
      {350.0, "##0.000", "350.000", "all places forced"},
      {0.5, "0", "1", "0.5 rounds up"},
      {2.5, "0", "3", "half away from zero, not to even"},
      {0.125, "0.00", "0.13", "exact binary half rounds up"},
      {1.005, "0.00", "1.01",
       "1.005 is 1.00499999999999989 in binary, 1.00500000000000 in 15 digits"},
      {0.285, "0.00", "0.29", "0.28499999999999998 in binary, 0.285 in 15 digits"},
      {static_cast<double>(ToSingle(2.675)), "0.00", "2.67",
       "single 2.675 is 2.67499995231628: 15 digits, not 7"},
      {2.0, "0.0 mm", "2.0 mm", "literal text after the number"},
  });
}

// Blanks are literal text and no padding: 42 in "######0  " gives "42  ", where the six unused #
// places add nothing. The width of the result therefore varies with the value.
TEST(FormatTest, TrailingAndLeadingBlanksAreCopied) {
  CheckRows({
      {3.14159, "####0.0#  ", "3.14  ", "two trailing blanks"},
      {3.14159, "####0.0#   ", "3.14   ", "three trailing blanks"},
      {42.0, "######0  ", "42  ", "whole number with blanks"},
      {288.5, "###0.# ", "288.5 ", "yield strength field"},
      {350.0, "####.00 ", "350.00 ", "stress readout"},
      {7.0, "0.0#E+## ", "7.0E+0 ", "histogram label, blank kept after the exponent"},
      {0.00123, " 0.0##E+##", " 1.23E-3", "leading blank of the Pf* mask"},
      {0.0001, " 0.0##E+##", " 1.0E-4", "leading blank of the Pf* mask"},
  });
}

// Whether the integer part is empty is decided after rounding: in "####", 0.4 becomes 0 and leaves
// an empty string, while 0.5 becomes 1 and is written. Code that uses such a mask has to expect
// empty text for zero.
TEST(FormatTest, HashOnlyIntegerPartWritesNoLoneZero) {
  CheckRows({
      {0.5, "##.0#", ".5", "no zero before the point"},
      {0.0, "##.0#", ".0", "zero: the forced decimal alone"},
      {0.0, "####", "", "zero writes nothing"},
      {0.0, "#", "", "zero writes nothing"},
      {0.4, "####", "", "rounds to zero"},
      {0.5, "####", "1", "rounds to one"},
      {123.5, "######", "124", "whole number"},
      {7.0, "#", "7", "one digit"},
      {0.25, "####.0# ", ".25 ", "K' mask with a value below one"},
      {0.04, "####.0 ", ".0 ", "rounds to zero, decimal forced"},
      {12.0, "####.0#", "12.0", "ordinary value"},
      {0.0, "#######0", "0", "one forced place writes the zero"},
  });
}

// The point comes from the mask and not from the decimals, so it stays when the # places after it
// remain empty. The empty mask behaves differently and writes -2 without a point.
TEST(FormatTest, DecimalPointIsWrittenEvenWithoutDecimals) {
  // A point with only "#" places after it is still written ("1." for 1 in "0.###").
  CheckRows({
      {1.0, "0.###", "1.", "no significant decimal"},
      {300.0, "###0.# ", "300. ", "no significant decimal"},
  });
}

// The 0 places before the point fix how many integer digits the mantissa gets, and a # in front
// adds none: 1234.5 in "###0.0###E+## " is 1.2345E+3, not 1234.5E+0. The exponent's 0 places are a
// minimum, so "0.0E-00" pads 4 to 04, while "E+##" still writes all three digits of -100.
TEST(FormatTest, ScientificMasks) {
  CheckRows({
      {0.002, "0E+0", "2E-3", "strain axis label"},
      {0.0, "0E+0", "0E+0", "strain axis label at zero"},
      {0.001, "0E+## ", "1E-3 ", "decade label"},
      {1000.0, "0E+## ", "1E+3 ", "decade label"},
      {30000.0, "0E+## ", "3E+4 ", "life axis label of Tcu 37000"},
      {60000.0, "0E+##", "6E+4", "life axis label, no trailing blank"},
      {0.002, "0.00E+## ", "2.00E-3 ", "strain readout"},
      {12000.0, "0.000E+## ", "1.200E+4 ", "life readout"},
      {100000.0, "0.000E+##", "1.000E+5", "an exponent of five is E+5"},
      {0.001, "0.00#E+##", "1.00E-3", "1/N with N = 1000"},
      {0.05, "0.00#E+##", "5.00E-2", "a/N with a = 50, N = 1000"},
      {5.2227e-10, "0.0##E+#0", "5.223E-10", "two exponent digits as needed"},
      {1.5e5, "0.0##E+##", "1.5E+5", "trailing zero decimals dropped"},
      {1.23456e-5, "0.0##E+##", "1.235E-5", "rounded mantissa"},
      {1.5, "0.0E+##", "1.5E+0", "exponent zero written as one digit"},
      {1e29, "#0.0###E+##", "1.0E+29", "life bound; # in front adds no digit"},
      {50000.0, "0.0###E+##", "5.0E+4", "life line of a 50000-cycle file"},
      {50000.0, "0.0###0E+##", "5.00000E+4", "five decimals forced"},
      {123456.0, "0.0###0E+##", "1.23456E+5", "five decimals"},
      {12345.0, "0.##0E+##", "1.235E+4", "three decimals forced, half up"},
      {12345.0, "0.###0E+##", "1.2345E+4", "four decimals forced"},
      {1e6, "0.##0E+##", "1.000E+6", "three decimals forced"},
      {12345.0, "0.0####E+##", "1.2345E+4", "master-curve life"},
      {1234.5, "###0.0###E+## ", "1.2345E+3 ", "final crack caption mask"},
      {2e9, "0E+0#", "2E+9", "2No: one forced exponent digit"},
      {2e37, "0E+0#", "2E+37", "2No upper bound"},
      {3.5e-12, "0.0##E+0#", "3.5E-12", "growth constant C"},
      {1.2345e-11, "0.0#E+0#", "1.23E-11", "growth constant C, two decimals"},
      {1e-100, "0.0##E+##", "1.0E-100", "three exponent digits"},
      {12345.0, "0.0E-00", "1.2E04", "E- writes no plus; two forced digits"},
      {0.00012, "0.0E-00", "1.2E-04", "E- writes the minus"},
      {12345.0, "0.0e+0", "1.2e+4", "lower-case e kept"},
  });
}

// Rounding can add a digit, and the layout has to follow it. 9.9996 to three decimals is 10.000,
// which has one integer digit too many, so it becomes 1.000 with the exponent raised from 0 to 1.
// Trailing zeros are judged after the carry as well: 0.0999 turns into 0.100, and the optional
// third decimal is dropped.
TEST(FormatTest, RoundingCarries) {
  CheckRows({
      {9.9996, "0.000E+##", "1.000E+1", "mantissa carry raises the exponent"},
      {9.96, "0.0E+##", "1.0E+1", "mantissa carry raises the exponent"},
      {0.0009995, "0.0##E+##", "9.995E-4", "no carry with enough places"},
      {9.995, "0.00", "10.00", "carry into a new integer digit"},
      {99.96, "#0.0", "100.0", "carry beyond the mask's places"},
      {0.96, "##.0", "1.0", "carry into an empty integer part"},
      {0.06, "0.0", "0.1", "carry from the first significant digit"},
      {0.0999, "0.00#", "0.10", "carry through nines; the # decimal is a trailing zero"},
  });
}

// In "0,00#E+##" the three 0 places ask for a mantissa of three digits, so 0.0123 is 123E-4.
// 0.0009995 is 999.5E-6, which rounds to 1000 and is brought back to three digits as 100E-5. Fixed
// masks group after rounding, which is why 999.96 gains a comma.
TEST(FormatTest, CommaMask) {
  CheckRows({
      // Scientific: the comma groups nothing; one mantissa digit per "0" place (three).
      {0.001, "0,00#E+##", "100E-5", "failure probability 0.001"},
      {0.0123, "0,00#E+##", "123E-4", "failure probability"},
      {0.0012345, "0,00#E+##", "123E-5", "rounded to three digits"},
      {0.0009995, "0,00#E+##", "100E-5", "carry to 1000 raises the exponent"},
      {0.0, "0,00#E+##", "000E+0", "zero with three forced places"},
      // Fixed: thousands grouping.
      {1234567.25, "#,##0.0", "1,234,567.3", "grouped"},
      {999.96, "#,##0.0", "1,000.0", "carry creates a group"},
      {12.0, "#,##0.0", "12.0", "no group needed"},
      {-1234.0, "#,##0", "-1,234", "negative grouped"},
  });
}

// The sign is settled after rounding: -0.05 keeps its minus as -0.1, but -0.04 becomes zero and
// loses it. The minus stands directly before the number, behind any leading literal, so the blank
// of " 0.0##E+##" comes first.
TEST(FormatTest, NegativeValues) {
  CheckRows({
      {-1234.5, "###0.0", "-1234.5", "minus before the digits"},
      {-2.5, "###0.0# ", "-2.5 ", "trailing blank kept"},
      {-2.5, "0", "-3", "half away from zero"},
      {-0.05, "0.0", "-0.1", "half away from zero"},
      {-0.04, "0.0", "0.0", "rounds to zero: no minus"},
      {-0.4, "####", "", "rounds to zero: nothing at all"},
      {-0.5, "##.0#", "-.5", "minus before the point"},
      {-0.002, "0E+0", "-2E-3", "scientific"},
      {-12000.0, "0.000E+## ", "-1.200E+4 ", "scientific with blank"},
      {-1e-20, "0.0##", "0.0", "tiny negative is zero"},
      {-0.0, "0.0", "0.0", "negative zero"},
      {-0.00123, " 0.0##E+##", " -1.23E-3", "minus after the leading literal"},
  });
}

// Digits past the fifteenth are filled with zeros and not taken from the binary value:
// 123456789012345678 is rounded to 123456789012346 and padded with three zeros.
TEST(FormatTest, ZeroTinyAndHugeValues) {
  CheckRows({
      {0.0, "0.0##E+##", "0.0E+0", "zero in scientific form"},
      {0.0, "0.000E+##", "0.000E+0", "zero in scientific form"},
      {1e-20, "0.0##", "0.0", "tiny value in a fixed mask"},
      {1e-20, "0.0##E+##", "1.0E-20", "tiny value in scientific form"},
      {std::numeric_limits<double>::denorm_min(), "0.0E+##", "4.9E-324", "smallest double"},
      {1e30, "###0.0", "1000000000000000000000000000000.0", "infinite-life sentinel"},
      {1e30, "####0.0#", "1000000000000000000000000000000.0", "sentinel, 15 digits padded"},
      {1e30, "0.0##E+##", "1.0E+30", "sentinel in scientific form"},
      {9.9e29, "0.0##E+##", "9.9E+29", "just below the sentinel"},
      {123456789012345678.0, "0", "123456789012346000", "15 significant digits, zero-padded"},
  });
}

// The mask is ignored as a whole here, literals included: the trailing blank of "###0.0 " does not
// appear after "-Inf".
TEST(FormatTest, NonFiniteValuesAreNamed) {
  EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN(), "0.0##"), "NaN");
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "0.0##E+##"), "Inf");
  EXPECT_EQ(Format(-std::numeric_limits<double>::infinity(), "###0.0 "), "-Inf");
}

// Without a mask the exponent has at least two digits (1E-05), unlike the masks with E+##, which
// write E-5. The lower limit itself, 1E-4, still takes the plain form, while the upper limit,
// 1E+15, already takes the exponent form.
TEST(FormatTest, EmptyMaskWritesThePlainNumber) {
  CheckRows({
      {0.0, "", "0", "zero"},
      {0.5, "", "0.5", "leading zero written"},
      {-2.0, "", "-2", "whole number"},
      {123.25, "", "123.25", "decimals"},
      {0.1 + 0.2, "", "0.3", "15 significant digits hide the binary error"},
      {1e15, "", "1E+15", "exponent form from 1E+15"},
      {1e14, "", "100000000000000", "plain form below 1E+15"},
      {1e-5, "", "1E-05", "exponent form below 1E-4"},
      {0.0001, "", "0.0001", "plain form at 1E-4"},
  });
}

// Backslash and quotes are consumed and do not reach the text. In C++ source "\\#0" is the mask
// \#0: the # is copied, and only the 0 takes the digit 5.
TEST(FormatTest, MaskWithoutPlacesKeepsItsText) {
  CheckRows({
      {5.0, "n/a", "n/a", "no digit place"},
      {5.0, "\\#0", "#5", "escaped placeholder is literal"},
      {5.0, "0\" kN\"", "5 kN", "quoted text is literal"},
  });
}


// The masks the value boxes, captions, pages and reports of both programs write numbers through,
// each given a value that fills every digit place it has: the text shows every digit, in order,
// with the mask's blanks around it and no literal in a digit's place. The value's digits run
// 1, 2, ..., 9, 1, ... from the first integer place through the decimals (and on through the
// exponent's places of a scientific mask, whose exponent is positive).
TEST(FormatTest, EveryProgramMaskShowsAllDigitsOfAFullWidthValue) {
  // The code below relies on the form of these masks: the first E or e starts the exponent and is
  // followed by a sign, and blanks at the ends are the only literals. A comma is handled in a
  // scientific mask alone, since no grouping is built into the expected text. Three exponent
  // places would make powers such as E567, for which std::stod throws.
  const char* const masks[] = {
      " 0 ", " 0.0##E+##", "#", "#### ", "####", "#####", "######", "#######", "#######0  ",
      "#######0", "######0  ", "######0 ", "######0", "#####0 ", "#####0.0#", "#####0.0##",
      "####.0 ", "####.0#  ", "####.0# ", "####.0#", "####.00 ", "####0", "####0.0  ", "####0.0 ",
      "####0.0", "####0.0#  ", "####0.0# ", "####0.0#", "####0.0### ", "####0.0####", "###0 ",
      "###0.# ", "###0.##0", "###0.#0", "###0.#00", "###0.#000", "###0.#0000", "###0.0  ",
      "###0.0 ", "###0.0", "###0.0#  ", "###0.0# ", "###0.0#", "###0.0## ", "###0.0##",
      "###0.0###  ", "###0.0### ", "###0.0###", "###0.0####", "###0.0#####", "###0.0######",
      "###0.00", "###0.00#", "##.0# ", "##.0#", "##0.0", "##0.0#  ", "##0.0# ", "##0.0#",
      "##0.0##", "##0.000", "#0.###0", "#0.0", "#0.0# ", "#0.0#", "#0.0##  ", "#0.0## ", "#0.0##",
      "#0.0###  ", "#0.0### ", "#0.0###", "#0.0#### ", "#0.0#####", "#0.0###E+##", "0",
      "0,00#E+##", "0.", "0.###", "0.###0E+##", "0.##0", "0.##0E+##", "0.0", "0.0#  ", "0.0# ",
      "0.0#", "0.0##  ", "0.0##", "0.0###", "0.0####", "0.0#####  ", "0.0##### ", "0.0#####",
      "0.0#######", "0.0#####E+0#", "0.0####E+##", "0.0####E+0#", "0.0###0E+##", "0.0###E+## ",
      "0.0###E+##", "0.0###E+0#", "0.0##E+##  ", "0.0##E+## ", "0.0##E+##", "0.0##E+#0",
      "0.0##E+0#", "0.0#E+## ", "0.0#E+0#", "0.00", "0.00#", "0.00#E+##", "0.000 ", "0.000",
      "0.00000", "0.000E+## ", "0.000E+##", "0.00E+## ", "0.0E+##", "0.0E+0#", "0E+## ", "0E+##",
      "0E+0", "0E+0#",
  };
  // For "0.0##E+## " there are 1 integer, 3 decimal and 2 exponent places, so the value is
  // 1.234E56 and the expected text "1.234E+56 " with its trailing blank.
  for (const std::string mask : masks) {
    // The mask's digit places: integer, decimal and exponent.
    const std::size_t e = mask.find_first_of("Ee");
    // With no exponent, e is npos and substr takes the whole mask; the same holds for the integer
    // part of a mask without a point.
    const std::string number = mask.substr(0, e);
    const std::size_t point = number.find('.');
    auto places = [](const std::string& part) {
      return static_cast<int>(std::count_if(part.begin(), part.end(),
                                            [](char c) { return c == '#' || c == '0'; }));
    };
    const std::string integerPart = number.substr(0, point);
    // In scientific form only the 0 places count: "#0.0###E+##" has one integer digit, and
    // "0,00#E+##" has three, giving 123E+45. The maximum keeps one digit if there is no 0 at all.
    const int integers = e == std::string::npos
                             ? places(integerPart)
                             : std::max<int>(1, static_cast<int>(std::count(
                                                    integerPart.begin(), integerPart.end(), '0')));
    // The test for npos is needed: npos + 1 wraps to 0, and the integer places would be counted
    // again as decimals.
    const int decimals = point == std::string::npos ? 0 : places(number.substr(point + 1));
    const int exponent = e == std::string::npos ? 0 : places(mask.substr(e + 2));
    // The digits 1, 2, ... in the places, and the value they make.
    int next = 0;
    // The counter is captured by reference and runs on from call to call, so the order must stay
    // integer part, decimals, exponent.
    auto digits = [&next](int count) {
      std::string d;
      // The digit after 9 is 1, never 0. A zero at the end could be dropped by a # place, and the
      // text would no longer show every place.
      for (int i = 0; i < count; ++i) d += static_cast<char>('1' + next++ % 9);
      return d;
    };
    const std::string whole = digits(integers);
    const std::string fraction = digits(decimals);
    // The two texts differ where the mask keeps a point without decimals: "0." shows "1." while
    // the value is read from "1".
    std::string shown = whole + (point == std::string::npos ? "" : "." + fraction);
    std::string written = whole + (fraction.empty() ? "" : "." + fraction);
    if (e != std::string::npos) {
      const std::string power = digits(exponent);
      // The power is positive, so a plus is shown only if the mask has E+; the text for std::stod
      // needs no sign.
      shown += std::string(1, mask[e]) + (mask[e + 1] == '+' ? "+" : "") + power;
      written += "E" + power;
    }
    // Each mask has a character other than a blank, so neither search returns npos. For " 0 " both
    // counts are 1.
    const std::size_t lead = mask.find_first_not_of(' ');
    const std::size_t trail = mask.size() - 1 - mask.find_last_not_of(' ');
    const std::string expected = std::string(lead, ' ') + shown + std::string(trail, ' ');
    EXPECT_EQ(Format(std::stod(written), mask), expected) << "mask \"" << mask << "\"";
  }
}

}  // namespace
}  // namespace platform::runtime
