// The factors of a step's SIF skipped when they are exactly 1 give the product and the quotient
// of the plain operation, bit for bit, for every kind of value a run can meet: zeros of both
// signs, a subnormal, ordinary and huge values, infinities and a NaN.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "kavro/engine/growth_step.h"

namespace kavro::engine {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(GrowthStepFactors, SkippingAFactorOfOneKeepsEveryBitOfTheOperation) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {0.0,     -0.0,    4.9e-324, 1.0,  0.1,  -3.75, 2.5e300,
                           -1e-300, 123.456, kInf,     -kInf, nan};
  const double factors[] = {1.0, -1.0, 2.0, 0.3, 1.0000000000000002, 0.9999999999999999,
                            0.0, -0.0, 1e-310, kInf, nan};
  for (const double x : values) {
    for (const double f : factors) {
      EXPECT_EQ(Bits(TimesFactor(x, f)), Bits(x * f)) << x << " * " << f;
      EXPECT_EQ(Bits(OverDivisor(x, f)), Bits(x / f)) << x << " / " << f;
    }
  }
}

}  // namespace
}  // namespace kavro::engine
