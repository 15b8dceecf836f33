#include "tiven/engine/stress_strain_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::engine {
namespace {

using platform::draw::LineKind;
using platform::draw::RecordingTarget;
using platform::draw::TargetKind;
using platform::draw::TextOp;
using testing::HistoryState;
using testing::PassLife;
using testing::TableStrain;

const std::vector<float> kNested = {400, -400, 200, -100, 100, -300, 400};

const TextOp* FindText(const std::vector<TextOp>& texts, const std::string& text) {
  const auto it =
      std::find_if(texts.begin(), texts.end(), [&](const TextOp& op) { return op.text == text; });
  return it == texts.end() ? nullptr : &*it;
}

// The input summary on the screen: headings 200 f from the left at 0.975, 0.73, 0.52, 0.38,
// 0.21 and 0.06 of the panel height in bold Arial 10 f; the values 300 from the left, 250 f
// apart below their heading, in Microsoft Sans Serif 9 f. Stresses in the display unit.
TEST(DrawAnalysisInputPanel, ScreenSummaryTextsAndPlaces) {
  struct Line {
    std::string text;
    double y;
  };
  struct Case {
    std::int16_t kind;
    std::int16_t section;
    float stressFactor;
    const char* unit;
    std::vector<Line> lines;  // f = 1.2, panel height 3000
  } cases[] = {
      {loading_kind::kHistory,
       section_loading::kBending,
       1.0f,
       "MPa",
       {{"Nested", 2625},
        {"Smax = 400.0 MPa", 2325},
        {"Smin  = -400.0 MPa", 2025},
        {"Points:   7", 1725},
        {"Steel", 1890},
        {"E =  2.0E+5 MPa", 1590},
        {"K' =  1000.0 MPa", 1290},
        {"n' =   0.1", 990},
        {"Kt =  3.0", 1260},
        {"Loc-EP/Morrow", 840},
        {"Xo =1.0E+2", 540},
        {"Sr =  -50.0 MPa", 330}}},
      // US units: E = 200000/6.895 = 29006.5 ksi, K' = 145.03 ksi, Sr = -7.25 ksi; the
      // history's input unit stays as the loading gives it.
      {loading_kind::kHistory,
       section_loading::kTension,
       1 / 6.895f,
       "ksi",
       {{"Smax = 400.0 MPa", 2325},
        {"E =  2.9007E+4 ksi", 1590},
        {"K' =  145.03 ksi", 1290},
        {"= = =", 540},
        {"Sr =  -7.25 ksi", 330}}},
      // A spectrum names its levels instead of its points.
      {loading_kind::kSpectrum,
       section_loading::kTension,
       1.0f,
       "MPa",
       {{"Smax = 400.0 MPa", 2325}, {"Levels:   8", 1725}}},
      // A constant amplitude is one level, whatever the record selected (8 levels here).
      {loading_kind::kConstant,
       section_loading::kTension,
       1.0f,
       "MPa",
       {{"Smax = 400.0 MPa", 2325}, {"Levels:   1", 1725}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    State s = HistoryState(kNested);
    s.problem.loadingKind = c.kind;
    s.loadingDatabase.levelCount[1] = 8;
    s.problem.sectionLoading = c.section;
    s.notch.residualStress = -50;
    s.problem.subject = "Notched shaft";
    s.display.fontFactor = 1.2f;
    s.display.stressFactor = c.stressFactor;
    s.display.stressUnit = c.unit;
    RecordingTarget plot(TargetKind::ScreenPicture, 7500, 3000);
    // Wide enough for the subject whole (see ALongSubjectEndsInsideThePanel).
    RecordingTarget panel(TargetKind::ScreenPicture, 3000, 3000);
    RecordingNotchHooks hooks(s.run);
    DrawAnalysisInputPanel(NotchRecordsOf(s), plot, panel, hooks);

    EXPECT_EQ(hooks.events, std::vector<std::string>{"prepare window"});
    EXPECT_EQ(plot.clears().size(), 1u);
    EXPECT_EQ(panel.clears().size(), 1u);
    EXPECT_TRUE(panel.lines().empty());  // the rules are line controls on the screen
    // The plot's frame: 0..500 across, 0..200 upwards.
    EXPECT_DOUBLE_EQ(plot.ToDeviceX(500), 500);
    EXPECT_DOUBLE_EQ(plot.ToDeviceY(200), 0);
    EXPECT_DOUBLE_EQ(plot.ToDeviceY(0), 200);

    const auto texts = panel.texts();
    const struct {
      const char* heading;
      double y;
    } headings[] = {
        {c.kind == loading_kind::kHistory ? "Loading: History" : "Loading: Spectrum", 2925},
        {"Material: Cyclic Curve", 2190},
        {"Notch: S-C. Factor", 1560},
        {"Analysis Options", 1140},
        {"Residual Stress", 630},
        {"Notched shaft", 180}};
    for (const auto& h : headings) {
      const TextOp* op = FindText(texts, h.heading);
      ASSERT_NE(op, nullptr) << h.heading;
      // f = 1.2f is 1.2 to single precision: a few 1e-5 units.
      EXPECT_NEAR(op->x, 240, 1e-4) << h.heading;
      EXPECT_NEAR(op->y, h.y, 1e-9) << h.heading;
      EXPECT_TRUE(op->font.bold);
      EXPECT_EQ(op->font.name, "Arial");
      EXPECT_NEAR(op->font.size, 12, 1e-6);
    }
    for (const Line& line : c.lines) {
      const TextOp* op = FindText(texts, line.text);
      ASSERT_NE(op, nullptr) << line.text;
      EXPECT_DOUBLE_EQ(op->x, 300) << line.text;
      EXPECT_NEAR(op->y, line.y, 1e-4) << line.text;
      EXPECT_FALSE(op->font.bold);
      EXPECT_EQ(op->font.name, "Microsoft Sans Serif");
      EXPECT_NEAR(op->font.size, 10.8, 1e-6);
    }
  }
}

// A subject longer than the panel ends in "..." inside it, as far from the right edge as the
// headings start from the left (200 f); a short one is written whole. The recording target's
// text is 120 twips a character at 8.25 pt. On the screen (panel 2500 twips, f = 1.2, bold
// 12 pt: 174.5 twips a character) 2020 twips hold 11 characters; on the printer page of
// 16000 x 11000 twips (panel 0.18 x 16000 = 2880, f = 1, 10 pt: 145.45) 2480 hold 17.
TEST(DrawAnalysisInputPanel, ALongSubjectEndsInsideThePanel) {
  const struct {
    TargetKind kind;
    double panelWidth, indent;
    std::size_t longLength;  // the cut subject with its dots
  } targets[] = {{TargetKind::ScreenPicture, 2500, 240, 11}, {TargetKind::PrinterPage, 2880, 200, 17}};
  const std::string shortSubject = "Shaft";
  const std::string longSubject(80, 'W');
  for (const auto& target : targets) {
    for (const std::string& subject : {shortSubject, longSubject}) {
      SCOPED_TRACE(std::to_string(target.panelWidth) + " " + subject);
      State s = HistoryState(kNested);
      s.problem.subject = subject;
      s.display.fontFactor = 1.2f;
      const bool screen = target.kind == TargetKind::ScreenPicture;
      RecordingTarget plot(target.kind, screen ? 7500 : 16000, screen ? 3000 : 11000);
      RecordingTarget panel(target.kind, target.panelWidth, 3000);
      RecordingNotchHooks hooks(s.run);
      // On the page the plot and the panel share one surface.
      DrawAnalysisInputPanel(NotchRecordsOf(s), plot, screen ? panel : plot, hooks);
      const auto texts = (screen ? panel : plot).texts();
      const auto it = std::find_if(texts.begin(), texts.end(), [](const TextOp& op) {
        return op.text == "Shaft" || op.text.rfind("WWW", 0) == 0;
      });
      ASSERT_NE(it, texts.end());
      EXPECT_NEAR(it->x, target.indent, 1e-4);
      EXPECT_LE(it->x + RecordingTarget::TextWidthTwips(it->text, it->font),
                target.panelWidth - target.indent + 1e-6)
          << it->text;
      if (subject == shortSubject) {
        EXPECT_EQ(it->text, subject);
      } else {
        EXPECT_EQ(it->text, std::string(target.longLength - 3, 'W') + "...");
      }
    }
  }
}

// The scaling pass on the extremes of a loading. A local stress history 0..300 MPa (level 3):
// sig(0..3) = 0, 300, 0, 300 and eps(0..3) = 0, E(300), E(300) - 2 E(150), E(300), with E the
// table strain of the first-loading curve; the origin lies at (50, 30) and the axis words on
// the right. Its mirror image -300..0 puts the origin at (450, 180), in the right half: the
// words go to the left.
TEST(ScaleStressStrainPlot, ScalesAndAxesFromTheLocalExtremes) {
  struct Case {
    std::vector<float> history;
    double x, y, strainX, stressTop;
  } cases[] = {
      {{0, 300, 0}, 50, 30, 430, 190},
      {{0, -300, 0}, 450, 180, 40, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    State s = HistoryState(c.history);
    RecordingTarget plot(TargetKind::ScreenPicture, 7500, 3000);
    RecordingTarget panel(TargetKind::ScreenPicture, 2500, 3000);
    RecordingNotchHooks hooks(s.run);
    DrawAnalysisInputPanel(NotchRecordsOf(s), plot, panel, hooks);
    plot.clear();
    s.run.runMode = run_mode::kScalingPass;
    ASSERT_EQ(ScaleStressStrainPlot(NotchRecordsOf(s), plot, hooks),
              NotchAnalysisStatus::kCompleted);

    const double e300 = TableStrain(s.table, 300);
    EXPECT_NEAR(s.table.sx, 400 / e300, 1e-5 * 400 / e300);
    EXPECT_FLOAT_EQ(s.table.sy, 0.5f);
    EXPECT_NEAR(s.table.x, c.x, 1e-4);
    EXPECT_NEAR(s.table.y, c.y, 1e-4);
    // The sequence and its point count are back.
    EXPECT_EQ(s.sequence.pointCount, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.sequence.seq[i], c.history[i - 1]);
    EXPECT_TRUE(plot.points().empty());  // the scaling pass itself draws nothing

    const auto lines = plot.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].x1, c.x, 1e-4);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0);
    EXPECT_NEAR(lines[0].x2, c.x, 1e-4);
    EXPECT_DOUBLE_EQ(lines[0].y2, 200);
    EXPECT_DOUBLE_EQ(lines[1].x1, 0);
    EXPECT_NEAR(lines[1].y1, c.y, 1e-4);
    EXPECT_DOUBLE_EQ(lines[1].x2, 500);
    const auto texts = plot.texts();
    ASSERT_EQ(texts.size(), 7u);
    const std::string stress = "STRESS";
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(texts[k].text, std::string(1, stress[k]));
      EXPECT_NEAR(texts[k].x, c.x - 9, 1e-4);
      EXPECT_DOUBLE_EQ(texts[k].y, c.stressTop - 5 * (k + 1));
    }
    EXPECT_EQ(texts[6].text, "STRAIN");
    EXPECT_DOUBLE_EQ(texts[6].x, c.strainX);
    EXPECT_NEAR(texts[6].y, c.y - 1, 1e-4);
    EXPECT_EQ(texts[6].font.name, "Microsoft Sans Serif");
    EXPECT_DOUBLE_EQ(texts[6].font.size, 6.5);
  }
}

// The layout of a printer page by its width-to-height ratio, and of the bitmap.
TEST(LayOutAnalysisPage, PrinterRatiosAndBitmap) {
  struct Case {
    TargetKind kind;
    double w, h;
    double plotWidth, plotHeight, panelWidth, left, top, panelLeft, font;
  } cases[] = {
      // W/H 0.6: ph = 0.76 H, pw = ph/0.71/1.226, qw = 0.29 pw.
      {TargetKind::PrinterPage, 6000, 10000, 7600 / 0.71 / 1.226, 7600, 0.29 * 7600 / 0.71 / 1.226,
       600, 1000, 600 + 1.016 * 7600 / 0.71 / 1.226, 1},
      // W/H 0.71 and 0.72: ph = 0.76 H, pw = 0.62 W, qw = 0.18 W.
      {TargetKind::PrinterPage, 7100, 10000, 4402, 7600, 1278, 710, 1000, 710 + 1.016 * 4402, 1},
      {TargetKind::PrinterPage, 7200, 10000, 4464, 7600, 1296, 720, 1000, 720 + 1.016 * 4464, 1},
      // W/H above 0.72 (landscape): pw = 0.62 W, ph = pw 0.71 1.226.
      {TargetKind::PrinterPage, 16000, 11000, 9920, 9920 * 0.71 * 1.226, 2880, 1600, 1100,
       1600 + 1.016 * 9920, 1},
      // The bitmap: fractions of the picture, the display font factor.
      {TargetKind::Bitmap, 9000, 6000, 6840, 5850, 1890, 9, 30, 9 + 1.02 * 6840, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w / c.h);
    const AnalysisPageLayout l = LayOutAnalysisPage(c.kind, c.w, c.h, 1.2f);
    EXPECT_NEAR(l.plotWidth, c.plotWidth, 1e-6);
    EXPECT_NEAR(l.plotHeight, c.plotHeight, 1e-6);
    EXPECT_NEAR(l.panelWidth, c.panelWidth, 1e-6);
    EXPECT_NEAR(l.plotLeft, c.left, 1e-9);
    EXPECT_NEAR(l.plotTop, c.top, 1e-9);
    EXPECT_NEAR(l.panelLeft, c.panelLeft, 1e-6);
    EXPECT_NEAR(l.fontFactor, c.font, 1e-6);
  }
}

// The silent redraw on a landscape printer page of 16000 x 11000 twips (600 dpi): the plot
// rectangle 9920 x 8634.97 twips at (1600, 1100), the panel 2880 wide from 1600 + 1.016 x 9920;
// both framed and captioned, the five rules across the panel; the path drawn in red; no
// control output; the parameters back at their starting values; the life that of the run.
TEST(RedrawStressStrainAnalysis, DrawsTheWindowOnAPrinterPage) {
  State reference = HistoryState(kNested);
  const float life = PassLife(reference);

  State s = HistoryState(kNested);
  s.notch.kt = 5;  // where a sweep left it
  s.display.horizontalFactor = 1.5f;
  s.display.verticalFactor = 2.0f;
  s.display.fontFactor = 1.2f;
  const double tpp = 2.4;
  RecordingTarget page(TargetKind::PrinterPage, 16000, 11000, tpp);
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  ASSERT_EQ(RedrawStressStrainAnalysis(NotchRecordsOf(s), page, hooks),
            NotchAnalysisStatus::kCompleted);

  EXPECT_EQ(s.result.life, life);
  EXPECT_FLOAT_EQ(s.notch.kt, 3.0f);
  EXPECT_FALSE(s.run.redrawFlag);
  EXPECT_TRUE(s.run.stepFlag);
  EXPECT_EQ(s.sequence.pointCount, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.sequence.seq[i], kNested[i - 1]);
  EXPECT_EQ(std::count(hooks.events.begin(), hooks.events.end(), "point row"), 0);
  ASSERT_GE(hooks.events.size(), 4u);
  EXPECT_EQ(hooks.events.front(), "continue hidden");
  EXPECT_EQ(hooks.events.back(), "continue shown");
  ASSERT_EQ(hooks.waitLabels.size(), 1u);
  EXPECT_NEAR(hooks.waitLabels[0].left, 372, 1e-4);
  EXPECT_NEAR(hooks.waitLabels[0].top, 34, 1e-4);
  EXPECT_NEAR(hooks.waitLabels[0].fontSize, 10.8, 1e-5);
  EXPECT_TRUE(hooks.waitLabels[0].opaqueMagenta);

  // The plot's scale is the one left in force.
  EXPECT_NEAR(page.ToDeviceX(0), 1600 / tpp, 1e-6);
  EXPECT_NEAR(page.ToDeviceX(500), (1600 + 9920) / tpp, 1e-6);
  EXPECT_NEAR(page.ToDeviceY(200), 1100 / tpp, 1e-6);
  EXPECT_NEAR(page.ToDeviceY(0), (1100 + 9920 * 0.71 * 1.226) / tpp, 1e-6);

  const double ph = 9920 * 0.71 * 1.226;
  const auto lines = page.lines();
  auto has = [&](double x1, double y1, double x2, double y2, LineKind kind) {
    return std::any_of(lines.begin(), lines.end(), [&](const platform::draw::LineOp& op) {
      return op.kind == kind && std::abs(op.x1 - x1) < 1e-6 && std::abs(op.y1 - y1) < 1e-6 &&
             std::abs(op.x2 - x2) < 1e-6 && std::abs(op.y2 - y2) < 1e-6;
    });
  };
  EXPECT_TRUE(has(0, 0, 2880, ph, LineKind::Box));  // the panel frame, in panel twips
  for (double at : {0.77, 0.54, 0.4, 0.23, 0.09}) {
    EXPECT_TRUE(has(0, at * ph, 2880, at * ph, LineKind::Segment)) << at;
  }
  EXPECT_TRUE(has(0, 0, 500, 200, LineKind::Box));  // the plot frame, in plot units
  const auto red = std::count_if(lines.begin(), lines.end(), [](const platform::draw::LineOp& op) {
    return op.color == platform::draw::Rgb(255, 0, 0);
  });
  EXPECT_GT(red, 0);

  const auto texts = page.texts();
  for (const auto& [caption, y] : std::vector<std::pair<std::string, double>>{
           {"Input Data", ph}, {"Local Stress-Strain", 200}}) {
    const TextOp* op = FindText(texts, caption);
    ASSERT_NE(op, nullptr) << caption;
    EXPECT_DOUBLE_EQ(op->x, 0);
    EXPECT_NEAR(op->y, y, 1e-9);
    EXPECT_TRUE(op->font.bold);
    EXPECT_TRUE(op->font.italic);
    EXPECT_DOUBLE_EQ(op->font.size, 12);  // f = 1 on the printer
  }
  const TextOp* heading = FindText(texts, "Loading: History");
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(heading->x, 200);
  EXPECT_NEAR(heading->y, 0.975 * ph, 1e-9);
  EXPECT_DOUBLE_EQ(heading->font.size, 10);
  const TextOp* points = FindText(texts, "Points:   7");
  ASSERT_NE(points, nullptr);
  EXPECT_NEAR(points->y, 0.975 * ph - 1000, 1e-9);
}

// The redraw starts from the table of the run's start: after a master curve whose last steps
// needed a larger table, the redrawn analysis at the first step's range gives the life of the
// first step again.
TEST(RedrawStressStrainAnalysis, RedrawsWithTheTableOfTheRunsStart) {
  State s = testing::ConstantAmplitudeState(300);
  s.problem.caseKind = case_kind::kMasterCurve;
  s.problem.variedParameter = varied_parameter::kLoadLevel;
  s.loading.rangeMax = 900;
  testing::PassSurfaces surfaces;
  NullNotchHooks hooks;
  ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  const float firstScale = s.table.tableScale;
  ASSERT_EQ(testing::ContinueWithoutWindows(s, surfaces.plot, hooks),
            ContinueOutcome::kMasterCurveSwept);
  ASSERT_GT(s.table.tableScale, firstScale);  // the sweep enlarged the table

  RecordingTarget page(TargetKind::PrinterPage, 16000, 11000, 2.4);
  ASSERT_EQ(RedrawStressStrainAnalysis(NotchRecordsOf(s), page, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_FLOAT_EQ(s.loading.range, 300);
  EXPECT_EQ(s.result.life, s.result.masterLives[1]);
  EXPECT_FLOAT_EQ(s.table.tableScale, firstScale);
}

}  // namespace
}  // namespace tiven::engine

namespace tiven::engine {
namespace {

// Print Screen while the analysis window waits redraws the analysis: a single case holds its Kt
// and range in the upper limits (the lower ones keep their start-up values, which the single
// case's boxes never set), so a single case is redrawn as it was run and Continue shows the same
// life with or without a print. A master curve's varied parameter is redrawn at its lower limit
// (Continue then sweeps from there), every other parameter at its one value.
TEST(RedrawStressStrainAnalysis, RedrawsAtTheValuesTheRunStartedFrom) {
  struct Case {
    const char* what;
    std::int16_t caseKind;
    std::int16_t varied;
    float ktMin, ktMax, rangeMin, rangeMax;
    float kt, range;  // where the run started
  } cases[] = {
      {"single case, Kt typed", case_kind::kSingleCase, varied_parameter::kNone, 3, 2.5f, 600,
       600, 2.5f, 600},
      {"load-level master curve, Kt typed", case_kind::kMasterCurve,
       varied_parameter::kLoadLevel, 3, 2.5f, 300, 900, 2.5f, 300},
      {"Kt master curve", case_kind::kMasterCurve, varied_parameter::kStressConcentration, 2, 3,
       600, 600, 2, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s = testing::ConstantAmplitudeState(600);
    s.problem.analysisLevel = analysis_level::kNominal;
    s.problem.caseKind = c.caseKind;
    s.problem.variedParameter = c.varied;
    s.notch.ktMin = c.ktMin;
    s.notch.ktMax = c.ktMax;
    s.loading.rangeMin = c.rangeMin;
    s.loading.rangeMax = c.rangeMax;
    State reference = s;
    reference.notch.kt = c.kt;
    reference.loading.range = c.range;
    const float life = testing::PassLife(reference);
    ASSERT_GT(life, 0.0f);

    s.notch.kt = 5;  // where a sweep left them
    s.loading.range = 1000;
    RecordingTarget page(TargetKind::PrinterPage, 16000, 11000, 2.4);
    NullNotchHooks hooks;
    ASSERT_EQ(RedrawStressStrainAnalysis(NotchRecordsOf(s), page, hooks),
              NotchAnalysisStatus::kCompleted);
    EXPECT_FLOAT_EQ(s.notch.kt, c.kt);
    EXPECT_FLOAT_EQ(s.loading.range, c.range);
    EXPECT_EQ(s.result.life, life);
  }
}

}  // namespace
}  // namespace tiven::engine

namespace tiven::engine {
namespace {

// Every point the path of a run draws lies inside the plot's frame (0..500 across, 0..200
// upwards): the loops and the walk to the residual stress, with and without one. The three-point
// scaling pass alone left the plot too small for a history whose order differs from its own
// with a residual stress (the loops ran past the top edge, and past the others).
TEST(ScaleStressStrainPlot, TheLoopsLieInsideThePlot) {
  auto nominal = [](std::vector<float> history, std::int16_t level, std::int16_t rule, float sr) {
    State s = HistoryState(history);
    s.problem.analysisLevel = level;
    s.problem.localRule = rule;
    SetOptionTags(s.problem);
    s.notch.kt = 2.0f;
    s.notch.residualStress = sr;
    return s;
  };
  const std::int16_t kNominal = analysis_level::kNominal;
  const std::int16_t kLocal = analysis_level::kLocalElastic;
  struct Case {
    const char* what;
    std::function<State()> make;
  } cases[] = {
      {"history, no residual stress", [] { return HistoryState({100, -100, 200, -200, 200}); }},
      {"history, tensile residual stress",
       [] {
         State s = HistoryState({100, -100, 200, -200, 200});
         s.notch.residualStress = 100;
         return s;
       }},
      {"nested history, compressive residual stress",
       [] {
         State s = HistoryState(kNested);
         s.notch.residualStress = -150;
         return s;
       }},
      {"constant amplitude, no residual stress", [] { return testing::ConstantAmplitudeState(600); }},
      {"constant amplitude, tensile residual stress",
       [] {
         State s = testing::ConstantAmplitudeState(600);
         s.notch.residualStress = 200;
         return s;
       }},
      {"nominal Neuber, rise from zero, no residual stress",
       [=] { return nominal({0, 300, 0}, kNominal, local_rule::kNeuber, 0); }},
      {"nominal Neuber, rise from zero, tensile residual stress (past the top)",
       [=] { return nominal({0, 300, 0}, kNominal, local_rule::kNeuber, 300); }},
      {"nominal Neuber, valley first, compressive residual stress (past the right)",
       [=] { return nominal({-100, 300, -300, 100}, kNominal, local_rule::kNeuber, -300); }},
      {"local ESED, rise from zero, compressive residual stress (past the top)",
       [=] { return nominal({0, 300, 0}, kLocal, local_rule::kEsed, -300); }},
      {"local ESED, peak first, tensile residual stress (past the bottom)",
       [=] { return nominal({100, -300, 300, -100}, kLocal, local_rule::kEsed, 150); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s = c.make();
    testing::PassSurfaces surfaces;
    NullNotchHooks hooks;
    ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
              NotchAnalysisStatus::kCompleted);
    double top = -1e30, bottom = 1e30, left = 1e30, right = -1e30;
    for (const auto& op : surfaces.plot.lines()) {
      if (op.color != platform::draw::Rgb(255, 0, 0) && op.color != platform::draw::Rgb(0, 0, 255)) continue;
      for (double y : {op.y1, op.y2}) top = std::max(top, y), bottom = std::min(bottom, y);
      for (double x : {op.x1, op.x2}) right = std::max(right, x), left = std::min(left, x);
    }
    for (const auto& op : surfaces.plot.points()) {
      top = std::max(top, op.y), bottom = std::min(bottom, op.y);
      right = std::max(right, op.x), left = std::min(left, op.x);
    }
    EXPECT_LE(top, 200);
    EXPECT_GE(bottom, 0);
    EXPECT_LE(right, 500);
    EXPECT_GE(left, 0);
  }
}

}  // namespace
}  // namespace tiven::engine
