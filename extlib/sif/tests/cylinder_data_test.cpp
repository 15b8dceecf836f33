// The built-in cylinder tables are laid out as the lookups assume: every row sits at the grid
// position its t/R, a/c, a/t and coefficient give.

#include "extlib/sif/cylinder_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace extlib::sif::data {
namespace {

void ExpectSurfaceGrid(const SurfaceCrackRow* rows, const double* tOverR, int tCount) {
  for (int i = 0; i < tCount; ++i) {
    for (int j = 0; j < kSurfaceAspectCount; ++j) {
      for (int k = 0; k < kSurfaceDepthCount; ++k) {
        for (int g = 0; g < 2; ++g) {
          const SurfaceCrackRow& r =
              rows[((i * kSurfaceAspectCount + j) * kSurfaceDepthCount + k) * 2 + g];
          EXPECT_EQ(r.tOverR, tOverR[i]);
          EXPECT_DOUBLE_EQ(r.aOverC, std::ldexp(1.0, j - 5));
          EXPECT_NEAR(r.aOverT, 0.2 * k, 1e-12);
          EXPECT_EQ(r.coefficient, g);
        }
      }
    }
  }
}

TEST(CylinderDataTest, FiniteCrackRowsFollowTheGrid) {
  ExpectSurfaceGrid(kAxialSurfaceInside, kAxialSurfaceInsideTOverR, kAxialSurfaceInsideTOverRCount);
  ExpectSurfaceGrid(kAxialSurfaceOutside, kAxialSurfaceOutsideTOverR,
                    kAxialSurfaceOutsideTOverRCount);
}

TEST(CylinderDataTest, LongCrackRowsFollowTheGridAndStartAtTheHalfPlane) {
  const struct {
    const LongCrackRow* rows;
    const double* tOverR;
    int count;
  } tables[] = {{kLongAxialInside, kLongAxialInsideTOverR, kLongAxialInsideTOverRCount},
                {kLongAxialOutside, kLongAxialOutsideTOverR, kLongAxialOutsideTOverRCount}};
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      for (int k = 0; k < kLongDepthCount; ++k) {
        const LongCrackRow& r = t.rows[i * kLongDepthCount + k];
        EXPECT_EQ(r.tOverR, t.tOverR[i]);
        EXPECT_NEAR(r.aOverT, 0.2 * k, 1e-12);
      }
      // a/t = 0: the edge crack in a half plane, G0 = 1.12 (Tada 1.1215).
      EXPECT_NEAR(t.rows[i * kLongDepthCount].g[0], 1.1215, 0.002);
    }
    for (int i = 1; i < t.count; ++i) EXPECT_LT(t.tOverR[i - 1], t.tOverR[i]);
  }
}

}  // namespace
}  // namespace extlib::sif::data
