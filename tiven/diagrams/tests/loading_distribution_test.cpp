// The distribution window: the example Gaussian spectrum of examples/zebdt.dat (record 1, eight
// levels 200 .. 25 MPa, Q 0) on the screen, and an evenly spaced distribution record on paper.
#include <gtest/gtest.h>

#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;

// The bars are told apart from frame and axis lines by this colour alone, so it must equal the
// colour the window draws them in. With another value Bars returns nothing and the size checks
// stop the tests.
constexpr auto kPurple = Rgb(128, 0, 128);
// Size of the screen picture for a 12000 x 8400 client area: 0.96 x 6000 = 5760 wide and 0.92 x
// 4200 = 3864 high.
constexpr double kW = 5760, kH = 3864;

State ExampleSpectrum() {
  State s;
  // The defaults go in first. The example folder then replaces their data folder before the read,
  // because the reader is handed s.folders.
  shell::ApplyStartupDefaults(s, {"/w", -1});
  s.folders.dataFolder = TIVEN_EXAMPLES_DIR;
  platform::runtime::ScriptedPrompter prompter;
  // EXPECT and not ASSERT: a fatal assertion needs a function returning void. After a failed read
  // the test runs on, and the level count check in the first test stops it.
  EXPECT_TRUE(databases::ReadLoadingDatabaseNotch(s.loadingDatabase, s.loading, s.folders,
                                                  prompter)
                  .databaseRead);
  s.loading.record = 1;
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  return s;
}

// Keeps the bars in drawing order, so index i in the tests is level i + 1 of the record.
std::vector<LineOp> Bars(const RecordingTarget& t) {
  std::vector<LineOp> out;
  for (const LineOp& l : t.lines()) {
    if (l.color == kPurple) out.push_back(l);
  }
  return out;
}

TEST(DistributionWindow, ExampleSpectrumOnTheScreen) {
  State s = ExampleSpectrum();
  ASSERT_EQ(s.loadingDatabase.levelCount[1], 8);
  ControlStore c;
  RecordingTarget pic;
  DrawLoadingDistributionStrain(pic, s, c, 1);
  // The origin is (576, 579.6), and u = 4388.57 is the length along the x axis that stands for the
  // largest level, 200.
  const double x0 = 0.1 * kW, y0 = 0.15 * kH, u = 0.8 * kW / 1.05;
  // Height of one cycle. The largest count, 604982, comes out at 3864 / 1.65 = 2341.8 above the
  // axis.
  const double v = kH / (1.65 * 604982);
  const auto bars = Bars(pic);
  ASSERT_EQ(bars.size(), 8u);
  // Nine edges for eight bars: bar i runs from values[i] down to values[i + 1]. Bar 0 starts at
  // 576 + 4388.57 = 4964.57 and ends at 576 + 0.95 x 4388.57 = 4745.14, so x1 is the right edge
  // and x2 the left one.
  const double values[] = {200, 190, 170, 145, 115, 85, 55, 25, 0};  // Q 0: the last reaches 0
  const double cycles[] = {2, 16, 280, 2720, 20000, 92000, 280000, 604982};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].kind, LineKind::Box);
    EXPECT_EQ(bars[i].pen.fillStyle, platform::draw::FillStyle::Solid);
    EXPECT_NEAR(bars[i].x1, x0 + values[i] / 200 * u, 1e-6);
    EXPECT_NEAR(bars[i].x2, x0 + values[i + 1] / 200 * u, 1e-6);
    EXPECT_NEAR(bars[i].y2, y0 + cycles[i] * v, 1e-6);
  }
  EXPECT_NEAR(bars[7].y2, y0 + kH / 1.65, 1e-6);  // the tallest bar
  EXPECT_EQ(c.Caption("frm_Distr"), "Loading: Distribution");
  EXPECT_EQ(c.Caption("DTrng(1)"), "STRESS AMPLITUDE");
  EXPECT_FALSE(c.Visible("DTrng(0)"));
  // The caption shows the loading's own range as an amplitude, 100 / 2 = 50 with range code 2. It
  // does not follow the record's largest level, 200.
  EXPECT_EQ(c.Caption("DTSmax(1)"), "50.0  MPa");
  EXPECT_EQ(c.Text("DTSmaxt(1)"), "50.0");
  EXPECT_NEAR(c.Left("DTSmax(1)"), 0.9 * kW - 830, 1e-9);
  EXPECT_EQ(c.Caption("DTmean"), "Mean Stress =  0.0  MPa");
  // Three characters of 100 twips less half a character for the value 0: 300 - 50 = 250.
  EXPECT_NEAR(c.Width("DTmeant"), 250, 1e-9);
  EXPECT_FALSE(c.Visible("DTSmax(0)"));
  EXPECT_FALSE(c.Visible("DTmse"));  // the record has no history
  EXPECT_FALSE(c.Visible("SHscal(3)"));
  EXPECT_EQ(c.Get("Pic_Distr").pointer, pointer::kCrosshair);
  EXPECT_EQ(c.Get("Pic_Distr").toolTip, "");  // tips hidden
  EXPECT_EQ(s.loading.rangeCode, 2);
}

// Q above 0: levels 100, 80, 60, 40 evenly spaced, t = 20, the last bar down to 20; the bars
// touch. Minimum option on a master curve over the load: both rows, RANGE captions, strain.
TEST(DistributionWindow, DistributionRecordOnPaperAndMasterCurveRows) {
  State s = ExampleSpectrum();
  auto& db = s.loadingDatabase;
  // Overwrites the record just read. Level arrays count from 1, and the example's levels 5 to 8
  // stay in the arrays but lie beyond the new level count.
  db.levelCount[1] = 4;
  db.maxRange[1] = 100;
  db.minRange[1] = 40;
  // A Q above 0 is what ends the last bar one spacing below the lowest level, at 40 - 20 = 20,
  // where Q 0 takes it to 0.
  db.distributionQ[1] = 1.5f;
  const float values[] = {100, 80, 60, 40}, cycles[] = {5, 50, 200, 100};
  for (int i = 1; i <= 4; ++i) {
    db.levelValue[1][i] = values[i - 1];
    db.levelCycles[1][i] = cycles[i - 1];
  }
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  s.problem.runKind = engine::run_kind::kDeterministic;
  // With range code 1 the ranges are shown undivided, so the rows read 100.0 and 60.0.
  s.loading.rangeCode = 1;
  s.loading.rangeMin = 60;
  s.loading.kindText = "Strain ";
  ControlStore c;
  RecordingTarget pic;
  DrawLoadingDistributionStrain(pic, s, c, 1);
  EXPECT_EQ(c.Caption("DTrng(1)"), "MAX. STRAIN RANGE");
  EXPECT_EQ(c.Caption("DTrng(0)"), "MIN. STRAIN RANGE");
  EXPECT_TRUE(c.Visible("DTSmaxt(0)"));
  EXPECT_EQ(c.Text("DTSmaxt(1)"), "100.0");
  EXPECT_EQ(c.Text("DTSmaxt(0)"), "60.0");

  RecordingTarget bitmap(TargetKind::Bitmap, 9000, 6000, 15);
  DrawLoadingDistributionStrain(bitmap, s, c, 1);
  // The expected positions come from the same geometry rule as the drawing, for the upper right
  // quarter: w = 9000 / 2.04 = 4411.8 and h = 6000 / 2.09 = 2870.8.
  const DiagramGeometry g = BitmapGeometry(9000, 6000, Column::Right, Row::Top, 1);
  const double x0 = 0.1 * g.w, u = 0.8 * g.w / 1.05, y0 = 0.15 * g.h;
  const auto bars = Bars(bitmap);
  ASSERT_EQ(bars.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The bitmap gets outlines two units wide with no fill, where the screen gets solid bars.
    EXPECT_EQ(bars[i].pen.drawWidth, 2);
    EXPECT_EQ(bars[i].pen.fillStyle, platform::draw::FillStyle::Transparent);
    if (i > 0) { EXPECT_NEAR(bars[i].x1, bars[i - 1].x2, 1e-9); }
  }
  EXPECT_NEAR(bars[0].x1, x0 + u, 1e-6);
  EXPECT_NEAR(bars[3].x2, x0 + 20.0 / 100 * u, 1e-6);
  // The third level has the most cycles, 200, and so sets the vertical scale. The bar order
  // follows the levels, not the heights.
  EXPECT_NEAR(bars[2].y2, y0 + g.h / 1.65, 1e-6);
  const auto texts = bitmap.texts();
  EXPECT_EQ(texts[0].text, "Loading: Distribution");
  EXPECT_DOUBLE_EQ(texts[0].font.size, 9);
  // The frame caption is written twice, as texts 0 and 1, so the window's own texts start at index
  // 2.
  EXPECT_EQ(texts[2].text, "Min. Strain =  0.0  MPa");
  EXPECT_EQ(texts[3].text, "100.0  MPa");
  EXPECT_EQ(texts[4].text, "MAX. STRAIN RANGE");
  EXPECT_NEAR(texts[4].x, 0.9 * g.w - 3400, 1e-9);
}

}  // namespace
}  // namespace tiven::diagrams
