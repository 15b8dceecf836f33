// The places of the Monte Carlo results page in the secondary window: the diagram's frame on
// the left three quarters of the client area, the "Input Data" panel's frame on the rest, each
// with its picture, in twips within the client area (the pictures within their frames).
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

struct McsPagePlaces {
  platform::runtime::ControlGeometry diagramFrame, diagram, panelFrame, panel;
};

// For a client area of `innerWidth` x `innerHeight` twips and the window's height factor
// `verticalFactor` (the pictures' tops are kept at their design place on a taller window):
// both frames 10 twips below the top and ending at the client's bottom, the panel's frame
// ending at its right edge.
McsPagePlaces McsResultsPagePlaces(double innerWidth, double innerHeight, double verticalFactor);

}  // namespace tiven::layout
