#include "kavro/geometry/arrows.h"

namespace kavro::geometry {

using platform::draw::Color;
using platform::draw::DrawTarget;

// The arguments are single precision. A whole-number multiple of the size (3s, s) is worked
// out in single precision, a fractional one (0.5s, 1.5s) in double precision, as the
// arithmetic of the drawing code always did.

namespace {
void DrawHead(DrawTarget& target, float x, float y, Color colour, double corner1X,
              double corner1Y, double corner2X, double corner2Y) {
  target.Line(x, y, corner1X, corner1Y, colour);
  target.LineTo(corner2X, corner2Y, colour);
  target.LineTo(x, y, colour);
}
}  // namespace

void DrawArrowRight(DrawTarget& target, float x, float y, Color colour, float size) {
  const float baseX = x - 3 * size;
  DrawHead(target, x, y, colour, baseX, y - 0.5 * size, baseX, y + 0.5 * size);
}

void DrawArrowLeft(DrawTarget& target, float x, float y, Color colour, float size) {
  const float baseX = x + 3 * size;
  DrawHead(target, x, y, colour, baseX, y - 0.5 * size, baseX, y + 0.5 * size);
}

void DrawArrowUp(DrawTarget& target, float x, float y, Color colour, float size) {
  const double baseY = y + 1.5 * size;
  DrawHead(target, x, y, colour, x - size, baseY, x + size, baseY);
}

void DrawArrowDown(DrawTarget& target, float x, float y, Color colour, float size) {
  const double baseY = y - 1.5 * size;
  DrawHead(target, x, y, colour, x - size, baseY, x + size, baseY);
}

}  // namespace kavro::geometry
