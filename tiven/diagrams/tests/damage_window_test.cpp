// The damage window: no damage, a history of 40 and of 5000 cycles, a block spectrum with a
// level without cycles, a constant amplitude, and the page.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/diagrams/damage_window.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;

constexpr auto kOutline = Rgb(128, 64, 64);

std::vector<LineOp> Bars(const RecordingTarget& t) {
  std::vector<LineOp> out;
  for (const LineOp& l : t.lines()) {
    if (l.color == kOutline) out.push_back(l);
  }
  return out;
}

State StartupState() {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  return s;
}

// A history whose cycle i has the damage i x 1e-6.
State History(int cycles) {
  State s = StartupState();
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.result.cyclesPerBlock = cycles;
  s.sequence.dmg.assign(cycles + 1, 0.0f);
  double sum = 0;
  for (int i = 1; i <= cycles; ++i) {
    s.sequence.dmg[i] = static_cast<float>(i * 1e-6);
    sum += s.sequence.dmg[i];
  }
  s.result.largestCycleDamage = static_cast<float>(cycles * 1e-6);
  s.result.damagePerBlock = static_cast<float>(sum);
  return s;
}

// A client area whose damage picture has a plot area `plotPixels` wide (0.8 of 0.96 of half).
ControlStore ForPlotWidth(double plotPixels) {
  ControlStore c(plotPixels * 15 / 0.8 / 0.96 * 2, 8400);
  c["frm_Dam"].caption = "Results:  Damage";
  c["Result"].visible = false;
  return c;
}

TEST(DamageWindow, NoDamageHidesThePicture) {
  State s = StartupState();
  ControlStore c = ForPlotWidth(400);
  RecordingTarget pic;
  DrawDamageChart(pic, s, c);
  EXPECT_FALSE(c.Visible("Pic_Dam"));
  EXPECT_TRUE(Bars(pic).empty());
  EXPECT_EQ(pic.lines().size(), 1u);  // the plot frame
  EXPECT_EQ(pic.texts()[0].text, "SPECTRUM LEVELS");
  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  c["Pic_Dam"].visible = true;
  DrawDamageChart(page, s, c);
  EXPECT_FALSE(c.Visible("Pic_Dam"));  // also when the target is the page
}

TEST(DamageWindow, HistoryOfFortyCyclesOneBarPerCycle) {
  State s = History(40);
  ControlStore c = ForPlotWidth(1000);
  RecordingTarget pic(TargetKind::ScreenPicture, 1000 * 15 / 0.8, 0.92 * 4200, 15);
  DrawDamageChart(pic, s, c);
  EXPECT_TRUE(c.Visible("Pic_Dam"));
  const double h = 0.92 * 4200;
  const double yB = 0.15 * h, yT = 0.9 * h;
  auto bars = Bars(pic);
  ASSERT_EQ(bars.size(), 40u);
  EXPECT_NEAR(bars[0].x2 - bars[0].x1, 25 * 15, 1e-6);  // 25 pixels a bar
  EXPECT_NEAR(bars[39].y2, yT - 10, 1e-3);             // the largest damage
  EXPECT_NEAR(bars[19].y2, yB + (yT - 10 - yB) * 20 / 40, 1e-3);
  EXPECT_EQ(bars[0].pen.fillStyle, platform::draw::FillStyle::Solid);
  EXPECT_EQ(bars[0].pen.fillColor, Rgb(255, 192, 128));
  EXPECT_EQ(pic.texts()[0].text, "RAIFLOW CYCLES");
  bool label = false;
  for (const auto& t : pic.texts()) label |= t.text == "4.0E-5";
  EXPECT_TRUE(label);

  // Cumulative: bar i reaches the sum up to i, the last ends 10 below the top.
  s.ui.damageDisplay = 1;
  RecordingTarget cum;
  DrawDamageChart(cum, s, c);
  bars = Bars(cum);
  ASSERT_EQ(bars.size(), 40u);
  EXPECT_NEAR(bars[39].y2, yT - 10, 1e-3);
  EXPECT_NEAR(bars[1].y2, yB + (yT - 10 - yB) * 3.0 / 820, 1e-3);
}

// The damage after a notch pass over the example flight history (examples/zebhs.2: 40 points
// from -20 up to 130 and back to -20 MPa of local stress, scaled by 3 so that every cycle
// damages the steel). As a repeated block the history has 19 peaks (its last interior point,
// 80 between 100 and -20, is no reversal), each closing one rainflow cycle. It starts at -60,
// not at its largest magnitude, so the block is walked twice and the cycles of the second walk
// are counted (from -60 the first walk reaches 390 on the first-loading curve, every repeated
// block on the branch from -60); the largest, -60 to 390 MPa, is the tenth closed, when the
// repeated block climbs back to 390.
TEST(DamageWindow, ExampleHistoryOneBarPerRainflowCycle) {
  std::ifstream file(std::string(TIVEN_EXAMPLES_DIR) + "/zebhs.2");
  std::string header;
  std::getline(file, header);
  std::vector<float> points;
  for (float v; file >> v;) points.push_back(3 * v);
  ASSERT_EQ(points.size(), 40u);
  State s = engine::testing::HistoryState(points);
  s.result.cyclesPerBlock = 20;  // as Calculate sets it: (40 - 1) / 2 rounded half to even
  engine::testing::PassLife(s);
  s.ui.damageDisplay = 0;
  ControlStore c = ForPlotWidth(1000);
  RecordingTarget pic(TargetKind::ScreenPicture, 1000 * 15 / 0.8, 0.92 * 4200, 15);
  DrawDamageChart(pic, s, c);
  EXPECT_TRUE(c.Visible("Pic_Dam"));
  const double h = 0.92 * 4200, yB = 0.15 * h, yT = 0.9 * h;
  const auto bars = Bars(pic);
  // One bar for each of the 20 cycles a block is taken to hold, 50 pixels wide; the 19 closed
  // cycles carry damage, the 20th none.
  ASSERT_EQ(bars.size(), 20u);
  EXPECT_NEAR(bars[0].x2 - bars[0].x1, 50 * 15, 1e-6);
  EXPECT_NEAR(bars[9].y2, yT - 10, 1e-3);  // the largest damage
  for (std::size_t i = 0; i < 19; ++i) {
    if (i == 9) continue;
    EXPECT_GT(bars[i].y2, yB) << i;
    EXPECT_LT(bars[i].y2, yT - 10) << i;
  }
  EXPECT_NEAR(bars[19].y2, yB, 1e-6);
  EXPECT_EQ(pic.texts()[0].text, "RAIFLOW CYCLES");
}

// 5000 cycles on 500 pixels: n = 10, 500 bars, each the largest of 11 damages.
TEST(DamageWindow, HistoryOfFiveThousandCyclesGroupsTen) {
  State s = History(5000);
  s.sequence.dmg[15] = 0.01f;  // shared by the second group only
  s.result.largestCycleDamage = 0.01f;
  ControlStore c = ForPlotWidth(500);
  // The picture's surface is the picture itself: 9375 x 3864 twips at 15 twips a pixel.
  RecordingTarget pic(TargetKind::ScreenPicture, 500 * 15 / 0.8, 0.92 * 4200, 15);
  DrawDamageChart(pic, s, c);
  const double h = 0.92 * 4200, yB = 0.15 * h, yT = 0.9 * h, ys = (yT - 10 - yB) / 0.01;
  const auto bars = Bars(pic);
  ASSERT_EQ(bars.size(), 500u);
  EXPECT_NEAR(bars[0].y2, yB + ys * 10e-6, 1e-6);
  EXPECT_NEAR(bars[1].y2, yT - 10, 1e-6);
  EXPECT_NEAR(bars[2].y2, yB + ys * 30e-6, 1e-6);  // 20..30: the last entry is shared
}

TEST(DamageSeries, GroupSizeRoundsHalfToEven) {
  // 15 twips a pixel: a step of 6 twips is 0.4 pixel, n = 2.5 -> 2; 10 twips: 1.5 -> 2;
  // 30 twips: 0.5 -> 0, one bar per cycle.
  const std::vector<float> D = {0, 1, 2, 3, 4, 5, 6};
  const struct { double xs; std::size_t bars; } cases[] = {{6, 3}, {10, 3}, {30, 6}};
  for (const auto& k : cases) {
    RecordingTarget t;
    double sum = 0;
    PlotDamageSeries(t, 0, 0, k.xs, 1, kOutline, 0, D, 6, sum);
    EXPECT_EQ(t.lines().size(), k.bars) << k.xs;
  }
}

// Levels with 10, 0 and 90 cycles in a block of 100, m = 2: the first bar spans cycles 0..10
// with entry 2, the third 10..100 with entry 1; the cumulative display adds a zero-width box.
TEST(DamageWindow, BlockSpectrumUnderTheSpectrumWindow) {
  State s = StartupState();
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  s.loading.record = 1;
  s.loading.levelCount = 3;
  auto& db = s.loadingDatabase;
  db.volume[1] = 100;
  db.levelCount[1] = 3;
  db.levelCycles[1][1] = 10;
  db.levelCycles[1][3] = 90;
  s.sequence.sequenceCycles = 2;
  s.sequence.dmg = {0, 0.003f, 0.001f};
  s.result.largestCycleDamage = 0.003f;
  s.result.damagePerBlock = 0.004f;
  s.result.cyclesPerBlock = 100;
  ControlStore c = ForPlotWidth(400);
  c["frm_Spectr"].visible = true;
  c["frm_Distr"].visible = false;
  RecordingTarget pic;
  DrawDamageChart(pic, s, c);
  const double w = 400 * 15 / 0.8, h = 0.92 * 4200;
  const double xL = 0.1 * w, xR = 0.9 * w, yB = 0.15 * h, yT = 0.9 * h;
  const double xs = (xR - xL) / 100, ys = (yT - 10 - yB) / 0.003;
  auto bars = Bars(pic);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NEAR(bars[0].x2, xL + 10 * xs, 1e-6);
  EXPECT_NEAR(bars[0].y2, yB + 0.001 * ys, 1e-4);
  EXPECT_NEAR(bars[1].x1, xL + 10 * xs, 1e-6);
  EXPECT_NEAR(bars[1].x2, xL + 100 * xs, 1e-6);
  EXPECT_NEAR(bars[1].y2, yT - 10, 1e-4);

  s.ui.damageDisplay = 1;
  RecordingTarget cum;
  DrawDamageChart(cum, s, c);
  bars = Bars(cum);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_NEAR(bars[1].x1, bars[1].x2, 1e-9);
  EXPECT_NEAR(bars[2].y2, yT - 10, 1e-4);
}

TEST(DamageWindow, ConstantAmplitudeAndThePage) {
  State s = StartupState();
  s.loading.record = 0;
  s.loading.levelCount = 1;
  s.sequence.dmg = {0, 1e-7f};
  s.sequence.sequenceCycles = 1;
  s.result.largestCycleDamage = 1e-7f;
  s.result.damagePerBlock = 1e-7f;
  ControlStore c = ForPlotWidth(400);
  c["frm_Spectr"].visible = true;
  c["Result"].visible = true;
  RecordingTarget pic;
  DrawDamageChart(pic, s, c);
  const double w = 400 * 15 / 0.8;
  auto bars = Bars(pic);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].x1, 0.1 * w, 1e-6);
  EXPECT_NEAR(bars[0].x2, 0.9 * w, 1e-6);
  EXPECT_EQ(s.loadingDatabase.levelCycles[0][1], 0.0f);  // the record is left as it was
  EXPECT_EQ(c.Get("Pic_Dam").pointer, pointer::kCrosshair);

  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  DrawDamageChart(page, s, c);
  bars = Bars(page);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].pen.drawWidth, 4);
  EXPECT_EQ(bars[0].pen.fillStyle, platform::draw::FillStyle::Transparent);
  EXPECT_EQ(page.texts()[0].text, "Results:  Damage");
}

}  // namespace
}  // namespace tiven::diagrams
