/*
 * Tests an ascending in-place sort that treats the vector as 1-based: elements 1 to n are ordered,
 * while element 0 and those above n keep their values. Hand-written rows cover the limits of n,
 * larger arrays are checked against a known order or std::sort, and signed zeros reveal exchanges
 * of equal values.
 */
#include "common/stats/shell_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace common::stats {
namespace {

TEST(ShellSortLives, ShortArraysAndTheUntouchedEnds) {
  struct Row {
    const char* name;
    std::vector<float> before;
    std::int32_t n;
    std::vector<float> after;
  };
  // A count outside the array is harmless: -3 sorts nothing, and 10 on four elements sorts just
  // elements 1 to 3.
  const Row rows[] = {
      {"n = 0", {9.0f, 5.0f, 3.0f}, 0, {9.0f, 5.0f, 3.0f}},
      {"n = 1", {9.0f, 5.0f, 3.0f}, 1, {9.0f, 5.0f, 3.0f}},
      {"n = 2", {9.0f, 5.0f, 3.0f}, 2, {9.0f, 3.0f, 5.0f}},
      {"element 0 and those above n stay",
       {9.0f, 4.0f, 2.0f, 3.0f, 1.0f, 0.5f},
       3,
       {9.0f, 2.0f, 3.0f, 4.0f, 1.0f, 0.5f}},
      {"negative n", {9.0f, 5.0f, 3.0f}, -3, {9.0f, 5.0f, 3.0f}},
      {"n beyond the array", {9.0f, 5.0f, 3.0f, 1.0f}, 10, {9.0f, 1.0f, 3.0f, 5.0f}},
      {"already sorted",
       {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
       5,
       {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
      {"ties, non-positive values and run-outs",
       {7.0f, 1e30f, 3.0f, -1.0f, 3.0f, 0.0f, 1e30f, 2.0f},
       7,
       {7.0f, -1.0f, 0.0f, 2.0f, 3.0f, 3.0f, 1e30f, 1e30f}},
  };
  for (const Row& r : rows) {
    std::vector<float> v = r.before;
    ShellSortLives(v, r.n);
    EXPECT_EQ(v, r.after) << r.name;
  }
}

TEST(ShellSortLives, ThousandDescendingValuesWithRunOutsAtTheEnd) {
  const std::int32_t n = 1000;
  std::vector<float> v(n + 2);
  v[0] = -7.0f;
  // This is smaller than every value being sorted, so a sort reaching one element too far would
  // pull it forward.
  v[n + 1] = -8.0f;
  // Elements 1 to 50 are run-outs, then 949 at i = 51 falls to 0 at i = 1000. Sorted, 0 to 949
  // fill elements 1 to 950 and the run-outs the last 50.
  for (std::int32_t i = 1; i <= n; ++i) v[i] = (i <= 50) ? 1e30f : static_cast<float>(n - i);
  ShellSortLives(v, n);
  for (std::int32_t i = 1; i <= n - 50; ++i) ASSERT_EQ(v[i], static_cast<float>(i - 1)) << i;
  for (std::int32_t i = n - 49; i <= n; ++i) ASSERT_EQ(v[i], 1e30f) << i;
  EXPECT_EQ(v[0], -7.0f);
  EXPECT_EQ(v[n + 1], -8.0f);
}

TEST(ShellSortLives, RandomArraysComeOutAsTheSortedPermutation) {
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<float> life(0.0f, 1e6f);
  for (std::int32_t n : {3, 17, 64, 255, 4097}) {
    std::vector<float> v(n + 1, 0.0f);
    for (std::int32_t i = 1; i <= n; ++i) v[i] = life(gen);
    std::vector<float> expected = v;
    // The reference sort starts at element 1 too, as element 0 takes no part.
    std::sort(expected.begin() + 1, expected.end());
    ShellSortLives(v, n);
    EXPECT_EQ(v, expected) << "n = " << n;
  }
}

TEST(ShellSortLives, EqualValuesAreNeverExchanged) {
  // +0 and -0 compare equal; their signs show whether they were exchanged.
  struct Row {
    std::vector<float> before;
    std::int32_t n;
    std::vector<bool> negativeAfter;  // sign of elements 1 to n afterwards
  };
  // In the last row 2, +0, 1, -0 must become +0, -0, 1, 2: the zeros keep their order while the
  // others move past them.
  const Row rows[] = {
      {{9.0f, 0.0f, -0.0f}, 2, {false, true}},
      {{9.0f, -0.0f, 0.0f}, 2, {true, false}},
      {{9.0f, -0.0f, 1.0f, 0.0f}, 3, {true, false, false}},
      {{9.0f, 2.0f, 0.0f, 1.0f, -0.0f}, 4, {false, true, false, false}},
  };
  for (const Row& r : rows) {
    std::vector<float> v = r.before;
    ShellSortLives(v, r.n);
    for (std::int32_t i = 1; i <= r.n; ++i) {
      // Comparing the values would not tell the zeros apart, so the sign bit is read.
      EXPECT_EQ(std::signbit(v[i]), r.negativeAfter[i - 1]) << "n = " << r.n << " element " << i;
    }
  }
}

}  // namespace
}  // namespace common::stats
