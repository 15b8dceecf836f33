// The places of the random-variable panel of the secondary window, which both programs lay out
// alike: the panel's frame over the client area, the density picture in its lower part, and
// OK, Cancel and Draw in a row below the frame (twips in their containers).
#pragma once

#include "platform/runtime/layout_model.h"

namespace common::layout {

// The secondary window while it shows the panel, in shares of the main window's size: 0.225 of
// its width in from its left, 0.1 of its height down, 0.55 of its width wide and 0.78 of its
// height high.
inline constexpr platform::runtime::ControlGeometry kRandomVariableWindowShares{0.225, 0.1, 0.55,
                                                                               0.78};

// The frame on a client area of `clientWidth` x `clientHeight` twips: 0.82 of the width,
// centred, and 0.77 of the height, 250 twips times `topFactor` below the top.
platform::runtime::ControlGeometry RandomVariableFramePlace(double clientWidth,
                                                            double clientHeight,
                                                            double topFactor);
// The density picture in a frame of `frameWidth` x `frameHeight` twips: its lower 0.4.
platform::runtime::ControlGeometry RandomVariablePicturePlace(double frameWidth,
                                                              double frameHeight);

// The top of the button row on a client area `clientHeight` twips high: at 0.83 of it, 0.01
// lower on a window taller than its design (`verticalFactor` above 1), 0.01 higher on a
// smaller one.
double RandomVariableButtonsTop(double clientHeight, double verticalFactor);
// The left edge of the middle button (Cancel), `buttonWidth` wide and centred on the client.
double RandomVariableMiddleButtonLeft(double clientWidth, double buttonWidth);
// The buttons either side of it (OK, Draw): 300 twips times `horizontalFactor` beyond a
// button width `width` from its left edge.
double RandomVariableLeftButtonLeft(double middleLeft, double width, double horizontalFactor);
double RandomVariableRightButtonLeft(double middleLeft, double width, double horizontalFactor);

}  // namespace common::layout
