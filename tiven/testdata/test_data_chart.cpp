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

int WholeCount(float value) { return static_cast<int>(platform::runtime::RoundHalfEven(value)); }

// Draws the stress-strain curve eps(S) = S/E + (S/K)^(1/n) as a polyline from the chart origin,
// in steps of 2 shown units of stress, up to T + 10; a segment is drawn only while its end lies
// left of the right edge.
void DrawCyclicCurve(DrawTarget& target, const FatigueTestData& data, float k, float sf,
                     float x0, float y0, float x1, float fx, float fy, float top) {
  float prevX = x0;
  float prevY = y0;
  const int last = WholeCount(top + 10);
  for (int s = 1; s <= last; s += 2) {
    const float stress = static_cast<float>(s);
    const float strain = stress / (sf * data.youngsModulus) +
                         std::pow(stress / (sf * k), 1.0f / data.fittedN);
    const float x = x0 + fx * 10000 * strain;
    const float y = y0 + fy * stress;
    if (x < x1) target.Line(prevX, prevY, x, y, kCyclicCurveColour);
    prevX = x;
    prevY = y;
  }
}

}  // namespace

void SetChartLayoutValues(TestDataChartLayout& layout, const FatigueTestData& data) {
  const bool zoom = data.chartChoice == 2 || data.chartChoice == 3;
  layout.markerRadius = zoom ? 6 : 5;
  layout.axisBottom = zoom ? -160 : 0;
  layout.axisHeight = zoom ? 285.0f : 145.0f;
  layout.axisLeft = 80;
  layout.legendLeft = 750;
  layout.axisLength = static_cast<std::int16_t>(layout.legendLeft - layout.axisLeft - 50);
}

void ScanTestDataRanges(TestDataChartLayout& layout, const FatigueTestData& data) {
  const int n = PointCount(data);
  for (int i = 1; i <= n; ++i) {
    if (data.life[i] > layout.lifeMax) layout.lifeMax = data.life[i];
    if (data.life[i] < layout.lifeMin) layout.lifeMin = data.life[i];
    if (data.strain[i] > layout.strainMax) layout.strainMax = data.strain[i];
    if (data.strain[i] < layout.strainMin) layout.strainMin = data.strain[i];
    if (data.elasticStrain[i] > layout.elasticMax) layout.elasticMax = data.elasticStrain[i];
    if (data.elasticStrain[i] < layout.elasticMin) layout.elasticMin = data.elasticStrain[i];
    if (data.plasticStrain[i] > layout.plasticMax) layout.plasticMax = data.plasticStrain[i];
    if (data.plasticStrain[i] >= 0 && data.plasticStrain[i] < layout.plasticMin) {
      layout.plasticMin = data.plasticStrain[i];
    }
    if (data.stress[i] > layout.stressMax) layout.stressMax = data.stress[i];
    if (data.stress[i] < layout.stressMin) layout.stressMin = data.stress[i];
  }
  layout.componentMin = layout.elasticMin < layout.plasticMin ? layout.elasticMin
                                                              : layout.plasticMin;
  layout.componentMax = layout.elasticMax > layout.plasticMax ? layout.elasticMax
                                                              : layout.plasticMax;
}

void DrawCyclicStressStrainChart(DrawTarget& target, const FatigueTestData& data,
                                 TestDataChartLayout& layout, const ChartUnits& units,
                                 TestDataChartState& state) {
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
  m = a / u;
  if (m < 1) m = 1;
  const float fx = width / (m * u);
  state.curveStrainScale = fx;
  const float x1 = x0 + m * u * fx;
  int d = m < 2.5f ? 2 : 5;
  for (int i = 1, last = WholeCount(10 * m); i <= last; ++i) {
    const float x = x0 + i * fx * u / 10;
    target.Line(x, y0, x, y0 - 2 - s, kBlack);
    target.Line(x, y0, x, y0 + h - s, layout.minorGridColour);
  }
  for (int i = 0, last = static_cast<int>(platform::runtime::Int(m)); i <= last; ++i) {
    const float x = x0 + i * fx * u;
    target.Line(x, y0, x, y0 - 3.5 - s, kBlack);
    target.Line(x, y0, x, y0 + h - s, layout.majorGridColour);
    PrintAt(target, x, y0 - 5, Format(i * u / 10000, "0E+0"));
  }

  // Stress axis, in shown units, its top the largest stress rounded up to the next tenth of
  // the scale unit.
  const float b = layout.stressMax * sf;
  float su = 1;
  float sm = 1;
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
    sm = static_cast<float>(platform::runtime::Int(10 * b / su) + 1) / 10;
    d = sm < 1 ? 2 : 1;
  }
  const float top = sm * su;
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
    const std::string digits = platform::runtime::NumberText(v);
    PrintAt(target, x0 - 15 - static_cast<float>(digits.size()) * (10 - 3 * s), y + 5,
            platform::runtime::PrintNumber(v));
  }

  // Frame; closed shapes are filled from here on.
  target.Line(x0, y0 + h, x1, y0, kBlack, LineKind::Box);
  target.SetFillStyle(FillStyle::Solid);

  // Test points: dark discs for the points of the K', n' fit, light ones for omitted points.
  for (int i = 1, n = PointCount(data); i <= n; ++i) {
    if (!(data.strain[i] > 0)) continue;
    target.SetFillColor(data.useCyclic[i] == 1 ? kCyclicIncluded : kCyclicOmitted);
    target.Circle(x0 + fx * 10000 * data.strain[i], y0 + fy * sf * data.stress[i],
                  layout.markerRadius, kCyclicIncluded);
  }

  if (!(data.fittedK > 0 && data.fittedN > 0)) return;
  target.SetDrawWidth(layout.curveWidth);
  DrawCyclicCurve(target, data, data.fittedK, sf, x0, y0, x1, fx, fy, top);
  target.SetDrawStyle(DrawStyle::Dot);
  target.SetDrawWidth(1);
  DrawCyclicCurve(target, data, data.fittedK * (1 + 3 * data.covCyclic), sf, x0, y0, x1, fx,
                  fy, top);
  // With a COV of 1/3 or more the lower band has no positive K': it is left out.
  const float lowerFactor = 1 - 3 * data.covCyclic;
  if (lowerFactor > 0) {
    DrawCyclicCurve(target, data, data.fittedK * lowerFactor, sf, x0, y0, x1, fx, fy, top);
  }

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

IncludeSeries SeriesOfColour(std::int64_t colour) {
  if (colour == kElasticIncluded || colour == kElasticOmitted) return IncludeSeries::kElastic;
  if (colour == kPlasticIncluded || colour == kPlasticOmitted) return IncludeSeries::kPlastic;
  if (colour == kCyclicIncluded || colour == kCyclicOmitted) return IncludeSeries::kCyclic;
  return IncludeSeries::kNone;
}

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
  return data.fittedSf > 0 && data.fittedEf > 0 && data.fittedK > 0;
}

}  // namespace tiven::testdata
