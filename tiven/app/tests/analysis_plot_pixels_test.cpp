// The analysis plot of a long history retraces its hysteresis loops many times over (the picture
// of a 1000-point history writes some fifty times more pixels than it shows). However the
// pictures write their segments, they must show what the painter draws: the plot and the input
// panel of a notch analysis of 1000 random peaks and valleys, drawn on the screen pictures and on
// the bitmaps of the export, each compared pixel for pixel with the same run drawn on a picture
// that sends every primitive through the painter, each point mapped by the scale's division;
// and the same through the windows, Run > Calculate of the composed program, whose pictures are
// cleared, repainted while the run goes on and drawn between the window's events.
#include <QImage>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/qt_draw_target.h"
#include "platform/ui/tests/painted_image.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/app/tests/history_record_files.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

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

// Through the windows: record 2 of the loading database made a history of 1000 random peaks
// and valleys (60 to 130 MPa, -19 to 50 MPa, in turn, after -20 MPa), analysed at the start-up
// problem's notch by Run > Calculate; then the engine alone runs the state the windows left on
// painter-only pictures of the windows' sizes and colour, twice over (a picture drawn again
// after a clear). The windows' pictures must be pixel for pixel the painter's.
class WindowedAnalysisPixels : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_windowed_pixels_", true);
    CopyExamples();
  }
};

TEST_F(WindowedAnalysisPixels, PicturesOfALongHistoryShowWhatThePainterDraws) {
  std::mt19937 generator(20241214u);
  std::uniform_real_distribution<float> peak(60.0f, 130.0f), valley(-19.0f, 50.0f);
  std::vector<float> points{-20.0f};
  for (int i = 1; i < 1000; ++i) {
    points.push_back(std::round((i % 2 == 0 ? valley : peak)(generator) * 10) / 10);
  }
  ASSERT_TRUE(testing::WriteHistoryRecord2(folder_, TIVEN_EXAMPLES_DIR, points));
  StartWithWarrantyAccepted();
  for (const testing::Gesture& g : testing::kSelectHistoryRecord2) {
    if (g.menu) {
      Menu(g.name);
    } else {
      Click(g.name);
    }
  }
  ASSERT_EQ(state().loadingDatabase.historyPoints[2], 1000);
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  // Twice: the second run clears and draws again on the pictures the first one left.
  for (int run = 0; run < 2; ++run) {
    Menu("mnu_calculate");
    auto* plot = ShowControl<pui::PictureBox>("pic_master");
    auto* panel = ShowControl<pui::PictureBox>("pic_master1");
    ASSERT_TRUE(plot != nullptr && panel != nullptr);
    ASSERT_GT(state().result.life, 0.0f);
    PaintedScreenImage paintedPlot(plot->SurfaceWidthPixels(), plot->SurfaceHeightPixels());
    PaintedScreenImage paintedPanel(panel->SurfaceWidthPixels(), panel->SurfaceHeightPixels());
    paintedPlot.SetBackColor(plot->BackColor());
    paintedPanel.SetBackColor(panel->BackColor());
    State alone = state();
    engine::NullNotchHooks hooks;
    ASSERT_EQ(engine::RunNotchAnalysis(engine::NotchRecordsOf(alone), paintedPlot, paintedPanel,
                                       nullptr, hooks),
              engine::NotchAnalysisStatus::kCompleted);
    EXPECT_EQ(alone.result.life, state().result.life);
    EXPECT_EQ(pui::testing::ImageDifference(plot->Image(), paintedPlot.Image()), "") << run;
    EXPECT_EQ(pui::testing::ImageDifference(panel->Image(), paintedPanel.Image()), "") << run;
    ClickShow("Cmd_Cont");
    EXPECT_TRUE(prompter().asked().empty());
  }
}

}  // namespace
}  // namespace tiven::app
