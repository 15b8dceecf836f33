// The a-K diagram: the SIF axis for a table of extremes and the crack-size ticks for two ranges,
// worked out by hand from the rules of the diagram; the curves of the start-up run's a-N file
// through its rows' maximum SIF; the message for a file without growth.
#include "kavro/results/max_sif_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;
using reports::testing::ScratchFolder;

const SifDiagramLayout kScreen = SifLayoutFor(draw::TargetKind::ScreenPicture, 0, 0, 1);

TEST(MaxSifDiagram, SifAxisByTheExtremes) {
  struct Case {
    double kMax, kMin;
    std::vector<std::string> labels;
    double top;    // yK
    int minors;    // right-hand minor ticks
    bool zeroLine;
  };
  const Case cases[] = {
      {25, 0, {"0", "10", "20", "30"}, 130, 30, false},
      {55, 0, {"0", "10", "20", "30", "40", "50", "60"}, 130, 30, false},
      {85, 0, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}, 130, 18, false},
      {95, 0, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}, 130, 0, false},
      {0.4, 0, {"0", "1"}, 130, 10, false},
      {0, 0, {"0", "1"}, 100, 10, false},  // a file without SIF columns
      // Kmin dominates: step 10, three steps below, two above, minor ticks every 2.
      {20, -30, {"-10", "-20", "-30", "0", "10", "20"}, 100, 25, true},
  };
  for (const Case& c : cases) {
    draw::RecordingTarget t;
    t.Scale(-120, 225, 1010, -145);
    const MaxSifAxes axes = ScaleMaxSifAxis(t, kScreen, c.kMax, c.kMin, 1);
    std::vector<std::string> labels;
    for (const draw::TextOp& op : t.texts()) labels.push_back(op.text);
    EXPECT_EQ(labels, c.labels) << c.kMax;
    // The top label stands at yK.
    const double topValue = std::stod(c.labels.back());
    EXPECT_NEAR(axes.zeroY + topValue * axes.kScale, c.top, 1e-9) << c.kMax;
    int minors = 0, leftMajors = 0;
    bool dotted = false;
    for (const draw::LineOp& l : t.lines()) {
      if (l.x1 == 890 && l.x2 == 893) ++minors;
      if (l.x1 == -20 && l.x2 == -27) ++leftMajors;
      dotted = dotted || l.pen.drawStyle == draw::DrawStyle::Dot;
    }
    EXPECT_EQ(minors, c.minors) << c.kMax;
    EXPECT_EQ(leftMajors, static_cast<int>(c.labels.size())) << c.kMax;
    EXPECT_EQ(dotted, c.zeroLine) << c.kMax;
  }
}

TEST(MaxSifDiagram, CrackSizeTicks) {
  struct Case {
    double a0, amax;
    std::vector<double> majors;
    int minors;
  };
  const Case cases[] = {
      {1, 25, {10, 20}, 20},             // minor every mm from 1 to 20
      {0.5, 5, {1, 2, 3, 4, 5}, 46},     // minor every 0.1 mm from 0.5 to 5
  };
  for (const Case& c : cases) {
    draw::RecordingTarget t;
    t.Scale(-120, 225, 1010, -145);
    const double xScale = ScaleMaxSifCrackAxis(t, kScreen, c.a0, c.amax, 1);
    EXPECT_NEAR(xScale, 910 / (c.amax - c.a0), 1e-9);
    std::vector<double> majors;
    int minors = 0;
    for (const draw::LineOp& l : t.lines()) {
      if (l.y2 == -99) majors.push_back((l.x1 + 20) / xScale + c.a0);
      if (l.y2 == -97) ++minors;
    }
    ASSERT_EQ(majors.size(), c.majors.size()) << c.amax;
    for (std::size_t i = 0; i < majors.size(); ++i) EXPECT_NEAR(majors[i], c.majors[i], 1e-9);
    EXPECT_EQ(minors, c.minors) << c.amax;
  }
}

TEST(MaxSifDiagram, CurvesOfTheStartupRun) {
  ScratchFolder folder;
  const auto file = folder / "startup.pro";
  reports::testing::RunStartupExample(folder, file, 200000, 250, 0);
  reports::AnReadOptions options;
  options.weldTwoPointRule = true;
  const reports::AnResultsFile read = reports::ReadAnResultsFile(file, options);
  ASSERT_TRUE(read.accepted);
  State state;
  draw::RecordingTarget t;
  const MaxSifOutcome outcome = DrawMaxSifDiagram(t, kScreen, state, file);
  ASSERT_TRUE(outcome.drawn);
  EXPECT_EQ(outcome.frameCaption, "Max SIF versus Crack  Depth");
  EXPECT_EQ(state.showMode.mode, shell::show_mode::kSifResults);
  // The SIF scale from the labels right of the plot.
  std::vector<draw::TextOp> labels;
  for (const draw::TextOp& op : t.texts()) {
    if (op.x > 895 && op.text.find_first_not_of("-0123456789") == std::string::npos) {
      labels.push_back(op);
    }
  }
  ASSERT_GE(labels.size(), 2u);
  const double yZero = labels.front().y - 7;
  const double perK = (labels.back().y - 7 - yZero) / std::stod(labels.back().text);
  std::vector<draw::LineOp> ka;
  for (const draw::LineOp& l : t.lines()) {
    // The crack of the component sketch (a red line at the sketch's y 145) is no curve.
    const bool sketchCrack = l.y1 == 145 && l.y2 == 145 && std::min(l.x1, l.x2) >= 20 &&
                             std::max(l.x1, l.x2) <= 200;
    if (l.color == 255 && l.pen.drawWidth == 2 && l.x1 >= -20 && l.x2 <= 890 && !sketchCrack) {
      ka.push_back(l);
    }
  }
  ASSERT_EQ(ka.size(), read.rows.size());
  const double a0 = read.rows.front().crackSize;
  const double af = read.rows.back().crackSize;
  for (std::size_t i = 0; i < ka.size(); ++i) {
    EXPECT_NEAR(ka[i].x2, -20 + (read.rows[i].crackSize - a0) / (af - a0) * 910, 1e-6);
    EXPECT_NEAR(ka[i].y2, yZero + read.rows[i].kmaxA * perK, 1e-4);
  }
}

// The start-up run (250 MPa) grows its crack to af = 8 mm. Written every 4,000,000 cycles its
// file holds the whole run and the panel states "af =  8.0 mm"; written every 20,000 cycles the
// writer stops at its limit of 200 rows after the initial one, and the panel states the last
// stored crack as a lower bound, "af >= ", as the a-N page of the same file does.
TEST(MaxSifDiagram, AFileCutAtTheWritersRowLimitStatesAfAsALowerBound) {
  struct Case {
    std::int32_t writeFrequency;
    bool cut;
  };
  for (const Case c : {Case{4000000, false}, Case{20000, true}}) {
    SCOPED_TRACE(c.writeFrequency);
    ScratchFolder folder;
    const auto file = folder / "startup.pro";
    const State run = reports::testing::RunStartupExample(folder, file, c.writeFrequency, 250, 0);
    EXPECT_NEAR(run.result.crackDepth, 8.0, 0.01);  // the run itself reaches af
    const reports::AnResultsFile read = reports::ReadAnResultsFile(file, {});
    ASSERT_TRUE(read.accepted);
    ASSERT_EQ(read.rows.size() == 201, c.cut) << read.rows.size();
    const double last = read.rows.back().crackSize;
    if (c.cut) {
      EXPECT_LT(last, 7.9);
    } else {
      EXPECT_NEAR(last, 8.0, 1e-3);
    }
    State state;
    draw::RecordingTarget t;
    ASSERT_TRUE(DrawMaxSifDiagram(t, kScreen, state, file).drawn);
    const std::string expected = (c.cut ? "af >= " : "af =  ") +
                                 platform::runtime::Format(last, state.display.lengthFormat) +
                                 " mm";
    int found = 0;
    for (const draw::TextOp& op : t.texts()) {
      if (op.text.rfind("af ", 0) == 0) {
        EXPECT_EQ(op.text, expected);
        ++found;
      }
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(MaxSifDiagram, NoGrowthGivesTheMessage) {
  ScratchFolder folder;
  State s;
  s.run.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  reports::testing::WriteBytes(folder / "still.pro",
                               engine::AnResultsHeader(s, s.dataBox.subject) +
                                   engine::AnResultsPreRow(s) + engine::AnResultsTerminatingRow());
  State state;
  draw::RecordingTarget t;
  const MaxSifOutcome outcome = DrawMaxSifDiagram(t, kScreen, state, folder / "still.pro");
  EXPECT_FALSE(outcome.drawn);
  EXPECT_EQ(outcome.message, kAkNoGrowth);
  EXPECT_TRUE(t.lines().empty());
}

}  // namespace
}  // namespace kavro::results
