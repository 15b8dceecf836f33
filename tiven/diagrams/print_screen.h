// The quarter windows on one page or on the hidden picture saved as a bitmap: the strain-life
// window, the cyclic curve (or the damage chart when the cyclic-curve frame is hidden), the
// loading window of the loading kind, and the data box last.
#pragma once

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

void DrawQuarterWindows(platform::draw::DrawTarget& target, State& state,
                        WindowControls& controls);

}  // namespace tiven::diagrams
