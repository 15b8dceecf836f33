/*
 * Draws a loading record's cycles as a histogram over its stress or strain ranges, on the screen
 * or on paper. The layout step runs first and returns a DistributionPlot, which carries the
 * geometry and scales to the later steps. Paper output prints captions already held by the
 * window's controls, and the function returns before placing them. On the screen the controls come
 * last, because the mean's box takes its back colour from the finished picture. That last step
 * also normalises the loading's rangeCode, which decides between range and amplitude in the texts.
 */
#include <algorithm>

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/records/display_settings.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;
using platform::runtime::Format;

namespace {

// The distribution window's place and plot area: from (x0, y0) to (x1, y1), the font factor f
// and the screen's factors ff and sy.
struct DistributionPlot {
  DiagramGeometry g;
  bool paper = false;
  int barWidth = 1;
  double f = 1, w = 0, h = 0, ff = 1, sy = 1;
  // y0 is the bottom edge and y1 the top, with y growing upwards. xm is a left anchor for the mean
  // and scaling texts, not the middle of the plot: with x0 = 100 and x1 = 900 it is 400, while the
  // middle is 500.
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, xm = 0;
};

// Starts the drawing, places the window (clearing the screen's picture) and sets its scales.
DistributionPlot LayOutDistribution(DrawTarget& target, const State& state, WindowControls& c) {
  const auto& d = state.display;
  DistributionPlot p;
  StartDrawing(target);
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  p.paper = OnPaper(target);
  p.barWidth = target.Kind() == TargetKind::PrinterPage ? 5
               : target.Kind() == TargetKind::Bitmap    ? 2
                                                        : 1;
  // A paper target is not cleared, so whatever has already been drawn on it stays.
  if (!p.paper) target.Cls();
  p.g = WindowGeometry(target, c, d, "frm_Distr", "Pic_Distr", Column::Right, Row::Top);
  p.f = p.g.f, p.w = p.g.w, p.h = p.g.h, p.ff = d.fontFactor, p.sy = d.verticalFactor;
  SetDiagramCoordinates(target, p.g);
  p.x0 = p.g.xL(), p.x1 = p.g.xR(), p.y0 = p.g.yB(), p.y1 = p.g.yT();
  p.xm = (p.x0 + p.x1) / 2.5;
  return p;
}

// On paper: the box and caption, the mean, the remark of a rainflow-counted record, the range
// with its caption and the scaling tag of a probabilistic run.
void PrintDistributionOnPaper(DrawTarget& target, const State& state, WindowControls& c, int r,
                              const DistributionPlot& p) {
  const auto& problem = state.problem;
  const bool constant = problem.loadingKind == engine::loading_kind::kConstant;
  const bool spectrum = problem.loadingKind == engine::loading_kind::kSpectrum;
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;
  const std::string& remark = state.loading.meanStressRemark;
  const auto& db = state.loadingDatabase;
  const double f = p.f, w = p.w, x1 = p.x1, y0 = p.y0, y1 = p.y1, xm = p.xm;
  DrawFrameBox(target, p.g, c.Caption("frm_Distr"), 9 * f, 100);
  target.SetFontName(kDiagramFont);
  target.SetForeColor(platform::draw::kBlack);
  if (spectrum) {
    target.SetFontSize(kBaseFontSize * f);
    PrintAt(target, xm - 550 * f, y1 - 200 * f, c.Caption("DTmean"));
  }
  // Only a record with a point history gets the remark. Its start is estimated from the right edge
  // at 100 f units per character, so 20 characters at f = 1 begin at w - 2000.
  if (db.historyPoints[r] > 0 && !constant) {
    target.SetFontSize(7 * f);
    PrintAt(target, w - 100 * f * static_cast<double>(platform::runtime::CharacterCount(remark)), y1 + 300 * f,
            remark);
  }
  target.SetFontSize(kBaseFontSize * f);
  PrintAt(target, x1 - c.Width("DTSmax(1)") + 100, y0 - 100 * f, c.Caption("DTSmax(1)"));
  if (probabilistic) {
    PrintAt(target, xm - 550 * f, y1 + 50 * f,
            c.Caption("SHscal(3)") + c.Caption("load_distr(2)"));
  }
  target.SetFontSize(6.5 * f);
  PrintAt(target, x1 - 3400, y0 - 80, c.Caption("DTrng(1)"));
}

// The histogram of the record's levels: each bar as wide as the span of ranges its level
// stands for and as high as its cycles.
void DrawDistributionBars(DrawTarget& target, const State& state, int r,
                          const DistributionPlot& p) {
  const auto& db = state.loadingDatabase;
  const double x0 = p.x0, x1 = p.x1, y0 = p.y0;
  // The count is rounded half to even (2.5 gives 2, 3.5 gives 4) and held between 0 and the level
  // limit, so the loops below cannot index past it. At 0 no bar is drawn.
  const int n = std::clamp(static_cast<int>(platform::runtime::RoundHalfEven(db.levelCount[r])), 0,
                           databases::kMaxLoadingLevels);
  const double smaxR = db.maxRange[r], sminR = db.minRange[r];
  // The largest range lies at 1 / 1.05 of the axis, about 95 % of its length, which leaves a
  // margin on the right.
  const double u = (x1 - x0) / 1.05;
  float nmax = 0;
  for (int i = 1; i <= n; ++i) nmax = std::max(nmax, db.levelCycles[r][i]);
  // Records without cycles, with one distribution level or without a maximum range have no
  // scale on one axis: their bars are left out.
  const double t = db.distributionQ[r] > 0 ? (n > 1 ? (smaxR - sminR) / (n - 1) : 0.0) : sminR;
  if (nmax > 0 && smaxR > 0) {
    // The tallest bar takes h / 1.65, about 61 % of the window height. The condition above keeps
    // both divisors, nmax and smaxR, above zero.
    const double v = p.h / (1.65 * nmax);
    auto x = [&](double S) { return x0 + S / smaxR * u; };
    target.SetDrawWidth(p.barWidth);
    // Only the screen gets filled bars; on paper the transparent style set during layout remains
    // and the bars are outlines.
    if (!p.paper) {
      target.SetFillStyle(platform::draw::FillStyle::Solid);
      target.SetFillColor(static_cast<platform::draw::Color>(state.display.barFillColour));
    }
    for (int i = 1; i <= n; ++i) {
      // A bar reaches from its own level to the next. The last level has no successor and ends one
      // step t below the smallest range: ranges from 100 to 40 over 4 levels give t = 20, so it
      // ends at 20. When distributionQ is not positive, t equals sminR and the last bar ends at
      // zero.
      const double next = i < n ? db.levelValue[r][i + 1] : sminR - t;
      target.Line(x(db.levelValue[r][i]), y0, x(next), y0 + db.levelCycles[r][i] * v,
                  Rgb(128, 0, 128), platform::draw::LineKind::Box);
    }
    target.SetFillStyle(platform::draw::FillStyle::Transparent);
  }

  // The tick at the largest range.
  target.SetDrawWidth(1);
  target.Line(x0 + u, y0, x0 + u, y0 - 30, platform::draw::kBlack);
}

// The screen's remark and value rows: the range (two rows over the load level), the mean or
// minimum and the scaling factor; sets the loading's range divisor.
void PlaceDistributionControls(DrawTarget& target, State& state, WindowControls& c, int r,
                               const DistributionPlot& p) {
  auto& sel = state.loading;
  const auto& problem = state.problem;
  const auto& d = state.display;
  const bool constant = problem.loadingKind == engine::loading_kind::kConstant;
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;
  const std::string& remark = sel.meanStressRemark;
  const auto& db = state.loadingDatabase;
  const double w = p.w, ff = p.ff, sy = p.sy, x1 = p.x1, y0 = p.y0, y1 = p.y1, xm = p.xm;
  // The remark.
  c.SetVisible("DTmse", false);
  // The label was hidden just before, so a constant loading or a record without history points
  // does not keep showing an earlier remark.
  if (db.historyPoints[r] > 0 && !constant) {
    c.SetCaption("DTmse", remark);
    c.Move("DTmse", w - 90 * ff * static_cast<double>(platform::runtime::CharacterCount(remark)), y1 + 200 * sy);
    c.SetVisible("DTmse", true);
  }

  // The value rows.
  for (const char* name : {"DTSmax(1)", "DTSmaxt(1)", "DTSmax(0)", "DTSmaxt(0)"}) {
    c.SetVisible(name, true);
  }
  // Only a master curve varied over the load level has two ranges to show. The (1) controls hold
  // the maximum and the (0) controls, placed below them, the minimum.
  const bool overLoad = problem.caseKind == engine::case_kind::kMasterCurve &&
                        problem.variedParameter == engine::varied_parameter::kLoadLevel;
  c.SetVisible("DTSmax(0)", overLoad);
  c.SetVisible("DTSmaxt(0)", overLoad);
  // Every code other than 1 becomes 2, so the code can serve as the divisor: 1 keeps the range and
  // 2 halves it to the amplitude. A range of 300 is shown as 300 or 150.
  sel.rangeCode = sel.rangeCode == 1 ? 1 : 2;
  const double div = sel.rangeCode;
  // The comparison includes the trailing blank, and any other text counts as strain. The same
  // blank separates the word from the equals sign in the mean's label.
  const std::string kind = sel.kindText == "Stress " ? "STRESS" : "STRAIN";
  const std::string what = sel.rangeCode == 1 ? " RANGE" : " AMPLITUDE";
  c.SetCaption("DTrng(1)", (overLoad ? "MAX. " : "") + kind + what);
  if (overLoad) c.SetCaption("DTrng(0)", "MIN. " + kind + what);
  c.SetVisible("DTrng(0)", overLoad);
  const double cf = sel.inputDisplayFactor;
  const std::string& unit = sel.inputUnit;
  const double v1 = sel.rangeMax * cf / div, v0 = sel.rangeMin * cf / div;
  // Sizes a box from the text it holds, so it must run after SetText. A value that is not positive
  // takes off half a character: "0.0" gets 250 ff units, "12.5" gets 400 ff.
  auto width = [&](const char* box, double value) {
    const double a = value > 0 ? 0 : 0.5;
    c.SetWidth(box, (static_cast<double>(platform::runtime::CharacterCount(c.Text(box))) - a) * 100 * ff);
  };
  c.Move("DTrng(0)", x1 - 3330 * ff, y0 - 280 * sy);
  c.Move("DTrng(1)", x1 - 3330 * ff, y0 - 80 * sy);
  c.Move("DTSmax(1)", x1 - 830 * ff, y0 - 50 * sy);
  c.SetCaption("DTSmax(1)", Format(v1, "####0.0#  ") + unit);
  c.Move("DTSmaxt(1)", x1 - 830 * ff, y0 - 50 * sy);
  c.SetText("DTSmaxt(1)", Format(v1, "####0.0#"));
  width("DTSmaxt(1)", sel.rangeMax);
  c.SetBackColor("DTSmaxt(1)", d.loadingColour);
  const std::string words =
      std::string(sel.rangeCode == 1 ? "Min. " : "Mean ") + sel.kindText + "=  ";
  const double mean = sel.base * cf;
  c.Move("DTmean", xm - 550 * ff, y1 - 200 * sy);
  // The caption is first set to the words alone, so that the label's right edge marks where the
  // value box belongs. The number is appended only after the box has been placed.
  c.SetCaption("DTmean", words);
  c.Move("DTmeant", c.Left("DTmean") + c.Width("DTmean"), c.Top("DTmean"));
  c.SetText("DTmeant", Format(mean, "####0.0#"));
  c.SetCaption("DTmean", words + Format(mean, "####0.0#  ") + unit);
  width("DTmeant", sel.base);
  // Reads the picture's colour at the box's corner so the box blends in, which needs the drawing
  // to be finished. A negative result is not used as a colour and the old one stays.
  const std::int64_t under = target.Point(c.Left("DTmeant"), c.Top("DTmeant"));
  if (under >= 0) c.SetBackColor("DTmeant", static_cast<std::int32_t>(under));
  c.Move("DTSmax(0)", x1 - 830 * ff, y0 - 260 * sy);
  c.SetCaption("DTSmax(0)", Format(v0, "####0.0#  ") + unit);
  c.Move("DTSmaxt(0)", x1 - 830 * ff, y0 - 260 * sy);
  c.SetText("DTSmaxt(0)", Format(v0, "####0.0#"));
  width("DTSmaxt(0)", sel.rangeMin);
  c.SetBackColor("DTSmaxt(0)", d.loadingColour);
  c.Move("SHscal(3)", xm - 550 * ff, y1);
  c.SetCaption("SHscal(3)", "Scaling Factor  k = 1.0   ");
  // Placed at the right edge of the scaling label, so that label's position and caption have to be
  // set first.
  c.Move("load_distr(2)", c.Left("SHscal(3)") + c.Width("SHscal(3)"), c.Top("SHscal(3)"));
  c.SetVisible("SHscal(3)", probabilistic);
  c.SetVisible("load_distr(2)", probabilistic);
}

}  // namespace

// The record number indexes the database directly and is not range-checked here. A paper pass
// leaves the state unchanged; only the screen's control step writes to it.
void DrawLoadingDistributionStrain(DrawTarget& target, State& state, WindowControls& c,
                                   std::int16_t record) {
  const auto& sel = state.loading;
  const int r = record;
  // Choice 1 turns the tooltips off. Empty texts are then set, so that earlier ones disappear.
  const bool tips = state.display.tipTextChoice != 1;

  // The pointer, frame caption and tooltips.
  c.SetPointer("Pic_Distr", pointer::kCrosshair);
  c.SetToolTip("Pic_Distr", tips ? "Right click to change the display" : "");
  c.SetCaption("frm_Distr", "Loading: Distribution");
  c.SetToolTip("DTmean", !tips ? ""
                         : sel.rangeCode == 1 ? "Click here for Symmetric Loading"
                                              : "Click here for Asymmetric Loading");

  const DistributionPlot p = LayOutDistribution(target, state, c);
  if (p.paper) PrintDistributionOnPaper(target, state, c, r, p);

  // The axis title.
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * p.f);
  const std::string pdf = "PDF";
  // Prints the title one letter at a time, each 200 sy units below the last, so it reads downwards
  // beside the axis.
  for (int i = 1; i <= 3; ++i) PrintAt(target, p.x0 - 220 * p.ff, p.y1 - 200 * i * p.sy, pdf.substr(i - 1, 1));

  DrawDistributionBars(target, state, r, p);
  // Drawn after the bars so that the axis lines lie on top of their fill.
  DrawAxes(target, p.g);
  if (p.paper) return;
  PlaceDistributionControls(target, state, c, r, p);
}

}  // namespace tiven::diagrams
