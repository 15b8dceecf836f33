// The computed places both programs share: the Loading Database previews and their pictures,
// and the random-variable panel's frame, picture and button row. Expected values worked out by
// hand from the rules in the headers.
#include <gtest/gtest.h>

#include "common/testing/expect_place.h"
#include "common/layout/loading_panels_layout.h"
#include "common/layout/random_variable_layout.h"

namespace common::layout {
namespace {

using common::testing::ExpectPlace;

TEST(LoadingPreviewPlaces, StepDownAndRightByThirdsOfTheClientArea) {
  // A client area of 9000 x 6200 twips: frames 3000 wide and 6200 / 3.1 = 2000 high.
  ExpectPlace(HistoryPreviewPlace(9000, 6200), 100, 400, 3000, 2000);
  ExpectPlace(SpectrumPreviewPlace(9000, 6200), 700, 2200, 3000, 2000);
  // The distribution hangs from the spectrum frame's top as placed (2205 after rounding to
  // pixels): 2205 + 2000 - 200.
  ExpectPlace(DistributionPreviewPlace(9000, 6200, 2205), 1300, 4005, 3000, 2000);
}

TEST(LoadingPreviewPlaces, PictureCentredAboveTheFramesFoot) {
  const struct {
    double frameWidth, frameHeight;
    double left, top, width, height;
  } cases[] = {
      // 0.96 x 3000 = 2880 wide, (3000 - 2880) / 2 = 60 in; 0.9 x 2000 = 1800 high,
      // 2000 - 1800 - 45 = 155 down.
      {3000, 2000, 60, 155, 2880, 1800},
      {2500, 1500, 50, 105, 2400, 1350},
  };
  for (const auto& c : cases) {
    ExpectPlace(PreviewPicturePlace(c.frameWidth, c.frameHeight), c.left, c.top, c.width,
                c.height);
  }
}

TEST(RandomVariablePlaces, FrameAndPictureInSharesOfTheirContainer) {
  // 0.09 x 10000, 250 x 1.5, 0.82 x 10000, 0.77 x 8000.
  ExpectPlace(RandomVariableFramePlace(10000, 8000, 1.5), 900, 375, 8200, 6160);
  // 0.05 x 8000, 0.56 x 5000, 0.9 x 8000, 0.4 x 5000.
  ExpectPlace(RandomVariablePicturePlace(8000, 5000), 400, 2800, 7200, 2000);
}

TEST(RandomVariablePlaces, ButtonRowFollowsTheWindowsHeightFactor) {
  const struct {
    double verticalFactor, top;
  } cases[] = {{1.2, 840}, {1, 830}, {0.8, 820}};
  for (const auto& c : cases) {
    EXPECT_NEAR(RandomVariableButtonsTop(1000, c.verticalFactor), c.top, 1e-9) << c.verticalFactor;
  }
  // Cancel centred on 6000 twips: 3000 - 1095 / 2; OK 1095 and 300 x 1 to its left; Draw
  // 1095 and 300 x 2 beyond.
  const double middle = RandomVariableMiddleButtonLeft(6000, 1095);
  EXPECT_DOUBLE_EQ(middle, 2452.5);
  EXPECT_DOUBLE_EQ(RandomVariableLeftButtonLeft(middle, 1095, 1), 1057.5);
  EXPECT_DOUBLE_EQ(RandomVariableRightButtonLeft(middle, 1095, 2), 4147.5);
}

}  // namespace
}  // namespace common::layout
