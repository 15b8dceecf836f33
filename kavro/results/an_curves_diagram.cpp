#include "kavro/results/an_curves_diagram.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/an_results_file.h"
#include "kavro/results/an_diagram_axes.h"
#include "kavro/results/an_input_panel.h"
#include "kavro/results/result_inset.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kLightGrey = draw::Rgb(192, 192, 192);
constexpr draw::Color kLightRed = draw::Rgb(255, 128, 128);
// The system colour of a window background, which blanks parts of the crack-front inset.
constexpr draw::Color kWindowBackground = draw::Rgb(240, 240, 240);

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

std::int64_t CyclesOf(const reports::AnResultsRow& row, std::int32_t writeFrequency) {
  return static_cast<std::int64_t>(std::nearbyint(row.storedCycles * writeFrequency));
}

// A frame caption on paper: printed, the box edge behind it wiped white, printed again.
void FrameCaption(draw::DrawTarget& t, double x, double lineFrom, double y, double hd,
                  const std::string& caption) {
  t.MoveTo(x, y);
  t.Print(caption, false);
  const double xe = t.CurrentX();
  t.Line(lineFrom, hd, xe + 50, hd, draw::kWhite);
  t.MoveTo(x, y);
  t.Print(caption, false);
}

}  // namespace

bool TakeAnCurveData(const reports::AnResultsFile& file, AnCurveData& d) {
  d = {};
  const auto& rows = file.rows;
  const std::int32_t wf = file.header.writeFrequency;
  int last = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[i].crackSize > 0) last = i;
  }
  if (last < 0) return false;
  d.initialCrack = rows[0].crackSize;
  d.initialAspect = rows[0].aspectRatio;
  d.largestAspect = d.initialAspect;
  double heldAspect = d.initialAspect;
  for (const reports::AnResultsRow& row : rows) {
    if (row.crackSize <= 0) break;
    if (file.rowsCarryLength) {
      heldAspect = row.aspectRatio;
      if (row.crackLength != 0) d.finalAspect = row.aspectRatio;
    }
    d.largestAspect = std::max(d.largestAspect, heldAspect);
    d.finalCrack = row.crackSize;
    d.cycles = CyclesOf(row, wf);
    d.a.push_back(row.crackSize);
    d.ac.push_back(heldAspect);
    d.n.push_back(CyclesOf(row, wf));
  }
  d.atRowLimit = engine::AnResultsCutAtRowLimit(d.a.size());
  return d.cycles > 0;
}

namespace {

// Reads the file (one row past the diagram's limit, to tell a longer file), takes its curve
// data and hands its header to the records; the first reading leaves the cycles of the last
// row in the cycle counter, the second its crack size in the crack depth. False, with the
// message in `out`, when the file is refused.
bool ReadAnCurveFile(const std::filesystem::path& path, State& state, AnCurvesOutcome& out,
                     reports::AnResultsFile& file, AnCurveData& d) {
  reports::AnReadOptions options;
  options.rowLimit = kAnDiagramRowLimit + 1;
  file = reports::ReadAnResultsFile(path, options);
  if (file.accepted && static_cast<std::int32_t>(file.rows.size()) > kAnDiagramRowLimit) {
    file.rows.resize(kAnDiagramRowLimit);
    out.tooManyRows = true;
  }
  if (file.accepted && !TakeAnCurveData(file, d)) {
    file.accepted = false;
    file.message = reports::kAnResultsRefusal;
  }
  if (!file.accepted) {
    out.message = file.message;
    return false;
  }
  reports::ApplyAnResultsToShared(file, state, true);
  if (!file.rows.empty()) {
    const reports::AnResultsRow& last = file.rows.back();
    state.run.cycleCounter = std::llround(last.storedCycles * file.header.writeFrequency);
    state.result.crackDepth = last.crackSize;
  }
  return true;
}

// The initial drawing state, the page coordinates (twips with y upward, the origin at the
// margins) and on paper the frames of the screen page.
void StartAnPage(draw::DrawTarget& target, draw::DrawTarget& panelTarget,
                 const AnDiagramLayout& layout) {
  const double f = layout.fontFactor;
  const bool sameTarget = &target == &panelTarget;
  target.SetFontName("Arial");
  panelTarget.SetFontName("Arial");
  target.SetForeColor(draw::kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.SetDrawWidth(1);
  if (layout.IsScreen()) {
    target.Cls();
    if (!sameTarget) panelTarget.Cls();
    target.SetFillStyle(draw::FillStyle::Solid);
    target.SetFillColor(draw::kWhite);
  }

  target.Scale(0, target.SurfaceHeightTwips(), target.SurfaceWidthTwips(), 0);
  target.SetScaleLeft(target.ScaleLeft() - layout.marginX);
  target.SetScaleTop(target.ScaleTop() - layout.marginY);

  const double hd = layout.diagramHeight;
  if (!layout.IsScreen()) {
    // The frames of the screen page drawn on paper.
    const double xp = layout.panelLeft;
    target.Line(0, 0, layout.diagramWidth, hd, layout.frameColour, draw::LineKind::Box);
    target.SetFontSize(11);
    target.SetFontItalic(true);
    target.SetFontBold(true);
    target.SetForeColor(layout.frameColour);
    FrameCaption(target, 200 * f, 150 * f, hd + 150, hd, "Crack Growth");
    panelTarget.SetForeColor(layout.frameColour);
    panelTarget.Line(xp, 0, xp + layout.panelWidth, hd, layout.frameColour, draw::LineKind::Box);
    FrameCaption(panelTarget, xp + 200 * f, xp + 150 * f, hd + 150, hd, "Input Data");
    panelTarget.SetForeColor(draw::kBlack);
    panelTarget.SetFontSize(9 * f);
    target.SetFontItalic(false);
    target.SetFontBold(false);
  }
}

// What the summary settles for the axes: the initial aspect ratio shown and whether its line
// was printed.
struct AnSummary {
  double initialAspect = 0;
  bool aspectLine = false;
};

// The plot's box and axis words, and the summary over the curves: initial and final crack,
// aspect ratios, the component's dimensions, the weld's Kt and the life.
AnSummary PrintAnSummary(draw::DrawTarget& target, const AnDiagramLayout& layout,
                         const reports::AnResultsFile& file, const AnCurveData& d,
                         const shell::DisplaySettings& display) {
  const reports::AnResultsHeader& h = file.header;
  const double x0 = kAnX0;
  const double y0 = kAnY0;
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetFontName("Arial");
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetForeColor(draw::kBlack);
  target.SetFontSize(9 * layout.fontFactor);
  target.Scale(layout.windowLeft, layout.windowTop, layout.windowRight, layout.windowBottom);
  target.Line(x0, y0, x0 + kAnPlotWidth, 190, layout.axisColour, draw::LineKind::Box);

  PrintAt(target, 0.4 * (2 * x0 + 960), y0 - 10, "load cycles");
  PrintAt(target, x0, y0 - 10, "0");
  PrintAt(target, x0 + 945, y0 - 10, "Nf");

  const double lf = display.lengthFactor;
  const std::string lengthText = " " + display.lengthCaption;
  const double xs = 0.26 * (2 * x0 + 960);
  PrintAt(target, xs, y0 + 355,
          "ai =   " + rt::Format(d.initialCrack * lf, display.lengthFormat) + lengthText);
  // A file cut at the row limit shows the last stored crack and life as lower bounds.
  const std::string relation = d.atRowLimit ? ">=" : "= ";
  PrintAt(target, xs, y0 + 340,
          "af " + relation + "  " + rt::Format(d.finalCrack * lf, display.lengthFormat) +
              lengthText);
  const bool weldSemiElliptical = h.categoryCode == 2 && h.caseCode == 1;
  AnSummary summary;
  summary.aspectLine = h.twoPointCrack == 1 || weldSemiElliptical;
  double initialAspect = d.initialAspect;
  if (summary.aspectLine) {
    if (h.categoryCode == 2) initialAspect = 1.0;
    std::string line = "a/c = " + rt::Format(initialAspect, "0.0##");
    // A crack at a weld carries no length in its rows, so it has no final ratio: the line
    // then shows the initial one only, not a made-up 0.0.
    if (static_cast<float>(initialAspect) > 0.00001f && file.rowsCarryLength) {
      line += " - " + rt::Format(d.finalAspect, "0.0##");
    }
    PrintAt(target, xs, y0 + 325, line);
  }
  summary.initialAspect = initialAspect;
  const double xt = 0.26 * (2 * x0 + 970);
  const std::string dimUnit = display.lengthCaption;
  if (h.fileVersion < -4) {
    if (h.twoPointCrack == 1 || h.categoryCode > 2 || (h.categoryCode == 2 && h.jointCode < 5)) {
      PrintAt(target, xt, y0 + 310,
              h.categoryCode == 5
                  ? std::string("t = inf ")
                  : "t =  " + rt::Format(h.thicknessT * lf, "####0.0# ") + dimUnit);
    } else if (h.categoryCode == 1) {
      PrintAt(target, xt, y0 + 310, "W =  " + rt::Format(h.widthW * lf, "####0.0# ") + dimUnit);
    }
    if (h.categoryCode == 3) {
      PrintAt(target, xt, y0 + 295, "Ri =  " + rt::Format(h.widthW * lf, "####0.0# ") + dimUnit);
    }
  }
  if (h.categoryCode == 2 && h.jointCode >= 3 && h.jointCode <= 5) {
    PrintAt(target, xt, y0 + 295, "Kt =  " + rt::Format(h.weldKt, "0.0#  ") + h.weldKtMarker);
  }
  PrintAt(target, x0 + 705, y0 + 20,
          "Nf " + relation + " " + rt::Format(static_cast<double>(d.cycles), "0.0###E+##") +
              " cyc");
  return summary;
}

// The crack-front inset: the successive fronts of a two-point crack in a cross-section.
void DrawCrackFrontInset(draw::DrawTarget& target, const AnDiagramLayout& layout,
                         const reports::AnResultsHeader& h, const AnCurveData& d,
                         bool aspectLine) {
  const double x0 = kAnX0;
  const double y0 = kAnY0;
  const std::size_t n = d.a.size();
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetDrawWidth(1);
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(kLightGrey);
  if (aspectLine && static_cast<float>(d.ac[0] + d.ac[n - 1]) >= 0.1f && h.categoryCode != 2 &&
      h.thicknessT != 0 && d.ac[n - 1] > 0) {
    double s = d.ac[n - 1] * 400 / d.a[n - 1] / 2.25;
    double t = h.thicknessT;
    if (h.categoryCode == 5) {
      t = 1.2 * d.a[n - 1];
      if (t * s < 100) t = 100 / s;
    }
    if (s * t / 2.25 > 50) s = 2.25 * 50 / t;
    const bool corner = h.categoryCode == 1 && h.caseCode == 5;
    const double xr = corner ? x0 + 700 : x0 + 900;
    const double hs = s * t / 2.25;
    target.SetDrawWidth(layout.sectionPenWidth);
    target.Line(x0 + 500, y0 + 300, xr, y0 + 300 + hs, kLightGrey, draw::LineKind::Box);
    target.SetDrawWidth(1);
    target.SetFillColor(kLightRed);
    for (std::size_t i = n; i-- > 0;) {
      // A step without aspect ratio has no front to draw.
      if (static_cast<float>(d.ac[i]) <= 0.00001f) continue;
      target.Circle(x0 + 700, y0 + 300, d.a[i] / d.ac[i] * s, kRed, {}, {}, d.ac[i]);
    }
    target.SetFillStyle(draw::FillStyle::Transparent);
    target.Line(x0 + 500, y0 + 300, x0 + 900, y0 + 300 - hs, kWindowBackground,
                draw::LineKind::FilledBox);
    if (corner) {
      target.Line(x0 + 700, y0 + 300, x0 + 900, y0 + 300 + hs, kWindowBackground,
                  draw::LineKind::FilledBox);
    }
    if (h.categoryCode == 5) target.SetDrawStyle(draw::DrawStyle::Dot);
    target.Line(x0 + 500, y0 + 300, xr, y0 + 300 + hs, layout.axisColour, draw::LineKind::Box);
  }
  target.SetFillStyle(draw::FillStyle::Transparent);
}

// The curves: the crack size (red) and, with its axis, the aspect ratio over the cycles.
void DrawAnCurves(draw::DrawTarget& target, const AnDiagramLayout& layout, const AnCurveData& d,
                  const AnAxes& axes, double lf, double initialAspect) {
  const double x0 = kAnX0;
  const double y0 = kAnY0;
  double nPrev = 0;
  double yaPrev = y0 + axes.sy * d.initialCrack * lf;
  double yacPrev = y0 + axes.sac * initialAspect;
  for (std::size_t i = 0; i < d.a.size(); ++i) {
    const double ya = y0 + axes.sy * d.a[i] * lf;
    const double yac = y0 + axes.sac * d.ac[i];
    const double xPrev = x0 + axes.sx * nPrev;
    const double x = x0 + axes.sx * static_cast<double>(d.n[i]);
    target.SetDrawStyle(draw::DrawStyle::Solid);
    target.SetDrawWidth(layout.curvePenWidth);
    target.Line(xPrev, yaPrev, x, ya, kRed);
    target.SetDrawWidth(1);
    if (axes.aspectAxis) target.Line(xPrev, yacPrev, x, yac, draw::kBlack);
    nPrev = static_cast<double>(d.n[i]);
    yaPrev = ya;
    yacPrev = yac;
  }
}

}  // namespace

AnCurvesOutcome PlotCrackGrowthCurves(draw::DrawTarget& target, draw::DrawTarget& panelTarget,
                                      const AnDiagramLayout& layout, State& state,
                                      const std::filesystem::path& path) {
  // The drawing works on the file's last row as the crack and cycle count; the last run's own
  // crack and cycles are given back when it ends: the data box shows them again after a unit
  // switch, whatever file was shown.
  struct KeepRunResult {
    State& state;
    const double crackDepth = state.result.crackDepth;
    const std::int64_t cycleCounter = state.run.cycleCounter;
    ~KeepRunResult() {
      state.result.crackDepth = crackDepth;
      state.run.cycleCounter = cycleCounter;
    }
  } keep{state};
  AnCurvesOutcome out;
  state.showMode.anFileShown = true;
  reports::AnResultsFile file;
  AnCurveData d;
  if (!ReadAnCurveFile(path, state, out, file, d)) return out;
  const reports::AnResultsHeader& h = file.header;
  const shell::DisplaySettings& display = state.display;
  out.fileVersion = h.fileVersion;
  out.rightClickDisplay = h.fileVersion <= -3.4f;

  StartAnPage(target, panelTarget, layout);
  DrawAnInputPanel(panelTarget, h, layout, display);
  const AnSummary summary = PrintAnSummary(target, layout, file, d, display);

  AnAxesInput axesIn;
  axesIn.cycles = d.cycles;
  axesIn.initialCrack = d.initialCrack;
  axesIn.finalCrack = d.finalCrack;
  axesIn.initialAspect = summary.initialAspect;
  axesIn.largestAspect = d.largestAspect;
  axesIn.aspectLinePrinted = summary.aspectLine;
  axesIn.shownCategory = h.categoryCode;
  const AnAxes axes = ScaleAnDiagramAxes(target, layout, axesIn, display);

  // The sketch of the file's component and crack, in the plot coordinates.
  DrawResultInset(target, state);
  DrawCrackFrontInset(target, layout, h, d, summary.aspectLine);
  DrawAnCurves(target, layout, d, axes, display.lengthFactor, summary.initialAspect);
  out.drawn = true;
  return out;
}

}  // namespace kavro::results
