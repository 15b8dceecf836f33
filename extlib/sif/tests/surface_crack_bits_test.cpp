// The surface crack's two-point evaluation (SurfaceCrackBothPoints) must give the values of the
// table walked in full (surface_crack_walk_reference.h) to the bit on every table and input: one
// stress over the whole face, which the library takes apart from the walk, and every table
// that is not (a second row short of the crack tip, a second stress, a first row inside the
// crack), over a dense grid of a/c, a/t and c/b with their edges (a/c = 0, a/c about 1 on both
// sides, 2; a/t 0, about 0.8 on both sides, 0.9; c/b 0 and 1), and the library entries as the
// crack-growth engine asks them at every cycle.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"
#include "extlib/sif/tests/sif_test_support.h"
#include "extlib/sif/tests/surface_crack_walk_reference.h"

namespace extlib::sif::testing {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The same bits, or both not a number: the sign and payload of a NaN are not kept by the
// arithmetic (the compiler may take the operands of a sum or a product in either order) and
// never leave the library, whose entries refuse a factor that is not finite.
bool SameValue(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

struct Rows {
  std::string name;
  std::vector<double> x;
  std::vector<double> s;
  double xScale;  // mm per unit of x
};

// Tables of one stress over the face of the cracks below (a/t from 0 to 0.9 of a 10 mm plate)
// and tables next to them that are not.
std::vector<Rows> Tables() {
  const double tiny = std::numeric_limits<double>::denorm_min();
  return {
      {"uniform, relative", {0.0, 1.0}, {1.0, 1.0}, 10.0},
      {"uniform, absolute", {0.0, 10.0}, {100.0, 100.0}, 1.0},
      {"one row", {3.0}, {-40.0}, 1.0},
      {"first row beyond every crack", {12.0, 20.0}, {7.0, 9.0}, 1.0},
      {"first row before the mouth", {-2.0, 15.0}, {55.0, 55.0}, 1.0},
      {"three rows, the first two alike", {0.0, 10.0, 12.0}, {2.0, 2.0, -5.0}, 1.0},
      {"zero stress", {0.0, 1.0}, {0.0, 0.0}, 10.0},
      {"minus zero stress", {0.0, 1.0}, {-0.0, -0.0}, 10.0},
      {"negative stress", {0.0, 1.0}, {-3.5, -3.5}, 10.0},
      {"the least stress", {0.0, 1.0}, {tiny, tiny}, 10.0},
      {"second row inside the deeper cracks", {0.0, 0.5}, {1.0, 1.0}, 10.0},
      {"second row at 8 mm", {0.0, 8.0}, {1.0, 1.0}, 1.0},
      {"first row inside the crack", {0.05, 10.0}, {1.0, 1.0}, 1.0},
      {"linear", {0.0, 1.0}, {1.0, 0.2}, 10.0},
      {"a step", {0.0, 0.3, 0.3, 1.0}, {1.0, 1.0, -0.5, 0.1}, 10.0},
      {"a hair-thin segment", {0.0, 0.1, 0.1 + 1e-14, 1.0}, {1.0, 3.0, -2.0, 0.5}, 10.0},
  };
}

// a/c from 0 to 2 in steps of 0.02 with its edges.
std::vector<double> Aspects() {
  std::vector<double> v;
  for (int i = 0; i <= 100; ++i) v.push_back(0.02 * i);
  for (double x : {1e-300, 1e-9, 0.6, 0.999, 1.0, 1.001, 1.999}) v.push_back(x);
  for (double x : {1.0, 2.0}) {
    v.push_back(std::nextafter(x, 0.0));
    v.push_back(std::nextafter(x, 3.0));
  }
  return v;
}

// a/t from 0 to 0.9 in steps of 0.025 with its edges.
std::vector<double> Depths() {
  std::vector<double> v;
  for (int i = 0; i <= 36; ++i) v.push_back(0.025 * i);
  for (double x : {1e-12, 0.79, 0.81, 0.899}) v.push_back(x);
  v.push_back(std::nextafter(0.8, 0.0));
  v.push_back(std::nextafter(0.8, 1.0));
  v.push_back(std::nextafter(0.9, 0.0));
  return v;
}

TEST(SurfaceCrackBitsTest, BothPointsMatchTheWalkBitForBitOnEveryTable) {
  const std::vector<double> aspects = Aspects();
  const std::vector<double> depths = Depths();
  const double widths[] = {0.0, 0.1, 0.5, 0.95, 1.0};
  long compared = 0;
  for (const Rows& rows : Tables()) {
    const StressTable table{rows.x.data(), rows.s.data(), static_cast<int>(rows.x.size()),
                            rows.xScale};
    for (double depth : depths) {
      // The crack depth in mm of the 10 mm plate, and one that the table's coordinate turns
      // into a crack beyond the plate (x over a of the rows below 1).
      for (double a : {10.0 * depth + 1e-3, 11.0}) {
        for (double aspect : aspects) {
          for (double cOverB : widths) {
            const SurfaceCrackPointFactors got =
                SurfaceCrackBothPoints(a, aspect, depth, cOverB, table);
            const SurfaceCrackPointFactors want =
                walk_reference::BothPoints(a, aspect, depth, cOverB, table);
            if (!SameBits(got.deepest, want.deepest) || !SameBits(got.surface, want.surface)) {
              ADD_FAILURE() << rows.name << ": a " << a << ", a/c " << aspect << ", a/t "
                            << depth << ", c/b " << cOverB << ": A " << got.deepest << " against "
                            << want.deepest << ", B " << got.surface << " against "
                            << want.surface;
              return;
            }
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_EQ(compared, 16L * 44 * 2 * 112 * 5);
}

// Inputs the solution never passes on (a/c beyond 2, a/t beyond 0.9, c/b beyond 1, numbers
// that are not finite) still give the walk's values: the one-stress evaluation takes only what
// it can take to the bit and leaves the rest to the walk.
TEST(SurfaceCrackBitsTest, InputsBeyondTheRangeGiveTheWalksValuesToo) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = std::numeric_limits<double>::max();
  const double uniformX[] = {0.0, 1.0};
  const double uniformS[] = {1.0, 1.0};
  const double hugeS[] = {huge, huge};
  const double infS[] = {inf, inf};
  const StressTable tables[] = {{uniformX, uniformS, 2, 10.0},
                                {uniformX, hugeS, 2, 10.0},
                                {uniformX, infS, 2, 10.0},
                                {uniformX, uniformS, 2, inf}};
  const double values[] = {-1.0, 0.0, 0.5, 0.95, 1.0, 2.5, 1e300, inf, nan};
  int compared = 0;
  for (const StressTable& table : tables) {
    for (double a : {1e-310, 2.0, 1e308, inf}) {
      for (double aspect : values) {
        for (double depth : values) {
          for (double cOverB : values) {
            const SurfaceCrackPointFactors got =
                SurfaceCrackBothPoints(a, aspect, depth, cOverB, table);
            const SurfaceCrackPointFactors want =
                walk_reference::BothPoints(a, aspect, depth, cOverB, table);
            EXPECT_TRUE(SameValue(got.deepest, want.deepest))
                << "a " << a << ", a/c " << aspect << ", a/t " << depth << ", c/b " << cOverB
                << ": " << got.deepest << " against " << want.deepest;
            EXPECT_TRUE(SameValue(got.surface, want.surface))
                << "a " << a << ", a/c " << aspect << ", a/t " << depth << ", c/b " << cOverB
                << ": " << got.surface << " against " << want.surface;
            ++compared;
          }
        }
      }
    }
  }
  EXPECT_EQ(compared, 4 * 4 * 9 * 9 * 9);
}

}  // namespace
}  // namespace extlib::sif::testing
