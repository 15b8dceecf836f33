// The places tiven's windows compute in code: the first rows of the input windows, the inside
// of the random-variable panel and the test-data view. Expected values worked out by hand from
// the rules in the headers.
#include <gtest/gtest.h>

#include "common/testing/expect_place.h"
#include "tiven/layout/input_rows_places.h"
#include "tiven/layout/show_window_places.h"
#include "tiven/layout/test_data_editor_layout.h"

namespace tiven::layout {
namespace {

using common::testing::ExpectPlace;

TEST(InputRowsPlaces, RowsOf285TwipsFromEachWindowsTop) {
  const struct {
    ControlGeometry place;
    double left, top, width;
  } cases[] = {
      {NotchCaptionPlace(3), 120, 855, 5300},
      {NotchBoxPlace(3), 3000, 855, 900},
      {kScfTag, 4000, 1425, 600},
      {kResidualStressTag, 4000, 1995, 600},
      {kModifiedCurveSwitch, 120, 2565, 5300},
      {MaterialCaptionPlace(2), 120, 690, 2400},
      {MaterialBoxPlace(2), 700, 690, 900},
      // Sf' on the first row, ef' on the third, K' on the second.
      {ScatterLabelPlace(0), 3000, 120, 800},
      {ScatterLabelPlace(1), 3000, 690, 800},
      {ScatterLabelPlace(2), 3000, 405, 800},
      {HistoryScalingCaptionPlace(1), 120, 630, 2600},
      {HistoryScalingBoxPlace(0), 2000, 345, 800},
      {RangeCaptionPlace(1), 1200, 345, 1800},
      {RangeSuffixPlace(0), 3100, 60, 700},
      {kMeanBox, 1500, 630, 800},
  };
  for (const auto& c : cases) ExpectPlace(c.place, c.left, c.top, c.width, 255);
}

TEST(RandomVariablePanelInside, RowsInSharesOfTheFrame) {
  // A frame of 10000 x 5000 twips: lines 0.05 x 5000 = 250 high.
  const RandomVariablePanelPlaces p = RandomVariablePanelInside(10000, 5000);
  ExpectPlace(p.variable, 400, 300, 9200, 250);
  // The types from 0.19 x 5000 = 950, 0.052 x 5000 = 260 apart.
  ExpectPlace(p.types[0], 800, 950, 3000, 250);
  ExpectPlace(p.types[3], 800, 1730, 3000, 250);
  ExpectPlace(p.correlated, 3000, 1470, 1800, 250);
  // The entered parameters 0.07 x 5000 = 350 apart, the captions 25 below their boxes' tops.
  ExpectPlace(p.enteredCaptions[2], 5200, 1675, 2000, 250);
  ExpectPlace(p.enteredBoxes[2], 7200, 1650, 2000, 300);
  ExpectPlace(p.derivedA, 5200, 2250, 4600, 250);
  ExpectPlace(p.notes[2], 5200, 2500, 4600, 250);
}

TEST(TestDataViewPlaces, ChartAndPanelSideBySide) {
  // The overview: the chart frame 0.705 x 10000 = 7050 wide, the panel 10 right of it and
  // 0.295 x 10000 = 2950 wide; the chart 0.013 x 7050 = 91.65 in, 0.04 x 8000 / 2 = 160 down,
  // 0.975 x 7050 = 6873.75 wide, 8000 x (0.87 + 0.06 x 1.5) = 7680 high.
  const TestDataViewPlaces overview = TestDataViewPlacesFor(10000, 8000, true, 2, 1.5);
  ExpectPlace(overview.chartFrame, 0, 10, 7050, 8000);
  ExpectPlace(overview.panelFrame, 7060, 10, 2950, 8000);
  ExpectPlace(overview.chart, 91.65, 160, 6873.75, 7680);
  // A single chart takes the whole width.
  const TestDataViewPlaces single = TestDataViewPlacesFor(10000, 8000, false, 1, 1);
  ExpectPlace(single.chartFrame, 0, 10, 10000, 8000);
  EXPECT_DOUBLE_EQ(TestDataLeftButtonsLeft(3000, 1), 330);
  EXPECT_DOUBLE_EQ(TestDataRightButtonsLeft(3000, 2), 1600);
}

}  // namespace
}  // namespace tiven::layout
