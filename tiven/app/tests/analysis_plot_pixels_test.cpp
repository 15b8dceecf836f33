// The analysis plot of a long history retraces its hysteresis loops many times over (the picture
// of a 1000-point history writes some fifty times more pixels than it shows). However the
// pictures write their segments, they must show what the painter draws: the plot and the input
// panel of a notch analysis of 1000 random peaks and valleys, drawn on the screen pictures and on
// the bitmaps of the export, each compared pixel for pixel with the same run drawn on a picture
// that sends every primitive through the painter, each point mapped by the scale's division.
// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"

#include <QImage>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/qt_draw_target.h"
#include "platform/ui/tests/painted_image.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::app {
namespace {

namespace pui = platform::ui;

// A screen picture without its window: an image of the picture's size.
class ScreenImage : public pui::ImageDrawTarget {
 public:
  ScreenImage(int width, int height) : ImageDrawTarget(width, height) {}
  platform::draw::TargetKind Kind() const override {
    return platform::draw::TargetKind::ScreenPicture;
  }
};

// The same pictures with every line and dot drawn through the painter.
class PaintedScreenImage : public ScreenImage {
 public:
  using ScreenImage::ScreenImage;

 protected:
  const PixelSurface* LinePixels() override { return nullptr; }
};
class PaintedBitmap : public pui::BitmapTarget {
 public:
  using BitmapTarget::BitmapTarget;

 protected:
  const PixelSurface* LinePixels() override { return nullptr; }
};

// 1000 points of local stress, peaks between 150 and 450 MPa and valleys between -350 and
// 100 MPa in turn, from a fixed seed.
std::vector<float> RandomHistory() {
  std::mt19937 generator(20261215u);
  std::uniform_real_distribution<float> peak(150.0f, 450.0f), valley(-350.0f, 100.0f);
  std::vector<float> points;
  for (int i = 0; i < 1000; ++i) {
    points.push_back(std::round((i % 2 == 0 ? peak : valley)(generator) * 10) / 10);
  }
  return points;
}

// The run of `history` on the plot and the panel given; the life it reached.
float AnalyseHistory(const std::vector<float>& history, platform::draw::DrawTarget& plot,
          platform::draw::DrawTarget& panel) {
  State s = engine::testing::HistoryState(history);
  engine::NullNotchHooks hooks;
  EXPECT_EQ(engine::RunNotchAnalysis(engine::NotchRecordsOf(s), plot, panel, nullptr, hooks),
            engine::NotchAnalysisStatus::kCompleted);
  return s.result.life;
}

// The picture sizes of the analysis window.
constexpr int kPlotWidth = 501, kPlotHeight = 452, kPanelWidth = 243, kPanelHeight = 452;

TEST(AnalysisPlotPixels, ScreenPicturesOfALongHistoryShowWhatThePainterDraws) {
  const std::vector<float> history = RandomHistory();
  ScreenImage plot(kPlotWidth, kPlotHeight), panel(kPanelWidth, kPanelHeight);
  PaintedScreenImage paintedPlot(kPlotWidth, kPlotHeight), paintedPanel(kPanelWidth, kPanelHeight);
  const float life = AnalyseHistory(history, plot, panel);
  EXPECT_EQ(AnalyseHistory(history, paintedPlot, paintedPanel), life);
  EXPECT_GT(life, 0.0f);
  EXPECT_EQ(pui::testing::ImageDifference(plot.Image(), paintedPlot.Image()), "");
  EXPECT_EQ(pui::testing::ImageDifference(panel.Image(), paintedPanel.Image()), "");
  // The plot holds the history's loops: a good part of it is drawn.
  int inked = 0;
  const QImage image = plot.Image();
  for (int row = 0; row < image.height(); ++row) {
    for (int col = 0; col < image.width(); ++col) inked += image.pixel(col, row) != image.pixel(0, 0);
  }
  EXPECT_GT(inked, 3000);
}

TEST(AnalysisPlotPixels, ExportBitmapsOfALongHistoryShowWhatThePainterDraws) {
  const std::vector<float> history = RandomHistory();
  pui::BitmapTarget plot(kPlotWidth, kPlotHeight), panel(kPanelWidth, kPanelHeight);
  PaintedBitmap paintedPlot(kPlotWidth, kPlotHeight), paintedPanel(kPanelWidth, kPanelHeight);
  AnalyseHistory(history, plot, panel);
  AnalyseHistory(history, paintedPlot, paintedPanel);
  EXPECT_EQ(pui::testing::ImageDifference(plot.Image(), paintedPlot.Image()), "");
  EXPECT_EQ(pui::testing::ImageDifference(panel.Image(), paintedPanel.Image()), "");
}

}  // namespace
}  // namespace tiven::app
