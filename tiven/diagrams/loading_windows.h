// The loading windows of the top-right quarter: the spectrum window (block spectrum or
// constant amplitude as bars over the cycles of one block), drawn on the screen picture
// Pic_Spectr, a page or the bitmap.
#pragma once

#include <cstdint>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

// Draws the spectrum window of the selected loading (the record argument is replaced by the
// selected record, as every caller passes it). Returns the levels-descending flag the
// spectrum inputs keep: false when a block-spectrum level is higher than the one before it.
// On the screen it sets the range divisor of the loading from its min/mean mode.
bool DrawLoadingSpectrumStrain(platform::draw::DrawTarget& target, State& state,
                               WindowControls& controls, std::int16_t record);

}  // namespace tiven::diagrams
