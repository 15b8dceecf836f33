// The two material windows drawn on the recording target: the frame values of the three
// kinds of target, the sketch points of the da/dN curve and the cyclic curve, worked out by
// hand from the placement fractions of the windows.
#include "kavro/diagrams/material_diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kavro/shell/units.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::diagrams {
namespace {

namespace draw = platform::draw;
using draw::RecordingTarget;
using draw::TargetKind;

constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kCurve = draw::Rgb(192, 0, 192);

std::vector<draw::LineOp> LinesOf(const RecordingTarget& t, draw::Color colour) {
  std::vector<draw::LineOp> out;
  for (const draw::LineOp& l : t.lines()) {
    if (l.color == colour) out.push_back(l);
  }
  return out;
}

const draw::TextOp* FindText(const RecordingTarget& t, const std::string& text) {
  static std::vector<draw::TextOp> keep;
  keep = t.texts();
  auto it = std::find_if(keep.begin(), keep.end(),
                         [&](const draw::TextOp& op) { return op.text == text; });
  return it == keep.end() ? nullptr : &*it;
}

void ExpectLine(const draw::LineOp& l, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(l.x1, x1, 0.05);
  EXPECT_NEAR(l.y1, y1, 0.05);
  EXPECT_NEAR(l.x2, x2, 0.05);
  EXPECT_NEAR(l.y2, y2, 0.05);
}

// Screen picture 6000 x 4000 twips, font factor 1: xL 600, xR 5280, yB 600, yT 3600;
// threshold point (1176, 1050), knee x 0.65 * 5880 = 3822.
TEST(GrowthRateDiagram, StartUpExampleDrawsAxesThresholdAndOneSegment) {
  State state;
  RecordingTarget t;
  GrowthRateScreen screen;
  DrawCrackGrowthRateCurve(t, state, DefaultGrowthRateLabels(state), &screen);

  ASSERT_EQ(t.clears().size(), 1u);
  const auto black = LinesOf(t, draw::kBlack);
  ASSERT_EQ(black.size(), 8u);
  ExpectLine(black[0], 600, 600, 600, 3700);    // vertical axis to yT + 100
  ExpectLine(black[1], 600, 3700, 630, 3600);   // arrowhead
  ExpectLine(black[4], 600, 600, 5380, 600);    // horizontal axis to xR + 100
  ExpectLine(black[5], 5380, 600, 5290, 630);
  const auto red = LinesOf(t, kRed);
  ASSERT_EQ(red.size(), 3u);  // threshold, one straight segment, toughness end
  ExpectLine(red[0], 1176, 600, 1176, 1050);
  EXPECT_EQ(red[0].pen.drawWidth, 3);
  ExpectLine(red[1], 1176, 1050, 3822, 0.85 * 3600);
  EXPECT_EQ(red[1].pen.drawWidth, 2);
  ExpectLine(red[2], 3822, 0.85 * 3600, 3822, 0.95 * 3600);

  const draw::TextOp* units = FindText(t, "[m/cyc,MPaVm]");
  ASSERT_NE(units, nullptr);
  EXPECT_NEAR(units->x, 5280 - 1300, 0.01);
  EXPECT_NEAR(units->y, 600 + 1000, 0.01);
  const draw::TextOp* kth = FindText(t, "Kth");  // under the threshold point
  ASSERT_NE(kth, nullptr);
  EXPECT_NEAR(kth->y, 550, 0.01);
  const draw::TextOp* d = FindText(t, "d");      // first letter of the axis title
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->x, 350, 0.01);
  EXPECT_NEAR(d->y, 3400, 0.01);

  // The boxes: SI units show the stored values with factor 1.
  EXPECT_EQ(screen.cBox.text, "6.9E-12");
  EXPECT_EQ(screen.nBox.text, "3.0");
  EXPECT_EQ(screen.kBox.text, "4.0");
  EXPECT_EQ(screen.kcBox.text, "80.0");
  EXPECT_EQ(screen.eBox.text, "210000");
  EXPECT_DOUBLE_EQ(screen.eBoxWidth, 660);
  EXPECT_EQ(screen.labels[3].text, "Kth=");
  EXPECT_EQ(screen.labels[5].text, "E = 210000  MPa");
  EXPECT_NEAR(screen.cBox.left, 5280 - 870, 1e-9);
  EXPECT_NEAR(screen.cBox.top, 600 + 2300, 1e-9);
  EXPECT_TRUE(screen.rBox.enabled);
  EXPECT_TRUE(screen.kBox.enabled);
  EXPECT_FALSE(screen.gammaBox.visible);
  EXPECT_FALSE(screen.stepper[0].visible);
  EXPECT_FALSE(screen.crosshair);
}

// Custom law, four segments, shown segment 3: the polyline runs through the starts of
// segments 2, 3 and 4 (1499.4, 1596), (2499, 1915.2), (3398.64, 2394), the label under the
// axis reads Ktr at x 2499, and the Kth box is disabled.
TEST(GrowthRateDiagram, FourSegmentsOfTheCustomLaw) {
  State state;
  state.material.law = engine::growth_law::kCustom;
  state.material.lawName = "Custom";
  state.material.segmentCount = 4;
  state.material.segmentC = {0, 1e-11, 2e-11, 3e-11, 4e-11};
  state.material.segmentN = {0, 3.0f, 2.8f, 2.6f, 2.4f};
  state.material.shownSegment = 3;
  RecordingTarget t;
  GrowthRateScreen screen;
  DrawCrackGrowthRateCurve(t, state, DefaultGrowthRateLabels(state), &screen);

  const auto red = LinesOf(t, kRed);
  ASSERT_EQ(red.size(), 6u);
  ExpectLine(red[1], 1176, 1050, 1499.4, 1596);
  ExpectLine(red[2], 1499.4, 1596, 2499, 1915.2);
  ExpectLine(red[3], 2499, 1915.2, 3398.64, 2394);
  ExpectLine(red[4], 3398.64, 2394, 3822, 3060);
  const draw::TextOp* ktr = FindText(t, "Ktr");
  ASSERT_NE(ktr, nullptr);
  EXPECT_NEAR(ktr->x, 2499 + RecordingTarget::TextWidthTwips("D", ktr->font) * 7 / 6.5, 1.0);
  EXPECT_EQ(screen.labels[3].text, "Ktr=");
  EXPECT_FALSE(screen.kBox.enabled);
  EXPECT_TRUE(screen.rBox.enabled);
  EXPECT_TRUE(screen.stepper[0].visible);
  EXPECT_EQ(screen.cBox.text, "3.0E-11");
  EXPECT_EQ(screen.nBox.text, "2.6");
  // Segment 1 becomes the single values.
  EXPECT_EQ(state.material.coefficient, 1e-11);
  EXPECT_EQ(state.material.exponent, 3.0f);
}

// Captions and enabled state by law; the gamma row lowers the units line by 250.
TEST(GrowthRateDiagram, RowsFollowTheLaw) {
  const struct {
    int law;
    const char* nCaption;
    const char* gCaption;
    bool gammaVisible, rEnabled;
    double unitsY;
  } cases[] = {{0, "n = ", "Ga= ", false, true, 1600},  {1, "n = ", "Ga= ", false, false, 1600},
               {2, "n = ", "Ga= ", true, false, 1350},  {3, "Ga= ", "p = ", true, false, 1350},
               {4, "n = ", "Ga= ", false, true, 1600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.law);
    State state;
    state.material.law = static_cast<std::int16_t>(c.law);
    RecordingTarget t;
    GrowthRateScreen screen;
    DrawCrackGrowthRateCurve(t, state, DefaultGrowthRateLabels(state), &screen);
    EXPECT_EQ(screen.labels[1].text, c.nCaption);
    EXPECT_EQ(screen.labels[7].text, c.gCaption);
    EXPECT_EQ(screen.gammaBox.visible, c.gammaVisible);
    EXPECT_EQ(screen.rBox.enabled, c.rEnabled);
    const draw::TextOp* units = FindText(t, "[m/cyc,MPaVm]");
    ASSERT_NE(units, nullptr);
    EXPECT_NEAR(units->y, c.unitsY, 1e-9);
  }
}

// US units with n = 3: factor 1000 x 0.03937008 x 0.9101^-3 in single precision.
TEST(GrowthRateDiagram, UsUnitsScaleTheGrowthConstant) {
  State state;
  state.display.lengthFactor = 0.03937008f;
  state.display.sifFactor = 0.9101f;
  state.display.stressFactor = 0.14503263f;
  state.display.stressCaption = "ksi";
  state.display.sifLengthCaption = "in";
  const float expected = static_cast<float>(1000.0 * 0.03937008f * std::pow(0.9101f, -3.0));
  EXPECT_FLOAT_EQ(GrowthConstantFactor(state, 3), expected);
  RecordingTarget t;
  GrowthRateScreen screen;
  DrawCrackGrowthRateCurve(t, state, DefaultGrowthRateLabels(state), &screen);
  EXPECT_NE(FindText(t, "[in/cyc,ksiVin]"), nullptr);
  EXPECT_FLOAT_EQ(state.display.cFactor, expected);
  EXPECT_EQ(screen.kcBox.text, "72.81");  // 80 x 0.9101 = 72.808
  EXPECT_EQ(screen.eBox.text, "30457");   // 210000 x 0.14503263 = 30456.85
}

// Probabilistic tags: on the screen by target, on a page Kth for target 1 only and Kc always.
TEST(GrowthRateDiagram, DistributionTagsByTarget) {
  const struct {
    int target;
    bool shown[4];
  } cases[] = {{1, {true, true, true, true}}, {2, {false, false, false, true}},
               {3, {false, false, true, false}}, {4, {false, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    State state;
    state.problem.analysisKind = 2;
    state.problem.target = static_cast<std::int16_t>(c.target);
    GrowthRateLabels labels = DefaultGrowthRateLabels(state);
    labels.tags = {"<C>", "<n>", "<Kc>", "<Kth>"};
    RecordingTarget t;
    GrowthRateScreen screen;
    DrawCrackGrowthRateCurve(t, state, labels, &screen);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.tags[i].visible, c.shown[i]) << i;
    EXPECT_NEAR(screen.tags[2].top, screen.labels[4].top, 1e-9);
    RecordingTarget page(TargetKind::PrinterPage, 16838, 11906);
    DrawCrackGrowthRateCurve(page, state, labels);
    EXPECT_EQ(FindText(page, "80.0  <Kc>") != nullptr, true);
    EXPECT_EQ(FindText(page, "4.0  <Kth>") != nullptr, c.target == 1);
  }
}

// Page frames by ratio class and window; the bitmap puts both windows top left.
TEST(MaterialFrame, PageAndBitmapPlacement) {
  const double a4w = 16838, a4h = 11906;  // r = 0.7071: middle class
  RecordingTarget a4(TargetKind::PrinterPage, a4w, a4h);
  DiagramFrame fd = MaterialDiagramFrame(a4, MaterialWindow::FatigueData, 1.3);
  EXPECT_DOUBLE_EQ(fd.w, a4w / 2.5);
  EXPECT_DOUBLE_EQ(fd.h, a4h / 2.6);
  EXPECT_DOUBLE_EQ(fd.x0, 0.1 * a4w);
  EXPECT_DOUBLE_EQ(fd.y0, a4h / 2);
  EXPECT_EQ(fd.f, 1);
  DiagramFrame fc = MaterialDiagramFrame(a4, MaterialWindow::CyclicCurve, 1.3);
  EXPECT_DOUBLE_EQ(fc.y0, 0.1 * a4h);
  RecordingTarget letter(TargetKind::PrinterPage, 15840, 12240);  // r = 0.7727: first class
  fd = MaterialDiagramFrame(letter, MaterialWindow::FatigueData, 1);
  EXPECT_DOUBLE_EQ(fd.w, 15840 / 2.45);
  EXPECT_DOUBLE_EQ(fd.h, 0.7 * (15840 / 2.45));
  EXPECT_DOUBLE_EQ(fd.y0, 0.485 * 12240);
  RecordingTarget wide(TargetKind::PrinterPage, 20000, 12000);  // r = 0.6: last class
  fd = MaterialDiagramFrame(wide, MaterialWindow::FatigueData, 1);
  EXPECT_DOUBLE_EQ(fd.h, 12000 / 2.6);
  EXPECT_DOUBLE_EQ(fd.w, (12000 / 2.6) / 0.7);
  RecordingTarget bmp(TargetKind::Bitmap, 12000, 9000);
  fc = MaterialDiagramFrame(bmp, MaterialWindow::CyclicCurve, 1.3);
  EXPECT_DOUBLE_EQ(fc.w, 12000 / 2.04);
  EXPECT_DOUBLE_EQ(fc.h, 9000 / 2.09);
  EXPECT_DOUBLE_EQ(fc.x0, 12);
  EXPECT_DOUBLE_EQ(fc.y0, 4500);
  EXPECT_DOUBLE_EQ(fc.f, 1.3);
}

// On a page the box and the caption come first, the caption cut into the top edge, and the
// rows of the values follow; the doubled line widths of the page.
TEST(GrowthRateDiagram, PagePrintsBoxCaptionAndRows) {
  State state;
  RecordingTarget page(TargetKind::PrinterPage, 16838, 11906);
  DrawCrackGrowthRateCurve(page, state, DefaultGrowthRateLabels(state));
  const double w = 16838 / 2.5, h = 11906 / 2.6;
  ASSERT_FALSE(page.lines().empty());
  const draw::LineOp box = page.lines().front();
  EXPECT_EQ(box.kind, draw::LineKind::Box);
  ExpectLine(box, 0, 0, w, h);
  EXPECT_NEAR(page.ScaleLeft(), -0.1 * 16838, 1e-6);
  const auto white = LinesOf(page, draw::kWhite);
  ASSERT_EQ(white.size(), 1u);
  EXPECT_NEAR(white[0].x1, 0.1 * w - 350, 1e-6);
  EXPECT_NEAR(white[0].y1, h, 1e-6);
  EXPECT_TRUE(page.clears().empty());
  EXPECT_EQ(LinesOf(page, kRed)[0].pen.drawWidth, 6);
  const double xR = 0.88 * w, yB = 0.15 * h;
  const draw::TextOp* law = FindText(page, "( Paris ) ");
  ASSERT_NE(law, nullptr);
  EXPECT_NEAR(law->y, yB + 2700, 1e-6);
  const draw::TextOp* c = FindText(page, "C =    ");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->x, xR - 1200, 1e-6);
  const draw::TextOp* cValue = FindText(page, "6.9E-12  ");
  ASSERT_NE(cValue, nullptr);
  EXPECT_NEAR(cValue->x, xR - 700, 1e-6);
}

// The cyclic curve of the start-up values on a 6000 x 4000 screen picture: xL 600, xR 5400,
// yB 600, yT 3600; the curve starts at (600, 600) and ends at 95 % and 75 % of the axes.
TEST(CyclicDiagram, StartUpCurveEndsAtTheFixedFractions) {
  const struct {
    double np;
    double q;
  } cases[] = {{0.2, 2}, {0.1, 2}, {0.09, 1.2}, {0.05, 1.2}, {0.04, 1.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.np);
    State state;
    state.material.cyclicExponent = c.np;
    RecordingTarget t;
    CyclicScreen screen;
    DrawCyclicCurve(t, state, &screen);
    ASSERT_EQ(t.points().size(), 1u);
    EXPECT_NEAR(t.points()[0].x, 600, 1e-9);
    EXPECT_NEAR(t.points()[0].y, 600, 1e-9);
    const auto curve = LinesOf(t, kCurve);
    ASSERT_EQ(curve.size(), 40u);
    EXPECT_NEAR(curve.back().x2, 600 + 0.95 * 4800, 0.01);
    EXPECT_NEAR(curve.back().y2, 600 + 0.75 * 3000, 0.01);
    EXPECT_EQ(curve.back().pen.drawWidth, 2);
    // The first stress step: 1/40 of K'/q on the stress scale 1.5 q (yT - yB) / (2 K').
    EXPECT_NEAR(curve.front().y2, 600 + (1000 / c.q / 40) * 1.5 * c.q * 3000 / 2000, 0.01);
  }
}

TEST(CyclicDiagram, AxesTitlesAndScreenLines) {
  State state;
  RecordingTarget t;
  CyclicScreen screen;
  DrawCyclicCurve(t, state, &screen);
  const auto black = LinesOf(t, draw::kBlack);
  ASSERT_EQ(black.size(), 8u);
  ExpectLine(black[0], 600, 600, 600, 3700);
  ExpectLine(black[4], 600, 600, 5500, 600);
  ExpectLine(black[6], 5410, 630, 5410, 570);
  const draw::TextOp* strain = FindText(t, "STRAIN");
  ASSERT_NE(strain, nullptr);
  EXPECT_NEAR(strain->x, 4800, 1e-9);
  EXPECT_NEAR(strain->y, 520, 1e-9);
  const draw::TextOp* s = FindText(t, "S");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->x, 380, 1e-9);
  EXPECT_NEAR(s->y, 3400, 1e-9);

  const char* boxTexts[] = {"1000.0", "0.2", "210000", "300.0", "0.3", "0.003"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.boxes[i].text, boxTexts[i]) << i;
  EXPECT_EQ(screen.fullCaptions[0], "K' = 1000.0  MPa");
  EXPECT_EQ(screen.fullCaptions[1], "n' =  0.2");
  EXPECT_EQ(screen.fullCaptions[4], "v =  0.3  ");
  EXPECT_EQ(screen.fullCaptions[5], "r  =  0.003  mm");
  EXPECT_DOUBLE_EQ(screen.boxWidths[2], 660);
  EXPECT_DOUBLE_EQ(screen.labels[3].left, 0.63 * 6000);
  EXPECT_DOUBLE_EQ(screen.labels[5].top, 3600 - 500);
  EXPECT_TRUE(screen.crosshair);
  EXPECT_EQ(screen.toolTip, "Right click to change the display");
  state.display.tipTexts = 1;
  DrawCyclicCurve(t, state, &screen);
  EXPECT_EQ(screen.toolTip, "");
}

// A page puts the cyclic window in the bottom-left quarter with the six lines in two columns.
TEST(CyclicDiagram, PagePrintsTheValueLines) {
  State state;
  RecordingTarget page(TargetKind::PrinterPage, 16838, 11906);
  DrawCyclicCurve(page, state);
  const double w = 16838 / 2.5, h = 11906 / 2.6;
  const double xL = 0.1 * w, yT = 0.9 * h;
  EXPECT_NEAR(page.ScaleTop(), 11906 - 0.1 * 11906, 1e-6);
  const struct {
    const char* text;
    double x, y;
  } rows[] = {{"K' = 1000.0  MPa", xL + 1050, yT + 50}, {"E = 210000  MPa", xL + 3250, yT + 50},
              {"n' =  0.2", xL + 1050, yT - 200},      {"Sy  = 300.0  MPa", xL + 3250, yT - 200},
              {"r  =  0.003  mm", xL + 1050, yT - 450}, {"v =  0.3  ", xL + 3250, yT - 450}};
  for (const auto& r : rows) {
    const draw::TextOp* op = FindText(page, r.text);
    ASSERT_NE(op, nullptr) << r.text;
    EXPECT_NEAR(op->x, r.x, 1e-6);
    EXPECT_NEAR(op->y, r.y, 1e-6);
  }
  EXPECT_EQ(LinesOf(page, kCurve).back().pen.drawWidth, 4);
}

}  // namespace
}  // namespace kavro::diagrams
