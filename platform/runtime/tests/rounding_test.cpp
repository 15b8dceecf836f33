/*
 * Checks the conversions from double to whole numbers and to single precision. Halves go to the
 * even neighbour, except in Int, which takes the floor. The range is judged after rounding, so a
 * value slightly outside a bound can still be taken. CInt and CLng report a value out of range by
 * throwing an overflow error, WholeWithin by returning an empty optional.
 */
#include "platform/runtime/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace platform::runtime {
namespace {

struct RoundCase {
  double value;
  double expected;
};

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  // The value just below 0.5 and 2^52 + 1 catch rounding done by adding 0.5 and taking the floor:
  // in doubles those sums round up, giving 1 and 2^52 + 2. The result for -0.5 may be a negative
  // zero, which compares equal to 0.
  const RoundCase cases[] = {
      {0.5, 0},    {1.5, 2},     {2.5, 2},    {3.5, 4},      {-0.5, 0},
      {-1.5, -2},  {-2.5, -2},   {-3.5, -4},  {2.4999999, 2}, {2.5000001, 3},
      {-2.5000001, -3},          {7.0, 7},    {-7.0, -7},    {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1 is whole already
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
  }
}

struct CIntCase {
  double value;
  std::int16_t expected;
};

TEST(CInt, RoundsHalvesToEvenWithinRange) {
  // 32767.4 is above the largest 16-bit value but rounds to 32767 and is taken.
  const CIntCase cases[] = {
      {2.5, 2},         {3.5, 4},         {-2.5, -2},       {-3.5, -4},
      {0.4, 0},         {-0.6, -1},       {32767.4, 32767}, {32766.5, 32766},
      {-32768.5, -32768},  // the half goes to the even -32768, inside the range
      {-32767.5, -32768},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CInt(c.value), c.expected) << c.value;
  }
}

// NaN compares false with both bounds, so a test for "below the lowest or above the highest" would
// let it through; it has to end as an overflow too.
TEST(CInt, OutsideTheRangeIsAnOverflow) {
  // 32767.5 rounds to the even 32768, one past the largest 16-bit value.
  for (const double v : {32767.5, 32768.0, -32768.6, -32769.0, 1e10,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    try {
      CInt(v);
      // ADD_FAILURE records the failure and goes on, so the remaining values are still tried.
      ADD_FAILURE() << v << " converted without error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), RuntimeError::kOverflow) << v;
      EXPECT_EQ(e.message(), "Overflow");
    }
  }
}

TEST(CLng, RoundsHalvesToEvenAndChecksTheRange) {
  EXPECT_EQ(CLng(2147483646.5), 2147483646);
  // The half lies between -2147483649 and -2147483648 and goes to the even one, the lowest 32-bit
  // value. At the upper end 2147483647.5 goes to 2147483648 and overflows.
  EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(CLng(40000.5), 40000);
  EXPECT_EQ(CLng(-40001.5), -40002);
  for (const double v : {2147483647.5, -2147483649.0, 1e12}) {
    try {
      CLng(v);
      ADD_FAILURE() << v << " converted without error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), RuntimeError::kOverflow) << v;
    }
  }
}

TEST(Int, IsTheFloor) {
  // The floor differs from cutting off the fraction below zero: -2.5 gives -3 and -0.0001 gives
  // -1.
  const RoundCase cases[] = {
      {2.5, 2}, {2.999, 2}, {-2.5, -3}, {-0.0001, -1}, {7, 7}, {-7, -7}, {0.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Int(c.value), c.expected) << c.value;
  }
}

TEST(ToSingle, RoundsToTheNearestFloat) {
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  // 2^24 + 1 lies halfway between two floats and goes to the even one, 2^24.
  EXPECT_EQ(ToSingle(16777217.0), 16777216.0f);
  // A comparison made in single precision: 0.1 and 0.1f differ as doubles, not as floats.
  EXPECT_NE(0.1, static_cast<double>(0.1f));
  EXPECT_EQ(ToSingle(0.1), ToSingle(static_cast<double>(0.1f)));
}

TEST(WholeWithin, RoundsInsideTheRangeAndRefusesAnythingElse) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // An empty optional means refused, which keeps it apart from an accepted 0: in 0 to 20, -0.5
  // rounds to 0 and is taken, while -0.6 rounds to -1 and is refused. The rows with the full
  // 32-bit range need the check made before the conversion, since converting a double that does
  // not fit an integer type is undefined.
  const struct {
    double value;
    std::int32_t low, high;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {2.5, 0, 20, 2},        {3.5, 0, 20, 4},          {20.4, 0, 20, 20},
      {20.5, 0, 20, 20},      {20.6, 0, 20, std::nullopt},
      {-0.5, 0, 20, 0},       {-0.6, 0, 20, std::nullopt},
      {-3e9, kMin, kMax, std::nullopt},  // below the 32-bit range
      {3e9, kMin, kMax, std::nullopt},   {-2147483648.4, kMin, kMax, kMin},
      {2147483647.4, kMin, kMax, kMax},  {-1e300, kMin, kMax, std::nullopt},
      {nan, kMin, kMax, std::nullopt},   {inf, kMin, kMax, std::nullopt},
      {-inf, kMin, kMax, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeWithin(c.value, c.low, c.high), c.expected)
        << c.value << " in " << c.low << ".." << c.high;
  }
}

}  // namespace
}  // namespace platform::runtime
