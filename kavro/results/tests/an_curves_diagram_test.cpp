// The a-N diagram of an a-N results file: the summary texts and the curves of a file written by
// the engine's own writer (2 mm to 10 mm in 50000 cycles), the curves of the start-up example's
// run through every row of its file, the printed page layout, and a refused file.
#include "kavro/results/an_curves_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;
using reports::testing::ScratchFolder;

constexpr double kX0 = -30;
constexpr double kY0 = -180;
constexpr draw::Color kRed = draw::Rgb(255, 0, 0);

// A plate semi-elliptical crack growing 2 -> 5 -> 10 mm deep (a/c 0.5, 0.625, 0.8) over 0,
// 25000 and 50000 cycles, as the engine's writer writes it.
std::string GrowthFile() {
  State s;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  const struct {
    std::int32_t cycles;
    double a, c;
  } rows[] = {{25000, 5, 8}, {50000, 10, 12.5}};
  for (const auto& r : rows) {
    s.run.cycleCounter = r.cycles;
    s.result.crackDepth = r.a;
    s.result.crackLength = r.c;
    text += engine::AnResultsRow(s);
  }
  return text + engine::AnResultsTerminatingRow();
}

struct Drawing {
  AnCurvesOutcome outcome;
  draw::RecordingTarget diagram{draw::TargetKind::ScreenPicture, 9000, 6000};
  draw::RecordingTarget panel{draw::TargetKind::ScreenPicture, 2800, 6000};
};

void Draw(Drawing& d, State& state, const std::filesystem::path& file) {
  const AnDiagramLayout layout = ScreenAnLayout(9230, 6500, 3040, 1, 1);
  d.outcome = PlotCrackGrowthCurves(d.diagram, d.panel, layout, state, file);
}

std::vector<draw::LineOp> RedCurve(const draw::RecordingTarget& t) {
  std::vector<draw::LineOp> out;
  for (const draw::LineOp& l : t.lines()) {
    // The crack of the component sketch (a red line at the sketch's y 145) is no curve.
    const bool sketchCrack = l.y1 == 145 && l.y2 == 145 && std::min(l.x1, l.x2) >= 20 &&
                             std::max(l.x1, l.x2) <= 200;
    if (l.color == kRed && l.pen.drawWidth == 2 && l.kind == draw::LineKind::Segment &&
        l.x1 >= kX0 && l.x2 >= kX0 && l.y1 > kY0 - 1 && l.y1 < 190 && !sketchCrack) {
      out.push_back(l);
    }
  }
  // The legend sample is drawn outside the plot box, left of x0.
  return out;
}

bool HasText(const draw::RecordingTarget& t, const std::string& text, double x, double y) {
  for (const draw::TextOp& op : t.texts()) {
    if (op.text == text && std::abs(op.x - x) < 1e-6 && std::abs(op.y - y) < 1e-6) return true;
  }
  return false;
}

TEST(AnCurvesDiagram, GrowthFromTwoToTenMillimetres) {
  ScratchFolder folder;
  const auto file = folder / "growth.pro";
  reports::testing::WriteBytes(file, GrowthFile());
  State state;
  Drawing d;
  Draw(d, state, file);
  ASSERT_TRUE(d.outcome.drawn) << d.outcome.message;
  EXPECT_TRUE(state.showMode.AnFileShown());
  EXPECT_TRUE(d.outcome.rightClickDisplay);  // version -10 carries the maximum SIF

  EXPECT_TRUE(HasText(d.diagram, "ai =   2.0 mm", 234, kY0 + 355));
  EXPECT_TRUE(HasText(d.diagram, "af =   10.0 mm", 234, kY0 + 340));
  EXPECT_TRUE(HasText(d.diagram, "a/c = 0.5 - 0.8", 234, kY0 + 325));
  EXPECT_TRUE(HasText(d.diagram, "load cycles", 360, -190));
  EXPECT_TRUE(HasText(d.diagram, "0", kX0, kY0 - 10));
  EXPECT_TRUE(HasText(d.diagram, "Nf", kX0 + 945, kY0 - 10));
  bool life = false;
  for (const draw::TextOp& op : d.diagram.texts()) {
    if (op.text.rfind("Nf =  5.0E+", 0) == 0 && op.text.ends_with(" cyc")) life = true;
  }
  EXPECT_TRUE(life);

  // 10 mm at the top of the depth axis, y0 + 290; 960 plot units for 50000 cycles.
  const double sy = 29;
  const auto curve = RedCurve(d.diagram);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_DOUBLE_EQ(curve[0].x1, kX0);
  EXPECT_DOUBLE_EQ(curve[0].y1, kY0 + 2 * sy);
  EXPECT_DOUBLE_EQ(curve[0].x2, kX0);  // the first row is the initial crack at 0 cycles
  EXPECT_NEAR(curve[1].x2, kX0 + 480, 1e-9);
  EXPECT_NEAR(curve[1].y2, kY0 + 5 * sy, 1e-9);
  EXPECT_NEAR(curve[2].x2, kX0 + 960, 1e-9);
  EXPECT_NEAR(curve[2].y2, kY0 + 10 * sy, 1e-9);

  // The a/c curve in black on the 0 to 1 axis: 250 units per unit.
  std::vector<draw::LineOp> aspect;
  for (const draw::LineOp& l : d.diagram.lines()) {
    if (l.color == draw::kBlack && l.x1 >= kX0 && l.x2 <= kX0 + 960 && l.y1 > kY0) {
      aspect.push_back(l);
    }
  }
  ASSERT_EQ(aspect.size(), 3u);
  EXPECT_NEAR(aspect[0].y1, kY0 + 0.5 * 250, 1e-9);
  EXPECT_NEAR(aspect[1].y2, kY0 + 0.625 * 250, 1e-9);
  EXPECT_NEAR(aspect[2].y2, kY0 + 0.8 * 250, 1e-9);

  // One crack front per row, the last one widest. c = 12.5 mm would span 400 / 2.25 units, but
  // the 10 mm section would then stand 63 units high: the scale is held to 50 units for t,
  // 2.25 x 50 / 10 = 11.25 units per mm, so c spans 140.625 units.
  const auto fronts = d.diagram.circles();
  ASSERT_EQ(fronts.size(), 3u);
  EXPECT_NEAR(fronts[0].radius, 12.5 * 11.25, 1e-9);
  EXPECT_NEAR(fronts[2].radius, 4 * 11.25, 1e-9);
  EXPECT_NEAR(fronts[0].aspect, 0.8, 1e-9);
  EXPECT_NEAR(fronts[2].aspect, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(fronts[0].x, kX0 + 700);
  EXPECT_DOUBLE_EQ(fronts[0].y, kY0 + 300);

  // The panel names the law of the file's material.
  bool law = false;
  for (const draw::TextOp& op : d.panel.texts()) law = law || op.text == "( Paris - m/cyc,MPa )";
  EXPECT_TRUE(law);
}

TEST(AnCurvesDiagram, StartupExampleCurvePassesThroughEveryRow) {
  ScratchFolder folder;
  const auto file = folder / "startup.pro";
  reports::testing::RunStartupExample(folder, file, 200000, 250, 0);
  const reports::AnResultsFile read = reports::ReadAnResultsFile(file, {});
  ASSERT_TRUE(read.accepted);
  ASSERT_GE(read.rows.size(), 4u) << "the crack must grow over several rows";

  State state;
  Drawing d;
  Draw(d, state, file);
  ASSERT_TRUE(d.outcome.drawn) << d.outcome.message;

  // The scale of the depth axis as its top number shows it.
  double topValue = 0, topY = 0;
  for (const draw::TextOp& op : d.diagram.texts()) {
    if (op.font.size == 8 && op.x < kX0 - 50) {
      topValue = std::stod(op.text);
      topY = op.y - 5;
    }
  }
  ASSERT_GT(topValue, 0);
  const double sy = (topY - kY0) / topValue;
  const double life = std::nearbyint(read.rows.back().storedCycles * read.header.writeFrequency);
  const auto curve = RedCurve(d.diagram);
  ASSERT_EQ(curve.size(), read.rows.size());
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    const double cycles = std::nearbyint(read.rows[i].storedCycles * read.header.writeFrequency);
    EXPECT_NEAR(curve[i].x2, kX0 + 960 * cycles / life, 1e-6) << i;
    EXPECT_NEAR(curve[i].y2, kY0 + sy * read.rows[i].crackSize, 1e-6) << i;
    if (i > 0) {
      EXPECT_DOUBLE_EQ(curve[i].x1, curve[i - 1].x2);
      EXPECT_DOUBLE_EQ(curve[i].y1, curve[i - 1].y2);
    }
  }
}

TEST(AnCurvesDiagram, RefusedFileDrawsNothing) {
  ScratchFolder folder;
  State state;
  Drawing d;
  Draw(d, state, folder / "missing.pro");
  EXPECT_FALSE(d.outcome.drawn);
  EXPECT_NE(d.outcome.message.find(reports::kAnResultsRefusal), std::string::npos);
  EXPECT_TRUE(d.diagram.ops().empty());
  EXPECT_TRUE(d.panel.ops().empty());

  // A file with no row above 0: nothing to scale the axes by.
  State s;
  s.mcs.nominalInitialCrack = -1;
  reports::testing::WriteBytes(folder / "empty.pro",
                               engine::AnResultsHeader(s, s.dataBox.subject) +
                                   engine::AnResultsPreRow(s) + engine::AnResultsTerminatingRow());
  Drawing e;
  Draw(e, state, folder / "empty.pro");
  EXPECT_FALSE(e.outcome.drawn);
  EXPECT_EQ(e.outcome.message, reports::kAnResultsRefusal);
  EXPECT_TRUE(e.diagram.ops().empty());
}

TEST(AnCurvesDiagram, MoreThan501RowsDrawsTheFirst501) {
  ScratchFolder folder;
  State s;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  for (int i = 1; i <= 600; ++i) {
    s.run.cycleCounter = 1000 * i;
    s.result.crackDepth = 2 + 0.01 * i;
    s.result.crackLength = 4 + 0.01 * i;
    text += engine::AnResultsRow(s);
  }
  reports::testing::WriteBytes(folder / "long.pro", text + engine::AnResultsTerminatingRow());
  State state;
  Drawing d;
  Draw(d, state, folder / "long.pro");
  ASSERT_TRUE(d.outcome.drawn);
  EXPECT_TRUE(d.outcome.tooManyRows);
  // The pre-row and 500 rows: the life is that of row 500, at the end of the cycle axis.
  const auto curve = RedCurve(d.diagram);
  ASSERT_EQ(curve.size(), 501u);
  EXPECT_NEAR(curve.back().x2, kX0 + 960, 1e-9);
  bool life = false;
  for (const draw::TextOp& op : d.diagram.texts()) life = life || op.text.rfind("Nf =  5.0E+", 0) == 0;
  EXPECT_TRUE(life);
}

TEST(AnCurvesDiagram, PrinterPageByItsRatio) {
  struct Case {
    double w, h;
    double wd, hd, wp;
    double left, top, right, bottom;
  };
  const Case cases[] = {
      {10000, 7500, 6200, 6200 * 0.71 * 1.226, 1800, -330, 365, 1530, -285},  // ratio 0.75
      {10000, 7100, 6200, 0.76 * 7100, 1800, -330, 315, 1530, -295},          // ratio 0.71
      {10000, 6000, 0.76 * 6000 / 0.71 / 1.226, 0.76 * 6000,
       0.29 * 0.76 * 6000 / 0.71 / 1.226, -340, 315, 1800, -285},              // ratio 0.6
  };
  for (const Case& c : cases) {
    const AnDiagramLayout l = PrinterAnLayout(c.w, c.h);
    EXPECT_NEAR(l.diagramWidth, c.wd, 1e-6);
    EXPECT_NEAR(l.diagramHeight, c.hd, 1e-6);
    EXPECT_NEAR(l.panelWidth, c.wp, 1e-6);
    EXPECT_NEAR(l.panelLeft, 1.016 * c.wd, 1e-6);
    EXPECT_EQ(l.windowLeft, c.left);
    EXPECT_EQ(l.windowTop, c.top);
    EXPECT_EQ(l.windowRight, c.right);
    EXPECT_EQ(l.windowBottom, c.bottom);
    EXPECT_EQ(l.curvePenWidth, 8);
    EXPECT_DOUBLE_EQ(l.fontFactor, 1);
  }
}

// The writer closes a file at 200 data rows after the initial one, without the row of the run's
// end; a run that ends first writes at most 199 rows and its end row. Only a file of exactly
// 201 rows may stop short of its run, and only it gives af and N as lower bounds.
TEST(AnCurveData, OnlyAFileOfTheWritersRowLimitMayStopShortOfItsRun) {
  struct Case {
    int rows;
    bool atLimit;
  };
  for (const Case c : {Case{2, false}, Case{200, false}, Case{201, true}, Case{202, false}}) {
    SCOPED_TRACE(c.rows);
    reports::AnResultsFile file;
    file.accepted = true;
    file.header.writeFrequency = 100;
    for (int i = 0; i < c.rows; ++i) {
      reports::AnResultsRow row;
      row.crackSize = 1.0 + 0.01 * i;
      row.storedCycles = i;
      file.rows.push_back(row);
    }
    file.rows.push_back(reports::AnResultsRow{});  // the terminating row: crack size 0
    AnCurveData d;
    ASSERT_TRUE(TakeAnCurveData(file, d));
    EXPECT_EQ(d.atRowLimit, c.atLimit);
    EXPECT_EQ(d.cycles, 100 * (c.rows - 1));
  }
}

}  // namespace
}  // namespace kavro::results
