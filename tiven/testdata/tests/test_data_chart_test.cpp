#include "tiven/testdata/test_data_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/testdata/test_data_fits.h"

namespace tiven::testdata {
namespace {

using platform::draw::DrawStyle;
using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;

// A set whose largest strain and stress are given; further points lie below them.
FatigueTestData Points(float maxStrain, float maxStress, std::int16_t choice = 1) {
  FatigueTestData data;
  data.count = 3;
  data.youngsModulus = 200000;
  data.chartChoice = choice;
  data.strain[1] = maxStrain;
  data.stress[1] = maxStress;
  data.strain[2] = maxStrain / 2;
  data.stress[2] = maxStress / 2;
  data.strain[3] = maxStrain / 4;
  data.stress[3] = maxStress / 4;
  for (int i = 1; i <= 3; ++i) data.life[i] = 1000 * i;
  return data;
}

struct Drawn {
  RecordingTarget target;
  TestDataChartLayout layout;
  TestDataChartState state;
};

void Draw(Drawn& out, const FatigueTestData& data, const ChartUnits& units = {}) {
  out.target.Scale(-100, 215, 1040, -265);
  SetChartLayoutValues(out.layout, data);
  ScanTestDataRanges(out.layout, data);
  DrawCyclicStressStrainChart(out.target, data, out.layout, units, out.state);
}

std::vector<std::string> Texts(const RecordingTarget& target) {
  std::vector<std::string> texts;
  for (const auto& t : target.texts()) texts.push_back(t.text);
  return texts;
}

int CountLines(const RecordingTarget& target, platform::draw::Color colour, bool vertical) {
  int n = 0;
  for (const LineOp& l : target.lines()) {
    if (l.kind == LineKind::Segment && l.color == colour && (l.x1 == l.x2) == vertical &&
        (l.y1 == l.y2) != vertical) {
      ++n;
    }
  }
  return n;
}

// Strain axis: a = 1.2 x largest strain x 10000; u the power of ten that puts a / u in
// 0.7..7; the axis ends at a (at u when a / u is below 1), 620 units long.
TEST(CyclicStressStrainChart, StrainAxisEndsAtOnePointTwoTimesTheLargestStrain) {
  struct Case {
    float maxStrain;
    float strainScale;  // 620 / axis end in 0.0001 strain
    std::vector<std::string> labels;
    int minorTicks;  // 10 m
  };
  const Case cases[] = {
      // a = 48, u = 10, m = 4.8.
      {0.004f, 620.0f / 48, {"0E+0", "1E-3", "2E-3", "3E-3", "4E-3"}, 48},
      // a = 8.64, m = 0.864 raised to 1: the axis ends at 0.001.
      {0.0006f, 62.0f, {"0E+0", "1E-3"}, 10},
  };
  for (const Case& c : cases) {
    Drawn d;
    Draw(d, Points(c.maxStrain, 450));
    EXPECT_NEAR(d.state.curveStrainScale, c.strainScale, 1e-4) << c.maxStrain;
    std::vector<std::string> labels;
    for (const auto& t : d.target.texts()) {
      if (t.y == -5) labels.push_back(t.text);
    }
    EXPECT_EQ(labels, c.labels) << c.maxStrain;
    // Vertical grid lines: the tenths in light grey, the labelled values in grey.
    EXPECT_EQ(CountLines(d.target, kMinorGridColour, true), c.minorTicks) << c.maxStrain;
    EXPECT_EQ(CountLines(d.target, kMajorGridColour, true), static_cast<int>(c.labels.size()));
  }
}

// Stress axis: the top is the largest shown stress rounded up to the next tenth of its scale
// unit, lying at 95 % of the 145-unit plot height.
TEST(CyclicStressStrainChart, StressAxisTopAndLabels) {
  struct Case {
    float maxStress;     // MPa
    float stressFactor;  // shown units per MPa
    float top;           // axis top in shown units
    std::vector<std::string> labels;
    int minorTicks;
  };
  const Case cases[] = {
      {450, 1, 460, {" 0 ", " 100 ", " 200 ", " 300 ", " 400 "}, 46},
      {75, 1, 80, {" 0 ", " 50 "}, 8},
      // 450 MPa is 65.3 ksi: u = 100, m = 0.7, labels every 50.
      {450, 1 / 6.895f, 70, {" 0 ", " 50 "}, 7},
  };
  for (const Case& c : cases) {
    Drawn d;
    ChartUnits units;
    units.stressFactor = c.stressFactor;
    Draw(d, Points(0.004f, c.maxStress), units);
    EXPECT_NEAR(d.state.curveStressScale, 0.95f * 145 / c.top, 1e-5) << c.maxStress;
    std::vector<std::string> labels;
    for (const auto& t : d.target.texts()) {
      if (t.x < 80 && t.text != "Sig [MPa]") labels.push_back(t.text);
    }
    EXPECT_EQ(labels, c.labels) << c.maxStress;
    EXPECT_EQ(CountLines(d.target, kMinorGridColour, false), c.minorTicks) << c.maxStress;
  }
}

TEST(CyclicStressStrainChart, LabelsCaptionsAndFrame) {
  Drawn d;
  Draw(d, Points(0.004f, 450));
  const auto texts = d.target.texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Sig [MPa]");
  EXPECT_EQ(texts[0].x, 40);
  EXPECT_EQ(texts[0].y, 160);
  EXPECT_TRUE(texts[0].font.bold);
  EXPECT_EQ(texts[1].text, "Total strain, EpsT");
  EXPECT_EQ(texts[1].x, 340);
  EXPECT_EQ(texts[1].y, -15);
  // Label " 100 " (3 digits) stands at 80 - 15 - 3 x 10, 5 above its grid line.
  for (const auto& t : texts) {
    if (t.text == " 100 ") {
      EXPECT_EQ(t.x, 35);
      EXPECT_NEAR(t.y, 100 * 0.95 * 145 / 460 + 5, 1e-3);
    }
  }
  bool frame = false;
  for (const LineOp& l : d.target.lines()) {
    if (l.kind == LineKind::Box) {
      frame = true;
      EXPECT_EQ(l.x1, 80);
      EXPECT_EQ(l.y1, 145);
      EXPECT_NEAR(l.x2, 700, 1e-3);
      EXPECT_EQ(l.y2, 0);
    }
  }
  EXPECT_TRUE(frame);
}

// Discs at (80 + Fx 10000 strain, Fy sf stress), outlined dark green, filled dark for points
// of the K', n' fit and light for omitted ones; radius 5 in the half view, 6 in the zoom.
TEST(CyclicStressStrainChart, PointsAsDiscsCodedByTheirCyclicFlag) {
  for (std::int16_t choice : {1, 2}) {
    FatigueTestData data = Points(0.004f, 450, choice);
    data.useCyclic[2] = 0;
    data.strain[3] = 0;  // not drawn
    Drawn d;
    Draw(d, data);
    const auto discs = d.target.circles();
    ASSERT_EQ(discs.size(), 2u);
    const float y0 = choice == 1 ? 0 : -160;
    const float h = choice == 1 ? 145 : 285;
    EXPECT_NEAR(discs[0].x, 80 + 620.0 / 48 * 40, 1e-3);
    EXPECT_NEAR(discs[0].y, y0 + 0.95 * h / 460 * 450, 1e-3);
    EXPECT_EQ(discs[0].radius, choice == 1 ? 5 : 6);
    EXPECT_EQ(discs[0].color, Rgb(0, 128, 0));
    EXPECT_EQ(discs[0].pen.fillColor, Rgb(0, 128, 0));
    EXPECT_EQ(discs[1].color, Rgb(0, 128, 0));
    EXPECT_EQ(discs[1].pen.fillColor, Rgb(192, 255, 192));
    EXPECT_NEAR(discs[1].x, 80 + 620.0 / 48 * 20, 1e-3);
  }
}

// The fitted curve from the origin through eps(S) = S/E + (S/K')^(1/n'), S = 1, 3, 5, ...,
// cut at the right edge; then two dotted scatter curves at K'(1 +- 3 COV).
TEST(CyclicStressStrainChart, FittedCurveAndScatterBand) {
  FatigueTestData data = Points(0.004f, 450, 1);
  data.fittedK = 1000;
  data.fittedN = 0.2f;
  data.covCyclic = 0.05f;
  Drawn d;
  d.layout.curveWidth = 2;
  Draw(d, data);
  std::vector<LineOp> curve;
  for (const LineOp& l : d.target.lines()) {
    if (l.color == kCyclicCurveColour) curve.push_back(l);
  }
  ASSERT_FALSE(curve.empty());
  const double fx = 620.0 / 48;
  const double fy = 0.95 * 145 / 460;
  // First segment: from (80, 0) to S = 1, eps = 1/200000 + 0.001^5.
  EXPECT_EQ(curve[0].x1, 80);
  EXPECT_EQ(curve[0].y1, 0);
  EXPECT_NEAR(curve[0].x2, 80 + fx * 10000 * (5e-6 + 1e-15), 1e-3);
  EXPECT_NEAR(curve[0].y2, fy, 1e-5);
  EXPECT_EQ(curve[0].pen.drawWidth, 2);
  EXPECT_EQ(curve[0].pen.drawStyle, DrawStyle::Solid);
  int dotted = 0, starts = 0;
  for (const LineOp& l : curve) {
    EXPECT_LT(l.x2, 700);
    if (l.pen.drawStyle == DrawStyle::Dot) {
      ++dotted;
      EXPECT_EQ(l.pen.drawWidth, 1);
    }
    if (l.x1 == 80 && l.y1 == 0) ++starts;
  }
  EXPECT_GT(dotted, 0);
  EXPECT_EQ(starts, 3);
  // The solid curve ends at the last odd S whose strain stays below the axis end 0.0048:
  // S = 317 gives 317/200000 + 0.317^5 = 0.004785, S = 319 gives 0.004883.
  double lastSolidY = 0;
  for (const LineOp& l : curve) {
    if (l.pen.drawStyle == DrawStyle::Solid && l.y2 > lastSolidY) lastSolidY = l.y2;
  }
  EXPECT_NEAR(lastSolidY, fy * 317, 1e-3);
}

TEST(CyclicStressStrainChart, NoCurvesWithoutAValidFitAndNoLowerBandForLargeScatter) {
  FatigueTestData data = Points(0.004f, 450, 1);
  data.fittedK = 1000;
  data.fittedN = 0;  // no valid fit
  Drawn d;
  Draw(d, data);
  for (const LineOp& l : d.target.lines()) EXPECT_NE(l.color, kCyclicCurveColour);

  data.fittedN = 0.2f;
  data.covCyclic = 0.4f;  // 1 - 3 COV below 0
  Drawn wide;
  Draw(wide, data);
  int starts = 0;
  for (const LineOp& l : wide.target.lines()) {
    if (l.color == kCyclicCurveColour && l.x1 == 80 && l.y1 == 0) ++starts;
  }
  EXPECT_EQ(starts, 2);
}

TEST(CyclicStressStrainChart, LegendInTheZoomOnly) {
  FatigueTestData data = Points(0.004f, 450, 2);
  data.fittedK = 1000;
  data.fittedN = 0.2f;
  data.covCyclic = 0.05f;
  data.baseName = "S355";
  Drawn zoom;
  Draw(zoom, data);
  const auto texts = Texts(zoom.target);
  const std::vector<std::string> legend(texts.end() - 4, texts.end());
  EXPECT_EQ(legend, (std::vector<std::string>{"Material:  S355", "K'  =  1000.0 MPa",
                                              "COV =  0.050 {L}", "n'  =  0.200 "}));
  const auto ops = zoom.target.texts();
  EXPECT_EQ(ops[ops.size() - 4].y, 145);  // top -160 + 285, plus 20
  EXPECT_EQ(ops[ops.size() - 3].y, 125);
  EXPECT_EQ(ops[ops.size() - 3].color, Rgb(0, 128, 0));
  EXPECT_EQ(ops[ops.size() - 1].x, 750);

  data.chartChoice = 1;
  Drawn half;
  Draw(half, data);
  for (const auto& t : Texts(half.target)) EXPECT_EQ(t.find("K'"), std::string::npos);
}

TEST(TestDataChartRanges, NegativePlasticStrainTakesNoPartInTheSmallest) {
  FatigueTestData data;
  data.count = 3;
  const float plastic[] = {0, 0.002f, -0.001f, 0.0005f};
  const float elastic[] = {0, 0.003f, 0.002f, 0.001f};
  for (int i = 1; i <= 3; ++i) {
    data.plasticStrain[i] = plastic[i];
    data.elasticStrain[i] = elastic[i];
    data.life[i] = 100 * i;
    data.stress[i] = 100.0f * i;
    data.strain[i] = 0.001f * i;
  }
  TestDataChartLayout layout;
  ScanTestDataRanges(layout, data);
  EXPECT_EQ(layout.plasticMin, 0.0005f);
  EXPECT_EQ(layout.plasticMax, 0.002f);
  EXPECT_EQ(layout.componentMin, 0.0005f);
  EXPECT_EQ(layout.componentMax, 0.003f);
  EXPECT_EQ(layout.lifeMin, 100);
  EXPECT_EQ(layout.lifeMax, 300);
  EXPECT_EQ(layout.stressMax, 300);
  // An empty set keeps the starting values.
  TestDataChartLayout empty;
  ScanTestDataRanges(empty, FatigueTestData{});
  EXPECT_EQ(empty.strainMax, 1e-6f);
  EXPECT_EQ(empty.lifeMin, 100000000);
}

TEST(TestDataChartLayoutValues, ZoomEnlargesMarkersAndAxis) {
  FatigueTestData data;
  for (std::int16_t choice : {0, 1, 2, 3}) {
    data.chartChoice = choice;
    TestDataChartLayout layout;
    SetChartLayoutValues(layout, data);
    const bool zoom = choice >= 2;
    EXPECT_EQ(layout.markerRadius, zoom ? 6 : 5);
    EXPECT_EQ(layout.axisBottom, zoom ? -160 : 0);
    EXPECT_EQ(layout.axisHeight, zoom ? 285 : 145);
    EXPECT_EQ(layout.axisLength, 620);
  }
}

// A left click on a disc toggles the flag of the hovered point for the disc's series; every
// fit keeps at least two points.
TEST(ChartClickToggle, FlagOfTheSeriesUnderThePointer) {
  struct Case {
    platform::draw::Color colour;
    int omittedBefore;  // points 1.. of that series already omitted
    int hovered;
    bool handled;
    std::int16_t elastic, plastic, cyclic;  // the hovered point's flags afterwards
  };
  const Case cases[] = {
      {Rgb(192, 0, 192), 0, 4, true, 0, 1, 1},    // elastic, 4 included: omitted
      {Rgb(255, 192, 255), 0, 4, true, 0, 1, 1},  // light elastic colour picks it too
      {Rgb(0, 0, 192), 0, 4, true, 1, 0, 1},      // plastic
      {Rgb(0, 128, 0), 0, 4, true, 1, 1, 0},      // cyclic
      {Rgb(0, 128, 0), 2, 4, true, 1, 1, 1},      // only two cyclic points left: stays
      {Rgb(0, 0, 255), 0, 4, true, 1, 1, 1},      // total series: no flag of its own
      {Rgb(0, 128, 0), 0, 0, false, 1, 1, 1},     // nothing hovered
  };
  for (const Case& c : cases) {
    FatigueTestData data;
    data.count = 4;
    data.youngsModulus = 200000;
    for (int i = 1; i <= 4; ++i) {
      data.strain[i] = 0.002f * i;
      data.stress[i] = 200.0f + 50 * i;
      data.life[i] = 1000000 / (i * i * i);
      data.elasticStrain[i] = data.stress[i] / data.youngsModulus;
      data.plasticStrain[i] = data.strain[i] - data.elasticStrain[i];
    }
    for (int i = 1; i <= c.omittedBefore; ++i) data.useCyclic[i] = 0;
    const bool handled = ToggleIncludeFlagAtClick(data, c.hovered, c.colour);
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(data.changed, c.handled ? 1 : 0);
    if (c.hovered > 0) {
      EXPECT_EQ(data.useElastic[c.hovered], c.elastic);
      EXPECT_EQ(data.usePlastic[c.hovered], c.plastic);
      EXPECT_EQ(data.useCyclic[c.hovered], c.cyclic);
    }
    // The set is fitted again after a handled click.
    EXPECT_EQ(data.fittedK > 0, c.handled);
  }
}

TEST(ChartClickToggle, OmittedPointIsIncludedAgainWhateverTheCount) {
  FatigueTestData data;
  data.count = 3;
  data.useElastic = {};  // all omitted
  data.useElastic[2] = 0;
  EXPECT_TRUE(ToggleIncludeFlagAtClick(data, 2, Rgb(255, 192, 255)));
  EXPECT_EQ(data.useElastic[2], 1);
}

TEST(ChartClickToggle, BrowseCaptionsOnlyWithAllThreeCoefficients) {
  FatigueTestData data;
  data.fittedSf = 800;
  data.fittedEf = 0.3f;
  data.fittedK = 900;
  EXPECT_TRUE(RefitGivesBrowseState(data));
  data.fittedEf = 0;
  EXPECT_FALSE(RefitGivesBrowseState(data));
}

}  // namespace
}  // namespace tiven::testdata
