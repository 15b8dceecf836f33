#include "kavro/simulation/plots/mcs_results_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/plots/mcs_input_panel.h"
#include "kavro/simulation/tail_readouts.h"
#include "kavro/simulation/tests/mcs_test_support.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/draw/recording_target.h"
#include "platform/draw/tests/op_log_target.h"
#include "platform/draw/tests/text_boxes.h"

// The probability papers worked out by hand: plot origin (-25, -220), 990 wide; Weibull paper
// y = y0 + S (log10(-ln(1 - P)) + ndec) with S = 330 / (ndec + 1); log-normal paper 44 units
// per standard deviation above the quantile of 0.0001.

namespace kavro::simulation::plots {
namespace {

using platform::draw::RecordingTarget;

// Ten sorted results in cycles (factor 1), two immediate failures first.
struct Samples {
  std::vector<float> values{0, 0, 0, 2500, 3000, 3600, 4200, 5000, 6100, 7400, 9000};
  ProbabilityPlotInputs Inputs(bool weibull) const {
    ProbabilityPlotInputs in;
    in.weibullPaper = weibull;
    in.fitType = 1;
    in.sorted = values.data();
    in.plotted = 10;
    in.samples = 10;
    in.smallestPositive = 2500;
    in.largestFinite = 9000;
    in.histogramMax = 9000;
    in.factor = 1;
    return in;
  }
};

std::vector<std::string> Texts(const RecordingTarget& t) {
  std::vector<std::string> out;
  for (const auto& text : t.texts()) out.push_back(text.text);
  return out;
}

TEST(ProbabilityPlot, DecadesAndPointsOfTenSamplesWithTwoImmediateFailures) {
  for (bool weibull : {false, true}) {
    SCOPED_TRACE(weibull);
    RecordingTarget t;
    t.Scale(-140, 225, 1040, -265);
    const Samples s;
    const ProbabilityPaper paper = DrawProbabilityPlot(t, s.Inputs(weibull));
    // 2 500 to 9 000 cycles: one decade, 1E+3 to 1E+4, 990 long.
    EXPECT_EQ(paper.lo, 3);
    EXPECT_EQ(paper.hi, 4);
    EXPECT_DOUBLE_EQ(paper.decade, 990);
    const auto texts = Texts(t);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1E+3"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1E+4"), texts.end());
    // Eight points: the first is the third rank, P = 2.7 / 10.4, at x of 2 500.
    const auto circles = t.circles();
    ASSERT_EQ(circles.size(), 8u);
    EXPECT_NEAR(circles[0].x, -25 + (std::log10(2500.0) - 3) * 990, 1e-9);
    const double p3 = 2.7 / 10.4;
    const double y3 = weibull ? -220 + 82.5 * (std::log10(-std::log(1 - p3)) + 3)
                              : -220 + 44 * (NormalQuantile(static_cast<float>(p3)) -
                                             NormalQuantile(0.0001f));
    EXPECT_NEAR(circles[0].y, y3, 1e-6);
    EXPECT_DOUBLE_EQ(circles[0].radius, 4);
  }
}

TEST(ProbabilityPlot, PaperScales) {
  const Samples s;
  // Log-normal: P = 0.5 lies 44 x 3.71909 above the origin.
  ProbabilityPaper log = MakeProbabilityPaper(s.Inputs(false));
  EXPECT_NEAR(log.Y(0.5), -220 + 44 * 3.71909, 0.01);
  // Weibull without a fit and under 1000 samples: three decades from 0.001 on the axis.
  ProbabilityPaper w3 = MakeProbabilityPaper(s.Inputs(true));
  EXPECT_EQ(w3.ndec, 3);
  EXPECT_DOUBLE_EQ(w3.pmin, 0.001);
  EXPECT_NEAR(w3.Y(0.001), -220, 0.02);
  // With a fit: four decades from 0.0001.
  ProbabilityPlotInputs fitted = s.Inputs(true);
  fitted.fitType = 3;
  ProbabilityPaper w4 = MakeProbabilityPaper(fitted);
  EXPECT_EQ(w4.ndec, 4);
  EXPECT_DOUBLE_EQ(w4.unit, 66);
  EXPECT_NEAR(w4.Y(0.0001), -220, 0.01);
}

TEST(ProbabilityPlot, WeibullGridLabelsOfThreeDecades) {
  RecordingTarget t;
  t.Scale(-140, 225, 1040, -265);
  const Samples s;
  DrawProbabilityPlot(t, s.Inputs(true));
  const auto texts = Texts(t);
  for (const char* label : {"0.9999", "0.9", "0.1", "0.01", "0.001"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "0.0001"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "0.99"), texts.end());
  // "0.1" of the three-decade paper at (x0 - 45, y0 + 175).
  for (const auto& text : t.texts()) {
    if (text.text != "0.1") continue;
    EXPECT_DOUBLE_EQ(text.x, -70);
    EXPECT_DOUBLE_EQ(text.y, -45);
  }
}

// The evaluation fixture: the forty lives of the evaluation tests (two immediate failures,
// three run-outs, 35 failures from 120.91 to 650 blocks) behind the version -6 header of a
// cover-plate joint under a spectrum, 1500 cycles and 7.5 minutes per block.
class EvaluatedFortyLives : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path header =
        (std::filesystem::path(FS_TEST_DATA_DIR) / "../../../tests/data/mcs_v6.res")
            .lexically_normal();
    std::string text = testing::FirstLines(testing::ReadBytes(header), 21);
    text += "40\r\n1500,7.5\r\n";
    for (float v : testing::kFortyLives) text += platform::runtime::PrintNumber(v) + "\r\n";
    text += "330.5\r\n";
    testing::WriteBytes(folder / "zp4pl.res", text);
    state.mcs.resultFilePath = (folder / "zp4pl.res").string();
    state.problem.target = engine::target::kCrackGrowth;
    state.problem.analysisKind = engine::analysis_kind::kProbabilistic;
    EvaluateMcsResults(state, prompter);
    ASSERT_EQ(state.run.outcome, 0);
    ASSERT_EQ(ReadPageHeader(state, header_), "");
  }
  std::string TextAt(const RecordingTarget& t, double x, double y) const {
    for (const auto& text : t.texts())
      if (std::abs(text.x - x) < 1e-6 && std::abs(text.y - y) < 1e-6) return text.text;
    return "<none at " + std::to_string(x) + ", " + std::to_string(y) + ">";
  }

  testing::ScratchFolder folder;
  State state;
  platform::runtime::ScriptedPrompter prompter;
  McsResultHeader header_;
};

// A run stopped after 40 of 100 samples keeps the count asked for in its file's header; the
// evaluation replaces the file by its sorted copy of the 40 lives, but where that copy is not
// written (a file that cannot be replaced) the page's header still says 100. The samples that
// never ran are neither failures nor suspensions: the page counts the 40 lives the evaluation
// read.
TEST_F(EvaluatedFortyLives, AStoppedRunsHeaderCountsOnlyTheLivesThatRan) {
  header_.sampleCount = 100;
  state.dataBox.lifeUnit = 2;
  state.mcs.reliability = 0.9;  // Pf 0.1: the 4th of the 40 sorted results, 135.9 blocks
  state.mcs.readoutMode = 0;
  RecordingTarget t;
  t.Scale(-180, 235, 1440, -265);
  ASSERT_TRUE(DrawMcsDiagram(t, state, prompter, false, header_).drawn);
  EXPECT_EQ(state.mcs.sampleCounter, 40);
  EXPECT_EQ(TextAt(t, 710, 165), "Failures = 3.5E+1");
  EXPECT_EQ(TextAt(t, 710, 150), "Suspens. = 5.0E+0");
  EXPECT_EQ(state.mcs.targetQuantile, 135.9f);
  EXPECT_EQ(TextAt(t, 710, 60), "Tr  =   " + platform::runtime::Format(135.9f, "0.0##E+##"));
}

TEST_F(EvaluatedFortyLives, StatisticsBlockAndReadoutOfTheDistributionView) {
  struct Case {
    std::int16_t lifeUnit;
    double f;
    const char* bracket;
  };
  // Blocks; hours (7.5 min per block: 0.125 h); cycles (1500 per block). Stored results are
  // singles: 135.9 is 135.89999 in the file.
  for (const Case& c : {Case{2, 1, " [blk] "}, Case{3, 0.125, " [h]   "}, Case{1, 1500, " [cyc] "}}) {
    SCOPED_TRACE(c.lifeUnit);
    state.dataBox.lifeUnit = c.lifeUnit;
    state.mcs.reliability = 0.9;  // Pf 0.1: the 4th of the 40 sorted results, 135.9 blocks
    state.mcs.readoutMode = 0;
    RecordingTarget t;
    t.Scale(-180, 235, 1440, -265);
    const McsReadoutBlock block = DrawMcsDiagram(t, state, prompter, false, header_);
    ASSERT_TRUE(block.drawn);
    EXPECT_DOUBLE_EQ(block.factor, c.f);
    EXPECT_EQ(block.quantityCaption, std::string("Life  T") + c.bracket);
    EXPECT_EQ(state.mcs.targetQuantile, 135.9f);
    using platform::runtime::Format;
    EXPECT_EQ(TextAt(t, 710, 165), "Failures = 3.5E+1");
    EXPECT_EQ(TextAt(t, 710, 150), "Suspens. = 5.0E+0");
    EXPECT_EQ(TextAt(t, 710, 135), "Mean  = " + Format(285.1278378 * c.f, "0.0##E+##"));
    EXPECT_EQ(TextAt(t, 710, 120), "COV   = 0.488");  // 139.116 / 285.128
    EXPECT_EQ(TextAt(t, 710, 105), "LeftTail = " + Format(650 * c.f, "0.0##E+##"));
    EXPECT_EQ(TextAt(t, 710, 75), "Pf  =  1.00E-1");
    EXPECT_EQ(TextAt(t, 710, 60), "Tr  =   " + Format(static_cast<double>(135.9f) * c.f, "0.0##E+##"));
    EXPECT_EQ(TextAt(t, 710, 180), std::string("Life  T") + c.bracket);
    EXPECT_EQ(TextAt(t, 710, 90), "Fit:  No Fit  ");
    // The dashed readout marker at R = 0.9 up to 135.9 of the largest finite result, 650.
    const double x = 80 + 540 * 135.9 / 650;
    bool marker = false;
    for (const auto& l : t.lines()) {
      if (std::abs(l.y1 - (-190 + 99)) < 1e-6 && std::abs(l.x2 - x) < 1e-3 && l.x1 == 80) {
        marker = true;
      }
    }
    EXPECT_TRUE(marker);
  }
}

// The page shows the simulation the file holds, not the current job: the file's C is given
// (slot 1 type 0) with the two segments 6.9E-12 and 4.07E-12, its n log-normal with C.O.V. 0.25,
// its Kc normal 0.08, its k log-normal 0.15 and its ai uniform 0.20; the job has since made C
// dependent (log C = -6.63 - 1.19 n: 10^-10.2 = 6.31E-11 for n = 3) and nothing random.
TEST_F(EvaluatedFortyLives, InputPanelAndCrackBlockShowTheFilesSlots) {
  state.mcs.slots = StartSlots();
  state.mcs.slots[slot::kC].type = distribution::kDependent;
  RecordingTarget t;
  t.Scale(-180, 235, 1440, -265);
  DrawMcsInputPanel(t, header_, state, McsPanelPlace{0, 5000, 1, 0, 0});
  DrawMcsDiagram(t, state, prompter, false, header_);
  const auto texts = Texts(t);
  const auto starting = [&texts](const std::string& head) {
    for (const auto& text : texts)
      if (text.rfind(head, 0) == 0) return text;
    return "<no text starting " + head + ">";
  };
  const std::string dash = "\u2013";
  EXPECT_EQ(starting("C  = "), "C  = 6.9E-12/4.07E-12  {" + dash + "}");
  EXPECT_EQ(starting("n  = "), "n  = 3.0/3.2  {L25}");
  EXPECT_EQ(starting("Kc =  "), "Kc =  80.0  {N8}");
  EXPECT_EQ(starting("Scaling factor:"), "Scaling factor:  k  {L15}");
  EXPECT_EQ(starting("Kth = "), "Kth = 4.0/14.0  {" + dash + "}");
  const std::string ai = starting("ai =   ");
  EXPECT_EQ(ai.substr(ai.size() - 5), "{U20}") << ai;
}

// A subject longer than the panel is cut to end in "..." inside it (a right margin as wide as
// the headings' indent); a short one is written whole; without a width (the old callers) it
// is written as it stands. The recording target's text is 120 twips a character at 8.25 pt,
// 145.45 at the subject's 10 pt.
TEST_F(EvaluatedFortyLives, ALongSubjectEndsInsideThePanel) {
  const std::string shortSubject = "Wing spar";
  const std::string longSubject(80, 'W');
  for (const std::string& subject : {shortSubject, longSubject}) {
    header_.subject = subject;
    RecordingTarget t(platform::draw::TargetKind::ScreenPicture, 3000, 9000, 15);
    McsPanelPlace place{0, 9000, 1, 0, 0};
    place.width = 3000;
    DrawMcsInputPanel(t, header_, state, place);
    const std::vector<platform::draw::TextOp> texts = t.texts();
    const auto it = std::find_if(texts.begin(), texts.end(), [&subject](const auto& op) {
      return op.text.rfind(subject.substr(0, 5), 0) == 0;
    });
    ASSERT_NE(it, texts.end()) << subject;
    const double width = RecordingTarget::TextWidthTwips(it->text, it->font);
    EXPECT_LE(it->x + width, 3000 - 200) << it->text;  // indent 200 at the left and the right
    if (subject == shortSubject) {
      EXPECT_EQ(it->text, subject);
    } else {
      ASSERT_GT(it->text.size(), 3u);
      EXPECT_EQ(it->text.substr(it->text.size() - 3), "...");
      EXPECT_EQ(it->text.substr(0, it->text.size() - 3), std::string(it->text.size() - 3, 'W'));
      // 2600 twips hold 17 characters of 145.45: 14 W and the three dots.
      EXPECT_EQ(it->text.size(), 17u);
    }
  }
}

// Every diagram of the forty lives as drawn when the diagram was one routine: each view and
// paper, fit, life unit and target, on paper and on the screen, kept as the fingerprint of the
// log of the drawing and the readout block with what it left in the records (see
// platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedMcsDiagrams = {
#include "kavro/simulation/plots/tests/data/mcs_diagram_recorded.inc"
};

TEST_F(EvaluatedFortyLives, EveryDiagramDrawsAsRecorded) {
  platform::draw::testing::DrawingBook book;
  const struct {
    std::int16_t view, paper;
  } views[] = {{0, 0}, {1, 0}, {1, 1}};
  for (const auto& v : views) {
    for (const std::int16_t fitType : {fit::kNone, fit::kLogNormal, fit::kWeibull}) {
      for (const std::int16_t lifeUnit : {1, 2, 3}) {
        for (const double reliability : {0.9, 0.999999, 0.5}) {
          for (const bool screen : {false, true}) {
            State s = state;
            s.mcs.fitType = fitType;
            s.dataBox.lifeUnit = lifeUnit;
            EvaluateMcsResults(s, prompter);
            s.mcs.probabilityPlotView = v.view;
            s.mcs.probabilityPaper = v.paper;
            s.mcs.reliability = reliability;
            s.mcs.readoutMode = 0;
            platform::draw::testing::OpLogTarget t;
            t.Scale(-180, 235, 1440, -265);
            const std::size_t asked = prompter.asked().size();
            const McsReadoutBlock b = DrawMcsDiagram(t, s, prompter, screen, header_);
            char values[300];
            std::snprintf(values, sizeof values, "%d %d %.9g %d %.9g %.9g %.9g %d %zu\n", b.drawn,
                          b.lifeResults, b.factor, b.fileLoadingKind, s.mcs.reliability,
                          static_cast<double>(s.mcs.targetQuantile),
                          static_cast<double>(s.mcs.failureFraction), s.mcs.readoutMode,
                          prompter.asked().size() - asked);
            book.Add(std::to_string(v.view) + std::to_string(v.paper) + std::to_string(fitType) +
                         std::to_string(lifeUnit) + std::to_string(reliability) +
                         std::to_string(screen),
                     t.Log() + values + b.message + "|" + b.quantityCaption + "|" + b.fitCaption +
                         "|" + b.pfLabel + "|" + b.pfText + "|" + b.targetText + "|" +
                         b.leftTailText + "\n");
          }
        }
      }
    }
  }
  book.ExpectAsRecorded(kRecordedMcsDiagrams);
}

TEST_F(EvaluatedFortyLives, ProbabilityPlotPutsTheFirstPositiveResultAtTheThirdRank) {
  state.dataBox.lifeUnit = 2;
  state.mcs.probabilityPlotView = 1;
  state.mcs.probabilityPaper = 1;  // Weibull paper, no fit, 40 samples: three decades
  RecordingTarget t;
  t.Scale(-180, 235, 1440, -265);
  DrawMcsDiagram(t, state, prompter, false, header_);
  // 120.91 to 650 blocks: decades 1E+2 to 1E+3.
  // The sample points are the last circles (the geometry sketch comes first): 35 of radius 4.
  const auto all = t.circles();
  ASSERT_GE(all.size(), 35u);
  const std::vector<platform::draw::CircleOp> circles(all.end() - 35, all.end());
  for (const auto& c : circles) EXPECT_DOUBLE_EQ(c.radius, 4);
  if (all.size() > 35) {
    EXPECT_NE(all[all.size() - 36].radius, 4);
  }
  EXPECT_NEAR(circles[0].x, -25 + (std::log10(120.91) - 2) * 990, 1e-3);
  EXPECT_NEAR(circles[0].y, -220 + 82.5 * (std::log10(-std::log(1 - 2.7 / 40.4)) + 3), 1e-3);
  EXPECT_EQ(TextAt(t, -25, -225), "1E+2");
  EXPECT_EQ(TextAt(t, 965, -225), "1E+3");
}

// The crack block above the diagram keeps its rows' texts apart: a distribution tag after the
// initial crack ("ai = 0.2 mm  {U20}") or after the aspect ratio moves the thickness, width,
// radius or weld Kt of its row right, instead of printing them over the tag. Every component
// kind, crack case and joint of the block, for a crack-growth and a tolerable-crack run.
TEST_F(EvaluatedFortyLives, TheCrackBlocksTextsStandApart) {
  const struct {
    std::int16_t category, crackCase, joint;
  } shapes[] = {{1, 1, 0}, {1, 2, 0}, {1, 5, 0}, {2, 1, 2}, {2, 2, 3}, {2, 1, 4},
                {2, 2, 5}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}};
  for (const auto& shape : shapes) {
    for (const std::int16_t target : {engine::target::kCrackGrowth, engine::target::kTolerableCrack}) {
      SCOPED_TRACE(std::to_string(shape.category) + "/" + std::to_string(shape.crackCase) + "/" +
                   std::to_string(shape.joint) + " target " + std::to_string(target));
      State s = state;
      s.problem.target = target;
      s.geometry.shownCategory = shape.category;
      s.geometry.shownCrackCase = shape.crackCase;
      s.geometry.shownJoint = shape.joint;
      s.mcs.resultTwoPointCrack = 0;
      McsResultHeader h = header_;
      h.slotType[slot::kAspectRatio] = h.slotType[slot::kInitialCrack];
      h.slotCov[slot::kAspectRatio] = h.slotCov[slot::kInitialCrack];
      h.slotType[slot::kWeldKt] = h.slotType[slot::kInitialCrack];
      h.slotCov[slot::kWeldKt] = h.slotCov[slot::kInitialCrack];
      platform::draw::testing::TextBoxTarget t(platform::draw::TargetKind::Bitmap, 12000, 9000);
      t.Scale(-180, 235, 1440, -265);
      DrawMcsDiagram(t, s, prompter, false, h);
      // The block's texts among themselves (the statistics column at x = 710 on is the
      // readouts' own).
      for (const std::string& overlap : t.Overlaps()) ADD_FAILURE() << overlap;
    }
  }
}

}  // namespace
}  // namespace kavro::simulation::plots
