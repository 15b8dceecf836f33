// The places kavro's pages compute from the sizes they find: the results frames and pictures,
// the quarter windows' pictures, the geometry fields and the distribution tags of the Material
// Database panel. Expected values worked out by hand from the rules in the headers.
#include <gtest/gtest.h>

#include "common/testing/expect_place.h"
#include "kavro/layout/input_window_places.h"
#include "kavro/layout/material_database_layout.h"
#include "kavro/layout/show_window_places.h"

namespace kavro::layout {
namespace {

using common::testing::ExpectPlace;

TEST(ShowWindowPlaces, ResultsFramesSideBySide) {
  // 0.76 x 10000 = 7600 on the left, the rest 10 twips right of it.
  ExpectPlace(DiagramFramePlace(10000, 8000), 0, 10, 7600, 8000);
  ExpectPlace(InputDataFramePlace(7600, 10000, 8000), 7610, 10, 2400, 8000);
}

TEST(ShowWindowPlaces, McsPicturesInTheirFrames) {
  // Frame 7600 wide: 0.013 x 7600 = 98.8 in, 0.04 x 8000 / 2 = 160 down on a window twice its
  // design height, 0.975 x 7600 = 7410 wide, 0.957 x 8000 = 7656 high; a factor of 0 counts
  // as 1.
  ExpectPlace(McsDiagramPlace(10000, 8000, 2), 98.8, 160, 7410, 7656);
  ExpectPlace(McsDiagramPlace(10000, 8000, 0), 98.8, 320, 7410, 7656);
  // The panel: 0.04 x 2400 = 96 in, level with the diagram, 0.92 x 2400 = 2208 wide.
  ExpectPlace(McsInputDataPlace(2400, 165, 8000), 96, 165, 2208, 7656);
}

TEST(ShowWindowPlaces, GeometryFieldsRowByRow) {
  const struct {
    int index;
    double top;
  } cases[] = {{1, 1080}, {3, 1800}, {7, 3240}};
  for (const auto& c : cases) ExpectPlace(GeometryFieldPlace(c.index), 9000, c.top, 1200, 285);
}

TEST(ShowWindowPlaces, SketchFieldRowsDownTheDimensionBlock) {
  const struct {
    int index;
    double y;
  } cases[] = {{0, 165}, {1, 158}, {3, 144}, {5, 130}, {6, 116}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SketchFieldY(c.index), c.y) << c.index;
}

TEST(ShowWindowPlaces, PointTableButtonColumnsEitherSideOfTheMiddle) {
  EXPECT_DOUBLE_EQ(PointTableLeftButtonsLeft(1500, 1), 350);
  EXPECT_DOUBLE_EQ(PointTableRightButtonsLeft(1500, 2), 1560);
}

TEST(InputWindowPlaces, QuartersAndTheirPictures) {
  ExpectPlace(GeometryWindowPlace(12000, 8000), 0, 4000, 6000, 4000);
  ExpectPlace(InputWindowPlace(12000, 8000, true), 6000, 10, 6000, 4000);
  ExpectPlace(InputWindowPlace(12000, 8000, false), 0, 10, 6000, 4000);
  // 0.02 x 5000, 0.07 x 4000 / 2, 0.96 x 5000, 0.92 x 4000; a factor of 0 counts as 1.
  ExpectPlace(InputWindowPicturePlace(5000, 4000, 2), 100, 140, 4800, 3680);
  ExpectPlace(InputWindowPicturePlace(5000, 4000, 0), 100, 280, 4800, 3680);
}

TEST(MaterialDatabasePlaces, UnitLabelsAndTagsLeftOfTheCaptionsEnd) {
  // Caption ending at 2820: 650 x 2 in for the crack-growth units, 500 x 2 for the stress.
  EXPECT_DOUBLE_EQ(UnitsLabelLeft(2820, false, 2), 1520);
  EXPECT_DOUBLE_EQ(UnitsLabelLeft(2820, true, 2), 1820);
  // A tag 600 wide, 80 x 1.25 = 100 before the unit label at 3000.
  EXPECT_DOUBLE_EQ(DistributionTagLeft(3000, 600, 1.25), 2300);
}

}  // namespace
}  // namespace kavro::layout
