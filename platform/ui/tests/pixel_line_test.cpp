// A one-pixel solid line written straight into the image lights exactly the pixels the raster
// painter lights with the pen the drawing targets use for it (one pixel, solid, square caps,
// no antialiasing): every direction from a pixel out to 60 pixels, and long lines in every
// part of a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <string>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/pixel_line.h"

namespace platform::ui {
namespace {

constexpr QRgb kBack = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF123456;

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kBack);
  return image;
}

void PainterLine(QImage& image, int ax, int ay, int bx, int by) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen{QColor::fromRgb(kInk)};
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.drawLine(QPoint(ax, ay), QPoint(bx, by));
}

void DirectLine(QImage& image, int ax, int ay, int bx, int by) {
  auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
  PlotSolidLine(bits, image.bytesPerLine() / 4, ax, ay, bx, by, kInk);
}

// The first pixel where two images differ, or "" when they are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a == b) return "";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

TEST(PixelLine, EveryDirectionOutToSixtyPixelsLightsThePaintersPixels) {
  constexpr int kReach = 60;
  constexpr int kCentre = kReach + 1;
  const QImage blank = Blank(2 * kCentre + 1, 2 * kCentre + 1);
  for (int dy = -kReach; dy <= kReach; ++dy) {
    for (int dx = -kReach; dx <= kReach; ++dx) {
      if (dx == 0 && dy == 0) continue;
      QImage painted = blank;
      QImage direct = blank;
      PainterLine(painted, kCentre, kCentre, kCentre + dx, kCentre + dy);
      DirectLine(direct, kCentre, kCentre, kCentre + dx, kCentre + dy);
      ASSERT_EQ(FirstDifference(painted, direct), "")
          << "line from the centre by (" << dx << ", " << dy << ")";
    }
  }
}

TEST(PixelLine, LongLinesAnywhereInAPictureLightThePaintersPixels) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  QImage painted = Blank(kWidth, kHeight);
  QImage direct = Blank(kWidth, kHeight);
  // The C standard's example generator: the same lines on every run.
  std::uint32_t seed = 12345;
  const auto next = [&seed](int bound) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed / 65536u) % 32768u) % bound;
  };
  for (int i = 0; i < 3000; ++i) {
    const int ax = next(kWidth), ay = next(kHeight);
    const int bx = next(kWidth), by = next(kHeight);
    if (ax == bx && ay == by) continue;
    PainterLine(painted, ax, ay, bx, by);
    DirectLine(direct, ax, ay, bx, by);
    if (i % 100 == 99) {
      ASSERT_EQ(FirstDifference(painted, direct), "") << "after line " << i;
    }
  }
  EXPECT_EQ(FirstDifference(painted, direct), "");
}

// A picture writes its lines into its own image: a copy of the image taken between two lines
// keeps what it showed, and lines after a resize or a clear land in the new image.
TEST(PixelLine, APictureHandsOutItsImageAndGoesOnDrawingIntoItsOwn) {
  using platform::draw::Rgb;
  using platform::draw::ScaleMode;
  BitmapTarget picture(40, 30);
  picture.SetScaleMode(ScaleMode::Pixel);
  picture.Line(2, 5, 30, 5, Rgb(255, 0, 0));
  const QImage first = picture.Image();  // a copy, as a saved or printed picture keeps it
  picture.Line(2, 10, 30, 10, Rgb(0, 0, 255));
  EXPECT_EQ(first.pixel(10, 5), qRgb(255, 0, 0));
  EXPECT_EQ(first.pixel(10, 10), qRgb(255, 255, 255)) << "the copy changed with the picture";
  EXPECT_EQ(picture.Image().pixel(10, 10), qRgb(0, 0, 255));

  picture.SetSizePixels(60, 50);
  picture.Line(50, 2, 50, 45, Rgb(0, 128, 0));
  EXPECT_EQ(picture.Image().pixel(50, 40), qRgb(0, 128, 0));
  EXPECT_EQ(picture.Image().pixel(10, 5), qRgb(255, 0, 0)) << "the resize kept the old lines";

  picture.Cls();
  picture.Line(3, 3, 3, 20, Rgb(0, 0, 0));
  EXPECT_EQ(picture.Image().pixel(3, 12), qRgb(0, 0, 0));
  EXPECT_EQ(picture.Image().pixel(50, 40), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace platform::ui
