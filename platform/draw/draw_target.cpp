/*
 * Turns drawing calls in user units into operation records that a concrete target renders, keeping
 * the scale and the current point between calls. A primitive falls back to the fore colour when
 * none is given, calls its Render hook and then moves the current point. The scale is stored as
 * left, top and a signed width and height, so a negative extent flips that axis. Conversions
 * divide by these extents, which is why the scale setters replace zero. Text is measured by the
 * target in twips and converted here to user units.
 */
#include "platform/draw/draw_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::draw {

namespace {
// Splits a text at CR LF, LF or a lone CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The views point into the caller's text and are valid only as long as it is.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Pushed unconditionally, so there is at least one line: empty text gives one empty line, and
  // "a\n" gives "a" and "".
  lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

double DrawTarget::SheetHeightToWidth() const {
  const double width = SurfaceWidthTwips();
  return width > 0 ? SurfaceHeightTwips() / width : 0;
}

void DrawTarget::SurfaceResized() {
  if (scaleMode_ == ScaleMode::User) return;
  SetScaleMode(scaleMode_);
}

// Scale(0, 100, 200, 0) stores top 100 and height -100, so y = 100 is the top edge and y = 0 the
// bottom. The current point keeps its numbers and so may land elsewhere on the surface.
void DrawTarget::Scale(double x1, double y1, double x2, double y2) {
  scaleMode_ = ScaleMode::User;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
  if (scaleWidth_ == 0) scaleWidth_ = 1e-300;  // a degenerate scale must not divide by zero
  if (scaleHeight_ == 0) scaleHeight_ = 1e-300;
}

void DrawTarget::SetScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  // User has no extents of its own to derive, so those in force stay.
  if (mode == ScaleMode::User) return;
  scaleLeft_ = 0;
  scaleTop_ = 0;
  const double w = SurfaceWidthTwips();
  const double h = SurfaceHeightTwips();
  if (mode == ScaleMode::Pixel) {
    // A surface 3000 twips wide at 15 twips per pixel gets a width of 200.
    scaleWidth_ = w / TwipsPerPixelX();
    scaleHeight_ = h / TwipsPerPixelY();
  } else {
    scaleWidth_ = w;
    scaleHeight_ = h;
  }
  // A surface without a size still gets a non-zero extent to divide by.
  if (scaleWidth_ == 0) scaleWidth_ = 1;
  if (scaleHeight_ == 0) scaleHeight_ = 1;
}

// Changing one value switches to the user scale and keeps the other three, so a later resize no
// longer recomputes any of them.
void DrawTarget::SetScaleLeft(double v) { scaleMode_ = ScaleMode::User; scaleLeft_ = v; }
void DrawTarget::SetScaleTop(double v) { scaleMode_ = ScaleMode::User; scaleTop_ = v; }
void DrawTarget::SetScaleWidth(double v) {
  scaleMode_ = ScaleMode::User;
  scaleWidth_ = v == 0 ? 1e-300 : v;
}
void DrawTarget::SetScaleHeight(double v) {
  scaleMode_ = ScaleMode::User;
  scaleHeight_ = v == 0 ? 1e-300 : v;
}

double DrawTarget::PixelWidth() const {
  return std::fabs(scaleWidth_) * TwipsPerPixelX() / SurfaceWidthTwips();
}
double DrawTarget::PixelHeight() const {
  return std::fabs(scaleHeight_) * TwipsPerPixelY() / SurfaceHeightTwips();
}
double DrawTarget::WidthToPixels(double userWidth) const { return userWidth / PixelWidth(); }
double DrawTarget::HeightToPixels(double userHeight) const {
  return userHeight / PixelHeight();
}

double DrawTarget::ToDeviceX(double x) const {
  return (x - scaleLeft_) / scaleWidth_ * (SurfaceWidthTwips() / TwipsPerPixelX());
}
double DrawTarget::ToDeviceY(double y) const {
  // With top 100, height -100 and a surface 200 pixels high, y = 75 gives -25 / -100 * 200 = 50;
  // FromDeviceY(50) gives 75 again.
  return (y - scaleTop_) / scaleHeight_ * (SurfaceHeightTwips() / TwipsPerPixelY());
}
double DrawTarget::FromDeviceX(double px) const {
  return scaleLeft_ + px / (SurfaceWidthTwips() / TwipsPerPixelX()) * scaleWidth_;
}
double DrawTarget::FromDeviceY(double py) const {
  return scaleTop_ + py / (SurfaceHeightTwips() / TwipsPerPixelY()) * scaleHeight_;
}

void DrawTarget::SetBackColor(Color c) {
  backColor_ = c;
  // A picture (and the hidden bitmap picture) is cleared when its back colour is set; the
  // printer page keeps what it has.
  if (Kind() != TargetKind::PrinterPage) Cls();
}

void DrawTarget::Line(double x1, double y1, double x2, double y2, std::optional<Color> color,
                      LineKind kind) {
  RenderLine(LineOp{x1, y1, x2, y2, color.value_or(foreColor_), kind, pen_});
  currentX_ = x2;
  currentY_ = y2;
}

void DrawTarget::LineTo(double x2, double y2, std::optional<Color> color, LineKind kind) {
  Line(currentX_, currentY_, x2, y2, color, kind);
}

void DrawTarget::PathTo(std::span<const double> xs, std::span<const double> ys,
                        std::optional<Color> color) {
  const std::size_t count = std::min(xs.size(), ys.size());
  if (count == 0) return;
  // The operation carries pointers to the caller's arrays, not copies; a target that keeps it
  // after the call must copy the points.
  RenderPath(PathOp{currentX_, currentY_, xs.data(), ys.data(), count, color.value_or(foreColor_),
                    pen_});
  currentX_ = xs[count - 1];
  currentY_ = ys[count - 1];
}

void DrawTarget::RenderPath(const PathOp& op) {
  double x = op.x0, y = op.y0;
  for (std::size_t i = 0; i < op.count; ++i) {
    RenderLine(LineOp{x, y, op.xs[i], op.ys[i], op.color, LineKind::Segment, op.pen});
    x = op.xs[i];
    y = op.ys[i];
  }
}

void DrawTarget::PSet(double x, double y, std::optional<Color> color) {
  RenderPoint(PointOp{x, y, color.value_or(foreColor_), pen_.drawWidth});
  currentX_ = x;
  currentY_ = y;
}

void DrawTarget::Circle(double x, double y, double radius, std::optional<Color> color,
                        std::optional<double> start, std::optional<double> end, double aspect) {
  RenderCircle(CircleOp{x, y, radius, color.value_or(foreColor_), start, end, aspect, pen_});
  currentX_ = x;
  currentY_ = y;
}

void DrawTarget::Print(std::string_view text, bool endLine) {
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // An empty line renders nothing but still moves the current point below.
    if (!line.empty()) {
      RenderText(TextOp{currentX_, currentY_, std::string(line), font_, foreColor_,
                        fontTransparent_});
    }
    const bool last = i + 1 == lines.size();
    if (last && !endLine) {
      // TextWidth is a magnitude, so the sign of the extent is put back to move the point
      // rightwards on the surface.
      currentX_ += TextWidth(line) * (scaleWidth_ < 0 ? -1.0 : 1.0);
    } else {
      // The next line starts one line height further down the surface.
      currentX_ = scaleLeft_;
      currentY_ += TextHeight(line) * (scaleHeight_ < 0 ? -1.0 : 1.0);
    }
  }
}

double DrawTarget::TextWidth(std::string_view text) {
  double widest = 0;
  for (std::string_view line : SplitLines(text)) {
    widest = std::max(widest, MeasureTextWidthTwips(line, font_));
  }
  // A line of 300 twips on a 3000-twip surface with extent 200 is 20 units wide.
  return widest * std::fabs(scaleWidth_) / SurfaceWidthTwips();
}

double DrawTarget::TextHeight(std::string_view text) {
  const double lines = static_cast<double>(SplitLines(text).size());
  return lines * MeasureLineHeightTwips(font_) * std::fabs(scaleHeight_) / SurfaceHeightTwips();
}

std::int64_t DrawTarget::Point(double x, double y) {
  // The same pixel rule as the drawing targets: a hair of tolerance so that a coordinate
  // that lands on a pixel edge up to rounding noise reads the pixel that was drawn.
  constexpr double kEdgeTolerance = 1e-6;
  // A device x of 49.9999999 becomes pixel 50 instead of 49.
  const double px = std::floor(ToDeviceX(x) + kEdgeTolerance);
  const double py = std::floor(ToDeviceY(y) + kEdgeTolerance);
  const double w = SurfaceWidthTwips() / TwipsPerPixelX();
  const double h = SurfaceHeightTwips() / TwipsPerPixelY();
  // The bounds are tested on doubles before the casts, so a far-off coordinate is not forced into
  // an int. A 200-pixel width accepts 0 to 199.
  if (px < 0 || py < 0 || px >= w || py >= h) return -1;
  return ReadPixel(static_cast<int>(px), static_cast<int>(py));
}

void DrawTarget::Cls() {
  RenderClear(backColor_);
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

}  // namespace platform::draw
