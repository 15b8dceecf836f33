// The integral over a uniform crack-face stress table taken straight (one segment 0..1) must be
// the segment walk's value to the bit, for every crack the table covers, with every kernel;
// and a table the straight way does not fit (a step, a table ending inside the crack, a first
// row inside the crack, zero stress) must still be walked. The walk is written out here as the
// plain reference. The centre crack's whole-face integral of a uniform stress S is S
// (2/pi x asin(1) = 1), to rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "extlib/sif/crack_face.h"

namespace extlib::sif {
namespace {

// The segment walk over the table (x[i] * xScale / a in 0..1, linear stress in each segment).
template <class Kernel>
double Walk(const StressTable& table, double a, const Kernel& kernel) {
  const double toS = table.xScale / a;
  const double* x = table.x;
  const double* s = table.s;
  const int n = table.rows;
  const double first = x[0] * toS;
  if (n == 1 || first >= 1.0) return kernel.Integrate(0.0, 1.0, s[0], 0.0);
  double f = 0.0;
  if (first > 0.0) f += kernel.Integrate(0.0, first, s[0], 0.0);
  for (int i = 0; i + 1 < n; ++i) {
    const double sa = x[i] * toS;
    const double sb = x[i + 1] * toS;
    if (sa >= 1.0) break;
    if (sb <= 0.0 || sb <= sa) continue;
    const double lo = sa > 0.0 ? sa : 0.0;
    const double hi = sb < 1.0 ? sb : 1.0;
    if (hi <= lo) continue;
    const double slope = (s[i + 1] - s[i]) / (sb - sa);
    const double stressLo = s[i] + slope * (lo - sa);
    const double stressHi = s[i] + slope * (hi - sa);
    if (hi - lo < 1e-12) {
      f += kernel.Integrate(lo, hi, 0.5 * (stressLo + stressHi), 0.0);
      continue;
    }
    const double beta = (stressHi - stressLo) / (hi - lo);
    f += kernel.Integrate(lo, hi, stressLo - beta * lo, beta);
  }
  const double last = x[n - 1] * toS;
  if (last < 1.0) f += kernel.Integrate(last > 0.0 ? last : 0.0, 1.0, s[n - 1], 0.0);
  return f;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct TableCase {
  const char* name;
  double x0, x1, s0, s1;
  double xScale;
};

TEST(UniformTableIntegral, TakenStraightItIsTheWalkToTheBit) {
  const TableCase cases[] = {
      {"default relative table of unit stress", 0.0, 1.0, 1.0, 1.0, 500.0},
      {"uniform 73.5 MPa in mm", 0.0, 20.0, 73.5, 73.5, 1.0},
      {"first row before the start", -2.0, 20.0, 1.25, 1.25, 1.0},
      {"negative stress", 0.0, 1.0, -3.0, -3.0, 10.0},
      // Not uniform, or not covering every crack below: walked.
      {"a step", 0.0, 1.0, 1.0, 2.0, 10.0},
      {"table ending inside the larger cracks", 0.0, 1.0, 1.0, 1.0, 4.0},
      {"first row inside the crack", 0.5, 1.0, 1.0, 1.0, 10.0},
      {"zero stress", 0.0, 1.0, 0.0, 0.0, 10.0},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double x[] = {c.x0, c.x1};
    const double s[] = {c.s0, c.s1};
    const StressTable table{x, s, 2, c.xScale};
    for (double a = 0.013; a < 9.0; a *= 1.37) {
      SCOPED_TRACE("a = " + std::to_string(a));
      const double centre = IntegrateTable(table, a, CentreCrackKernel{});
      EXPECT_TRUE(SameBits(centre, Walk(table, a, CentreCrackKernel{})));
      const TipKernel tip = TipKernelFromThreeFactors({1.12, 0.68, 0.52});
      EXPECT_TRUE(SameBits(IntegrateTable(table, a, tip), Walk(table, a, tip)));
      EXPECT_TRUE(SameBits(IntegrateTable(table, a, PennyDeepestKernel{}),
                           Walk(table, a, PennyDeepestKernel{})));
    }
  }
}

// The centre crack under a uniform stress: F = S (2/pi x pi/2), whatever the crack.
TEST(UniformTableIntegral, CentreCrackUnderUniformStressGivesTheStress) {
  const double x[] = {0.0, 1.0};
  const double s[] = {80.0, 80.0};
  const StressTable table{x, s, 2, 500.0};
  for (const double a : {0.5, 2.0, 20.0, 250.0}) {
    EXPECT_NEAR(IntegrateTable(table, a, CentreCrackKernel{}), 80.0, 80.0 * 1e-15) << a;
  }
}

}  // namespace
}  // namespace extlib::sif
