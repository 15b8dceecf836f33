// Places of the secondary window's controls that its views set in code (twips in their
// containers, at the window's design size of 12000 x 9000 twips): where a control is first
// put before a view lays it out, and the places a view computes from the window factors.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;

// The random-variable panel's "&Cancel" below the views, at the window's right edge.
inline constexpr ControlGeometry kDistributionCancel{10560, 8220, 1095, 375};
// The test-data editor's "&Cancel" at the foot of its frame.
inline constexpr ControlGeometry kEditorCancel{10200, 7440, 1095, 375};
// OK and Draw of the random-variable panel, at their size before the panel places them.
inline constexpr ControlGeometry kRandomVariableButton{0, 0, 1095, 375};
// The life label of the analysis plot at its top left corner, as wide as its longest caption.
inline constexpr ControlGeometry kAnalysisLifeLabel{0, 0, 3000, 255};

// The step-through control output across the top of the analysis plot, at the window factors
// `fx` and `fy`: two columns, each a red caption (0, 2) over a black one (1, 3) over its row
// picture (0 the points, 1 the cycles).
ControlGeometry ControlOutputCaptionPlace(int index, double fx, double fy);
ControlGeometry ControlOutputRowPlace(int column, double fx, double fy);

// The inside of the random-variable panel's frame, `width` x `height` twips, in shares of its
// size: the variable's caption line across the top with two notes under it, the seven
// distribution types down the left (the correlation switch beside the third), the three
// entered parameters with their boxes on the right, the two derived parameters and the last
// note under them.
struct RandomVariablePanelPlaces {
  ControlGeometry variable;
  ControlGeometry notes[3];
  ControlGeometry types[7];
  ControlGeometry correlated;
  ControlGeometry enteredCaptions[3];
  ControlGeometry enteredBoxes[3];
  ControlGeometry derivedB, derivedA;
};
RandomVariablePanelPlaces RandomVariablePanelInside(double width, double height);

}  // namespace tiven::layout
