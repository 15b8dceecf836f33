// The Qt drawing targets: pixel placement under user scales, read-back, boxes, line styles,
// arcs, text placement and metrics, fonts, the screen picture, bitmap files and PDF pages.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include <numbers>
#include <ostream>
#include <string>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/fonts.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"

namespace platform::ui {
namespace {

using platform::draw::Color;
using platform::draw::DrawStyle;
using platform::draw::FillStyle;
using platform::draw::LineKind;
using platform::draw::Rgb;
using platform::draw::ScaleMode;
using platform::draw::TargetKind;

constexpr double kPi = std::numbers::pi;
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kWhite = platform::draw::kWhite;

Color PixelAt(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// --- Scale and pixel placement --------------------------------------------------------------

TEST(QtDrawTargetScale, YUpScaleWithOffsetPutsBoxesInTheCorners) {
  // 200 x 100 pixels; x from -10 to 30 (5 px per unit), y from 60 at the top down to -20 at
  // the bottom (1.25 px per unit).
  BitmapTarget t(200, 100);
  t.Scale(-10, 60, 30, -20);
  // Lower-left: x -10..-9 -> px 0..5; y -19.2 -> py (60+19.2)/80*100 = 99, y -18 -> 97.5 -> 97.
  t.Line(-10, -19.2, -9, -18, kRed, LineKind::FilledBox);
  // Upper-right: x 29..29.8 -> px 195..199; y 60..59.2 -> py 0..1.
  t.Line(29, 60, 29.8, 59.2, kBlue, LineKind::FilledBox);
  const QImage& im = t.Image();
  struct Probe {
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {0, 99, kRed},    {5, 97, kRed},    {0, 97, kRed},     {5, 99, kRed},
      {6, 97, kWhite},  {5, 96, kWhite},  {195, 0, kBlue},   {199, 1, kBlue},
      {194, 0, kWhite}, {199, 2, kWhite}, {100, 50, kWhite},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(PixelAt(im, p.x, p.y), p.expected) << "pixel " << p.x << "," << p.y;
  }
  // Point reads the same pixels through the user scale.
  EXPECT_EQ(t.Point(29.9, 59.9), static_cast<std::int64_t>(kBlue));   // pixel (199, 0)
  EXPECT_EQ(t.Point(-9.95, -19.9), static_cast<std::int64_t>(kRed));  // pixel (0, 99)
  EXPECT_EQ(t.Point(30.1, 0), -1);                                    // right of the surface
  EXPECT_EQ(t.Point(0, -20.1), -1);                                   // below the surface
}

TEST(QtDrawTargetScale, PointReadsColourInBgrOrder) {
  BitmapTarget t(40, 40);
  t.SetScaleMode(ScaleMode::Pixel);
  const Color orange = Rgb(200, 100, 30);  // R and B differ: &H1E64C8
  ASSERT_EQ(orange, 0x001E64C8u);
  t.Line(10, 10, 20, 20, orange, LineKind::FilledBox);
  EXPECT_EQ(t.Point(15, 15), 0x001E64C8);
  EXPECT_EQ(t.Point(25, 25), static_cast<std::int64_t>(kWhite));
  const QRgb raw = t.Image().pixel(15, 15);
  EXPECT_EQ(qRed(raw), 200);
  EXPECT_EQ(qGreen(raw), 100);
  EXPECT_EQ(qBlue(raw), 30);
}

TEST(QtDrawTargetScale, TwipScaleFollowsTheSurfaceAndPixelsAreFifteenTwips) {
  BitmapTarget t(120, 80);
  EXPECT_EQ(t.Kind(), TargetKind::Bitmap);
  EXPECT_DOUBLE_EQ(t.TwipsPerPixelX(), 15.0);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 1800.0);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), 1200.0);
  t.SetSizeTwips(3000, 1500);  // 200 x 100 pixels
  EXPECT_EQ(t.SurfaceWidthPixels(), 200);
  EXPECT_EQ(t.SurfaceHeightPixels(), 100);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 3000.0);
  // A user scale is kept across a resize.
  t.Scale(0, 10, 10, 0);
  t.SetSizePixels(50, 50);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -10.0);
}

// --- Boxes ----------------------------------------------------------------------------------

struct BoxCase {
  const char* name;
  int drawWidth;
  FillStyle fill;
  // pixels of the frame and of the inside and outside of the box (10,10)-(20,15)
  std::vector<std::pair<int, int>> frame, inside, outside;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class QtDrawTargetBox : public testing::TestWithParam<BoxCase> {};

TEST_P(QtDrawTargetBox, FramesCoverTheCornerPixels) {
  const BoxCase& c = GetParam();
  BitmapTarget t(40, 30);
  t.SetScaleMode(ScaleMode::Pixel);
  t.SetDrawWidth(c.drawWidth);
  t.SetFillStyle(c.fill);
  t.SetFillColor(kBlue);
  t.Line(10, 10, 20, 15, kRed, LineKind::Box);
  const Color insideColour = c.fill == FillStyle::Solid ? kBlue : kWhite;
  for (auto [x, y] : c.frame)
    EXPECT_EQ(t.Point(x, y), kRed) << c.name << " frame " << x << "," << y;
  for (auto [x, y] : c.inside) {
    EXPECT_EQ(t.Point(x, y), insideColour) << c.name << " inside " << x << "," << y;
  }
  for (auto [x, y] : c.outside) {
    EXPECT_EQ(t.Point(x, y), kWhite) << c.name << " outside " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtDrawTargetBox,
    testing::Values(BoxCase{"thin",
                            1,
                            FillStyle::Transparent,
                            {{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 12}},
                            {{11, 11}, {19, 14}, {15, 12}},
                            {{9, 10}, {21, 10}, {10, 9}, {10, 16}, {21, 16}}},
                    BoxCase{"thin filled",
                            1,
                            FillStyle::Solid,
                            {{10, 10}, {20, 10}, {10, 15}, {20, 15}},
                            {{11, 11}, {19, 14}},
                            {{9, 9}, {21, 16}}},
                    // Three pixels wide, centred on the edges: 9..11 and 19..21 across, 9..11
                    // and 14..16 down.
                    BoxCase{"wide",
                            3,
                            FillStyle::Transparent,
                            {{9, 9}, {11, 11}, {21, 16}, {19, 14}, {15, 9}, {9, 13}},
                            {{12, 12}, {18, 13}},
                            {{8, 9}, {22, 16}, {9, 17}, {15, 8}}}),
    [](const testing::TestParamInfo<BoxCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

TEST(QtDrawTargetBoxFill, FilledBoxUsesTheLineColourWhateverTheFillStyle) {
  BitmapTarget t(30, 30);
  t.SetScaleMode(ScaleMode::Pixel);
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(kBlue);
  t.Line(20, 20, 5, 5, kRed, LineKind::FilledBox);  // corners given in either order
  for (auto [x, y] : {std::pair{5, 5}, {20, 20}, {12, 12}, {5, 20}}) {
    EXPECT_EQ(t.Point(x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(t.Point(21, 20), kWhite);
  EXPECT_EQ(t.Point(4, 5), kWhite);
}

// --- Lines, points ----------------------------------------------------------------------------

int LitOnRow(const BitmapTarget& t, int y, int x0, int x1) {
  int lit = 0;
  for (int x = x0; x <= x1; ++x) {
    if (PixelAt(t.Image(), x, y) != kWhite) ++lit;
  }
  return lit;
}

TEST(QtDrawTargetLine, SegmentLightsBothEndPixelsAndNothingBeyond) {
  BitmapTarget t(80, 40);
  t.SetScaleMode(ScaleMode::Pixel);
  t.Line(10, 20, 60, 20, kRed);
  EXPECT_EQ(LitOnRow(t, 20, 0, 79), 51);
  EXPECT_EQ(t.Point(10, 20), kRed);
  EXPECT_EQ(t.Point(60, 20), kRed);
  EXPECT_EQ(t.CurrentX(), 60);
  // Continued from the current point.
  t.LineTo(60, 30, kBlue);
  EXPECT_EQ(t.Point(60, 30), kBlue);
  EXPECT_EQ(t.Point(60, 31), kWhite);
}

// A path of LineTo's maps each point once and takes it as the start of the next segment; the
// start must follow a scale or a surface that changed in between, and a path drawn point by
// point must light what its segments drawn one by one, in any order, light.
TEST(QtDrawTargetLine, APathLightsWhatItsSegmentsLightAndFollowsANewScale) {
  const std::vector<std::pair<double, double>> path{
      {1.0, 1.0}, {7.3, 2.9}, {7.4, 3.0}, {7.45, 2.98}, {12.0, 9.5}, {3.0, 18.2}, {18.9, 18.9}};
  BitmapTarget drawn(100, 100), reference(100, 100);
  for (BitmapTarget* t : {&drawn, &reference}) t->Scale(0, 20, 20, 0);  // 5 pixels a unit, y up
  drawn.MoveTo(path[0].first, path[0].second);
  for (std::size_t i = 1; i < path.size(); ++i) drawn.LineTo(path[i].first, path[i].second, kRed);
  for (std::size_t i = path.size() - 1; i > 0; --i) {
    reference.Line(path[i].first, path[i].second, path[i - 1].first, path[i - 1].second, kRed);
  }
  EXPECT_EQ(drawn.Image(), reference.Image());
  // (7.4, 3.0) to (7.45, 2.98) stays within pixel (37, 85): a dot, lit.
  EXPECT_EQ(PixelAt(drawn.Image(), 37, 85), kRed);

  // The scale changes between two segments of the path: the next one starts at the current
  // point as the new scale places it, (18.9, 18.9) at pixel (47, 52) rather than (94, 5).
  drawn.Scale(0, 40, 40, 0);
  drawn.LineTo(18.9, 30.0, kBlue);
  EXPECT_EQ(PixelAt(drawn.Image(), 47, 52), kBlue);
  EXPECT_EQ(PixelAt(drawn.Image(), 47, 25), kBlue);
  EXPECT_EQ(PixelAt(drawn.Image(), 94, 5), kRed);
}

// A bitmap that keeps the bounding rectangle of what it was told changed.
class ChangeBoundingBitmap : public BitmapTarget {
 public:
  using BitmapTarget::BitmapTarget;
  QRect changed;

 protected:
  void ImageChanged(const QRect& rect) override { changed |= rect; }
};

// PathTo draws the segments of a path in one call: the picture, the current point and the
// part of the picture reported changed must be those of the same points drawn by LineTo.
TEST(QtDrawTargetLine, APathInOneCallDrawsWhatItsLineTosDraw) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    DrawStyle style;
    int width;
    std::vector<double> xs, ys;
  };
  // 5 pixels a unit on a 100 x 80 picture, y up: x from 0 to 20, y from 0 to 16.
  const std::vector<Case> cases{
      {"inside", DrawStyle::Solid, 1, {7.3, 7.4, 7.45, 12.0, 3.0, 18.9},
       {2.9, 3.0, 2.98, 9.5, 15.2, 15.9}},
      // Leaves the picture twice (one end beyond the right edge, then a point below it), and
      // passes a point that is not a number: those segments go through the painter.
      {"leaving", DrawStyle::Solid, 1, {9.0, 25.0, 14.0, 16.0, nan, 4.0, 6.0},
       {4.0, 8.0, 11.0, -3.0, 5.0, 6.0, 14.0}},
      {"dotted", DrawStyle::Dot, 1, {9.0, 15.0, 2.0}, {4.0, 12.0, 13.0}},
      {"wide", DrawStyle::Solid, 3, {9.0, 15.0, 2.0}, {4.0, 12.0, 13.0}},
  };
  for (const Case& c : cases) {
    ChangeBoundingBitmap path(100, 80), reference(100, 80);
    for (ChangeBoundingBitmap* t : {&path, &reference}) {
      t->Scale(0, 16, 20, 0);
      t->SetDrawStyle(c.style);
      t->SetDrawWidth(c.width);
      t->MoveTo(1.0, 1.0);
      t->changed = QRect();
    }
    path.PathTo(c.xs, c.ys, kRed);
    for (std::size_t i = 0; i < c.xs.size(); ++i) reference.LineTo(c.xs[i], c.ys[i], kRed);
    EXPECT_EQ(path.changed, reference.changed) << c.name;
    EXPECT_FALSE(path.changed.isEmpty()) << c.name;
    EXPECT_EQ(path.CurrentX(), c.xs.back()) << c.name;
    EXPECT_EQ(path.CurrentY(), c.ys.back()) << c.name;
    // A LineTo after the path starts where the path ended.
    for (ChangeBoundingBitmap* t : {&path, &reference}) t->LineTo(19.0, 1.0, kBlue);
    EXPECT_EQ(path.Image(), reference.Image()) << c.name;
  }
  // Worked out from the scale: (7.4, 3.0) to (7.45, 2.98) stays in pixel (37, 65), which is lit;
  // the path starts at (1, 1), pixel (5, 75).
  ChangeBoundingBitmap t(100, 80);
  t.Scale(0, 16, 20, 0);
  t.MoveTo(1.0, 1.0);
  t.PathTo(cases[0].xs, cases[0].ys, kRed);
  EXPECT_EQ(PixelAt(t.Image(), 37, 65), kRed);
  EXPECT_EQ(PixelAt(t.Image(), 5, 75), kRed);
  // The last point, (18.9, 15.9), is pixel (94, 0); the changed part reaches 2 pixels around.
  EXPECT_EQ(PixelAt(t.Image(), 94, 0), kRed);
  EXPECT_EQ(t.changed.right(), 96);
  EXPECT_EQ(t.changed.top(), 0);
}

struct StyleCase {
  DrawStyle style;
  const char* name;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class QtDrawTargetLineStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(QtDrawTargetLineStyle, BrokenStylesLeaveGapsInThinLinesOnly) {
  BitmapTarget t(80, 40);
  t.SetScaleMode(ScaleMode::Pixel);
  t.SetDrawStyle(GetParam().style);
  t.Line(10, 10, 60, 10, kRed);
  const int thin = LitOnRow(t, 10, 10, 60);
  EXPECT_GT(thin, 5) << GetParam().name;
  EXPECT_LT(thin, 45) << GetParam().name;  // a solid line lights all 51
  // Two pixels wide the line is solid, as on the original platform.
  t.SetDrawWidth(2);
  t.Line(10, 30, 60, 30, kRed);
  EXPECT_EQ(LitOnRow(t, 30, 12, 58), 47) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Styles, QtDrawTargetLineStyle,
                         testing::Values(StyleCase{DrawStyle::Dash, "dash"},
                                         StyleCase{DrawStyle::Dot, "dot"},
                                         StyleCase{DrawStyle::DashDot, "dashdot"},
                                         StyleCase{DrawStyle::DashDotDot, "dashdotdot"}),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(QtDrawTargetLine, DotIsDrawWidthPixelsWideAndTransparentDrawsNothing) {
  BitmapTarget t(40, 40);
  t.SetScaleMode(ScaleMode::Pixel);
  t.PSet(5, 5, kRed);
  EXPECT_EQ(t.Point(5, 5), kRed);
  EXPECT_EQ(LitOnRow(t, 5, 0, 39), 1);
  t.SetDrawWidth(3);
  t.PSet(20, 20, kBlue);  // pixels 19..21 in both directions
  EXPECT_EQ(t.Point(19, 19), kBlue);
  EXPECT_EQ(t.Point(21, 21), kBlue);
  EXPECT_EQ(LitOnRow(t, 20, 0, 39), 3);
  EXPECT_EQ(t.Point(22, 20), kWhite);
  t.SetDrawWidth(1);
  t.SetDrawStyle(DrawStyle::Transparent);
  t.Line(0, 30, 39, 30, kRed);
  EXPECT_EQ(LitOnRow(t, 30, 0, 39), 0);
}

// A dot one pixel wide lights the pixel its point falls in, and only that pixel, and reports
// that pixel changed; a point off the picture draws nothing, at either edge.
TEST(QtDrawTargetLine, OnePixelDotsLightTheirPixelOnly) {
  struct Dot {
    double x, y;
    int px, py;  // -1: off the picture
  };
  // 2 pixels a unit on a 40 x 30 picture, y down.
  const std::vector<Dot> dots{{0.0, 0.0, 0, 0},      {19.99, 14.99, 39, 29}, {7.3, 4.6, 14, 9},
                              {20.0, 5.0, -1, -1},   {-0.1, 5.0, -1, -1},    {5.0, 15.0, -1, -1}};
  ChangeBoundingBitmap t(40, 30);
  t.Scale(0, 0, 20, 15);
  int lit = 0;
  for (const Dot& d : dots) {
    t.changed = QRect();
    t.PSet(d.x, d.y, kRed);
    if (d.px < 0) {
      EXPECT_TRUE(t.changed.isNull()) << d.x << "," << d.y;
      continue;
    }
    ++lit;
    EXPECT_EQ(t.changed, QRect(d.px, d.py, 1, 1)) << d.x << "," << d.y;
    EXPECT_EQ(PixelAt(t.Image(), d.px, d.py), kRed) << d.x << "," << d.y;
  }
  int red = 0;
  for (int y = 0; y < 30; ++y) red += LitOnRow(t, y, 0, 39);
  EXPECT_EQ(red, lit);
  // The current point moves to the dot, and a line from it starts there.
  t.SetScaleMode(ScaleMode::Pixel);
  t.PSet(30, 20, kBlue);
  t.LineTo(30, 25, kBlue);
  EXPECT_EQ(PixelAt(t.Image(), 30, 20), kBlue);
  EXPECT_EQ(PixelAt(t.Image(), 30, 25), kBlue);
}

// --- Circles and arcs -------------------------------------------------------------------------

// Lit pixels of a 100 x 100 picture in each quadrant around (50, 50) as seen on the surface,
// the centre row and column left out: upper-right, upper-left, lower-left, lower-right.
std::array<int, 4> LitQuadrants(const QImage& im) {
  std::array<int, 4> n{};
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) {
      if (x == 50 || y == 50 || FromQRgb(im.pixel(x, y)) == kWhite) continue;
      const bool right = x > 50, up = y < 50;
      n[up ? (right ? 0 : 1) : (right ? 3 : 2)]++;
    }
  }
  return n;
}

struct ArcCase {
  const char* name;
  double x1, y1, x2, y2;  // scale: centre (50, 50) lands on pixel (50, 50), 1 unit = 1 px
  double start, end;
  std::array<bool, 4> lit;  // UR, UL, LL, LR
};
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class QtDrawTargetArc : public testing::TestWithParam<ArcCase> {};

TEST_P(QtDrawTargetArc, AnglesRunCounterClockwiseAsSeenOnTheSurface) {
  const ArcCase& c = GetParam();
  BitmapTarget t(100, 100);
  t.Scale(c.x1, c.y1, c.x2, c.y2);
  t.Circle(50.5, 50.5, 20, kRed, c.start, c.end);
  const std::array<int, 4> n = LitQuadrants(t.Image());
  const char* names[] = {"upper-right", "upper-left", "lower-left", "lower-right"};
  for (int q = 0; q < 4; ++q) {
    if (c.lit[q]) {
      EXPECT_GT(n[q], 3) << c.name << ": " << names[q];
    } else {
      EXPECT_EQ(n[q], 0) << c.name << ": " << names[q];
    }
  }
}

// Every scale puts the centre (50.5, 50.5) on pixel (50, 50): (0,0)-(100,100) directly,
// (0,101)-(100,1) with y up and (101,0)-(1,100) with x growing leftwards map 50.5 to 50.5.
INSTANTIATE_TEST_SUITE_P(
    Arcs, QtDrawTargetArc,
    testing::Values(
        ArcCase{"first_quadrant_y_down", 0, 0, 100, 100, 0, kPi / 2, {true, false, false, false}},
        ArcCase{"first_quadrant_y_up", 0, 101, 100, 1, 0, kPi / 2, {true, false, false, false}},
        ArcCase{"first_quadrant_x_left", 101, 0, 1, 100, 0, kPi / 2, {true, false, false, false}},
        ArcCase{"second_quadrant", 0, 0, 100, 100, kPi / 2, kPi, {false, true, false, false}},
        ArcCase{
            "third_quadrant_y_up", 0, 101, 100, 1, kPi, 3 * kPi / 2, {false, false, true, false}},
        ArcCase{"wrapping_through_zero", 0, 0, 100, 100, 5.5, 0.7, {true, false, false, true}},
        // The short stretch around the bottom of a weld-bead arc (4.3 to 5.1 rad).
        ArcCase{"bottom_stretch", 0, 0, 100, 100, 4.3, 5.1, {false, false, true, true}}),
    [](const testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

TEST(QtDrawTargetCircle, RadiusIsInXUnitsAndAspectIsSeenOnTheSurface) {
  BitmapTarget t(100, 100);
  t.Scale(0, 0, 50, 100);           // 2 px per x unit, 1 px per y unit
  t.Circle(25.25, 50.5, 10, kRed);  // centre pixel (50, 50), radius 20 px both ways
  EXPECT_EQ(t.Image().pixel(70, 50), QColor(Qt::red).rgb());
  EXPECT_EQ(t.Image().pixel(30, 50), QColor(Qt::red).rgb());
  EXPECT_EQ(t.Image().pixel(50, 30), QColor(Qt::red).rgb());
  EXPECT_EQ(t.Image().pixel(50, 70), QColor(Qt::red).rgb());
  EXPECT_EQ(FromQRgb(t.Image().pixel(50, 25)), kWhite);

  struct AspectCase {
    double aspect;
    int rx, ry;  // pixels
  };
  for (const AspectCase& a : {AspectCase{0.5, 20, 10}, AspectCase{2.0, 10, 20}}) {
    BitmapTarget e(100, 100);
    e.SetScaleMode(ScaleMode::Pixel);
    e.Circle(50.5, 50.5, 20, kBlue, std::nullopt, std::nullopt, a.aspect);
    EXPECT_EQ(FromQRgb(e.Image().pixel(50 + a.rx, 50)), kBlue) << a.aspect;
    EXPECT_EQ(FromQRgb(e.Image().pixel(50, 50 - a.ry)), kBlue) << a.aspect;
    EXPECT_EQ(FromQRgb(e.Image().pixel(50 + a.rx + 1, 50)), kWhite) << a.aspect;
    EXPECT_EQ(FromQRgb(e.Image().pixel(50, 50 - a.ry - 1)), kWhite) << a.aspect;
  }
}

TEST(QtDrawTargetCircle, FillAndRadiusLines) {
  BitmapTarget t(100, 100);
  t.SetScaleMode(ScaleMode::Pixel);
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(kBlue);
  t.Circle(50.5, 50.5, 20, kRed);
  EXPECT_EQ(t.Point(50, 50), kBlue);
  EXPECT_EQ(t.Point(70, 50), kRed);
  EXPECT_EQ(t.CurrentX(), 50.5);

  // A negative start draws the radius to the start; an arc is not filled unless it is a
  // closed slice.
  BitmapTarget a(100, 100);
  a.SetScaleMode(ScaleMode::Pixel);
  a.SetFillStyle(FillStyle::Solid);
  a.SetFillColor(kBlue);
  a.Circle(50.5, 50.5, 20, kRed, -kPi / 2, kPi);  // from the top to the left
  EXPECT_EQ(a.Point(50, 40), kRed);               // radius line up to the start
  EXPECT_EQ(a.Point(40, 50), kWhite);             // no radius line to the end
  EXPECT_EQ(a.Point(43, 43), kWhite);             // not filled

  // Both bounds negative: a closed pie slice, filled.
  BitmapTarget p(100, 100);
  p.SetScaleMode(ScaleMode::Pixel);
  p.SetFillStyle(FillStyle::Solid);
  p.SetFillColor(kBlue);
  p.Circle(50.5, 50.5, 20, kRed, -0.5, -1.2);
  // Angle 0.85 rad, 10 px out: (50 + 10 cos 0.85, 50 - 10 sin 0.85) = (56.6, 42.5).
  EXPECT_EQ(p.Point(56, 42), kBlue);
  EXPECT_EQ(p.Point(44, 58), kWhite);  // opposite side
}

// --- Text -----------------------------------------------------------------------------------

TEST(QtDrawTargetText, PrintAdvancesByTheTextWidthAndHangsDownInAYUpScale) {
  BitmapTarget t(300, 100);
  t.Scale(0, 100, 300, 0);  // 1 px per unit, y up
  t.SetFontName("Arial");
  t.SetFontSize(12);  // 16 px em at 96 dpi
  const double width = t.TextWidth("Hello");
  const double height = t.TextHeight();
  EXPECT_GT(width, 20);
  EXPECT_LT(width, 60);
  EXPECT_GT(height, 14);
  EXPECT_LT(height, 24);
  t.MoveTo(10, 80);  // pixel row 20
  t.Print("Hello", false);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 10 + width);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 80);
  // Ink only below the print position (rows 20 .. 20 + height), none above it.
  int above = 0, below = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (FromQRgb(t.Image().pixel(x, y)) == kWhite) continue;
      if (y < 20) ++above;
      if (y >= 20 && y < 20 + height) ++below;
    }
  }
  EXPECT_EQ(above, 0);
  EXPECT_GT(below, 20);
  // Ending the line goes one text height further down the surface.
  t.Print("!");
  EXPECT_DOUBLE_EQ(t.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 80 - height);
}

TEST(QtDrawTargetText, OpaqueTextPaintsTheBackColourBehindIt) {
  BitmapTarget t(200, 60);
  t.SetScaleMode(ScaleMode::Pixel);
  t.Line(0, 0, 199, 59, kBlue, LineKind::FilledBox);
  t.SetBackColor(kRed);                               // clears the picture to red ...
  t.Line(0, 0, 199, 59, kBlue, LineKind::FilledBox);  // ... so paint it blue again
  t.SetFontTransparent(false);
  t.MoveTo(10, 10);
  t.Print("ii", false);  // narrow letters leave background inside the cell
  const int right = static_cast<int>(t.CurrentX()) - 1;
  EXPECT_EQ(t.Point(right, 10), kRed);  // top-right pixel of the text cell
  EXPECT_EQ(t.Point(right + 2, 10), kBlue);
}

TEST(QtDrawTargetText, SymbolLettersMeasureAsTheirGreekLetters) {
  BitmapTarget t(100, 100);
  t.SetFont({"Symbol", 10, false, false, false});
  const double symbolD = t.TextWidth("D");
  t.SetFont({"Arial", 10, false, false, false});
  EXPECT_DOUBLE_EQ(symbolD, t.TextWidth("Δ"));
  const double arialTheta = t.TextWidth("Θ");
  t.SetFontName("Symbol");
  EXPECT_DOUBLE_EQ(t.TextWidth("Q"), arialTheta);
}

// --- Fonts ----------------------------------------------------------------------------------

TEST(QtFonts, OriginalNamesMapToInstalledFamilies) {
  struct Row {
    const char* name;
    const char* family;
  };
  const Row rows[] = {
      {"Arial", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"Courier", "Liberation Mono"},
      {"Courier New", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"Symbol", "Liberation Sans"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MappedFontFamily(r.name).toStdString(), r.family) << r.name;
    // The family is really there (the build installs fonts-liberation2).
    const QFontInfo info(ToQFont({r.name, 10, false, false, false}, 96));
    EXPECT_EQ(info.family().toStdString(), r.family) << r.name;
  }
  EXPECT_EQ(MappedFontFamily("DejaVu Sans").toStdString(), "DejaVu Sans");
}

TEST(QtFonts, SymbolLettersBecomeGreek) {
  const char* latin = "abcdDefghlmnprsStqwWQ";
  const char32_t greek[] = U"αβχδΔεφγηλμνπρσΣτθωΩΘ";
  for (int i = 0; latin[i] != 0; ++i) {
    EXPECT_EQ(SymbolToUnicode(static_cast<char32_t>(latin[i])), greek[i]) << latin[i];
  }
  EXPECT_EQ(DisplayText(" Q =  ", "Symbol"), QString::fromUtf8(" Θ =  "));
  EXPECT_EQ(DisplayText("D", "Symbol"), QString::fromUtf8("Δ"));
  EXPECT_EQ(DisplayText("D", "Microsoft Sans Serif"), QStringLiteral("D"));
  EXPECT_EQ(DisplayText("1.5", "Symbol"), QStringLiteral("1.5"));
}

TEST(QtFonts, PointSizesBecomeWholePixelsAtTheTargetsResolution) {
  struct Row {
    double points, dpi;
    int pixels;
  };
  // points x dpi / 72, rounded.
  const Row rows[] = {{8.25, 96, 11}, {10, 96, 13},    {9, 96, 12}, {6.5, 96, 9},
                      {12, 600, 100}, {8.25, 600, 69}, {0, 96, 1}};
  for (const Row& r : rows) {
    EXPECT_EQ(FontPixelSize(r.points, r.dpi), r.pixels) << r.points << " pt at " << r.dpi;
  }
  const QFont f = ToQFont({"Arial", 8.25, true, true, true}, 96);
  EXPECT_EQ(f.pixelSize(), 11);
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
}

// --- Screen picture -------------------------------------------------------------------------

TEST(PictureBoxTest, DrawingPersistsAcrossResizeAndShowsOnScreen) {
  PictureBox pic("pic_diag", nullptr);
  EXPECT_EQ(pic.objectName(), QStringLiteral("pic_diag"));
  EXPECT_EQ(pic.Kind(), TargetKind::ScreenPicture);
  pic.SetBorder(PictureBox::Border::FixedSingle);
  pic.resize(104, 54);  // inner 100 x 50; hidden, so synced by hand
  pic.SyncToWidgetSize();
  EXPECT_EQ(pic.SurfaceWidthPixels(), 100);
  EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 1500);
  EXPECT_DOUBLE_EQ(pic.ScaleHeight(), 750);
  pic.SetScaleMode(ScaleMode::Pixel);
  pic.Line(5, 5, 10, 10, kRed, LineKind::FilledBox);
  pic.resize(204, 104);
  // The next drawing of the hidden picture fits it to the new size first.
  pic.PSet(150, 80, kBlue);
  EXPECT_EQ(pic.SurfaceWidthPixels(), 200);
  EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 200);  // the pixel scale follows
  EXPECT_EQ(pic.Point(150, 80), kBlue);
  EXPECT_EQ(pic.Point(7, 7), kRed);  // kept where it fits
  EXPECT_EQ(pic.Point(150, 70), kWhite);
  pic.resize(24, 24);
  pic.SyncToWidgetSize();
  EXPECT_EQ(pic.Point(7, 7), kRed);
  EXPECT_EQ(pic.Point(30, 7), -1);
  // What the widget shows is the picture, inside the 2-pixel frame.
  pic.show();
  pic.resize(44, 44);  // shown: a resize event fits the picture at once
  EXPECT_EQ(pic.SurfaceWidthPixels(), 40);
  EXPECT_DOUBLE_EQ(pic.ScaleWidth(), 40);
  EXPECT_EQ(pic.Point(7, 7), kRed);
  const QImage shown = pic.grab().toImage();
  EXPECT_EQ(FromQRgb(shown.pixel(2 + 7, 2 + 7)), kRed);
  EXPECT_EQ(FromQRgb(shown.pixel(2 + 15, 2 + 15)), kWhite);
}

// A hidden picture resized and then cleared by a new back colour: the clear fits it to the new
// size and every pixel, old content and new area alike, takes the colour.
TEST(PictureBoxTest, ClearAfterAResizeColoursTheWholeNewSurface) {
  PictureBox pic("pic_diag", nullptr);
  pic.SetBorder(PictureBox::Border::None);
  pic.resize(60, 40);
  pic.SyncToWidgetSize();
  pic.SetScaleMode(ScaleMode::Pixel);
  pic.Line(5, 5, 30, 30, kRed, LineKind::FilledBox);
  for (const QSize size : {QSize(90, 70), QSize(30, 20)}) {
    pic.resize(size);
    pic.SetBackColor(kBlue);
    ASSERT_EQ(pic.Image().size(), size);
    int other = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) other += pic.Point(x, y) == kBlue ? 0 : 1;
    }
    EXPECT_EQ(other, 0) << size.width() << " x " << size.height();
    pic.PSet(3, 3, kRed);
    EXPECT_EQ(pic.Point(3, 3), kRed);
  }
}

// A picture makes its image only when something first needs its pixels. Whatever steps a
// hidden picture goes through, left alone until it is shown it must show and read exactly what
// a picture whose image is made after every step shows (the eager picture: Image() makes it).
struct LazyPictureCase {
  const char* name;
  std::vector<std::function<void(PictureBox&)>> steps;
};

void PrintTo(const LazyPictureCase& c, std::ostream* os) { *os << c.name; }

class PictureBoxLazyImage : public ::testing::TestWithParam<LazyPictureCase> {
 protected:
  void TearDown() override { QGuiApplication::setPalette(QPalette()); }
};

TEST_P(PictureBoxLazyImage, AHiddenPictureShowsWhatAnEagerlyMadeOneShows) {
  PictureBox lazy("pic_lazy", nullptr);
  PictureBox eager("pic_eager", nullptr);
  for (PictureBox* pic : {&lazy, &eager}) {
    pic->SetBorder(PictureBox::Border::FixedSingle);
    pic->resize(64, 44);  // inner 60 x 40
  }
  (void)eager.Image();
  for (const auto& step : GetParam().steps) {
    step(lazy);
    step(eager);
    (void)eager.Image();
  }
  lazy.SyncToWidgetSize();
  eager.SyncToWidgetSize();
  const QImage& made = lazy.Image();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(made.size(), eager.Image().size());
  EXPECT_EQ(made.format(), QImage::Format_RGB32);
  EXPECT_EQ(made.dotsPerMeterX(), 3780);  // 96 dpi, as a saved or printed picture needs
  EXPECT_EQ(made.dotsPerMeterY(), 3780);
  EXPECT_TRUE(made == eager.Image()) << "the images differ";
  lazy.show();
  eager.show();
  const QImage shownLazy = lazy.grab().toImage();
  const QImage shownEager = eager.grab().toImage();
  ASSERT_EQ(shownLazy.size(), QSize(lazy.width(), lazy.height()));
  EXPECT_TRUE(shownLazy == shownEager) << "the screens differ";
}

const Color kWindowBackground = 0x80000005u;  // the system colour of a window's background

INSTANTIATE_TEST_SUITE_P(
    Steps, PictureBoxLazyImage,
    ::testing::Values(
        LazyPictureCase{"SizedOnly", {}},
        LazyPictureCase{"ClearedThenGrownThenDrawn",
                        {[](PictureBox& p) { p.SetBackColor(kBlue); },
                         [](PictureBox& p) { p.resize(124, 84); },
                         [](PictureBox& p) {
                           p.SetScaleMode(ScaleMode::Pixel);
                           p.Line(2, 3, 100, 70, kRed);
                         }}},
        LazyPictureCase{"GrownShrunkAndClearedTwiceBeforeADot",
                        {[](PictureBox& p) { p.resize(204, 104); },
                         [](PictureBox& p) { p.SetBackColor(kRed); },
                         [](PictureBox& p) { p.resize(34, 24); },
                         [](PictureBox& p) { p.SyncToWidgetSize(); },
                         [](PictureBox& p) { p.SetBackColor(kBlue); },
                         [](PictureBox& p) { p.resize(94, 64); },
                         [](PictureBox& p) { p.PSet(400, 300, kWhite); }}},
        // A clear lets the image go and keeps its buffer for the next fill.
        LazyPictureCase{"DrawnClearedTwiceAndDrawnAgain",
                        {[](PictureBox& p) { p.SetScaleMode(ScaleMode::Pixel); },
                         [](PictureBox& p) { p.Line(1, 1, 50, 30, kRed, LineKind::FilledBox); },
                         [](PictureBox& p) { p.SetBackColor(kBlue); },
                         [](PictureBox& p) { p.Cls(); },
                         [](PictureBox& p) { p.Line(3, 30, 40, 2, kRed); },
                         [](PictureBox& p) { p.Cls(); },
                         [](PictureBox& p) { p.resize(84, 54); },
                         [](PictureBox& p) { p.PSet(70, 45, kRed); }}},
        LazyPictureCase{"DrawnWhileHiddenThenGrown",
                        {[](PictureBox& p) { p.SetScaleMode(ScaleMode::Pixel); },
                         [](PictureBox& p) { p.Line(5, 5, 30, 30, kRed, LineKind::FilledBox); },
                         [](PictureBox& p) { p.resize(104, 74); },
                         [](PictureBox& p) { p.Circle(60, 40, 20, kBlue); }}},
        LazyPictureCase{"TextOnAColouredPicture",
                        {[](PictureBox& p) { p.SetBackColor(Rgb(255, 255, 225)); },
                         [](PictureBox& p) {
                           p.MoveTo(100, 100);
                           p.Print("Nf 1e5");
                         }}},
        // The window colour is taken when the picture is cleared: a picture grown after the
        // colour changed keeps the old colour where it was and takes the new one around it.
        LazyPictureCase{"GrownAfterTheSystemColourChanged",
                        {[](PictureBox& p) { p.SetBackColor(kWindowBackground); },
                         [](PictureBox&) {
                           QPalette palette = QGuiApplication::palette();
                           palette.setColor(QPalette::Base, QColor(10, 200, 30));
                           QGuiApplication::setPalette(palette);
                         },
                         [](PictureBox& p) { p.resize(84, 64); },
                         [](PictureBox& p) {
                           p.SyncToWidgetSize();
                           p.SetScaleMode(ScaleMode::Pixel);
                           ASSERT_EQ(p.Point(70, 50), Rgb(10, 200, 30));
                           ASSERT_NE(p.Point(5, 5), Rgb(10, 200, 30));
                         }}}),
    [](const ::testing::TestParamInfo<LazyPictureCase>& info) { return info.param.name; });

// The hidden bitmap picture: sized and cleared several times, then drawn into and saved, it
// saves the same file as one whose image is made after every step.
TEST(BitmapTargetTest, ALateMadeImageSavesTheSameFileAsAnEagerOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  BitmapTarget lazy(0, 0), eager(0, 0);
  const std::vector<std::function<void(BitmapTarget&)>> steps = {
      [](BitmapTarget& t) { t.SetSizeTwips(1200, 900); },
      [](BitmapTarget& t) { t.SetBackColor(kBlue); },
      [](BitmapTarget& t) { t.SetSizePixels(100, 80); },
      [](BitmapTarget& t) { t.SetBackColor(kWhite); },
      [](BitmapTarget& t) { t.SetSizePixels(120, 90); },
      [](BitmapTarget& t) {
        t.SetScaleMode(ScaleMode::Pixel);
        t.Line(3, 3, 110, 70, kRed);
      }};
  for (const auto& step : steps) {
    step(lazy);
    step(eager);
    (void)eager.Image();
  }
  const QString lazyFile = dir.filePath("lazy.bmp"), eagerFile = dir.filePath("eager.bmp");
  ASSERT_TRUE(lazy.Save(lazyFile.toStdString()));
  ASSERT_TRUE(eager.Save(eagerFile.toStdString()));
  QFile a(lazyFile), b(eagerFile);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  const QByteArray bytes = a.readAll();
  EXPECT_GT(bytes.size(), 120 * 90 * 3);
  EXPECT_TRUE(bytes == b.readAll()) << "the saved files differ";
  EXPECT_EQ(lazy.Point(115, 85), kWhite);
  EXPECT_EQ(lazy.Point(3, 3), kRed);
}

TEST(PictureBoxTest, MouseEventsReportButtonShiftAndUserPosition) {
  PictureBox pic;
  pic.SetBorder(PictureBox::Border::None);
  pic.resize(100, 50);
  pic.Scale(0, 100, 100, 0);  // x 1 unit per px, y 2 units per px upwards
  pic.show();
  std::vector<PictureMouseEvent> downs, ups;
  pic.SetMouseDownHandler([&](const PictureMouseEvent& e) { downs.push_back(e); });
  pic.SetMouseUpHandler([&](const PictureMouseEvent& e) { ups.push_back(e); });
  QTest::mousePress(&pic, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 25));
  QTest::mouseRelease(&pic, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(10, 40));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, 2);
  EXPECT_EQ(downs[0].shift, 1);
  EXPECT_DOUBLE_EQ(downs[0].x, 50);
  EXPECT_DOUBLE_EQ(downs[0].y, 50);  // 100 - 25 px * 2
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].button, 1);
  EXPECT_EQ(ups[0].shift, 6);
  EXPECT_DOUBLE_EQ(ups[0].x, 10);
  EXPECT_DOUBLE_EQ(ups[0].y, 20);  // 100 - 40 px * 2
  // Child widgets are placed at the widget position of a user point.
  EXPECT_EQ(pic.UserToWidget(50, 50), QPoint(50, 25));
}

// --- Bitmap file ----------------------------------------------------------------------------

TEST(BitmapTargetTest, SavesABmpThatReloadsWithTheSamePixels) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  BitmapTarget t(0, 0);
  t.SetSizeTwips(1200, 900);  // 80 x 60 pixels
  t.SetScaleMode(ScaleMode::Pixel);
  t.Line(5, 5, 30, 20, Rgb(200, 100, 30), LineKind::FilledBox);
  t.Circle(50, 30, 15, kBlue);
  t.MoveTo(2, 40);
  t.Print("Ab");
  const std::string path = dir.filePath("page.bmp").toStdString();
  std::string error = "stale";
  ASSERT_TRUE(t.Save(path, &error)) << error;
  EXPECT_TRUE(error.empty());
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  file.close();
  QImage loaded(QString::fromStdString(path), "BMP");
  ASSERT_FALSE(loaded.isNull());
  ASSERT_EQ(loaded.size(), QSize(80, 60));
  loaded = loaded.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (loaded.pixel(x, y) != t.Image().pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(FromQRgb(loaded.pixel(10, 10)), Rgb(200, 100, 30));
}

TEST(BitmapTargetTest, FailureToSaveIsReportedNotFatal) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  BitmapTarget t(10, 10);
  const std::string bad = dir.filePath("no/such/folder/x.bmp").toStdString();
  std::string error;
  EXPECT_FALSE(t.Save(bad, &error));
  EXPECT_NE(error.find(bad), std::string::npos) << error;
  EXPECT_FALSE(t.Save("", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(t.Save(bad));  // without a message
}

// Files of this process may not grow beyond `bytes` while it lives (writes past the limit fail
// with EFBIG instead of raising SIGXFSZ): a disk that fills up while the picture is written.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
  bool ok_ = false;
};

TEST(BitmapTargetTest, WriteFailingWhenTheFileIsFlushedIsReportedAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("page.bmp");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // 40 x 40 pixels: a 54-byte header and 4800 bytes of pixels, all held in the file's buffer
  // until it is flushed on closing; the limit lets the first 100 bytes through.
  BitmapTarget t(40, 40);
  std::string error;
  bool saved = true;
  {
    FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    saved = t.Save(file.toStdString(), &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find(file.toStdString()), std::string::npos) << error;
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.bmp"});  // no leftovers
}

// --- Printer page ---------------------------------------------------------------------------

TEST(PrinterTargetTest, WritesPdfPagesOfThePrintableArea) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("page.pdf").toStdString();
  PrinterTarget printer(PrinterTarget::MakePdfPrinter(path, 600));
  EXPECT_EQ(printer.Kind(), TargetKind::PrinterPage);
  EXPECT_DOUBLE_EQ(printer.TwipsPerPixelX(), 2.4);  // 1440 / 600
  // A4 less quarter-inch margins: (210 / 25.4 - 0.5) in x 1440 = 11185.5 twips across,
  // (297 / 25.4 - 0.5) in x 1440 = 16117.8 down. Qt keeps page sizes in whole points
  // (20 twips) and the area in whole dots (2.4 twips): 12 twips of slack.
  EXPECT_NEAR(printer.SurfaceWidthTwips(), 11185.5, 12);
  EXPECT_NEAR(printer.SurfaceHeightTwips(), 16117.8, 12);
  printer.SetOrientation(PageOrientation::Landscape);
  EXPECT_EQ(printer.Orientation(), PageOrientation::Landscape);
  EXPECT_NEAR(printer.SurfaceWidthTwips(), 16117.8, 12);
  EXPECT_NEAR(printer.SurfaceHeightTwips(), 11185.5, 12);
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), printer.SurfaceWidthTwips());  // twip scale follows
  // The sheet is the whole A4 paper, 210 / 297 = 0.7071 high for its width (A4 is 595 x 842
  // points), while the printable area is 11185.5 / 16117.8 = 0.694.
  EXPECT_NEAR(printer.SheetHeightToWidth(), 595.0 / 842.0, 1e-9);
  printer.SetOrientation(PageOrientation::Portrait);
  EXPECT_NEAR(printer.SheetHeightToWidth(), 842.0 / 595.0, 1e-9);
  printer.SetOrientation(PageOrientation::Landscape);
  printer.SetCopies(2);
  EXPECT_EQ(printer.Copies(), 2);

  EXPECT_FALSE(printer.DocumentOpen());
  printer.Scale(0, 100, 100, 0);
  printer.Line(10, 10, 90, 90);
  printer.Circle(50, 50, 20);
  printer.MoveTo(10, 95);
  printer.Print("Page one");
  EXPECT_TRUE(printer.DocumentOpen());
  EXPECT_EQ(printer.Page(), 1);
  EXPECT_EQ(printer.Point(50, 50), -1);
  ASSERT_TRUE(printer.NewPage());
  EXPECT_EQ(printer.Page(), 2);
  EXPECT_DOUBLE_EQ(printer.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(printer.CurrentY(), 100);
  printer.Print("Page two");
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
  EXPECT_FALSE(printer.DocumentOpen());

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(4), QByteArray("%PDF"));
}

TEST(PrinterTargetTest, TextKeepsItsSizeInTwipsOnThePrinter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  PrinterTarget printer(PrinterTarget::MakePdfPrinter(dir.filePath("m.pdf").toStdString()));
  BitmapTarget screen(100, 100);
  for (platform::draw::DrawTarget* t : {static_cast<platform::draw::DrawTarget*>(&printer),
                                        static_cast<platform::draw::DrawTarget*>(&screen)}) {
    t->SetFont({"Arial", 10, false, false, false});
  }
  // Same text, same font: within 10 % in twips although the printer has 6.25 times as many
  // dots per inch (pixel sizes round differently at the two resolutions).
  const double onPrinter = printer.TextWidth("Crack growth");
  const double onScreen = screen.TextWidth("Crack growth");
  EXPECT_NEAR(onPrinter / onScreen, 1.0, 0.1);
  EXPECT_NEAR(printer.TextHeight() / screen.TextHeight(), 1.0, 0.15);
  EXPECT_TRUE(printer.EndDoc());  // nothing drawn: nothing to do
}

// The pages in a PDF file, counted by their page objects.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  int pages = 0;
  for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0;
       at = bytes.indexOf("/Type /Page", at + 1)) {
    if (bytes.mid(at + 11, 1) != "s") ++pages;
  }
  return pages;
}

// One print job of several documents gives one PDF file holding all their pages; a second
// job goes to a new file beside it, and WrittenFile names each.
TEST(PrinterTargetTest, OneJobIsOnePdfFileAndNoJobReplacesAnother) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("print.pdf").toStdString();
  PrinterTarget printer(PrinterTarget::MakePdfPrinter(path, 150));
  EXPECT_TRUE(printer.ToPdfFile());
  printer.Line(0, 0, 1000, 1000);
  ASSERT_TRUE(printer.NextDocument()) << printer.LastError();
  EXPECT_FALSE(printer.DocumentOpen());
  EXPECT_TRUE(printer.WrittenFile().empty());  // nothing is in place before the job ends
  printer.SetOrientation(PageOrientation::Landscape);
  printer.Print("the main screen");
  EXPECT_EQ(printer.Page(), 1);
  ASSERT_TRUE(printer.NewPage());
  printer.Print("its second page");
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
  EXPECT_EQ(printer.WrittenFile(), path);
  EXPECT_EQ(PdfPages(QString::fromStdString(path)), 3);

  printer.Print("the next job");
  ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
  const QString second = dir.filePath("print (2).pdf");
  EXPECT_EQ(printer.WrittenFile(), second.toStdString());
  EXPECT_EQ(PdfPages(second), 1);
  EXPECT_EQ(PdfPages(QString::fromStdString(path)), 3);  // the first job's file stays
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"print (2).pdf", "print.pdf"}));  // no temporary file left
  EXPECT_EQ(PrintedToFileText(printer.WrittenFile()),
            "No printer is set up: the pages were printed to the file " +
                second.toStdString());
}

// A disk that fills up while the PDF is written: the PDF engine does not report it, but the
// document is refused, nothing is put in place and the file of an earlier job stays whole.
TEST(PrinterTargetTest, APdfCutShortByAFullDiskIsReportedAndReplacesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("print.pdf");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  PrinterTarget printer(PrinterTarget::MakePdfPrinter(file.toStdString(), 150));
  bool ended = true;
  {
    FileSizeLimit limit(2000);
    ASSERT_TRUE(limit.ok());
    for (int i = 0; i < 200; ++i) printer.Print("a line of text that fills the page " + std::to_string(i));
    ended = printer.EndDoc();
  }
  EXPECT_FALSE(ended);
  EXPECT_NE(printer.LastError().find(file.toStdString()), std::string::npos)
      << printer.LastError();
  EXPECT_TRUE(printer.WrittenFile().empty());
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"print.pdf"});  // no leftovers
}

TEST(PrinterTargetTest, AnUnwritableFileIsReportedNotFatal) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  PrinterTarget printer(
      PrinterTarget::MakePdfPrinter(dir.filePath("no/such/folder/p.pdf").toStdString()));
  printer.Line(0, 0, 1000, 1000);
  printer.Print("lost");
  EXPECT_FALSE(printer.NewPage());
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_FALSE(printer.LastError().empty());
}

}  // namespace
}  // namespace platform::ui
