// The statements the scaling routines are written in: one property multiplied by one factor and
// stored back, positions and sizes as singles (platform/runtime/layout_model.h).
#pragma once

#include <string>

#include "tiven/layout/scaling.h"

namespace tiven::layout::scaling {

using platform::runtime::MulHeight;
using platform::runtime::MulLeft;
using platform::runtime::MulTop;
using platform::runtime::MulWidth;

// "name(index)", the name of an element of a control array.
inline std::string Idx(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

inline void MulFont(ControlGeometry& g, const ScaleFactors& f) { g.fontSize *= f.font; }

// Font size x font, Width x x, Top x y, Left x x, Height x y.
inline void FontFirst(ControlGeometry& g, const ScaleFactors& f) {
  MulFont(g, f);
  MulWidth(g, f.x);
  MulTop(g, f.y);
  MulLeft(g, f.x);
  MulHeight(g, f.y);
}

// Width x x, Top x y, Left x x, Height x y, font size x font.
inline void FontLast(ControlGeometry& g, const ScaleFactors& f) {
  MulWidth(g, f.x);
  MulTop(g, f.y);
  MulLeft(g, f.x);
  MulHeight(g, f.y);
  MulFont(g, f);
}

// X1 x x, Y1 x y, X2 x x, Y2 x y of a line held as its box (X2 = Left + Width, Y2 = Top +
// Height): both ends move, so the line keeps its direction.
inline void MulLineEnds(ControlGeometry& g, const ScaleFactors& f) {
  const float x1 = static_cast<float>(g.left * f.x);
  const float y1 = static_cast<float>(g.top * f.y);
  const float x2 = static_cast<float>((g.left + g.width) * f.x);
  const float y2 = static_cast<float>((g.top + g.height) * f.y);
  g.left = x1;
  g.top = y1;
  g.width = static_cast<double>(x2) - x1;
  g.height = static_cast<double>(y2) - y1;
}

}  // namespace tiven::layout::scaling
