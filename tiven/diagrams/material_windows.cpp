/*
 * Draws two quarter windows of material data, the cyclic stress-strain curve and the strain-life
 * sketch, with one routine each for screen and paper alike. Each routine fixes its geometry, sets
 * the diagram coordinates and then splits by target: paper prints the captions found in the
 * window's labels, while the screen goes on to fill those labels through PlaceValueRow. A page
 * therefore depends on a screen drawing made earlier with the same controls. The cyclic curve is
 * computed from the material constants; the strain-life lines stand at fixed fractions of the
 * plot's edges.
 */
#include "tiven/diagrams/material_windows.h"

#include <cmath>

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::Rgb;
using platform::runtime::Format;

namespace {


// Line-width factors of the two routines on page / bitmap / screen.
int LineFactor(const DrawTarget& target, int page) {
  // The cyclic curve passes 3 and the strain-life sketch 2, so their strokes of width 2 become 6
  // and 4 on a printed page and stay 2 on other targets.
  return target.Kind() == platform::draw::TargetKind::PrinterPage ? page : 1;
}

void ValueFont(DrawTarget& target, double f) {
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetFontName(kDiagramFont);
  target.SetFontSize(kBaseFontSize * f);
  target.SetForeColor(platform::draw::kBlack);
}

// Unlike ValueFont, this leaves bold and italic as the target has them; on paper the ValueFont
// call before it has switched both off.
void TitleFont(DrawTarget& target, double f) {
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * f);
  target.SetForeColor(platform::draw::kBlack);
  target.SetDrawWidth(1);
}

}  // namespace

// The tests run from the wide range to the narrow one and the last match wins: 0.04 first gets
// 1.2, then 1.05. A small exponent needs a divisor near 1 because the plastic strain at the
// curve's end is (1/d)^(1/n): for n = 0.04 that is about 0.3 with 1.05 but about 3e-8 with 2,
// which would look like a straight line. Exactly 0.1f keeps 2.
double CyclicStressDivisor(float n) {
  double d = 2;
  if (n < 0.1f) d = 1.2;
  if (n < 0.05f) d = 1.05;
  return d;
}

void PlaceValueRow(WindowControls& controls, const std::string& label, const std::string& box,
                   double left, double top, const std::string& shortCaption,
                   const std::string& text, double perCharacter, const std::string& fullCaption,
                   std::int32_t backColour, const std::string& unit) {
  // The short caption has to be in the label before it is measured, since its fitted width decides
  // where the box starts. The full caption repeats the value, so it goes in only after the box is
  // placed.
  controls.Move(label, left, top);
  controls.SetCaption(label, shortCaption);
  controls.FitToCaption(label);  // a unit row set the width the last time
  const double labelWidth = controls.Width(label);
  controls.Move(box, left + labelWidth, top);
  controls.SetText(box, text);
  controls.SetBackColor(box, backColour);
  // A text of six characters such as "1000.0" at 100 twips each gives a box 600 wide.
  controls.SetWidth(box, static_cast<double>(platform::runtime::CharacterCount(text)) * perCharacter);
  controls.SetCaption(label, fullCaption);
  if (unit.empty()) return;
  // The caption keeps value and unit (a page prints it), but on screen the label stops at its
  // box and the unit follows the box's right edge, in the label's font.
  controls.SetWidth(label, labelWidth);
  // The box must have its final width by now, because the unit starts at its right edge. Rows
  // without a unit have already returned and leave any unit label untouched.
  const std::string unitLabel = UnitLabelName(label);
  controls.MatchFont(unitLabel, label);
  controls.SetCaption(unitLabel, "  " + unit);
  controls.Move(unitLabel, controls.Left(box) + controls.Width(box), top);
}

std::string UnitLabelName(const std::string& label) { return label + "_unit"; }

void DrawCyclicCurveNotch(DrawTarget& target, State& state, WindowControls& controls) {
  const auto& m = state.material;
  const auto& d = state.display;
  StartDrawing(target);
  const DiagramGeometry g =
      WindowGeometry(target, controls, d, "frm_Cyc", "Pic_Cyc", Column::Left, Row::Bottom);
  const double f = g.f;
  SetDiagramCoordinates(target, g);
  const double xL = g.xL(), xR = g.xR(), yB = g.yB(), yT = g.yT();
  const bool paper = OnPaper(target);
  const bool probabilistic = state.problem.runKind == engine::run_kind::kProbabilistic;

  if (paper) {
    DrawFrameBox(target, g, controls.Caption("frm_Cyc"), 10 * f, 100);
    ValueFont(target, f);
    // The tag is joined to the caption rather than printed at a place of its own, so it follows
    // the value however long that is.
    std::string k = controls.Caption("CycK") + "  ";
    if (probabilistic) k += controls.Caption("dN_distr(2)");
    PrintAt(target, xL + 1050 * f, yT + 50 * f, k);
    PrintAt(target, xL + 3250 * f, yT + 50 * f, controls.Caption("CycSy"));
    PrintAt(target, xL + 1050 * f, yT - 200 * f, controls.Caption("Cycn"));
    PrintAt(target, xL + 3250 * f, yT - 200 * f, controls.Caption("CycE"));
    if (state.problem.planeCode == engine::plane_code::kPlaneStrain) {
      PrintAt(target, xL + 3050 * f, yT - 350 * f, controls.Caption("Cycni"));
    }
  }

  TitleFont(target, f);
  PrintDownward(target, xL - 220 * f, yT, 200 * f, "STRESS");
  DrawAxes(target, g);
  PrintAt(target, xR - 600 * f, yB - 80 * f, "STRAIN");

  // The curve, monotonic branch of the Ramberg-Osgood form.
  const double K = m.cyclicCoefficient, n = m.cyclicExponent, E = m.modulus;
  const double div = CyclicStressDivisor(m.cyclicExponent);
  // With K = 1000, n = 0.2 and E = 200000 the divisor is 2 and the curve ends at stress 500 and
  // strain 0.0025 + 0.5^5 = 0.03375. In sy the divisor cancels, sMax * sy = 0.75 * (yT - yB), so
  // the end height does not depend on n. Constants of zero can give infinities or NaN here; the
  // scales are used only under the check below.
  const double sMax = K / div;
  const double eMax = sMax / E + std::pow(sMax / K, 1.0 / n);
  const double sx = (xR - xL) / eMax * 0.95;
  const double sy = 1.5 * div * ((yT - yB) / K) / 2;
  // The value fields accept only K' > 1, 0 < n' <= 1 and E >= 10000 MPa; a material outside
  // them (from a file) has no curve of this form, so the window shows the axes alone.
  const bool drawable = K > 0 && n > 0 && E > 0;
  if (drawable) {
    // These scales fit the target drawn last, a page included. A material that cannot be drawn
    // leaves the previous ones in place.
    state.table.sx = static_cast<float>(sx);
    state.table.sy = static_cast<float>(sy);
    target.SetDrawWidth(2 * LineFactor(target, 3));
    // Puts the current point at the origin, from which the first LineTo starts.
    target.PSet(xL, yB, platform::draw::kBlack);
    const auto curve = Rgb(192, 0, 192);
    for (int i = 1; i <= 40; ++i) {
      // With K = 1000 and a divisor of 2 a step is 12.5, and step 40 lands on 500, the sMax the
      // scales were made for.
      const double s = i * (K / 40) / div;
      const double e = s / E + std::pow(s / K, 1.0 / n);
      target.LineTo(xL + e * sx, yB + s * sy, curve);
    }
  }
  if (paper) return;

  // Screen: the value boxes of the five constants.
  const double P = g.w, y = d.verticalFactor;
  const auto back = d.cyclicColour;
  const std::string unit = d.stressUnit;
  // Only the displayed numbers are converted; the curve above uses the stored constants, so its
  // shape is the same in either unit. A factor of 1 / 6.895 shows 1000 as 145.0.
  const double sf = d.stressFactor;
  const double kv = K * sf, syv = m.cyclicYield * sf, ev = E * sf;
  PlaceValueRow(controls, "CycK", "CycKt", 0.24 * P, yT, "K' = ", Format(kv, "###0.0"), 100 * f,
                "K' = " + Format(kv, "###0.0  ") + unit, back, unit);
  PlaceValueRow(controls, "CycSy", "CycSyt", 0.63 * P, yT, "Sy  = ", Format(syv, "####0.0"),
                100 * f, "Sy  = " + Format(syv, "####0.0  ") + unit, back, unit);
  PlaceValueRow(controls, "Cycn", "Cycnt", 0.24 * P, yT - 250 * y, "n' =  ", Format(n, "#0.0###"),
                100 * f, "n' =  " + Format(n, "#0.0###"), back);
  PlaceValueRow(controls, "CycE", "CycEt", 0.63 * P, yT - 250 * y, "E = ", Format(ev, "#######0"),
                110 * f, "E = " + Format(ev, "#######0  ") + unit, back, unit);
  const double v = m.poissonRatio;
  PlaceValueRow(controls, "Cycni", "Cycnit", 0.63 * P, yT - 500 * y, "v =  ", Format(v, "0.0#"),
                100 * f, "v =  " + Format(v, "0.0#"), back);
  // The row is placed and filled even when hidden. It has no unit label, so switching the label
  // and its box is enough.
  const bool planeStrain = state.problem.planeCode != engine::plane_code::kPlaneStress;
  controls.SetVisible("Cycni", planeStrain);
  controls.SetVisible("Cycnit", planeStrain);
  // The tag follows the K' row's end, its unit.
  const std::string kUnit = UnitLabelName("CycK");
  // Reads the unit label's position and width, so it must come after the CycK row has been placed
  // in this call.
  controls.Move("dN_distr(2)", controls.Left(kUnit) + controls.Width(kUnit) + 100 * f,
                controls.Top("CycK"));
  controls.SetVisible("dN_distr(2)", probabilistic);
}

void DrawStrainLifeCurve(DrawTarget& target, const State& state, WindowControls& controls) {
  const auto& m = state.material;
  const auto& d = state.display;
  StartDrawing(target);
  const DiagramGeometry g =
      WindowGeometry(target, controls, d, "frm_SN", "Pic_SN", Column::Left, Row::Top);
  const double f = g.f;
  SetDiagramCoordinates(target, g);
  const double xL = g.xL(), xR = g.xR(), yB = g.yB(), yT = g.yT();
  const bool paper = OnPaper(target);
  const bool probabilistic = state.problem.runKind == engine::run_kind::kProbabilistic;
  if (paper) DrawFrameBox(target, g, controls.Caption("frm_SN"), 10 * f, 100);
  target.SetDrawWidth(1);
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);

  if (paper) {
    ValueFont(target, f);
    std::string sfLine = controls.Caption("SNSf") + "  ";
    if (probabilistic) sfLine += controls.Caption("dN_distr(0)");
    PrintAt(target, xL + 1050 * f, yT + 50 * f, sfLine);
    PrintAt(target, xL + 3250 * f, yT + 50 * f, controls.Caption("SNb"));
    std::string efLine = controls.Caption("SNef") + "  ";
    if (probabilistic) efLine += controls.Caption("dN_distr(1)");
    PrintAt(target, xL + 1050 * f, yT - 200 * f, efLine);
    PrintAt(target, xL + 3250 * f, yT - 200 * f, controls.Caption("SNc"));
    PrintAt(target, 0.75 * xR - 100 * f, yB - 100 * f, controls.Caption("SNNo"));
  }

  TitleFont(target, f);
  PrintDownward(target, xL - 220 * f, yT, 200 * f, "STRAIN AMPL");
  PrintAt(target, 0.5 * xR, yB - 80 * f, "REVERSALS");
  DrawAxes(target, g);

  // The sketch: only the modified curve (b in use differs from b) changes it.
  const float b = m.enteredStrengthExponent.value_or(m.strengthExponent);
  // Without an entered exponent, b is a copy of the same float, so the exact comparison gives
  // false. The box below shows b, the entered value, not the exponent in use.
  const bool modified = m.strengthExponent != b;
  target.SetDrawWidth(2 * LineFactor(target, 2));
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);
  target.Line(xL, 0.85 * yT, 0.6 * xR, yB, Rgb(255, 0, 0));
  const double e = modified ? 0.34 * yT : 0.45 * yT;
  const auto elastic = modified ? Rgb(192, 64, 0) : Rgb(0, 128, 128);
  // The sloping line ends at 0.75 xR and the LineTo continues level from that point, so nothing
  // may be drawn between the two. The plateau lies at 0.45 yT, or 0.34 yT when modified.
  target.Line(xL, 0.6 * yT, 0.75 * xR, e, elastic);
  target.LineTo(0.97 * xR, e, elastic);
  target.SetDrawStyle(platform::draw::DrawStyle::Dot);
  target.SetDrawWidth(1);
  target.Line(0.75 * xR, 1.05 * yB, 0.75 * xR, yB, platform::draw::kBlack);
  if (paper) return;

  const double P = g.w, sxf = d.horizontalFactor;
  const auto back = d.fatigueColour;
  const double sfv = m.strengthCoefficient * d.stressFactor;
  PlaceValueRow(controls, "SNSf", "SNSft", 0.24 * P, yT, "Sf' = ", Format(sfv, "###0.0"), 100 * f,
                "Sf' = " + Format(sfv, "###0.0  ") + d.stressUnit, back, d.stressUnit);
  const std::string bt = Format(b, "#0.0###");
  PlaceValueRow(controls, "SNb", "SNbt", 0.64 * P, yT, "b = ", bt, 100 * f, "b = " + bt, back);
  const std::string eft = Format(m.ductilityCoefficient, "#0.0###");
  PlaceValueRow(controls, "SNef", "SNeft", 0.24 * P, yT - 250 * sxf, "ef' =  ", eft, 100 * f,
                "ef' =  " + eft, back);
  const std::string ct = Format(m.ductilityExponent, "#0.0###");
  PlaceValueRow(controls, "SNc", "SNct", 0.64 * P, yT - 250 * sxf, "c = ", ct, 100 * f,
                "c = " + ct, back);
  const std::string nt = shell::ReversalsText(m.reversalsAtFatigueLimit);
  PlaceValueRow(controls, "SNNo", "SNNot", 0.64 * P, yB - 50 * sxf, "2No = ", nt, 120 * f,
                "2No = " + nt, back);
  const std::string sfUnit = UnitLabelName("SNSf");
  // Both tags share the left edge taken from the Sf' unit, so they line up although the ef' row
  // has no unit. The rows must be placed first.
  const double tagLeft = controls.Left(sfUnit) + controls.Width(sfUnit) + 100 * f;
  controls.Move("dN_distr(0)", tagLeft, controls.Top("SNSft"));
  controls.Move("dN_distr(1)", tagLeft, controls.Top("SNeft"));
  controls.SetVisible("dN_distr(0)", probabilistic);
  controls.SetVisible("dN_distr(1)", probabilistic);
}

}  // namespace tiven::diagrams
