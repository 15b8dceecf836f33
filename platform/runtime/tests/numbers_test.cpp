#include "platform/runtime/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"

namespace platform::runtime {
namespace {

struct ValCase {
  const char* text;
  double expected;
};

TEST(Val, ReadsTheLeadingNumber) {
  const ValCase cases[] = {
      {"", 0},           {"abc", 0},       {"42", 42},         {"  42", 42},
      {"\t-3.5", -3.5},  {"+7", 7},        {".5", 0.5},        {"-.25", -0.25},
      {"5.", 5},         {"12abc", 12},    {"1.5.3", 1.5},     {"1,5", 1},
      {"3-", 3},         {"--3", 0},       {"+-3", 0},         {"-", 0},
      {".", 0},          {"E5", 0},        {"&H10", 0},        {"0.000", 0},
      {"12\r3", 12},     {"007", 7},       {"1e5e3", 1e5},     {"2.5 mm", 2.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Val, IgnoresBlanksTabsAndLineFeedsInsideTheNumber) {
  const ValCase cases[] = {
      {"1 2", 12},       {" 1 2 3", 123},   {" - 5", -5},      {"1 . 5", 1.5},
      {"1\t0", 10},      {"1\n2", 12},      {"1 E 2", 100},    {"2E - 1", 0.2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Val, ReadsExponents) {
  const ValCase cases[] = {
      {"1E3", 1000},        {"1e-3", 0.001},   {"2D2", 200},    {"2d+2", 200},
      {"1.5E+20", 1.5e20},  {"-4E-06", -4e-6}, {"1E", 1},       {"1E+", 1},
      {"1E+x", 1},          {"1Ex5", 1},       {"1E-400", 0},   {"-1E-400", 0},
      {"1.7976931348623E+308", 1.7976931348623e308},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Val, VeryLongMantissasAreStillRead) {
  // 400 zeros after the point before the 1: below the smallest double, reads 0.
  EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0.0);
  // 400 zeros before the point, then an exponent that brings the value back in range.
  EXPECT_EQ(Val("1" + std::string(400, '0') + "E-400"), 1.0);
}

TEST(Val, OutOfRangeIsAnOverflow) {
  const std::vector<std::string> texts = {"1E400", "-1E309", "9" + std::string(400, '9')};
  for (const auto& text : texts) {
    try {
      Val(text);
      ADD_FAILURE() << text << " read without error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), RuntimeError::kOverflow) << text;
    }
  }
}

struct DoubleTextCase {
  double value;
  const char* expected;
};

TEST(NumberText, DoubleUsesFifteenSignificantDigits) {
  const DoubleTextCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.0, "-1"},
      {100.0, "100"},
      {1.5, "1.5"},
      {0.5, ".5"},
      {-0.25, "-.25"},
      {0.1, ".1"},
      {0.1 + 0.2, ".3"},  // 0.30000000000000004 to 15 digits
      {1.0 / 3.0, ".333333333333333"},
      {2.0 / 3.0, ".666666666666667"},
      {-1234.5678, "-1234.5678"},
      {static_cast<double>(0.3f), ".300000011920929"},  // the float's exact value
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
  }
}

TEST(NumberText, DoubleExponentFormBelow1EMinus4AndFrom1EPlus15) {
  const DoubleTextCase cases[] = {
      {1e-4, ".0001"},       // the limit itself is written plainly
      {1.5e-4, ".00015"},
      {-1e-4, "-.0001"},
      {9.9e-5, "9.9E-05"},   // just below the limit
      {1e-5, "1E-05"},
      {-1e-6, "-1E-06"},
      {1e-10, "1E-10"},
      {1e15, "1E+15"},       // from the limit up
      {-1e15, "-1E+15"},
      {1.5e20, "1.5E+20"},
      {1.5e30, "1.5E+30"},
      {1e100, "1E+100"},
      {1e-100, "1E-100"},
      {9999999999999999.0, "1E+16"},
      {1.7976931348623157e308, "1.79769313486232E+308"},  // the largest double
      // Judged after rounding to 15 digits: this rounds up to 1E-4 and so is written plainly.
      {9.99999999999999999e-5, ".0001"},
      {999999999999999.9, "1E+15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
  }
}

struct FloatTextCase {
  float value;
  const char* expected;
};

TEST(NumberText, FloatUsesSevenSignificantDigits) {
  const FloatTextCase cases[] = {
      {0.0f, "0"},
      {0.5f, ".5"},
      {-2.5f, "-2.5"},
      {0.1f, ".1"},
      {0.3f, ".3"},
      {1.0f / 3.0f, ".3333333"},
      {3.14159265f, "3.141593"},
      {100000.0f, "100000"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},             // from 1E+7 up in exponent form
      {12345678.0f, "1.234568E+07"},
      {16777216.0f, "1.677722E+07"},
      {1.5e20f, "1.5E+20"},
      {1e-4f, ".0001"},            // the float nearest 1E-4 lies below it but rounds to it
      {9.9e-5f, "9.9E-05"},
      {1e-5f, "1E-05"},
      {-3.4028235e38f, "-3.402823E+38"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
  }
}

TEST(NumberText, IntegersAreWrittenWhole) {
  EXPECT_EQ(NumberText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(NumberText(std::int16_t{0}), "0");
  EXPECT_EQ(NumberText(std::int32_t{2147483647}), "2147483647");
  EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(NumberText(1000), "1000");
  EXPECT_EQ(NumberText(10000000LL), "10000000");  // no exponent form for integers
}

TEST(NumberText, NonFiniteValues) {
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), "Inf");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "-Inf");
}

TEST(Str, ReservesOnePlaceForTheSign) {
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(-5), "-5");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(-0.25f), "-.25");
  EXPECT_EQ(Str(-0.0), " 0");
  EXPECT_EQ(Str(1e-5), " 1E-05");
  EXPECT_EQ(Str(-1.5e20f), "-1.5E+20");
}

TEST(PrintNumber, AddsOneTrailingBlank) {
  EXPECT_EQ(PrintNumber(std::int16_t{3}), " 3 ");
  EXPECT_EQ(PrintNumber(-3), "-3 ");
  EXPECT_EQ(PrintNumber(0.5), " .5 ");
  EXPECT_EQ(PrintNumber(-0.25f), "-.25 ");
  EXPECT_EQ(PrintNumber(1e30), " 1E+30 ");
}

TEST(NumberText, ValReadsBackWhatIsWritten) {
  // The reading side of the file formats relies on this for every form the writer produces.
  for (const double v : {0.5, -0.25, 1e-5, 1.5e20, -1234.5678, 1e-4, 123456789012345.0}) {
    EXPECT_EQ(Val(NumberText(v)), v) << NumberText(v);
    EXPECT_EQ(Val(PrintNumber(v)), v) << PrintNumber(v);
  }
  // Seven digits do not hold every float; these are floats that seven digits do hold.
  for (const float v : {0.1f, 0.5f, 9.9e-5f, 1.5e20f, -2.5f}) {
    EXPECT_EQ(static_cast<float>(Val(NumberText(v))), v) << NumberText(v);
  }
}

}  // namespace
}  // namespace platform::runtime

namespace platform::runtime {
namespace {

struct TypedCase {
  const char* text;
  NumberForm form;
  NumberPrecision precision;
  TypedNumberFault fault;
  double value;  // when read
};

TEST(ReadTypedNumber, TakesTheLeadingNumberAndRefusesWhatIsNoNumberOrOverflows) {
  constexpr auto L = NumberForm::kLeading;
  constexpr auto W = NumberForm::kWhole;
  constexpr auto D = NumberPrecision::kDouble;
  constexpr auto S = NumberPrecision::kSingle;
  constexpr auto ok = TypedNumberFault::kNone;
  constexpr auto empty = TypedNumberFault::kEmpty;
  constexpr auto nan = TypedNumberFault::kNotANumber;
  constexpr auto over = TypedNumberFault::kOverflow;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const TypedCase cases[] = {
      // Valid numbers, as Val reads them.
      {"42", L, D, ok, 42},
      {"  -3.5 ", L, D, ok, -3.5},
      {".5", L, D, ok, 0.5},
      {"0", L, D, ok, 0},
      {"-0", L, D, ok, 0},
      {"1E3", L, D, ok, 1000},
      {"2.5D-1", L, D, ok, 0.25},
      {" - 5", L, D, ok, -5},
      {"1e-999", L, D, ok, 0},  // below the smallest double: zero, as Val
      {"1e308", L, D, ok, 1e308},
      // The leading number; the rest is ignored unless the whole text must be a number.
      {"12abc", L, D, ok, 12},
      {"2.5 mm", L, D, ok, 2.5},
      {"1,5", L, D, ok, 1},
      {"12abc", W, D, nan, 0},
      {" 12 ", W, D, ok, 12},
      {"-1.5E+2", W, D, ok, -150},
      // Letters and words that name no number.
      {"abc", L, D, nan, 0},
      {"nan", L, D, nan, 0},
      {"NaN", L, D, nan, 0},
      {"inf", L, D, nan, 0},
      {"-Infinity", L, D, nan, 0},
      {"E5", L, D, nan, 0},
      {"-", L, D, nan, 0},
      {".", L, D, nan, 0},
      {"+-3", L, D, nan, 0},
      {"abc", W, D, nan, 0},
      // Empty and blank texts.
      {"", L, D, empty, 0},
      {"   ", L, D, empty, 0},
      {"\t", W, D, empty, 0},
      // Beyond the range: an infinity of the number's sign.
      {"1e999", L, D, over, kInf},
      {"-1e999", L, D, over, -kInf},
      {" - 1 e 999", L, D, over, -kInf},
      {"1e999", W, D, over, kInf},
      {"1e39", L, S, over, kInf},
      {"-3.5e38", L, S, over, -kInf},
      {"1e308", L, S, over, kInf},
      // Single precision: rounded to float.
      {"0.1", L, S, ok, static_cast<double>(0.1f)},
      {"3e38", L, S, ok, static_cast<double>(3e38f)},
  };
  for (const TypedCase& c : cases) {
    const TypedNumber typed = ReadTypedNumber(c.text, c.form, c.precision);
    EXPECT_EQ(typed.fault, c.fault) << '"' << c.text << '"';
    EXPECT_EQ(typed.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(typed.ok(), c.fault == ok) << '"' << c.text << '"';
    EXPECT_EQ(TypedValue(c.text, c.form, c.precision).has_value(), c.fault == ok) << c.text;
  }
}

}  // namespace
}  // namespace platform::runtime
