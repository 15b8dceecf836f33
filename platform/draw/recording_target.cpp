/*
 * Stands in for a real drawing surface by storing primitives instead of rendering them. Each
 * Render hook appends its operation to `ops_`; filled boxes and points also go through Paint,
 * which turns user coordinates into a rectangle of whole pixels in `painted_`. ReadPixel answers
 * from those rectangles, so the two lists serve different questions and are emptied separately.
 */
#include "platform/draw/recording_target.h"

#include <algorithm>
#include <cmath>

namespace platform::draw {

namespace {
// Number of characters (UTF-8 code points) in a text: every byte but continuation bytes.
double CharacterCount(std::string_view text) {
  double n = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}
}  // namespace

RecordingTarget::RecordingTarget(TargetKind kind, double widthTwips, double heightTwips,
                                 double twipsPerPixel)
    : kind_(kind),
      widthTwips_(widthTwips),
      heightTwips_(heightTwips),
      twipsPerPixel_(twipsPerPixel) {
  // The size overrides return these fields, so they must be set before this call; ResizeSurface
  // keeps the same order.
  SurfaceResized();
}

void RecordingTarget::ResizeSurface(double widthTwips, double heightTwips) {
  widthTwips_ = widthTwips;
  heightTwips_ = heightTwips;
  SurfaceResized();
}

double RecordingTarget::TextWidthTwips(std::string_view text, const Font& font) {
  // Two characters at 16.5 pt give 2 * 120 * 16.5 / 8.25 = 480 twips.
  return CharacterCount(text) * kCharWidthTwips * font.size / kReferenceFontSize;
}

double RecordingTarget::LineHeightTwips(const Font& font) {
  return kLineHeightTwips * font.size / kReferenceFontSize;
}

void RecordingTarget::RenderLine(const LineOp& op) {
  ops_.push_back(op);
  if (op.kind == LineKind::FilledBox) {
    Paint(op.x1, op.y1, op.x2, op.y2, op.color);
  } else if (op.kind == LineKind::Box && op.pen.fillStyle == FillStyle::Solid) {
    Paint(op.x1, op.y1, op.x2, op.y2, op.pen.fillColor);
  }
}

void RecordingTarget::RenderCircle(const CircleOp& op) { ops_.push_back(op); }

void RecordingTarget::RenderPoint(const PointOp& op) {
  ops_.push_back(op);
  Paint(op.x, op.y, op.x, op.y, op.color);
}

void RecordingTarget::RenderText(const TextOp& op) { ops_.push_back(op); }

void RecordingTarget::RenderClear(Color back) {
  ops_.push_back(ClearOp{back});
  painted_.clear();
}

double RecordingTarget::MeasureTextWidthTwips(std::string_view text, const Font& font) {
  return TextWidthTwips(text, font);
}

double RecordingTarget::MeasureLineHeightTwips(const Font& font) { return LineHeightTwips(font); }

void RecordingTarget::Paint(double x1, double y1, double x2, double y2, Color color) {
  // Flooring picks the pixel a point falls in: at 15 twips a pixel, 449 becomes 29.93 and so pixel
  // 29. Corners may come in either order, and a y-up scale flips them, hence the min and max
  // below.
  const double px1 = std::floor(ToDeviceX(x1));
  const double px2 = std::floor(ToDeviceX(x2));
  const double py1 = std::floor(ToDeviceY(y1));
  const double py2 = std::floor(ToDeviceY(y2));
  painted_.push_back(Patch{std::min(px1, px2), std::min(py1, py2), std::max(px1, px2),
                           std::max(py1, py2), color});
}

std::int64_t RecordingTarget::ReadPixel(int px, int py) {
  if (kind_ == TargetKind::PrinterPage) return -1;
  // Searched newest first, so where patches overlap the later one gives the colour.
  for (auto it = painted_.rbegin(); it != painted_.rend(); ++it) {
    if (px >= it->left && px <= it->right && py >= it->top && py <= it->bottom) return it->color;
  }
  return BackColor();
}

}  // namespace platform::draw
