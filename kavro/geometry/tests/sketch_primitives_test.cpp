// Arrowheads, stemmed arrows and arc rows, checked line by line on the recording target.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kavro/geometry/arrows.h"
#include "kavro/geometry/sketch_primitives.h"
#include "platform/draw/recording_target.h"

namespace kavro::geometry {
namespace {

using platform::draw::CircleOp;
using platform::draw::Color;
using platform::draw::DrawStyle;
using platform::draw::DrawTarget;
using platform::draw::FillStyle;
using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;

// One expected line in user units. The direction counts: swapped ends fail the comparison even
// though the line would look the same.
struct Segment {
  double x1, y1, x2, y2;
};

void ExpectSegments(const std::vector<LineOp>& lines, const std::vector<Segment>& expected,
                    Color colour) {
  // The size check has to come first, since the loop indexes expected by the count of lines. An
  // ASSERT inside a helper leaves only the helper, so the caller's later checks still run.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i + 1);
    EXPECT_DOUBLE_EQ(lines[i].x1, expected[i].x1);
    EXPECT_DOUBLE_EQ(lines[i].y1, expected[i].y1);
    EXPECT_DOUBLE_EQ(lines[i].x2, expected[i].x2);
    EXPECT_DOUBLE_EQ(lines[i].y2, expected[i].y2);
    EXPECT_EQ(lines[i].color, colour);
    EXPECT_EQ(lines[i].kind, LineKind::Segment);
  }
}

RecordingTarget YUpPicture() {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4500, 15);
  // x runs from 0 to 100 and y from 100 at the top edge to 0 at the bottom, so larger y is higher
  // on the picture.
  t.Scale(0, 100, 100, 0);
  return t;
}

using ArrowHead = void (*)(DrawTarget&, float, float, Color, float);

// For size s a sideways head has its base 3s behind the tip and reaches s/2 to each side: tip (10,
// 20) with s = 2 gives the base from (4, 19) to (4, 21). The triangle is closed by three lines,
// and size 0 still draws them, each of zero length.
TEST(ArrowHeads, DrawTheTriangleFromTheTipAndEndOnIt) {
  struct Case {
    const char* name;
    ArrowHead draw;
    float x, y, size;
    std::vector<Segment> lines;
  };
  const Case cases[] = {
      {"right", DrawArrowRight, 10, 20, 2, {{10, 20, 4, 19}, {4, 19, 4, 21}, {4, 21, 10, 20}}},
      {"left", DrawArrowLeft, 10, 20, 2, {{10, 20, 16, 19}, {16, 19, 16, 21}, {16, 21, 10, 20}}},
      // vertical heads: half as long (1.5s) and twice as wide (2s)
      {"up", DrawArrowUp, 10, 20, 2, {{10, 20, 8, 23}, {8, 23, 12, 23}, {12, 23, 10, 20}}},
      {"down", DrawArrowDown, 10, 20, 2, {{10, 20, 8, 17}, {8, 17, 12, 17}, {12, 17, 10, 20}}},
      {"odd size", DrawArrowRight, -1, 0.5f, 3,
       {{-1, 0.5, -10, -1}, {-10, -1, -10, 2}, {-10, 2, -1, 0.5}}},
      {"size 0", DrawArrowRight, 10, 20, 0,
       {{10, 20, 10, 20}, {10, 20, 10, 20}, {10, 20, 10, 20}}},
      {"size 0 down", DrawArrowDown, 10, 20, 0,
       {{10, 20, 10, 20}, {10, 20, 10, 20}, {10, 20, 10, 20}}},
      // a negative size mirrors the head: base at larger x, pointing to smaller x
      {"right, size -1", DrawArrowRight, 10, 20, -1,
       {{10, 20, 13, 20.5}, {13, 20.5, 13, 19.5}, {13, 19.5, 10, 20}}},
      {"up, size -1", DrawArrowUp, 10, 20, -1,
       {{10, 20, 11, 18.5}, {11, 18.5, 9, 18.5}, {9, 18.5, 10, 20}}},
  };
  const Color colour = Rgb(255, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = YUpPicture();
    // The current point is parked away from the tip, so a head that started from it instead of
    // from the given coordinates would fail.
    t.MoveTo(-50, -50);
    c.draw(t, c.x, c.y, colour, c.size);
    ExpectSegments(t.lines(), c.lines, colour);
    EXPECT_EQ(t.ops().size(), 3u);  // nothing but the three lines
    // The closing line ends on the tip and leaves the current point there, so drawing that
    // continues from it starts at the tip.
    EXPECT_DOUBLE_EQ(t.CurrentX(), c.x);
    EXPECT_DOUBLE_EQ(t.CurrentY(), c.y);
  }
}

TEST(ArrowHeads, DrawWithThePenInForceAndChangeNothing) {
  RecordingTarget t = YUpPicture();
  t.SetDrawWidth(3);
  t.SetDrawStyle(DrawStyle::Dash);
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(Rgb(0, 255, 0));
  t.SetForeColor(Rgb(0, 0, 255));
  // The colour passed here differs from both the fore colour and the fill colour, so a line drawn
  // in either of those would be caught.
  DrawArrowLeft(t, 50, 50, Rgb(255, 0, 0), 4);
  for (const LineOp& line : t.lines()) {
    EXPECT_EQ(line.pen.drawWidth, 3);
    EXPECT_EQ(line.pen.drawStyle, DrawStyle::Dash);
    EXPECT_EQ(line.color, Rgb(255, 0, 0));  // the given colour, not the fore colour
  }
  EXPECT_EQ(t.DrawWidth(), 3);
  EXPECT_EQ(t.GetDrawStyle(), DrawStyle::Dash);
  EXPECT_EQ(t.GetFillStyle(), FillStyle::Solid);
  EXPECT_EQ(t.ForeColor(), Rgb(0, 0, 255));
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 100);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -100);
}

// The stem is 5 units long and the head reaches 2 units back from the tip and 1 to each side. From
// (10, 20) the up arrow goes to y = 15, with its head base from (9, 17) to (11, 17).
TEST(StemmedArrows, DrawAFiveUnitArrowInFourLines) {
  using StemArrow = void (*)(DrawTarget&, Color, double, double);
  struct Case {
    const char* name;
    StemArrow draw;
    double x, y;
    std::vector<Segment> lines;
    double tipY;
  };
  const Case cases[] = {
      {"up", DrawArrowWithStemUp, 10, 20,
       {{10, 20, 10, 15}, {10, 15, 9, 17}, {9, 17, 11, 17}, {11, 17, 10, 15}}, 15},
      {"down", DrawArrowWithStemDown, 10, 20,
       {{10, 20, 10, 25}, {10, 25, 9, 23}, {9, 23, 11, 23}, {11, 23, 10, 25}}, 25},
      {"down from below the origin", DrawArrowWithStemDown, -0.5, -7,
       {{-0.5, -7, -0.5, -2}, {-0.5, -2, -1.5, -4}, {-1.5, -4, 0.5, -4}, {0.5, -4, -0.5, -2}},
       -2},
  };
  const Color colour = Rgb(0, 128, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = YUpPicture();
    c.draw(t, colour, c.x, c.y);
    ExpectSegments(t.lines(), c.lines, colour);
    EXPECT_EQ(t.ops().size(), 4u);
    EXPECT_DOUBLE_EQ(t.CurrentX(), c.x);
    EXPECT_DOUBLE_EQ(t.CurrentY(), c.tipY);
  }
}

// Centres run from y0 in steps of 2 while they do not pass y1: from 3 to 8 they are 3, 5 and 7,
// because 9 lies beyond the bound.
TEST(ArcRows, ColumnStepsByTwoUpToTheLastValueIncluded) {
  struct Case {
    const char* name;
    double y0, y1;
    std::vector<double> centres;
  };
  const Case cases[] = {
      {"y0 = y1: one arc", 3, 3, {3}},
      {"y1 - y0 = 5: three arcs", 3, 8, {3, 5, 7}},
      {"y1 - y0 = 4: the last one on y1", -2, 2, {-2, 0, 2}},
      {"y0 > y1: none", 3, 2.9, {}},
      // 4 - 1e-8 is 4 in single precision, so the arc at 4 is drawn
      {"bound taken in single precision", 0, 3.99999999, {0, 2, 4}},
  };
  const Color colour = Rgb(128, 128, 128);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = YUpPicture();
    DrawArcColumn(t, 7, c.y0, c.y1, 1.5, colour);
    // Counting all operations as well as the circles shows that an empty range draws nothing at
    // all and that no stray line comes with the arcs.
    EXPECT_EQ(t.ops().size(), c.centres.size());
    const std::vector<CircleOp> arcs = t.circles();
    ASSERT_EQ(arcs.size(), c.centres.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(arcs[i].x, 7);
      EXPECT_DOUBLE_EQ(arcs[i].y, c.centres[i]);
      EXPECT_DOUBLE_EQ(arcs[i].radius, 1.5);
      EXPECT_EQ(arcs[i].color, colour);
      // The angles are optional values, so both must be present before they are dereferenced
      // below.
      ASSERT_TRUE(arcs[i].start && arcs[i].end);
      EXPECT_DOUBLE_EQ(*arcs[i].start, 4.3);
      EXPECT_DOUBLE_EQ(*arcs[i].end, 5.1);
      EXPECT_DOUBLE_EQ(arcs[i].aspect, 1.05);
    }
  }
}

// The row moves along x in steps of 5 at a fixed y. An upper end of 10 keeps the arc at 10, while
// 9.9 stops after 5, and a reversed range draws none.
TEST(ArcRows, RowStepsByFiveUpToTheLastValueIncluded) {
  struct Case {
    const char* name;
    double x0, x1;
    std::vector<double> centres;
  };
  const Case cases[] = {
      {"x0 = x1: one arc", 4, 4, {4}},
      {"to 10 included", 0, 10, {0, 5, 10}},
      {"to 9.9", 0, 9.9, {0, 5}},
      {"x1 < x0: none", 10, 0, {}},
  };
  const Color colour = Rgb(0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = YUpPicture();
    DrawArcRow(t, c.x0, c.x1, 12, 2.5, colour);
    EXPECT_EQ(t.ops().size(), c.centres.size());
    const std::vector<CircleOp> arcs = t.circles();
    ASSERT_EQ(arcs.size(), c.centres.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(arcs[i].x, c.centres[i]);
      EXPECT_DOUBLE_EQ(arcs[i].y, 12);
      EXPECT_DOUBLE_EQ(arcs[i].radius, 2.5);
      ASSERT_TRUE(arcs[i].start && arcs[i].end);
      EXPECT_DOUBLE_EQ(*arcs[i].start, 2.2);
      EXPECT_DOUBLE_EQ(*arcs[i].end, 4.1);
      EXPECT_DOUBLE_EQ(arcs[i].aspect, 1.0);
    }
  }
}

TEST(ArcRows, AStepLostInSinglePrecisionEndsTheRow) {
  // At 1e9 one single-precision step is 64, so adding 2 changes nothing: one arc, no hang.
  RecordingTarget t = YUpPicture();
  // The bound lies far above the start, so only noticing that the position no longer moves can end
  // the loop.
  DrawArcColumn(t, 0, 1e9, 2e9, 1, 0);
  EXPECT_EQ(t.circles().size(), 1u);
}

// The same calls on a picture and on a printer page, each in its own scale: the same figure
// in user units, of a different size on the device.
TEST(SketchPrimitives, DrawTheSameFigureInEachTargetsOwnScale) {
  RecordingTarget picture(TargetKind::ScreenPicture, 6000, 4500, 15);  // 400 x 300 pixels
  picture.Scale(0, 100, 100, 0);                                        // 3 pixels a unit up
  RecordingTarget page(TargetKind::PrinterPage, 11520, 15120, 2.4);     // 4800 x 6300 dots
  page.Scale(0, 210, 160, 0);                                           // 30 dots a unit up

  // One function draws on both targets, so the order of calls is the same and operations can be
  // compared index by index.
  const std::function<void(DrawTarget&)> draw = [](DrawTarget& t) {
    DrawArrowRight(t, 40, 30, Rgb(255, 0, 0), 2);
    DrawArrowDown(t, 40, 30, Rgb(255, 0, 0), 2);
    DrawArrowWithStemUp(t, Rgb(0, 0, 255), 20, 50);
    DrawArcColumn(t, 60, 10, 14, 3, 0);
    DrawArcRow(t, 10, 20, 70, 4, 0);
  };
  draw(picture);
  draw(page);

  const std::vector<LineOp> a = picture.lines();
  const std::vector<LineOp> b = page.lines();
  // Three lines for each of the two heads and four for the stemmed arrow make 10.
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    // Compared exactly: lines are recorded in user units, which the scale of a target does not
    // alter.
    EXPECT_EQ(a[i].x1, b[i].x1);
    EXPECT_EQ(a[i].y1, b[i].y1);
    EXPECT_EQ(a[i].x2, b[i].x2);
    EXPECT_EQ(a[i].y2, b[i].y2);
    EXPECT_EQ(a[i].color, b[i].color);
  }
  const std::vector<CircleOp> ca = picture.circles();
  const std::vector<CircleOp> cb = page.circles();
  ASSERT_EQ(ca.size(), 6u);  // 3 arcs in the column (10, 12, 14), 3 in the row (10, 15, 20)
  ASSERT_EQ(cb.size(), ca.size());
  for (std::size_t i = 0; i < ca.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ca[i].x, cb[i].x);
    EXPECT_EQ(ca[i].y, cb[i].y);
    EXPECT_EQ(ca[i].radius, cb[i].radius);
  }

  // The stem (line 7, from y = 50 to 45) is five units: 15 pixels on the picture, 150 dots
  // on the page, and with y growing upwards the "up" arrow points down the surface.
  const LineOp& stem = a[6];
  // The stem runs towards smaller y, which is a larger device y, so the device differences below
  // are taken the other way round.
  EXPECT_DOUBLE_EQ(stem.y1 - stem.y2, 5);
  EXPECT_NEAR(picture.ToDeviceY(stem.y2) - picture.ToDeviceY(stem.y1), 15, 1e-9);
  // The page is 15120 / 2.4 = 6300 dots high for 210 units, so 30 dots a unit and 5 x 30 = 150 for
  // the stem.
  EXPECT_NEAR(page.ToDeviceY(stem.y2) - page.ToDeviceY(stem.y1), 150, 1e-9);
}

}  // namespace
}  // namespace kavro::geometry
