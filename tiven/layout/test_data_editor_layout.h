// Design values of the test-data editor panel `frm_diag2` of the secondary window, in twips
// inside the panel: the four header fields with their captions, the column header picture, the
// ten grid rows with their point numbers, the scroll bar and the four buttons. The screen
// layout of the test-data view moves the buttons and the point numbers again for the window's
// scale factors.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

inline constexpr int kTestDataGridRows = 10;

void AddTestDataEditorDesign(platform::runtime::LayoutModel& model);

// The test-data view on a client area of `innerWidth` x `innerHeight` twips: the chart's
// frame from the left edge, 10 twips down (0.705 of the width for the `overview` charts, else
// all of it), the editor panel's frame 10 twips right of it, and the chart's picture in its
// frame, its top kept for the font factor, its height grown with the vertical factor.
struct TestDataViewPlaces {
  platform::runtime::ControlGeometry chartFrame, panelFrame, chart;
};
TestDataViewPlaces TestDataViewPlacesFor(double innerWidth, double innerHeight, bool overview,
                                         double fontFactor, double verticalFactor);

// The left edges of the panel's two button columns either side of its middle, in a panel
// `panelWidth` twips wide, and of the point numbers of the grid rows. The offsets times the
// factors are taken in single precision, as the factors are held.
double TestDataLeftButtonsLeft(double panelWidth, float horizontalFactor);
double TestDataRightButtonsLeft(double panelWidth, float horizontalFactor);
double TestDataPointNumberLeft(float fontFactor);

}  // namespace tiven::layout
