/*
 * Computes quarter frames from the client size and picture bounds from a frame's size, all
 * unrounded.
 */
#include "kavro/layout/input_window_places.h"

namespace kavro::layout {

ControlGeometry GeometryWindowPlace(double sw, double sh) { return {0, sh / 2, sw / 2, sh / 2}; }

ControlGeometry InputWindowPlace(double sw, double sh, bool rightHalf) {
  return {rightHalf ? sw / 2 : 0, 10, sw / 2, sh / 2};
}

ControlGeometry InputWindowPicturePlace(double fw, double fh, double verticalFactor) {
  const double vf = verticalFactor > 0 ? verticalFactor : 1;
  // Frame height 4500 at factor 1 and 9000 at factor 2 both give top 315.
  return {0.02 * fw, 0.07 * fh / vf, 0.96 * fw, 0.92 * fh};
}

}  // namespace kavro::layout
