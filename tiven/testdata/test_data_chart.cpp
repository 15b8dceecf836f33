/*
 * Draws the charts of a fatigue test data set (cyclic stress-strain and strain-life curves with
 * test points, fits and scatter bands) and the page frame with its data table. DrawTestDataCharts
 * sets the chart scale, scans the data ranges and fills in the layout before it calls the chart
 * functions, which rely on all three. Those functions derive their axis scales and leave them in
 * TestDataChartState. The series colours of the discs let SeriesOfColour tell which series a click
 * hit, and ToggleIncludeFlagAtClick then flips that point's flag and refits. Test points are
 * indexed from 1.
 */
#include "tiven/testdata/test_data_chart.h"

#include <cmath>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "tiven/testdata/test_data_fits.h"

namespace tiven::testdata {

namespace {

using platform::draw::DrawStyle;
using platform::draw::DrawTarget;
using platform::draw::FillStyle;
using platform::draw::kBlack;
using platform::draw::LineKind;
using platform::runtime::Format;

void PrintAt(DrawTarget& target, double x, double y, const std::string& text) {
  target.MoveTo(x, y);
  target.Print(text);
}

// The black frame of a cyclic chart's plot area, not filled whatever fill the target was left
// with (the discs of the chart above leave it solid); closed shapes are filled from here on.
void DrawPlotFrame(DrawTarget& target, double left, double bottom, double right, double top) {
  target.SetFillStyle(FillStyle::Transparent);
  target.Line(left, top, right, bottom, kBlack, LineKind::Box);
  target.SetFillStyle(FillStyle::Solid);
}

// Turns a computed tick count into a loop bound. Rounding instead of truncating keeps the last
// tick when the float falls just short: 11.9999 still gives 12. Exact halves go to the even
// number, so 2.5 gives 2.
int WholeCount(float value) { return static_cast<int>(platform::runtime::RoundHalfEven(value)); }

// Draws the stress-strain curve eps(S) = S/E + (S/K)^(1/n) as a polyline from the chart origin,
// in steps of 2 shown units of stress, up to T + 10; a segment is drawn only while its end lies
// left of the right edge.
void DrawCyclicCurve(DrawTarget& target, const FatigueTestData& data, float k, float sf,
                     float x0, float y0, float x1, float fx, float fy, float top) {
  float prevX = x0;
  float prevY = y0;
  // The 10 extra units carry the curve a little past the top of the stress axis. A top of 440
  // gives a limit of 450, so s runs 1, 3, ... 449.
  const int last = WholeCount(top + 10);
  for (int s = 1; s <= last; s += 2) {
    const float stress = static_cast<float>(s);
    // s counts shown stress units, while Young's modulus and k are in the unit of the data, so
    // both are multiplied by sf before the division.
    const float strain = stress / (sf * data.youngsModulus) +
                         std::pow(stress / (sf * k), 1.0f / data.fittedN);
    // fx is the width of 0.0001 strain, hence the factor 10000.
    const float x = x0 + fx * 10000 * strain;
    const float y = y0 + fy * stress;
    // The previous end moves on even when a segment is skipped. With positive K' and n' the strain
    // grows with stress, so once one end has passed x1 the later ones have too, and no segment
    // comes back into the plot.
    if (x < x1) target.Line(prevX, prevY, x, y, kCyclicCurveColour);
    prevX = x;
    prevY = y;
  }
}

}  // namespace

void SetChartLayoutValues(TestDataChartLayout& layout, const FatigueTestData& data) {
  // Choices 2 and 3 get the full plot height, from -160 to 125; other choices get the upper band,
  // 0 to 145. These are starting values: DrawElasticPlasticStrainLifeChart uses them as they are,
  // while the other chart functions set axisBottom and axisHeight again themselves.
  const bool zoom = data.chartChoice == 2 || data.chartChoice == 3;
  layout.markerRadius = zoom ? 6 : 5;
  layout.axisBottom = zoom ? -160 : 0;
  layout.axisHeight = zoom ? 285.0f : 145.0f;
  layout.axisLeft = 80;
  layout.legendLeft = 750;
  // Leaves a gap of 50 between plot and legend: 750 - 80 - 50 = 620 units. Both edges must be
  // assigned before this line.
  layout.axisLength = static_cast<std::int16_t>(layout.legendLeft - layout.axisLeft - 50);
}

void ScanTestDataRanges(TestDataChartLayout& layout, const FatigueTestData& data) {
  // The limits only widen what the layout already holds and nothing is reset here. The minima must
  // therefore start high and the maxima low, and a layout kept from another data set still carries
  // that set's limits.
  const int n = PointCount(data);
  for (int i = 1; i <= n; ++i) {
    if (data.life[i] > layout.lifeMax) layout.lifeMax = data.life[i];
    if (data.life[i] < layout.lifeMin) layout.lifeMin = data.life[i];
    if (data.strain[i] > layout.strainMax) layout.strainMax = data.strain[i];
    if (data.strain[i] < layout.strainMin) layout.strainMin = data.strain[i];
    if (data.elasticStrain[i] > layout.elasticMax) layout.elasticMax = data.elasticStrain[i];
    if (data.elasticStrain[i] < layout.elasticMin) layout.elasticMin = data.elasticStrain[i];
    if (data.plasticStrain[i] > layout.plasticMax) layout.plasticMax = data.plasticStrain[i];
    // Negative plastic strains are kept out of the minimum, although they are still compared with
    // the maximum above.
    if (data.plasticStrain[i] >= 0 && data.plasticStrain[i] < layout.plasticMin) {
      layout.plasticMin = data.plasticStrain[i];
    }
    if (data.stress[i] > layout.stressMax) layout.stressMax = data.stress[i];
    if (data.stress[i] < layout.stressMin) layout.stressMin = data.stress[i];
  }
  // The elastic and plastic strains share one axis in DrawElasticPlasticStrainLifeChart, so that
  // axis needs the smallest and largest of the two series together.
  layout.componentMin = layout.elasticMin < layout.plasticMin ? layout.elasticMin
                                                              : layout.plasticMin;
  layout.componentMax = layout.elasticMax > layout.plasticMax ? layout.elasticMax
                                                              : layout.plasticMax;
}

void DrawCyclicStressStrainChart(DrawTarget& target, const FatigueTestData& data,
                                 TestDataChartLayout& layout, const ChartUnits& units,
                                 TestDataChartState& state) {
  // Choice 1 puts this chart above the stress-plastic strain chart, which then takes -190 to -45;
  // otherwise it gets the full height.
  const bool upperHalf = data.chartChoice == 1;
  layout.axisBottom = upperHalf ? 0 : -160;
  layout.axisHeight = upperHalf ? 145.0f : 285.0f;
  const float x0 = layout.axisLeft;
  const float y0 = layout.axisBottom;
  const float h = layout.axisHeight;
  const float s = data.chartChoice > 1 ? 1.0f : 0.0f;  // longer ticks, narrower labels in a zoom
  const float fs = layout.fontBase;
  const float sf = units.stressFactor;
  const float width = layout.axisLength;

  // Captions.
  target.SetForeColor(kBlack);
  target.SetFontBold(true);
  target.SetFontSize(8 * fs);
  PrintAt(target, x0 - 40, y0 + h + 15, "Sig " + units.stressLabel);
  PrintAt(target, x0 + 260, y0 - 15, "Total strain, EpsT");
  target.SetFontSize(7 * fs);
  target.SetFontBold(false);
  target.SetDrawStyle(DrawStyle::Solid);

  // Strain axis, in units of 0.0001 strain, ending at 1.2 times the largest strain.
  const float a = 1.2f * layout.strainMax * 10000;
  float u = a >= 1 ? 10.0f : 0.1f;
  float m = a / u;
  while (m < 0.7f) {
    m *= 10;
    u /= 10;
  }
  while (m > 7) {
    m /= 10;
    u *= 10;
  }
  // m is taken from a again, which drops the rounding gathered by the repeated scaling. An m from
  // 0.7 to 1 is raised to one whole step: a largest strain of 0.0067 gives a = 80.4 and m = 0.804,
  // and the axis then ends at 0.01 strain.
  m = a / u;
  if (m < 1) m = 1;
  // Drawing units per 0.0001 strain, chosen so that the axis fills the whole width. With a = 120
  // and a width of 620 this is about 5.17. DrawCyclicCurve and the discs use the same scale.
  const float fx = width / (m * u);
  state.curveStrainScale = fx;
  const float x1 = x0 + m * u * fx;
  // The strain axis does not use d. It matters only for the stress axis below, which replaces it
  // whenever the largest shown stress is above 1.
  int d = m < 2.5f ? 2 : 5;
  // Ten minor steps to each labelled step: m = 1.2 gives 12 ticks. The labelled loop below
  // truncates m instead, so it labels only the whole steps that fit, here 0 and 1.
  for (int i = 1, last = WholeCount(10 * m); i <= last; ++i) {
    const float x = x0 + i * fx * u / 10;
    target.Line(x, y0, x, y0 - 2 - s, kBlack);
    target.Line(x, y0, x, y0 + h - s, layout.minorGridColour);
  }
  for (int i = 0, last = static_cast<int>(platform::runtime::Int(m)); i <= last; ++i) {
    const float x = x0 + i * fx * u;
    target.Line(x, y0, x, y0 - 3.5 - s, kBlack);
    target.Line(x, y0, x, y0 + h - s, layout.majorGridColour);
    // i * u counts units of 0.0001 strain, so dividing by 10000 gives back the plain strain for
    // the label.
    PrintAt(target, x, y0 - 5, Format(i * u / 10000, "0E+0"));
  }

  // Stress axis, in shown units, its top the largest stress rounded up to the next tenth of
  // the scale unit.
  const float b = layout.stressMax * sf;
  float su = 1;
  float sm = 1;
  // A largest shown stress of 1 or less keeps the axis at 0 to 1. Above that, sm is brought into
  // 0.6 to 6 by tens, as for the strain axis: 437 gives sm = 4.37 and su = 100.
  if (b > 1) {
    su = 10;
    sm = b / 10;
    while (sm < 0.6f) {
      sm *= 10;
      su /= 10;
    }
    while (sm > 6) {
      sm /= 10;
      su *= 10;
    }
    // Truncating and adding one puts the top strictly above the largest stress: 437 gives (43 + 1)
    // / 10 = 4.4, a top of 440, and an exact 400 gives 410. A short axis with sm below 1 is
    // labelled at every half unit: 65 gives sm = 0.7 and the labels 0 and 50.
    sm = static_cast<float>(platform::runtime::Int(10 * b / su) + 1) / 10;
    d = sm < 1 ? 2 : 1;
  }
  const float top = sm * su;
  // The axis top sits at 95 percent of the plot height, which leaves room under the frame for
  // discs near the largest stress.
  const float fy = 0.95f * h / top;
  state.curveStressScale = fy;
  for (int i = 1, last = WholeCount(10 * sm); i <= last; ++i) {
    const float y = y0 + i * fy * su / 10;
    target.Line(x0, y, x0 - 4, y, kBlack);
    target.Line(x0, y, x1, y, layout.minorGridColour);
  }
  for (int i = 0, last = static_cast<int>(platform::runtime::Int(sm * d)); i <= last; ++i) {
    const float v = i * su / d;
    if (!(fy * v < h)) continue;
    const float y = y0 + fy * v;
    target.Line(x0, y, x0 - 8, y, kBlack);
    target.Line(x0, y, x1, y, layout.majorGridColour);
    // The text length moves the start of the label left so that numbers of different lengths end
    // near the axis. Each character counts 10 units, or 7 in the zoomed chart: a three-digit label
    // starts 45 or 36 units left of x0.
    const std::string digits = platform::runtime::NumberText(v);
    PrintAt(target, x0 - 15 - static_cast<float>(digits.size()) * (10 - 3 * s), y + 5,
            platform::runtime::PrintNumber(v));
  }

  // Drawn after the grid, so that the black edge covers the light line ends. It also leaves the
  // solid fill that the discs below need.
  DrawPlotFrame(target, x0, y0, x1, y0 + h);

  // Test points: dark discs for the points of the K', n' fit, light ones for omitted points.
  for (int i = 1, n = PointCount(data); i <= n; ++i) {
    // Points without a positive strain get no disc. The stress is multiplied by sf because fy is a
    // scale for shown units, while fx already works on plain strain.
    if (!(data.strain[i] > 0)) continue;
    target.SetFillColor(data.useCyclic[i] == 1 ? kCyclicIncluded : kCyclicOmitted);
    target.Circle(x0 + fx * 10000 * data.strain[i], y0 + fy * sf * data.stress[i],
                  layout.markerRadius, kCyclicIncluded);
  }

  // Without a positive K' and n' the power law cannot be evaluated, so the chart ends with axes
  // and points only.
  if (!(data.fittedK > 0 && data.fittedN > 0)) return;
  target.SetDrawWidth(layout.curveWidth);
  DrawCyclicCurve(target, data, data.fittedK, sf, x0, y0, x1, fx, fy, top);
  // The dotted bands scale K' itself by 1 + 3 COV and 1 - 3 COV and keep n' unchanged. A COV of
  // 0.05 gives 1.15 K' and 0.85 K'.
  target.SetDrawStyle(DrawStyle::Dot);
  target.SetDrawWidth(1);
  DrawCyclicCurve(target, data, data.fittedK * (1 + 3 * data.covCyclic), sf, x0, y0, x1, fx,
                  fy, top);
  // With a COV of 1/3 or more the lower band has no positive K': it is left out.
  const float lowerFactor = 1 - 3 * data.covCyclic;
  if (lowerFactor > 0) {
    DrawCyclicCurve(target, data, data.fittedK * lowerFactor, sf, x0, y0, x1, fx, fy, top);
  }

  // Only choice 2 prints the legend here. With choice 1 the stress-plastic strain chart drawn next
  // prints the same K', COV and n'.
  if (data.chartChoice != 2) return;
  const float legendX = layout.legendLeft;
  const float topY = y0 + h;
  target.SetFontSize(9 * fs);
  target.SetFontBold(false);
  target.SetForeColor(kBlack);
  PrintAt(target, legendX, topY + 20, "Material:  " + data.baseName);
  target.SetForeColor(kCyclicIncluded);
  PrintAt(target, legendX, topY, "K'  =  " + Format(data.fittedK * sf, "###0.0 ") + units.stressUnit);
  PrintAt(target, legendX, topY - 12, "COV =  " + Format(data.covCyclic, "0.000 ") + "{L}");
  PrintAt(target, legendX, topY - 24, "n'  =  " + Format(data.fittedN, "0.000 "));
  target.SetForeColor(kBlack);
}

namespace {

// The axis limits take the floor of this quotient. It can differ from std::log10 in the last bit,
// which at an exact power of ten is enough to move an axis limit by a whole decade, so the two are
// not interchangeable.
double Log10(double v) { return std::log(v) / std::log(10.0); }
double Floor(double v) { return std::floor(v); }

// Life axis of the two strain-life charts: decades from 10^P to 10^R over 620 units, with grey
// decade lines, light lines at 2..9, ticks and "0E+## " labels under the decade ticks.
void DrawLifeAxis(DrawTarget& target, const TestDataChartLayout& layout, float x0, float y0,
                  float h, float s, TestDataChartState& state) {
  // Opens the axis to whole decades. Lives from 1200 to 2500000 give p = 3 and r = 7, so four
  // decades of 155 units at an axis length of 620. The added 1 keeps r above p even if all lives
  // are equal.
  const double r = Floor(Log10(layout.lifeMax)) + 1;
  const double p = Floor(Log10(layout.lifeMin));
  const float l = static_cast<float>(layout.axisLength / (r - p));
  // Both strain-life charts read these two values back right after this call to place their curves
  // and discs, so the axis must be drawn before any life is converted to x.
  state.lifeDecadeWidth = l;
  state.lifeLowDecade = static_cast<float>(p);
  for (int i = 0; i <= static_cast<int>(r - p); ++i) {
    const float x = x0 + l * i;
    target.Line(x, y0, x, y0 + h - s, layout.majorGridColour);
    // The label below has no MoveTo of its own and takes its place from the target's position
    // after this tick. The tick must stay the last drawing call before Print.
    target.Line(x, y0, x, y0 - 3.5 - s, kBlack);
    target.Print(Format(std::pow(10.0, p + i), "0E+## "));
  }
  for (int i = 0; i < static_cast<int>(r - p); ++i) {
    for (int j = 2; j <= 9; ++j) {
      // The position within the axis is i + log10(j) decades, since 10^p sits at x0. For j = 2 in
      // the first decade of 155 units this is about 47 units from the edge.
      const float x = static_cast<float>(x0 + l * Log10(j * std::pow(10.0, i)));
      target.Line(x, y0, x, y0 + h - s, layout.minorGridColour);
      target.Line(x, y0, x, y0 - 2 - s, kBlack);
    }
  }
}

// A log strain axis from 10^q to 10^top over the plot height: grey decade lines with ticks
// `majorTick` long and "0E+## " labels at labelX, light lines at 2..9 with ticks `minorTick`.
void DrawLogStrainAxis(DrawTarget& target, const TestDataChartLayout& layout, float x0, float x1,
                       float y0, float k, int decades, double q, float labelX, float majorTick,
                       float minorTick) {
  // Runs to decades inclusive because n decades have n + 1 border lines. The light lines below
  // fill only the space between borders, so their loop stops one earlier.
  for (int i = 0; i <= decades; ++i) {
    const float y = y0 + k * i;
    target.Line(x0, y, x1, y, layout.majorGridColour);
    target.Line(x0, y, x0 - majorTick, y, kBlack);
    PrintAt(target, labelX, y + 5, Format(std::pow(10.0, q + i), "0E+## "));
  }
  for (int i = 0; i < decades; ++i) {
    for (int j = 2; j <= 9; ++j) {
      const float y = static_cast<float>(y0 + k * Log10(j * std::pow(10.0, i)));
      target.Line(x0, y, x1, y, layout.minorGridColour);
      target.Line(x0, y, x0 - minorTick, y, kBlack);
    }
  }
}

// A shorter life for the end-point loops: N times `factor`, halves to even. False when the
// rounding gives the same life again (a loop would make no progress).
bool ShortenLife(double& life, double factor) {
  // Rounding to whole lives can stall the shrinking. With factor 0.9 a life of 5 becomes 4, but 4
  // gives 3.6, which rounds back to 4 and returns false. With 0.95 it already stalls at 10,
  // because 9.5 rounds to the even 10. On false the life is left untouched.
  const double shorter = platform::runtime::RoundHalfEven(life * factor);
  if (shorter == life || shorter < 1) return false;
  life = shorter;
  return true;
}

void PrintLegendLine(DrawTarget& target, float x, float y, Color colour, const std::string& text) {
  target.SetForeColor(colour);
  PrintAt(target, x, y, text);
}

}  // namespace

// Returns true only when the fitted line, its bands and the legend were drawn; DrawTestDataCharts
// passes that result on. Axis scales are whole decades in both directions, so the power law
// between stress and plastic strain appears as a straight line.
bool DrawStressPlasticStrainChart(DrawTarget& target, const FatigueTestData& data,
                                  TestDataChartLayout& layout, const ChartUnits& units,
                                  TestDataChartState& state) {
  const float fs = layout.fontBase;
  target.SetFontSize(8 * fs);
  target.SetFontBold(true);
  target.SetDrawStyle(DrawStyle::Solid);
  target.SetDrawWidth(1);
  // With choice 2 the cyclic stress-strain chart has the plot to itself. Only the font and pen
  // settings above take effect, and axes and state stay as that chart left them.
  if (data.chartChoice == 2) return false;
  const bool lowerHalf = data.chartChoice == 1;
  layout.axisBottom = lowerHalf ? -190 : -160;
  layout.axisHeight = lowerHalf ? 145.0f : 285.0f;
  const float x0 = layout.axisLeft;
  const float y0 = layout.axisBottom;
  const float h = layout.axisHeight;
  const float x1 = x0 + layout.axisLength;
  const float s = lowerHalf ? 0.0f : 1.0f;
  const float sf = units.stressFactor;

  target.SetForeColor(kBlack);
  PrintAt(target, x0 - 60 + 10 * s, y0 + h - 10, "Sig ");
  PrintAt(target, x0 - 70 + 15 * s, y0 + h - 20, units.stressLabel);
  PrintAt(target, x0 + 260, y0 - 18, "Plastic strain, EpsP");
  target.SetFontSize(7 * fs);
  target.SetFontBold(false);

  // Plastic strain axis: whole decades around the smallest and largest plastic strain.
  const double emax = layout.plasticMax;
  const double emin = layout.plasticMin;
  // Plastic strains from 0.00012 to 0.0085 give p = -4 and r = -2, so two decades of 310 units
  // each.
  const double r = Floor(Log10(emax)) + 1;
  double p = Floor(Log10(emin));
  if (p == r) p = r - 1;
  const float lx = static_cast<float>(layout.axisLength / (r - p));
  state.plasticScale = lx;
  state.plasticDecadeMin = static_cast<std::int16_t>(p);
  const int xDecades = static_cast<int>(r - p);
  for (int i = 0; i <= xDecades; ++i) {
    const float x = x0 + lx * i;
    target.Line(x, y0, x, y0 + h - s, layout.majorGridColour);
    // As on the life axis, the label is printed at the position this tick leaves, so nothing may
    // be drawn between the two.
    target.Line(x, y0, x, y0 - 3.5 - s, kBlack);
    target.Print(Format(std::pow(10.0, p + i), "0E+## "));
  }
  for (int i = 0; i < xDecades; ++i) {
    for (int j = 2; j <= 9; ++j) {
      const float x = static_cast<float>(x0 + lx * Log10(j * std::pow(10.0, i)));
      target.Line(x, y0, x, y0 - 2 - s, kBlack);
      target.Line(x, y0, x, y0 + h - s, layout.minorGridColour);
    }
  }

  // Stress axis in shown units, whole decades; the top decade line is the top edge.
  const double ry = Floor(Log10(sf * layout.stressMax)) + 1;
  double q = Floor(Log10(sf * layout.stressMin));
  if (q == ry) q = ry - 1;
  const float ly = static_cast<float>(h / (ry - q));
  state.stressLogScale = ly;
  state.stressDecadeMin = static_cast<float>(q);
  const int yDecades = static_cast<int>(ry - q);
  for (int i = 0; i <= yDecades; ++i) {
    const float y = y0 + ly * i;
    target.Line(x0, y, x0 - 5.5, y, kBlack);
    target.Line(x0, y, x1, y, layout.majorGridColour);
    const float value = static_cast<float>(std::pow(10.0, q + i));
    const std::string digits = platform::runtime::NumberText(value);
    PrintAt(target, x0 - 15 - static_cast<float>(digits.size()) * (10 - 3 * s), y + 5,
            platform::runtime::PrintNumber(value));
  }
  for (int i = 0; i < yDecades; ++i) {
    for (int j = 2; j <= 9; ++j) {
      const float y = static_cast<float>(y0 + ly * Log10(j * std::pow(10.0, i)));
      target.Line(x0, y, x0 - 3.5, y, kBlack);
      target.Line(x0, y, x1, y, layout.minorGridColour);
    }
  }

  DrawPlotFrame(target, x0, y0, x1, y0 + h);

  // These two place a data value on the log axes. py takes stress in the unit of the data and
  // applies sf itself, so callers must not convert first. With p = -4 and lx = 310, a plastic
  // strain of 0.001 lies 310 units right of x0.
  const auto px = [&](double e) { return static_cast<float>(x0 + lx * (Log10(e) - p)); };
  const auto py = [&](double stress) {
    return static_cast<float>(y0 + ly * (Log10(sf * stress) - q));
  };
  for (int i = 1, n = PointCount(data); i <= n; ++i) {
    // A zero or negative plastic strain has no logarithm, so the point gets no disc here although
    // it may appear in the other charts.
    if (!(data.plasticStrain[i] > 0)) continue;
    target.SetFillColor(data.useCyclic[i] == 1 ? kCyclicIncluded : kCyclicOmitted);
    target.Circle(px(data.plasticStrain[i]), py(data.stress[i]), layout.markerRadius,
                  kCyclicIncluded);
  }

  target.SetFontSize(9 * fs);
  target.SetFontBold(false);
  if (!(data.fittedK > 0 && data.fittedN > 0)) return false;
  // Evaluates K' e^n' in logarithms and shifts the result by k standard deviations of ln stress.
  // For sdCyclic = 0.1 and k = 3 the factor is exp(0.3), about 1.35, and for k = -3 about 0.74, so
  // the bands are parallel to the fit and not symmetric in plain stress.
  const auto fitted = [&](double e, double k) {
    return std::exp(data.fittedN * std::log(e) + std::log(data.fittedK) + k * data.sdCyclic);
  };
  // Two end points are enough because the fit is straight on log-log axes.
  const auto band = [&](double k) {
    target.Line(px(emin), py(fitted(emin, k)), px(emax), py(fitted(emax, k)), kCyclicCurveColour);
  };
  target.SetDrawStyle(DrawStyle::Dash);
  target.SetDrawWidth(layout.curveWidth);
  band(0);
  target.SetDrawStyle(DrawStyle::Dot);
  target.SetDrawWidth(1);
  band(-3);
  band(3);

  const float legendX = layout.legendLeft;
  const float top = y0 + h;
  // The material name is printed only for choice 3. For choice 1 DrawTestDataPageFrame puts it in
  // the table beside the charts.
  if (data.chartChoice == 3) PrintLegendLine(target, legendX, top + 20, kBlack,
                                             "Material:  " + data.baseName);
  PrintLegendLine(target, legendX, top, kCyclicIncluded,
                  "K'  =  " + Format(data.fittedK * sf, "###0.0 ") + units.stressUnit);
  PrintLegendLine(target, legendX, top - 12, kCyclicIncluded,
                  "COV =  " + Format(data.covCyclic, "0.000 ") + "{L}");
  PrintLegendLine(target, legendX, top - 24, kCyclicIncluded,
                  "n'  =  " + Format(data.fittedN, "0.000 "));
  target.SetForeColor(kBlack);
  return true;
}

// Relies on SetChartLayoutValues for its plot area and on DrawTestDataCharts for the bold font and
// solid pen of the captions, since it sets none of these before drawing.
void DrawElasticPlasticStrainLifeChart(DrawTarget& target, const FatigueTestData& data,
                                       TestDataChartLayout& layout, const ChartUnits& units,
                                       TestDataChartState& state) {
  const float fs = layout.fontBase;
  const float x0 = layout.axisLeft;
  const float y0 = layout.axisBottom;
  const float h = layout.axisHeight;
  const float x1 = x0 + layout.axisLength;
  const float s = data.chartChoice > 0 ? 1.0f : 0.0f;
  const float top = y0 + h;

  target.SetForeColor(kBlack);
  PrintAt(target, x0 - 75 + 20 * s, y0 + h - 10, "Strain");
  PrintAt(target, x0 + 300, y0 - 18, "Life, 2N [rev]");
  target.SetFontSize(7 * fs);
  target.SetFontBold(false);

  DrawLifeAxis(target, layout, x0, y0, h, s, state);
  // One strain axis serves both series, with limits from the combined range. Components from
  // 0.00012 to 0.0085 give q = -4 and sTop = -2.
  const double sTop = Floor(Log10(layout.componentMax)) + 1;
  const double q = Floor(Log10(layout.componentMin));
  const float k = static_cast<float>(h / (sTop - q));
  state.elPlDecadeHeight = k;
  state.elPlLowDecade = static_cast<float>(q);
  DrawLogStrainAxis(target, layout, x0, x1, y0, k, static_cast<int>(sTop - q), q,
                    x0 - 50 + 10 * s, 5.5f, 3.5f);
  // Covers the grey decade line that DrawLifeAxis put on the left edge.
  target.Line(x0, y0 + h, x0, y0, kBlack);

  const float l = state.lifeDecadeWidth;
  const double p = state.lifeLowDecade;
  const auto xL = [&](double life) { return static_cast<float>(x0 + l * (Log10(life) - p)); };
  const auto yS = [&](double e) { return static_cast<float>(y0 + k * (Log10(e) - q)); };
  // Height of a band line: the fitted strain times exp(shift).
  const auto yBand = [&](double e, double shift) {
    return static_cast<float>(y0 + k * ((std::log(e) + shift) / std::log(10.0) - q));
  };
  const double nMin = layout.lifeMin;
  const double nMax = layout.lifeMax;
  // Each fit is drawn only with a positive coefficient and a negative exponent. The loops further
  // down depend on that: strain falls as life grows, so a longer start life brings the line under
  // the top and a shorter end life lifts it to the base line.
  const bool elastic = data.fittedSf > 0 && data.fittedB < 0;
  const bool plastic = data.fittedEf > 0 && data.fittedC < 0;
  const auto eE = [&](double n) { return data.fittedSf / data.youngsModulus * std::pow(n, data.fittedB); };
  const auto eP = [&](double n) { return data.fittedEf * std::pow(n, data.fittedC); };

  target.SetFontSize(9 * fs);
  target.SetDrawStyle(DrawStyle::Dash);
  target.SetDrawWidth(layout.curveWidth);
  target.SetFillStyle(FillStyle::Transparent);
  if (elastic) target.Line(xL(nMin), yS(eE(nMin)), xL(nMax), yS(eE(nMax)), Rgb(255, 0, 255));
  if (plastic) {
    // The steep plastic line is cut to the plot by moving its ends along the line. The start life
    // grows by 2 percent a step until it is not above the top. The end life shrinks by a tenth,
    // 1000 to 900 to 810, until it is not below the base line or ShortenLife makes no progress.
    double u = nMin;
    while (yS(eP(u)) > top) u *= 1.02;
    double n = nMax;
    while (yS(eP(n)) < y0 && ShortenLife(n, 0.9)) {}
    target.Line(xL(u), yS(eP(u)), xL(n), yS(eP(n)), Rgb(0, 0, 255));
  }

  target.SetDrawStyle(DrawStyle::Dot);
  target.SetDrawWidth(1);
  const float legendX = layout.legendLeft;
  const float sf = units.stressFactor;
  if (elastic) {
    for (double shift : {-3.0 * data.sdElastic, 3.0 * data.sdElastic}) {
      target.Line(xL(nMin), yBand(eE(nMin), shift), xL(nMax), yBand(eE(nMax), shift),
                  Rgb(255, 0, 255));
    }
    // The elastic entries use the offsets 0 to -24 and the plastic ones -46 to -70, so either
    // block keeps its place when the other fit is missing.
    PrintLegendLine(target, legendX, top, kElasticIncluded,
                    "Sf' =  " + Format(data.fittedSf * sf, "###0.0 ") + units.stressUnit);
    PrintLegendLine(target, legendX, top - 12, kElasticIncluded,
                    "COV =  " + Format(data.covElastic, "0.000 ") + "{L}");
    PrintLegendLine(target, legendX, top - 24, kElasticIncluded,
                    "b  =   " + Format(data.fittedB, "0.000 "));
  }
  if (plastic) {
    const double lower = -3.0 * data.sdPlastic;
    const double upper = 3.0 * data.sdPlastic;
    // Lower band: one combined loop, the start taken from the pass whose end needs no
    // shortening (it may lie above the top when the end needed none).
    double u = nMin;
    double n = nMax;
    float sx, sy, ex, ey;
    // Start and end move at most one step in the same pass. A longer u takes effect only if the
    // end was shortened and another pass follows, so splitting this into two loops like those of
    // the upper band can change the line that is drawn.
    for (;;) {
      sx = xL(u);
      sy = yBand(eP(u), lower);
      if (sy > top) u *= 1.02;
      ex = xL(n);
      ey = yBand(eP(n), lower);
      if (ey < y0 && ShortenLife(n, 0.95)) continue;
      break;
    }
    target.Line(sx, sy, ex, ey, Rgb(0, 0, 255));
    // Upper band: two separate loops.
    u = nMin;
    while (yBand(eP(u), upper) > top) u *= 1.02;
    n = nMax;
    while (yBand(eP(n), upper) < y0 && ShortenLife(n, 0.95)) {}
    target.Line(xL(u), yBand(eP(u), upper), xL(n), yBand(eP(n), upper), Rgb(0, 0, 255));
    if (data.chartChoice > 0) {
      PrintLegendLine(target, legendX, top + 20, kBlack, "Material:  " + data.baseName);
    }
    PrintLegendLine(target, legendX, top - 46, kPlasticIncluded,
                    "ef' =  " + Format(data.fittedEf, "0.000 "));
    PrintLegendLine(target, legendX, top - 58, kPlasticIncluded,
                    "COV =  " + Format(data.covPlastic, "0.000 ") + "{L}");
    PrintLegendLine(target, legendX, top - 70, kPlasticIncluded,
                    "c  =   " + Format(data.fittedC, "0.000 "));
  }

  // The bands leave a dotted pen and a transparent fill. Both are switched back so that the discs
  // get solid outlines and show their fill, which marks a point as included or omitted.
  target.SetDrawStyle(DrawStyle::Solid);
  target.SetFillStyle(FillStyle::Solid);
  for (int i = 1, count = PointCount(data); i <= count; ++i) {
    const float x = xL(data.life[i]);
    target.SetFillColor(data.useElastic[i] == 1 ? kElasticIncluded : kElasticOmitted);
    target.Circle(x, yS(data.elasticStrain[i]), layout.markerRadius, kElasticIncluded);
    // A point without plastic strain has no place on the log axis and keeps only its elastic disc.
    if (data.plasticStrain[i] > 0) {
      target.SetFillColor(data.usePlastic[i] == 1 ? kPlasticIncluded : kPlasticOmitted);
      target.Circle(x, yS(data.plasticStrain[i]), layout.markerRadius, kPlasticIncluded);
    }
  }
}

void DrawTotalStrainLifeChart(DrawTarget& target, const FatigueTestData& data,
                              TestDataChartLayout& layout, const ChartUnits& units,
                              TestDataChartState& state) {
  const float fs = layout.fontBase;
  target.SetDrawStyle(DrawStyle::Solid);
  target.SetForeColor(kBlack);
  target.SetFontSize(8 * fs);
  target.SetFontBold(true);
  // Choice 2 shows the elastic-plastic chart alone. The caller still calls this function, which
  // then ends after setting pen and font.
  if (data.chartChoice == 2) return;
  const bool lowerHalf = data.chartChoice == 0;
  layout.axisBottom = lowerHalf ? -190 : -160;
  layout.axisHeight = lowerHalf ? 145.0f : 285.0f;
  const float x0 = layout.axisLeft;
  const float w = layout.axisBottom;
  const float h = layout.axisHeight;
  const float x1 = x0 + layout.axisLength;
  const float s = lowerHalf ? 0.0f : 1.0f;
  const float top = w + h;

  PrintAt(target, x0 - 75 + 20 * s, w + h - 10, "Strain");
  // 380 is x0 + 300 for an axisLeft of 80, and the label column 30 + 10 * s below is likewise x0 -
  // 50 + 10 * s. Both must be changed along with axisLeft.
  PrintAt(target, 380, w - 18, "Life, 2N [rev]");
  target.SetFontSize(7 * fs);
  target.SetFontBold(false);

  DrawLifeAxis(target, layout, x0, w, h, s, state);
  const double ry = Floor(Log10(layout.strainMax)) + 1;
  const double py = Floor(Log10(layout.strainMin));
  const float k = static_cast<float>(h / (ry - py));
  state.totalDecadeHeight = k;
  state.totalLowDecade = static_cast<float>(py);
  DrawLogStrainAxis(target, layout, x0, x1, w, k, static_cast<int>(ry - py), py, 30 + 10 * s,
                    5.5f, 3.5f);
  target.Line(x0, w + h, x0, w, kBlack);

  const float l = state.lifeDecadeWidth;
  const double p = state.lifeLowDecade;
  const auto xL = [&](double life) { return static_cast<float>(x0 + l * (Log10(life) - p)); };
  const auto yS = [&](double e) { return static_cast<float>(w + k * (Log10(e) - py)); };
  const double elasticPart = data.fittedSf / data.youngsModulus;
  // The total curve is a sum of the elastic and plastic terms, so both fits must be usable; one
  // alone gives no curve here.
  const bool valid = data.fittedSf > 0 && data.fittedB < 0 && data.fittedEf > 0 &&
                     data.fittedC < 0;
  const int n = PointCount(data);

  // One traced curve: eps(N) = Sf'/E N^b e^se + ef' N^c e^sp, from the first life at which it is
  // not above the top, in n - 1 segments even in log life, the end life shortened while a
  // segment end would fall below the base line.
  struct Trace {
    // The shifts are in natural-log units and move each term separately; zero for both gives the
    // mean curve. start and end are lives, and the previous point is in drawing units.
    double shiftElastic = 0, shiftPlastic = 0;
    double start = 0, end = 0;
    float prevX = 0, prevY = 0;
  };
  // The sum of two power laws is curved on log-log axes, which is why this chart needs traced
  // segments where the elastic-plastic chart draws single lines.
  const auto strainAt = [&](const Trace& t, double life) {
    return elasticPart * std::pow(life, data.fittedB) * std::exp(t.shiftElastic) +
           data.fittedEf * std::pow(life, data.fittedC) * std::exp(t.shiftPlastic);
  };
  const auto begin = [&](Trace& t) {
    t.start = layout.lifeMin;
    while (yS(strainAt(t, t.start)) > top) t.start *= 1.02;
    // Must run before the first segment: it sets the life range and puts the previous point on the
    // start, so step 0 draws a segment of no length.
    t.end = layout.lifeMax;
    t.prevX = xL(t.start);
    t.prevY = yS(strainAt(t, t.start));
  };
  const auto segment = [&](Trace& t, int step) {
    double life = 0;
    for (;;) {
      // The spacing is worked out again after each shortening, and the shorter end stays in t for
      // later steps. Seven points with lives from 10^3 to 10^6 give d = 0.5, so step 3 lies at
      // 10^4.5. A single point gives d = 0, which avoids dividing by zero.
      const double d = n > 1 ? (Log10(t.end) - Log10(t.start)) / (n - 1) : 0.0;
      life = std::pow(10.0, Log10(t.start) + step * d);
      if (yS(strainAt(t, life)) < w && ShortenLife(t.end, 0.95)) continue;
      break;
    }
    const float x = xL(life);
    const float y = yS(strainAt(t, life));
    target.Line(t.prevX, t.prevY, x, y, kCyclicCurveColour);
    t.prevX = x;
    t.prevY = y;
  };

  Trace mean;
  if (valid) begin(mean);
  // Curve and discs advance together: pass i draws segment i - 1 and then disc i. The step count
  // comes from the number of points, but the segment ends are evenly spaced and do not lie at the
  // lives of the points. Pen style and width are set again in each pass because the discs use
  // width 1.
  for (int i = 1; i <= n; ++i) {
    if (valid) {
      target.SetDrawStyle(DrawStyle::Solid);
      target.SetDrawWidth(layout.curveWidth);
      segment(mean, i - 1);
    }
    target.SetDrawWidth(1);
    target.SetFillStyle(FillStyle::Solid);
    const bool e = data.useElastic[i] == 1;
    const bool pl = data.usePlastic[i] == 1;
    // The fill shows which fits use the point: blue for both, pale blue for the plastic fit only,
    // pale pink for the elastic fit only and pale green for neither.
    target.SetFillColor(e && pl ? Rgb(0, 0, 255)
                        : pl    ? Rgb(192, 192, 255)
                        : e     ? Rgb(255, 192, 255)
                                : Rgb(192, 255, 255));
    target.Circle(xL(data.life[i]), yS(data.strain[i]), layout.markerRadius, Rgb(0, 0, 255));
  }
  if (!valid) return;

  target.SetDrawStyle(DrawStyle::Dot);
  target.SetDrawWidth(1);
  // Both terms are shifted the same way, giving one band three standard deviations below the mean
  // curve and one three above. Each band gets its own Trace, since begin and segment change the
  // life range.
  for (double sign : {-3.0, 3.0}) {
    Trace band;
    band.shiftElastic = sign * data.sdElastic;
    band.shiftPlastic = sign * data.sdPlastic;
    begin(band);
    for (int step = 0; step < n; ++step) segment(band, step);
  }

  // With choice 0 the elastic-plastic chart above already lists these parameters.
  if (data.chartChoice == 0) return;
  const float legendX = layout.legendLeft;
  const float sf = units.stressFactor;
  target.SetFontSize(9 * fs);
  target.SetFontBold(false);
  PrintLegendLine(target, legendX, top + 20, kBlack, "Material:  " + data.baseName);
  PrintLegendLine(target, legendX, top, kElasticIncluded,
                  "Sf' =  " + Format(data.fittedSf * sf, "###0.0 ") + units.stressUnit);
  PrintLegendLine(target, legendX, top - 12, kElasticIncluded,
                  "COV =  " + Format(data.covElastic, "0.000 ") + "{L}");
  PrintLegendLine(target, legendX, top - 24, kElasticIncluded,
                  "b  =   " + Format(data.fittedB, "0.000 "));
  PrintLegendLine(target, legendX, top - 46, kPlasticIncluded,
                  "ef' =  " + Format(data.fittedEf, "0.000 "));
  PrintLegendLine(target, legendX, top - 58, kPlasticIncluded,
                  "COV =  " + Format(data.covPlastic, "0.000 ") + "{L}");
  PrintLegendLine(target, legendX, top - 70, kPlasticIncluded,
                  "c  =   " + Format(data.fittedC, "0.000 "));
  target.SetForeColor(kBlack);
}

ChartPieces ChooseChartPieces(std::int16_t chartChoice, bool fatigueTicked, bool cyclicTicked) {
  // With choice 1 either tick selects the cyclic charts. With choices 2 and 3 the fatigue tick
  // wins when both are set, and the cyclic charts need the cyclic tick alone. With nothing ticked,
  // choices 1 and 3 fall back to the fatigue pair.
  switch (chartChoice) {
    case 1:
      return fatigueTicked || cyclicTicked ? ChartPieces::kCyclicPair : ChartPieces::kFatiguePair;
    case 2:
      return !fatigueTicked && cyclicTicked ? ChartPieces::kCyclicZoom
                                            : ChartPieces::kElasticPlasticAlone;
    case 3:
      if (fatigueTicked) return ChartPieces::kTotalAlone;
      return cyclicTicked ? ChartPieces::kStressPlasticAlone : ChartPieces::kFatiguePair;
    default:
      return ChartPieces::kFatiguePair;
  }
}

bool DrawTestDataCharts(DrawTarget& target, const FatigueTestData& data,
                        TestDataChartLayout& layout, const ChartUnits& units,
                        TestDataChartState& state, const ChartBox& box, bool fatigueTicked,
                        bool cyclicTicked) {
  // An empty data set returns before the target, layout or state is touched.
  if (PointCount(data) == 0) return false;
  // The second argument is the top edge, so y grows upwards in chart units. Every later coordinate
  // depends on this scale, including the outer frame drawn next.
  target.Scale(box.left, box.bottom + box.height, box.left + box.width, box.bottom);
  target.SetFillStyle(box.fillFrame ? FillStyle::Solid : FillStyle::Transparent);
  if (box.fillFrame) target.SetFillColor(platform::draw::kWhite);
  target.Line(box.frameLeft, -230, box.frameLeft + 990, 180, layout.frameColour, LineKind::Box);
  ScanTestDataRanges(layout, data);
  layout.textColour = kBlack;
  target.SetForeColor(kBlack);
  target.SetFontName("Microsoft Sans Serif");
  target.SetFontSize(8 * layout.fontBase);
  target.SetFontBold(true);
  target.SetDrawStyle(DrawStyle::Solid);
  target.SetDrawWidth(1);
  SetChartLayoutValues(layout, data);
  switch (ChooseChartPieces(data.chartChoice, fatigueTicked, cyclicTicked)) {
    case ChartPieces::kFatiguePair:
    case ChartPieces::kElasticPlasticAlone:
      // One call sequence serves both cases. The elastic-plastic chart stands alone only for
      // choice 2, and there DrawTotalStrainLifeChart returns before drawing anything.
      DrawElasticPlasticStrainLifeChart(target, data, layout, units, state);
      DrawTotalStrainLifeChart(target, data, layout, units, state);
      return false;
    case ChartPieces::kTotalAlone:
      DrawTotalStrainLifeChart(target, data, layout, units, state);
      return false;
    case ChartPieces::kCyclicPair:
    case ChartPieces::kCyclicZoom:
      // The zoom works the same way: it occurs only for choice 2, where the second function
      // returns false without drawing. The result is therefore false for the zoom even when the
      // cyclic fit was drawn.
      DrawCyclicStressStrainChart(target, data, layout, units, state);
      return DrawStressPlasticStrainChart(target, data, layout, units, state);
    case ChartPieces::kStressPlasticAlone:
      return DrawStressPlasticStrainChart(target, data, layout, units, state);
  }
  return false;
}

TestDataPageGeometry PageGeometryFor(const DrawTarget& target, std::int16_t chartChoice,
                                     float fontFactor) {
  TestDataPageGeometry g;
  const float w = static_cast<float>(target.SurfaceWidthTwips());
  const float h = static_cast<float>(target.SurfaceHeightTwips());
  // Choices 0 and 1 share the page with the data table, so their chart frame is narrower and the
  // chart scale wider than in the zoomed choices.
  const bool overview = chartChoice == 0 || chartChoice == 1;
  g.box.fillFrame = false;
  g.box.frameLeft = -25;
  if (target.Kind() == platform::draw::TargetKind::PrinterPage) {
    const float r = h / w;
    float fh, fw, tw;
    // On a wide page the frame height is fixed first and the width follows from it; on a tall page
    // below it is the other way round. Between the two, both come straight from the page size: an
    // overview on 15000 by 10600 twips has a ratio of about 0.707 and gets fw = 8700, fh = 8056
    // and tw = 3600.
    if (r < 0.70f) {
      fh = 0.76f * h;
      fw = overview ? fh / 0.71f / 1.226f : fh / 0.71f;
      tw = 0.29f * fw;
      g.box.left = overview ? -330 : -270;
      g.box.width = overview ? 2050 : 1450;
      g.box.bottom = -305;
      g.box.height = 610;
    } else if (r <= 0.72f) {
      fh = 0.76f * h;
      fw = overview ? 0.58f * w : 0.82f * w;
      tw = 0.24f * w;
      g.box.left = overview ? -295 : -245;
      g.box.width = overview ? 1950 : 1400;
      g.box.bottom = -325;
      g.box.height = 630;
    } else {
      fw = overview ? 0.58f * w : 0.8f * w;
      fh = fw * 0.71f * 1.226f;
      tw = 0.22f * w;
      g.box.left = overview ? -290 : -250;
      g.box.width = overview ? 1950 : 1410;
      g.box.bottom = -340;
      g.box.height = 650;
    }
    g.fh = fh;
    g.fw = fw;
    g.tw = tw;
    g.mx = 0.1f * w;
    g.my = 0.1f * h;
    g.tx = 1.016f * fw;
    g.fontBase = 1.0f;
    g.curveWidth = 4;
  } else {
    g.fh = 0.975f * h;
    // On screen an overview gives 0.72 of the width to the charts. The table starts at 1.02 times
    // that, about 0.734, and with its 0.25 ends at about 0.984 of the width.
    g.fw = overview ? 0.72f * w : w;
    g.tw = 0.25f * w;
    g.mx = 0.001f * w;
    g.my = 0.005f * h;
    g.tx = 1.02f * static_cast<float>(g.fw);
    g.fontBase = fontFactor;
    g.curveWidth = 2;
    g.box.left = overview ? -120 : -100;
    g.box.width = overview ? 1620 : 1140;
    g.box.bottom = -270;
    g.box.height = 505;
  }
  return g;
}

void DrawTestDataPageFrame(DrawTarget& target, const FatigueTestData& data,
                           const TestDataPageGeometry& g, const ChartUnits& units,
                           const std::string& caption) {
  const double w = target.SurfaceWidthTwips();
  const double h = target.SurfaceHeightTwips();
  // Works in twips with the origin at the lower left corner of the chart frame and y upwards. This
  // replaces any scale set earlier, so chart coordinates no longer apply after this call until
  // DrawTestDataCharts sets its own scale.
  target.Scale(-g.mx, h - g.my, w - g.mx, -g.my);
  const float fb = g.fontBase;
  target.Line(0, 0, g.fw, g.fh, kBlack, LineKind::Box);
  target.SetFontSize(12 * fb);
  target.SetFontBold(true);
  target.SetFontItalic(true);
  target.SetForeColor(kBlack);
  target.MoveTo(200 * fb, g.fh + 150);
  // The first print only measures: false keeps the position at the end of the text, and CurrentX
  // then gives its right end. The white line opens a gap of that width in the frame's top edge,
  // and the caption is printed again over the gap.
  target.Print(caption, false);
  const double u = target.CurrentX();
  target.Line(150 * fb, g.fh, u + 50, g.fh, platform::draw::kWhite);
  PrintAt(target, 200 * fb, g.fh + 150, caption);
  target.SetFontName("Microsoft Sans Serif");
  if (data.chartChoice == 0 || data.chartChoice == 1) {
    const double tx = g.tx, tw = g.tw, fh = g.fh;
    const float sf = units.stressFactor;
    target.Line(tx, 0, tx + tw, fh, kBlack, LineKind::Box);
    target.SetFontSize(9 * fb);
    target.SetFontBold(false);
    target.SetFontItalic(false);
    target.Line(tx, 0.89 * fh, tx + tw, 0.89 * fh, kBlack);
    PrintAt(target, tx + 300, 0.94 * fh, "Material:  " + data.baseName);
    PrintAt(target, tx + 300, 0.87 * fh,
            "No of Points: " + platform::runtime::PrintNumber(data.count));
    PrintAt(target, tx + 300, 0.83 * fh,
            "Yung's Modulus = " + Format(data.youngsModulus * sf, "######0 ") + units.stressUnit);
    PrintAt(target, tx + 300, 0.79 * fh,
            "Yield Strength = " + Format(data.yieldStrength * sf, "###0 ") + units.stressUnit);
    target.SetFontSize(8 * fb);
    const double head = 0.726 * fh;
    PrintAt(target, tx + 300, head, "No");
    PrintAt(target, tx + 0.22 * tw, head, "EpsT");
    PrintAt(target, tx + 0.42 * tw, head, "Sig " + units.stressLabel);
    PrintAt(target, tx + 0.75 * tw, head, "2N [rev]");
    target.Line(tx + 300, head - 350, tx + tw - 250, head - 350, kBlack);
    const int n = PointCount(data);
    int first = 1, last = n;
    // The table has room for 21 rows, so longer data sets show a window that starts at
    // firstShownRow, which must be at least 1. Near the end the window is held back to stay full:
    // 30 points with a first row of 15 show rows 10 to 30.
    if (n >= 21) {
      first = n - data.firstShownRow >= 20 ? data.firstShownRow : n - 20;
      last = first + 20;
    }
    int k = 0;
    for (int i = first; i <= last; ++i) {
      ++k;
      // k counts the printed rows and not the points, so the window always starts directly under
      // the heading.
      const double y = 0.71 * fh - 260 * k;
      target.MoveTo(tx + 300, y);
      target.Print(platform::runtime::PrintNumber(i), false);
      target.MoveTo(tx + 0.22 * tw, y);
      target.Print(Format(data.strain[i], "0.0####"), false);
      target.MoveTo(tx + 0.48 * tw, y);
      target.Print(Format(data.stress[i] * sf, "###0.0#"), false);
      target.MoveTo(tx + 0.72 * tw, y);
      // The last cell leaves out the false of the other cells, so the position moves to the next
      // line. The closing rule below takes its height from there and so follows the number of
      // rows.
      target.Print(Format(data.life[i], "0.000E+##"));
    }
    target.SetCurrentY(target.CurrentY() - 50);
    const double rule = target.CurrentY() - 50;
    target.Line(tx + 300, rule, tx + tw - 250, rule, kBlack);
  }
  // Without the table, as with choices 2 and 3, the italic of the caption is still on at this
  // point.
  target.SetFontItalic(false);
}

IncludeSeries SeriesOfColour(std::int64_t colour) {
  // The included and omitted shades of a series both lead to it, so a click works in either
  // direction.
  if (colour == kElasticIncluded || colour == kElasticOmitted) return IncludeSeries::kElastic;
  if (colour == kPlasticIncluded || colour == kPlasticOmitted) return IncludeSeries::kPlastic;
  if (colour == kCyclicIncluded || colour == kCyclicOmitted) return IncludeSeries::kCyclic;
  return IncludeSeries::kNone;
}

// Returns false, with nothing changed, when no valid point is under the pointer. True means that a
// point was hit and the data were refitted, not that a flag changed: a colour of no series or a
// refused removal also ends in a refit.
bool ToggleIncludeFlagAtClick(FatigueTestData& data, int hoveredPoint, std::int64_t colour) {
  const int n = PointCount(data);
  if (hoveredPoint <= 0 || hoveredPoint > n) return false;
  FatigueTestData::PerPoint<std::int16_t>* flags = nullptr;
  switch (SeriesOfColour(colour)) {
    case IncludeSeries::kElastic: flags = &data.useElastic; break;
    case IncludeSeries::kPlastic: flags = &data.usePlastic; break;
    case IncludeSeries::kCyclic: flags = &data.useCyclic; break;
    case IncludeSeries::kNone: break;
  }
  if (flags) {
    // Counted before the change, so more than 2 here means that at least two remain after a
    // removal: three included points can lose one, two cannot. Only the flag values 0 and 1 are
    // switched.
    int included = 0;
    for (int i = 1; i <= n; ++i) included += (*flags)[i] == 1 ? 1 : 0;
    std::int16_t& flag = (*flags)[hoveredPoint];
    // Every fit keeps at least two points.
    if (flag == 0) {
      flag = 1;
    } else if (flag == 1 && included > 2) {
      flag = 0;
    }
  }
  data.changed = 1;
  FitTestData(data);
  return true;
}

bool RefitGivesBrowseState(const FatigueTestData& data) {
  // Looks at the three strength and ductility coefficients only. The chart functions also test the
  // signs of the exponents before they draw a fit.
  return data.fittedSf > 0 && data.fittedEf > 0 && data.fittedK > 0;
}

}  // namespace tiven::testdata
