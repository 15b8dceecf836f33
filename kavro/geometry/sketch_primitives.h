// Small drawing routines of the geometry sketches: arrows with a stem of fixed length (the
// component and crack sketch) and rows of short arcs (the ripples of a weld bead).
//
// Coordinates, lengths and radii are in the target's current user scale; the routines draw
// with the target's current line width and style and change neither. "Up" and "Down" name
// the direction on a surface whose y grows downwards; the sketches scale y upwards, so there
// DrawArrowWithStemUp points down the picture.
#pragma once

#include "platform/draw/draw_target.h"

namespace kavro::geometry {

// An arrow five scale units long from (x, y) to its tip (x, y - 5): the stem, then on to
// (x - 1, y - 3), (x + 1, y - 3) and back to the tip, where the current point is left.
void DrawArrowWithStemUp(platform::draw::DrawTarget& target, platform::draw::Color colour,
                         double x, double y);
// The same towards larger y: tip (x, y + 5), head corners (x -+ 1, y + 3).
void DrawArrowWithStemDown(platform::draw::DrawTarget& target, platform::draw::Color colour,
                           double x, double y);

// Arcs centred at (x, y) for y = y0, y0 + 2, ... while y <= y1, none when y0 > y1: radius r,
// from 4.3 to 5.1 rad, aspect 1.05 (the short stretch around the bottom of each ellipse).
// The loop runs in single precision.
void DrawArcColumn(platform::draw::DrawTarget& target, double x, double y0, double y1, double r,
                   platform::draw::Color colour);
// Arcs centred at (x, y) for x = x0, x0 + 5, ... while x <= x1, none when x0 > x1: radius r,
// from 2.2 to 4.1 rad, a circle (the stretch around the left side). The loop runs in single
// precision.
void DrawArcRow(platform::draw::DrawTarget& target, double x0, double x1, double y, double r,
                platform::draw::Color colour);

}  // namespace kavro::geometry
