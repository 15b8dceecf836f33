/*
 * Plots a loading history as a curve about a zero line, in the full history window or in a small
 * preview. Both drawings derive a point spacing and a vertical scale from the record's stored
 * extremes, then share the same axis and curve routines. The points themselves come from
 * state.sequence.seq, not from the database, so that sequence must already hold the same record.
 * The full window applies the loading's scale and stores the scaled extremes in the state, while
 * the preview changes no state.
 */
#include <cmath>
#include <utility>

#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/records/display_settings.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::Rgb;
using platform::runtime::Format;

namespace {

// An index outside the vector reads as 0, so a sequence shorter than the record's point count
// continues along the zero line instead of reading past the end.
float Point(const std::vector<float>& history, std::int64_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < history.size() ? history[i] : 0.0f;
}

// The vertical axis with its arrowhead from yB - 20, and the zero line with its arrowhead.
void HistoryAxes(DrawTarget& target, double xL, double xR, double yB, double yT, double yZ,
                 platform::draw::Color c) {
  // Each LineTo starts where the previous line ended, so the order of the calls matters: tip, one
  // side, the other side and back to the tip close the arrowhead.
  target.Line(xL, yB - 20, xL, yT + 100, c);
  target.LineTo(xL + 30, yT, c);
  target.LineTo(xL - 30, yT, c);
  target.LineTo(xL, yT + 100, c);
  target.Line(xL, yZ, xR + 100, yZ, c);
  target.LineTo(xR + 10, yZ + 30, c);
  target.LineTo(xR + 10, yZ - 30, c);
  target.LineTo(xR + 100, yZ, c);
}

}  // namespace

// Puts point first at x0 and moves dx to the right per point, with heights of value * factor *
// yscale above y0. Sparse points are joined by lines. Where several share a pixel column, each
// block becomes one vertical line from its lowest to its highest value, which keeps the peaks
// visible with far fewer drawing calls.
void PlotPointSeries(DrawTarget& target, const std::vector<float>& history, float x0, float y0,
                     float dx, float yscale, platform::draw::Color colour, std::int32_t first,
                     std::int32_t last, float factor) {
  auto v = [&](std::int64_t i) {
    return static_cast<float>(Point(history, i) * factor * yscale);
  };
  // This is the number of pixels one step covers, so its inverse is the number of points per
  // pixel. A step of 0.25 pixel gives blocks of 4 points; 0.8 gives 1.25, rounded to 1, and the
  // points are joined singly.
  const double perPixel = target.WidthToPixels(dx);
  const int n = static_cast<int>(platform::runtime::RoundHalfEven(1.0 / perPixel));
  if (n <= 1) {
    target.PSet(x0, y0 + v(first), target.ForeColor());
    for (std::int32_t i = first + 1; i <= last; ++i) {
      target.LineTo(x0 + dx * static_cast<float>(i - first), y0 + v(i), colour);
    }
    return;
  }
  for (std::int32_t c = first / n; c <= last / n - 1; ++c) {
    const std::int64_t e = static_cast<std::int64_t>(c) * n;
    float hi = v(e), lo = v(e);
    // Running up to and including n takes in the next block's first point, so neighbouring
    // vertical lines share a value and the curve shows no vertical gap between them.
    for (int j = 0; j <= n; ++j) {
      const float t = v(e + j);
      if (t > hi) {
        hi = t;
      } else if (t < lo) {
        lo = t;
      }
    }
    const float x = x0 + dx * static_cast<float>(e - first);
    target.Line(x, y0 + lo, x, y0 + hi, colour);
  }
}

void DrawLoadingHistoryStrain(DrawTarget& target, State& state, WindowControls& c,
                              std::int16_t record) {
  auto& sel = state.loading;
  const auto& db = state.loadingDatabase;
  const auto& problem = state.problem;
  const auto& d = state.display;
  const int r = record;
  c.SetPointer("form_main", pointer::kHourglass);
  // Lets pending events run, so that the hourglass can appear before the drawing starts.
  c.DoEvents();
  StartDrawing(target);

  // The box in the top-right quarter and the wider plot frame.
  const bool paper = OnPaper(target);
  if (!paper) {
    // All scaling rows are hidden first; the end of the function shows only those the kind of run
    // needs.
    for (const char* n : {"SHscal(0)", "SHscal(1)", "SHscalt(0)", "SHscalt(1)", "load_distr(0)"}) {
      c.SetVisible(n, false);
    }
    c.SetPointer("form_main", pointer::kHourglass);
    c.DoEvents();
  }
  const DiagramGeometry g =
      WindowGeometry(target, c, d, "frm_Hist", "Pic_Hist", Column::Right, Row::Top);
  const double f = g.f, w = g.w, h = g.h;
  SetDiagramCoordinates(target, g);
  const double xL = 0.1 * w, xR = 0.95 * w, yB = 0.15 * h, yT = 0.9 * h;
  const double xA = (xL + xR) / 2.5;

  // The value scale: the scaled extremes of the record, the larger first.
  const float k = sel.scale;
  // A negative scale reverses the extremes: k = -1 with 100 and -50 gives -100 and 50, which are
  // swapped to smax = 50 and smin = -100.
  float smax = k * db.historyMax[r], smin = k * db.historyMin[r];
  if (smax < smin) std::swap(smax, smin);
  state.sequence.smax = smax;
  state.sequence.smin = smin;
  const std::int32_t N = db.historyPoints[r];
  // An all-positive history is scaled from zero, which keeps the zero line inside the plot: values
  // from 20 to 100 span 100, those from -50 to 100 span 150.
  const double ymin = smin > 0 ? 0.0 : smin;
  // A history without a vertical range (all points equal to the lower end, e.g. zeros) is
  // drawn on the zero line.
  const double s = smax > ymin ? h / (smax - ymin) / 1.6 : 0.0;
  const double dx = (xR - xL) / (N - 1) / 1.05;
  // Puts smax at 0.9 yT, which is 0.81 h. The span takes h / 1.6 = 0.625 h, so ymin lies at 0.185
  // h, just above the bottom edge at 0.15 h.
  const double yZ = 0.9 * yT - s * smax;
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;

  // Box, caption and the value lines on paper.
  if (paper) {
    DrawFrameBox(target, g, c.Caption("frm_Hist"), 10 * f, 100 * f);
    target.SetFontName(kDiagramFont);
    target.SetFontSize(kBaseFontSize * f);
    if (probabilistic) {
      PrintAt(target, xA - 550 * f, yT - 200 * f,
              c.Caption("SHscal(0)") + "  " + c.Caption("load_distr(0)"));
    }
    PrintAt(target, xA - 850 * f, yT + 50, c.Caption("SHSmax"));
  }

  // The axis texts: the quantity down the left, the extremes beside the plot.
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * f);
  PrintDownward(target, xL - 220 * f, yT, 200 * f, sel.kindText == "Stress " ? "STRESS" : "STRAIN");
  target.SetFontSize(kBaseFontSize * f);
  PrintAt(target, xL - 20, yB - 50, "1");
  target.SetFontSize(6.5 * f);
  PrintAt(target, (xL + xR) / 2.4, yB - 80, "POINTS");
  target.SetFontSize(kBaseFontSize * f);
  // Appended, not " " + std::to_string(N): GCC 12 at -O3 reports that as an overlapping memcpy
  // (-Wrestrict, GCC bug 105651).
  const std::string count = std::string(" ").append(std::to_string(N));
  // Moves the number left of the last point by 50 units per character, the leading blank included:
  // 1250 points make 5 characters and a shift of 250.
  PrintAt(target, xL + (N - 1) * dx - 50.0 * static_cast<double>(count.size()), yB - 50, count);

  // Axes, the history and the point scale.
  target.SetDrawWidth(1);
  HistoryAxes(target, xL, xR, yB, yT, yZ, platform::draw::kBlack);
  // The sequence holds unscaled points, so k is passed as their factor to match smax and smin,
  // which already include it.
  PlotPointSeries(target, state.sequence.seq, static_cast<float>(xL), static_cast<float>(yZ),
                  static_cast<float>(dx), static_cast<float>(s), Rgb(192, 0, 192), 1, N, k);
  c.SetPointer("form_main", pointer::kDefault);
  // The point scale ends at xR / 1.045, about 0.909 w, which is practically where the last point
  // falls.
  target.Line(xL, yB, xR / 1.045, yB, platform::draw::kBlack);
  target.Line(xR / 1.045, yB - 20, xR / 1.045, yZ, platform::draw::kBlack);
  if (paper) return;

  // The value boxes.
  const double F = d.fontFactor, Y = d.verticalFactor;
  const double cf = sel.inputDisplayFactor;
  const std::string& u = sel.inputUnit;
  const std::string caption = "Smax = " + Format(smax * cf, "####0.0# ") + u + ",  Smin = " +
                              Format(smin * cf, "####0.0# ") + u;
  c.Move("SHSmax", xA - 1050 * F, yT + 50 * Y);
  c.SetCaption("SHSmax", caption);
  // Stored only at a scale of exactly 1, so drawing with another scale does not overwrite the
  // unscaled caption.
  if (k == 1.0f) sel.unscaledHistoryCaption = caption;
  auto row = [&](const char* label, const char* box, double top, const std::string& words,
                 float value) {
    c.Move(label, xA - 550 * F, top);
    c.SetCaption(label, words);
    c.Move(box, c.Left(label) + c.Width(label), top);
    c.SetText(box, Format(value, "##0.0##"));
    c.SetCaption(label, words + Format(value, "##0.0##"));
  };
  row("SHscal(0)", "SHscalt(0)", yT - 150 * Y, "  Max. Scaling Factor = ", sel.scaleMax);
  row("SHscal(1)", "SHscalt(1)", yT - 380 * Y, "  Min.  Scaling Factor = ", sel.scaleMin);
  c.SetVisible("SHSmax", true);
  // Reuses the first row with a fixed factor of 1.0. The box SHscalt(0) stays hidden here, but its
  // right edge still positions load_distr(0).
  if (probabilistic) {
    row("SHscal(0)", "SHscalt(0)", yT - 150 * Y, "Scaling Factor  k = ", 1.0f);
    c.Move("load_distr(0)", c.Left("SHscalt(0)") + c.Width("SHscalt(0)"), c.Top("SHscalt(0)"));
    c.SetVisible("SHscal(0)", true);
    c.SetVisible("load_distr(0)", true);
  } else if (problem.caseKind == engine::case_kind::kMasterCurve &&
             problem.variedParameter == engine::varied_parameter::kLoadLevel) {
    for (const char* n : {"SHscal(0)", "SHscalt(0)", "SHscal(1)", "SHscalt(1)"}) {
      c.SetVisible(n, true);
    }
  }
  c.SetPointer("form_main", pointer::kDefault);
}

// Draws the points unscaled, so the stored extremes are used directly. With no points it returns
// before clearing, and the picture keeps its earlier content.
void DrawHistoryPreview(DrawTarget& picture, const State& state, std::int16_t record,
                        double frameWidth, double frameHeight) {
  const auto& db = state.loadingDatabase;
  const std::int32_t N = db.historyPoints[record];
  if (N == 0) return;
  picture.Cls();
  const double a = 0.9 * frameHeight, w = 0.96 * frameWidth;
  DiagramGeometry g;
  g.w = w;
  g.h = a;
  SetDiagramCoordinates(picture, g);
  const double xL = 0.1 * w, xR = 0.95 * w, yB = 0.15 * a, yT = 0.9 * a;
  const double hi = db.historyMax[record], lo = db.historyMin[record];
  const double ymin = lo > 0 ? 0.0 : lo;
  const double s = hi > ymin ? a / (hi - ymin) / 1.6 : 0.0;
  const double dx = (xR - xL) / (N - 1) / 1.05;
  const double yZ = 0.9 * yT - s * hi;
  picture.SetDrawWidth(1);
  picture.SetDrawStyle(platform::draw::DrawStyle::Solid);
  HistoryAxes(picture, xL, xR, yB, yT, yZ, Rgb(128, 128, 128));
  PlotPointSeries(picture, state.sequence.seq, static_cast<float>(xL), static_cast<float>(yZ),
                  static_cast<float>(dx), static_cast<float>(s), Rgb(192, 0, 192), 1, N, 1.0f);
}

}  // namespace tiven::diagrams
