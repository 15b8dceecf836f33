// The charts of the fatigue test-data view: the shared chart layout, the data ranges of the
// points, the cyclic stress-strain chart, and the include-flag toggle of a click on a point.
//
// The charts draw in the chart coordinate system (user units, x to the right, y upward) that
// the test-data view sets on the target; every difference between screen, printer page and
// bitmap comes from the layout values handed in. The chart interaction identifies a test
// point by the colour of the pixel under the pointer, so the disc colours below are binding.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/draw_target.h"
#include "tiven/records/fatigue_test_data.h"

namespace tiven::testdata {

using platform::draw::Color;
using platform::draw::Rgb;

// Disc colours of the series (included, omitted).
inline constexpr Color kCyclicIncluded = Rgb(0, 128, 0);
inline constexpr Color kCyclicOmitted = Rgb(192, 255, 192);
inline constexpr Color kElasticIncluded = Rgb(192, 0, 192);
inline constexpr Color kElasticOmitted = Rgb(255, 192, 255);
inline constexpr Color kPlasticIncluded = Rgb(0, 0, 192);
inline constexpr Color kPlasticOmitted = Rgb(192, 192, 255);
inline constexpr Color kCyclicCurveColour = Rgb(0, 128, 128);
inline constexpr Color kMajorGridColour = Rgb(128, 128, 128);
inline constexpr Color kMinorGridColour = Rgb(224, 224, 224);

// Units of the shown stresses (stored stresses are MPa).
struct ChartUnits {
  float stressFactor = 1.0f;          // 1, or 1/6.895 in US units
  std::string stressUnit = "MPa";     // "ksi"
  std::string stressLabel = "[MPa]";  // "[ksi]"
};

// The layout values one drawing of the view hands to its chart pieces.
struct TestDataChartLayout {
  float fontBase = 1.0f;
  std::int16_t curveWidth = 1;
  Color frameColour = Rgb(128, 128, 128);
  Color textColour = platform::draw::kBlack;
  Color majorGridColour = kMajorGridColour;
  Color minorGridColour = kMinorGridColour;
  std::int16_t markerRadius = 5;
  std::int16_t axisLeft = 80;
  std::int16_t legendLeft = 750;
  std::int16_t axisLength = 620;
  std::int16_t axisBottom = 0;
  float axisHeight = 145;
  // Ranges over points 1..count, from the starting values below.
  std::int32_t lifeMin = 100000000, lifeMax = 0;
  float strainMin = 1.0f, strainMax = 1e-6f;
  float elasticMin = 1.0f, elasticMax = 1e-6f;
  float plasticMin = 1.0f, plasticMax = 1e-7f;
  float stressMin = 1e8f, stressMax = 0;
  float componentMin = 1.0f, componentMax = 1e-6f;
};

// What the last drawing leaves for the pointer handlers.
struct TestDataChartState {
  float curveStrainScale = 0;  // x units per 0.0001 of strain on the stress-strain chart
  float curveStressScale = 0;  // y units per shown stress unit on the stress-strain chart
  // Stress against plastic strain chart: x units per decade of plastic strain and the exponent
  // of its lowest decade; y units per decade of shown stress and the exponent of its lowest.
  float plasticScale = 0;
  std::int16_t plasticDecadeMin = 0;
  float stressLogScale = 0;
  float stressDecadeMin = 0;
  // Strain-life charts: x units per decade of life and the exponent of the lowest life decade;
  // y units per strain decade and lowest decade of the elastic/plastic and the total chart.
  float lifeDecadeWidth = 0;
  float lifeLowDecade = 0;
  float elPlDecadeHeight = 0;
  float elPlLowDecade = 0;
  float totalDecadeHeight = 0;
  float totalLowDecade = 0;
  std::int16_t hoveredPoint = 0;
};

// The layout values of step "layout values" of the view for the data's chart choice: marker
// radius 5 (6 in a zoom), x axis at 0 with a height of 145 (at -160 with 285 in a zoom), the
// y axis at 80, the legend at 750 and an x axis 620 long.
void SetChartLayoutValues(TestDataChartLayout& layout, const FatigueTestData& data);

// One pass over points 1..count fills the range fields from their starting values; a negative
// plastic strain takes no part in plasticMin. componentMin/Max join the elastic and plastic
// ranges.
void ScanTestDataRanges(TestDataChartLayout& layout, const FatigueTestData& data);

// The cyclic stress-strain chart: stress amplitude against total strain amplitude on linear
// axes with the fitted curve eps = S/E + (S/K')^(1/n') and the two dotted scatter curves at
// K' (1 +- 3 COV). Drawn in the upper half for chart choice 1 and over the whole height
// otherwise (with the legend for choice 2). Writes the two scale fields of `state`.
//
// When 1 - 3 COV is not above 0 the lower scatter curve has no meaning and is left out.
void DrawCyclicStressStrainChart(platform::draw::DrawTarget& target, const FatigueTestData& data,
                                 TestDataChartLayout& layout, const ChartUnits& units,
                                 TestDataChartState& state);

// The stress against plastic strain chart on log axes with the fitted line S = K' eps_p^n' and
// its band at +-3 standard deviations of ln S. Draws nothing for chart choice 2; the lower half
// for choice 1, the whole height for choice 3. Returns true when K' and n' were valid and the
// line drawn: the editor's OK button then reads "O&K" and Print Screen is enabled.
bool DrawStressPlasticStrainChart(platform::draw::DrawTarget& target, const FatigueTestData& data,
                                  TestDataChartLayout& layout, const ChartUnits& units,
                                  TestDataChartState& state);

// The elastic and plastic strain-life chart on log axes with the Basquin and Coffin-Manson
// lines, their +-3 standard-deviation bands and legends, and a disc per point and component.
void DrawElasticPlasticStrainLifeChart(platform::draw::DrawTarget& target,
                                       const FatigueTestData& data, TestDataChartLayout& layout,
                                       const ChartUnits& units, TestDataChartState& state);

// The total strain-life chart: eps = Sf'/E (2N)^b + ef' (2N)^c traced through as many segments
// as there are points less one, its scatter band, and the points coloured by their flags.
// Draws nothing for chart choice 2; the lower half for choice 0, the whole height otherwise.
void DrawTotalStrainLifeChart(platform::draw::DrawTarget& target, const FatigueTestData& data,
                              TestDataChartLayout& layout, const ChartUnits& units,
                              TestDataChartState& state);

// Which pieces the view draws for the chart choice and the ticks of the two family items
// ("Display Fatigue Curves" tested first, then "Display Cyclic Curve").
enum class ChartPieces { kFatiguePair, kCyclicPair, kElasticPlasticAlone, kCyclicZoom,
                         kTotalAlone, kStressPlasticAlone };
ChartPieces ChooseChartPieces(std::int16_t chartChoice, bool fatigueTicked, bool cyclicTicked);

// The charts part of the view on a target whose picture is laid out: the chart coordinate
// system of the chart box (x-left, x-width, y-bottom, y-height), the chart frame from
// (frameLeft, -230) to (frameLeft + 990, 180) in the layout's frame colour (filled white when
// `fillFrame`), the data ranges and layout values, and the pieces of ChooseChartPieces. Does
// nothing for an empty set. Returns true when the stress against plastic strain chart drew a
// valid fit.
struct ChartBox {
  double left = -100, width = 1140, bottom = -265, height = 480;
  double frameLeft = -30;
  bool fillFrame = true;
};
bool DrawTestDataCharts(platform::draw::DrawTarget& target, const FatigueTestData& data,
                        TestDataChartLayout& layout, const ChartUnits& units,
                        TestDataChartState& state, const ChartBox& box, bool fatigueTicked,
                        bool cyclicTicked);

// Geometry of the view on a printed page or the hidden picture saved as a bitmap: frame box
// FW x FH, point table at TX of width TW, margins MX and MY (target units, twips), the font base
// and curve width of the layout, and the chart box.
struct TestDataPageGeometry {
  double fw = 0, fh = 0, tx = 0, tw = 0, mx = 0, my = 0;
  float fontBase = 1.0f;
  std::int16_t curveWidth = 2;
  ChartBox box;
};
// The printer rules by the page ratio r = H / W (bands r < 0.70, 0.70 <= r <= 0.72, r > 0.72) or
// the bitmap rules, for the target's kind, size and the data's chart choice.
TestDataPageGeometry PageGeometryFor(const platform::draw::DrawTarget& target,
                                     std::int16_t chartChoice, float fontFactor);

// The page part of the view: the page coordinate system (0, 0) MX from the left and MY above the
// bottom edge, the frame box with `caption` across its top edge, and for chart choices 0 and 1
// the table of up to 21 points beside it (all points in black whatever their flags).
void DrawTestDataPageFrame(platform::draw::DrawTarget& target, const FatigueTestData& data,
                           const TestDataPageGeometry& g, const ChartUnits& units,
                           const std::string& caption);

// Which include flag a disc colour stands for.
enum class IncludeSeries { kNone, kElastic, kPlastic, kCyclic };
IncludeSeries SeriesOfColour(std::int64_t colour);

// A left click on a disc of colour `colour` while `hoveredPoint` is the point under the
// pointer: the series' flag of that point is toggled; 0 becomes 1, 1 becomes 0 only while more
// than two points of that fit are included. Returns false when nothing was hit (hoveredPoint
// not above 0): the caller then does nothing more. Otherwise `changed` becomes 1 and the data
// are fitted again (also when the colour picked no flag or the flag had to stay).
bool ToggleIncludeFlagAtClick(FatigueTestData& data, int hoveredPoint, std::int64_t colour);

// After a refit from a chart click the editor shows its browse captions when Sf', ef' and K'
// are all above 0, else its edit captions.
bool RefitGivesBrowseState(const FatigueTestData& data);

}  // namespace tiven::testdata
