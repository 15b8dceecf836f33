// The master curve once on a bitmap target (the hidden picture of Print Screen to a file): the
// red curve is on the image.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "platform/ui/bitmap_target.h"
#include "tiven/diagrams/master_curve.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

TEST(MasterCurveBitmap, TheCurveIsDrawnInRed) {
  State s;
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.result.lifeUnit = engine::life_unit::kBlocks;
  for (int i = 1; i <= 21; ++i) {
    s.result.masterParams[i] = 1.5f - 0.05f * static_cast<float>(i - 1);
    s.result.masterLives[i] = static_cast<float>(1e4 * std::pow(100.0, (i - 1) / 20.0));
  }
  platform::ui::BitmapTarget bitmap(800, 600);
  ControlStore none;
  DrawMasterCurve(bitmap, bitmap, s, none);
  const QImage& image = bitmap.Image();
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == 0xFFFF0000u ? 1 : 0;
  }
  EXPECT_GT(red, 50);
}

}  // namespace
}  // namespace tiven::diagrams
