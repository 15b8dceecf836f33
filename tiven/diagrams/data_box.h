// The data box, the bottom-right quarter of the main window ("Miscellanea"): on the screen a
// layout of labels and value boxes over the records (subject, loading, material, modified
// curve, analysis options, notch values, tags, result line); on a page or the bitmap a framed
// box printing the captions the screen layout left on its labels.
#pragma once

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

// Lays the screen box out on its picture (default scale: twips, y down) and fills it. Sets Kt
// to 1 at a local analysis level and raises the entered Kt or Sr to the lower end of a master
// curve over it.
void ShowDataBoxNotch(platform::draw::DrawTarget& picture, State& state,
                      WindowControls& controls);

// The box on a page or the bitmap.
void PrintDataBoxNotch(platform::draw::DrawTarget& target, const State& state,
                       const WindowControls& controls);

}  // namespace tiven::diagrams
