// The quarter windows on one page or on the hidden picture saved as a bitmap: the strain-life
// window, the cyclic curve (or the damage chart when the cyclic-curve frame is hidden), the
// loading window of the loading kind, and the data box last.
#pragma once

#include <string>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

void DrawQuarterWindows(platform::draw::DrawTarget& target, State& state,
                        WindowControls& controls);

// The texts the main window's quarter windows hold on the screen, laid out in `controls`
// without a window, as the window's drawings of the quarters leave them in its labels: the
// material's and the loading's value rows, the rows of the data box, and its result line
// (`resultCaption`). A page drawn after it with the same controls shows the texts the
// window's Save Picture shows.
void LayOutScreenTexts(State& state, WindowControls& controls, const std::string& resultCaption);

}  // namespace tiven::diagrams
