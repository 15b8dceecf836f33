/*
 * Tests the two stacked result diagrams by drawing into a recording target and reading back lines,
 * texts and pen state. Both diagrams share one x scale, from 80 at zero to 620 at the shown
 * maximum. The upper one stands on y = -30 and the lower one on y = -190, where 110 units mean
 * reliability 1. Ticks, bars, steps, fitted curves and the marker are tested alone first, then
 * together in the distribution view. Many checks pick lines by index, so the order and number of
 * strokes matter as much as their positions.
 */
#include "kavro/simulation/plots/result_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"

// Tick positions and labels worked out by hand from the tick schemes; the bars and steps from
// a small histogram of five bins. Exponents follow the program's Format: "E+##" writes as
// many digits as the exponent needs (7.0E+0, 1.0E+5).

namespace kavro::simulation::plots {
namespace {

using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;

// Ticks are recognised by geometry alone: a vertical line whose y1 lies the given length above its
// y2. Majors are 3.5 long, minors 2.5 in the upper diagram and 2.0 in the lower, so the length
// also tells the kinds apart. Drawing order is kept, which lets the tests address the i-th tick.
std::vector<LineOp> TicksOfLength(const RecordingTarget& t, double length) {
  std::vector<LineOp> out;
  for (const LineOp& l : t.lines())
    if (std::abs((l.y1 - l.y2) - length) < 1e-9 && l.x1 == l.x2) out.push_back(l);
  return out;
}
// Keeps the drawing order, so comparing the whole list also catches a missing, extra or swapped
// label.
std::vector<std::string> Labels(const RecordingTarget& t) {
  std::vector<std::string> out;
  for (const auto& text : t.texts()) out.push_back(text.text);
  return out;
}

// One block is 540 / 7 = 77.14 units wide, so the majors for 0 to 7 run from x = 80 to x = 620.
TEST(ResultDiagramTicks, LifeTicksForAMaximumOfSevenBlocks) {
  for (ResultDiagram diagram : {ResultDiagram::Upper, ResultDiagram::Lower}) {
    RecordingTarget t;
    t.Scale(-100, 200, 900, -300);
    DrawLifeTicks(t, diagram, 7.0);
    const double y = diagram == ResultDiagram::Upper ? -30 : -190;
    const auto majors = TicksOfLength(t, 3.5);
    ASSERT_EQ(majors.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_NEAR(majors[i].x1, 80 + 540.0 / 7 * i, 1e-9);
      EXPECT_DOUBLE_EQ(majors[i].y1, y);
    }
    // Inner labels are plain whole numbers and only the maximum is in exponent form. The upper
    // diagram's last label ends in a blank, the lower one's does not, and the comparison is exact.
    const std::vector<std::string> expected = {
        "0", "1", "2", "3", "4", "5", "6",
        diagram == ResultDiagram::Upper ? "7.0E+0 " : "7.0E+0"};
    EXPECT_EQ(Labels(t), expected);
    // Labels stand at the tick ends.
    EXPECT_NEAR(t.texts()[3].x, 80 + 540.0 / 7 * 3, 1e-9);
    EXPECT_NEAR(t.texts()[3].y, y - 3.5, 1e-9);
    // Minor ticks every 0.2 blocks: 35 of them.
    const auto minors = TicksOfLength(t, diagram == ResultDiagram::Upper ? 2.5 : 2.0);
    // 7 / 0.2 = 35 because the minors start at 0.2, not at zero. The last one falls on the
    // maximum, x = 620, together with the major there.
    ASSERT_EQ(minors.size(), 35u);
    EXPECT_NEAR(minors[0].x1, 80 + 540.0 / 7 * 0.2, 1e-9);
    EXPECT_NEAR(minors.back().x1, 620, 1e-9);
  }
}

// At this size only zero and the maximum get majors. The ten minors divide the axis into steps of
// 10 000 cycles, 54 units each, again without one at zero.
TEST(ResultDiagramTicks, LifeTicksForAHundredThousandCycles) {
  RecordingTarget t;
  DrawLifeTicks(t, ResultDiagram::Upper, 1.0e5);
  const auto majors = TicksOfLength(t, 3.5);
  ASSERT_EQ(majors.size(), 2u);
  EXPECT_NEAR(majors[1].x1, 620, 1e-9);
  EXPECT_EQ(Labels(t), (std::vector<std::string>{"0", "1.0E+5 "}));
  const auto minors = TicksOfLength(t, 2.5);
  ASSERT_EQ(minors.size(), 10u);
  EXPECT_NEAR(minors[0].x1, 80 + 54, 1e-9);
}

// s sets the spacing of the majors, which stand 1 / s apart. For a maximum of 4, s = 2.5 gives
// steps of 0.4, hence eleven ticks 540 * 0.4 / 4 = 54 units apart.
TEST(ResultDiagramTicks, CrackTickScalesAndLabels) {
  struct Case {
    double shownMax, s, u;
    std::vector<std::string> labels;
  };
  // The inner labels are in fixed notation and the last one gives the maximum itself in exponent
  // form, so for 0.07 the list goes from "60.0" to "7.0E-2".
  const Case cases[] = {
      {7, 1, 1, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0E+0"}},
      {0.7, 10, 1, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0E-1"}},
      {4, 2.5, 1, {"0.0", "0.4", "0.8", "1.2", "1.6", "2.0", "2.4", "2.8", "3.2", "3.6",
                   "4.0E+0"}},
      {0.07, 100, 10, {"0.0", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "7.0E-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownMax);
    const CrackTickScale scale = ComputeCrackTickScale(c.shownMax);
    EXPECT_NEAR(scale.s, c.s, 1e-12);
    EXPECT_NEAR(scale.u, c.u, 1e-12);
    RecordingTarget t;
    DrawCrackTicks(t, ResultDiagram::Lower, c.shownMax);
    EXPECT_EQ(Labels(t), c.labels);
    // Majors at the values j / s, the maximum at x = 620.
    const auto majors = TicksOfLength(t, 3.5);
    ASSERT_EQ(majors.size(), c.labels.size());
    for (size_t j = 0; j < majors.size(); ++j)
      EXPECT_NEAR(majors[j].x1, 80 + 540 * (j / c.s) / c.shownMax, 1e-9) << j;
    EXPECT_TRUE(TicksOfLength(t, 2.0).empty());  // no minors unless s < 1
  }
}

// With s = 0.1 the majors are 10 units apart, which leaves room for minors. Unlike the life ticks
// these include zero, hence 71 for a maximum of 70, and every tenth one shares its place with a
// major.
TEST(ResultDiagramTicks, CrackTicksOfSeventyUnitsHaveAMinorAtEveryUnit) {
  const CrackTickScale scale = ComputeCrackTickScale(70);
  EXPECT_NEAR(scale.s, 0.1, 1e-12);
  RecordingTarget t;
  DrawCrackTicks(t, ResultDiagram::Upper, 70);
  const auto minors = TicksOfLength(t, 2.5);
  ASSERT_EQ(minors.size(), 71u);
  EXPECT_NEAR(minors[1].x1, 80 + 540.0 / 70, 1e-9);
  const auto majors = TicksOfLength(t, 3.5);
  ASSERT_EQ(majors.size(), 8u);
  EXPECT_NEAR(majors[1].x1, 80 + 540.0 * 10 / 70, 1e-9);
  EXPECT_EQ(t.texts().back().text, "7.0E+1");
}

// Five bins of width 2 below a maximum of 10: counts 1, 4, 2, 8, 5 from the top (20 in bins).
struct FiveBins {
  // Element 0 is a placeholder, as bins count from 1. Bin 1 is the topmost, from 8 to 10, and bin
  // 5 reaches down to zero.
  std::array<float, 6> edges{0, 10, 8, 6, 4, 2};
  std::array<float, 6> counts{0, 1, 4, 2, 8, 5};
  // The result points into this object's arrays, so the FiveBins must outlive it. Samples that are
  // neither binned nor non-positive are the run-outs: Bins(25, 2) leaves 25 - 20 - 2 = 3.
  BinnedResults Bins(std::int32_t n, std::int32_t nonPositive) const {
    BinnedResults b;
    b.binCount = 5;
    b.binWidth = 2;
    b.largestBinCount = 8;
    b.upperEdges = edges.data();
    b.counts = counts.data();
    b.histogramMax = 10;
    b.sampleCount = n;
    b.binnedCount = 20;
    b.nonPositiveCount = nonPositive;
    return b;
  }
};

// Heights scale with the fullest bin, not the sample count: 2 of 8 gives 110 * 2 / 8 = 27.5. A
// value unit is 54 units wide, so bin 1 spans x = 512 to 620, and each box is recorded from its
// upper edge to its lower one.
TEST(ResultDiagramBars, FullestBinIs110HighWithOutlinesDownToTheAxis) {
  FiveBins five;
  RecordingTarget t;
  DrawHistogramBars(t, five.Bins(20, 0), 0x00FFFF);
  const auto lines = t.lines();
  // Bins 1 to 4 have a left edge right of x = 80: box plus the line down; bin 5 the box only.
  ASSERT_EQ(lines.size(), 9u);
  const double heights[] = {0, 110.0 / 8, 55, 27.5, 110, 68.75};
  int op = 0;
  for (int i = 1; i <= 5; ++i) {
    const LineOp& box = lines[op++];
    EXPECT_EQ(box.kind, LineKind::Box);
    EXPECT_EQ(box.color, kBarOutline);
    EXPECT_EQ(box.pen.fillStyle, platform::draw::FillStyle::Solid);
    EXPECT_EQ(box.pen.fillColor, 0x00FFFFu);
    EXPECT_NEAR(box.x1, 80 + 54.0 * (12 - 2 * i), 1e-9) << i;
    EXPECT_NEAR(box.x2, 80 + 54.0 * (10 - 2 * i), 1e-9) << i;
    EXPECT_DOUBLE_EQ(box.y1, -30);
    EXPECT_NEAR(box.y2, -30 + heights[i], 1e-9) << i;
    if (i < 5) {
      const LineOp& down = lines[op++];
      EXPECT_NEAR(down.x1, box.x2, 1e-9);
      EXPECT_NEAR(down.y2, -30, 1e-9);
    }
  }
}

// The steps accumulate from the longest results down. Run-outs outlast every bin and so count from
// the first step, (3 + 1) / 25. Immediate failures are never added, so the lowest step stops at 23
// / 25, a height of 101.2 instead of 110.
TEST(ResultDiagramBars, ReliabilityStepsCountRunOutsAndLeaveImmediateFailuresOut) {
  struct Case {
    std::int32_t n, nonPositive;
    std::array<double, 5> fractions;  // of the samples at or above each bin's lower edge
  };
  const Case cases[] = {
      // All 20 in bins: the lowest step reaches reliability 1.
      {20, 0, {1.0 / 20, 5.0 / 20, 7.0 / 20, 15.0 / 20, 20.0 / 20}},
      // 25 samples, 3 run-outs and 2 immediate failures.
      {25, 2, {4.0 / 25, 8.0 / 25, 10.0 / 25, 18.0 / 25, 23.0 / 25}},
  };
  for (const Case& c : cases) {
    FiveBins five;
    RecordingTarget t;
    DrawReliabilitySteps(t, five.Bins(c.n, c.nonPositive), 0x00FFFF);
    const auto lines = t.lines();
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(lines[i].kind, LineKind::Box);
      // Here i counts from 0, so i = 0 is bin 1, between the values 10 and 8.
      EXPECT_NEAR(lines[i].x1, 80 + 54.0 * (10 - 2 * i), 1e-9);
      EXPECT_NEAR(lines[i].x2, 80 + 54.0 * (8 - 2 * i), 1e-9);
      EXPECT_DOUBLE_EQ(lines[i].y1, -190);
      EXPECT_NEAR(lines[i].y2, -190 + 110 * c.fractions[i], 1e-9) << i;
    }
  }
}

// A log-normal fit with median 0.5 and sigma 0.2 over ten results 1 .. 10 with the left tail
// at 10, bins 2 wide and a fullest bin of 4: k = 10, nt = 5, area 1, so the scale is
// 120 / ((4 / 10) 5) = 60.
struct LogNormalFit {
  // The leading zero is a placeholder too: the ten results are elements 1 to 10, and Inputs()
  // hands out a pointer into this array.
  std::array<float, 11> results{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  FitCurveInputs Inputs() const {
    FitCurveInputs f;
    f.fitType = 2;
    // For fit type 2, a is the natural logarithm of the median, about -0.693, and b is sigma. For
    // type 3 they are the scale and the shape.
    f.a = static_cast<float>(std::log(0.5));
    f.b = 0.2f;
    f.sortedResults = results.data();
    f.resultCount = 10;
    f.leftTail = 10;
    f.binWidth = 2;
    f.largestBinCount = 4;
    return f;
  }
};

TEST(ResultDiagramFits, FittedDensityFollowsTheScaledLogNormal) {
  LogNormalFit fit;
  EXPECT_DOUBLE_EQ(FittedDensityArea(fit.Inputs()), 1.0);
  RecordingTarget t;
  ASSERT_TRUE(DrawFittedDensity(t, fit.Inputs()));
  const auto lines = t.lines();
  // Line n ends at z = n / 10000, 0.054 units further right than the one before, so 9990 lines end
  // at z = 0.999.
  ASSERT_EQ(lines.size(), 9990u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 80);
  EXPECT_DOUBLE_EQ(lines[0].y1, -30);
  EXPECT_EQ(lines[0].color, kFitBlue);
  // z = 0.5 (line 5000): the peak of the density, 1 / (0.5 * 0.2 * sqrt(2 pi)) = 3.98942.
  EXPECT_NEAR(lines[4999].x2, 80 + 270, 1e-9);
  EXPECT_NEAR(lines[4999].y2, -30 + 60 * 3.9894228, 1e-3);
  EXPECT_NEAR(lines.back().x2, 80 + 540 * 0.999, 1e-9);
}

// Each case spoils one condition of the scale, and the function must then report false without
// having drawn any part of the curve. In the last case a Weibull scale of 100 with shape 2 leaves
// only 1 - exp(-0.01^2), about 0.0001, below z = 1.
TEST(ResultDiagramFits, UndefinedDensityScaleLeavesTheCurveOut) {
  struct Case {
    const char* name;
    std::int16_t fitType;
    float a, b, leftTail, binWidth;
  } cases[] = {
      {"no fit", 1, -0.69f, 0.2f, 10, 2},
      {"no result at the left tail", 2, -0.69f, 0.2f, 11, 2},
      {"left tail within one bin", 2, -0.69f, 0.2f, 10, 12},
      {"area rounds to 0", 3, 100.0f, 2.0f, 10, 2},
  };
  for (const Case& c : cases) {
    LogNormalFit fit;
    FitCurveInputs in = fit.Inputs();
    in.fitType = c.fitType;
    in.a = c.a;
    in.b = c.b;
    in.leftTail = c.leftTail;
    in.binWidth = c.binWidth;
    RecordingTarget t;
    EXPECT_FALSE(DrawFittedDensity(t, in)) << c.name;
    EXPECT_TRUE(t.lines().empty()) << c.name;
  }
}

TEST(ResultDiagramFits, FittedReliabilityOfAWeibullFit) {
  // Weibull of scale 0.5 and shape 3: F(z) = 1 - exp(-(z / 0.5)^3); zero fraction 0.1, binned
  // fraction 0.9.
  FitCurveInputs in;
  in.fitType = 3;
  in.a = 0.5f;
  in.b = 3.0f;
  in.zeroFraction = 0.1f;
  in.binnedFraction = 0.9f;
  RecordingTarget t;
  DrawFittedReliability(t, in);
  const auto lines = t.lines();
  // This curve is coarser than the density, with steps of 0.001 in z, so index 499 ends at z =
  // 0.5, x = 350.
  ASSERT_EQ(lines.size(), 999u);
  // At z = 0 only the zero fraction has failed, so the curve starts at R = 0.9, 99 units up, not
  // at 1.
  EXPECT_NEAR(lines[0].y1, -190 + 99, 1e-4);
  // At z = 0.5, F = 1 - 1/e = 0.632, so R = 0.9 - 0.9 * 0.632 = 0.331 and y is about -153.6.
  auto expectedY = [&](double z) {
    const double f = 1 - std::exp(-std::pow(z / 0.5, 3));
    return -190 + 110 * (1 - 0.1 - 0.9 * f);
  };
  EXPECT_NEAR(lines[499].x2, 350, 1e-9);
  EXPECT_NEAR(lines[499].y2, expectedY(0.5), 0.01);
  EXPECT_NEAR(lines.back().y2, expectedY(0.999), 0.01);
  RecordingTarget none;
  in.fitType = 1;
  DrawFittedReliability(none, in);
  EXPECT_TRUE(none.lines().empty());
}

// The marker is two strokes: across from the axis at the reliability, then down to the baseline at
// the value. 5 of 10 lies halfway, at x = 350.
TEST(ResultDiagramFits, ReadoutMarkerStandsOnlyInsideTheAxis) {
  RecordingTarget t;
  DrawReadoutMarker(t, 0.9, 5, 10);
  const auto lines = t.lines();
  ASSERT_EQ(lines.size(), 2u);
  const double y = -190 + 99;
  EXPECT_NEAR(lines[0].y1, y, 1e-9);
  EXPECT_DOUBLE_EQ(lines[0].x1, 80);
  EXPECT_DOUBLE_EQ(lines[0].x2, 350);
  EXPECT_EQ(lines[0].pen.drawStyle, platform::draw::DrawStyle::Dash);
  EXPECT_EQ(lines[0].color, kFitBlue);
  EXPECT_DOUBLE_EQ(lines[1].x2, 350);
  EXPECT_DOUBLE_EQ(lines[1].y2, -190);
  RecordingTarget beyond;
  // A value equal to the maximum already counts as outside, so the limit is exclusive.
  DrawReadoutMarker(beyond, 0.9, 10, 10);
  EXPECT_TRUE(beyond.lines().empty());
}

TEST(ResultDiagramView, DistributionViewOfLifeAndCrackResults) {
  struct Case {
    bool life;
    const char* upperY;
    const char* lowerY;
    const char* xCaption;
    double upperYx, lowerYx;
  } cases[] = {{true, "f(T)", "R(T)", "Life  [blk] ", 28, 25},
               {false, "f(a)", "R(a)", "Crack size, a [mm] ", 25, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upperY);
    FiveBins five;
    LogNormalFit fit;
    DistributionView view;
    view.lifeResults = c.life;
    view.fontFactor = 1.2;
    RecordingTarget t;
    DrawDistributionView(t, view, five.Bins(20, 0), fit.Inputs());
    // Returns the font size of the text found at exactly this place, or -1, so one comparison
    // checks wording, position and size. With the factor 1.2, captions become 10.8 and tick labels
    // 9.6.
    auto textAt = [&](const std::string& text, double x, double y) {
      for (const auto& op : t.texts())
        if (op.text == text && std::abs(op.x - x) < 1e-9 && std::abs(op.y - y) < 1e-9)
          return op.font.size;
      return -1.0;
    };
    EXPECT_NEAR(textAt(c.upperY, c.upperYx, 70), 9 * 1.2, 1e-9);
    EXPECT_NEAR(textAt(c.lowerY, c.lowerYx, -90), 9 * 1.2, 1e-9);
    EXPECT_NEAR(textAt(c.xCaption, 380, -45), 9 * 1.2, 1e-9);
    EXPECT_NEAR(textAt(c.xCaption, 380, -205), 9 * 1.2, 1e-9);
    // Maximum 10 in both kinds: the last major label of each diagram stands at x = 620.
    const char* last = c.life ? "1.0E+1 " : "1.0E+1";
    EXPECT_NEAR(textAt(last, 620, -30 - 3.5), 8 * 1.2, 1e-9) << last;
    const auto lines = t.lines();
    // The axes and the ten reliability ticks, 11 units apart (110 = reliability 1).
    auto has = [&](double x1, double y1, double x2, double y2) {
      // End points are compared in drawing order, so a line drawn the other way round does not
      // match.
      return std::any_of(lines.begin(), lines.end(), [&](const LineOp& l) {
        return std::abs(l.x1 - x1) < 1e-9 && std::abs(l.y1 - y1) < 1e-9 &&
               std::abs(l.x2 - x2) < 1e-9 && std::abs(l.y2 - y2) < 1e-9;
      });
    };
    EXPECT_TRUE(has(80, 90, 80, -30));
    EXPECT_TRUE(has(80, -30, 670, -30));
    EXPECT_TRUE(has(80, -65, 80, -190));
    EXPECT_TRUE(has(80, -190, 670, -190));
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(has(80, -190 + 11 * k, 76, -190 + 11 * k)) << k;
    // Bars, steps and both fitted curves are there.
    const auto blue = std::count_if(lines.begin(), lines.end(),
                                    [](const LineOp& l) { return l.color == kFitBlue; });
    // The readout marker uses the same blue, so the exact sum also shows that this view adds no
    // marker of its own.
    EXPECT_EQ(blue, 9990 + 999);
    // The bars need a solid fill, so the view must put the pen back, or later drawing on the same
    // target would come out filled.
    EXPECT_EQ(t.GetFillStyle(), platform::draw::FillStyle::Transparent);
    EXPECT_EQ(t.GetDrawStyle(), platform::draw::DrawStyle::Solid);
  }
}

}  // namespace
}  // namespace kavro::simulation::plots
