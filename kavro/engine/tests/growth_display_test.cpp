// The running display's texts and the progress bar's share.

#include "kavro/engine/growth_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kavro/engine/hooks.h"

namespace kavro::engine {
namespace {

// Expected lines are built from counted blanks, so a text that moves by one column fails the
// comparison.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(RunningDisplay, Captions) {
  RunningDisplayUnits wide;
  RunningDisplayUnits narrow;
  narrow.fontFactor = 0.8f;
  RunningDisplayUnits inches;
  inches.lengthUnit = "in";
  // Without the aspect-ratio column the "a/c" argument leaves no trace and the caption ends in
  // blanks; with it, "a/c" is the last text.
  EXPECT_EQ(RunningDisplayCaption(false, wide, "a", "a/c"),
            "  BLK" + Blanks(14) + "cycle" + Blanks(14) + "a [mm]" + Blanks(5));
  EXPECT_EQ(RunningDisplayCaption(true, wide, "a", "a/c"),
            "  BLK" + Blanks(14) + "cycle" + Blanks(16) + "a [mm]" + Blanks(20) + "a/c");
  // The gaps shrink by more than the plain factor: 14 blanks become 8 before "cycle" and 10 after
  // it, where 0.8 x 14 would be 11.2.
  EXPECT_EQ(RunningDisplayCaption(false, narrow, "a", "a/c"),
            "  BLK" + Blanks(8) + "cycle" + Blanks(10) + "a [mm]" + Blanks(3));
  EXPECT_EQ(RunningDisplayCaption(true, narrow, "a", "a/c"),
            "  BLK" + Blanks(9) + "cycle" + Blanks(10) + "a [mm]" + Blanks(13) + "a/c");
  EXPECT_EQ(RunningDisplayCaption(false, inches, "a", "a/c"),
            "  BLK" + Blanks(14) + "cycle" + Blanks(14) + "a [in]" + Blanks(5));
}

// " " and the block counter as a number item (" 0 "), "0" at column 13, the crack at 25.
TEST(RunningDisplay, FirstLine) {
  RunningDisplayUnits units;
  EXPECT_EQ(RunningDisplayFirstLine(0, 0.5, false, 0.8, units),
            "  0 " + Blanks(8) + "0" + Blanks(11) + "0.5");
  // The crack keeps its decimal ("1.0"), while the ratio is a number item: a blank on each side
  // and no leading zero.
  EXPECT_EQ(RunningDisplayFirstLine(0, 1.0, true, 0.8, units),
            "  0 " + Blanks(8) + "0" + Blanks(11) + "1.0" + "   " + " .8 ");
  units.lengthFactor = 1.0f / 25.4f;
  // The length factor applies to the depth: 2.54 / 25.4 = 0.1.
  EXPECT_EQ(RunningDisplayFirstLine(0, 2.54, false, 0, units),
            "  0 " + Blanks(8) + "0" + Blanks(11) + "0.1");
}

TEST(RunningDisplay, RefreshedLine) {
  RunningDisplayUnits units;
  // Cycle column at 13 (a number item, " 250 "), depth at 25, aspect ratio at 43.
  EXPECT_EQ(RunningDisplayLine(3, 250, 1.23456789012, true, 0.81234, units),
            "  3 " + Blanks(8) + " 250 " + Blanks(7) + "1.23456789" + Blanks(8) + "0.812");
  // The two-digit block takes one blank from the gap (5 + 7 = 4 + 8 = 12), so the cycle item still
  // starts at column 13.
  EXPECT_EQ(RunningDisplayLine(12, 500, 7.5, false, 0, units),
            "  12 " + Blanks(7) + " 500 " + Blanks(7) + "7.5");
}

TEST(GrowthProgress, ShareOfTheBar) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The larger of the first two arguments counts, over the third: 40 / 80 here, 60 / 80 next.
  EXPECT_FLOAT_EQ(GrowthProgressFraction(40, 20, 80), 0.5f);
  EXPECT_FLOAT_EQ(GrowthProgressFraction(20, 60, 80), 0.75f);
  // 100 / 80 = 1.25 is held at 1; negative shares, a zero total and NaN give 0.
  EXPECT_FLOAT_EQ(GrowthProgressFraction(100, 0, 80), 1.0f);
  EXPECT_FLOAT_EQ(GrowthProgressFraction(-5, -3, 80), 0.0f);
  EXPECT_FLOAT_EQ(GrowthProgressFraction(40, 20, 0), 0.0f);
  EXPECT_FLOAT_EQ(GrowthProgressFraction(nan, nan, 80), 0.0f);
}

}  // namespace
}  // namespace kavro::engine
