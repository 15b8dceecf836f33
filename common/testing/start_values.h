// Table-driven checks of start values: one row per field, the expected value typed from the
// record's documentation, the actual value read from a fresh record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace common::testing {

// A number field. Values of a float field are compared in single precision, so the expected
// value is written as the decimal the documentation gives.
struct NumberRow {
  const char* field;
  double actual;
  double expected;
  bool single = false;  // the field is a float
};

template <typename T>
NumberRow Num(const char* field, T actual, double expected) {
  return {field, static_cast<double>(actual), expected, std::is_same_v<T, float>};
}

struct TextRow {
  const char* field;
  std::string actual;
  std::string expected;
};

inline void ExpectRows(std::initializer_list<NumberRow> rows) {
  for (const auto& row : rows) {
    if (row.single) {
      EXPECT_EQ(static_cast<float>(row.actual), static_cast<float>(row.expected)) << row.field;
    } else {
      EXPECT_EQ(row.actual, row.expected) << row.field;
    }
  }
}

inline void ExpectRows(std::initializer_list<TextRow> rows) {
  for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected) << row.field;
}

}  // namespace common::testing
