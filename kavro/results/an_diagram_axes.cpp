/*
 * Turns the life, the final crack and the largest a/c into plot scales and draws ticks to match,
 * so a curve plotted with the returned AnAxes agrees with them. The cycle axis comes first, then
 * the crack depth, the legends and last the aspect ratio, whose scale stays 0 when that axis is
 * not drawn. The two small predicates decide what the right edge shows. Font size, draw width and
 * colour stay on the target as last set.
 */
#include "kavro/results/an_diagram_axes.h"

#include <cmath>
#include <string>

#include "common/report/report_format.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;

namespace {

// The whole number nearest to x, halves to the even one.
double Nearest(double x) { return std::nearbyint(x); }

// Brings b into 1 to 10, scaling the step s the other way.
void BringIntoDecade(double& b, double& s) {
  // The product b * s stays the same throughout. b must be above 0: 0 times ten never reaches 1,
  // so the second loop would not end.
  while (b > 10) {
    b /= 10;
    s *= 10;
  }
  while (b < 1) {
    b *= 10;
    s /= 10;
  }
}

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

}  // namespace

bool AnAspectAxisDrawn(const AnAxesInput& in) {
  return in.aspectLinePrinted && static_cast<float>(in.initialAspect) > 0.00001f &&
         in.shownCategory != 2;
}

bool AnDepthTicksRepeated(const AnAxesInput& in) {
  // The category plays no part here, so category 2 with a printed ratio gets neither repeated
  // depth ticks nor an aspect axis on the right.
  return !(in.aspectLinePrinted && static_cast<float>(in.initialAspect) >= 0.00001f);
}

AnAxes ScaleAnDiagramAxes(draw::DrawTarget& target, const AnDiagramLayout& layout,
                          const AnAxesInput& in, const shell::DisplaySettings& display) {
  const double f = layout.fontFactor;
  const double x0 = kAnX0;
  const double y0 = kAnY0;
  const draw::Color axis = layout.axisColour;
  AnAxes out;
  target.SetFontSize((9 - 1) * f);
  target.SetDrawStyle(draw::DrawStyle::Solid);

  // Cycle axis: a tick step of a power of ten that gives 1 to 10 major ticks.
  out.sx = kAnPlotWidth / static_cast<double>(in.cycles);
  // b * s equals the life: 250000 cycles start as 2500 * 100 and end as 2.5 * 100000, which gives
  // long ticks at 100000 and 200000 and 25 short ones 10000 apart.
  double s = 100;
  double b = static_cast<double>(in.cycles) / 100;
  BringIntoDecade(b, s);
  for (int i = 1; i <= Nearest(b); ++i) {
    const double x = x0 + i * s * out.sx;
    target.Line(x, y0, x, y0 - 5, axis);
  }
  for (int i = 1; i <= Nearest(10 * b); ++i) {
    const double x = x0 + i * (s / 10) * out.sx;
    target.Line(x, y0, x, y0 - 3, axis);
  }

  // Crack-depth axis, in displayed length units.
  const double a = in.finalCrack * display.lengthFactor;
  // The tick step is s / q. A depth of 37 gives b = 3.7, rounded up to 4 steps of 10; a depth of
  // 0.25 takes q = 10 and ends as 3 steps of 0.1.
  s = 10;
  double q = 1;
  b = a / 10;
  if (10 * b < 10) {
    b = a;
    q = 10;
  }
  BringIntoDecade(b, s);
  b = std::ceil(b);
  // Height of the top tick above the origin: 250 units if the crack grew by less than half of its
  // final size, otherwise 290.
  const double h =
      static_cast<float>((in.finalCrack - in.initialCrack) / in.finalCrack) < 0.5f ? 250 : 290;
  out.sy = h / b / s * q;
  const double v = s / q;
  const char* mask = display.unitSystem == shell::unit_system::kUs ? "##0.0#" : "###0.0";
  const bool repeated = AnDepthTicksRepeated(in);
  target.SetForeColor(draw::kBlack);
  for (int i = 0; i <= static_cast<int>(b); ++i) {
    const double y = y0 + i * v * out.sy;
    target.Line(x0, y, x0 - 7, y, axis);
    if (repeated) target.Line(x0 + kAnPlotWidth, y, x0 + kAnPlotWidth + 7, y, axis);
    const double value = i * v;
    PrintAt(target, x0 - 60 + common::report::NumberWidthExcess(static_cast<float>(value), 4), y + 5,
            platform::runtime::Format(value, mask));
  }
  // With ten steps the short ticks are left out; below that there are ten to a step.
  if (b < 10) {
    for (int i = 1; i <= Nearest(10 * b); ++i) {
      const double y = y0 + i * v * out.sy / 10;
      target.Line(x0, y, x0 - 4, y, axis);
      if (repeated) target.Line(x0 + kAnPlotWidth, y, x0 + kAnPlotWidth + 4, y, axis);
    }
  }
  target.SetFontSize(9 * f);
  target.SetDrawWidth(layout.curvePenWidth);
  target.Line(x0 - 50, y0 + 360, x0 - 10, y0 + 360, draw::Rgb(255, 0, 0));
  target.SetDrawWidth(1);
  PrintAt(target, x0 - 40, y0 + 355, "a");
  // A line under the "a", as far below it as the rows of the crack block are apart.
  PrintAt(target, x0 - 85 + 20 * display.unitSystem, y0 + 340, "[" + display.lengthCaption + "]");

  // Aspect-ratio axis on the right.
  out.aspectAxis = AnAspectAxisDrawn(in);
  if (out.aspectAxis) {
    PrintAt(target, x0 + 975, y0 + 355, "a/c");
    target.SetDrawWidth(1);
    target.SetDrawStyle(draw::DrawStyle::Solid);
    target.Line(x0 + 970, y0 + 360, x0 + 1020, y0 + 360, draw::kBlack);
    const int top = static_cast<float>(in.largestAspect) > 1.0f ? 2 : 1;
    if (top == 2) {
      PrintAt(target, x0 + 975, y0 + 258, "2.0");
      PrintAt(target, x0 + 975, y0 + 133, "1.0");
    } else {
      PrintAt(target, x0 + 975, y0 + 258, "1.0");
    }
    PrintAt(target, x0 + 975, y0 + 5, "0.0");
    // The 250 units stand for a ratio of 1 or 2, whatever height the depth axis took.
    out.sac = 250.0 / top;
    // Long ticks are 0.1 of a/c apart and the short ones below 0.05: with top = 2 that is 12.5 and
    // 6.25 units.
    for (int i = 0; i <= 10 * top; ++i) {
      const double y = y0 + i * 25.0 / top;
      target.Line(x0 + kAnPlotWidth, y, x0 + kAnPlotWidth + 7, y, axis);
    }
    for (int i = 1; i <= 20 * top; ++i) {
      const double y = y0 + i * 12.5 / top;
      target.Line(x0 + kAnPlotWidth, y, x0 + kAnPlotWidth + 4, y, axis);
    }
  }
  return out;
}

}  // namespace kavro::results
