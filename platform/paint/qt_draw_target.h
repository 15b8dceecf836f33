// The drawing interface on Qt: one QPainter implementation of the render hooks for every Qt
// target (screen picture, hidden bitmap picture, printer page).
//
// Pixel conventions, shared by drawing and read-back so that Point finds what was drawn:
// - A user point falls on the device pixel that contains it: the pixel index is the floor of
//   the fractional device coordinate (ToDeviceX/ToDeviceY), as Point() does, with a
//   tolerance of 1e-6 pixel so that rounding noise on a pixel edge does not lose a pixel.
// - Lines, shapes and points are drawn without antialiasing in the exact colour given; text
//   may be antialiased.
// - A segment lights both of its end pixels; a box (outline or filled) covers both corner
//   pixels; a dot of DrawWidth w covers a w x w block (rounded off from w = 4 on) around its
//   pixel.
// - DrawWidth is in device pixels. DrawStyle dash, dot, dash-dot and dash-dot-dot apply only
//   to lines one pixel wide; wider lines are solid, as on the original platform. Transparent
//   draws no line at all (fills still happen). Dash lengths are those of the screen
//   (6-pixel dashes at 96 dpi) on every device, so a printed dash stays visible.
// - Circle: the radius is the longer semi-axis in user x units; aspect = height / width on
//   the surface. Angles are counter-clockwise from the positive x axis as seen on the
//   surface, whatever the directions of the scale, and are parametric on an ellipse (the
//   point of angle a is centre + (rx cos a, -ry sin a) in device pixels). The arc runs
//   counter-clockwise from start to end (wrapping through 0). A negative bound draws the
//   radius to that end of the arc. FillStyle Solid fills whole ellipses and closed pie
//   slices (both bounds negative) with FillColor.
// - Text: the top-left corner of the text's line cell is at the print position, also in a
//   y-up scale (the text hangs down from it). With FontTransparent off the cell is painted in
//   the BackColor first. Widths and heights come from QFontMetricsF, rounded to whole device
//   pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/draw/draw_target.h"

class QPaintDevice;

namespace platform::ui {

// The colour of a 0x00BBGGRR value. A value with the high bit set is a system colour of the
// original platform (0x80000000 | index) and is taken from the application palette
// (0x80000005 window background, 0x80000008 window text, 0x8000000F button face, ...).
QColor ToQColor(platform::draw::Color color);
// 0x00BBGGRR of a Qt colour (alpha dropped).
platform::draw::Color FromQRgb(QRgb rgb);

class QtDrawTarget : public platform::draw::DrawTarget {
 public:
  double SurfaceWidthTwips() const final { return widthPx_ * twipsPerPixelX_; }
  double SurfaceHeightTwips() const final { return heightPx_ * twipsPerPixelY_; }
  double TwipsPerPixelX() const final { return twipsPerPixelX_; }
  double TwipsPerPixelY() const final { return twipsPerPixelY_; }

  // Size of the drawing surface in device pixels.
  int SurfaceWidthPixels() const { return widthPx_; }
  int SurfaceHeightPixels() const { return heightPx_; }

  // The QFont the current font draws with on this target.
  QFont CurrentQFont() const;

 protected:
  QtDrawTarget(double twipsPerPixelX, double twipsPerPixelY);

  // Subclasses report their surface here (device pixels and the size of one pixel); both call
  // SurfaceResized() so that a twip or pixel scale follows the new size.
  void SetSurfacePixels(int width, int height);
  void SetTwipsPerPixel(double x, double y);

  // A painter ready to draw in device pixels on the surface, or null when nothing can be
  // drawn now (a printer that failed to start). Every primitive opens one and closes it with
  // the device rectangle it may have touched (clipped to the surface). A target may keep the
  // same painter open across primitives: each primitive sets the pen and brush it needs (see
  // UseLinePen), and leaves clipping, transform and composition as they are.
  virtual QPainter* OpenPainter() = 0;
  virtual void ClosePainter(const QRect& touched) = 0;
  // The device that fonts are measured for.
  virtual QPaintDevice* MetricsDevice() = 0;
  // Called first by every hook, so that a surface can catch up with a size that changed
  // without notice (a hidden widget gets no resize event).
  virtual void PrepareSurface() {}
  // The pixels of a 32-bit RGB surface (0xFFRRGGBB each, `stride` pixels a scan line).
  struct PixelSurface {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
  };
  // The surface's own pixels when lines may be written straight into them, or null when lines
  // go through the painter only.
  virtual const PixelSurface* LinePixels() { return nullptr; }

  void RenderLine(const platform::draw::LineOp& op) override;
  void RenderPath(const platform::draw::PathOp& op) override;
  void RenderCircle(const platform::draw::CircleOp& op) override;
  void RenderPoint(const platform::draw::PointOp& op) override;
  void RenderText(const platform::draw::TextOp& op) override;
  double MeasureTextWidthTwips(std::string_view text, const platform::draw::Font& font) override;
  double MeasureLineHeightTwips(const platform::draw::Font& font) override;

 private:
  double Dpi() const { return 1440.0 / twipsPerPixelY_; }
  QRect SurfaceRect() const { return QRect(0, 0, widthPx_, heightPx_); }
  // Finishes a primitive: closes the painter with the touched rectangle.
  void Finish(const QRect& touched);
  // Puts the pen of lines and outlines of `colour` and `state` in force on `painter`, building
  // it only when colour or state changed since the last one and setting it only when the
  // painter has another: a long path of the same pen sets it up once.
  void UseLinePen(QPainter& painter, const QColor& colour, const platform::draw::PenState& state,
                  bool forBox);
  static void UseNoBrush(QPainter& painter);
  // The 32-bit pixel (0xAARRGGBB) of a line colour, kept for the last colour asked.
  QRgb LinePixel(platform::draw::Color color);

  // What the last line pen was made of.
  struct PenKey {
    QColor colour;
    int drawWidth;
    platform::draw::DrawStyle drawStyle;
    bool forBox;
    double dpi;
    bool operator==(const PenKey&) const = default;
  };

  // RenderPath of a path in a plain pen (PlainPen) on an image whose pixels it may write
  // (LinePixels), in an opaque colour: the segments with both ends inside the image written
  // straight into it, the others through the painter. False, having drawn nothing, on any
  // other surface or colour.
  bool RenderPlainPath(const platform::draw::PathOp& op);
  // A pen whose segments RenderPlainPath may write: solid, visible, one pixel wide.
  static bool PlainPen(const platform::draw::PenState& pen);
  // RenderLine of any segment through the painter.
  void RenderPaintedLine(const platform::draw::LineOp& op);
  // Brings plainFrame_ up to date with the scale and the surface (a new frame forgets
  // plainEnd_).
  void UpdatePlainFrame();
  // The pixel of a user coordinate under plainFrame_, or -1 off the surface.
  int PlainPixelAcross(double x) const;
  int PlainPixelDown(double y) const;
  // LinePixels when they cover the whole surface, else null.
  const PixelSurface* PlainSurface();

  // What user coordinates were last mapped to device pixels with.
  struct DeviceFrame {
    double left = 0, top = 0, width = 0, height = 0;
    int widthPx = 0, heightPx = 0;
    double twipsPerPixelX = 0, twipsPerPixelY = 0;
    bool operator==(const DeviceFrame&) const = default;
  };
  // The end of the last plain line: its user coordinates and its pixel (-1 off the surface).
  struct MappedPoint {
    double x, y;
    int px, py;
  };

  int widthPx_ = 0, heightPx_ = 0;
  DeviceFrame plainFrame_;
  double acrossPixels_ = 0, downPixels_ = 0;
  // Device pixels per user unit across and down (the surface's pixels over the scale).
  double acrossFactor_ = 0, downFactor_ = 0;
  std::optional<MappedPoint> plainEnd_;
  double twipsPerPixelX_, twipsPerPixelY_;
  PenKey linePenKey_{};
  std::optional<QPen> linePen_;
  std::optional<platform::draw::Color> linePixelColour_;
  QRgb linePixel_ = 0;
};

// A target whose surface is a QImage kept between drawings: the screen picture and the
// hidden bitmap picture. Read-back works; resizing keeps the old content where it fits.
//
// The image is made when something first needs its pixels (a drawing, a read-back, Image()
// for a paint, a print or a save). Until then a picture that was only sized and cleared is
// held as its size and one colour, so the many hidden pictures of a window cost no memory at
// start-up and a resize followed by a clear allocates once. A clear puts a made picture back
// in that state, keeping its buffer for the fill: a picture cleared twice is filled once, and
// one cleared as its window hides (the data box at the end of a run) is filled when it is next
// drawn on or shown, not in the middle of the run. What is read is the same either way: the
// image is made by the same fill that an eager picture would have had.
class ImageDrawTarget : public QtDrawTarget {
 public:
  // The picture's image (RGB32, 96 dpi), as drawn so far. Ends the painting in progress, so
  // that a copy of the image keeps what it shows when the drawing goes on.
  const QImage& Image() const;

 protected:
  // A surface of width x height pixels at 15 twips per pixel (the screen's 96 dpi).
  ImageDrawTarget(int width, int height);
  // New size in pixels: the old content stays at the top-left corner, the rest is filled with
  // the BackColor; the scale follows unless it is a user scale.
  void ResizeImage(int width, int height);
  // Called after every change of the image with the changed device rectangle.
  virtual void ImageChanged(const QRect& changed) { (void)changed; }

  // The painter of the image stays open from one primitive to the next, until the image is
  // read (Image, Point), cleared or resized.
  QPainter* OpenPainter() override;
  void ClosePainter(const QRect& touched) override;
  QPaintDevice* MetricsDevice() override;
  const PixelSurface* LinePixels() override;
  void RenderClear(platform::draw::Color back) override;
  std::int64_t ReadPixel(int px, int py) override;

 private:
  void EndPainting() const;
  // Makes the image of a picture still held as one colour (see above).
  void MakeImage() const;

  // When owed_, the image is not made yet: the surface is all owedFill_ and image_ is null;
  // spare_ may hold the buffer of the image a clear let go, for MakeImage to fill again.
  mutable QImage image_;
  mutable QImage spare_;
  mutable bool owed_ = true;
  QColor owedFill_;
  bool sized_ = false;
  bool clearing_ = false;  // RenderClear is fitting the surface before it fills it
  QImage metricsImage_;  // a 96-dpi device for font metrics, also while the picture is empty
  // Mutable: reading the image (a const act) ends the painting in progress.
  mutable std::optional<QPainter> painter_;
  // Where lines write their pixels, while the image's buffer stays where it is: forgotten
  // whenever the image is made, resized, filled or handed out (a copy taken of it makes the
  // next write detach it to a buffer of its own).
  mutable std::optional<PixelSurface> linePixels_;
};

}  // namespace platform::ui
