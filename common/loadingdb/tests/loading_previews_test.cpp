/*
 * Draws the spectrum, history and distribution previews of hand-built database records onto a
 * recording target and compares the recorded strokes with coordinates worked out by hand. A test
 * fills the one-based record it draws, calls one drawing function, and then separates the strokes
 * by colour into axes and curve. Strokes are compared in drawing order, so the order and direction
 * in which a preview draws are part of what is checked. Coordinates are in twips with y growing
 * upwards, which is why a larger stress has a larger y. The last test checks the density function
 * by itself, without a target.
 */
#include "common/loadingdb/loading_previews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/recording_target.h"

namespace common::loadingdb {
namespace {

namespace draw = platform::draw;

// The recording target is 6000 x 4000 twips, 15 twips a pixel: W = 6000, H = 4000.
constexpr double kW = 6000, kH = 4000;

// The ends are ordered: a stroke drawn from the other end does not match.
struct Seg {
  double x1, y1, x2, y2;
};

// Keeps the drawing order, which the index-based checks rely on.
std::vector<draw::LineOp> LinesOf(const draw::RecordingTarget& t, draw::Color colour) {
  std::vector<draw::LineOp> out;
  for (const draw::LineOp& l : t.lines()) {
    if (l.color == colour) out.push_back(l);
  }
  return out;
}

// Compares a prefix: strokes beyond the expected ones pass, so a test that needs an exact number
// checks the size itself. A failed ASSERT here leaves this helper but not the calling test.
void ExpectSegments(const std::vector<draw::LineOp>& lines, const std::vector<Seg>& expected) {
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].x1, expected[i].x1, 0.01);
    EXPECT_NEAR(lines[i].y1, expected[i].y1, 0.01);
    EXPECT_NEAR(lines[i].x2, expected[i].x2, 0.01);
    EXPECT_NEAR(lines[i].y2, expected[i].y2, 0.01);
  }
}

// The grey axes: vertical from (x0, ya) to y1 + 100 with its arrowhead, horizontal at yb to
// x1 + 100 with its arrowhead.
std::vector<Seg> Axes(double x0, double x1, double ya, double y1, double yb) {
  // Eight strokes, four for each axis: the shaft, then the three sides of its arrowhead. Index 4
  // is therefore the shaft of the horizontal axis.
  return {{x0, ya, x0, y1 + 100},
          {x0, y1 + 100, x0 + 30, y1},
          {x0 + 30, y1, x0 - 30, y1},
          {x0 - 30, y1, x0, y1 + 100},
          {x0, yb, x1 + 100, yb},
          {x1 + 100, yb, x1 + 10, yb + 30},
          {x1 + 10, yb + 30, x1 + 10, yb - 30},
          {x1 + 10, yb - 30, x1 + 100, yb}};
}

TEST(SpectrumPreview, LevelsStandAsAdjoiningBarsOnTheAxis) {
  LoadingDatabase db;
  db.recordCount = 1;
  db.levelCount[1] = 2;
  db.levelValue[1][1] = 200;  // 250 cycles at 200, 750 at 100, a block of 1000
  db.levelCycles[1][1] = 250;
  db.levelValue[1][2] = 100;
  db.levelCycles[1][2] = 750;
  // The largest range sets the height scale and the volume the width scale. With sy = 12 the
  // levels stand at 600 + 200 * 12 = 3000 and 600 + 100 * 12 = 1800.
  db.maxRange[1] = 200;
  db.volume[1] = 1000;
  draw::RecordingTarget t;
  DrawSpectrumPreview(t, db, 1);
  // x0 = 600, x1 = 5400, foot and axis at 0.15 H = 600, y1 = 3600.
  ExpectSegments(LinesOf(t, kPreviewAxisColour), Axes(600, 5400, 600, 3600, 600));
  // sy = 3000 / 200 / 1.25 = 12, sx = 4800 / 1000 / 1.05 = 4.5714286.
  const double sx = 4800.0 / 1000 / 1.05;
  ASSERT_EQ(t.points().size(), 1u);
  EXPECT_NEAR(t.points()[0].x, 600, 1e-9);
  EXPECT_NEAR(t.points()[0].y, 3000, 0.01);
  EXPECT_EQ(t.points()[0].color, kPreviewCurveColour);
  const std::vector<draw::LineOp> bars = LinesOf(t, kPreviewCurveColour);
  // Three strokes a level: the step up from the axis, the bar's top, and the drop back to the
  // axis. The second bar starts where the first ends, at 600 + 250 * sx = 1742.86, and ends at
  // 5171.43, short of x1 = 5400.
  ASSERT_EQ(bars.size(), 6u);
  // The first level equals the largest range: its bar starts without a step at x0.
  ExpectSegments(bars, {{600, 3000, 600, 3000},
                        {600, 3000, 600 + 250 * sx, 3000},
                        {600 + 250 * sx, 3000, 600 + 250 * sx, 600},
                        {600 + 250 * sx, 600, 600 + 250 * sx, 1800},
                        {600 + 250 * sx, 1800, 600 + 1000 * sx, 1800},
                        {600 + 1000 * sx, 1800, 600 + 1000 * sx, 600}});
}

TEST(SpectrumPreview, WithoutRangeOrVolumeDrawsTheAxesOnly) {
  LoadingDatabase db;
  db.levelCount[3] = 1;
  db.levelValue[3][1] = 100;
  db.levelCycles[3][1] = 10;
  db.maxRange[3] = 100;  // volume 0
  draw::RecordingTarget t;
  DrawSpectrumPreview(t, db, 3);
  // The eight strokes are the full pair of axes. The level is filled in, yet no bar may appear,
  // since the width scale divides by the volume.
  EXPECT_EQ(LinesOf(t, kPreviewAxisColour).size(), 8u);
  EXPECT_TRUE(LinesOf(t, kPreviewCurveColour).empty());
}

TEST(HistoryPreview, LargestValueAtPointEightyOneOfTheHeight) {
  LoadingDatabase db;
  db.historyPoints[2] = 5;
  db.historyMax[2] = 100;
  db.historyMin[2] = -50;
  StressHistory h;
  // The five points are values[1] to values[5]; the zeros at both ends are not points of the
  // curve.
  h.values = {0, 100, -50, 80, -20, 60, 0};
  h.pointCount = 5;
  draw::RecordingTarget t;
  DrawHistoryPreview(t, db, h, 2);
  // sy = 4000 / 150 / 1.6 = 16.667; z = 0.81 H - 100 sy = 1573.33; x0 = 600, x1 = 5700,
  // sx = 5100 / 4 / 1.05 = 1214.29 (81 pixels: a polyline).
  const double sy = 4000.0 / 150 / 1.6, z = 3240 - 100 * sy, sx = 5100.0 / 4 / 1.05;
  ExpectSegments(LinesOf(t, kPreviewAxisColour), Axes(600, 5700, 580, 3600, z));
  // The first point, 100, is set as a dot at z + 100 * sy = 3240, and the four strokes then join
  // the five points. For example, -50 lies at 1573.33 - 833.33 = 740.
  ASSERT_EQ(t.points().size(), 1u);
  EXPECT_NEAR(t.points()[0].y, 3240, 0.01);
  ExpectSegments(LinesOf(t, kPreviewCurveColour),
                 {{600, 3240, 600 + sx, z - 50 * sy},
                  {600 + sx, z - 50 * sy, 600 + 2 * sx, z + 80 * sy},
                  {600 + 2 * sx, z + 80 * sy, 600 + 3 * sx, z - 20 * sy},
                  {600 + 3 * sx, z - 20 * sy, 600 + 4 * sx, z + 60 * sy}});
}

TEST(HistoryPreview, NonNegativeHistoryPutsTheZeroLineBelowByHOverOnePointSix) {
  LoadingDatabase db;
  db.historyPoints[1] = 3;
  db.historyMax[1] = 100;
  // The minimum is above zero, so the scale runs from zero: sy = 4000 / 100 / 1.6 = 25. Scaling by
  // the span of 90 would give 27.78 and put the zero line near 462.
  db.historyMin[1] = 10;
  StressHistory h;
  h.values = {0, 10, 100, 50, 0};
  draw::RecordingTarget t;
  DrawHistoryPreview(t, db, h, 1);
  // 0.81 H - H / 1.6 = 3240 - 2500 = 740.
  EXPECT_NEAR(LinesOf(t, kPreviewAxisColour)[4].y1, 740, 0.01);
  const std::vector<draw::LineOp> curve = LinesOf(t, kPreviewCurveColour);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_NEAR(curve[0].y2, 3240, 0.01);
}

// Unlike a distribution with Q = 0, which still clears the picture, this case must record no
// operation at all.
TEST(HistoryPreview, RecordWithoutHistoryLeavesThePictureUntouched) {
  LoadingDatabase db;
  StressHistory h;
  draw::RecordingTarget t;
  DrawHistoryPreview(t, db, h, 4);
  EXPECT_TRUE(t.ops().empty());
}

TEST(HistoryPreview, DenseHistoryDrawsOneStrokePerPixelColumn) {
  // 1000 points: sx = 5100 / 999 / 1.05 = 4.862 twips = 0.324 pixel, so m = 3 points share a
  // column; columns c = 0, 3, ..., 996 (333 strokes), the first one spacing left of x0.
  LoadingDatabase db;
  db.historyPoints[1] = 1000;
  db.historyMax[1] = 1000;
  db.historyMin[1] = 1;
  StressHistory h;
  // Entries 0 and 1001 stay zero around the points 1 to 1000; the first column takes in entry 0.
  h.values.assign(1002, 0.0f);
  for (int i = 1; i <= 1000; ++i) h.values[i] = static_cast<float>(i);
  draw::RecordingTarget t;
  DrawHistoryPreview(t, db, h, 1);
  const std::vector<draw::LineOp> curve = LinesOf(t, kPreviewCurveColour);
  ASSERT_EQ(curve.size(), 333u);
  // Here sy = 2.5 and z = 740. A stroke runs from the smallest to the largest value of its column,
  // so the first goes from 740 to 747.5 and the last ends at 3237.5. Neighbouring columns share an
  // entry, such as values[3].
  const double sx = 5100.0 / 999 / 1.05, sy = 4000.0 / 1000 / 1.6, z = 3240 - 1000 * sy;
  // Column 0 takes values[0..3] = 0, 1, 2, 3.
  EXPECT_NEAR(curve[0].x1, 600 - sx, 0.01);
  EXPECT_NEAR(curve[0].y1, z, 0.01);
  EXPECT_NEAR(curve[0].y2, z + 3 * sy, 0.01);
  // The last column starts at 996 and takes 996..999.
  EXPECT_NEAR(curve[332].x1, 600 + 995 * sx, 0.01);
  EXPECT_NEAR(curve[332].y2, z + 999 * sy, 0.01);
}

TEST(DistributionPreview, FlatBetaIsAFlatLineReachedFromTheOrigin) {
  LoadingDatabase db;
  db.distributionKind[1] = 0;
  db.distributionR[1] = 1;
  db.distributionQ[1] = 1;
  draw::RecordingTarget t;
  DrawDistributionPreview(t, db, 1);
  ExpectSegments(LinesOf(t, kPreviewAxisColour), Axes(600, 5400, 600, 3600, 600));
  ASSERT_EQ(t.points().size(), 1u);
  // The starting dot has the target's own fore colour, not the curve colour, so it is checked
  // apart from the strokes.
  EXPECT_EQ(t.points()[0].color, t.ForeColor());
  EXPECT_NEAR(t.points()[0].x, 600, 1e-9);
  EXPECT_NEAR(t.points()[0].y, 600, 1e-9);
  const std::vector<draw::LineOp> curve = LinesOf(t, kPreviewCurveColour);
  // x = 0.005, 0.010, ..., 0.995: 199 values.
  ASSERT_EQ(curve.size(), 199u);
  // A density of 1 throughout is its own peak, and the peak is drawn H / 1.65 above the axis: 600
  // + 2424.24 = 3024.24. The first stroke climbs there from the origin, so 199 values give 199
  // strokes.
  const double top = 600 + kH / 1.65, sx = 4800 / 1.05;
  ExpectSegments(curve, {{600, 600, 600 + 0.005 * sx, top}});
  for (const draw::LineOp& l : curve) EXPECT_NEAR(l.y2, top, 0.01);
  EXPECT_NEAR(curve.back().x2, 600 + 0.995 * sx, 0.05);
}

TEST(DistributionPreview, QZeroLeavesThePictureClearedWithoutAxes) {
  LoadingDatabase db;
  db.distributionR[1] = 2;
  draw::RecordingTarget t;
  DrawDistributionPreview(t, db, 1);
  EXPECT_EQ(t.clears().size(), 1u);
  EXPECT_TRUE(t.lines().empty());
}

TEST(DistributionPreview, WeibullPeakReachesTheTopOfTheScale) {
  LoadingDatabase db;
  db.distributionKind[1] = -1;
  db.distributionR[1] = 0.5f;
  db.distributionQ[1] = 2;
  draw::RecordingTarget t;
  DrawDistributionPreview(t, db, 1);
  // Starting from zero makes the check fail if no curve stroke was drawn.
  double highest = 0;
  for (const draw::LineOp& l : LinesOf(t, kPreviewCurveColour)) highest = std::max(highest, l.y2);
  EXPECT_NEAR(highest, 600 + kH / 1.65, 0.01);
}

TEST(PreviewDensity, MatchesTheClosedForms) {
  const struct {
    // The type selects the density and with it the meaning of r and q: for the log-normal case r
    // is the logarithm of the median, ln 0.5 = -0.693147, and q is s. The Beta value carries no
    // normalising constant: 0.5 * 0.25 = 0.125, where the normalised density would be 12 times
    // that.
    int type;
    float r, q, x, expected;
    const char* source;
  } cases[] = {
      {0, 2, 3, 0.5f, 0.125f, "Beta: 0.5 * 0.25"},
      {0, 1, 1, 0.3f, 1.0f, "Beta R = Q = 1 is flat"},
      // Weibull mode at R / sqrt(2): 2 x / R^2 exp(-1/2) = 8 * 0.353553 * 0.606531
      {-1, 0.5f, 2, 0.35355339f, 1.7155277f, "Weibull, Q = 2"},
      // Log-normal median 0.5, s = 0.5: 1 / (0.5 * 0.5 * sqrt(2 pi))
      {-2, -0.69314718f, 0.5f, 0.5f, 1.5957691f, "log-normal at its median"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR(PreviewDensity(c.type, c.r, c.q, c.x), c.expected, 1e-5);
  }
}

}  // namespace
}  // namespace common::loadingdb
