// Places of the secondary window's controls that its views set in code (twips in their
// containers, at the window's design size of 12000 x 9000 twips): where a control is first
// put before a view lays it out, and the places a view computes from the window factors.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;

// The five view frames fill the client area above the window's buttons; the three frames with a
// picture hold it below their caption.
inline constexpr ControlGeometry kShowViewFrame{120, 120, 11640, 8000};
inline constexpr ControlGeometry kShowViewPicture{120, 240, 11400, 7600};
// The random-variable panel's "&Cancel" below the views, at the window's right edge.
inline constexpr ControlGeometry kDistributionCancel{10560, 8220, 1095, 375};
// The test-data editor's "&Cancel" at the foot of its frame.
inline constexpr ControlGeometry kEditorCancel{10200, 7440, 1095, 375};
// The life label of the analysis plot at its top left corner, as wide as its longest caption.
inline constexpr ControlGeometry kAnalysisLifeLabel{0, 0, 3000, 255};

// The step-through control output across the top of the analysis plot, at the window factors
// `fx` and `fy`: two columns, each a red caption (0, 2) over a black one (1, 3) over its row
// picture (0 the points, 1 the cycles).
ControlGeometry ControlOutputCaptionPlace(int index, double fx, double fy);
ControlGeometry ControlOutputRowPlace(int column, double fx, double fy);

}  // namespace tiven::layout
