/*
 * Prints the inputs of a stored simulation as text blocks placed at fractions of the diagram
 * height, from the loading at the top down to the crack loading and the subject. Stored numbers
 * and texts come from the result header, while units, display factors and the target that decides
 * which tags appear come from the program state. HeaderLoadingUnits supplies letter, factor and
 * unit for the loading rows and again for the residual-stress reference. The target must already
 * be scaled with y upwards when the panel is drawn, since each row is reached by subtracting from
 * the one above.
 */
#include "kavro/simulation/plots/mcs_input_panel.h"

#include <cmath>
#include <string>

#include "common/report/report_format.h"
#include "kavro/engine/growth_law_table.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "platform/draw/fit_text.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace kavro::simulation::plots {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

// The tag of a slot as the results file stored it: the page shows the simulation it holds,
// whatever the current job has made random since.
std::string Tag(const McsResultHeader& h, int slot) {
  const auto i = static_cast<std::size_t>(slot);
  return DistributionTag(h.slotType[i], h.slotCov[i]);
}


}  // namespace

// The category is tested last, so a force loading replaces whatever the stress or strain branch
// chose, factor included. A header with a loadingUnitFactor of 0.5 and category 4 ends with the
// letter F, the load factor and the load caption, not with microstrain.
LoadingUnits HeaderLoadingUnits(const McsResultHeader& h, const shell::DisplaySettings& d) {
  LoadingUnits u;
  if (h.loadingUnitFactor >= 1) {
    u.factor = d.stressFactorCopy;
    u.unit = d.stressCaption;
  } else {
    u.factor = 1.0;
    // The two escaped bytes are the micro sign in UTF-8. The second escape ends before the s
    // because s is not a hexadecimal digit.
    u.unit = "\xC2\xB5str";
  }
  if (h.category >= 4) {
    u.letter = 'F';  // a character: "F" trips GCC 12's -Wrestrict (GCC bug 105329)
    u.unit = d.loadCaption;
    u.factor = d.loadFactor;
  }
  return u;
}

void DrawMcsInputPanel(draw::DrawTarget& t, const McsResultHeader& h, State& state,
                       const McsPanelPlace& p) {
  shell::DisplaySettings& d = state.display;
  const double x0 = p.left, H = p.height, f = p.fontFactor, s = p.shift, e = p.pageExtra;
  const double L = 240 * f;
  // The kq layout adds the cyclic rows to the material block, so its heading moves up from 0.73 H
  // to 0.78 H and the options heading down from 0.39 H to 0.32 H. The same choice is repeated
  // wherever a block's values are placed and must stay in step with the headings.
  const bool kq = h.kqFlag == 1;
  const double xv = x0 + 300;
  auto line = [&t](double x, double y, const std::string& text) {
    t.SetCurrentX(x);
    t.SetCurrentY(y);
    t.Print(text);
  };
  // Headings.
  t.SetFontName("Arial");
  t.SetFontSize(10 * f);
  t.SetFontBold(true);
  t.SetFontItalic(false);
  t.SetForeColor(0);
  const double xh = x0 + 200 * f;
  line(xh, 0.98 * H - s - e, h.loadingKind == 1 ? "Loading: History" : "Loading: Spectrum");
  line(xh, (kq ? 0.78 : 0.73) * H - s, "Material: da/dN-data");
  line(xh, (kq ? 0.32 : 0.39) * H - s, "Analysis Options");
  const double yCrackHeading = (kq ? 0.21 : 0.26) * H - s;
  const bool specimen = h.category == 2 || h.category == 4;
  if (specimen) line(xh, yCrackHeading, "Specimen Loading");
  else if (h.kTableFlag == 0) line(xh, yCrackHeading, "Crack Loading");
  else if (h.kTableFlag == 1) line(xh, yCrackHeading, "K - Table, F(a/W)");
  // A long subject ends inside the panel (as far from its right edge as the headings start
  // from its left) instead of running past it.
  line(xh, 0.04 * H,
       p.width > 0 ? draw::FitTextToWidth(t, h.subject, x0 + p.width - (xh - x0) - xh)
                   : h.subject);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontSize(9 * f);
  t.SetFontBold(false);

  // Loading.
  const LoadingUnits lu = HeaderLoadingUnits(h, d);
  // A remark of "1" stands for no remark. Either way the first printed row lies 350 below the
  // heading level when f is 1 and e is 0: with a remark yL itself is 350 down, without one yL is
  // 110 down and the first row follows 240 lower.
  const bool note = h.loadingRemark != "1";
  const double yL = 0.98 * H - f * (e + (note ? 240 : 0) + 110) - s;
  if (note) line(xv, yL, h.loadingRemark);
  line(xv, yL - L, lu.letter + "max = " + rt::Format(h.smax * lu.factor, "####0.0 ") + lu.unit);
  line(xv, yL - 2 * L, lu.letter + "min  = " + rt::Format(h.smin * lu.factor, "####0.0 ") + lu.unit);
  line(xv, yL - 3 * L, (h.loadingKind == 1 ? "Points:  " : "Levels:  ") +
                           rt::Format(h.blockSize, "######"));
  line(xv, yL - 4 * L, "Scaling factor:  k  " + Tag(h, slot::kScaleFactor));

  // Material.
  const std::int16_t target = state.problem.target;
  const double yM = (kq ? 0.78 : 0.73) * H - 350 * f - s;
  // The three value arrays are read from index 1. A law without segments leaves count at 0, which
  // the clamp below raises to 1, so its single value still prints.
  std::int16_t count = 0;
  common::report::LawValues kth{}, c{}, n{};
  const engine::GrowthLawEntry& law = engine::GrowthLaw(h.growthLaw);
  if (law.segmented) {
    common::report::ParseSlashList(h.thresholdTexts, count, kth);
    common::report::ParseSlashList(h.coefficientTexts, count, c);
    common::report::ParseSlashList(h.exponentTexts, count, n);
  } else {
    kth[1] = static_cast<float>(rt::Val(h.thresholdTexts));
    c[1] = static_cast<float>(rt::Val(h.coefficientTexts));
    n[1] = static_cast<float>(rt::Val(h.exponentTexts));
  }
  if (count <= 0) count = 1;
  // Four is the most segments the loops below read or print, whatever number the stored texts
  // held.
  if (count > 4) count = 4;
  line(xv, yM, h.materialName);
  line(xv, yM - L, std::string("( ") + law.name + " - " + d.sifLengthCaption +
                       "/cyc," + d.stressCaption + " )");
  std::string cText = "C  = ";
  if (h.slotType[slot::kC] >= 0) {  // not C = 10^(A + B n)
    for (int i = 1; i <= count; ++i) {
      // The factor depends on the exponent, so it is worked out anew for each segment. With a
      // length factor of 0.04, a sifFactor of 0.9 and n = 3 it is 40 * 0.9^-3, about 54.9. A
      // length factor of exactly 1 means no conversion.
      d.cFactor = d.lengthFactor != 1
                      ? static_cast<float>(d.lengthFactor * 1000 * std::pow(d.sifFactor, -n[i]))
                      : 1.0f;
      cText += rt::Format(c[i] * d.cFactor, "0.0#E+0#");
      if (i < count) cText += "/";
    }
  } else {
    // A negative slot type marks C as tied to the exponent, so it is computed from the stored
    // correlation and n instead of being read from the coefficient text. With A = -8, B = -1 and n
    // = 3 this prints 10^-11.
    cText += rt::Format(std::pow(10.0, h.correlationA + h.correlationB * n[1]), "0.0##E+##");
  }
  if (target == engine::target::kCrackGrowth) cText += "  " + Tag(h, slot::kC);
  line(xv, yM - 2 * L, cText);
  std::string nText = engine::PaddedSymbol(law.exponentSymbol) + " = ";
  for (int i = 1; i <= count; ++i) {
    nText += rt::Format(n[i], "#0.0#");
    if (i < count) nText += "/";
  }
  if (target == engine::target::kCrackGrowth) nText += "  " + Tag(h, slot::kN);
  line(xv, yM - 3 * L, nText);
  line(xv, yM - 4 * L, "R   =  " + rt::Format(h.stressRatio, "#0.0#"));
  std::string kthText = "Kth = ";
  for (int i = 1; i <= count; ++i) {
    kthText += rt::Format(kth[i] * d.sifFactor, "#0.0#");
    if (i < count) kthText += "/";
  }
  // The threshold carries a tag for both the crack-growth and the tolerable-crack target, whereas
  // C and n carry one for crack growth alone and Kc for each target but the tolerable crack.
  if (target == engine::target::kCrackGrowth || target == engine::target::kTolerableCrack) {
    kthText += "  " + Tag(h, slot::kKth);
  }
  line(xv, yM - 5 * L, kthText);
  std::string kcText = "Kc =  " + rt::Format(h.toughness * d.sifFactor, "##0.0#  ");
  if (target != engine::target::kTolerableCrack) kcText += Tag(h, slot::kKc);
  line(xv, yM - 6 * L, kcText);
  // The shape constant: a one-segment law's (Walker's gamma) as a number, a segmented law's
  // (the two-parameter p) as its stored text.
  if (engine::HasShapeConstant(law) && !law.segmented) {
    line(xv, yM - 7 * L, law.shapeSymbol + std::string(" = ") +
                             rt::Format(rt::Val(h.gammaText), "0.0##"));
  } else if (engine::HasShapeConstant(law)) {
    line(xv, yM - 7 * L, law.shapeSymbol + std::string(" =  ") + h.gammaText);
  }
  // The modulus is listed for a strain loading as well as for the kq layout; in the latter it
  // heads the cyclic rows that follow.
  if (h.loadingUnitFactor < 1 || kq) {
    line(xv, yM - 8 * L, "E =  " + rt::Format(h.elasticModulus * d.stressFactorCopy, "#####0 ") +
                             d.stressCaption);
  }
  if (kq) {
    line(xv, yM - 9 * L, "Sy =  " + rt::Format(h.cyclicYield * d.stressFactorCopy, "####0.0# ") +
                             d.stressCaption);
    line(xv, yM - 10 * L, "K' =  " + rt::Format(h.cyclicCoefficient * d.stressFactorCopy,
                                                "####0.0# ") + d.stressCaption);
    line(xv, yM - 11 * L, "n' =  " + rt::Format(h.cyclicExponent, "#0.0## "));
    line(xv, yM - 12 * L, "v =  " + rt::Format(h.poissonRatio, "#0.0### "));
    line(xv, yM - 13 * L, "r =  " + rt::Format(h.kqLength * d.lengthFactor, "#0.0#### ") +
                              d.lengthCaption);
  }

  // Options.
  line(xv, (kq ? 0.32 : 0.39) * H - 350 * f - s, h.optionTags);

  // Crack loading.
  const double yC = (kq ? 0.21 : 0.26) * H - 350 * f - s;
  if (specimen) {
    line(xv, yC, "TENSION");
  } else if (h.crackLoadingKind != 2) {
    line(xv, yC, "LINEAR (" + rt::Format(h.crackLoadingFirst, "##0.0") + ", " +
                     rt::Format(h.crackLoadingLast, "#0.0") + ")");
  } else {
    line(xv, yC, h.crackLoadingName);
  }
  if (h.residualOption == 2) {
    line(xv, yC - L, "& ReStr: " + h.residualName);
    // A reference of 1 gets no row. Other values are shown in the loading's own unit, through the
    // same factor as smax and smin.
    if (h.residualReference != 1) {
      line(xv, yC - 2.1 * L, "Sref = " + rt::Format(h.residualReference * lu.factor, "###0.0 ") +
                                 lu.unit);
    }
  }
}

}  // namespace kavro::simulation::plots
