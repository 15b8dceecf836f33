#include "platform/runtime/sample_size.h"

#include <gtest/gtest.h>

#include "platform/runtime/numbers.h"

namespace platform::runtime {
namespace {

TEST(SampleSize, WholeNumbersFromOneHundredUpAreTaken) {
  struct Case {
    const char* text;
    bool accepted;
    std::int32_t count;
    bool belowMinimum;
  };
  const Case cases[] = {
      {"150", true, 150, false},
      {"  1e3 ", true, 1000, false},
      {"1d2", true, 100, false},
      {".5e3", true, 500, false},
      {"100.5", true, 100, false},   // a half goes to the even one
      {"101.5", true, 102, false},
      {"99.5", true, 100, false},
      {"2147483647", true, 2147483647, false},
      {"99.4", false, 0, true},
      {"-5", false, 0, true},
      {"2147483648", false, 0, false},  // beyond a 32-bit count
      {"abc", false, 0, false},
      {"1.2.3", false, 0, false},
      {"12abc", false, 0, false},
      {"", false, 0, false},
      {"1e999", false, 0, false},  // beyond every number: refused, not thrown
      {"-1e999", false, 0, false},
      {"nan", false, 0, false},
  };
  for (const Case& c : cases) {
    const SampleSizeEntry e = ReadSampleSize(c.text);
    EXPECT_EQ(e.accepted, c.accepted) << '"' << c.text << '"';
    if (c.accepted) { EXPECT_EQ(e.count, c.count) << '"' << c.text << '"'; }
    EXPECT_EQ(e.belowMinimum, c.belowMinimum) << '"' << c.text << '"';
  }
}

TEST(SampleSize, NumericTextIsOneWholeNumber) {
  for (const char* yes : {"1", " -2.5 ", "+.5", "3.", "1E+05", "2d-3"}) {
    EXPECT_TRUE(IsNumericText(yes)) << yes;
  }
  for (const char* no : {"", " ", ".", "1 2", "1e", "e5", "1,5", "--1"}) {
    EXPECT_FALSE(IsNumericText(no)) << no;
  }
}

}  // namespace
}  // namespace platform::runtime
