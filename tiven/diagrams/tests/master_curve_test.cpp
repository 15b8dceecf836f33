// The master-curve diagram and its legend on the recording target, against values worked out
// from the layout rules: the plotting area from 0.1 to 0.9 of the diagram width and 0.15 to 0.9
// of its height, decades of the life axis from the life range, steps of the parameter axis from
// the value of larger magnitude, and the legend's section places on a page.
#include "tiven/diagrams/master_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/draw/tests/op_log_target.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

namespace draw = platform::draw;

// A page in landscape, H/W = 0.773: Wd = 0.62 W, Hd = 0.62 x 0.71 x 1.226 W, the legend 0.18 W
// wide from 1.016 Wd.
constexpr double kPageW = 15000, kPageH = 11595;

State MasterCurveState(std::int16_t varied, std::int16_t loadingKind) {
  State s;
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = varied;
  s.problem.loadingKind = loadingKind;
  s.problem.subject = "Bracket";
  s.loading.record = 1;
  s.loading.inputLabel = "[MPa]";
  s.loading.inputUnit = "MPa";
  s.loading.title = "Service";
  s.result.lifeUnit = engine::life_unit::kBlocks;
  return s;
}

// Lives spread geometrically from `first` to `last` over the 21 points; parameters linear.
void Sweep(State& s, float p1, float p21, double first, double last) {
  for (int i = 1; i <= 21; ++i) {
    const double t = (i - 1) / 20.0;
    s.result.masterParams[i] = static_cast<float>(p1 + (p21 - p1) * t);
    s.result.masterLives[i] = static_cast<float>(first * std::pow(last / first, t));
  }
}

std::optional<draw::TextOp> Text(const draw::RecordingTarget& t, const std::string& text) {
  for (const auto& op : t.texts()) {
    if (op.text == text) return op;
  }
  return std::nullopt;
}

std::vector<std::string> Texts(const draw::RecordingTarget& t) {
  std::vector<std::string> out;
  for (const auto& op : t.texts()) out.push_back(op.text);
  return out;
}

bool Has(const draw::RecordingTarget& t, const std::string& text) { return Text(t, text).has_value(); }

struct Page {
  draw::RecordingTarget target{draw::TargetKind::PrinterPage, kPageW, kPageH, 2.4};
  ControlStore controls;
  double wd = 0.62 * kPageW;
  double hd = wd * 0.71 * 1.226;
  double x0() const { return 0.1 * wd; }
  double x1() const { return 0.9 * wd; }
  double y0() const { return 0.15 * hd; }
  double y1() const { return 0.9 * hd; }
};

TEST(MasterCurve, PageLayoutByProportions) {
  State s;
  const struct {
    double w, h, wd, hd, wl;
  } cases[] = {
      // r > 0.72: width-led.
      {15000, 11595, 0.62 * 15000, 0.62 * 15000 * 0.71 * 1.226, 0.18 * 15000},
      // 0.70 <= r <= 0.72.
      {15000, 10650, 0.62 * 15000, 0.76 * 10650, 0.18 * 15000},
      // r < 0.70: height-led, the legend 0.29 of the diagram width.
      {15000, 9000, 0.76 * 9000 / 0.71 / 1.226, 0.76 * 9000, 0.29 * 0.76 * 9000 / 0.71 / 1.226},
  };
  for (const auto& c : cases) {
    draw::RecordingTarget page(draw::TargetKind::PrinterPage, c.w, c.h, 2.4);
    const MasterCurveLayout l = PageLayout(page, s);
    EXPECT_NEAR(l.diagramWidth, c.wd, 1e-6);
    EXPECT_NEAR(l.diagramHeight, c.hd, 1e-6);
    EXPECT_NEAR(l.legendWidth, c.wl, 1e-6);
    EXPECT_NEAR(l.legendLeft, 1.016 * c.wd, 1e-6);
    EXPECT_EQ(l.xOffset, 0.1 * c.w);
    EXPECT_EQ(l.legendShift, 200);
  }
}

// A history over the load level from k = 1.5 down to 0.5: the axis from 0 to 2 in steps of 1,
// labels "0.0", "1.0", "2.0", minor ticks every 0.1 (20 on each edge) and dotted half steps;
// the title "PAR". Lives from 2.5e4 to 8e6 blocks: decades 10^4 to 10^7.
TEST(MasterCurve, HistoryOverTheLoadLevelOnAPage) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  Sweep(s, 1.5f, 0.5f, 8e6, 2.5e4);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  for (const char* label : {"0.0", "1.0", "2.0", "1E+4", "1E+5", "1E+6", "1E+7", "PAR"}) {
    EXPECT_TRUE(Has(p.target, label)) << label;
  }
  EXPECT_FALSE(Has(p.target, "3.0"));
  EXPECT_FALSE(Has(p.target, "1E+8"));
  const double ph = p.y1() - p.y0();
  // Labels: "0.0" at the bottom edge, "2.0" at the top (180 above, the text's top).
  EXPECT_NEAR(Text(p.target, "0.0")->y, p.y0() + 180, 1e-6);
  EXPECT_NEAR(Text(p.target, "2.0")->y, p.y0() + ph + 180, 1e-6);
  // Decade labels every third of the plotting width, 150 left of the line and 100 below.
  const double decade = (p.x1() - p.x0()) / 3;
  EXPECT_NEAR(Text(p.target, "1E+5")->x, p.x0() - 150 + decade, 1e-6);
  EXPECT_NEAR(Text(p.target, "1E+5")->y, p.y0() - 100, 1e-6);
  // Minor ticks of the parameter axis: 50 long out of the left edge every 0.1 step.
  int leftTicks = 0, dotted = 0;
  for (const auto& line : p.target.lines()) {
    if (line.x1 == p.x0() && line.x2 == p.x0() - 50) ++leftTicks;
    if (line.pen.drawStyle == draw::DrawStyle::Dot && line.x1 == p.x0() && line.x2 == p.x1() &&
        line.color == draw::kBlack) {
      ++dotted;
    }
  }
  EXPECT_EQ(leftTicks, 20);
  // Every half step 0.5, 1.0, 1.5 (minor ticks 5, 10, 15 of 20), and with the labels 0.0 and
  // 1.0 (below the top label): on paper grid and frame are both black.
  EXPECT_EQ(dotted, 5);
  // The curve: red, 6 pixels wide on paper, a dot at point 1 (life 8e6 at k 1.5) and 20
  // segments.
  ASSERT_FALSE(p.target.points().empty());
  const auto dot = p.target.points().front();
  EXPECT_EQ(dot.color, 0x0000FFu);
  EXPECT_EQ(dot.drawWidth, 6);
  EXPECT_NEAR(dot.x, p.x0() + (std::log10(8e6) - 4) * decade, 1e-2);
  EXPECT_NEAR(dot.y, p.y0() + 1.5 / 2 * ph, 1e-2);
  int red = 0;
  for (const auto& line : p.target.lines()) red += line.color == 0x0000FFu ? 1 : 0;
  EXPECT_EQ(red, 20);
  EXPECT_EQ(s.result.lifeUnitFactor, 1.0f);
  EXPECT_EQ(s.result.parameterDivisor, 1);
  // The life title below the plotting area on a page.
  EXPECT_TRUE(Has(p.target, "Fatigue Life  [blk] "));
}

// Sr from -300 up to 100 MPa: step 100, three steps below zero and one above, the zero line at
// three quarters of the plotting height, minor step 20 (code 2).
TEST(MasterCurve, ResidualStressBothSidesOfZero) {
  State s =
      MasterCurveState(engine::varied_parameter::kResidualStress, engine::loading_kind::kConstant);
  Sweep(s, -300, 100, 1e5, 1e6);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  const double ph = p.y1() - p.y0();
  const double zero = p.y0() + 0.75 * ph;
  for (const char* label : {"-100.0", "-200.0", "-300.0", "0.0", "100.0"}) {
    EXPECT_TRUE(Has(p.target, label)) << label;
  }
  EXPECT_NEAR(Text(p.target, "0.0")->y, zero + 180, 1e-6);
  EXPECT_NEAR(Text(p.target, "-300.0")->y, p.y0() + 180, 1e-6);
  int leftTicks = 0;
  for (const auto& line : p.target.lines()) {
    if (line.x1 == p.x0() && line.x2 == p.x0() - 50) ++leftTicks;
  }
  EXPECT_EQ(leftTicks, 3 * 5 + 1 * 5);  // every 20 MPa
  EXPECT_TRUE(Has(p.target, "PAR [MPa]"));
}

// Sr is a stress also under a strain loading (here a constant amplitude in microstrain whose
// display factor is 1e6 / E = 5): its axis is labelled and scaled in the stress unit. In MPa,
// -300 to 100 gives the labels of the stress loading above; in ksi (1 / 6.895) -43.5 to 14.5
// ksi gives step 10 (43.5 > 10), five steps below zero (ceiling 4.35) and two above (ceiling
// 1.45).
TEST(MasterCurve, ResidualStressUnderAStrainLoadingInTheStressUnit) {
  struct Case {
    float stressFactor;
    const char* stressLabel;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {1.0f, "[MPa]", {"PAR [MPa]", "-300.0", "-100.0", "0.0", "100.0"}},
      {1.0f / 6.895f, "[ksi]", {"PAR [ksi]", "-50.0", "-10.0", "0.0", "10.0", "20.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stressLabel);
    State s = MasterCurveState(engine::varied_parameter::kResidualStress,
                               engine::loading_kind::kConstant);
    s.loading.kindText = "Strain ";
    s.loading.inputLabel = "[\u00B5str]";
    s.loading.inputUnit = "\u00B5str";
    s.loading.inputDisplayFactor = 5.0f;
    s.display.stressFactor = c.stressFactor;
    s.display.stressLabel = c.stressLabel;
    Sweep(s, -300, 100, 1e5, 1e6);
    Page p;
    DrawMasterCurve(p.target, p.target, s, p.controls);
    for (const std::string& label : c.labels) EXPECT_TRUE(Has(p.target, label)) << label;
    EXPECT_FALSE(Has(p.target, "PAR [\u00B5str]"));
    EXPECT_FLOAT_EQ(s.result.parameterFactor, c.stressFactor);
  }
}

// A spectrum over the range from 2000 down to 500 MPa (range and minimum): mask "####0", step
// 1000, two steps; the title "PAR [MPa]  (range)". The parameter is stored per range, shown
// divided by the range/amplitude option 1.
TEST(MasterCurve, SpectrumRangeAboveAThousand) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kSpectrum);
  s.loading.rangeCode = databases::range_code::kFromMinimum;
  Sweep(s, 2000, 500, 1e4, 1e7);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  for (const char* label : {"0", "1000", "2000", "PAR [MPa]  (range)"}) {
    EXPECT_TRUE(Has(p.target, label)) << label;
  }
  EXPECT_FALSE(Has(p.target, "3000"));
  EXPECT_EQ(s.result.parameterDivisor, 1);
}

// Every life infinite: the infinite text in the middle, no decade labels, no curve, the single
// label "0.0" at the bottom of the plotting area.
TEST(MasterCurve, EveryLifeInfinite) {
  State s = MasterCurveState(engine::varied_parameter::kStressConcentration,
                             engine::loading_kind::kConstant);
  Sweep(s, 4, 2, 1, 1);
  for (int i = 1; i <= 21; ++i) s.result.masterLives[i] = 1e30f;
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  const auto inf = Text(p.target, "Fatigue Life  =  Infinite...");
  ASSERT_TRUE(inf.has_value());
  EXPECT_NEAR(inf->x, (p.x0() + p.x1() - 100.0 * 28) / 2, 1e-6);
  EXPECT_NEAR(inf->y, (p.y0() + p.y1()) / 2, 1e-6);
  EXPECT_TRUE(p.target.points().empty());
  EXPECT_NEAR(Text(p.target, "0.0")->y, p.y0() + 180, 1e-6);
  for (const auto& text : Texts(p.target)) EXPECT_EQ(text.find("E+"), std::string::npos) << text;
}

// The life unit: cycles with 50 cycles per block multiply the lives by 50 (1.25e6 to 4e8
// cycles: decades 10^6 to 10^9); the first life infinite widens the span by 1.05 and the dot
// sits on point 2.
TEST(MasterCurve, LifeUnitAndInfiniteFirstPoint) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  s.loadingDatabase.historyPoints[1] = 101;
  s.result.cyclesPerBlock = 50;  // as Calculate prepares them: (101 - 1) / 2
  s.result.lifeUnit = engine::life_unit::kCycles;
  Sweep(s, 1.5f, 0.5f, 8e6, 2.5e4);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  EXPECT_EQ(s.result.lifeUnitFactor, 50.0f);
  for (const char* label : {"1E+6", "1E+9", "Fatigue Life  [cyc] "}) {
    EXPECT_TRUE(Has(p.target, label)) << label;
  }
  EXPECT_FALSE(Has(p.target, "1E+5"));

  State t = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  Sweep(t, 1.5f, 0.5f, 8e6, 2.5e4);
  t.result.masterLives[1] = 1e30f;
  Page q;
  DrawMasterCurve(q.target, q.target, t, q.controls);
  const double top = std::floor(std::log10(1.05 * t.result.masterLives[2])) + 1;
  const double decade = (q.x1() - q.x0()) / (top - 4);
  ASSERT_FALSE(q.target.points().empty());
  EXPECT_NEAR(q.target.points().front().x,
              q.x0() + (std::log10(t.result.masterLives[2]) - 4) * decade, 1e-2);
}

// The legend on a page (s = 200, e = 100, f = 1): the loading title at 0.98 Hd - 300, the
// first loading line at 0.98 Hd - 700, the options title at 0.31 Hd - 200 and its first line
// at 0.31 Hd - 600; a history over the load level keeps the record's extremes and reads
// "RSF  =  PAR".
TEST(MasterCurve, LegendOnAPage) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  s.loading.scale = -2;  // not used over the load level
  s.loadingDatabase.historyMax[1] = 150;
  s.loadingDatabase.historyMin[1] = -50;
  s.loadingDatabase.historyPoints[1] = 201;
  s.material.name = "SAE 1045";
  SetOptionTags(s.problem);
  Sweep(s, 1.5f, 0.5f, 8e6, 2.5e4);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  const double hd = p.hd;
  EXPECT_NEAR(Text(p.target, "Loading: History")->y, 0.98 * hd - 300, 1e-6);
  EXPECT_NEAR(Text(p.target, "Service")->y, 0.98 * hd - 700, 1e-6);
  EXPECT_NEAR(Text(p.target, "Smax = 150.0 MPa")->y, 0.98 * hd - 940, 1e-6);
  EXPECT_TRUE(Has(p.target, "Smin = -50.0 MPa"));
  EXPECT_TRUE(Has(p.target, "Points:  201"));
  EXPECT_TRUE(Has(p.target, "RSF  =  PAR"));
  EXPECT_EQ(s.sequence.smax, 150.0f);
  EXPECT_NEAR(Text(p.target, "Analysis  Options")->y, 0.31 * hd - 200, 1e-6);
  EXPECT_NEAR(Text(p.target, "Nom-SS/PSS/Neuber/Morrow")->y, 0.31 * hd - 600, 1e-6);
  EXPECT_NEAR(Text(p.target, "Material  Properties")->y, 0.69 * hd - 200, 1e-6);
  EXPECT_NEAR(Text(p.target, "SAE 1045")->y, 0.69 * hd - 700, 1e-6);
  const double lx = 1.016 * p.wd;
  EXPECT_NEAR(Text(p.target, "SAE 1045")->x, lx + 300, 1e-6);
  EXPECT_NEAR(Text(p.target, "Bracket")->y, 0.06 * hd, 1e-6);
  EXPECT_TRUE(Has(p.target, "= = ="));  // tension
  EXPECT_TRUE(Has(p.target, "Kt =  3.0"));
  EXPECT_TRUE(Has(p.target, "Sr =  0.0 MPa"));
  EXPECT_TRUE(Has(p.target, "Strain-life curve not modified"));
}

// A spectrum in amplitude form (SS = 200, mean 50) over Kt: "SS =  100.0 MPa (ampl.)" and
// "Smean =  50.0 MPa"; constant amplitude stores a level count of 1.
TEST(MasterCurve, LegendSpectrumLines) {
  State s = MasterCurveState(engine::varied_parameter::kStressConcentration,
                             engine::loading_kind::kConstant);
  s.loading.rangeCode = databases::range_code::kAboutMean;
  s.loading.range = 200;
  s.loading.base = 50;
  s.loading.levelCount = 5;
  Sweep(s, 4, 2, 1e4, 1e6);
  Page p;
  DrawMasterCurve(p.target, p.target, s, p.controls);
  EXPECT_TRUE(Has(p.target, "SS =  100.0 MPa (ampl.)"));
  EXPECT_TRUE(Has(p.target, "Smean =  50.0 MPa"));
  EXPECT_TRUE(Has(p.target, "Cycles:  1"));
  EXPECT_TRUE(Has(p.target, "Levels:   1"));
  EXPECT_TRUE(Has(p.target, "Kt = PAR"));
  EXPECT_EQ(s.loading.levelCount, 1);
}

// On the screen: the two frames from the window's inner size, the life label's caption, and the
// legend moved up by 100 twips when the vertical factor is below 1.
TEST(MasterCurve, ScreenLayoutAndBitmap) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  Sweep(s, 1.5f, 0.5f, 8e6, 2.5e4);
  s.display.verticalFactor = 0.9f;
  ControlStore controls(12000, 8000);
  draw::RecordingTarget plot(draw::TargetKind::ScreenPicture, 8892, 7656);
  draw::RecordingTarget panel(draw::TargetKind::ScreenPicture, 2649.6, 7656);
  DrawMasterCurve(plot, panel, s, controls);
  EXPECT_NEAR(controls.Width("frm_master"), 0.76 * 12000, 1e-6);
  EXPECT_NEAR(controls.Left("frm_master1"), 0.76 * 12000, 1e-6);
  EXPECT_NEAR(controls.Width("pic_master"), 0.975 * 0.76 * 12000, 1e-6);
  EXPECT_NEAR(controls.Top("pic_master"), 0.04 * 8000 / 0.9, 1e-3);
  EXPECT_EQ(controls.Caption("Lifelab(0)"), "Fatigue Life  [blk] ");
  // Centred under the plotting area at 100 twips a character, 500 below its bottom edge.
  const double wd = 0.975 * 0.76 * 12000, hd0 = 0.957 * 8000;
  EXPECT_NEAR(controls.Left("Lifelab(0)"), (0.1 * wd + 0.9 * wd - 100 * 20 - 500) / 2, 1e-6);
  EXPECT_NEAR(controls.Top("Lifelab(0)"), 0.15 * hd0 - 500, 1e-6);
  EXPECT_FALSE(controls.Visible("Cmd_Cont"));
  const double hd = 0.957 * 8000;
  EXPECT_NEAR(Text(panel, "Loading: History")->y, 0.98 * hd + 100, 1e-6);
  EXPECT_FALSE(Has(plot, "Fatigue Life  [blk] "));  // the label shows it on the screen

}


// Every master curve drawn as it was when the diagram was one routine: each case's plot, legend,
// controls and the factors handed back, kept as the fingerprint of their log (see
// platform/draw/tests/op_log_target.h). The cases cross the varied parameters, loading kinds,
// life units, finite, run-out and infinite lives, the page proportions, the bitmap and the
// screen.
std::string ControlsLog(const ControlStore& c) {
  std::string out;
  for (const char* name : {"frm_master", "frm_master1", "pic_master", "pic_master1", "Lifelab(0)",
                           "Life_inf", "Cmd_Cont", "DMline(3)"}) {
    const auto& k = c.Get(name);
    out += std::string(name) + " " + k.caption + "|" + std::to_string(k.left) + " " +
           std::to_string(k.top) + " " + std::to_string(k.width) + " " + std::to_string(k.height) +
           " " + std::to_string(k.visible) + "\n";
  }
  return out;
}

const std::vector<draw::testing::RecordedDrawing> kRecordedMasterCurves = {
#include "tiven/diagrams/tests/data/master_curve_recorded.inc"
};

TEST(MasterCurve, EveryCurveDrawsAsRecorded) {
  struct Sweeps {
    const char* name;
    std::int16_t varied, kind;
    float p1, p21;
    double first, last;
    int runOuts;  // lives from the last one back set infinite (21: all)
  };
  const Sweeps sweeps[] = {
      {"history-load", engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory, 1.5f, 0.5f, 8e6, 2.5e4, 0},
      {"history-load-runout", engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory, 0.5f, 1.5f, 2.5e4, 8e6, 3},
      {"spectrum-range", engine::varied_parameter::kLoadLevel, engine::loading_kind::kSpectrum, 2000, 500, 1e4, 1e7, 0},
      {"constant-residual", engine::varied_parameter::kResidualStress, engine::loading_kind::kConstant, -300, 100, 1e5, 1e6, 0},
      {"constant-residual-neg", engine::varied_parameter::kResidualStress, engine::loading_kind::kSpectrum, -50, -400, 3e3, 2e7, 1},
      {"kt", engine::varied_parameter::kStressConcentration, engine::loading_kind::kConstant, 4, 2, 1e4, 1e6, 0},
      {"kt-infinite", engine::varied_parameter::kStressConcentration, engine::loading_kind::kHistory, 4, 2, 1, 1, 21},
  };
  struct Surface {
    const char* name;
    draw::TargetKind kind;
    double w, h;
    float verticalFactor;
  };
  const Surface surfaces[] = {
      {"page-773", draw::TargetKind::PrinterPage, kPageW, kPageH, 1},
      {"page-71", draw::TargetKind::PrinterPage, 15000, 10650, 1},
      {"page-60", draw::TargetKind::PrinterPage, 15000, 9000, 1},
      {"bitmap", draw::TargetKind::Bitmap, 12000, 8000, 1},
      {"screen", draw::TargetKind::ScreenPicture, 8892, 7656, 1},
      {"screen-short", draw::TargetKind::ScreenPicture, 8892, 7656, 0.9f},
  };
  draw::testing::DrawingBook book;
  for (const Sweeps& w : sweeps) {
    for (const Surface& u : surfaces) {
      for (std::int16_t unit : {engine::life_unit::kCycles, engine::life_unit::kBlocks,
                                engine::life_unit::kHours}) {
        State s = MasterCurveState(w.varied, w.kind);
        s.loadingDatabase.historyPoints[1] = 101;
        s.loadingDatabase.volume[1] = 2500;
        // The cycles per block as Calculate prepares them: (101 - 1) / 2 for the history, the
        // volume for the spectrum, one for a constant amplitude.
        s.result.cyclesPerBlock = w.kind == engine::loading_kind::kHistory    ? 50
                                  : w.kind == engine::loading_kind::kSpectrum ? 2500
                                                                              : 1;
        s.loadingDatabase.recordTime[1] = 90;
        s.loading.rangeCode = unit == engine::life_unit::kBlocks
                                  ? databases::range_code::kFromMinimum
                                  : databases::range_code::kAboutMean;
        s.loading.inputDisplayFactor = 1.5f;
        s.display.stressFactor = 1.0f / 6.895f;
        s.display.stressLabel = "[ksi]";
        s.display.verticalFactor = u.verticalFactor;
        s.result.lifeUnit = unit;
        Sweep(s, w.p1, w.p21, w.first, w.last);
        for (int i = 21; i > 21 - w.runOuts; --i) s.result.masterLives[i] = 1e30f;
        ControlStore controls(12000, 8000);
        draw::testing::OpLogTarget plot(u.kind, u.w, u.h, 2.4);
        draw::testing::OpLogTarget panel(draw::TargetKind::ScreenPicture, 2649.6, u.h);
        const bool screen = u.kind == draw::TargetKind::ScreenPicture;
        DrawMasterCurve(plot, screen ? static_cast<draw::DrawTarget&>(panel) : plot, s, controls);
        book.Add(std::string(w.name) + " " + u.name + " " + std::to_string(unit),
                 plot.Log() + "----\n" + panel.Log() + "----\n" + ControlsLog(controls) +
                     std::to_string(s.result.lifeUnitFactor) + " " +
                     std::to_string(s.result.parameterDivisor) + " " +
                     std::to_string(s.result.parameterFactor) + "\n");
      }
    }
  }
  book.ExpectAsRecorded(kRecordedMasterCurves);
}

// On a picture (a saved picture 12000 twips wide: the panel 0.21 of it from 0.7752 of it) a
// subject or a line longer than the panel ends in "..." inside it, as far from its right edge
// as the titles start from its left (200), instead of running past the picture's edge; a
// short line stands whole.
TEST(MasterCurve, LongLegendTextsEndInsideThePictureWithDots) {
  State s = MasterCurveState(engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory);
  s.problem.subject = std::string(60, 'W');
  s.loading.title = "Constant amplitude, 200 to 600 MPa range, measured on the test rig";
  s.material.name = "SAE 1045";
  SetOptionTags(s.problem);
  Sweep(s, 1.5f, 0.5f, 8e6, 2.5e4);
  const double w = 12000, h = 9000;
  draw::RecordingTarget picture(draw::TargetKind::Bitmap, w, h);
  ControlStore controls(w, h);
  DrawMasterCurve(picture, picture, s, controls);
  const double legendLeft = 1.02 * 0.76 * w, legendRight = legendLeft + 0.21 * w;
  int dotted = 0;
  for (const draw::TextOp& t : picture.texts()) {
    // The panel's texts (9 pt; the section titles are the design's own, 10 pt bold).
    if (t.x < legendLeft || t.font.size > 9) continue;
    const double right = t.x + draw::RecordingTarget::TextWidthTwips(t.text, t.font);
    EXPECT_LE(right, legendRight - 200 + 1e-6) << t.text << " at " << t.x;
    if (t.text.size() > 3 && t.text.substr(t.text.size() - 3) == "...") ++dotted;
  }
  EXPECT_GE(dotted, 2);  // the subject and the loading's title
  EXPECT_TRUE(Has(picture, "SAE 1045"));
}

}  // namespace
}  // namespace tiven::diagrams
