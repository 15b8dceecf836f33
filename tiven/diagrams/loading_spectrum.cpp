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

bool DrawLoadingSpectrumStrain(DrawTarget& target, State& state, WindowControls& c,
                               std::int16_t record) {
  auto& sel = state.loading;
  const auto& db = state.loadingDatabase;
  const auto& problem = state.problem;
  const auto& d = state.display;
  record = sel.record;
  const int r = record;
  const bool constant = problem.loadingKind == engine::loading_kind::kConstant;
  const bool spectrum = problem.loadingKind == engine::loading_kind::kSpectrum;
  const bool tips = d.tipTextChoice != 1;

  // 1: pointers and tooltips of the value labels.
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

  // 2: the highest range, the levels and the cycles of one block.
  const double levels = db.levelCount[r];
  const double vmax = (r == 0 || levels == 0) ? sel.rangeMax : db.maxRange[r];
  const int n = constant ? 1 : static_cast<int>(RoundHalfEven(levels));
  long N = constant ? 1 : static_cast<long>(RoundHalfEven(db.volume[r]));
  // A block without cycles has no cycle scale; drawn as one cycle so the window stays readable.
  if (N < 1) N = 1;

  // 3-4: defaults, geometry and scale.
  StartDrawing(target);
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  const bool paper = OnPaper(target);
  DiagramGeometry g;
  int barWidth = 1;
  if (paper) {
    g = WindowGeometry(target, c, d, "frm_Spectr", "Pic_Spectr", Column::Right, Row::Top);
    barWidth = target.Kind() == TargetKind::PrinterPage ? 5 : 2;
  } else {
    target.Cls();
    c.SetVisible("load_distr(1)", false);
    c.SetVisible("SHscal(2)", false);
    g = PlaceScreenWindow(target, c, d, "frm_Spectr", "Pic_Spectr", Column::Right, Row::Top);
  }
  const double f = g.f, w = g.w;
  SetDiagramCoordinates(target, g);
  const double xL = g.xL(), xR = g.xR(), yB = g.yB(), yT = g.yT();
  // Without a range the bars have no height.
  const double ys = vmax > 0 ? (yT - yB) / vmax / 1.22 : 0.0;
  const double bw = (xR - xL) / static_cast<double>(N) / 1.05;
  const double xm = (xL + xR) / 2.5;
  const auto purple = Rgb(128, 0, 128);
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;

  // 5-6: box, caption and the value lines on paper.
  if (paper) {
    DrawFrameBox(target, g, c.Caption("frm_Spectr"), 10 * f, 100 * f);
    target.SetForeColor(platform::draw::kBlack);
    if (db.historyPoints[r] > 0 && !constant) {
      target.SetFontName("Arial");
      target.SetFontSize(7 * f);
      const std::string& remark = sel.meanStressRemark;
      PrintAt(target, w - 100 * f * static_cast<double>(platform::runtime::CharacterCount(remark)), yT + 300 * f,
              remark);
    }
    target.SetFontName(kDiagramFont);
    target.SetFontSize(kBaseFontSize * f);
    PrintAt(target, xL + 100 * f, yT - 300 * f, c.Caption("SSmax(0)"), false);
    target.SetCurrentX(xL + 1300 * f);
    target.Print(c.Caption("SSrng(0)"));
    PrintAt(target, xL + 2600 * f, yT - 300 * f, c.Caption("SSmean"));
    if (probabilistic) {
      PrintAt(target, xm - 550 * f, yT, c.Caption("SHscal(2)") + c.Caption("load_distr(1)"));
    }
  }

  // 7: axis texts, block-end tick and the cycle count of a block spectrum.
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * f);
  const std::string title = std::string(sel.kindText == "Stress " ? "STRESS" : "STRAIN") +
                            (sel.rangeCode == 1 ? " RANGE" : " AMPL ");
  PrintDownward(target, xL - 220 * f, yT, 200 * f, title);
  PrintAt(target, 0.56 * (xL + xR), yB - 80 * f, "CYCLES");
  const double blockEnd = xL + bw * static_cast<double>(N);
  target.Line(blockEnd, yB - 30, blockEnd, yB, platform::draw::kBlack);
  target.SetFontSize(kBaseFontSize * f);
  if (spectrum) {
    const std::string digits = std::to_string(N);
    PrintAt(target, blockEnd - 50 * static_cast<double>(digits.size()), yB - 50, " " + digits);
  }

  // 8: the bars.
  bool descending = true;
  long C = 0;
  target.SetDrawWidth(barWidth);
  target.PSet(xL, yB + vmax * ys, purple);
  for (int l = 1; l <= std::max(n, 1); ++l) {
    double v = vmax;
    long cycles = 1;
    if (spectrum) {
      const int li = std::min(l, databases::kMaxLoadingLevels);
      v = db.levelValue[r][li];
      cycles = static_cast<long>(RoundHalfEven(db.levelCycles[r][li]));
      if (l >= 2 && v > db.levelValue[r][li - 1]) descending = false;
    }
    C += cycles;
    const double x0 = xL + bw * static_cast<double>(C - cycles), x1 = xL + bw * C;
    if (paper) {
      target.LineTo(x0, yB + v * ys, purple);
      target.LineTo(x1, yB + v * ys, purple);
      target.LineTo(x1, yB, purple);
    } else {
      target.SetFillStyle(platform::draw::FillStyle::Solid);
      target.SetFillColor(static_cast<platform::draw::Color>(d.barFillColour));
      if (cycles > 0) {
        target.Line(x0, yB, x1, yB + v * ys, purple, platform::draw::LineKind::Box);
      }
    }
    if (constant) {
      target.SetDrawWidth(1);
      target.PSet(xL, yB, purple);
      for (int k = 1; k <= 30; ++k) {
        target.LineTo(xL + (xR - xL) * k / 30.0 / 1.05, k % 2 == 1 ? yT / 1.18 : yB, purple);
      }
    }
  }
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  target.SetDrawWidth(1);

  // 9: axes.
  DrawAxes(target, g);
  state.ui.spectrumInOrder = descending;
  if (paper) return descending;

  // 10: pointer and tooltip of the picture.
  c.SetPointer("Pic_Spectr", spectrum ? pointer::kCrosshair : pointer::kDefault);
  c.SetToolTip("Pic_Spectr", spectrum && tips ? "Right click to change the display" : "");
  if (!tips) c.SetToolTip("Pic_Distr", "");

  // 11: the value boxes and labels.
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
  c.SetVisible("SSmse", db.historyPoints[r] >= 1 && !constant);
  c.SetCaption("SHscal(2)", "Scaling Factor  k = 1.0  ");
  c.Move("SHscal(2)", xm - 550 * f, yT);
  c.Move("load_distr(1)", c.Left("SHscal(2)") + c.Width("SHscal(2)"), yT);
  c.SetVisible("SHscal(2)", probabilistic);
  c.SetVisible("load_distr(1)", probabilistic);
  return descending;
}

}  // namespace tiven::diagrams
