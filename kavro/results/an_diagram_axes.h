// The axes of the a-N diagram: the cycle axis from 0 to the life, the crack-depth axis from 0 to
// a whole number of tick steps at or above the final crack, and, for cracks with a surface
// length, the aspect-ratio axis from 0 to 1 or 2 on the right. Draws the ticks, the numbers of
// the crack-depth axis and the legends of the two curves, and gives the scales of the curves.
#pragma once

#include <cstdint>

#include "kavro/results/an_diagram_layout.h"
#include "kavro/records/display_settings.h"
#include "platform/draw/draw_target.h"

namespace kavro::results {

struct AnAxesInput {
  std::int64_t cycles = 0;    // N, the life (above 0)
  double initialCrack = 0;    // ai, mm
  double finalCrack = 0;      // af, mm
  double initialAspect = 0;   // (a/c)i
  double largestAspect = 0;   // the largest a/c of the rows
  bool aspectLinePrinted = false;
  std::int16_t shownCategory = 1;
};

struct AnAxes {
  double sx = 0;  // plot units per load cycle
  double sy = 0;  // plot units per displayed length unit of the crack depth
  bool aspectAxis = false;
  double sac = 0;  // plot units per unit of a/c (aspect axis only)
};

// The aspect-ratio axis is drawn for a crack with a surface length that is not at a weld.
bool AnAspectAxisDrawn(const AnAxesInput& in);
// The crack-depth ticks are repeated on the right unless the aspect line shows a ratio.
bool AnDepthTicksRepeated(const AnAxesInput& in);

AnAxes ScaleAnDiagramAxes(platform::draw::DrawTarget& target, const AnDiagramLayout& layout,
                          const AnAxesInput& in, const shell::DisplaySettings& display);

}  // namespace kavro::results
