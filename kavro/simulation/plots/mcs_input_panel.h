// The input-data panel of the simulation results page: loading, material and growth law,
// options, and crack loading of the simulation whose result file is shown, each block under a
// bold heading, with the subject at the bottom and the distribution tag after each random
// value. Drawn on a target scaled with y upwards (screen: the panel picture; pages: right of
// the diagram).
#pragma once

#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/draw/draw_target.h"

namespace kavro::simulation::plots {

struct McsPanelPlace {
  double left = 0;         // x0 of the panel
  double height = 0;       // H, the diagram height
  double fontFactor = 1;   // f
  double shift = 0;        // s: -100 on a screen whose font factor is below 1, else 0
  double pageExtra = 0;    // e: 100 on the printer page and the export picture, 0 on screen
  double width = 0;        // the panel's width: a longer subject ends in "..." inside it
};

// The loading letter ("S", or "F" for categories 4 and up), the loading display factor and
// the loading unit text of a header: a strain loading (quantity factor below 1) in "µstr"
// without conversion; a force loading in the force unit.
struct LoadingUnits {
  std::string letter = "S";
  double factor = 1;
  std::string unit = "MPa";
};
LoadingUnits HeaderLoadingUnits(const McsResultHeader& header, const shell::DisplaySettings& d);

// Draws the panel. Leaves the C factor of the display settings at the value of the last
// segment printed, as every routine that shows C does.
void DrawMcsInputPanel(platform::draw::DrawTarget& target, const McsResultHeader& header,
                       State& state, const McsPanelPlace& place);

}  // namespace kavro::simulation::plots
