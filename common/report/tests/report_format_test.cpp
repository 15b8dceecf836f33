// Column alignment of report numbers and the law-constant list parser, against values worked
// out by hand from the rules (integer text of floor(x) with a sign place; two blanks of padding
// per missing digit; one value per "/"-separated part).
#include "common/report/report_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::report {
namespace {

TEST(ReportFormat, NumberWidthExcess) {
  struct Case {
    float x;
    std::int16_t n;
    std::int16_t expected;
  };
  const Case cases[] = {
      {12.5f, 8, 5},            // " 12"
      {-0.5f, 8, 6},            // "-1"
      {0.0f, 8, 6},             // " 0"
      {2.9f, 0, -2},            // " 2"
      {99999.9f, 0, -6},        // " 99999"
      {1e7f, 10, 4},            // " 1E+07"
      {12345678.0f, 10, -3},    // " 1.234568E+07"
      {-123.4f, 4, 0},          // "-124"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberWidthExcess(c.x, c.n), c.expected) << c.x;
  }
}

TEST(ReportFormat, AlignmentPadding) {
  const std::string five(5, ' ');
  struct Case {
    float x;
    std::string s;
    std::size_t blanks;
  };
  const Case cases[] = {
      {7.2f, five, 10},  {12.5f, five, 8},  {123.0f, five, 6}, {1234.0f, five, 4},
      {12345.0f, five, 2}, {123456.0f, five, 0},
      {1e7f, five, 2},  // " 1E+07" is six characters long again
      {1.5f, std::string(6, ' '), 12}, {12.5f, std::string(6, ' '), 10}, {3.0f, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlignmentPadding(c.x, c.s), std::string(c.blanks, ' ')) << c.x;
  }
  // The padding is taken from s written twice.
  EXPECT_EQ(AlignmentPadding(1.0f, "ab"), "abab");
  EXPECT_EQ(AlignmentPadding(10.0f, "ab"), "ab");
}

TEST(ReportFormat, ParseSlashList) {
  struct Case {
    std::string text;
    std::int16_t count;
    std::vector<float> values;  // values 1..min(count, 4)
  };
  const Case cases[] = {
      {"3.2E-10", 1, {3.2e-10f}},
      {" 1E-10/ 2.5E-11/", 3, {1e-10f, 2.5e-11f, 0.0f}},
      {"", 1, {0.0f}},
      {"/", 2, {0.0f, 0.0f}},
      {"2.5x/abc", 2, {2.5f, 0.0f}},
      {"1/2/3/4/5/6", 6, {1.0f, 2.0f, 3.0f, 4.0f}},  // stored up to the array's four values
      {"-3D2/.5", 2, {-300.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    std::int16_t count = -1;
    LawValues values{9, 9, 9, 9, 9};
    ParseSlashList(c.text, count, values);
    EXPECT_EQ(count, c.count) << c.text;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(values[i + 1], c.values[i]) << c.text << " value " << i + 1;
    }
    EXPECT_EQ(values[0], 9) << "index 0 is not touched";
  }
}

}  // namespace
}  // namespace common::report
