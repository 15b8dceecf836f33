/*
 * Checks SwapValues by exact comparison through both of its branches: a plain swap when the two
 * types match, a converting exchange when they differ.
 */
#include "common/numeric/swap_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

namespace common::numeric {
namespace {

TEST(SwapValues, ExchangesValuesOfOneType) {
  float smax = -50.0f, smin = 50.0f;
  SwapValues(smax, smin);
  EXPECT_EQ(smax, 50.0f);
  EXPECT_EQ(smin, -50.0f);

  std::string first = "Linear", second = "???";
  SwapValues(first, second);
  EXPECT_EQ(first, "???");
  EXPECT_EQ(second, "Linear");
}

TEST(SwapValues, LeavesTwoEqualValuesUnchanged) {
  double a = 2.5, b = 2.5;
  SwapValues(a, b);
  EXPECT_EQ(a, 2.5);
  EXPECT_EQ(b, 2.5);
  std::int32_t same = 7;
  // Both references name one object here, so the exchange must not lose the value while it is
  // being overwritten.
  SwapValues(same, same);  // one value passed twice
  EXPECT_EQ(same, 7);
}

TEST(SwapValues, ConvertsEachValueToTheOtherSidesType) {
  float single = 1.5f;
  double wide = 0.1;  // not exact in single precision
  // The types differ, so 1.5f is held aside while 0.1 is narrowed into the float; 1.5 is exact in
  // both types and widens unchanged.
  SwapValues(single, wide);
  EXPECT_EQ(single, 0.1f);  // rounded to single
  EXPECT_EQ(wide, 1.5);
}

TEST(SwapValues, ExchangesATextAndANumberWithTheirTypes) {
  using Value = std::variant<double, std::string>;
  Value text = std::string("MSE(+)");
  Value number = 3.0;
  SwapValues(text, number);
  // ASSERT ends the test here on a mismatch, since std::get throws when the variant holds the
  // other type.
  ASSERT_TRUE(std::holds_alternative<double>(text));
  EXPECT_EQ(std::get<double>(text), 3.0);
  ASSERT_TRUE(std::holds_alternative<std::string>(number));
  EXPECT_EQ(std::get<std::string>(number), "MSE(+)");
}

}  // namespace
}  // namespace common::numeric
