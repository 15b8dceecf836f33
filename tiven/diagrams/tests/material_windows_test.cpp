// The cyclic-curve and strain-life windows on the recording target: the start-up material on
// the screen (curve points, value boxes and their captions) and on a page (frame, value lines).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw/recording_target.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;

State StartupState() {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  return s;
}

// A screen of 12000 x 8400 twips of client area: the picture is 5760 x 3864, so
// xL = 576, xR = 5184, yB = 579.6, yT = 3477.6.
constexpr double kW = 5760, kH = 3864;
constexpr double kXL = 576, kXR = 5184, kYB = 579.6, kYT = 3477.6;

std::vector<LineOp> InColour(const std::vector<LineOp>& lines, platform::draw::Color c) {
  std::vector<LineOp> out;
  for (const LineOp& l : lines) {
    if (l.color == c) out.push_back(l);
  }
  return out;
}

TEST(CyclicCurveWindow, StressDivisorByHardeningExponent) {
  const struct { float n; double d; } cases[] = {
      {0.2f, 2}, {0.1f, 2}, {0.0999f, 1.2}, {0.05f, 1.2}, {0.0499f, 1.05}, {0.01f, 1.05}};
  for (const auto& c : cases) EXPECT_EQ(CyclicStressDivisor(c.n), c.d) << c.n;
}

// Start-up material: d = 2, smax = 500 MPa, emax = 500/207000 + 0.5^5; the 40th point is the
// end of the curve at 0.95 of the strain axis and 0.75 of the stress axis.
TEST(CyclicCurveWindow, StartupMaterialOnTheScreen) {
  State s = StartupState();
  ControlStore controls;
  RecordingTarget pic;
  DrawCyclicCurveNotch(pic, s, controls);

  const auto curve = InColour(pic.lines(), Rgb(192, 0, 192));
  ASSERT_EQ(curve.size(), 40u);
  EXPECT_NEAR(curve.back().x2, kXL + 0.95 * (kXR - kXL), 1e-3);
  EXPECT_NEAR(curve.back().y2, kYB + 0.75 * (kYT - kYB), 1e-3);
  EXPECT_EQ(curve.front().pen.drawWidth, 2);
  // Point 20: sigma = 250 MPa, eps = 250/207000 + 0.25^5.
  const double emax = 500.0 / 207000 + std::pow(0.5, 5);
  const double sx = (kXR - kXL) / emax * 0.95, sy = 0.75 * (kYT - kYB) / 500;
  EXPECT_NEAR(curve[19].x2, kXL + (250.0 / 207000 + std::pow(0.25, 5)) * sx, 1e-3);
  EXPECT_NEAR(curve[19].y2, kYB + 250 * sy, 1e-3);
  EXPECT_NEAR(curve[0].x1, kXL, 1e-9);
  EXPECT_NEAR(curve[0].y1, kYB, 1e-9);
  EXPECT_NEAR(s.table.sx, sx, sx * 1e-6);
  EXPECT_NEAR(s.table.sy, sy, sy * 1e-6);

  // Stress axis with its arrowhead tip 100 above yT.
  const auto lines = pic.lines();
  EXPECT_NEAR(lines[0].x1, kXL, 1e-9);
  EXPECT_NEAR(lines[0].y2, kYT + 100, 1e-9);

  const struct { const char* label; const char* box; const char* text; double left, top, width;
                 const char* caption; } rows[] = {
      {"CycK", "CycKt", "1000.0", 0.24 * kW, kYT, 600, "K' = 1000.0  MPa"},
      {"CycSy", "CycSyt", "288.5", 0.63 * kW, kYT, 500, "Sy  = 288.5  MPa"},
      {"Cycn", "Cycnt", "0.2", 0.24 * kW, kYT - 250, 300, "n' =  0.2"},
      {"CycE", "CycEt", "207000", 0.63 * kW, kYT - 250, 660, "E = 207000  MPa"},
      {"Cycni", "Cycnit", "0.3", 0.63 * kW, kYT - 500, 300, "v =  0.3"},
  };
  const double shortWidth[] = {5, 6, 6, 4, 5};  // characters of the short captions
  int i = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(controls.Text(r.box), r.text);
    EXPECT_EQ(controls.Caption(r.label), r.caption);
    EXPECT_NEAR(controls.Left(r.label), r.left, 1e-9);
    EXPECT_NEAR(controls.Top(r.label), r.top, 1e-9);
    EXPECT_NEAR(controls.Left(r.box), r.left + shortWidth[i++] * 100, 1e-9);
    EXPECT_NEAR(controls.Top(r.box), r.top, 1e-9);
    EXPECT_NEAR(controls.Width(r.box), r.width, 1e-9);
  }
  // The stress rows end at their box, and their unit stands right of it in its own label.
  for (const char* row : {"CycK", "CycSy", "CycE"}) {
    SCOPED_TRACE(row);
    const std::string box = std::string(row) + "t", unit = UnitLabelName(row);
    EXPECT_EQ(controls.Caption(unit), "  MPa");
    EXPECT_NEAR(controls.Left(row) + controls.Width(row), controls.Left(box), 1e-9);
    EXPECT_NEAR(controls.Left(unit), controls.Left(box) + controls.Width(box), 1e-9);
    EXPECT_NEAR(controls.Top(unit), controls.Top(box), 1e-9);
  }
  EXPECT_EQ(controls.Get(UnitLabelName("Cycn")).caption, "");  // no unit
  // Plane stress, deterministic: no v row, no K' tag.
  EXPECT_FALSE(controls.Visible("Cycni"));
  EXPECT_FALSE(controls.Visible("Cycnit"));
  EXPECT_FALSE(controls.Visible("dN_distr(2)"));
}

TEST(CyclicCurveWindow, UsUnitsPlaneStrainProbabilistic) {
  State s = StartupState();
  s.display.stressFactor = 1 / 6.895f;
  s.display.stressUnit = "ksi";
  s.problem.planeCode = engine::plane_code::kPlaneStrain;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  ControlStore controls;
  RecordingTarget pic;
  DrawCyclicCurveNotch(pic, s, controls);
  EXPECT_EQ(controls.Text("CycKt"), "145.0");
  EXPECT_EQ(controls.Caption("CycK"), "K' = 145.0  ksi");
  EXPECT_TRUE(controls.Visible("Cycnit"));
  EXPECT_TRUE(controls.Visible("dN_distr(2)"));
  // The tag stands 100 f right of the K' caption's end ("K' = 145.0  ksi", 15 characters).
  EXPECT_NEAR(controls.Left("dN_distr(2)"), 0.24 * kW + 1500 + 100, 1e-9);
  const auto curve = InColour(pic.lines(), Rgb(192, 0, 192));
  EXPECT_NEAR(curve.back().y2, kYB + 0.75 * (kYT - kYB), 1e-3);  // same curve in US units
}

// The page prints the captions the screen left, the curve 6 wide; no control is touched.
TEST(CyclicCurveWindow, PagePrintsTheScreenCaptions) {
  State s = StartupState();
  s.problem.planeCode = engine::plane_code::kPlaneStrain;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  ControlStore controls;
  controls["frm_Cyc"].caption = "Material:  Cyclic Curve";
  controls["dN_distr(2)"].caption = "{N10}";
  RecordingTarget pic;
  DrawCyclicCurveNotch(pic, s, controls);
  const ControlStore before = controls;

  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  DrawCyclicCurveNotch(page, s, controls);
  const DiagramGeometry g = PageGeometry(15840, 12240, Column::Left, Row::Bottom);
  const double xL = 0.1 * g.w, yT = 0.9 * g.h;
  const auto texts = page.texts();
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(texts[0].text, "Material:  Cyclic Curve");
  EXPECT_EQ(texts[2].text, "K' = 1000.0  MPa  {N10}");
  EXPECT_NEAR(texts[2].x, xL + 1050, 1e-9);
  EXPECT_NEAR(texts[2].y, yT + 50, 1e-9);
  EXPECT_EQ(texts[2].font.name, "Microsoft Sans Serif");
  EXPECT_DOUBLE_EQ(texts[2].font.size, 9);
  EXPECT_EQ(texts[3].text, "Sy  = 288.5  MPa");
  EXPECT_EQ(texts[4].text, "n' =  0.2");
  EXPECT_EQ(texts[5].text, "E = 207000  MPa");
  EXPECT_EQ(texts[6].text, "v =  0.3");
  EXPECT_NEAR(texts[6].x, xL + 3050, 1e-9);
  EXPECT_NEAR(texts[6].y, yT - 350, 1e-9);
  const auto curve = InColour(page.lines(), Rgb(192, 0, 192));
  ASSERT_EQ(curve.size(), 40u);
  EXPECT_EQ(curve[0].pen.drawWidth, 6);
  EXPECT_EQ(controls.Get("CycKt").left, before.Get("CycKt").left);
  EXPECT_EQ(controls.Caption("CycK"), before.Caption("CycK"));
}

// The sketch follows the data only through the modified curve: plateau at 0.45 yT in
// RGB(0,128,128), or at 0.34 yT in RGB(192,64,0) while b in use differs from b.
TEST(StrainLifeWindow, PlateauMarksTheModifiedCurve) {
  State s = StartupState();
  ControlStore controls;
  RecordingTarget plain, modified;
  DrawStrainLifeCurve(plain, s, controls);
  auto teal = InColour(plain.lines(), Rgb(0, 128, 128));
  ASSERT_EQ(teal.size(), 2u);
  EXPECT_NEAR(teal[0].x1, kXL, 1e-9);
  EXPECT_NEAR(teal[0].y1, 0.6 * kYT, 1e-9);
  EXPECT_NEAR(teal[0].x2, 0.75 * kXR, 1e-9);
  EXPECT_NEAR(teal[1].y2, 0.45 * kYT, 1e-9);
  EXPECT_NEAR(teal[1].x2, 0.97 * kXR, 1e-9);
  EXPECT_EQ(teal[0].pen.drawWidth, 2);
  const auto red = InColour(plain.lines(), Rgb(255, 0, 0));
  ASSERT_EQ(red.size(), 1u);
  EXPECT_NEAR(red[0].y1, 0.85 * kYT, 1e-9);
  EXPECT_NEAR(red[0].x2, 0.6 * kXR, 1e-9);
  const auto last = plain.lines().back();  // the 2No mark, dotted, under the knee
  EXPECT_EQ(last.pen.drawStyle, platform::draw::DrawStyle::Dot);
  EXPECT_NEAR(last.x1, 0.75 * kXR, 1e-9);
  EXPECT_NEAR(last.y1, 1.05 * kYB, 1e-9);

  s.material.enteredStrengthExponent = s.material.strengthExponent;
  s.material.strengthExponent = -0.12f;
  DrawStrainLifeCurve(modified, s, controls);
  EXPECT_TRUE(InColour(modified.lines(), Rgb(0, 128, 128)).empty());
  const auto brown = InColour(modified.lines(), Rgb(192, 64, 0));
  ASSERT_EQ(brown.size(), 2u);
  EXPECT_NEAR(brown[1].y2, 0.34 * kYT, 1e-9);
  // The b box shows b, not b in use.
  EXPECT_EQ(controls.Text("SNbt"), "-0.096");
}

TEST(StrainLifeWindow, StartupValueBoxesAndPage) {
  State s = StartupState();
  ControlStore controls;
  controls["frm_SN"].caption = "Material:  Fatigue Data";
  RecordingTarget pic;
  DrawStrainLifeCurve(pic, s, controls);
  const struct { const char* label; const char* box; const char* text; double top;
                 const char* caption; } rows[] = {
      {"SNSf", "SNSft", "1000.0", kYT, "Sf' = 1000.0  MPa"},
      {"SNb", "SNbt", "-0.096", kYT, "b = -0.096"},
      {"SNef", "SNeft", "0.234", kYT - 250, "ef' =  0.234"},
      {"SNc", "SNct", "-0.212", kYT - 250, "c = -0.212"},
      {"SNNo", "SNNot", "2E+9", kYB - 50, "2No = 2E+9"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(controls.Text(r.box), r.text);
    EXPECT_EQ(controls.Caption(r.label), r.caption);
    EXPECT_NEAR(controls.Top(r.box), r.top, 1e-9);
  }
  EXPECT_NEAR(controls.Width("SNSft"), 600, 1e-9);
  EXPECT_NEAR(controls.Width("SNNot"), 480, 1e-9);
  EXPECT_FALSE(controls.Visible("dN_distr(0)"));

  RecordingTarget bitmap(TargetKind::Bitmap, 9000, 6000, 15);
  s.display.fontFactor = 0.9f;
  DrawStrainLifeCurve(bitmap, s, controls);
  const DiagramGeometry g = BitmapGeometry(9000, 6000, Column::Left, Row::Top, 0.9);
  const auto texts = bitmap.texts();
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(texts[0].text, "Material:  Fatigue Data");
  EXPECT_EQ(texts[2].text, "Sf' = 1000.0  MPa  ");  // deterministic: nothing after the blanks
  EXPECT_EQ(texts[6].text, "2No = 2E+9");
  EXPECT_NEAR(texts[6].x, 0.75 * 0.9 * g.w - 90, 1e-3);
  EXPECT_NEAR(texts[6].y, 0.15 * g.h - 90, 1e-3);
  EXPECT_NEAR(texts[2].font.size, 8.1, 1e-6);
  // The sketch lines are not widened on the bitmap.
  EXPECT_EQ(InColour(bitmap.lines(), Rgb(255, 0, 0))[0].pen.drawWidth, 2);
}

}  // namespace
}  // namespace tiven::diagrams

namespace tiven::diagrams {
namespace {

// A material outside the limits of the value fields (n' of 0 from a file) gives the axes and
// the boxes but no curve, and no infinite coordinates.
TEST(CyclicCurveWindow, MaterialWithoutACurveShowsTheAxes) {
  State s = StartupState();
  s.material.cyclicExponent = 0;
  ControlStore controls;
  RecordingTarget pic;
  DrawCyclicCurveNotch(pic, s, controls);
  EXPECT_TRUE(InColour(pic.lines(), Rgb(192, 0, 192)).empty());
  for (const auto& l : pic.lines()) EXPECT_TRUE(std::isfinite(l.x2) && std::isfinite(l.y2));
  EXPECT_EQ(controls.Text("Cycnt"), "0.0");
}

}  // namespace
}  // namespace tiven::diagrams
