/*
 * Draws the small preview of a loading record onto a target that records drawing calls, then
 * compares the recorded lines and points with coordinates worked out by hand. ThreeLevels supplies
 * a database with one filled record, LinesIn separates the axes from the bars by colour, and
 * ExpectLines compares the result in drawing order. The second test covers repeated drawing, a
 * record without volume and record numbers that are refused.
 */
#include "tiven/databases/spectrum_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/runtime_error.h"

namespace tiven::databases {
namespace {

namespace draw = platform::draw;
// The axes are looked up by this grey and the bars by the purple below, so the two colours must
// stay different for LinesIn to tell them apart.
constexpr draw::Color kGrey = 0x808080;
constexpr draw::Color kPurple = 0xC000C0;

// Keeps the lines in the order they were drawn, which ExpectLines relies on when it compares by
// index.
std::vector<draw::LineOp> LinesIn(const draw::RecordingTarget& t, draw::Color colour) {
  std::vector<draw::LineOp> out;
  for (const draw::LineOp& line : t.lines())
    if (line.color == colour) out.push_back(line);
  return out;
}

// Each expected row is x1, y1, x2, y2 in twips.
void ExpectLines(const std::vector<draw::LineOp>& lines,
                 const std::vector<std::vector<double>>& expected) {
  // Stops before the loop can index past the shorter list; it leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].x1, expected[i][0], 0.01);
    EXPECT_NEAR(lines[i].y1, expected[i][1], 0.01);
    EXPECT_NEAR(lines[i].x2, expected[i][2], 0.01);
    EXPECT_NEAR(lines[i].y2, expected[i][3], 0.01);
  }
}

// Record 4 holds three levels, counted from 1. The volume is the sum of their cycles, 10 + 100 +
// 1000 = 1110, and the largest range equals the first level's value.
common::loadingdb::LoadingDatabase ThreeLevels() {
  common::loadingdb::LoadingDatabase db;
  db.recordCount = 4;
  db.maxRange[4] = 300;
  db.levelCount[4] = 3;
  db.volume[4] = 1110;
  const float values[] = {300, 200, 100}, cycles[] = {10, 100, 1000};
  for (int l = 1; l <= 3; ++l) {
    db.levelValue[4][l] = values[l - 1];
    db.levelCycles[4][l] = cycles[l - 1];
  }
  return db;
}

// W = 6000, H = 4000 twips: O = (600, 600), axis tops 0.9 W = 5400 and 0.9 H = 3600.
// sy = 3000 / 300 / 1.25 = 8, so the largest range stands at 600 + 2400 = 3000, 80 % of the
// 3000-twip axis; sx = 4800 / 1110 / 1.05, so the block ends at 600 + 4800 / 1.05.
TEST(SpectrumPreviewNotch, ThreeLevelsBecomeAdjoiningBarsOfFallingHeight) {
  const common::loadingdb::LoadingDatabase db = ThreeLevels();
  draw::RecordingTarget t;
  DrawSpectrumPreviewNotch(t, db, 4);
  EXPECT_EQ(t.clears().size(), 1u);
  EXPECT_TRUE(t.texts().empty());
  // Each axis is a shaft and three lines that close its arrow head, four lines in all. The upright
  // shaft runs on to 3700, 100 past the axis top at 3600, and the level one to 5500.
  ExpectLines(LinesIn(t, kGrey), {{600, 600, 600, 3700},
                                  {600, 3700, 630, 3600},
                                  {630, 3600, 570, 3600},
                                  {570, 3600, 600, 3700},
                                  {600, 600, 5500, 600},
                                  {5500, 600, 5410, 630},
                                  {5410, 630, 5410, 570},
                                  {5410, 570, 5500, 600}});
  const double sx = 4800.0 / 1110 / 1.05;
  ASSERT_EQ(t.points().size(), 1u);
  EXPECT_NEAR(t.points()[0].x, 600, 0.01);
  EXPECT_NEAR(t.points()[0].y, 3000, 0.01);
  // The bars adjoin, so their right edges stand at the running sums of the cycles, 10, 110 and
  // 1110. With sx about 4.118 that gives 641.2, 1053.0 and 5171.4.
  const double a = 600 + 10 * sx, b = 600 + 110 * sx, c = 600 + 1110 * sx;
  EXPECT_NEAR(c, 600 + 4800 / 1.05, 0.01);
  // The first line has no length: it joins the start point to itself. Each bar is then a level top
  // and a drop to the axis, with a rise to the next bar's top between them: 600 + 200 * 8 = 2200
  // and 600 + 100 * 8 = 1400.
  ExpectLines(LinesIn(t, kPurple), {{600, 3000, 600, 3000},
                                    {600, 3000, a, 3000},
                                    {a, 3000, a, 600},
                                    {a, 600, a, 2200},
                                    {a, 2200, b, 2200},
                                    {b, 2200, b, 600},
                                    {b, 600, b, 1400},
                                    {b, 1400, c, 1400},
                                    {c, 1400, c, 600}});
}

TEST(SpectrumPreviewNotch, ASecondPreviewClearsThePictureFirstAndBadRecordsAreRefused) {
  common::loadingdb::LoadingDatabase db = ThreeLevels();
  draw::RecordingTarget t;
  DrawSpectrumPreviewNotch(t, db, 4);
  DrawSpectrumPreviewNotch(t, db, 4);
  EXPECT_EQ(t.clears().size(), 2u);
  // What follows the second clear is the figure once.
  std::size_t afterClear = 0;
  // The count restarts at each clear, so it ends as the number of operations after the last one.
  for (const auto& op : t.ops()) {
    if (std::holds_alternative<draw::ClearOp>(op))
      afterClear = 0;
    else
      ++afterClear;
  }
  // Eight axis lines, one start point and nine bar lines, as in the test above.
  EXPECT_EQ(afterClear, 8u + 1u + 9u);
  // A record without volume has no scale: the axes alone, no division by zero.
  db.volume[4] = 0;
  // A new target, so that the lines of the two earlier previews are not counted.
  draw::RecordingTarget axesOnly;
  DrawSpectrumPreviewNotch(axesOnly, db, 4);
  EXPECT_EQ(LinesIn(axesOnly, kGrey).size(), 8u);
  EXPECT_TRUE(LinesIn(axesOnly, kPurple).empty());
  // Zero, a negative number and 21 must each throw; the target may be reused, as its content is no
  // longer looked at.
  for (std::int16_t bad : {0, 21, -1})
    EXPECT_THROW(DrawSpectrumPreviewNotch(axesOnly, db, bad), platform::runtime::RuntimeError);
}

}  // namespace
}  // namespace tiven::databases
