/*
 * Computes the panel's places from the sizes and factors passed in, storing nothing. The middle
 * button's left edge is worked out first, since the outer two are measured from it.
 */
#include "common/layout/random_variable_layout.h"

namespace common::layout {

namespace {
constexpr double kButtonGap = 300;  // between the buttons, at the design size
}  // namespace

platform::runtime::ControlGeometry RandomVariableFramePlace(double w, double h,
                                                            double topFactor) {
  return {0.09 * w, 250 * topFactor, 0.82 * w, 0.77 * h};
}

platform::runtime::ControlGeometry RandomVariablePicturePlace(double fw, double fh) {
  return {0.05 * fw, 0.56 * fh, 0.9 * fw, 0.4 * fh};
}

double RandomVariableButtonsTop(double h, double verticalFactor) {
  const double sign = verticalFactor > 1 ? 1 : (verticalFactor < 1 ? -1 : 0);
  return (0.83 + 0.01 * sign) * h;
}

double RandomVariableMiddleButtonLeft(double w, double buttonWidth) {
  return w / 2 - buttonWidth / 2;
}

double RandomVariableLeftButtonLeft(double middleLeft, double width, double x) {
  return middleLeft - width - kButtonGap * x;
}

// `width` spans the middle button here but the outer button itself on the left side, so equal gaps
// need buttons of equal width.
double RandomVariableRightButtonLeft(double middleLeft, double width, double x) {
  return middleLeft + width + kButtonGap * x;
}

}  // namespace common::layout
