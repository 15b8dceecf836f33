#include <gtest/gtest.h>

#include "platform/ui/bitmap_target.h"
#include "tiven/databases/spectrum_preview.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace tiven::databases::ui {
namespace {

// The three-level record of the recording-target test, drawn into pixels.
TEST(SpectrumPreviewBitmap, BarsAndAxesLandOnTheirPixels) {
  common::loadingdb::LoadingDatabase db;
  db.maxRange[2] = 300;
  db.levelCount[2] = 3;
  db.volume[2] = 1110;
  const float values[] = {300, 200, 100}, cycles[] = {10, 100, 1000};
  for (int l = 1; l <= 3; ++l) {
    db.levelValue[2][l] = values[l - 1];
    db.levelCycles[2][l] = cycles[l - 1];
  }
  // 400 x 300 pixels: W = 6000, H = 4500 twips; O = (600, 675), sy = 3375 / 300 / 1.25 = 9.
  platform::ui::BitmapTarget picture(400, 300);
  DrawSpectrumPreviewNotch(picture, db, 2);
  const double sx = 4800.0 / 1110 / 1.05;
  // The top of the last bar (100: 675 + 900 = 1575) halfway along its 1000 cycles.
  EXPECT_EQ(picture.Point(600 + 610 * sx, 1575), 0xC000C0);
  // The vertical axis, grey.
  EXPECT_EQ(picture.Point(600, 2000), 0x808080);
  // Inside a bar nothing is filled.
  EXPECT_NE(picture.Point(600 + 610 * sx, 1200), 0xC000C0);
  // For a look by hand.
  if (const std::string kept = shots::TivenShotPath("spectrum_preview.bmp"); !kept.empty()) {
    picture.Save(kept);
  }
}

}  // namespace
}  // namespace tiven::databases::ui
