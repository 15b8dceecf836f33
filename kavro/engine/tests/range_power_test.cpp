// The cube of the growth laws equals std::pow(x, 3.0) to the last bit, by both ways of forming
// the exact product, over a log-uniform sweep of the ranges a crack sees, over integers whose
// cube is an exact midpoint between two doubles (where the rounding must be pow's, ties to
// even), and at the edges (zero, negatives, the bounds of the fast form, values that are not
// finite). Any other exponent is std::pow itself.
#include "kavro/engine/range_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kavro::engine {
namespace {

namespace detail = range_power_detail;

std::uint64_t Bits(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

struct Form {
  const char* name;
  double (*cube)(double);
};

std::vector<Form> Forms() {
  std::vector<Form> forms{{"Dekker products", detail::CubeWithDekkerProducts},
                          {"RangePower", [](double x) { return RangePower(x, 3.0); }}};
  if (detail::HasFusedMultiplyAdd()) {
    forms.push_back({"fused multiply-add", detail::CubeWithFusedMultiplyAdd});
  }
  return forms;
}

// Counts the arguments whose cube differs from pow's in any bit (NaN compared as NaN).
int Differences(const Form& form, const std::vector<double>& xs, std::string& first) {
  int differ = 0;
  for (const double x : xs) {
    const double want = std::pow(x, 3.0);
    const double got = form.cube(x);
    const bool same = std::isnan(want) ? std::isnan(got) : Bits(got) == Bits(want);
    if (!same && differ++ == 0) {
      char text[128];
      std::snprintf(text, sizeof text, "x = %.17g: %.17g, pow %.17g", x, got, want);
      first = text;
    }
  }
  return differ;
}

TEST(RangePower, TheCubeIsPowsToTheLastBitOverTheRangesACrackSees) {
  // Stress intensity ranges from 10^-3 to 10^6 (and the same below zero), log-uniform, seeded.
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> exponent(-3.0, 6.0);
  std::vector<double> xs(2000000);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = std::pow(10.0, exponent(rng));
    xs[i] = i % 16 == 0 ? -x : x;
  }
  for (const Form& form : Forms()) {
    std::string first;
    EXPECT_EQ(Differences(form, xs, first), 0) << form.name << ", first " << first;
  }
}

TEST(RangePower, ACubeOnAMidpointOrAtTheEdgesIsPowsToo) {
  std::vector<double> xs;
  // Odd integers of 18 bits whose cube needs 54: each cube lies exactly halfway between two
  // doubles, which pow rounds to the even one.
  for (std::uint64_t k = (1u << 17) + 1; k < (1u << 18); k += 2) {
    const unsigned __int128 cube = static_cast<unsigned __int128>(k) * k * k;
    if (cube >> 53 != 0) xs.push_back(static_cast<double>(k));
  }
  ASSERT_GT(xs.size(), 1000u) << "too few exact midpoints";
  // Cubes that are exact doubles, powers of two, the bounds of the fast form, zero, negatives,
  // and values that are not finite.
  for (const double x : {1.0, 2.0, 0.5, 3.0, 1024.0, 0x1p-300, 0x1p300, 0x1.0000000000001p-300,
                         0x1.fffffffffffffp299, 1e-310, 0.0, -0.0, -2.0, -1e-5,
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    xs.push_back(x);
  }
  // The neighbours of the powers of two, where the doubles below are closer together.
  for (int e = -20; e <= 20; ++e) {
    const double p = std::ldexp(1.0, e);
    const double cubeRoot = std::cbrt(p);
    xs.push_back(std::nextafter(cubeRoot, 0.0));
    xs.push_back(cubeRoot);
    xs.push_back(std::nextafter(cubeRoot, 10.0));
  }
  for (const Form& form : Forms()) {
    std::string first;
    EXPECT_EQ(Differences(form, xs, first), 0) << form.name << ", first " << first;
  }
}

TEST(RangePower, AnyOtherExponentIsPowItself) {
  for (const double n : {2.0, 2.25, 3.2, 3.0000000000000004, 4.0, 8.16}) {
    for (const double x : {0.7, 5.0, 31.4, 1e4}) {
      EXPECT_EQ(Bits(RangePower(x, n)), Bits(std::pow(x, n))) << x << "^" << n;
    }
  }
}

}  // namespace
}  // namespace kavro::engine
