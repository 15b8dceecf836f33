/*
 * Reads an a-N results file and plots the maximum SIF of its rows over the crack size.
 * DrawMaxSifDiagram runs the whole job: it reads the file, copies it into the shared state,
 * reduces the rows to a MaxSifRange, then draws the frame, the input panel, both axes and the
 * curves in that order. The axis functions draw their ticks and return the scales that the curves
 * need, so they must run before the curves. File values are converted to displayed units with the
 * length and SIF factors, and the same factors must reach both axes and curves.
 */
#include "kavro/results/max_sif_diagram.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/an_results_reader.h"
#include "common/report/report_format.h"
#include "kavro/results/result_inset.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

// Colours hold red in the lowest byte and blue in the third one.
constexpr draw::Color kRed = 255;
constexpr draw::Color kBlue = 0xFF0000;

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

// Spacing of the short ticks in tenths of a step: fewer than 4 steps are split into tenths, 4 to 6
// into fifths, and 7 or more into halves.
int MinorDivisor(double steps) { return steps < 4 ? 1 : steps < 7 ? 2 : 5; }

}  // namespace

MaxSifAxes ScaleMaxSifAxis(draw::DrawTarget& t, const SifDiagramLayout& l, double kMax,
                           double kMin, double fK) {
  const double xL = l.plotLeft, yB = l.plotBottom, xR = l.plotLeft + l.plotWidth;
  const draw::Color frame = l.frameColour;
  // The value of larger magnitude sets the step for the whole axis, and the other side is then
  // counted in the same step, so both sides share one scale.
  const bool minDominant = std::fabs(static_cast<float>(kMin)) > std::fabs(static_cast<float>(kMax));
  const double dominant = minDominant ? kMin : kMax;
  const double other = minDominant ? kMax : kMin;
  double step = 1;
  double v = std::fabs(dominant) * fK;
  // Anything below 1, including 0, gets a single step of 1. The axis therefore has at least one
  // step, and the division for kScale below never meets a zero.
  if (v < 1) {
    v = 1;
  } else {
    while (v > 10) {
      v /= 10;
      step *= 10;
    }
  }
  const double nD = std::ceil(v);
  // A side that is not 0 gets at least one whole step, however small its value. With Kmax = 45,
  // Kmin = -12 and a factor of 1, the step is 10, with 5 steps above zero and 2 below.
  const double nO = other == 0 ? 0 : std::max(1.0, std::ceil(std::fabs(other) * fK / step));
  const double nPos = minDominant ? nO : nD;
  const double nNeg = minDominant ? nD : nO;
  const double yK = (minDominant || kMax == 0) ? 100 : 130;
  MaxSifAxes out;
  // All steps together fill the height from the bottom edge to yK. In the example of 5 and 2
  // steps, 70 units of K span it, and the zero line lies 20 of them above the bottom.
  out.kScale = (yK - yB) / ((nNeg + nPos) * step);
  out.zeroY = yB + nNeg * step * out.kScale;
  const double yZ = out.zeroY;
  const double xLab =
      xR + 10 + common::report::NumberWidthExcess(static_cast<float>((nNeg + nPos) * step), 5);
  t.SetForeColor(draw::kBlack);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  // The negative side, when it has short ticks, picks the divisor from the total number of steps,
  // and the positive side reuses it so that the spacing matches. A 0 left here tells the positive
  // side to choose its own.
  int m = 0;
  if (kMin < 0) {
    for (int i = 1; i <= static_cast<int>(nNeg); ++i) {
      const double y = yZ - i * step * out.kScale;
      PrintAt(t, xLab, y + 7, rt::Format(-i * step, "####0"));
      t.Line(xR, y, xR + 7, y, frame);
      t.Line(xL, y, xL - 7, y, frame);
    }
    if (nNeg < 10) {
      m = MinorDivisor(nNeg + nPos);
      for (int i = 1; i <= static_cast<int>(std::nearbyint(nNeg * 10 / m)); ++i) {
        const double y = yZ - i * step * m / 10 * out.kScale;
        t.Line(xR, y, xR + 3, y, frame);
        t.Line(xL, y, xL - 3, y, frame);
      }
    }
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(xL, yZ, xR, yZ, frame);
    t.SetDrawStyle(draw::DrawStyle::Solid);
  }
  // Starts at 0, so the zero label and tick come from this loop even when there is a negative
  // side.
  for (int i = 0; i <= static_cast<int>(nPos); ++i) {
    const double y = yZ + i * step * out.kScale;
    PrintAt(t, xLab, y + 7, rt::Format(i * step, "####0"));
    t.Line(xR, y, xR + 7, y, frame);
    t.Line(xL, y, xL - 7, y, frame);
  }
  if (nPos < 10) {
    if (m < 1) m = MinorDivisor(nPos);
    for (int i = 1; i <= static_cast<int>(std::nearbyint(nPos * 10 / m)); ++i) {
      const double y = yZ + i * step * m / 10 * out.kScale;
      t.Line(xR, y, xR + 3, y, frame);
      t.Line(xL, y, xL - 4, y, frame);
    }
  }
  return out;
}

double ScaleMaxSifCrackAxis(draw::DrawTarget& t, const SifDiagramLayout& l, double a0,
                            double amax, double fL) {
  const double xL = l.plotLeft, yB = l.plotBottom, pw = l.plotWidth;
  // Needs amax above a0; the caller returns before this point when the two are equal.
  const double xScale = pw / ((amax - a0) * fL);
  double xStep = 10;
  // v counts tick steps in amax, and v * xStep / div stays equal to amax in displayed units. An
  // amax of 37 gives v = 3.7 and a step of 10; 0.25 gives v = 2.5 and a step of 0.1.
  double v = amax * fL / 10;
  double div = 1;
  if (amax * fL < 10) {
    v = amax * fL;
    div = 10;
  }
  while (v < 1 || v > 10) {
    if (v < 1) {
      xStep /= 10;
      v *= 10;
    } else {
      xStep *= 10;
      v /= 10;
    }
  }
  const int n = static_cast<int>(std::floor(v));
  const double d = xStep / div;
  // Steps are counted from 0 and not from a0, which keeps the ticks on round sizes, and those
  // outside the plot are dropped. From a0 = 12 to amax = 37 the long ticks at 0 and 10 fall away,
  // and 20 lands at 8/25 of the width.
  for (int i = 0; i <= n; ++i) {
    const double p = xScale * (i * d - a0 * fL);
    if (p >= 0 && p <= pw) t.Line(xL + p, yB, xL + p, yB - 4, l.frameColour);
  }
  for (int i = 0; i <= 10 * n; ++i) {
    const double p = xScale * (i * d / 10 - a0 * fL);
    if (p >= 0 && p <= pw) t.Line(xL + p, yB, xL + p, yB - 2, l.frameColour);
  }
  return xScale;
}

namespace {

// What the drawing takes from the file's rows: the first and largest crack, the first and last
// aspect ratio and the extremes of the maximum SIF at both points.
struct MaxSifRange {
  double a0 = 0, amax = 0, acFirst = 0, acLast = 0, kMax = 0, kMin = 0;
};

MaxSifRange RangeOfRows(const std::vector<reports::AnResultsRow>& rows) {
  // The SIF extremes start at 0, which guarantees the Kmax >= 0 >= Kmin that the SIF axis relies
  // on. Without rows everything stays 0, and the caller then takes the no-growth exit.
  MaxSifRange g;
  if (!rows.empty()) {
    g.a0 = rows.front().crackSize;
    g.amax = g.a0;
    g.acFirst = rows.front().aspectRatio;
    g.acLast = rows.back().aspectRatio;
  }
  for (const reports::AnResultsRow& r : rows) {
    // The largest size is searched for over the rows instead of being taken from the last one.
    g.amax = std::max(g.amax, r.crackSize);
    g.kMax = std::max({g.kMax, static_cast<double>(r.kmaxA), static_cast<double>(r.kmaxB)});
    g.kMin = std::min({g.kMin, static_cast<double>(r.kmaxA), static_cast<double>(r.kmaxB)});
  }
  return g;
}

// The plot's box, the component sketch, the crack axis words and the legend of the curves.
void DrawMaxSifFrame(draw::DrawTarget& t, const SifDiagramLayout& l, State& state,
                     const std::string& crackWord, bool twoPoint) {
  const shell::DisplaySettings& display = state.display;
  const double f = l.fontFactor;
  const double xL = l.plotLeft, yB = l.plotBottom, xR = l.plotLeft + l.plotWidth;
  const double yT = l.plotBottom + l.plotHeight;
  t.Line(xL, yB, xR, yT, l.frameColour, draw::LineKind::Box);
  DrawResultInset(t, state);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontSize(9 * f);
  PrintAt(t, xL, yB - 10, "ai");
  PrintAt(t, (xL + l.plotWidth) / 2 - 40, yB - 10, "Crack " + crackWord);
  PrintAt(t, xL + l.plotWidth - 10, yB - 10, "af");

  t.SetDrawWidth(l.thickWidth);
  // The dotted style set here serves the sample line of Kb; it has to go back to solid before the
  // red sample is drawn.
  t.SetDrawStyle(draw::DrawStyle::Dot);
  std::string label = "K";
  if (twoPoint) {
    PrintAt(t, xR + 10, yT - 15, "Kb");
    t.Line(xR + 50, yT - 22, xR + 75, yT - 22, kBlue);
    label = "Ka";
  }
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.Line(xR + 50, yT - 7, xR + 75, yT - 7, kRed);
  t.SetDrawWidth(1);
  PrintAt(t, xR + 10, yT, label);
  PrintAt(t, xR + 10, yT - 27, "[" + display.stressCaption + "V" + display.sifLengthCaption + "]");
}

// The input-data panel over the plot: the crack, the component's dimensions, the weld's Kt and
// the loading of the crack.
void DrawMaxSifInputPanel(draw::DrawTarget& t, const SifDiagramLayout& l, const State& state,
                          const reports::AnResultsFile& file, const MaxSifRange& g) {
  const shell::DisplaySettings& display = state.display;
  const reports::AnResultsHeader& h = file.header;
  const double xL = l.plotLeft, yT = l.plotBottom + l.plotHeight;
  const bool twoPoint = h.twoPointCrack == 1;
  const double fL = display.lengthFactor;
  auto length = [&](double v) {
    return rt::Format(v * fL, display.lengthFormat) + " " + display.lengthCaption;
  };
  // Two columns: the crack and its dimensions on the left, the loading on the right, with rows 12
  // units apart. The row offsets are fixed, so a new line must take one that its category leaves
  // free.
  const double c1 = xL + 400, c2 = xL + 600;
  const int cat = h.categoryCode;
  PrintAt(t, c1, yT - 5, "ai =  " + length(g.a0));
  // A file cut at the writer's row limit shows its largest crack as a lower bound, as the a-N
  // page of the same file does.
  const bool cut = engine::AnResultsCutAtRowLimit(file.rows.size());
  PrintAt(t, c1, yT - 17, (cut ? "af >= " : "af =  ") + length(g.amax));
  if (twoPoint) {
    // A crack at a weld carries no length in its rows: its first ratio counts as 1.0 and the
    // last is the ratio the run left.
    const double first = cat == 2 ? 1.0 : g.acFirst;
    const double last = cat == 2 ? state.result.aspectRatio : g.acLast;
    std::string text = "a/c = " + rt::Format(first, "0.0##") + " - ";
    // A last ratio of 0 or less leaves the place after the dash empty.
    if (last > 0) text += rt::Format(last, "0.0##");
    PrintAt(t, c1, yT - 29, text);
  }
  // Version numbers are negative and compared downward: -4.4 and lower pass, while -3.4 does not,
  // and the dimensions are then left out.
  if (h.fileVersion <= -4.4f) {
    // These cases put the thickness on the fourth row, because a two-point crack has its a/c on
    // the third. The remaining ones start with the width on the third row.
    if (twoPoint || cat == 2 || cat == 3 || cat == 5) {
      PrintAt(t, c1, yT - 41, cat == 5 ? std::string("t   =  inf ") : "t   =   " + length(h.thicknessT));
      if (cat == 3) PrintAt(t, c1, yT - 53, "Ri  =   " + length(h.widthW));
    } else {
      PrintAt(t, c1, yT - 29, "W =  " + length(h.widthW));
      if (cat == 4) PrintAt(t, c1, yT - 41, "t   =   " + length(h.thicknessT));
    }
  }
  // Kt can share the fifth row with "Ri" because that one belongs to category 3.
  if (cat == 2 && h.jointCode >= 3 && h.jointCode <= 5) {
    PrintAt(t, c1, yT - 53, "Kt = " + rt::Format(h.weldKt, "#0.0#") + " " + h.weldKtMarker);
  }
  const bool specimen = cat == 2 || cat == 4;
  PrintAt(t, c2, yT - 5, std::string(specimen ? "Specimen " : "Crack ") + "Loading: ");
  if (specimen) {
    PrintAt(t, c2, yT - 17, "TENSION");
  } else if (h.crackLoadingKind == 2) {
    PrintAt(t, c2, yT - 17, h.crackLoadingText);
  } else {
    PrintAt(t, c2, yT - 17, "LINEAR (" + rt::Format(h.crackLoadS1, "##0.0") + ", " +
                                rt::Format(h.crackLoadS2, "#0.0") + ")");
  }
  // Here category 2 is loaded by a stress, although it counts as a specimen for the heading and
  // for "TENSION".
  const bool force = cat == 4;
  const double loadFactor = force ? display.loadFactor : display.stressFactor;
  PrintAt(t, c2, yT - 29,
          std::string(force ? "F" : "S") + "max = " + rt::Format(h.maxStress * loadFactor, "####0.0 ") +
              (force ? display.loadCaption : display.stressCaption));
  if (h.residualOption == 2) {
    PrintAt(t, c2, yT - 41, "Resid. Stress: " + h.residualText);
    if (h.residualSref != 1) {
      PrintAt(t, c2, yT - 53, "Sref = " + rt::Format(h.residualSref * display.stressFactor, "###0.0 ") +
                                  display.stressCaption);
    }
  }
}

// The curves of the maximum SIF over the crack size: at point A (red) and, for a two-point
// crack not at a weld, at point B (blue, dotted).
void DrawMaxSifCurves(draw::DrawTarget& t, const SifDiagramLayout& l,
                      const reports::AnResultsFile& file, const MaxSifRange& g,
                      const MaxSifAxes& axes, double xScale, double fL, double fK) {
  const reports::AnResultsHeader& h = file.header;
  const bool twoPoint = h.twoPointCrack == 1;
  const int cat = h.categoryCode;
  const double xL = l.plotLeft;
  // Point B needs a first ratio above 0.00001; without one the blue curve is left out and the red
  // one is drawn alone.
  const bool bCurve = twoPoint && cat != 2 && g.acFirst > 0.00001;
  double px = xL, pya = 0, pyb = 0;
  bool first = true;
  for (const reports::AnResultsRow& r : file.rows) {
    const double x = xL + (r.crackSize - g.a0) * fL * xScale;
    const double ya = axes.zeroY + r.kmaxA * fK * axes.kScale;
    const double yb = axes.zeroY + r.kmaxB * fK * axes.kScale;
    // The first row has no predecessor, so it becomes its own: its size is a0, x equals xL, and
    // the first segment shrinks to a point.
    if (first) {
      pya = ya, pyb = yb;
      first = false;
    }
    t.SetDrawWidth(l.thickWidth);
    // Must be set again for every row, since the part for point B leaves the target dotted.
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.Line(px, pya, x, ya, kRed);
    if (twoPoint && cat != 2) {
      t.SetDrawStyle(draw::DrawStyle::Dot);
      if (bCurve) t.Line(px, pyb, x, yb, kBlue);
    }
    px = x, pya = ya, pyb = yb;
  }
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
}

}  // namespace

MaxSifOutcome DrawMaxSifDiagram(draw::DrawTarget& t, const SifDiagramLayout& l, State& state,
                                const std::filesystem::path& path) {
  MaxSifOutcome out;
  const shell::DisplaySettings& display = state.display;
  // Set before the file is read, so it remains 3 even if reading fails; the rest of the shared
  // state is changed after the file has been accepted.
  state.geometry.sketchMode = 3;
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetFontName("Arial");
  t.SetForeColor(draw::kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);

  reports::AnReadOptions options;
  options.weldTwoPointRule = true;
  const reports::AnResultsFile file = reports::ReadAnResultsFile(path, options);
  // A file that cannot be read ends the drawing quietly, as a failure of the second reading.
  if (!file.accepted) return out;
  // Has to come before the frame and the input panel, which are given the shared state as well as
  // the file.
  reports::ApplyAnResultsToShared(file, state);
  const reports::AnResultsHeader& h = file.header;
  out.rightClickDisplay = h.fileVersion <= -3.4f;
  state.showMode.mode = shell::show_mode::kSifResults;
  const bool twoPoint = h.twoPointCrack == 1;
  out.crackWord =
      (twoPoint || (h.categoryCode == 2 && h.jointCode < 5)) ? " Depth" : " Length";
  out.frameCaption = "Max SIF versus Crack " + out.crackWord;

  const MaxSifRange g = RangeOfRows(file.rows);
  BeginSifDiagramPicture(t, l, display.diagramColour, out.frameCaption);
  t.SetFontSize(9 * l.fontFactor);
  // From here on coordinates are in the units of the layout's plot window, which the frame, panel,
  // axes and curves all use.
  t.Scale(l.windowLeft, l.windowTop, l.windowRight, l.windowBottom);
  // Also catches a file with no rows or just one. It must stay ahead of the crack axis, which
  // divides by amax - a0. The picture has already been started by now, so the caller gets a
  // caption and a message with drawn still false.
  if (static_cast<float>(g.amax - g.a0) == 0.0f) {
    out.message = kAkNoGrowth;
    return out;
  }
  DrawMaxSifFrame(t, l, state, out.crackWord, twoPoint);
  DrawMaxSifInputPanel(t, l, state, file, g);

  const double fK = display.sifFactor;
  const double fL = display.lengthFactor;
  const MaxSifAxes axes = ScaleMaxSifAxis(t, l, g.kMax, g.kMin, fK);
  const double xScale = ScaleMaxSifCrackAxis(t, l, g.a0, g.amax, fL);
  // Drawn last, so the curves lie over the panel text and the ticks.
  DrawMaxSifCurves(t, l, file, g, axes, xScale, fL, fK);
  out.drawn = true;
  return out;
}

}  // namespace kavro::results
