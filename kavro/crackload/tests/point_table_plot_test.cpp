#include "kavro/crackload/point_table_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::crackload {
namespace {

namespace draw = platform::draw;
namespace rt = platform::runtime;

constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kGrey = draw::Rgb(128, 128, 128);

PointTable Table(const std::vector<double>& x, const std::vector<double>& s,
                 std::int16_t stressMode = mode::kRelative,
                 std::int16_t coordinateMode = mode::kRelative) {
  PointTable t;
  t.editorCount = static_cast<std::int16_t>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    t.editorX[i + 1] = x[i];
    t.editorS[i + 1] = s[i];
  }
  t.editorStressMode = stressMode;
  t.editorCoordinateMode = coordinateMode;
  return t;
}

bool HasText(const draw::RecordingTarget& t, const std::string& text, double x, double y) {
  for (const draw::TextOp& op : t.texts()) {
    if (op.text == text && std::fabs(op.x - x) < 1e-3 && std::fabs(op.y - y) < 1e-3) return true;
  }
  return false;
}

std::vector<std::string> TextsAt(const draw::RecordingTarget& t, double x) {
  std::vector<std::string> out;
  for (const draw::TextOp& op : t.texts()) {
    if (std::fabs(op.x - x) < 1e-3) out.push_back(op.text);
  }
  return out;
}

bool HasLine(const draw::RecordingTarget& t, double x1, double y1, double x2, double y2,
             draw::Color c) {
  for (const draw::LineOp& op : t.lines()) {
    if (op.color == c && std::fabs(op.x1 - x1) < 1e-3 && std::fabs(op.y1 - y1) < 1e-3 &&
        std::fabs(op.x2 - x2) < 1e-3 && std::fabs(op.y2 - y2) < 1e-3) {
      return true;
    }
  }
  return false;
}

// max, min, offset and span by the four cases of the range: offset is -min * 220 / (max - min)
// when a value is negative.
TEST(PointTableRange, CoversTheFourSignCases) {
  struct Case {
    const char* what;
    std::vector<double> s;
    float max, min, offset, span;
  } cases[] = {
      {"none negative", {0.2, 0.6, 1.0}, 1.0f, 0.2f, 0.0f, 1.0f},
      {"both signs", {-50, 150, 100}, 150.0f, -50.0f, 55.0f, 200.0f},
      {"all negative", {-1, -3, -2}, 0.0f, -3.0f, 220.0f, 3.0f},
      {"largest 0", {0, -2}, 0.0f, -2.0f, 220.0f, 2.0f},
      {"all zero", {0, 0, 0}, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    std::vector<double> x(c.s.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
    const PlotRange r = GetPointTableRange(Table(x, c.s));
    EXPECT_FLOAT_EQ(r.max, c.max) << c.what;
    EXPECT_FLOAT_EQ(r.min, c.min) << c.what;
    EXPECT_FLOAT_EQ(r.offset, c.offset) << c.what;
    EXPECT_FLOAT_EQ(r.span, c.span) << c.what;
  }
}

// Relative values 0.2 to 1.0 against x 0 to 1: span 1, so v = 1, m = 1 and ten minor steps;
// the box of 220 x 370 units starts at (50, 55) on the screen.
TEST(PointTablePlot, RelativeTableShowsItsPointsAndTenthLabels) {
  PointTable t = Table({0, 0.5, 1}, {0.2, 0.6, 1.0});
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  EXPECT_TRUE(DrawPointTablePlot(target, t, PlotInputs{}, prompter, m));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_FLOAT_EQ(m.x0, 50);
  EXPECT_FLOAT_EQ(m.y0, 55);
  EXPECT_FLOAT_EQ(m.xf, 370);
  EXPECT_FLOAT_EQ(m.yf, 220);
  EXPECT_EQ(t.sHeading, "S / Sref ");
  // The stems of the three points, from the zero line up to the values.
  EXPECT_TRUE(HasLine(target, 50, 55, 50, 55 + 44, kRed));
  EXPECT_TRUE(HasLine(target, 235, 55, 235, 55 + 132, kRed));
  EXPECT_TRUE(HasLine(target, 420, 55, 420, 275, kRed));
  // The outline closes on the zero line below the last point.
  EXPECT_TRUE(HasLine(target, 420, 275, 420, 55, kRed));
  // The head of the last point (pointing away from the zero line): barbs 3 units below its tip.
  EXPECT_TRUE(HasLine(target, 420, 275, 418, 272, kRed));
  // Value axis: labels at x0 - 23 = 27, 5 units above their ticks every 22 units.
  const std::vector<std::string> yLabels = TextsAt(target, 27);
  for (const char* label : {"0.0", "0.1", "0.5", "0.9", "1.0"}) {
    EXPECT_NE(std::find(yLabels.begin(), yLabels.end(), label), yLabels.end()) << label;
  }
  EXPECT_TRUE(HasText(target, "0.1", 27, 55 + 22 + 5));
  EXPECT_TRUE(HasText(target, "1.0", 27, 275 + 5));
  // Coordinate axis: eleven labels 0.0 to 1.0 every 37 units, 5 left of and 5 below the ticks.
  for (int i = 0; i <= 10; ++i) {
    const std::string label = i == 10 ? "1.0" : "0." + std::to_string(i);
    EXPECT_TRUE(HasText(target, label, 50 + 37 * i - 5, 50)) << label;
  }
  // Titles: the co-ordinate heading at ((2 x0 + 370) 0.48, y0 - 20), the value heading at
  // (x0 - 40, y0 + 240).
  EXPECT_TRUE(HasText(target, "x / t", 225.6, 35));
  EXPECT_TRUE(HasText(target, "S / Sref ", 10, 295));
}

// 100 to 350 MPa absolute: span 350 gives v = 3.5, m = 100, d = 5; the major tick of 400 would
// lie above the box and is left out.
TEST(PointTablePlot, AbsoluteStressesGetHundredsOnTheValueAxis) {
  PointTable t = Table({0, 5, 10}, {100, 350, 200}, mode::kAbsolute, mode::kAbsolute);
  t.sScale = 1.0f;
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  DrawPointTablePlot(target, t, PlotInputs{}, prompter, m);
  EXPECT_FLOAT_EQ(m.yf, 220.0f / 350.0f);
  // k = |Int(ln(100) / 2.3)| = 2 moves the labels 10 units left: x0 - 23 - 10 = 17.
  const double y100 = 55 + 100 * 220.0 / 350;
  EXPECT_TRUE(HasText(target, "0.0", 27, 60));
  EXPECT_TRUE(HasText(target, "100.0", 17, y100 + 5));
  EXPECT_TRUE(HasText(target, "300.0", 17, 55 + 300 * 220.0 / 350 + 5));
  const std::vector<std::string> labels = TextsAt(target, 17);
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "400.0"), labels.end());
  // Last x 10 mm: v = 1, m = 10, xf = 37 per mm.
  EXPECT_FLOAT_EQ(m.xf, 37.0f);
  EXPECT_EQ(t.editorStressMode, mode::kAbsolute);
}

// -50 to 150: the zero line lies 55 units above the box bottom (y 110), with two minor ticks
// of -20 and -40 below it (22 units apart) and no labels there.
TEST(PointTablePlot, NegativeValuesPutTheZeroLineInsideTheBox) {
  PointTable t = Table({0, 1, 2}, {-50, 150, 100}, mode::kAbsolute, mode::kAbsolute);
  t.sScale = 1.0f;
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  DrawPointTablePlot(target, t, PlotInputs{}, prompter, m);
  EXPECT_FLOAT_EQ(m.y0, 110);
  EXPECT_TRUE(HasLine(target, 50, 110, 420, 110, kGrey));
  EXPECT_TRUE(HasLine(target, 50, 88, 47, 88, kGrey));
  EXPECT_TRUE(HasLine(target, 50, 66, 47, 66, kGrey));
  EXPECT_FALSE(HasLine(target, 50, 44, 47, 44, kGrey));
  EXPECT_TRUE(HasText(target, "100.0", 17, 225));
  // The first point points down from the zero line: barbs 3 units above its tip.
  EXPECT_TRUE(HasLine(target, 50, 55, 48, 58, kRed));
}

TEST(PointTablePlot, AllZeroTableIsReportedAndMarked) {
  PointTable t = Table({0, 1}, {0, 0});
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  PlotInputs in;
  in.frameCaption = "Residual Stress";
  in.nonLinearChosen = false;
  in.residualChosen = true;
  EXPECT_FALSE(DrawPointTablePlot(target, t, in, prompter, m));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, "Sorry, Data Incorrect!\rAll data points are equal to 0!");
  EXPECT_EQ(prompter.asked()[0].title, "Residual Stress");
  EXPECT_EQ(prompter.asked()[0].icon, rt::Icon::Critical);
  EXPECT_EQ(t.residUnsaved, -1);
  EXPECT_EQ(t.loadUnsaved, 0);
  EXPECT_FLOAT_EQ(m.yf, 220);
}

// A relative column with a value of 25 turns absolute, in the loading quantity's unit.
TEST(PointTablePlot, RelativeColumnBeyondTwentyTurnsAbsolute) {
  struct Case {
    double value;
    std::int16_t kTable;
    std::int16_t mode;
    const char* heading;
    float scale;
  } cases[] = {
      {25, 0, mode::kAbsolute, "S [ksi]  ", 0.145f},
      {25, 1, mode::kAbsolute, "K / Sref ", 1.0f},
      {20, 0, mode::kRelative, "S / Sref ", 1.0f},
      {20, 1, mode::kRelative, "F(a / W) ", 1.0f},
  };
  for (const Case& c : cases) {
    PointTable t = Table({0, 1}, {1, c.value});
    t.kTableFlag = c.kTable;
    PlotInputs in;
    in.loadingUnitBracketed = "[ksi]";
    in.loadingUnitFactor = 0.145f;
    draw::RecordingTarget target;
    rt::ScriptedPrompter prompter;
    PlotMapping m;
    DrawPointTablePlot(target, t, in, prompter, m);
    EXPECT_EQ(t.editorStressMode, c.mode) << c.value << " " << c.kTable;
    EXPECT_EQ(t.sHeading, c.heading) << c.value << " " << c.kTable;
    EXPECT_FLOAT_EQ(t.sScale, c.scale) << c.value << " " << c.kTable;
  }
}

// A last x of 0.37 gives v = 3.7 raised to 4 with m = 0.1: the axis runs to 0.4.
TEST(PointTablePlot, CoordinateAxisRoundsUpToTheNextWholeStep) {
  PointTable t = Table({0, 0.37}, {1, 1});
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  DrawPointTablePlot(target, t, PlotInputs{}, prompter, m);
  EXPECT_FLOAT_EQ(m.xf, 925.0f);  // 370 / 0.4
  for (int i = 0; i <= 4; ++i) {
    const std::string label = "0." + std::to_string(i);
    EXPECT_TRUE(HasText(target, i == 0 ? "0.0" : label, 50 + 92.5 * i - 5, 50)) << label;
  }
  EXPECT_FALSE(HasText(target, "0.5", 50 + 92.5 * 5 - 5, 50));
}

TEST(PointTablePlot, TableEndingAtZeroIsStillDrawn) {
  PointTable t = Table({0, 0}, {1, 2});
  draw::RecordingTarget target;
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  EXPECT_TRUE(DrawPointTablePlot(target, t, PlotInputs{}, prompter, m));
  EXPECT_FLOAT_EQ(m.xf, 370);
}

TEST(PointTableListing, ListsAtMostThirtyOneRows) {
  struct Case {
    int count, topRow, first, last;
  } cases[] = {{12, 1, 1, 12}, {45, 5, 5, 35}, {45, 30, 15, 45}, {30, 1, 1, 30}, {31, 1, 1, 31},
               {150, 140, 120, 150}};
  for (const Case& c : cases) {
    const ListedRows rows = ListingRows(c.count, c.topRow);
    EXPECT_EQ(rows.first, c.first) << c.count << " " << c.topRow;
    EXPECT_EQ(rows.last, c.last) << c.count << " " << c.topRow;
  }
}

// An A4 sheet in landscape (16838 x 11906 twips, r = 0.707): H = 0.76 x 11906, W = 0.62 x
// 16838, the listing box at Lx = 1.016 W, Lw = 0.18 x 16838, rows every 250 twips from
// 0.725 H - 250.
TEST(PointTablePage, PrinterPageListsTheRowsBesideThePlot) {
  PointTable t = Table({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12},
                       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, mode::kAbsolute,
                       mode::kAbsolute);
  t.editorName = "Bending";
  t.xHeading = "x [mm] ";
  t.sHeading = "S [MPa]  ";
  draw::RecordingTarget target(draw::TargetKind::PrinterPage, 16838, 11906);
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  PlotInputs in;
  in.frameCaption = "Crack Loading";
  DrawPointTablePage(target, t, in, prompter, m);
  const double H = 0.76 * 11906, W = 0.62 * 16838, Lw = 0.18 * 16838, Lx = 1.016 * W;
  EXPECT_TRUE(HasText(target, "Name:  Bending", Lx + 300, 0.92 * H));
  EXPECT_TRUE(HasText(target, "No of Points:  12 ", Lx + 300, 0.86 * H));
  EXPECT_TRUE(HasText(target, "No", Lx + 300, 0.756 * H));
  EXPECT_TRUE(HasText(target, std::string(38, '-'), Lx + 300, 0.76 * H - 250));
  for (int k = 1; k <= 12; ++k) {
    EXPECT_TRUE(HasText(target, " " + std::to_string(k) + " ", Lx + 300, 0.725 * H - 250 * k))
        << k;
  }
  EXPECT_TRUE(HasText(target, "12.0", Lx + 0.35 * Lw, 0.725 * H - 250 * 12));
  EXPECT_TRUE(HasText(target, "120.0", Lx + 0.7 * Lw, 0.725 * H - 250 * 12));
  // The frame, the caption printed twice and the listing box.
  EXPECT_TRUE(HasLine(target, 0, 0, W, H, draw::kBlack));
  EXPECT_TRUE(HasLine(target, Lx, 0, Lx + Lw, H, draw::kBlack));
  int captions = 0;
  for (const draw::TextOp& op : target.texts()) captions += op.text == "Crack Loading";
  EXPECT_EQ(captions, 2);
  // The closing rule follows the rows, and the plot is drawn in its own system after them.
  int closing = 0;
  for (const draw::TextOp& op : target.texts()) closing += op.text == std::string(35, '-');
  EXPECT_EQ(closing, 1);
  EXPECT_FLOAT_EQ(m.x0, 50);
  EXPECT_TRUE(HasLine(target, 50 + m.xf * 12, 55, 50 + m.xf * 12, 55 + m.yf * 120, kRed));
}

TEST(PointTablePage, ListsThirtyOneRowsFromTheTopRow) {
  std::vector<double> x, s;
  for (int i = 0; i < 45; ++i) {
    x.push_back(i);
    s.push_back(1);
  }
  PointTable t = Table(x, s, mode::kAbsolute, mode::kAbsolute);
  t.topRow = 5;
  draw::RecordingTarget target(draw::TargetKind::PrinterPage, 16838, 11906);
  rt::ScriptedPrompter prompter;
  PlotMapping m;
  DrawPointTablePage(target, t, PlotInputs{}, prompter, m);
  const double H = 0.76 * 11906, Lx = 1.016 * 0.62 * 16838;
  EXPECT_TRUE(HasText(target, " 5 ", Lx + 300, 0.725 * H - 250));
  EXPECT_TRUE(HasText(target, " 35 ", Lx + 300, 0.725 * H - 250 * 31));
  EXPECT_FALSE(HasText(target, " 36 ", Lx + 300, 0.725 * H - 250 * 32));
}

TEST(PointTableRule, EditorTableMustStartAtZeroAndNotDecrease) {
  EXPECT_TRUE(EditorTableKeepsRule(Table({0, 1, 1, 2}, {1, 2, 3, 4})));
  EXPECT_FALSE(EditorTableKeepsRule(Table({-1, 1}, {1, 2})));
  EXPECT_FALSE(EditorTableKeepsRule(Table({0, 2, 1}, {1, 2, 3})));
  EXPECT_FALSE(EditorTableKeepsRule(Table({0, NAN}, {1, 2})));
  EXPECT_FALSE(EditorTableKeepsRule(Table({0, 1}, {1, INFINITY})));
}

}  // namespace
}  // namespace kavro::crackload
