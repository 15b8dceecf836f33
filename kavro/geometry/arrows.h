// Arrowheads: a closed triangle outline whose tip lies on a given point, drawn with three
// lines on any drawing target (picture, printer page, hidden bitmap picture).
//
// The size s is a length in the target's user scale. The horizontal heads are 3s long and s
// wide; the vertical heads are 1.5s long and 2s wide (not the horizontal head turned). "Up"
// and "Down" name the direction on a surface whose y grows downwards; in a scale with y
// growing upwards DrawArrowUp points down the surface. A negative size mirrors the head.
//
// Each routine draws, in `colour` with the target's current line width and style: the tip to
// the first base corner, then on to the second base corner, then back to the tip, where the
// current point is left. Nothing else of the target is read or changed.
#pragma once

#include "platform/draw/draw_target.h"

namespace kavro::geometry {

// Points towards larger x: corners (x - 3s, y - s/2) and (x - 3s, y + s/2).
void DrawArrowRight(platform::draw::DrawTarget& target, float x, float y,
                    platform::draw::Color colour, float size);
// Points towards smaller x: corners (x + 3s, y - s/2) and (x + 3s, y + s/2).
void DrawArrowLeft(platform::draw::DrawTarget& target, float x, float y,
                   platform::draw::Color colour, float size);
// Points towards smaller y: corners (x - s, y + 1.5s) and (x + s, y + 1.5s).
void DrawArrowUp(platform::draw::DrawTarget& target, float x, float y,
                 platform::draw::Color colour, float size);
// Points towards larger y: corners (x - s, y - 1.5s) and (x + s, y - 1.5s).
void DrawArrowDown(platform::draw::DrawTarget& target, float x, float y,
                   platform::draw::Color colour, float size);

}  // namespace kavro::geometry
