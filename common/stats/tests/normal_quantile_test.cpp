#include "common/stats/normal_quantile.h"

#include <gtest/gtest.h>

namespace common::stats {
namespace {

TEST(NormalQuantile, InterpolatesTheTable) {
  struct Row {
    float p;
    double z;
    double tolerance;
  };
  const Row rows[] = {
      {0.5f, 0.0, 0.0},                                  // a tabulated point, exactly
      {0.0001f, -3.7190902, 1e-7},                       // the first point
      {0.00005f, -3.7190902 / 2.0, 1e-6},                // on the segment from (0, 0)
      {0.975f, 1.8807926 + 0.25 * (2.3263471 - 1.8807926), 1e-6},
      {0.05f, -1.6448535, 1e-7},
      {0.2f, -0.84162104, 1e-7},
      {0.15f, -1.281552 + 0.5 * (-0.84162104 + 1.281552), 1e-6},
      {0.99999f, 4.2650433, 1e-7},  // beyond the table: the last quantile
      {0.999995f, 4.2650433, 1e-7},
      {0.0f, 0.0, 0.0},
  };
  for (const Row& r : rows) EXPECT_NEAR(NormalQuantile(r.p), r.z, r.tolerance) << "p = " << r.p;
  // A tabulated p returns its quantile exactly.
  EXPECT_EQ(NormalQuantile(0.999f), static_cast<double>(3.0902526f));
  EXPECT_EQ(NormalQuantile(0.02f), static_cast<double>(-2.0537474f));
}

}  // namespace
}  // namespace common::stats
