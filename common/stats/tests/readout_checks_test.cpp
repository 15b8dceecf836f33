/*
 * Tests how values read from results are classified against their limits. A failure probability is
 * judged by the number of results, how many are available and whether a fit exists. A left-tail
 * value is judged by bounds scaled from the smallest and largest result, and the bounds computed
 * there feed the check itself.
 */
#include "common/stats/readout_checks.h"

#include <gtest/gtest.h>

namespace common::stats {
namespace {

TEST(ReadoutChecks, FailureProbabilityByItsBounds) {
  struct Case {
    float pf;
    bool noFit;
    double n, available;
    PfReadout expected;
  };
  // The outcome names the limit that was missed, and 1.0 has its own: it is certain, although it
  // also lies above 0.9991. The available share caps the value with or without a fit.
  const Case cases[] = {
      // 1000 results, all failed: Pf from 1/1000 to 0.9991.
      {0.5f, true, 1000, 1000, PfReadout::kAccepted},
      {0.001f, true, 1000, 1000, PfReadout::kAccepted},
      {0.0005f, true, 1000, 1000, PfReadout::kInsufficientSampling},
      {0.9991f, true, 1000, 1000, PfReadout::kAccepted},
      {0.9995f, true, 1000, 1000, PfReadout::kLevelKept},  // above 0.9991 but not 1
      {1.0f, true, 1000, 1000, PfReadout::kCertain},
      // 500 of 1000 reachable: 0.6 lies above 500 / 1000.
      {0.6f, true, 1000, 500, PfReadout::kAboveAvailable},
      {0.6f, false, 1000, 500, PfReadout::kAboveAvailable},
      // With a fit the lower bound is 1E-6, not 1 / n.
      {0.0005f, false, 1000, 1000, PfReadout::kAccepted},
      {5e-7f, false, 1000, 1000, PfReadout::kBelowMinimum},
      {-0.1f, false, 1000, 1000, PfReadout::kBelowMinimum},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPfReadout(c.pf, c.noFit, c.n, c.available), c.expected)
        << c.pf << (c.noFit ? " no fit " : " fit ") << c.available << "/" << c.n;
  }
}

TEST(ReadoutChecks, LeftTailBetween130PercentOfTheSmallestAndTheLargest) {
  // Results from 1000 to 50000 cycles shown in thousands: 1.299 x 1000 / 1000 = 1.299,
  // 50000 / 1000 = 50.
  const LeftTailBounds b = LeftTailBoundsOf(1000, 50000, 0.001);
  EXPECT_FLOAT_EQ(b.low, 1.299f);
  EXPECT_FLOAT_EQ(b.high, 50.0f);
  struct Case {
    float value;
    LeftTailReadout expected;
  };
  // Both bounds are inclusive, so 1.299 and 50 are themselves accepted.
  const Case cases[] = {{1.299f, LeftTailReadout::kAccepted},
                        {20.0f, LeftTailReadout::kAccepted},
                        {50.0f, LeftTailReadout::kAccepted},
                        {1.2f, LeftTailReadout::kBelowMinimum},
                        {50.5f, LeftTailReadout::kAboveMaximum}};
  for (const Case& c : cases) EXPECT_EQ(CheckLeftTailReadout(c.value, b), c.expected) << c.value;
}

}  // namespace
}  // namespace common::stats
