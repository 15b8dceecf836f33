// Pieces of the distribution view of the Monte Carlo results page: the x ticks of the upper
// (density) and lower (reliability) diagrams, the histogram bars and the reliability steps.
//
// Diagram coordinates as the results page sets them on its target: y grows upwards, a stored
// result v lies at x(v) = 80 + 540 v / M (M the histogram maximum), the upper diagram's X axis
// at y = -30 and the lower one's at y = -190; 110 units of height are the fullest bin or a
// reliability of 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/draw/draw_target.h"

namespace kavro::simulation::plots {

inline constexpr platform::draw::Color kBarOutline = 0x800080;  // purple
inline constexpr double kUpperAxisY = -30;
inline constexpr double kLowerAxisY = -190;

// Which of the two diagrams an axis belongs to: the tick lengths and label masks differ.
enum class ResultDiagram { Upper, Lower };

// X ticks for life results. `shownMax` is the histogram maximum times the display factor.
// With L = log10(shownMax), e = Int(L) and m = 10^(L - e), one unit of 10^e is d = 540 / m
// long: major ticks 3.5 long at 80 + d i (i = 0 .. Int(m)) labelled i, the last one
// i 10^e in "0.0#E+## " (upper) or "0.0E+##" (lower); minor ticks every d / k (k = 5 when
// Int(m) >= 5, else 10) for j = 1 .. while j <= m k, 2.5 (upper) or 2 (lower) long. Nothing is
// drawn for a maximum that is not positive.
void DrawLifeTicks(platform::draw::DrawTarget& target, ResultDiagram diagram, double shownMax);

// The step search of the crack ticks: s and u such that 5 <= P = shownMax s <= 10.
struct CrackTickScale {
  double s = 10;
  double u = 1;
  double p = 0;
};
CrackTickScale ComputeCrackTickScale(double shownMax);

// X ticks for crack results (crack sizes in the display unit): majors at the values j / s,
// labelled j u / g / s in "0.0" (g = 1/s when log10 s is whole, else 1), the last
// Int(shownMax s) / s in "0.0E+##"; for s < 1 and u = 1 a minor tick at every 1/s.
void DrawCrackTicks(platform::draw::DrawTarget& target, ResultDiagram diagram, double shownMax);

// The binned results as the pages read them from the evaluation (bins 1 .. binCount, bin 1 at
// the top).
struct BinnedResults {
  std::int16_t binCount = 0;
  float binWidth = 0;
  float largestBinCount = 0;
  const float* upperEdges = nullptr;  // indexed 1 .. binCount
  const float* counts = nullptr;      // indexed 1 .. binCount
  float histogramMax = 0;             // M
  std::int32_t sampleCount = 0;       // N
  std::int32_t binnedCount = 0;       // results in the bins
  std::int32_t nonPositiveCount = 0;  // immediate failures
};

// Histogram bars of the upper diagram: per bin a box with a purple outline filled in
// `barFill`, from the bin's upper edge at the axis to its lower edge at 110 count / largest
// count; a bin whose left edge lies right of x = 80 gets a purple line from its top-left corner
// down to the axis. Leaves the fill style solid.
void DrawHistogramBars(platform::draw::DrawTarget& target, const BinnedResults& bins,
                       platform::draw::Color barFill);

// Reliability steps of the lower diagram: for bin i from the top, the fraction of samples whose
// result is at least the bin's lower edge (run-outs and results beyond the bins count in, the
// immediate failures do not), 110 high for a fraction of 1; the last step reaches x = 80.
void DrawReliabilitySteps(platform::draw::DrawTarget& target, const BinnedResults& bins,
                          platform::draw::Color barFill);

inline constexpr platform::draw::Color kFitBlue = 0xC00000;

// What the fitted curves read: the fit (1 none, 2 log-normal, 3 Weibull) with its A and B for
// results divided by the histogram maximum, and the evaluation around it.
struct FitCurveInputs {
  std::int16_t fitType = 1;
  float a = 0, b = 0;
  const float* sortedResults = nullptr;  // indexed 1 .. resultCount, ascending
  std::int32_t resultCount = 0;
  float leftTail = 0;         // the upper cut-off of histogram and fits
  float binWidth = 0;
  float largestBinCount = 0;
  float zeroFraction = 0;     // results of 0 or less / N
  float binnedFraction = 0;   // results in the bins / N
};

// The area under the fitted density over 0 < z <= 1 by trapezoids of width 0.0001 (the
// density at 0 taken as 0), rounded to the nearest whole number, half to even.
double FittedDensityArea(const FitCurveInputs& fit);

// The fitted density over the upper diagram, scaled by 120 / ((cmax / k) nt) / area, with k
// the first (1-based) index of a sorted result at or above the left tail value and
// nt = Int(left tail / bin width): blue lines from (80, -30) through (80 + 540 z, -30 +
// density(z) scale) for z = 0.0001 .. 0.999. Nothing for fit type 1. The scale is undefined
// when no result reaches the left tail value, the left tail lies within one bin width or the
// rounded area is 0: the curve is then left out. Returns whether it was drawn.
bool DrawFittedDensity(platform::draw::DrawTarget& target, const FitCurveInputs& fit);

// The fitted reliability over the lower diagram: from (80, -190 + 110 (1 - z0)), with F the
// trapezoid integral of the density in steps of 0.001, blue lines to (80 + 540 z,
// -190 + 110 (1 - z0 - b F)) for z = 0.001 .. 0.999. Nothing for fit type 1.
void DrawFittedReliability(platform::draw::DrawTarget& target, const FitCurveInputs& fit);

// The dashed readout marker of the lower diagram: with r = target value / reference maximum
// (the histogram maximum when a fit is chosen, else the largest finite result), when r < 1 a
// blue line at reliability q from the axis to x = 80 + 540 r and on down to the X axis.
void DrawReadoutMarker(platform::draw::DrawTarget& target, double reliability,
                       double targetValue, double referenceMax);

// The distribution view as a whole (before the readouts): both diagrams' axes with their
// arrowheads and captions, the reliability ticks, the x ticks of the kind of result, the
// histogram bars with the fitted density above and the reliability steps with the fitted
// reliability below. Life results are captioned "f(T)", "R(T)" and "Life " with the bracket
// text of the life unit; crack results "f(a)", "R(a)" and "Crack size, a [unit] ". Ends with
// a transparent fill, bold off and solid lines.
struct DistributionView {
  bool lifeResults = true;
  double displayFactor = 1;      // stored value -> shown value
  std::string bracketText = " [blk] ";  // of the life unit
  std::string lengthUnit = "mm";
  double fontFactor = 1;
  platform::draw::Color barFill = 0xFFFF00;
};
void DrawDistributionView(platform::draw::DrawTarget& target, const DistributionView& view,
                          const BinnedResults& bins, const FitCurveInputs& fit);

}  // namespace kavro::simulation::plots
