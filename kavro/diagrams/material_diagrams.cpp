#include "kavro/diagrams/material_diagrams.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/growth_law_table.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace kavro::diagrams {

namespace draw = platform::draw;
using draw::TargetKind;
using platform::runtime::Format;

namespace {

constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kCurve = draw::Rgb(192, 0, 192);
constexpr const char* kTextFont = "Microsoft Sans Serif";
constexpr const char* kTip = "Right click to change the display";

bool MultiSegment(int law) { return engine::GrowthLaw(law).segmented; }

}  // namespace

DiagramFrame MaterialDiagramFrame(const draw::DrawTarget& target, MaterialWindow which,
                                  double fontFactor) {
  DiagramFrame fr;
  fr.kind = target.Kind();
  const double width = target.SurfaceWidthTwips();
  const double height = target.SurfaceHeightTwips();
  switch (fr.kind) {
    case TargetKind::PrinterPage: {
      // The ratio class of the sheet, decided in single precision against single constants.
      const float r = static_cast<float>(target.SheetHeightToWidth());
      int cls = 1;  // 0: r > 0.72, 1: middle, 2: r < 0.70
      if (r > 0.72f) {
        cls = 0;
        fr.w = width / 2.45;
        fr.h = 0.7 * fr.w;
      } else if (r >= 0.70f) {
        fr.w = width / 2.5;
        fr.h = height / 2.6;
      } else {
        cls = 2;
        fr.h = height / 2.6;
        fr.w = fr.h / 0.7;
      }
      fr.x0 = 0.1 * width;
      if (which == MaterialWindow::FatigueData) {
        fr.y0 = cls == 0 ? 0.485 * height : cls == 1 ? height / 2 : 0.5 * height;
      } else {
        fr.y0 = 0.1 * height;
      }
      fr.f = 1;
      break;
    }
    case TargetKind::Bitmap:
      fr.w = width / 2.04;
      fr.h = height / 2.09;
      fr.y0 = height / 2;
      fr.x0 = 0.001 * width;
      fr.f = fontFactor;
      break;
    case TargetKind::ScreenPicture:
      fr.w = width;
      fr.h = height;
      fr.f = fontFactor;
      break;
  }
  fr.b = 9;
  return fr;
}

void BeginDiagram(draw::DrawTarget& t, const DiagramFrame& fr, const std::string& caption) {
  t.SetFontName("Arial");
  t.SetForeColor(draw::kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  if (fr.kind == TargetKind::ScreenPicture) t.Cls();
  const double width = t.SurfaceWidthTwips();
  const double height = t.SurfaceHeightTwips();
  t.Scale(0, height, width, 0);
  t.SetScaleLeft(t.ScaleLeft() - fr.x0);
  t.SetScaleTop(t.ScaleTop() - fr.y0);
  if (fr.kind == TargetKind::ScreenPicture) return;
  // The box, and the caption cut into its top edge.
  t.Line(0, 0, fr.w, fr.h, draw::kBlack, draw::LineKind::Box);
  t.SetFontSize(10 * fr.f);
  t.SetFontItalic(true);
  t.SetFontBold(true);
  t.SetForeColor(draw::kBlack);
  const double xc = 0.1 * fr.w - 300 * fr.f;
  const double yc = fr.h + 100;
  t.MoveTo(xc, yc);
  t.Print(caption, false);
  const double e = t.CurrentX();
  t.Line(xc - 50 * fr.f, fr.h, e + 50, fr.h, draw::kWhite);
  t.MoveTo(xc, yc);
  t.Print(caption, true);
  t.SetFontItalic(false);
  t.SetFontBold(false);
  t.SetFontName(kTextFont);
}

// ---- da/dN window ----------------------------------------------------------------------------

float GrowthConstantFactor(const State& state, double n) {
  const shell::DisplaySettings& d = state.display;
  if (d.lengthFactor == 1.0f) return 1.0f;
  return static_cast<float>((1000.0 * d.lengthFactor) *
                            std::pow(static_cast<double>(d.sifFactor), -n));
}

GrowthRateLabels DefaultGrowthRateLabels(const State& state) {
  GrowthRateLabels l;
  l.shownSegment = std::to_string(state.material.shownSegment);
  l.segmentCount = "of " + platform::runtime::Str(static_cast<int>(state.material.segmentCount));
  return l;
}

namespace {

// The sketch of the growth-rate curve: the axes from (xL, yB) to (xR, yT), the starts of the
// segments (sx, sy; held in single precision as the sketch's own arrays) and the curve's top
// at xb.
struct GrowthRateSketch {
  double f = 1;
  int mult = 1;  // line widths doubled on paper
  int law = 0, s = 1, count = 1;
  double dShift = 0;  // the E row moves down for the laws with a gamma row
  double xL = 0, xR = 0, yB = 0, yT = 0;
  float xa = 0, ya = 0;
  double xb = 0;
  std::array<float, 5> sx{}, sy{};
};

GrowthRateSketch LayOutGrowthRate(const DiagramFrame& fr, const material::FcgMaterialData& m) {
  GrowthRateSketch k;
  const double w = fr.w, h = fr.h;
  k.f = fr.f;
  k.mult = fr.kind == TargetKind::PrinterPage ? 2 : 1;
  k.law = m.law;
  k.s = std::clamp<int>(m.shownSegment, 1, 4);
  k.count = std::clamp<int>(m.segmentCount, 1, 4);
  k.dShift = engine::HasShapeConstant(engine::GrowthLaw(k.law)) ? 250 : 0;
  k.xL = 0.1 * w, k.xR = 0.88 * w, k.yB = 0.15 * h, k.yT = 0.9 * h;
  k.xa = static_cast<float>((k.xL + k.xR) / 5), k.ya = static_cast<float>((k.yB + k.yT) / 4);
  k.xb = 0.65 * (k.xL + k.xR);
  const double yb = 0.7 * (k.yB + k.yT);
  k.sx[1] = k.xa;
  k.sy[1] = k.ya;
  const double fx[] = {0, 0, 0.3, 0.5, 0.68}, fy[] = {0, 0, 0.4, 0.48, 0.6};
  for (int i = 2; i <= 4; ++i) {
    k.sx[i] = static_cast<float>(fx[i] * (k.xa + k.xb));
    k.sy[i] = static_cast<float>(fy[i] * (k.ya + yb));
  }
  return k;
}

// The axes with their titles, the threshold line and the curve through the segment starts of
// the multi-segment laws, and the units line.
void DrawGrowthRateSketch(draw::DrawTarget& t, const GrowthRateSketch& k,
                          const shell::DisplaySettings& d) {
  const double f = k.f, xL = k.xL, xR = k.xR, yB = k.yB, yT = k.yT;
  // Vertical axis title, one character under the other.
  t.SetFontName(kTextFont);
  t.SetFontSize(6.5 * f);
  const std::string title = "da/dN";
  for (int i = 1; i <= 5; ++i) {
    t.MoveTo(xL - 250 * f, yT - 200 * i * f);
    t.Print(title.substr(i - 1, 1), true);
  }
  // Axes with arrowheads.
  t.Line(xL, yB, xL, yT + 100);
  t.LineTo(xL + 30, yT);
  t.LineTo(xL - 30, yT);
  t.LineTo(xL, yT + 100);
  t.Line(xL, yB, xR + 100, yB);
  t.LineTo(xR + 10, yB + 30);
  t.LineTo(xR + 10, yB - 30);
  t.LineTo(xR + 100, yB);
  // The delta K of the axis and of the threshold or transition of the shown segment.
  auto deltaLabel = [&](double x, const std::string& word) {
    t.MoveTo(x, yB - 30);
    t.SetFontName("Symbol");
    t.SetFontSize(7 * f);
    t.Print("D", false);
    t.SetFontSize(6.5 * f);
    t.SetCurrentY(yB - 50);
    t.SetFontName(kTextFont);
    t.Print(word, true);
  };
  deltaLabel(xR - 400 * f, "K");
  deltaLabel(k.sx[k.s], k.s == 1 ? "Kth" : "Ktr");
  // The threshold line; the curve, through the segment starts of the multi-segment laws.
  t.SetDrawWidth(3 * k.mult);
  t.Line(k.xa, yB, k.xa, k.ya, kRed);
  t.SetDrawWidth(2 * k.mult);
  if (MultiSegment(k.law)) {
    for (int i = 2; i <= k.count; ++i) t.LineTo(k.sx[i], k.sy[i], kRed);
  }
  t.LineTo(k.xb, 0.85 * yT, kRed);
  t.LineTo(k.xb, 0.95 * yT, kRed);
  // The units line.
  t.SetFontSize(8 * f);
  t.MoveTo(xR - 1300 * f, yB + (1000 - k.dShift) * f);
  t.Print("[" + d.sifLengthCaption + "/cyc," + d.stressCaption + "V" + d.sifLengthCaption + "]",
          true);
  // Back to thin solid lines for the rows.
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetDrawWidth(1);
}

// The texts of the rows, as the screen boxes show them.
struct GrowthRateRows {
  float cFactor;
  std::string cText, nText, rText, kText, kcText, gText, eText;
  std::string nCaption, gCaption, kCaption, lawRow, eCaption;
  bool gammaRow;
};

GrowthRateRows GrowthRateRowsOf(const State& state, const GrowthRateSketch& k) {
  const material::FcgMaterialData& m = state.material;
  const shell::DisplaySettings& d = state.display;
  const int law = k.law, s = k.s;
  GrowthRateRows r;
  r.cFactor = GrowthConstantFactor(state, m.segmentN[s]);
  r.cText = Format(r.cFactor * m.segmentC[s], "0.0##E+#0");
  r.nText = Format(m.segmentN[s], "#0.0##");
  r.rText = Format(m.stressRatio, "#0.0##");
  r.kText = Format(static_cast<double>(m.segmentK[s]) * d.sifFactor, "#0.0##");
  r.kcText = Format(static_cast<double>(m.toughness) * d.sifFactor, "###0.0#");
  r.gText = Format(m.gamma, "0.0##");
  r.eText = Format(static_cast<double>(m.elasticModulus) * d.stressFactor, "######0");
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  r.nCaption = engine::PaddedSymbol(entry.exponentSymbol) + "= ";
  // The gamma row of a law without one is hidden; it keeps Walker's caption.
  r.gCaption =
      engine::PaddedSymbol(engine::HasShapeConstant(entry) ? entry.shapeSymbol : "Ga") + "= ";
  r.kCaption = s == 1 ? "Kth=" : "Ktr=";
  r.lawRow = "( " + m.lawName + " ) ";
  r.eCaption = "E = " + Format(static_cast<double>(m.elasticModulus) * d.stressFactor,
                               "######0  ") +
               d.stressCaption;
  r.gammaRow = engine::HasShapeConstant(entry);
  return r;
}

// On paper: the law row and the value rows with the distribution tags in use.
void PrintGrowthRateRows(draw::DrawTarget& t, const State& state, const DiagramFrame& fr,
                         const GrowthRateSketch& k, const GrowthRateRows& r,
                         const GrowthRateLabels& labels) {
  const double f = k.f, xR = k.xR, yB = k.yB;
  const bool probabilistic = state.problem.analysisKind == 2;
  t.SetFontSize(fr.b * f);
  const double q = fr.kind == TargetKind::PrinterPage ? 100 : 0;
  t.MoveTo(xR - 1300 * f, yB + (2600 + q) * f);
  t.Print(r.lawRow, !MultiSegment(k.law));
  if (MultiSegment(k.law)) {
    t.Print("[" + labels.shownSegment + " " + labels.segmentCount + "]", true);
  }
  auto row = [&](double height, const std::string& caption, const std::string& value,
                 const std::string& tail) {
    t.MoveTo(xR - 1200 * f, yB + height * f);
    t.Print(caption, false);
    t.SetCurrentX(xR - 700 * f);
    t.Print(value + tail, true);
  };
  const bool allTags = probabilistic && state.problem.target == 1;
  row(2300, "C =    ", r.cText, "  " + (allTags ? labels.tags[0] : std::string()));
  row(2050, r.nCaption, r.nText, "  " + (allTags ? labels.tags[1] : std::string()));
  row(1800, "R =    ", r.rText, "");
  row(1550, r.kCaption, r.kText, "  " + (allTags ? labels.tags[3] : std::string()));
  row(1300, "Kc=   ", r.kcText, "  " + (probabilistic ? labels.tags[2] : std::string()));
  if (r.gammaRow) row(1050, r.gCaption, r.gText, "");
  // The E row: the label word, then the modulus and its unit in the value column (the
  // screen shows the unit right of the box).
  if (labels.eVisible) {
    row(700 - k.dShift, "E = ", r.eText, "  " + state.display.stressCaption);
  }
}

// On the screen: the pointer, the labels and boxes of the rows with their visibility and
// enabled state, and the distribution tags beside C, n, Kc and Kth. Keeps the C box's factor
// in the display settings.
GrowthRateScreen PlaceGrowthRateControls(State& state, const GrowthRateSketch& k,
                                         const GrowthRateRows& r, const GrowthRateLabels& labels) {
  const shell::DisplaySettings& d = state.display;
  const double f = k.f, xR = k.xR, yB = k.yB;
  const int law = k.law;
  const bool probabilistic = state.problem.analysisKind == 2;
  const int target = state.problem.target;
  GrowthRateScreen sc;
  if (state.problem.kqOption == 1) {
    sc.crosshair = true;
    sc.toolTip = shell::TipText(d, kTip);
  }
  const double xLab = xR - 1300 * f, xBox = xR - 870 * f;
  auto top = [&](double t0) { return yB + t0 * f; };
  auto place = [&](ControlPlace& c, double left, double t0, std::string text) {
    c.left = left;
    c.top = top(t0);
    c.text = std::move(text);
  };
  place(sc.labels[6], xLab, 2600, r.lawRow);
  sc.stepper[0].top = sc.stepper[1].top = top(2600);
  sc.stepper[0].text = labels.shownSegment;
  sc.stepper[1].text = labels.segmentCount;
  place(sc.labels[0], xLab, 2300, "C =    ");
  state.display.cFactor = r.cFactor;
  place(sc.cBox, xBox, 2300, r.cText);
  place(sc.labels[1], xLab, 2050, r.nCaption);
  place(sc.nBox, xBox, 2050, r.nText);
  place(sc.labels[2], xLab, 1800, "R =    ");
  place(sc.rBox, xBox, 1800, r.rText);
  place(sc.labels[3], xLab, 1550, r.kCaption);
  place(sc.kBox, xBox, 1550, r.kText);
  place(sc.labels[4], xLab, 1300, "Kc=   ");
  place(sc.kcBox, xBox, 1300, r.kcText);
  place(sc.labels[7], xLab, 1050, r.gCaption);
  place(sc.gammaBox, xBox, 1050, r.gText);
  place(sc.labels[5], xLab, 700 - k.dShift, r.eCaption);
  place(sc.eBox, xLab, 700 - k.dShift, r.eText);  // left: the window adds the width of "E = "
  sc.eBoxWidth = f * 110 * static_cast<double>(r.eText.size());
  sc.labels[5].visible = sc.eBox.visible = labels.eVisible;
  // Visibility and enabled state.
  sc.labels[7].visible = sc.gammaBox.visible = r.gammaRow;
  sc.rBox.enabled = !engine::GrowthLaw(law).carriesRatio;
  sc.kBox.enabled = !(MultiSegment(law) && k.s > 1);
  sc.stepper[0].visible = sc.stepper[1].visible = MultiSegment(law);
  // Distribution tags beside C, n, Kc and Kth.
  const double tagTops[] = {sc.labels[0].top, sc.labels[1].top, sc.labels[4].top,
                            sc.labels[3].top};
  for (int i = 0; i < 4; ++i) {
    sc.tags[i].left = xR;
    sc.tags[i].top = tagTops[i];
    sc.tags[i].text = labels.tags[i];
    sc.tags[i].visible = probabilistic && (target == 1 || (target == 2 && i == 3) ||
                                           (target == 3 && i == 2));
  }
  return sc;
}

}  // namespace

void DrawCrackGrowthRateCurve(draw::DrawTarget& t, State& state, const GrowthRateLabels& labels,
                              GrowthRateScreen* screen) {
  material::FcgMaterialData& m = state.material;
  const shell::DisplaySettings& d = state.display;
  const DiagramFrame fr = MaterialDiagramFrame(t, MaterialWindow::FatigueData, d.fontFactor);
  BeginDiagram(t, fr, "Material:  Fatigue  Data");
  const GrowthRateSketch k = LayOutGrowthRate(fr, m);
  DrawGrowthRateSketch(t, k, d);
  const GrowthRateRows rows = GrowthRateRowsOf(state, k);

  if (fr.kind != TargetKind::ScreenPicture) {
    PrintGrowthRateRows(t, state, fr, k, rows, labels);
    if (screen) screen->labels[3].text = rows.kCaption;
    return;
  }

  GrowthRateScreen sc = PlaceGrowthRateControls(state, k, rows, labels);
  // The single values follow segment 1 for the multi-segment laws.
  if (MultiSegment(k.law)) {
    m.exponent = m.segmentN[1];
    m.coefficient = m.segmentC[1];
    m.gamma = m.segmentGamma[1];
    m.threshold = m.segmentK[1];
  }
  if (screen) *screen = sc;
}

// ---- cyclic-curve window ---------------------------------------------------------------------

std::array<CyclicLine, 6> CyclicLines(const State& state) {
  const material::FcgMaterialData& m = state.material;
  const shell::DisplaySettings& d = state.display;
  std::array<CyclicLine, 6> lines;
  auto set = [&](int i, const char* word, double value, const char* boxMask,
                 const char* lineMask, const std::string& unit) {
    lines[i].shortCaption = word;
    lines[i].boxText = Format(value, boxMask);
    lines[i].fullCaption = word + Format(value, lineMask) + unit;
  };
  set(0, "K' = ", m.cyclicCoefficient * d.stressFactor, "###0.0", "###0.0  ", d.stressCaption);
  set(1, "n' =  ", m.cyclicExponent, "#0.0###", "#0.0###", "");
  set(2, "E = ", static_cast<double>(m.elasticModulus) * d.stressFactor, "#######0",
      "#######0  ", d.stressCaption);
  set(3, "Sy  = ", static_cast<double>(m.cyclicYield) * d.stressFactor, "####0.0#",
      "####0.0#  ", d.stressCaption);
  set(4, "v =  ", m.poissonRatio, "0.0##", "0.0##  ", "");
  set(5, "r  =  ", m.kqLength * d.lengthFactor, "0.0#####", "0.0#####  ", d.lengthCaption);
  return lines;
}

void DrawCyclicCurve(draw::DrawTarget& t, const State& state, CyclicScreen* screen) {
  const material::FcgMaterialData& m = state.material;
  const shell::DisplaySettings& d = state.display;
  const DiagramFrame fr = MaterialDiagramFrame(t, MaterialWindow::CyclicCurve, d.fontFactor);
  BeginDiagram(t, fr, "Material:  Cyclic Curve");
  const double w = fr.w, h = fr.h, f = fr.f;
  const double xL = 0.1 * w, xR = 0.9 * w, yB = 0.15 * h, yT = 0.9 * h;
  const std::array<CyclicLine, 6> lines = CyclicLines(state);

  if (fr.kind != TargetKind::ScreenPicture) {
    // The six value lines, as the screen labels read.
    t.SetFontName(kTextFont);
    t.SetFontSize(fr.b * f);
    t.SetFontBold(false);
    t.SetFontItalic(false);
    const struct {
      int index;
      double x, y;
    } rows[] = {{0, 1050, yT + 50 * f}, {2, 3250, yT + 50 * f},  {1, 1050, yT - 200 * f},
                {3, 3250, yT - 200 * f}, {5, 1050, yT - 450 * f}, {4, 3250, yT - 450 * f}};
    for (const auto& r : rows) {
      t.MoveTo(xL + r.x * f, r.y);
      t.Print(lines[r.index].fullCaption, true);
    }
  }
  // Axes, 1 wide, black, with their titles.
  t.SetDrawWidth(1);
  t.Line(xL, yB, xL, yT + 100, draw::kBlack);
  t.LineTo(xL + 30, yT, draw::kBlack);
  t.LineTo(xL - 30, yT, draw::kBlack);
  t.LineTo(xL, yT + 100, draw::kBlack);
  t.Line(xL, yB, xR + 100, yB, draw::kBlack);
  t.LineTo(xR + 10, yB + 30, draw::kBlack);
  t.LineTo(xR + 10, yB - 30, draw::kBlack);
  t.LineTo(xR + 100, yB, draw::kBlack);
  t.SetFontName(kTextFont);
  t.SetFontSize(6.5 * f);
  const std::string stress = "STRESS";
  for (int i = 1; i <= 6; ++i) {
    t.MoveTo(xL - 220 * f, yT - 200 * i * f);
    t.Print(stress.substr(i - 1, 1), true);
  }
  t.MoveTo(xR - 600 * f, yB - 80 * f);
  t.Print("STRAIN", true);

  // The curve. It follows the K' the window shows; without positive K', n' and E there is
  // no curve to compute, and only the axes and the values are drawn.
  const double kp = m.cyclicCoefficient, np = m.cyclicExponent;
  const double e = m.elasticModulus;
  if (kp > 0 && np > 0 && e > 0) {
    double q = 2;
    if (np < 0.1) q = 1.2;
    if (np < 0.05) q = 1.05;
    const double sMax = kp / q;
    const double epsMax = sMax / e + std::pow(sMax / kp, 1.0 / np);
    const double sxScale = 0.95 * (xR - xL) / epsMax;
    const double syScale = 1.5 * q * (yT - yB) / (2 * kp);
    t.SetDrawWidth(fr.kind == TargetKind::PrinterPage ? 4 : 2);
    t.PSet(xL, yB, draw::kBlack);
    for (int i = 1; i <= 40; ++i) {
      const float si = static_cast<float>(i * sMax / 40);
      const double eps = si / e + std::pow(si / kp, 1.0 / np);
      t.LineTo(xL + eps * sxScale, yB + si * syScale, kCurve);
    }
    t.SetDrawWidth(1);
  }
  if (fr.kind != TargetKind::ScreenPicture || screen == nullptr) return;

  // Pointer and tooltip; the value lines and boxes.
  CyclicScreen sc;
  sc.crosshair = true;
  sc.toolTip = shell::TipText(d, kTip);
  const double vf = d.verticalFactor;
  const struct {
    int index;
    double column, top;
  } places[] = {{0, 0.24, yT},          {3, 0.63, yT},          {1, 0.24, yT - 250 * vf},
                {2, 0.63, yT - 250 * vf}, {4, 0.63, yT - 500 * vf}, {5, 0.24, yT - 500 * vf}};
  for (const auto& p : places) {
    sc.labels[p.index].left = p.column * w;
    sc.labels[p.index].top = p.top;
    sc.labels[p.index].text = lines[p.index].shortCaption;
    sc.fullCaptions[p.index] = lines[p.index].fullCaption;
    sc.boxes[p.index].top = p.top;
    sc.boxes[p.index].text = lines[p.index].boxText;
    sc.boxWidths[p.index] = static_cast<double>(lines[p.index].boxText.size()) *
                            (p.index == 2 ? 110 : 100) * f;
  }
  sc.tag.top = sc.labels[0].top;
  sc.tag.visible = false;
  *screen = sc;
}

}  // namespace kavro::diagrams
