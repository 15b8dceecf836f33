// The two material windows of the main window: the cyclic stress-strain curve (bottom-left
// quarter, "Material:  Cyclic Curve") and the strain-life sketch (top-left quarter,
// "Material:  Fatigue Data"). Each routine draws on the screen picture, a page or the bitmap;
// on the screen it also places and fills the value boxes of the constants, on paper it prints
// the captions those boxes' labels hold.
#pragma once

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

// Cyclic curve eps = sigma/E + (sigma/K')^(1/n') (Ramberg-Osgood), drawn from 0 to K'/d in
// 40 equal stress steps so that it ends at 0.95 of the strain axis and 0.75 of the stress
// axis. Leaves its strain and stress scales in the plot scales of the curve table.
void DrawCyclicCurveNotch(platform::draw::DrawTarget& target, State& state,
                          WindowControls& controls);

// The strain-life sketch: a fixed drawing whose plateau drops and changes colour while the
// modified strain-life curve is on.
void DrawStrainLifeCurve(platform::draw::DrawTarget& target, const State& state,
                         WindowControls& controls);

// The stress divisor of the cyclic-curve sketch: 2, 1.2 below n' = 0.1, 1.05 below 0.05.
double CyclicStressDivisor(float n);

// Places one value row: the label with its short caption at (left, top), the box right of
// it as wide as its text (characters x perCharacter twips), then the label's full caption.
// With a `unit`, the label ends where the box begins and the unit stands in a label of its own
// (UnitLabelName), two blanks right of the box: a box wider than the value in the label's font
// would otherwise cover part of the unit at the caption's end.
void PlaceValueRow(WindowControls& controls, const std::string& label, const std::string& box,
                   double left, double top, const std::string& shortCaption,
                   const std::string& text, double perCharacter, const std::string& fullCaption,
                   std::int32_t backColour, const std::string& unit = {});

// The name of the label that shows the unit of the value row `label` ("CycK" -> "CycK_unit").
std::string UnitLabelName(const std::string& label);

}  // namespace tiven::diagrams
