#include "kavro/geometry/sketch_primitives.h"

namespace kavro::geometry {

using platform::draw::Color;
using platform::draw::DrawTarget;

namespace {
// Stem from (x, y) to the tip (x, y + 5 * dir), then the head back to the tip.
void DrawArrowWithStem(DrawTarget& target, Color colour, double x, double y, double dir) {
  target.Line(x, y, x, y + 5 * dir, colour);
  target.LineTo(x - 1, y + 3 * dir, colour);
  target.LineTo(x + 1, y + 3 * dir, colour);
  target.LineTo(x, y + 5 * dir, colour);
}

// Calls draw(v) for v = first, first + step, ... while v <= last, counting in single
// precision. A value so large that adding the step no longer changes it ends the loop
// instead of running forever.
template <typename Draw>
void SingleSteps(double first, double last, float step, Draw draw) {
  const float end = static_cast<float>(last);
  for (float v = static_cast<float>(first); v <= end;) {
    draw(v);
    const float next = v + step;
    if (next == v) break;
    v = next;
  }
}
}  // namespace

void DrawArrowWithStemUp(DrawTarget& target, Color colour, double x, double y) {
  DrawArrowWithStem(target, colour, x, y, -1);
}

void DrawArrowWithStemDown(DrawTarget& target, Color colour, double x, double y) {
  DrawArrowWithStem(target, colour, x, y, +1);
}

void DrawArcColumn(DrawTarget& target, double x, double y0, double y1, double r, Color colour) {
  SingleSteps(y0, y1, 2.0f, [&](float y) { target.Circle(x, y, r, colour, 4.3, 5.1, 1.05); });
}

void DrawArcRow(DrawTarget& target, double x0, double x1, double y, double r, Color colour) {
  SingleSteps(x0, x1, 5.0f, [&](float x) { target.Circle(x, y, r, colour, 2.2, 4.1); });
}

}  // namespace kavro::geometry
