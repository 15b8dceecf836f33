// A hysteresis plot draws the same loops again and again: the path of a long history retraces
// segments it drew before, in both directions, between other drawings. Such a picture, with its
// loop corners on the pixel edges of a fractional scale (where the mapping of a coordinate to its
// pixel is decided by the last bits of a division), must give pixel for pixel:
// - the image it gave when it was first written (kept as data/retraced_path.png);
// - the image of a target that draws every primitive through the painter, each coordinate mapped
//   by the scale's division, every segment drawn however often it comes.
// Between the retracings come what may change the pixels of a loop: another colour over it, a
// dot, a dotted line, a circle, a filled box, segments leaving the surface, a clear, a new
// scale, a copy of the image taken (after which the picture writes into a buffer of its own).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/qt_draw_target.h"
#include "platform/ui/tests/painted_image.h"

namespace platform::ui {
namespace {

using platform::draw::Color;
using platform::draw::DrawStyle;
using platform::draw::DrawTarget;
using platform::draw::LineKind;
using platform::draw::Rgb;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// The scale: 400 pixels across 79.8 units, 300 down 66.6 units, y upwards.
constexpr double kLeft = -1.3, kTop = 61.7, kRight = 78.5, kBottom = -4.9;

constexpr Color kLoop = Rgb(200, 0, 0);
constexpr Color kOther = Rgb(0, 0, 220);

// The user coordinate of the pixel edge `k` across (or down) under the scale: where rounding
// noise of the mapping decides between two pixels.
double EdgeX(int k) { return kLeft + (kRight - kLeft) * k / kWidth; }
double EdgeY(int k) { return kTop + (kBottom - kTop) * k / kHeight; }

struct Point {
  double x, y;
};

// A family of closed loops as a stress-strain path draws them: up a rising branch and down a
// falling one, corners alternately on pixel edges and between them, with steep and shallow
// stretches; each loop smaller than the one before.
std::vector<Point> Loops() {
  std::vector<Point> points;
  for (int loop = 0; loop < 6; ++loop) {
    const int inset = 9 * loop;
    const int cornerLow = 40 + inset, cornerHigh = 360 - inset;
    const int rowLow = 260 - inset, rowHigh = 30 + inset;
    points.push_back({EdgeX(cornerLow), EdgeY(rowLow)});
    // The rising branch: shallow, then steep, then shallow again.
    for (int i = 1; i <= 12; ++i) {
      const int across = cornerLow + (cornerHigh - cornerLow) * i / 12;
      const int down = rowLow - (rowLow - rowHigh) * (i < 4 ? i : i < 9 ? 3 * i - 8 : 19 + i) / 31;
      if (i % 2 == 0) {
        points.push_back({EdgeX(across), EdgeY(down)});
      } else {
        points.push_back({EdgeX(across) + 0.0731, EdgeY(down) - 0.0517});
      }
    }
    // The falling branch, mirrored, back to the first corner.
    for (int i = 1; i <= 12; ++i) {
      const int across = cornerHigh - (cornerHigh - cornerLow) * i / 12;
      const int down = rowHigh + (rowLow - rowHigh) * (i < 4 ? i : i < 9 ? 3 * i - 8 : 19 + i) / 31;
      if (i % 3 == 0) {
        points.push_back({EdgeX(across), EdgeY(down)});
      } else {
        points.push_back({EdgeX(across) - 0.0389, EdgeY(down) + 0.0263});
      }
    }
  }
  return points;
}

// The loops from their first point, forwards or backwards, segment by segment.
void TraceLoops(DrawTarget& t, const std::vector<Point>& loops, bool backwards, Color colour) {
  const std::size_t n = loops.size();
  const Point& start = backwards ? loops[n - 1] : loops[0];
  t.MoveTo(start.x, start.y);
  for (std::size_t i = 1; i < n; ++i) {
    const Point& p = backwards ? loops[n - 1 - i] : loops[i];
    t.LineTo(p.x, p.y, colour);
  }
}

// The same in one call.
void PathLoops(DrawTarget& t, const std::vector<Point>& loops, Color colour) {
  std::vector<double> xs, ys;
  for (std::size_t i = 1; i < loops.size(); ++i) {
    xs.push_back(loops[i].x);
    ys.push_back(loops[i].y);
  }
  t.MoveTo(loops[0].x, loops[0].y);
  t.PathTo(xs, ys, colour);
}

// The picture. `copyTaken` gets a copy of the image taken in the middle of the drawing.
void DrawRetracedPath(DrawTarget& t, const std::function<QImage()>& image, QImage& copyTaken) {
  t.SetBackColor(Rgb(255, 255, 255));
  t.Scale(kLeft, kTop, kRight, kBottom);
  const std::vector<Point> loops = Loops();
  for (int pass = 0; pass < 12; ++pass) TraceLoops(t, loops, pass % 2 == 1, kLoop);
  for (int pass = 0; pass < 4; ++pass) PathLoops(t, loops, kLoop);

  // Another colour across the loops, then the loops again over it.
  t.Line(EdgeX(20), EdgeY(150), EdgeX(380), EdgeY(152), kOther);
  t.LineTo(EdgeX(200), EdgeY(10), kOther);
  t.LineTo(EdgeX(20), EdgeY(150), kOther);
  TraceLoops(t, loops, false, kLoop);
  // Segment by segment in two colours in turn: the later colour stays.
  for (std::size_t i = 1; i < 20; ++i) {
    t.Line(loops[i - 1].x, loops[i - 1].y, loops[i].x, loops[i].y, kOther);
    t.Line(loops[i - 1].x, loops[i - 1].y, loops[i].x, loops[i].y, kLoop);
    t.Line(loops[i].x, loops[i].y, loops[i - 1].x, loops[i - 1].y, kOther);
  }
  // Over the loops, each followed by the loops again: a dotted line, a circle, a filled box, a
  // dot of another colour on a corner, a wide line, a dotted line in the loops' own colour.
  TraceLoops(t, loops, false, kLoop);
  t.SetDrawStyle(DrawStyle::Dot);
  t.Line(EdgeX(10), EdgeY(40), EdgeX(390), EdgeY(270), Rgb(0, 140, 0));
  t.SetDrawStyle(DrawStyle::Solid);
  TraceLoops(t, loops, true, kLoop);
  t.Circle(EdgeX(200), EdgeY(150), 20.0, Rgb(90, 90, 90));
  TraceLoops(t, loops, false, kLoop);
  t.Line(EdgeX(150), EdgeY(100), EdgeX(180), EdgeY(140), Rgb(250, 200, 0), LineKind::FilledBox);
  PathLoops(t, loops, kLoop);
  t.PSet(loops[26].x, loops[26].y, kOther);
  TraceLoops(t, loops, true, kLoop);
  t.SetDrawWidth(3);
  t.Line(EdgeX(30), EdgeY(250), EdgeX(370), EdgeY(60), kOther);
  t.SetDrawWidth(1);
  TraceLoops(t, loops, false, kLoop);
  t.SetDrawStyle(DrawStyle::Dash);
  t.Line(EdgeX(20), EdgeY(20), EdgeX(380), EdgeY(280), kLoop);
  t.SetDrawStyle(DrawStyle::Solid);
  TraceLoops(t, loops, true, kLoop);
  // A dot of another colour inside a line, and the line again.
  t.Line(EdgeX(20), EdgeY(285), EdgeX(380), EdgeY(285), kLoop);
  t.PSet(EdgeX(200) + 0.05, EdgeY(285) - 0.05, kOther);
  t.Line(EdgeX(380), EdgeY(285), EdgeX(20), EdgeY(285), kLoop);

  // Segments that leave the surface, and segments of no length, each drawn many times.
  for (int pass = 0; pass < 5; ++pass) {
    t.Line(EdgeX(300), EdgeY(100), kRight + 30.0, kBottom - 20.0, kLoop);
    t.Line(kLeft - 5.0, EdgeY(100), EdgeX(100), EdgeY(290), kLoop);
    t.Line(EdgeX(50), EdgeY(50), EdgeX(50), EdgeY(50), kLoop);
    t.Line(EdgeX(51) + 0.01, EdgeY(52), EdgeX(51) + 0.01, EdgeY(52), kLoop);
  }
  // Long steep and shallow lines, retraced.
  for (int pass = 0; pass < 3; ++pass) {
    t.Line(EdgeX(3), EdgeY(2), EdgeX(397), EdgeY(9), kLoop);
    t.Line(EdgeX(5), EdgeY(297), EdgeX(12), EdgeY(3), kLoop);
    t.Line(EdgeX(12), EdgeY(3), EdgeX(5), EdgeY(297), kLoop);
  }

  // A copy of the image, then the drawing goes on in the picture's own buffer.
  copyTaken = image();
  t.Line(EdgeX(0), EdgeY(0), EdgeX(399), EdgeY(299), kOther);
  TraceLoops(t, loops, false, kLoop);

  // A clear in the same colour, and the loops drawn afresh on it, once.
  t.Cls();
  TraceLoops(t, loops, false, kLoop);
  // A new scale: the same loops land on other pixels.
  t.Scale(kLeft - 3.7, kTop + 2.9, kRight + 11.1, kBottom - 6.3);
  for (int pass = 0; pass < 4; ++pass) TraceLoops(t, loops, pass % 2 == 0, kOther);
  t.Scale(kLeft, kTop, kRight, kBottom);
}

// The copy taken in the middle of the drawing above the final image.
QImage Stacked(const QImage& middle, const QImage& end) {
  QImage both(kWidth, 2 * kHeight, QImage::Format_RGB32);
  QPainter painter(&both);
  painter.drawImage(QPoint(0, 0), middle);
  painter.drawImage(QPoint(0, kHeight), end);
  return both;
}

TEST(RetracedPath, DrawsTheImageItFirstDrewAndThePaintersImage) {
  BitmapTarget fast(kWidth, kHeight);
  QImage fastCopy;
  DrawRetracedPath(fast, [&fast] { return fast.Image(); }, fastCopy);
  testing::DocumentImageTarget painted(kWidth, kHeight);
  QImage paintedCopy;
  DrawRetracedPath(painted, [&painted] { return painted.Image(); }, paintedCopy);
  const QImage drawn = Stacked(fastCopy, fast.Image());

  const QString golden = QStringLiteral(FS_TEST_DATA_DIR "/retraced_path.png");
  const QImage expected(golden);
  if (expected.isNull()) {
    const QString written = QDir::temp().filePath(QStringLiteral("retraced_path.png"));
    drawn.save(written);
    FAIL() << "no image " << golden.toStdString() << "; this drawing is in "
           << written.toStdString();
  }
  EXPECT_EQ(testing::ImageDifference(drawn, expected), "");
  EXPECT_EQ(testing::ImageDifference(Stacked(paintedCopy, painted.Image()), expected), "");
  // The copy kept what the picture showed when it was taken.
  EXPECT_NE(testing::ImageDifference(fastCopy, fast.Image()), "");
}

// A picture may map a coordinate by a multiply with the scale's factor where that gives the
// pixel of the division; the two differ in the last bits, and where such a difference crosses
// a pixel edge only the division's pixel is right. Coordinates on both sides of such crossings
// of the frame above, each the end of a short segment, must light the painter's pixels.
TEST(RetracedPath, CoordinatesWhereAMultiplyAndTheDivisionPartLightTheDivisionsPixel) {
  BitmapTarget fast(kWidth, kHeight);
  testing::DocumentImageTarget painted(kWidth, kHeight);
  fast.Scale(kLeft, kTop, kRight, kBottom);
  painted.Scale(kLeft, kTop, kRight, kBottom);
  // The pixel of a coordinate across by the division (as ToDeviceX) and by the multiply, with
  // the tolerance of a pixel edge (see qt_draw_target.h).
  const double width = fast.ScaleWidth(), across = kWidth;
  const double factor = across / width;
  const auto byDivision = [&](double x) { return std::floor((x - kLeft) / width * across + 1e-6); };
  const auto byMultiply = [&](double x) { return std::floor((x - kLeft) * factor + 1e-6); };
  std::vector<double> parting;
  for (int edge = 1; edge < kWidth && parting.size() < 12; ++edge) {
    // Near the coordinate of the edge, a few hundred representable values either way.
    double x = kLeft + (edge - 1e-6) * width / across;
    for (int step = 0; step < 300; ++step) x = std::nextafter(x, -1e9);
    for (int step = 0; step < 600; ++step, x = std::nextafter(x, 1e9)) {
      if (byDivision(x) != byMultiply(x)) {
        parting.push_back(x);
        break;
      }
    }
  }
  ASSERT_FALSE(parting.empty()) << "no coordinate of this frame where the two part";
  for (DrawTarget* t : {static_cast<DrawTarget*>(&fast), static_cast<DrawTarget*>(&painted)}) {
    for (std::size_t k = 0; k < parting.size(); ++k) {
      const double y = EdgeY(20 + 20 * static_cast<int>(k));
      // A steep segment from the coordinate, a shallow one to it, and a path through it.
      t->Line(parting[k], y, parting[k] + 0.7, y + 3.1, kLoop);
      t->Line(parting[k] - 5.3, y - 0.4, parting[k], y - 0.2, kOther);
      const std::vector<double> xs{parting[k], parting[k] + 2.2}, ys{y - 1.5, y - 1.9};
      t->MoveTo(parting[k] - 1.1, y - 1.0);
      t->PathTo(xs, ys, kLoop);
    }
  }
  EXPECT_EQ(testing::ImageDifference(fast.Image(), painted.Image()), "")
      << parting.size() << " coordinates";
}

}  // namespace
}  // namespace platform::ui
