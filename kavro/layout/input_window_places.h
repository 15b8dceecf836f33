// Places of the main window's input windows that their drawings set in code: the quarter
// frames over the client area and the picture in each (twips in their containers).
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

using platform::runtime::ControlGeometry;

// The value boxes of the loading and material windows, 255 twips high.
inline constexpr double kInputValueBoxHeight = 255;

// The geometry sketch's frame: the bottom-left quarter of a client area `clientWidth` x
// `clientHeight` twips.
ControlGeometry GeometryWindowPlace(double clientWidth, double clientHeight);
// A loading or material window's frame: the top-left or, `rightHalf`, top-right quarter, 10
// twips down.
ControlGeometry InputWindowPlace(double clientWidth, double clientHeight, bool rightHalf);
// The picture in a quarter frame of `frameWidth` x `frameHeight` twips, below its caption; the
// picture's top keeps its design place on a taller window (`verticalFactor`, 1 when not above
// 0).
ControlGeometry InputWindowPicturePlace(double frameWidth, double frameHeight,
                                        double verticalFactor);

}  // namespace kavro::layout
