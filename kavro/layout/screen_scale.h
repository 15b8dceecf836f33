// The size of the main window on the screen and the three scale factors that fit the design
// layout (a main window of 12000 x 9000 twips) to it: the rules shared by both programs, under
// the names the crack-growth layout uses.
#pragma once

#include "platform/runtime/screen_scale.h"

namespace kavro::layout {

using platform::runtime::ComputeScaleFactors;
using platform::runtime::kDesignHeight;
using platform::runtime::kDesignScaleHeight;
using platform::runtime::kDesignScaleWidth;
using platform::runtime::kDesignWidth;
using platform::runtime::MainWindowPlace;
using platform::runtime::MainWindowSize;
using platform::runtime::ScaleFactors;
using platform::runtime::ScalesControls;
using platform::runtime::WindowPlace;
using platform::runtime::WindowSize;

}  // namespace kavro::layout
