// The axes of the SIF-versus-crack diagram of the K-a target: tick steps of the stress
// intensity factor (right edge), the geometry factor (left edge, only without residual stress)
// and the crack size (on the zero line), chosen from the extremes the engine left for the
// table; draws the ticks and labels and gives the scales of the curves.
#pragma once

#include <cstdint>

#include "platform/draw/draw_target.h"

namespace kavro::results {

struct SifAxesInput {
  double left = 0;    // xL: left edge of the plot
  double bottom = 0;  // yB: bottom of the plot
  double width = 0;   // PW
  platform::draw::Color frameColour = platform::draw::kBlack;
  // Extremes of the K-a table in stored units (MPa*sqrt(m); F has no unit).
  float maxK = 0, minK = 0, maxF = 0, minF = 0;
  std::int16_t residualStress = 1;  // 2: residual stress, no geometry-factor axis
  float sifFactor = 1;
  float lengthFactor = 1;
  double initialCrack = 0;  // a0, mm
  double finalCrack = 0;    // af, mm (above a0)
};

struct SifAxes {
  double zeroY = 0;   // yZ: K = 0 and F = 0
  double kScale = 0;  // units per displayed SIF unit
  double fScale = 0;  // units per unit of F (0 with residual stress)
  double xScale = 0;  // units per displayed length unit
};

// The caller has set the tick-label font ("Microsoft Sans Serif", 8 x f points).
SifAxes ScaleSifDiagramAxes(platform::draw::DrawTarget& target, const SifAxesInput& in);

}  // namespace kavro::results
