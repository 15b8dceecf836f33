/*
 * Draws binned simulation results as two stacked diagrams: bars with a fitted density above,
 * reliability steps with a fitted curve below. DrawDistributionView runs the pass, with axes,
 * captions and ticks first, then bars and curves, on a plot 540 units wide starting at x = 80.
 * Bars and steps divide stored results by the histogram maximum, the curves cover the same width
 * as z from 0 to 1, and the display factor reaches the ticks alone. The pieces share the target's
 * pen position, fill and line style, so call order matters. DrawReadoutMarker is separate and uses
 * the lower diagram's scale.
 */
#include "kavro/simulation/plots/result_diagram.h"

#include <cmath>
#include <string>

#include "kavro/geometry/arrows.h"
#include "kavro/simulation/mcs_distributions.h"
#include "platform/runtime/format.h"

namespace kavro::simulation::plots {

using platform::draw::DrawTarget;
using platform::draw::kBlack;
using platform::draw::LineKind;

namespace {

double AxisY(ResultDiagram diagram) {
  return diagram == ResultDiagram::Upper ? kUpperAxisY : kLowerAxisY;
}
double MinorLength(ResultDiagram diagram) { return diagram == ResultDiagram::Upper ? 2.5 : 2.0; }
constexpr double kMajorLength = 3.5;

// A tick hanging down from the axis; the label is printed where it ends.
void Tick(DrawTarget& t, double x, double y, double length) {
  t.Line(x, y, x, y - length, kBlack);
}

}  // namespace

void DrawLifeTicks(DrawTarget& t, ResultDiagram diagram, double shownMax) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // maxima, before the logarithm.
  if (!(shownMax > 0)) return;
  const double y = AxisY(diagram);
  const double l = std::log10(shownMax);
  const double e = std::floor(l);
  const double m = std::pow(10.0, l - e);
  // A maximum of 25000 gives e = 4, m = 2.5 and d = 216: majors at x = 80, 296 and 512, labelled
  // 0, 1 and then 2 times 10^4 in exponent form, which tells the reader the power for the whole
  // axis.
  const double d = 540.0 / m;
  const int majors = static_cast<int>(std::floor(m));
  for (int i = 0; i <= majors; ++i) {
    Tick(t, 80 + d * i, y, kMajorLength);
    if (i < majors) {
      t.Print(std::to_string(i), false);
    } else {
      t.Print(platform::runtime::Format(i * std::pow(10.0, e),
                                        diagram == ResultDiagram::Upper ? "0.0#E+## " : "0.0E+##"),
              false);
    }
  }
  const int k = majors >= 5 ? 5 : 10;
  for (int j = 1; j <= m * k; ++j) Tick(t, 80 + d / k * j, y, MinorLength(diagram));
}

CrackTickScale ComputeCrackTickScale(double shownMax) {
  CrackTickScale c;
  if (!(shownMax > 0)) return c;
  // Ends because a division by 5 needs p > 50 and one by 2 needs p > 10, so neither can drop p
  // below 5 again. For 30, p runs 300, 60, 12, 6 and leaves s = 0.2, u = 1; for 0.3 it runs 3, 30,
  // 15, 7.5 and leaves s = 25, u = 10.
  for (;;) {
    c.p = shownMax * c.s;
    if (c.p < 5) {
      c.s *= 10;
      c.u *= 10;
    } else if (c.p > 50) {
      c.s /= 5;
    } else if (c.p > 10) {
      c.s /= 2;
    } else {
      return c;
    }
  }
}

void DrawCrackTicks(DrawTarget& t, ResultDiagram diagram, double shownMax) {
  if (!(shownMax > 0)) return;
  const double y = AxisY(diagram);
  const CrackTickScale c = ComputeCrackTickScale(shownMax);
  // Since p = shownMax * s, this equals 540 / (shownMax * u). The u cancels again in the major
  // tick positions, which lie 540 / p apart. For a maximum of 30, d is 18, so minors fall at every
  // unit and majors at every 5.
  const double d = 540 * c.s / (c.p * c.u);
  if (c.s < 1 && c.u == 1) {
    const int minors = static_cast<int>(std::floor(c.p * c.u / c.s));
    for (int i = 0; i <= minors; ++i) Tick(t, 80 + d * i, y, MinorLength(diagram));
  }
  const double logS = std::log10(c.s);
  // The tolerance absorbs rounding in log10. For s = 10 the labels become plain 0, 1, 2 while the
  // ticks stand at tenths; for s = 0.2 they are the true values 0, 5, 10.
  const double g = std::abs(logS - std::round(logS)) < 1e-9 ? 1 / c.s : 1.0;
  // The small allowance keeps the tick at the right end when rounding leaves p just under a whole
  // number.
  const int majors = static_cast<int>(std::floor(c.p + 0.001));
  const int labelled = static_cast<int>(std::floor(c.p));
  for (int j = 0; j <= majors; ++j) {
    Tick(t, 80 + j * c.u * d / c.s, y, kMajorLength);
    if (j < labelled) {
      t.Print(platform::runtime::Format(j * c.u / g / c.s, "0.0"), false);
    } else {
      t.Print(platform::runtime::Format(std::floor(shownMax * c.s) / c.s, "0.0E+##"), false);
    }
  }
}

namespace {
// Divides by the histogram maximum, so callers must first make sure it is positive.
double XOf(const BinnedResults& b, double v) { return 80 + 540 * v / b.histogramMax; }
}  // namespace

void DrawHistogramBars(DrawTarget& t, const BinnedResults& b, platform::draw::Color barFill) {
  if (!(b.histogramMax > 0) || !(b.largestBinCount > 0)) return;
  t.SetFillStyle(platform::draw::FillStyle::Solid);
  t.SetFillColor(barFill);
  for (int i = 1; i <= b.binCount; ++i) {
    const double right = XOf(b, b.upperEdges[i]);
    const double left = XOf(b, b.upperEdges[i] - b.binWidth);
    const double top = kUpperAxisY + 110.0 * b.counts[i] / b.largestBinCount;
    t.Line(right, kUpperAxisY, left, top, kBarOutline, LineKind::Box);
    if (left > 80) t.Line(left, top, left, kUpperAxisY, kBarOutline);
  }
}

void DrawReliabilitySteps(DrawTarget& t, const BinnedResults& b, platform::draw::Color barFill) {
  if (!(b.histogramMax > 0) || b.sampleCount <= 0 || b.binCount < 1) return;
  t.SetFillStyle(platform::draw::FillStyle::Solid);
  t.SetFillColor(barFill);
  // Starts with the top bin plus the samples that are neither binned nor immediate failures. With
  // N = 1000, 900 binned, 20 immediate failures and 30 in bin 1, c is 110 and the first step is
  // 12.1 units high.
  double c = b.counts[1] + (b.sampleCount - b.binnedCount - b.nonPositiveCount);
  for (int i = 1; i <= b.binCount; ++i) {
    const double right = XOf(b, b.upperEdges[i]);
    // The last bin is stretched to the axis whatever its own lower edge, so the steps leave no gap
    // at x = 80.
    const double left = i == b.binCount ? 80.0 : XOf(b, b.upperEdges[i] - b.binWidth);
    t.Line(right, kLowerAxisY, left, kLowerAxisY + 110.0 * c / b.sampleCount, kBarOutline,
           LineKind::Box);
    // The test keeps the read within counts, whose last valid index is binCount.
    if (i < b.binCount) c += b.counts[i + 1];
  }
}

namespace {
double FitDensity(const FitCurveInputs& fit, double z) {
  return DistributionPdf(fit.fitType, fit.a, fit.b, static_cast<float>(z));
}
bool HasFit(const FitCurveInputs& fit) { return fit.fitType == 2 || fit.fitType == 3; }
}  // namespace

double FittedDensityArea(const FitCurveInputs& fit) {
  double area = 0;
  double previous = 0;  // the density at 0
  for (int i = 1; i <= 10000; ++i) {
    const double d = FitDensity(fit, i * 0.0001);
    area += (d + previous) * 0.0001 / 2;
    previous = d;
  }
  // A raw area of 0.5 or less becomes 0 here under the default rounding mode, which makes
  // DrawFittedDensity leave its curve out.
  return std::nearbyint(area);
}

bool DrawFittedDensity(DrawTarget& t, const FitCurveInputs& fit) {
  if (!HasFit(fit)) return false;
  // Indices are 1-based, so 0 stays free to mean that no result reaches the left tail; the
  // ascending order makes the first hit sufficient.
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= fit.resultCount; ++i) {
    if (fit.sortedResults[i] >= fit.leftTail) {
      k = i;
      break;
    }
  }
  const double nt = fit.binWidth > 0 ? std::floor(fit.leftTail / fit.binWidth) : 0.0;
  const double area = FittedDensityArea(fit);
  // Has to come before the scale, which divides by k, nt, the fullest bin's count and the area.
  if (k == 0 || nt <= 0 || area == 0 || !(fit.largestBinCount > 0)) return false;
  // The fullest bin's share of results times the number of bin widths estimates its density over
  // z. With a count of 100, k = 1000, nt = 20 and area 1 that is 2, so the scale is 60 and a
  // density of 2 is drawn 120 units high.
  const double scale = 120.0 / ((fit.largestBinCount / k) * nt) / area;
  t.MoveTo(80, kUpperAxisY);
  for (int i = 1; i <= 9990; ++i) {
    const double z = i * 0.0001;
    t.LineTo(80 + 540 * z, kUpperAxisY + FitDensity(fit, z) * scale, kFitBlue);
  }
  return true;
}

void DrawFittedReliability(DrawTarget& t, const FitCurveInputs& fit) {
  if (!HasFit(fit)) return;
  t.MoveTo(80, kLowerAxisY + 110.0 * (1 - fit.zeroFraction));
  double f = 0, previous = 0;
  for (int i = 1; i <= 999; ++i) {
    const double z = i * 0.001;
    const double d = FitDensity(fit, z);
    // Running trapezoid sum, with the density at 0 taken as 0. With a zero fraction of 0.02 and a
    // binned fraction of 0.9, f = 0.5 gives a reliability of 0.53, or 58.3 units of height.
    f += (d + previous) * 0.001 / 2;
    previous = d;
    t.LineTo(80 + 540 * z, kLowerAxisY + 110.0 * (1 - fit.zeroFraction - fit.binnedFraction * f),
             kFitBlue);
  }
}

void DrawReadoutMarker(DrawTarget& t, double reliability, double targetValue,
                       double referenceMax) {
  if (!(referenceMax > 0)) return;
  // Both values must be in the same unit, as only their ratio places the marker.
  const double r = targetValue / referenceMax;
  if (!(r < 1)) return;
  // The dash style stays set on return, so a caller that goes on drawing solid lines must reset
  // it.
  t.SetDrawStyle(platform::draw::DrawStyle::Dash);
  const double y = kLowerAxisY + 110.0 * reliability;
  t.Line(80, y, 80 + 540 * r, y, kFitBlue);
  t.LineTo(80 + 540 * r, kLowerAxisY, kFitBlue);
}

namespace {
void PrintAt(DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}
}  // namespace

void DrawDistributionView(DrawTarget& t, const DistributionView& view, const BinnedResults& bins,
                          const FitCurveInputs& fit) {
  t.SetDrawWidth(1);
  t.SetFontSize(8 * view.fontFactor);
  t.SetDrawStyle(platform::draw::DrawStyle::Solid);
  const std::string xCaption = view.lifeResults
                                   ? "Life " + view.bracketText
                                   : "Crack size, a [" + view.lengthUnit + "] ";
  // Used for the ticks only; bars and curves work with unscaled results, so changing the display
  // unit relabels the axis without moving them.
  const double shownMax = static_cast<double>(bins.histogramMax) * view.displayFactor;
  auto ticks = [&](ResultDiagram diagram) {
    if (view.lifeResults) {
      DrawLifeTicks(t, diagram, shownMax);
    } else {
      DrawCrackTicks(t, diagram, shownMax);
    }
  };

  // Upper diagram: density.
  t.Line(80, 90, 80, kUpperAxisY, kBlack);
  // Continues from the end of the line before, so the two strokes meet at the origin of the
  // diagram.
  t.LineTo(670, kUpperAxisY, kBlack);
  geometry::DrawArrowRight(t, 670, kUpperAxisY, kBlack, 3);
  geometry::DrawArrowDown(t, 80, 90, kBlack, 3);
  t.SetFontSize(9 * view.fontFactor);
  if (view.lifeResults) {
    PrintAt(t, 28, 70, "f(T)");
  } else {
    PrintAt(t, 25, 70, "f(a)");
  }
  PrintAt(t, 380, -45, xCaption);
  t.SetFontSize(8 * view.fontFactor);
  ticks(ResultDiagram::Upper);

  // Lower diagram: reliability.
  t.Line(80, -65, 80, kLowerAxisY, kBlack);
  t.LineTo(670, kLowerAxisY, kBlack);
  geometry::DrawArrowRight(t, 670, kLowerAxisY, kBlack, 3);
  geometry::DrawArrowDown(t, 80, -65, kBlack, 3);
  t.SetFontSize(9 * view.fontFactor);
  if (view.lifeResults) {
    PrintAt(t, 25, -90, "R(T)");
  } else {
    PrintAt(t, 15, -90, "R(a)");
  }
  PrintAt(t, 380, -205, xCaption);
  t.SetFontSize(8 * view.fontFactor);
  // One tick per 0.1 of reliability, as 110 units stand for 1.
  for (int k = 1; k <= 10; ++k) t.Line(80, kLowerAxisY + 11 * k, 76, kLowerAxisY + 11 * k, kBlack);
  ticks(ResultDiagram::Lower);

  // Each fitted curve follows its solid-filled boxes, which would otherwise paint over it.
  DrawHistogramBars(t, bins, view.barFill);
  DrawFittedDensity(t, fit);
  DrawReliabilitySteps(t, bins, view.barFill);
  DrawFittedReliability(t, fit);

  t.SetFillStyle(platform::draw::FillStyle::Transparent);
  t.SetFontBold(false);
  t.SetDrawStyle(platform::draw::DrawStyle::Solid);
}

}  // namespace kavro::simulation::plots
