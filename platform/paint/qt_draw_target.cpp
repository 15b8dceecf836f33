#include "platform/paint/qt_draw_target.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/paint/fonts.h"
#include "platform/paint/pixel_line.h"

namespace platform::ui {

using platform::draw::CircleOp;
using platform::draw::Color;
using platform::draw::DrawStyle;
using platform::draw::FillStyle;
using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::PathOp;
using platform::draw::PenState;
using platform::draw::PointOp;
using platform::draw::TextOp;

namespace {

// System colours of the original platform: 0x80000000 | index. Each maps to a palette role
// (with a colour group) where Qt has one, else to the platform's classic default.
struct SystemColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  QRgb fallback;
};
constexpr QPalette::ColorRole kNoRole = QPalette::NColorRoles;
constexpr std::array<SystemColour, 25> kSystemColours{{
    {QPalette::Active, QPalette::Button, qRgb(200, 200, 200)},           // 0 scroll bars
    {QPalette::Active, kNoRole, qRgb(0, 128, 128)},                      // 1 desktop
    {QPalette::Active, QPalette::Highlight, qRgb(0, 84, 227)},           // 2 active title bar
    {QPalette::Active, kNoRole, qRgb(191, 205, 219)},                    // 3 inactive title bar
    {QPalette::Active, QPalette::Window, qRgb(255, 255, 255)},           // 4 menu bar
    {QPalette::Active, QPalette::Base, qRgb(255, 255, 255)},             // 5 window background
    {QPalette::Active, QPalette::Shadow, qRgb(100, 100, 100)},           // 6 window frame
    {QPalette::Active, QPalette::WindowText, qRgb(0, 0, 0)},             // 7 menu text
    {QPalette::Active, QPalette::Text, qRgb(0, 0, 0)},                   // 8 window text
    {QPalette::Active, QPalette::HighlightedText, qRgb(255, 255, 255)},  // 9 title bar text
    {QPalette::Active, QPalette::Button, qRgb(212, 208, 200)},           // 10 active border
    {QPalette::Active, QPalette::Button, qRgb(212, 208, 200)},           // 11 inactive border
    {QPalette::Active, QPalette::Dark, qRgb(128, 128, 128)},             // 12 MDI background
    {QPalette::Active, QPalette::Highlight, qRgb(10, 36, 106)},          // 13 highlight
    {QPalette::Active, QPalette::HighlightedText, qRgb(255, 255, 255)},  // 14 highlight text
    {QPalette::Active, QPalette::Button, qRgb(212, 208, 200)},           // 15 button face
    {QPalette::Active, QPalette::Dark, qRgb(128, 128, 128)},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text, qRgb(128, 128, 128)},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText, qRgb(0, 0, 0)},             // 18 button text
    {QPalette::Inactive, QPalette::Text, qRgb(0, 0, 0)},                 // 19 inactive title text
    {QPalette::Active, QPalette::Light, qRgb(255, 255, 255)},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow, qRgb(64, 64, 64)},              // 21 dark 3-D shadow
    {QPalette::Active, QPalette::Midlight, qRgb(212, 208, 200)},         // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText, qRgb(0, 0, 0)},            // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase, qRgb(255, 255, 225)},      // 24 tooltip background
}};

// How far outside the surface (device pixels) geometry may reach before it is clipped in
// floating point; keeps the integer conversions and the rasterizer in range.
constexpr double kGuard = 1 << 20;

bool Finite(double v) { return std::isfinite(v); }

// Rounding noise allowed when a coordinate lands on a pixel edge: 39.8 / 40 * 200 gives
// 198.99999999999997, which is the edge 199.
constexpr double kEdgeTolerance = 1e-6;

// The pixel that contains a fractional device coordinate (clamped far outside the surface).
int PixelOf(double v) {
  return static_cast<int>(std::floor(std::clamp(v, -kGuard, kGuard) + kEdgeTolerance));
}

// Clips the segment to [-kGuard, kGuard]^2 (Liang-Barsky); false when nothing is left.
bool ClipToGuard(double& x1, double& y1, double& x2, double& y2) {
  const auto inside = [](double v) { return v >= -kGuard && v <= kGuard; };
  if (inside(x1) && inside(y1) && inside(x2) && inside(y2)) return true;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kGuard, kGuard - x1, y1 + kGuard, kGuard - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

// Whether lines one pixel wide of `style` are dashed (else solid).
bool Dashed(DrawStyle style) {
  return style == DrawStyle::Dash || style == DrawStyle::Dot || style == DrawStyle::DashDot ||
         style == DrawStyle::DashDotDot;
}

// Dash patterns of lines one pixel wide, in screen pixels (96 dpi); `scale` stretches them
// to the device so that a dash on a 600-dpi page is as long as on the screen.
QList<qreal> DashPattern(DrawStyle style, double scale) {
  QList<qreal> pattern;
  switch (style) {
    case DrawStyle::Dash:
      pattern = {6, 3};
      break;
    case DrawStyle::Dot:
      pattern = {1, 2};
      break;
    case DrawStyle::DashDot:
      pattern = {6, 2, 1, 2};
      break;
    case DrawStyle::DashDotDot:
      pattern = {6, 2, 1, 2, 1, 2};
      break;
    default:
      return pattern;
  }
  for (qreal& v : pattern) v *= std::max(1.0, scale);
  return pattern;
}

bool PenVisible(const platform::draw::PenState& pen) {
  return pen.drawStyle != DrawStyle::Transparent;
}

// The pen of lines and outlines. Styled lines are one pixel wide; wider ones are solid with
// round ends. `dashScale`: device pixels per screen pixel.
QPen MakePen(const QColor& colour, const platform::draw::PenState& state, bool forBox,
             double dashScale) {
  const int width = std::max(1, state.drawWidth);
  QPen pen(colour);
  pen.setWidth(width);
  if (width == 1) {
    const QList<qreal> dashes = DashPattern(state.drawStyle, dashScale);
    if (dashes.isEmpty()) {
      pen.setCapStyle(Qt::SquareCap);  // a one-pixel segment lights its end pixel too
    } else {
      pen.setCapStyle(Qt::FlatCap);
      pen.setDashPattern(dashes);
    }
    pen.setJoinStyle(Qt::MiterJoin);
  } else {
    pen.setCapStyle(forBox ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(forBox ? Qt::MiterJoin : Qt::RoundJoin);
  }
  return pen;
}

// The block of a dot DrawWidth pixels wide on pixel p: p - w/2 .. p - w/2 + w - 1.
int DotLow(int p, int width) { return p - width / 2; }

// Paints a dot of `width` pixels on pixel (px, py): a square up to 3 pixels, a disc beyond.
QRect PaintDot(QPainter& painter, int px, int py, int width, const QColor& colour) {
  const int w = std::max(1, width);
  const int x0 = DotLow(px, w), y0 = DotLow(py, w);
  if (w <= 3) {
    painter.fillRect(QRect(x0, y0, w, w), colour);
  } else {
    const double r = w / 2.0;
    const double c = w / 2.0;  // centre within the block
    for (int j = 0; j < w; ++j) {
      const double dy = j + 0.5 - c;
      const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
      int first = w, last = -1;
      for (int i = 0; i < w; ++i) {
        const double dx = i + 0.5 - c;
        if (std::fabs(dx) <= half) {
          first = std::min(first, i);
          last = std::max(last, i);
        }
      }
      if (last >= first) painter.fillRect(QRect(x0 + first, y0 + j, last - first + 1, 1), colour);
    }
  }
  return QRect(x0, y0, w, w);
}

// Angle in [0, 2 pi).
double NormalAngle(double a) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double r = std::fmod(std::fabs(a), kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

QColor ToQColor(Color color) {
  if ((color & 0x80000000u) != 0) {
    const std::uint32_t index = color & 0xFFFFu;
    if (index < kSystemColours.size()) {
      const SystemColour& s = kSystemColours[index];
      if (s.role != kNoRole && QGuiApplication::instance() != nullptr) {
        return QGuiApplication::palette().color(s.group, s.role);
      }
      return QColor::fromRgb(s.fallback);
    }
    return QColor(0, 0, 0);
  }
  return QColor(platform::draw::RedOf(color), platform::draw::GreenOf(color),
                platform::draw::BlueOf(color));
}

Color FromQRgb(QRgb rgb) { return platform::draw::Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// ---------------------------------------------------------------------------------------
// QtDrawTarget

QtDrawTarget::QtDrawTarget(double twipsPerPixelX, double twipsPerPixelY)
    : twipsPerPixelX_(twipsPerPixelX > 0 ? twipsPerPixelX : 15.0),
      twipsPerPixelY_(twipsPerPixelY > 0 ? twipsPerPixelY : 15.0) {}

void QtDrawTarget::SetSurfacePixels(int width, int height) {
  widthPx_ = std::max(0, width);
  heightPx_ = std::max(0, height);
  SurfaceResized();
}

void QtDrawTarget::SetTwipsPerPixel(double x, double y) {
  if (x > 0) twipsPerPixelX_ = x;
  if (y > 0) twipsPerPixelY_ = y;
  SurfaceResized();
}

QFont QtDrawTarget::CurrentQFont() const { return ToQFont(GetFont(), Dpi()); }

void QtDrawTarget::Finish(const QRect& touched) { ClosePainter(touched & SurfaceRect()); }

void QtDrawTarget::UseLinePen(QPainter& painter, const QColor& colour,
                              const platform::draw::PenState& state, bool forBox) {
  const PenKey key{colour, state.drawWidth, state.drawStyle, forBox, Dpi()};
  if (!linePen_.has_value() || !(key == linePenKey_)) {
    linePen_ = MakePen(colour, state, forBox, key.dpi / 96.0);
    linePenKey_ = key;
  }
  // The painter keeps a shared copy of the pen it was given, so the comparison stops at the
  // shared data when the pen is still in force; a new painter or one whose pen another
  // primitive changed (text) compares unequal and gets the pen again.
  if (!(painter.pen() == *linePen_)) painter.setPen(*linePen_);
}

QRgb QtDrawTarget::LinePixel(Color color) {
  // A system colour follows the palette, so it is looked up every time.
  if ((color & 0x80000000u) != 0) return ToQColor(color).rgba();
  if (!linePixelColour_.has_value() || *linePixelColour_ != color) {
    linePixel_ = ToQColor(color).rgba();
    linePixelColour_ = color;
  }
  return linePixel_;
}

void QtDrawTarget::UseNoBrush(QPainter& painter) {
  if (painter.brush().style() != Qt::NoBrush) painter.setBrush(Qt::NoBrush);
}

void QtDrawTarget::UpdatePlainFrame() {
  // The device frame; the surface size in pixels is worked out again only when it changed.
  const DeviceFrame frame{ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight(), widthPx_,
                          heightPx_, twipsPerPixelX_, twipsPerPixelY_};
  if (!(frame == plainFrame_)) {
    plainFrame_ = frame;
    // SurfaceWidthTwips() / TwipsPerPixelX(), as RenderPaintedLine has it.
    acrossPixels_ = widthPx_ * twipsPerPixelX_ / twipsPerPixelX_;
    downPixels_ = heightPx_ * twipsPerPixelY_ / twipsPerPixelY_;
    acrossFactor_ = acrossPixels_ / frame.width;
    downFactor_ = downPixels_ / frame.height;
    plainEnd_.reset();
  }
}

namespace {

// How far from a pixel edge a coordinate mapped by the multiply must lie for the division to
// give the same pixel. Both reach the same real value with two roundings (divide and multiply;
// the factor and the multiply) and add the edge tolerance with a third: on a surface of at most
// 16384 pixels (LinePixels) they differ by some 1e-11 pixel; the margin keeps a hundred times
// that.
constexpr double kMultiplyMargin = 1e-9;

// The pixel of a device coordinate `w` (the edge tolerance added) on a surface `extent` pixels
// long when it lies clear of every pixel edge and of the surface's ends, else -2.
int PixelClearOfEdges(double w, int extent) {
  if (!(w >= kMultiplyMargin && w < extent - kMultiplyMargin)) return -2;  // NaN too
  const int p = static_cast<int>(w);
  const double within = w - p;
  return within >= kMultiplyMargin && within <= 1 - kMultiplyMargin ? p : -2;
}

}  // namespace

// The pixel of a user coordinate on the surface (ToDeviceX, then PixelOf), or -1 outside it
// (NaN too). The scale's factor is multiplied where that gives the division's pixel: away from
// pixel edges; on an edge the division decides.
inline int QtDrawTarget::PlainPixelAcross(double x) const {
  const double d = x - plainFrame_.left;
  const int p = PixelClearOfEdges(d * acrossFactor_ + kEdgeTolerance, widthPx_);
  if (p >= 0) return p;
  const double w = d / plainFrame_.width * acrossPixels_ + kEdgeTolerance;
  return w >= 0 && w < widthPx_ ? static_cast<int>(w) : -1;
}

inline int QtDrawTarget::PlainPixelDown(double y) const {
  const double d = y - plainFrame_.top;
  const int p = PixelClearOfEdges(d * downFactor_ + kEdgeTolerance, heightPx_);
  if (p >= 0) return p;
  const double w = d / plainFrame_.height * downPixels_ + kEdgeTolerance;
  return w >= 0 && w < heightPx_ ? static_cast<int>(w) : -1;
}

const QtDrawTarget::PixelSurface* QtDrawTarget::PlainSurface() {
  const PixelSurface* surface = LinePixels();
  if (surface == nullptr || surface->width != widthPx_ || surface->height != heightPx_) {
    return nullptr;
  }
  return surface;
}

bool QtDrawTarget::PlainPen(const PenState& pen) {
  return pen.drawWidth <= 1 && PenVisible(pen) && !Dashed(pen.drawStyle);
}

void QtDrawTarget::RenderLine(const LineOp& op) {
  PrepareSurface();
  // A solid opaque segment one pixel wide with both ends inside an image is written straight
  // into it, lighting the pixels the painter would (see pixel_line.h): a long path of short
  // segments costs a few pixels a segment, not a painter call.
  if (op.kind == LineKind::Segment && PlainPen(op.pen) &&
      RenderPlainPath(PathOp{op.x1, op.y1, &op.x2, &op.y2, 1, op.color, op.pen})) {
    return;
  }
  RenderPaintedLine(op);
}

void QtDrawTarget::RenderPath(const PathOp& op) {
  PrepareSurface();
  if (!PlainPen(op.pen) || !RenderPlainPath(op)) DrawTarget::RenderPath(op);
}

bool QtDrawTarget::RenderPlainPath(const PathOp& op) {
  const PixelSurface* surface = PlainSurface();
  if (surface == nullptr) return false;
  const QRgb pixel = LinePixel(op.color);
  if (qAlpha(pixel) != 255) return false;
  // The segments one after the other, with what they share looked up once: the frame, the
  // pixels, the colour. A segment with an end off the surface goes to the painter. The picture
  // is told once of the rectangle all the written segments touched, which is the union of what
  // each would have told it.
  UpdatePlainFrame();
  double x = op.x0, y = op.y0;
  // A path of LineTo's starts each segment where the last one ended: that end is mapped once.
  int ax, ay;
  if (plainEnd_.has_value() && x == plainEnd_->x && y == plainEnd_->y) {
    ax = plainEnd_->px;
    ay = plainEnd_->py;
  } else {
    ax = PlainPixelAcross(x);
    ay = PlainPixelDown(y);
  }
  int left = widthPx_, top = heightPx_, right = -1, bottom = -1;
  for (std::size_t i = 0; i < op.count; ++i) {
    const double x2 = op.xs[i], y2 = op.ys[i];
    const int bx = PlainPixelAcross(x2);
    const int by = PlainPixelDown(y2);
    if ((ax | ay | bx | by) < 0 || surface == nullptr) {
      RenderPaintedLine(LineOp{x, y, x2, y2, op.color, LineKind::Segment, op.pen});
      // The painter may have given the image a buffer of its own.
      surface = PlainSurface();
    } else {
      if (ax == bx && ay == by) {
        surface->bits[ay * surface->stride + ax] = pixel;  // a dot
      } else {
        PlotSolidLine(surface->bits, surface->stride, ax, ay, bx, by, pixel);
      }
      left = std::min({left, ax, bx});
      right = std::max({right, ax, bx});
      top = std::min({top, ay, by});
      bottom = std::max({bottom, ay, by});
    }
    x = x2;
    y = y2;
    ax = bx;
    ay = by;
  }
  plainEnd_ = MappedPoint{x, y, ax, ay};
  if (right >= 0) {
    ClosePainter(QRect(QPoint(std::max(0, left - 2), std::max(0, top - 2)),
                       QPoint(std::min(widthPx_ - 1, right + 2),
                              std::min(heightPx_ - 1, bottom + 2))));
  }
  return true;
}

void QtDrawTarget::RenderPaintedLine(const LineOp& op) {
  // ToDeviceX and ToDeviceY of the four coordinates, with the surface factors worked out once
  // (by the same expressions, so to the same bits).
  const double acrossPixels = SurfaceWidthTwips() / TwipsPerPixelX();
  const double downPixels = SurfaceHeightTwips() / TwipsPerPixelY();
  const auto deviceX = [&](double x) { return (x - ScaleLeft()) / ScaleWidth() * acrossPixels; };
  const auto deviceY = [&](double y) { return (y - ScaleTop()) / ScaleHeight() * downPixels; };
  double x1 = deviceX(op.x1), y1 = deviceY(op.y1);
  double x2 = deviceX(op.x2), y2 = deviceY(op.y2);
  if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2)) return;
  const int width = std::max(1, op.pen.drawWidth);

  if (op.kind != LineKind::Segment) {
    const QColor colour = ToQColor(op.color);
    // Boxes: the corner pixels, clamped far outside (which leaves the visible part as is).
    const int ax = PixelOf(x1), ay = PixelOf(y1), bx = PixelOf(x2), by = PixelOf(y2);
    const int left = std::min(ax, bx), right = std::max(ax, bx);
    const int top = std::min(ay, by), bottom = std::max(ay, by);
    const QRect box(QPoint(left, top), QPoint(right, bottom));  // inclusive corners
    QPainter* painter = OpenPainter();
    if (painter == nullptr) return;
    if (op.kind == LineKind::FilledBox) {
      painter->fillRect(box, colour);
      Finish(box);
      return;
    }
    if (op.pen.fillStyle == FillStyle::Solid) painter->fillRect(box, ToQColor(op.pen.fillColor));
    QRect touched = box;
    if (PenVisible(op.pen)) {
      if (width == 1 && box.width() > 1 && box.height() > 1) {
        UseLinePen(*painter, colour, op.pen, true);
        UseNoBrush(*painter);
        painter->drawRect(QRectF(left, top, right - left, bottom - top));
      } else {
        // Solid frame of bands `width` pixels thick, centred on the edges (or inside the box
        // for InsideSolid).
        const bool inside = op.pen.drawStyle == DrawStyle::InsideSolid;
        const int lo = inside ? 0 : width / 2;
        const int x0 = left - lo, y0 = top - lo;
        const int x1i = inside ? right - width + 1 : right - lo;
        const int y1i = inside ? bottom - width + 1 : bottom - lo;
        const int outerW = x1i + width - x0, outerH = y1i + width - y0;
        painter->fillRect(QRect(x0, y0, outerW, width), colour);
        painter->fillRect(QRect(x0, y1i, outerW, width), colour);
        painter->fillRect(QRect(x0, y0, width, outerH), colour);
        painter->fillRect(QRect(x1i, y0, width, outerH), colour);
        touched |= QRect(x0, y0, outerW, outerH);
      }
    }
    Finish(touched.adjusted(-1, -1, 1, 1));
    return;
  }

  if (!PenVisible(op.pen)) return;
  if (!ClipToGuard(x1, y1, x2, y2)) return;
  const int ax = PixelOf(x1), ay = PixelOf(y1), bx = PixelOf(x2), by = PixelOf(y2);
  const int left = std::min(ax, bx), right = std::max(ax, bx);
  const int top = std::min(ay, by), bottom = std::max(ay, by);
  const bool dot = ax == bx && ay == by;
  const QColor colour = ToQColor(op.color);
  const QRect span(QPoint(left, top), QPoint(right, bottom));
  QPainter* painter = OpenPainter();
  if (painter == nullptr) return;
  QRect touched;
  if (dot) {
    touched = PaintDot(*painter, ax, ay, width, colour);
  } else {
    UseLinePen(*painter, colour, op.pen, false);
    UseNoBrush(*painter);
    painter->drawLine(QPoint(ax, ay), QPoint(bx, by));
    touched = span;
  }
  Finish(touched.adjusted(-width - 1, -width - 1, width + 1, width + 1));
}

void QtDrawTarget::RenderCircle(const CircleOp& op) {
  PrepareSurface();
  const double cxd = ToDeviceX(op.x), cyd = ToDeviceY(op.y);
  const double longAxis = std::fabs(WidthToPixels(op.radius));
  const double aspect = std::fabs(op.aspect);
  if (!Finite(cxd) || !Finite(cyd) || !Finite(longAxis) || !Finite(aspect)) return;
  double rx = longAxis, ry = longAxis;
  if (aspect <= 1) {
    ry = longAxis * aspect;
  } else {
    rx = longAxis / aspect;
  }
  if (rx > kGuard || ry > kGuard) return;
  const int cx = PixelOf(cxd), cy = PixelOf(cyd);
  const int rxi = static_cast<int>(std::lround(rx)), ryi = static_cast<int>(std::lround(ry));
  const int width = std::max(1, op.pen.drawWidth);
  const QRect bounds(cx - rxi - width, cy - ryi - width, 2 * (rxi + width) + 1,
                     2 * (ryi + width) + 1);
  if (!bounds.intersects(SurfaceRect())) return;

  const QColor colour = ToQColor(op.color);
  const bool whole = !op.start.has_value() && !op.end.has_value();
  const double startRaw = op.start.value_or(0.0);
  const double endRaw = op.end.value_or(whole ? 2 * std::numbers::pi : 0.0);
  const bool startRadius = !whole && startRaw < 0;
  const bool endRadius = !whole && endRaw < 0;
  const bool fill = op.pen.fillStyle == FillStyle::Solid && (whole || (startRadius && endRadius));

  QPainter* painter = OpenPainter();
  if (painter == nullptr) return;
  if (rxi == 0 && ryi == 0) {
    if (PenVisible(op.pen) || fill) {
      PaintDot(*painter, cx, cy, width, PenVisible(op.pen) ? colour : ToQColor(op.pen.fillColor));
    }
    Finish(bounds);
    return;
  }

  const QPointF centre(cx, cy);
  const QRectF rect(cx - rxi, cy - ryi, 2.0 * rxi, 2.0 * ryi);
  QPainterPath path;
  if (whole) {
    path.addEllipse(centre, rxi, ryi);
  } else {
    const double a0 = NormalAngle(startRaw);
    double span = NormalAngle(endRaw) - a0;
    if (span <= 0) span += 2 * std::numbers::pi;
    if (startRadius) {
      path.moveTo(centre);
      path.lineTo(cx + rxi * std::cos(a0), cy - ryi * std::sin(a0));
    } else {
      path.arcMoveTo(rect, Degrees(a0));
    }
    path.arcTo(rect, Degrees(a0), Degrees(span));
    if (endRadius) path.lineTo(centre);
    if (fill) path.closeSubpath();
  }
  if (PenVisible(op.pen)) {
    UseLinePen(*painter, colour, op.pen, false);
  } else {
    painter->setPen(Qt::NoPen);
  }
  painter->setBrush(fill ? QBrush(ToQColor(op.pen.fillColor)) : QBrush(Qt::NoBrush));
  painter->drawPath(path);
  Finish(bounds);
}

void QtDrawTarget::RenderPoint(const PointOp& op) {
  PrepareSurface();
  const double x = ToDeviceX(op.x), y = ToDeviceY(op.y);
  if (!Finite(x) || !Finite(y)) return;
  const int px = PixelOf(x), py = PixelOf(y);
  const int width = std::max(1, op.drawWidth);
  if (!QRect(DotLow(px, width), DotLow(py, width), width, width).intersects(SurfaceRect())) return;
  // A dot one pixel wide (then on the surface) in an opaque colour is written straight into an
  // image whose pixels may be written, as the painter's fill of that one pixel would write it: a
  // plot of many single points costs a pixel each, not a painter call.
  if (width == 1) {
    if (const PixelSurface* surface = PlainSurface()) {
      const QRgb pixel = LinePixel(op.color);
      if (qAlpha(pixel) == 255) {
        surface->bits[py * surface->stride + px] = pixel;
        Finish(QRect(px, py, 1, 1));
        return;
      }
    }
  }
  QPainter* painter = OpenPainter();
  if (painter == nullptr) return;
  Finish(PaintDot(*painter, px, py, width, ToQColor(op.color)));
}

void QtDrawTarget::RenderText(const TextOp& op) {
  PrepareSurface();
  const double xd = ToDeviceX(op.x), yd = ToDeviceY(op.y);
  if (!Finite(xd) || !Finite(yd)) return;
  const int x = PixelOf(xd), y = PixelOf(yd);
  const QFont font = ToQFont(op.font, Dpi());
  const QString text = DisplayText(op.text, op.font.name);
  const QFontMetrics metrics(font, MetricsDevice());
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.ascent() + metrics.descent();
  const QRect cell(x, y, width, height);
  // Italic and bold glyphs may overhang their cell a little.
  const QRect touched = cell.adjusted(-height / 2 - 1, -2, height / 2 + 1, 2);
  if (!touched.intersects(SurfaceRect())) return;
  QPainter* painter = OpenPainter();
  if (painter == nullptr) return;
  if (!op.transparent) painter->fillRect(cell, ToQColor(BackColor()));
  painter->setRenderHint(QPainter::TextAntialiasing, true);
  painter->setFont(font);
  painter->setPen(ToQColor(op.color));
  painter->setBrush(Qt::NoBrush);
  painter->drawText(QPoint(x, y + metrics.ascent()), text);
  Finish(touched);
}

double QtDrawTarget::MeasureTextWidthTwips(std::string_view text,
                                           const platform::draw::Font& font) {
  PrepareSurface();
  const QFontMetrics metrics(ToQFont(font, Dpi()), MetricsDevice());
  return metrics.horizontalAdvance(DisplayText(text, font.name)) * twipsPerPixelX_;
}

double QtDrawTarget::MeasureLineHeightTwips(const platform::draw::Font& font) {
  PrepareSurface();
  const QFontMetrics metrics(ToQFont(font, Dpi()), MetricsDevice());
  return (metrics.ascent() + metrics.descent()) * twipsPerPixelY_;
}

// ---------------------------------------------------------------------------------------
// ImageDrawTarget

namespace {
constexpr int kDotsPerMeter96 = 3780;  // 96 dpi
}

ImageDrawTarget::ImageDrawTarget(int width, int height)
    : QtDrawTarget(15.0, 15.0), metricsImage_(1, 1, QImage::Format_RGB32) {
  metricsImage_.setDotsPerMeterX(kDotsPerMeter96);
  metricsImage_.setDotsPerMeterY(kDotsPerMeter96);
  ResizeImage(width, height);
}

void ImageDrawTarget::ResizeImage(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const int oldWidth = owed_ ? SurfaceWidthPixels() : image_.width();
  const int oldHeight = owed_ ? SurfaceHeightPixels() : image_.height();
  if (sized_ && oldWidth == width && oldHeight == height) return;
  sized_ = true;
  painter_.reset();
  linePixels_.reset();
  const QColor back = ToQColor(BackColor());
  // The new picture is one colour when nothing of the old one is kept (a clear follows and
  // sets every pixel, or the old picture is empty) or when the old one is all the BackColor:
  // then it stays unmade and no pixel is filled twice.
  if (clearing_ || oldWidth == 0 || oldHeight == 0 || (owed_ && owedFill_ == back)) {
    image_ = QImage();
    spare_ = QImage();
    owed_ = true;
    owedFill_ = back;
  } else {
    MakeImage();
    QImage next(width, height, QImage::Format_RGB32);
    next.setDotsPerMeterX(kDotsPerMeter96);
    next.setDotsPerMeterY(kDotsPerMeter96);
    if (!next.isNull()) {
      next.fill(back);
      if (!image_.isNull()) {
        QPainter copy(&next);
        copy.drawImage(QPoint(0, 0), image_);
      }
    }
    image_ = std::move(next);
  }
  SetSurfacePixels(width, height);
  ImageChanged(QRect(0, 0, width, height));
}

const QImage& ImageDrawTarget::Image() const {
  EndPainting();
  linePixels_.reset();
  MakeImage();
  return image_;
}

void ImageDrawTarget::MakeImage() const {
  if (!owed_) return;
  owed_ = false;
  linePixels_.reset();
  // The buffer of a cleared picture is filled again when it still fits and nobody else holds
  // it; otherwise a new one is made.
  const QSize size(SurfaceWidthPixels(), SurfaceHeightPixels());
  if (!spare_.isNull() && spare_.size() == size && spare_.isDetached()) {
    image_ = std::move(spare_);
  } else {
    image_ = QImage(size, QImage::Format_RGB32);
  }
  spare_ = QImage();
  if (image_.isNull()) return;
  image_.setDotsPerMeterX(kDotsPerMeter96);
  image_.setDotsPerMeterY(kDotsPerMeter96);
  image_.fill(owedFill_);
}

QPainter* ImageDrawTarget::OpenPainter() {
  MakeImage();
  if (image_.isNull()) return nullptr;
  if (!painter_.has_value()) {
    linePixels_.reset();  // the painter may give the image a buffer of its own
    painter_.emplace(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
  }
  return &*painter_;
}

void ImageDrawTarget::ClosePainter(const QRect& touched) {
  // The painter stays open for the next primitive: the raster painter writes into the image
  // at once, and setting one up costs more than drawing a short line.
  if (!touched.isEmpty()) ImageChanged(touched);
}

void ImageDrawTarget::EndPainting() const { painter_.reset(); }

QPaintDevice* ImageDrawTarget::MetricsDevice() { return &metricsImage_; }

const QtDrawTarget::PixelSurface* ImageDrawTarget::LinePixels() {
  if (linePixels_.has_value()) return &*linePixels_;
  MakeImage();
  // The line walk holds pixel positions in 16.16 fixed point: up to 32767 pixels.
  constexpr int kLargest = 16384;
  if (image_.isNull() || image_.format() != QImage::Format_RGB32 || image_.width() > kLargest ||
      image_.height() > kLargest) {
    return nullptr;
  }
  linePixels_ = PixelSurface{reinterpret_cast<std::uint32_t*>(image_.bits()),
                             image_.bytesPerLine() / 4, image_.width(), image_.height()};
  return &*linePixels_;
}

void ImageDrawTarget::RenderClear(Color back) {
  clearing_ = true;
  PrepareSurface();
  clearing_ = false;
  EndPainting();
  if (owed_) {
    // An unmade picture stays unmade: it is now all the new colour.
    const QRect surface(0, 0, SurfaceWidthPixels(), SurfaceHeightPixels());
    if (surface.isEmpty()) return;
    owedFill_ = ToQColor(back);
    ImageChanged(surface);
    return;
  }
  if (image_.isNull()) return;
  // All one colour now: held as that colour, the buffer kept for the fill (see the class).
  linePixels_.reset();
  const QRect surface = image_.rect();
  spare_ = std::move(image_);
  image_ = QImage();
  owed_ = true;
  owedFill_ = ToQColor(back);
  ImageChanged(surface);
}

std::int64_t ImageDrawTarget::ReadPixel(int px, int py) {
  PrepareSurface();
  EndPainting();
  MakeImage();
  if (image_.isNull() || px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) {
    return -1;
  }
  return FromQRgb(image_.pixel(px, py));
}

}  // namespace platform::ui
