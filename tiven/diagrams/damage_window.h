// The damage window of the bottom-left quarter (after a run, in place of the cyclic curve):
// bars of the damage each rainflow cycle of a history block, or each level of a block
// spectrum, contributes to one block, or of the damage summed up to each bar.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

void DrawDamageChart(platform::draw::DrawTarget& target, const State& state,
                     WindowControls& controls);

// History bars: one per cycle, or, when n = 1 / (the x step in pixels, halves to even) is
// above 1, one per group of n cycles as high as the largest of its n + 1 damages (under the
// cumulative display the running sum). `sum` is the running damage sum, in and out.
void PlotDamageSeries(platform::draw::DrawTarget& target, double xL, double yB, double xs,
                      double ys, platform::draw::Color colour, int cumulative,
                      const std::vector<float>& damage, std::int32_t count, double& sum);

}  // namespace tiven::diagrams
