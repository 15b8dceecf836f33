/*
 * Draws a probability density with its axes, marks and labels on one of three surfaces through a
 * single routine. The surface first fixes the plot size, the offsets and the curve width, and the
 * layout that follows is built from them. The density is sampled once to find its peak, which sets
 * the vertical scale, and only then can the curve be drawn.
 */
#include "common/stats/pdf_plot.h"

#include <string>

#include "common/stats/distributions.h"

namespace common::stats {

using platform::draw::DrawTarget;
using platform::draw::FillStyle;
using platform::draw::kBlack;
using platform::draw::kWhite;

void DrawDistributionPdf(DrawTarget& t, PdfPlotSurface surface, std::int16_t type, float a,
                         float b, const PdfPlotPanel& panel, double screenFontFactor) {
  t.SetFontName("Arial");
  t.SetForeColor(kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(platform::draw::DrawStyle::Solid);

  const double surfaceW = t.SurfaceWidthTwips();
  const double surfaceH = t.SurfaceHeightTwips();
  double h = 0, w = 0, left = 0, bottom = 0, q = screenFontFactor;
  int curveWidth = 1;
  switch (surface) {
    case PdfPlotSurface::Printer: {
      h = 0.78 * surfaceH;
      w = h / 0.7;
      const double ratio = surfaceW / surfaceH;
      // The left margin grows as the page gets narrower for its height: a ratio of 0.77 gives 8 %
      // of the width, 0.71 gives 10 % and 0.65 gives 15 %.
      const double f = ratio > 0.72 ? 0.08 : (ratio >= 0.7 ? 0.1 : 0.15);
      left = f * surfaceW;
      bottom = 0.1 * surfaceH;
      curveWidth = 5;
      q = 1;
      break;
    }
    case PdfPlotSurface::ExportPicture:
      h = 0.8 * surfaceH;
      w = 0.8 * surfaceW;
      left = 0.1 * surfaceW;
      bottom = 0.1 * surfaceH;
      curveWidth = 2;
      break;
    case PdfPlotSurface::PanelPicture:
      h = surfaceH;
      w = surfaceW;
      t.Cls();
      break;
  }
  // (0, height)-(width, 0) with y upwards, then the origin moved to the offsets.
  t.Scale(-left, surfaceH - bottom, surfaceW - left, -bottom);

  const double x0 = 0.1 * w;
  const double ya = 0.15 * h;
  // On paper the axis stops at 0.55 h because the header lines take the heights from 0.92 h down
  // to 0.65 h.
  const double yt = surface == PdfPlotSurface::PanelPicture ? 0.9 * h : 0.55 * h;
  const double xe = 0.9 * w;

  if (surface != PdfPlotSurface::PanelPicture) {
    t.SetFontSize(12 * q);
    t.SetFontBold(true);
    t.SetFontItalic(true);
    t.MoveTo(x0 - 300 * q, h + 100);
    // Printed here to learn where the caption ends. The white line that opens the border runs over
    // the same stretch, so the caption is printed again on top.
    t.Print(panel.groupCaption, false);
    const double afterCaption = t.CurrentX();
    t.Line(0, 0, w, h, kBlack, platform::draw::LineKind::Box);
    // Opens the top border where the caption stands.
    t.Line(x0 - 350 * q, h, afterCaption + 50, h, kWhite);
    t.MoveTo(x0 - 300 * q, h + 100);
    t.Print(panel.groupCaption, false);

    t.SetFontSize(10 * q);
    t.SetFontItalic(false);
    t.MoveTo(x0, 0.92 * h);
    t.Print(panel.variableCaption);
    t.SetFontBold(false);
    const struct {
      double height;
      int caption;
      int field;  // -1: the line has no field text
    } kLines[] = {{0.85, 0, 0}, {0.80, 1, -1}, {0.75, 2, -1}, {0.70, 3, 1}, {0.65, 4, 2}};
    for (const auto& line : kLines) {
      t.MoveTo(x0, line.height * h);
      std::string text = panel.parameterCaptions[line.caption];
      if (line.field >= 0) text += panel.fieldTexts[line.field];
      t.Print(text);
    }
  }

  // Axes.
  t.SetFontSize(7 * screenFontFactor);
  static constexpr const char* kPdf[] = {"P", "D", "F"};
  for (int i = 1; i <= 3; ++i) {
    t.MoveTo(x0 - 200 * q, yt - 200 * q * i);
    t.Print(kPdf[i - 1]);
  }
  t.MoveTo(xe, ya - 85 * q);
  t.Print("X", false);
  t.SetFillStyle(FillStyle::Transparent);
  t.SetDrawWidth(1);
  t.Line(x0, ya, x0, yt + 100, kBlack);
  t.LineTo(x0 + 30, yt, kBlack);
  t.LineTo(x0 - 30, yt, kBlack);
  t.LineTo(x0, yt + 100, kBlack);
  t.Line(x0, ya, xe + 100, ya, kBlack);
  t.LineTo(xe + 10, ya + 30, kBlack);
  t.LineTo(xe + 10, ya - 30, kBlack);
  t.LineTo(xe + 100, ya, kBlack);

  // Scales. The steps accumulate in single precision, as the panel keeps its values.
  const float xMin = panel.xMin;
  const float xMax = panel.xMax;
  const bool xScaleDefined = xMax > 0;
  const float step = 0.005f * xMax;
  double pMax = 0;
  // An Xmax of 0 makes the step 0 as well, and without this test the loop would not end.
  if (xScaleDefined) {
    for (float x = step; x <= 1.02f * xMax; x += step) {
      const double p = DistributionPdf(type, a, b, x);
      if (p > pMax) pMax = p;
    }
  }
  // Without an X scale the marks are placed as for Xmax = 1.
  const double sx = (0.9 * xe - x0) / (xScaleDefined ? xMax : 1.0f);
  const bool yScaleDefined = pMax > 0;
  // Puts the sampled peak at 0.95 yt, just under the arrowhead; the test avoids a division by a
  // peak of 0.
  const double sy = yScaleDefined ? (0.95 * yt - ya) / pMax : 0.0;

  // Marks: the truncation limits in purple, X = 1 in black.
  t.Line(x0 + sx * xMin, ya, x0 + sx * xMin, ya + 70, kPdfPurple);
  t.Line(x0 + sx * xMax, ya, x0 + sx * xMax, ya + 70, kPdfPurple);
  t.Line(x0 + sx, ya, x0 + sx, ya + 100, kBlack);

  // Curve.
  t.SetDrawWidth(curveWidth);
  t.SetForeColor(kPdfPurple);
  // Type -1 matches none of the branches below and gets axes and marks but no curve.
  if (xScaleDefined && yScaleDefined) {
    if (type == distribution::kNone) {
      // The density of this type is 1 or 0, so pMax is 1 here and ya + sy is the full height of
      // the spike.
      t.Line(x0 + sx, ya, x0 + sx, ya + sy);
    } else if (type >= distribution::kNormal && type <= distribution::kShiftedExponential) {
      t.PSet(x0, ya, kBlack);
      // Runs on to 1.1 Xmax so that the curve shows past the limit mark yet stays within the axis:
      // with w = 1000 the mark is at 810, the curve ends near 881 and xe is 900.
      for (float x = step; x <= 1.1f * xMax; x += step) {
        t.LineTo(x0 + sx * x, ya + sy * DistributionPdf(type, a, b, x));
      }
    } else if (type == distribution::kUniform) {
      // Drawn as three straight edges at the limits, since joining samples would slope the
      // vertical sides.
      t.Line(x0 + sx * xMin, ya, x0 + sx * xMin, ya + sy * pMax);
      t.LineTo(x0 + sx * xMax, ya + sy * pMax);
      t.LineTo(x0 + sx * xMax, ya);
    }
  }

  // End: the labels of X = 0 and X = 1 in black.
  t.SetForeColor(kBlack);
  t.MoveTo(x0, ya - 70 * q);
  t.Print("0", false);
  t.MoveTo(x0 + sx, ya - 70 * q);
  t.Print("1", false);
}

}  // namespace common::stats
