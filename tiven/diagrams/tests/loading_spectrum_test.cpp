// The spectrum window: the start-up constant-amplitude loading (one bar with fifteen waves) and
// a block spectrum of a database record, on the screen and on a page.
#include <gtest/gtest.h>

#include "platform/draw/recording_target.h"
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

constexpr auto kPurple = Rgb(128, 0, 128);
// Screen picture of a 12000 x 8400 client area: w = 5760, h = 3864.
constexpr double kW = 5760, kXL = 576, kXR = 5184, kYB = 579.6, kYT = 3477.6;

State StartupState() {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  return s;
}

std::vector<LineOp> Purple(const RecordingTarget& t) {
  std::vector<LineOp> out;
  for (const LineOp& l : t.lines()) {
    if (l.color == kPurple) out.push_back(l);
  }
  return out;
}

TEST(SpectrumWindow, ConstantAmplitudeOnTheScreen) {
  State s = StartupState();
  ControlStore c;
  RecordingTarget pic;
  EXPECT_TRUE(DrawLoadingSpectrumStrain(pic, s, c, 7));
  const auto purple = Purple(pic);
  ASSERT_EQ(purple.size(), 31u);  // the bar and thirty wave lines
  const LineOp& bar = purple[0];
  EXPECT_EQ(bar.kind, LineKind::Box);
  EXPECT_EQ(bar.pen.fillStyle, platform::draw::FillStyle::Solid);
  EXPECT_NEAR(bar.x1, kXL, 1e-9);
  EXPECT_NEAR(bar.x2, kXL + 0.8 * kW / 1.05, 1e-6);
  EXPECT_NEAR(bar.y2, kYB + (kYT - kYB) / 1.22, 1e-6);
  for (int k = 1; k <= 30; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(purple[k].x2, kXL + (kXR - kXL) * k / 30.0 / 1.05, 1e-6);
    EXPECT_NEAR(purple[k].y2, k % 2 ? kYT / 1.18 : kYB, 1e-6);
  }
  // No cycle count under the axis of a constant amplitude.
  for (const auto& t : pic.texts()) EXPECT_NE(t.text, " 1");
  // Vertical title: "STRESS AMPL " one letter per line (mean option).
  EXPECT_EQ(pic.texts()[0].text, "S");
  EXPECT_EQ(pic.texts()[7].text, "A");

  EXPECT_EQ(s.loading.rangeCode, 2);
  EXPECT_EQ(c.Caption("SSmax(0)"), "50.0  MPa");
  EXPECT_EQ(c.Text("SSmaxt(0)"), "50.0");
  EXPECT_NEAR(c.Width("SSmaxt(0)"), 400, 1e-9);
  EXPECT_NEAR(c.Top("SSmax(0)"), kYT - 200, 1e-9);
  EXPECT_EQ(c.Caption("SSmean"), "Mean Stress =  0.0  MPa");
  EXPECT_EQ(c.Text("SSmeant"), "0.0");
  EXPECT_NEAR(c.Width("SSmeant"), 250, 1e-9);  // value 0: half a character narrower
  EXPECT_NEAR(c.Left("SSmean"), 0.4 * kW + 700, 1e-9);
  EXPECT_NEAR(c.Left("SSmeant"), 0.4 * kW + 700 + 15 * 100, 1e-9);
  EXPECT_FALSE(c.Visible("SSmse"));
  EXPECT_FALSE(c.Visible("SSmax(1)"));
  EXPECT_EQ(c.Get("SSmax(0)").pointer, pointer::kUpArrow);
  EXPECT_EQ(c.Get("SSmax(0)").toolTip, "");  // tips hidden at start-up
  EXPECT_EQ(c.Get("Pic_Spectr").pointer, pointer::kDefault);
  EXPECT_EQ(c.Get("frm_Spectr").left, 6000);
  EXPECT_EQ(c.Get("frm_Spectr").top, 10);
}

// Record 1: levels 100, 80 and 120 with 10, 0 and 90 cycles in a block of 100.
State BlockSpectrum() {
  State s = StartupState();
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  s.loading.record = 1;
  s.loading.rangeCode = 1;
  auto& db = s.loadingDatabase;
  db.recordCount = 1;
  db.levelCount[1] = 3;
  db.maxRange[1] = 120;
  db.volume[1] = 100;
  db.historyPoints[1] = 5;
  const float values[] = {100, 80, 120}, cycles[] = {10, 0, 90};
  for (int l = 1; l <= 3; ++l) {
    db.levelValue[1][l] = values[l - 1];
    db.levelCycles[1][l] = cycles[l - 1];
  }
  return s;
}

TEST(SpectrumWindow, BlockSpectrumOnTheScreen) {
  State s = BlockSpectrum();
  s.display.tipTextChoice = 0;
  ControlStore c;
  RecordingTarget pic;
  EXPECT_FALSE(DrawLoadingSpectrumStrain(pic, s, c, 0));  // level 3 rises above level 2
  const auto purple = Purple(pic);
  ASSERT_EQ(purple.size(), 2u);  // the level without cycles draws no box
  const double ys = (kYT - kYB) / 120 / 1.22, bw = (kXR - kXL) / 100 / 1.05;
  EXPECT_NEAR(purple[0].x2, kXL + 10 * bw, 1e-6);
  EXPECT_NEAR(purple[0].y2, kYB + 100 * ys, 1e-6);
  EXPECT_NEAR(purple[1].x1, kXL + 10 * bw, 1e-6);
  EXPECT_NEAR(purple[1].x2, kXL + 100 * bw, 1e-6);
  EXPECT_NEAR(purple[1].y2, kYB + 120 * ys, 1e-6);
  bool count = false;
  for (const auto& t : pic.texts()) count |= t.text == " 100";
  EXPECT_TRUE(count);
  EXPECT_EQ(c.Get("Pic_Spectr").pointer, pointer::kCrosshair);
  EXPECT_EQ(c.Get("Pic_Spectr").toolTip, "Right click to change the display");
  EXPECT_EQ(c.Get("SSmean").toolTip, "Click here for Symmetric Loading");
  EXPECT_EQ(c.Caption("SSmean"), "Min. Stress =  0.0  MPa");
  EXPECT_EQ(c.Caption("SSmax(0)"), "100.0  MPa");  // minimum option: the full range
  EXPECT_TRUE(c.Visible("SSmse"));
}

TEST(SpectrumWindow, BlockSpectrumOnAPageAndMasterCurveRows) {
  State s = BlockSpectrum();
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  s.loading.rangeMin = 40;
  ControlStore c;
  c["frm_Spectr"].caption = "Loading:  Spectrum";
  RecordingTarget pic;
  DrawLoadingSpectrumStrain(pic, s, c, 0);
  EXPECT_TRUE(c.Visible("SSmax(1)"));
  EXPECT_EQ(c.Caption("SSrng(0)"), "(Max)");
  EXPECT_EQ(c.Caption("SSrng(1)"), "(Min)");
  EXPECT_NEAR(c.Top("SSmax(0)") - c.Top("SSmax(1)"), 210, 1e-9);
  EXPECT_EQ(c.Caption("SSmax(1)"), "40.0  MPa");

  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  s.loading.rangeCode = 2;  // a page leaves the divisor alone
  DrawLoadingSpectrumStrain(page, s, c, 0);
  EXPECT_EQ(s.loading.rangeCode, 2);
  const auto purple = Purple(page);
  ASSERT_EQ(purple.size(), 9u);  // three outline lines per level, joined along the axis
  EXPECT_EQ(purple[0].pen.drawWidth, 5);
  const DiagramGeometry g = PageGeometry(15840, 12240, Column::Right, Row::Top);
  const double xL = 0.1 * g.w, yT = 0.9 * g.h;
  const auto texts = page.texts();
  EXPECT_EQ(texts[0].text, "Loading:  Spectrum");
  EXPECT_NEAR(texts[0].y, g.h + 100, 1e-9);
  EXPECT_EQ(texts[2].text, "DMSE(-)  ");  // the remark of a record with history points
  EXPECT_EQ(texts[3].text, "100.0  MPa");
  EXPECT_NEAR(texts[3].x, xL + 100, 1e-9);
  EXPECT_NEAR(texts[3].y, yT - 300, 1e-9);
  EXPECT_EQ(texts[4].text, "(Max)");
  EXPECT_NEAR(texts[4].x, xL + 1300, 1e-9);
  EXPECT_EQ(texts[5].text, "Min. Stress =  0.0  MPa");
}

}  // namespace
}  // namespace tiven::diagrams
