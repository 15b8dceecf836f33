#include <cmath>

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/records/display_settings.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;
using platform::runtime::Format;
using platform::runtime::RoundHalfEven;

namespace {

// The pointers and tooltips of the value labels: the constant amplitude's values switch between
// stress and strain, the mean label toggles mean and minimum while the range is positive.
void SetSpectrumLabelPointers(WindowControls& c, const State& state, bool constant, bool tips) {
  const auto& sel = state.loading;
  for (const char* n : {"SSmax(0)", "SSmax(1)"}) {
    c.SetPointer(n, constant ? pointer::kUpArrow : pointer::kDefault);
    c.SetToolTip(n, constant && tips ? "Right click to Stress/Strain change" : "");
  }
  if (sel.range > 0) {
    c.SetPointer("SSmean", pointer::kUpArrow);
    c.SetToolTip("SSmean", !tips ? ""
                           : sel.rangeCode == 1 ? "Click here for Symmetric Loading"
                                                : "Click here for Asymmetric Loading");
  } else {
    c.SetPointer("SSmean", pointer::kDefault);
    c.SetToolTip("SSmean", "");
  }
}

// The spectrum's plot: the highest range vmax, the levels n and the cycles N of one block; the
// window's geometry, the bars' width in pixels and the scales (a range v at yB + v ys, a cycle
// bw wide).
struct SpectrumPlot {
  double vmax = 0;
  int n = 1;
  long N = 1;
  bool paper = false;
  DiagramGeometry g;
  int barWidth = 1;
  double f = 1, w = 0, xL = 0, xR = 0, yB = 0, yT = 0, ys = 0, bw = 0, xm = 0;
};

// Starts the drawing, places the window (clearing the screen's picture) and sets its scales.
SpectrumPlot LayOutSpectrum(DrawTarget& target, const State& state, WindowControls& c, int r,
                            bool constant) {
  const auto& sel = state.loading;
  const auto& db = state.loadingDatabase;
  const auto& d = state.display;
  SpectrumPlot p;
  const double levels = db.levelCount[r];
  p.vmax = (r == 0 || levels == 0) ? sel.rangeMax : db.maxRange[r];
  p.n = constant ? 1 : static_cast<int>(RoundHalfEven(levels));
  p.N = constant ? 1 : static_cast<long>(RoundHalfEven(db.volume[r]));
  // A block without cycles has no cycle scale; drawn as one cycle so the window stays readable.
  if (p.N < 1) p.N = 1;

  StartDrawing(target);
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  p.paper = OnPaper(target);
  if (p.paper) {
    p.g = WindowGeometry(target, c, d, "frm_Spectr", "Pic_Spectr", Column::Right, Row::Top);
    p.barWidth = target.Kind() == TargetKind::PrinterPage ? 5 : 2;
  } else {
    target.Cls();
    c.SetVisible("load_distr(1)", false);
    c.SetVisible("SHscal(2)", false);
    p.g = PlaceScreenWindow(target, c, d, "frm_Spectr", "Pic_Spectr", Column::Right, Row::Top);
  }
  p.f = p.g.f, p.w = p.g.w;
  SetDiagramCoordinates(target, p.g);
  p.xL = p.g.xL(), p.xR = p.g.xR(), p.yB = p.g.yB(), p.yT = p.g.yT();
  // Without a range the bars have no height.
  p.ys = p.vmax > 0 ? (p.yT - p.yB) / p.vmax / 1.22 : 0.0;
  p.bw = (p.xR - p.xL) / static_cast<double>(p.N) / 1.05;
  p.xm = (p.xL + p.xR) / 2.5;
  return p;
}

// On paper: the box and caption, the remark of a rainflow-counted record and the value lines.
void PrintSpectrumOnPaper(DrawTarget& target, const State& state, WindowControls& c, int r,
                          bool constant, const SpectrumPlot& p) {
  const auto& sel = state.loading;
  const double f = p.f, xL = p.xL, yT = p.yT;
  DrawFrameBox(target, p.g, c.Caption("frm_Spectr"), 10 * f, 100 * f);
  target.SetForeColor(platform::draw::kBlack);
  if (state.loadingDatabase.historyPoints[r] > 0 && !constant) {
    target.SetFontName("Arial");
    target.SetFontSize(7 * f);
    const std::string& remark = sel.meanStressRemark;
    PrintAt(target, p.w - 100 * f * static_cast<double>(platform::runtime::CharacterCount(remark)), yT + 300 * f,
            remark);
  }
  target.SetFontName(kDiagramFont);
  target.SetFontSize(kBaseFontSize * f);
  PrintAt(target, xL + 100 * f, yT - 300 * f, c.Caption("SSmax(0)"), false);
  target.SetCurrentX(xL + 1300 * f);
  target.Print(c.Caption("SSrng(0)"));
  PrintAt(target, xL + 2600 * f, yT - 300 * f, c.Caption("SSmean"));
  if (state.problem.runKind == engine::run_kind::kProbabilistic) {
    PrintAt(target, p.xm - 550 * f, yT, c.Caption("SHscal(2)") + c.Caption("load_distr(1)"));
  }
}

// The axis texts, the block-end tick and the cycle count of a block spectrum.
void DrawSpectrumAxisTexts(DrawTarget& target, const State& state, bool spectrum,
                           const SpectrumPlot& p) {
  const auto& sel = state.loading;
  const double f = p.f, xL = p.xL, yB = p.yB;
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * f);
  const std::string title = std::string(sel.kindText == "Stress " ? "STRESS" : "STRAIN") +
                            (sel.rangeCode == 1 ? " RANGE" : " AMPL ");
  PrintDownward(target, xL - 220 * f, p.yT, 200 * f, title);
  PrintAt(target, 0.56 * (xL + p.xR), yB - 80 * f, "CYCLES");
  const double blockEnd = xL + p.bw * static_cast<double>(p.N);
  target.Line(blockEnd, yB - 30, blockEnd, yB, platform::draw::kBlack);
  target.SetFontSize(kBaseFontSize * f);
  if (spectrum) {
    const std::string digits = std::to_string(p.N);
    PrintAt(target, blockEnd - 50 * static_cast<double>(digits.size()), yB - 50, " " + digits);
  }
}

// The bars of the levels (outlines on paper), and for a constant amplitude fifteen cycles over
// the block. True when no level is higher than the one before it.
bool DrawSpectrumBars(DrawTarget& target, const State& state, int r, bool constant,
                      bool spectrum, const SpectrumPlot& p) {
  const auto& db = state.loadingDatabase;
  const double xL = p.xL, yB = p.yB, bw = p.bw, ys = p.ys;
  const auto purple = Rgb(128, 0, 128);
  bool descending = true;
  long C = 0;
  target.SetDrawWidth(p.barWidth);
  target.PSet(xL, yB + p.vmax * ys, purple);
  for (int l = 1; l <= std::max(p.n, 1); ++l) {
    double v = p.vmax;
    long cycles = 1;
    if (spectrum) {
      const int li = std::min(l, databases::kMaxLoadingLevels);
      v = db.levelValue[r][li];
      cycles = static_cast<long>(RoundHalfEven(db.levelCycles[r][li]));
      if (l >= 2 && v > db.levelValue[r][li - 1]) descending = false;
    }
    C += cycles;
    const double x0 = xL + bw * static_cast<double>(C - cycles), x1 = xL + bw * C;
    if (p.paper) {
      target.LineTo(x0, yB + v * ys, purple);
      target.LineTo(x1, yB + v * ys, purple);
      target.LineTo(x1, yB, purple);
    } else {
      target.SetFillStyle(platform::draw::FillStyle::Solid);
      target.SetFillColor(static_cast<platform::draw::Color>(state.display.barFillColour));
      if (cycles > 0) {
        target.Line(x0, yB, x1, yB + v * ys, purple, platform::draw::LineKind::Box);
      }
    }
    if (constant) {
      target.SetDrawWidth(1);
      target.PSet(xL, yB, purple);
      for (int k = 1; k <= 30; ++k) {
        target.LineTo(xL + (p.xR - xL) * k / 30.0 / 1.05, k % 2 == 1 ? p.yT / 1.18 : yB, purple);
      }
    }
  }
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  target.SetDrawWidth(1);
  return descending;
}

// The value boxes and labels on the screen: the range (two rows over the load level), the mean
// or minimum, the remark and the scaling factor; sets the loading's range divisor.
void PlaceSpectrumControls(DrawTarget& target, State& state, WindowControls& c, int r,
                           bool constant, const SpectrumPlot& p) {
  auto& sel = state.loading;
  const auto& problem = state.problem;
  const auto& d = state.display;
  const double f = p.f, xL = p.xL, yT = p.yT, xm = p.xm, w = p.w;
  const double vf = d.verticalFactor;
  const bool overLoad = problem.caseKind == engine::case_kind::kMasterCurve &&
                        problem.variedParameter == engine::varied_parameter::kLoadLevel;
  for (const char* n0 : {"SSmax(0)", "SSmaxt(0)", "SSrng(0)"}) c.SetVisible(n0, true);
  for (const char* n1 : {"SSmax(1)", "SSmaxt(1)", "SSrng(1)"}) c.SetVisible(n1, overLoad);
  const double dy = overLoad ? 210 : 0;
  sel.rangeCode = sel.rangeCode == 1 ? 1 : 2;
  const double div = sel.rangeCode;
  if (problem.caseKind == engine::case_kind::kSingleCase ||
      problem.variedParameter == engine::varied_parameter::kStressConcentration) {
    c.SetCaption("SSrng(0)", "");
  } else if (overLoad) {
    c.SetCaption("SSrng(0)", "(Max)");
    c.SetCaption("SSrng(1)", "(Min)");
  }
  const double df = sel.inputDisplayFactor;
  const std::string& unit = sel.inputUnit;
  const double v0 = sel.rangeMax * df / div, v1 = sel.rangeMin * df / div;
  const double top0 = yT - (200 - dy) * vf, top1 = yT - 200 * vf;
  auto place = [&](const char* label, const char* box, const char* rng, double top, double v) {
    c.Move(label, xL + 100 * f, top);
    c.SetCaption(label, shell::ShortNumberText(v, "####0.0#") + "  " + unit);
    c.Move(box, xL + 100 * f, top);
    c.SetText(box, shell::ShortNumberText(v, "####0.0#"));
    c.Move(rng, c.Left(label) + c.Width(label) + 100 * f, c.Top(label));
  };
  place("SSmax(0)", "SSmaxt(0)", "SSrng(0)", top0, v0);
  place("SSmax(1)", "SSmaxt(1)", "SSrng(1)", top1, v1);
  const std::string words = std::string(sel.rangeCode == 1 ? "Min. " : "Mean ") + sel.kindText +
                            "=  ";
  const double mean = sel.base * df;
  c.Move("SSmean", xm + 700 * f, yT - 200 * vf);
  c.SetCaption("SSmean", words);
  c.Move("SSmeant", c.Left("SSmean") + c.Width("SSmean"), yT - 200 * vf);
  c.SetText("SSmeant", shell::ShortNumberText(mean, "####0.0#"));
  c.SetCaption("SSmean", words + shell::ShortNumberText(mean, "####0.0#") + "  " + unit);
  // Widths, and back colours taken from the diagram under each box.
  const struct { const char* box; double value; double below; } boxes[] = {
      {"SSmaxt(0)", sel.rangeMax, 0}, {"SSmaxt(1)", sel.rangeMin, 10}, {"SSmeant", sel.base, 10}};
  for (const auto& b : boxes) {
    const double chars = static_cast<double>(platform::runtime::CharacterCount(c.Text(b.box))) - (b.value > 0 ? 0 : 0.5);
    c.SetWidth(b.box, 100 * f * chars);
    const std::int64_t colour = target.Point(c.Left(b.box), c.Top(b.box) - b.below);
    if (colour >= 0) c.SetBackColor(b.box, static_cast<std::int32_t>(colour));
  }
  const std::string& remark = sel.meanStressRemark;
  c.SetCaption("SSmse", remark);
  c.Move("SSmse", w - 100 * f * static_cast<double>(platform::runtime::CharacterCount(remark)), yT + 200 * vf);
  c.SetVisible("SSmse", state.loadingDatabase.historyPoints[r] >= 1 && !constant);
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;
  c.SetCaption("SHscal(2)", "Scaling Factor  k = 1.0  ");
  c.Move("SHscal(2)", xm - 550 * f, yT);
  c.Move("load_distr(1)", c.Left("SHscal(2)") + c.Width("SHscal(2)"), yT);
  c.SetVisible("SHscal(2)", probabilistic);
  c.SetVisible("load_distr(1)", probabilistic);
}

}  // namespace

bool DrawLoadingSpectrumStrain(DrawTarget& target, State& state, WindowControls& c,
                               std::int16_t record) {
  const auto& problem = state.problem;
  record = state.loading.record;
  const int r = record;
  const bool constant = problem.loadingKind == engine::loading_kind::kConstant;
  const bool spectrum = problem.loadingKind == engine::loading_kind::kSpectrum;
  const bool tips = state.display.tipTextChoice != 1;

  SetSpectrumLabelPointers(c, state, constant, tips);
  const SpectrumPlot p = LayOutSpectrum(target, state, c, r, constant);
  if (p.paper) PrintSpectrumOnPaper(target, state, c, r, constant, p);
  DrawSpectrumAxisTexts(target, state, spectrum, p);
  const bool descending = DrawSpectrumBars(target, state, r, constant, spectrum, p);
  DrawAxes(target, p.g);
  state.ui.spectrumInOrder = descending;
  if (p.paper) return descending;

  // The pointer and tooltip of the picture, then the value boxes and labels.
  c.SetPointer("Pic_Spectr", spectrum ? pointer::kCrosshair : pointer::kDefault);
  c.SetToolTip("Pic_Spectr", spectrum && tips ? "Right click to change the display" : "");
  if (!tips) c.SetToolTip("Pic_Distr", "");
  PlaceSpectrumControls(target, state, c, r, constant, p);
  return descending;
}

}  // namespace tiven::diagrams
