// The sketch of the component and crack that each result diagram carries as an inset: the
// shown geometry codes (those of the results file read last, or of the problem) drawn by the
// geometry sketch in its result-inset mode, in the coordinate window the diagram has set.
#pragma once

#include "kavro/geometry/crack_sketch.h"
#include "kavro/records/display_settings.h"
#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::results {

// The sketch settings of a result inset: the length display of `display`. The weight-function
// choice of the main window is not consulted: the inset draws the crack only, no dimension.
geometry::SketchSettings ResultInsetSettings(const shell::DisplaySettings& display);

// Sets the result-inset sketch mode and draws the sketch of the shown codes on `target` in the
// coordinate window in force. The sketch changes the font, fill and pen; the caller sets again
// what it draws with afterwards.
void DrawResultInset(platform::draw::DrawTarget& target, State& state);

}  // namespace kavro::results
