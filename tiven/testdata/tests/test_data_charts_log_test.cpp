// The log-axis charts of the test-data view and the choice of charts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/testdata/test_data_chart.h"

namespace tiven::testdata {
namespace {

using platform::draw::DrawStyle;
using platform::draw::LineKind;
using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;

// Points with the given plastic strains and stresses (E 200000, lives 2000.. in steps).
FatigueTestData Set(std::vector<float> plastic, std::vector<float> stress, std::int16_t choice) {
  FatigueTestData data;
  data.count = static_cast<float>(plastic.size());
  data.youngsModulus = 200000;
  data.chartChoice = choice;
  for (std::size_t k = 0; k < plastic.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    data.stress[i] = stress[k];
    data.elasticStrain[i] = stress[k] / 200000;
    data.plasticStrain[i] = plastic[k];
    data.strain[i] = data.elasticStrain[i] + plastic[k];
    data.life[i] = 2000 + 1000 * static_cast<int>(k);
  }
  return data;
}

struct View {
  RecordingTarget target;
  TestDataChartLayout layout;
  TestDataChartState state;
};

void Prepare(View& v, const FatigueTestData& data) {
  v.target.Scale(-100, 215, 1040, -265);
  SetChartLayoutValues(v.layout, data);
  ScanTestDataRanges(v.layout, data);
}

std::vector<std::string> TextsAt(const RecordingTarget& t, double y) {
  std::vector<std::string> out;
  for (const auto& op : t.texts()) {
    if (std::abs(op.y - y) < 1e-3) out.push_back(op.text);
  }
  return out;
}

int Count(const RecordingTarget& t, platform::draw::Color colour) {
  int n = 0;
  for (const LineOp& l : t.lines()) n += l.color == colour ? 1 : 0;
  return n;
}

// Plastic strains 0.0002 to 0.008: P = -4, R = -2, two decades of 310 units. Stresses 200 to
// 600 MPa: one decade 100 to 1000 over the 145-unit height (10 to 100 ksi in US units).
TEST(StressPlasticStrainChart, DecadeAxes) {
  const FatigueTestData data = Set({0.0002f, 0.001f, 0.008f}, {200, 400, 600}, 1);
  struct Case {
    float factor;
    std::vector<std::string> stressLabels;
  };
  for (const Case& c : {Case{1, {" 100 ", " 1000 "}}, Case{1 / 6.895f, {" 10 ", " 100 "}}}) {
    View v;
    Prepare(v, data);
    ChartUnits units;
    units.stressFactor = c.factor;
    DrawStressPlasticStrainChart(v.target, data, v.layout, units, v.state);
    EXPECT_FLOAT_EQ(v.state.plasticScale, 310);
    EXPECT_EQ(v.state.plasticDecadeMin, -4);
    EXPECT_FLOAT_EQ(v.state.stressLogScale, 145);
    EXPECT_EQ(TextsAt(v.target, -193.5), (std::vector<std::string>{"1E-4 ", "1E-3 ", "1E-2 "}));
    // Decade labels of the stress axis, 5 above the decade lines at -190 and -45.
    std::vector<std::string> stressLabels = TextsAt(v.target, -185);
    const auto top = TextsAt(v.target, -40);
    stressLabels.insert(stressLabels.end(), top.begin(), top.end());
    EXPECT_EQ(stressLabels, c.stressLabels);
    // Light lines at 2..9 of each decade: 16 across, 8 up.
    EXPECT_EQ(Count(v.target, kMinorGridColour), 24);
  }
}

TEST(StressPlasticStrainChart, FittedLineBandLegendAndDiscs) {
  FatigueTestData data = Set({0.0002f, 0.001f, 0.008f}, {200, 400, 600}, 3);
  data.useCyclic[2] = 0;
  data.fittedK = 1000;
  data.fittedN = 0.2f;
  data.sdCyclic = 0.1f;
  data.covCyclic = 0.1f;
  data.baseName = "S1";
  View v;
  Prepare(v, data);
  EXPECT_TRUE(DrawStressPlasticStrainChart(v.target, data, v.layout, {}, v.state));
  std::vector<LineOp> lines;
  for (const LineOp& l : v.target.lines()) {
    if (l.color == kCyclicCurveColour) lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 3u);
  // Zoom: y0 -160, H 285, one stress decade 100..1000. S(0.0002) = 1000 * 0.0002^0.2.
  const double s0 = 1000 * std::pow(0.0002, 0.2);
  EXPECT_NEAR(lines[0].x1, 80 + 310 * (std::log10(0.0002) + 4), 1e-3);
  EXPECT_NEAR(lines[0].x2, 80 + 310 * (std::log10(0.008) + 4), 1e-3);
  EXPECT_NEAR(lines[0].y1, -160 + 285 * (std::log10(s0) - 2), 1e-3);
  EXPECT_EQ(lines[0].pen.drawStyle, DrawStyle::Dash);
  // The band lies a factor e^(-+0.3) off the line.
  EXPECT_NEAR(lines[1].y1, -160 + 285 * (std::log10(s0 * std::exp(-0.3)) - 2), 1e-3);
  EXPECT_NEAR(lines[2].y1, -160 + 285 * (std::log10(s0 * std::exp(0.3)) - 2), 1e-3);
  EXPECT_EQ(lines[2].pen.drawStyle, DrawStyle::Dot);
  const auto texts = v.target.texts();
  EXPECT_EQ(texts[texts.size() - 4].text, "Material:  S1");
  EXPECT_EQ(texts[texts.size() - 4].y, 145);
  EXPECT_EQ(texts[texts.size() - 3].text, "K'  =  1000.0 MPa");
  const auto discs = v.target.circles();
  ASSERT_EQ(discs.size(), 3u);
  EXPECT_EQ(discs[1].pen.fillColor, Rgb(192, 255, 192));
  EXPECT_EQ(discs[1].radius, 6);
  EXPECT_NEAR(discs[1].x, 80 + 310 * (std::log10(0.001) + 4), 1e-3);

  // Chart choice 2 draws nothing; no valid fit draws no lines and reports no fit.
  data.chartChoice = 2;
  View none;
  Prepare(none, data);
  EXPECT_FALSE(DrawStressPlasticStrainChart(none.target, data, none.layout, {}, none.state));
  EXPECT_TRUE(none.target.ops().empty());
  data.chartChoice = 1;
  data.fittedN = -0.1f;
  View invalid;
  Prepare(invalid, data);
  EXPECT_FALSE(DrawStressPlasticStrainChart(invalid.target, data, invalid.layout, {}, invalid.state));
  EXPECT_EQ(Count(invalid.target, kCyclicCurveColour), 0);
}

// Lives 2000 to 9000: one life decade, 1E+3 to 1E+4, with eight light lines between.
TEST(ElasticPlasticStrainLifeChart, AxesDiscsAndLines) {
  FatigueTestData data = Set({0.002f, 0.001f, -0.0001f}, {400, 300, 200}, 0);
  data.life[3] = 9000;
  data.useElastic[2] = 0;
  data.usePlastic[1] = 0;
  data.fittedSf = 1000;
  data.fittedB = -0.1f;
  View v;
  Prepare(v, data);
  DrawElasticPlasticStrainLifeChart(v.target, data, v.layout, {}, v.state);
  EXPECT_FLOAT_EQ(v.state.lifeDecadeWidth, 620);
  EXPECT_FLOAT_EQ(v.state.lifeLowDecade, 3);
  EXPECT_EQ(TextsAt(v.target, -3.5), (std::vector<std::string>{"1E+3 ", "1E+4 "}));
  // Strains from 0.001 (elastic 0.001 and plastic 0.001) to 0.002: one decade 1E-3..1E-2.
  EXPECT_FLOAT_EQ(v.state.elPlLowDecade, -3);
  EXPECT_FLOAT_EQ(v.state.elPlDecadeHeight, 145);
  // Discs: elastic for each point, plastic only where the plastic strain is above 0.
  const auto discs = v.target.circles();
  ASSERT_EQ(discs.size(), 5u);
  EXPECT_EQ(discs[0].color, Rgb(192, 0, 192));
  EXPECT_EQ(discs[0].pen.fillColor, Rgb(192, 0, 192));
  EXPECT_EQ(discs[1].pen.fillColor, Rgb(192, 192, 255));  // plastic of point 1, omitted
  EXPECT_EQ(discs[2].pen.fillColor, Rgb(255, 192, 255));  // elastic of point 2, omitted
  EXPECT_NEAR(discs[0].x, 80 + 620 * (std::log10(2000.0) - 3), 1e-3);
  EXPECT_NEAR(discs[0].y, 145 * (std::log10(0.002) + 3), 1e-3);
  // Only the elastic fit is valid: its line and two band lines, no plastic line, no
  // "Material:" line in the two-chart view.
  EXPECT_EQ(Count(v.target, Rgb(255, 0, 255)), 3);
  EXPECT_EQ(Count(v.target, Rgb(0, 0, 255)), 0);
  std::vector<std::string> legend;
  for (const auto& t : v.target.texts()) {
    if (t.x == 750) legend.push_back(t.text);
  }
  EXPECT_EQ(legend, (std::vector<std::string>{"Sf' =  1000.0 MPa", "COV =  0.000 {L}",
                                              "b  =   -0.100 "}));
}

// The total strain-life chart: n - 1 segments of the mean curve, point fills by both flags,
// the legend in the zoom only.
TEST(TotalStrainLifeChart, CurveSegmentsFillsAndLegend) {
  FatigueTestData data = Set({0.004f, 0.002f, 0.001f, 0.0005f}, {450, 400, 350, 300}, 0);
  data.useElastic[2] = 0;
  data.usePlastic[3] = 0;
  data.useElastic[4] = 0;
  data.usePlastic[4] = 0;
  data.fittedSf = 900;
  data.fittedB = -0.09f;
  data.fittedEf = 0.3f;
  data.fittedC = -0.6f;
  View v;
  Prepare(v, data);
  DrawTotalStrainLifeChart(v.target, data, v.layout, {}, v.state);
  const auto discs = v.target.circles();
  ASSERT_EQ(discs.size(), 4u);
  EXPECT_EQ(discs[0].pen.fillColor, Rgb(0, 0, 255));
  EXPECT_EQ(discs[1].pen.fillColor, Rgb(192, 192, 255));
  EXPECT_EQ(discs[2].pen.fillColor, Rgb(255, 192, 255));
  EXPECT_EQ(discs[3].pen.fillColor, Rgb(192, 255, 255));
  // Lower half: w = -190; lives 2000..5000 in one decade; strains 0.0025..0.00625.
  EXPECT_NEAR(discs[0].x, 80 + 620 * (std::log10(2000.0) - 3), 1e-3);
  EXPECT_NEAR(discs[0].y, -190 + 145 * (std::log10(data.strain[1]) + 3), 1e-3);
  // Mean curve: 4 segments (the first of zero length) at curve width; two bands of 4 each.
  int solid = 0, dotted = 0;
  for (const LineOp& l : v.target.lines()) {
    if (l.color != kCyclicCurveColour) continue;
    (l.pen.drawStyle == DrawStyle::Dot ? dotted : solid)++;
  }
  EXPECT_EQ(solid, 4);
  EXPECT_EQ(dotted, 8);
  // The mean curve ends at the largest life: eps(5000) = 900/200000 5000^-0.09 + 0.3 5000^-0.6.
  const double eEnd = 0.0045 * std::pow(5000.0, -0.09) + 0.3 * std::pow(5000.0, -0.6);
  for (const LineOp& l : v.target.lines()) {
    if (l.color == kCyclicCurveColour && l.pen.drawStyle == DrawStyle::Solid &&
        std::abs(l.x2 - 700 * 0 - (80 + 620 * (std::log10(5000.0) - 3))) < 1e-3) {
      EXPECT_NEAR(l.y2, -190 + 145 * (std::log10(eEnd) + 3), 1e-2);
    }
  }
  for (const auto& t : v.target.texts()) EXPECT_NE(t.x, 750);  // no legend for choice 0

  data.chartChoice = 3;
  View zoom;
  Prepare(zoom, data);
  DrawTotalStrainLifeChart(zoom.target, data, zoom.layout, {}, zoom.state);
  std::vector<std::string> legend;
  for (const auto& t : zoom.target.texts()) {
    if (t.x == 750) legend.push_back(t.text);
  }
  EXPECT_EQ(legend, (std::vector<std::string>{"Material:  Data_1", "Sf' =  900.0 MPa",
                                              "COV =  0.000 {L}", "b  =   -0.090 ",
                                              "ef' =  0.300 ", "COV =  0.000 {L}",
                                              "c  =   -0.600 "}));
  data.chartChoice = 2;
  View nothing;
  Prepare(nothing, data);
  DrawTotalStrainLifeChart(nothing.target, data, nothing.layout, {}, nothing.state);
  EXPECT_TRUE(nothing.target.ops().empty());
}

TEST(TestDataChartDispatch, PiecesByChoiceAndTicks) {
  using P = ChartPieces;
  struct Case {
    std::int16_t choice;
    P fatigue, cyclicOnly, neither;
  };
  const Case cases[] = {
      {0, P::kFatiguePair, P::kFatiguePair, P::kFatiguePair},
      {1, P::kCyclicPair, P::kCyclicPair, P::kFatiguePair},
      {2, P::kElasticPlasticAlone, P::kCyclicZoom, P::kElasticPlasticAlone},
      {3, P::kTotalAlone, P::kStressPlasticAlone, P::kFatiguePair},
      {7, P::kFatiguePair, P::kFatiguePair, P::kFatiguePair},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseChartPieces(c.choice, true, false), c.fatigue) << c.choice;
    EXPECT_EQ(ChooseChartPieces(c.choice, true, true), c.fatigue) << c.choice;
    EXPECT_EQ(ChooseChartPieces(c.choice, false, true), c.cyclicOnly) << c.choice;
    EXPECT_EQ(ChooseChartPieces(c.choice, false, false), c.neither) << c.choice;
  }
}

TEST(TestDataChartDispatch, FrameAndEmptySet) {
  View empty;
  EXPECT_FALSE(DrawTestDataCharts(empty.target, FatigueTestData{}, empty.layout, {}, empty.state,
                                  {}, true, false));
  EXPECT_TRUE(empty.target.ops().empty());

  FatigueTestData data = Set({0.004f, 0.002f, 0.001f}, {450, 400, 350}, 0);
  View v;
  DrawTestDataCharts(v.target, data, v.layout, {}, v.state, {}, true, false);
  EXPECT_EQ(v.target.ScaleLeft(), -100);
  EXPECT_EQ(v.target.ScaleTop(), 215);
  const LineOp frame = v.target.lines().front();
  EXPECT_EQ(frame.kind, LineKind::Box);
  EXPECT_EQ(frame.x1, -30);
  EXPECT_EQ(frame.y1, -230);
  EXPECT_EQ(frame.x2, 960);
  EXPECT_EQ(frame.y2, 180);
  EXPECT_EQ(frame.color, Rgb(128, 128, 128));
  EXPECT_EQ(frame.pen.fillColor, platform::draw::kWhite);
  // Fatigue pair: three elastic, three plastic and three total discs.
  EXPECT_EQ(v.target.circles().size(), 9u);
}

}  // namespace
}  // namespace tiven::testdata

namespace tiven::testdata {
namespace {

using platform::draw::RecordingTarget;
using platform::draw::TargetKind;

TEST(TestDataPage, PrinterBandsByPageRatio) {
  struct Case {
    double w, h;
    std::int16_t choice;
    double fw, fh, tw, boxLeft, boxWidth, boxBottom;
  };
  const Case cases[] = {
      // r = 0.6875: FH = 0.76 H, FW = FH / 0.71 / 1.226, TW = 0.29 FW.
      {16000, 11000, 0, 8360 / 0.71 / 1.226, 8360, 0.29 * 8360 / 0.71 / 1.226, -330, 2050, -305},
      {16000, 11000, 2, 8360 / 0.71, 8360, 0.29 * 8360 / 0.71, -270, 1450, -305},
      // r = 0.70 and 0.72 exactly: the middle band.
      {10000, 7000, 1, 5800, 5320, 2400, -295, 1950, -325},
      {10000, 7200, 3, 8200, 5472, 2400, -245, 1400, -325},
      // r = 0.75: FH = FW x 0.71 x 1.226.
      {10000, 7500, 0, 5800, 5800 * 0.71 * 1.226, 2200, -290, 1950, -340},
  };
  for (const Case& c : cases) {
    RecordingTarget page(TargetKind::PrinterPage, c.w, c.h);
    const TestDataPageGeometry g = PageGeometryFor(page, c.choice, 1.3f);
    EXPECT_NEAR(g.fw, c.fw, 0.01) << c.h;
    EXPECT_NEAR(g.fh, c.fh, 0.01) << c.h;
    EXPECT_NEAR(g.tw, c.tw, 0.01) << c.h;
    EXPECT_NEAR(g.tx, 1.016 * c.fw, 0.01) << c.h;
    EXPECT_NEAR(g.mx, 0.1 * c.w, 0.01);
    EXPECT_EQ(g.box.left, c.boxLeft);
    EXPECT_EQ(g.box.width, c.boxWidth);
    EXPECT_EQ(g.box.bottom, c.boxBottom);
    EXPECT_EQ(g.fontBase, 1.0f);
    EXPECT_EQ(g.curveWidth, 4);
  }
}

// The hidden picture: FH 0.975 H, FW 0.72 W, TW 0.25 W, TX 1.02 FW, margins 0.001 W and 0.005 H.
TEST(TestDataPage, BitmapFrameCaptionAndPointTable) {
  RecordingTarget bitmap(TargetKind::Bitmap, 6000, 4000);
  FatigueTestData data;
  data.count = 8;
  data.baseName = "S355";
  data.youngsModulus = 206000;
  data.yieldStrength = 331.3f;
  for (int i = 1; i <= 8; ++i) {
    data.strain[i] = 0.001f * i;
    data.stress[i] = 100.5f + i;
    data.life[i] = 1000 * i;
  }
  const TestDataPageGeometry g = PageGeometryFor(bitmap, 0, 1.0f);
  EXPECT_NEAR(g.fh, 3900, 1e-3);
  EXPECT_NEAR(g.fw, 4320, 1e-3);
  EXPECT_NEAR(g.tx, 4406.4, 1e-3);
  EXPECT_EQ(g.box.left, -120);
  DrawTestDataPageFrame(bitmap, data, g, {}, "Fatigue Test Data");
  EXPECT_NEAR(bitmap.ScaleLeft(), -6, 1e-3);
  EXPECT_NEAR(bitmap.ScaleTop(), 3980, 1e-3);
  const auto lines = bitmap.lines();
  EXPECT_EQ(lines[0].kind, LineKind::Box);
  EXPECT_NEAR(lines[0].x2, 4320, 1e-3);
  // The white line behind the caption: from 150 to the end of the caption (17 characters of
  // 120 x 12 / 8.25 twips after x = 200) plus 50.
  EXPECT_EQ(lines[1].color, platform::draw::kWhite);
  EXPECT_NEAR(lines[1].x2, 200 + 17 * 120 * 12 / 8.25 + 50, 1e-6);
  const auto texts = bitmap.texts();
  EXPECT_EQ(texts[0].text, "Fatigue Test Data");
  EXPECT_EQ(texts[1].text, "Fatigue Test Data");
  EXPECT_TRUE(texts[1].font.italic);
  std::vector<std::string> header;
  for (std::size_t k = 2; k < 6; ++k) header.push_back(texts[k].text);
  EXPECT_EQ(header, (std::vector<std::string>{"Material:  S355", "No of Points:  8 ",
                                              "Yung's Modulus = 206000 MPa",
                                              "Yield Strength = 331 MPa"}));
  // Row 1 at 0.71 FH - 260.
  std::vector<std::string> row;
  for (const auto& t : texts) {
    if (std::abs(t.y - (0.71 * 3900 - 260)) < 1e-6) row.push_back(t.text);
  }
  EXPECT_EQ(row, (std::vector<std::string>{" 1 ", "0.001", "101.5", "1.000E+3"}));
  // The closing rule 100 below where row 8 ended (one 8-point line under 0.71 FH - 2080).
  const LineOp rule = bitmap.lines().back();
  EXPECT_NEAR(rule.y1, 0.71 * 3900 - 2080 - 195 * 8 / 8.25 - 100, 1e-6);
}

TEST(TestDataPage, ListedPointsFollowTheFirstShownRow) {
  struct Case {
    int count, firstShown, first, last;
  };
  const Case cases[] = {{20, 1, 1, 20}, {21, 1, 1, 21}, {30, 5, 5, 25}, {30, 15, 10, 30}};
  for (const Case& c : cases) {
    RecordingTarget bitmap(TargetKind::Bitmap, 6000, 4000);
    FatigueTestData data;
    data.count = static_cast<float>(c.count);
    data.firstShownRow = static_cast<std::int16_t>(c.firstShown);
    DrawTestDataPageFrame(bitmap, data, PageGeometryFor(bitmap, 1, 1.0f), {}, "X");
    std::vector<std::string> numbers;
    for (const auto& t : bitmap.texts()) {
      if (std::abs(t.x - (4406.4 + 300)) < 1e-3 && t.y < 0.71 * 3900 - 200) {
        numbers.push_back(t.text);
      }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), " " + std::to_string(c.first) + " ") << c.count;
    EXPECT_EQ(numbers.back(), " " + std::to_string(c.last) + " ") << c.count;
  }
}

}  // namespace
}  // namespace tiven::testdata
