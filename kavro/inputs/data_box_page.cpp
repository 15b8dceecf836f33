/*
 * Draws the data box in two stages: a geometry function turns the target's kind and size into a
 * box and a font factor, then the drawing routine rescales the target to that box and works in box
 * coordinates. Rows sit at fixed fractions of the box height, the common ones first, then those of
 * the committed target. Font and print position live in the draw target, so each width measured
 * depends on the font set before it.
 */
#include "kavro/inputs/data_box_page.h"

#include "kavro/state.h"
#include "platform/draw/fit_text.h"

namespace kavro::inputs {

namespace draw = platform::draw;

DataBoxPageBox DataBoxPageGeometry(const State& state, draw::TargetKind kind, double wp,
                                   double hp, double sheetRatio) {
  DataBoxPageBox b;
  if (kind == draw::TargetKind::PrinterPage) {
    const float r = static_cast<float>(sheetRatio);
    // The sheet's proportions decide which side leads. Letter landscape (8.5 / 11 = 0.77) takes
    // its width from the page and 0.7 of that as height; A4 landscape (210 / 297 = 0.707) falls in
    // the middle band, where the page sets both.
    if (r > 0.72f) {
      b.width = wp / 2.45;
      b.height = 0.7 * b.width;
      b.left = 0.52 * wp;
    } else if (r >= 0.70f) {
      b.width = wp / 2.5;
      b.height = hp / 2.6;
      b.left = 0.51 * wp;
    } else {
      // Here the height leads, and dividing by 0.7 gives the same box proportions as the first
      // case.
      b.height = hp / 2.6;
      b.width = b.height / 0.7;
      b.left = 0.442 * wp;
    }
    b.bottom = 0.1 * hp;
    b.font = 1;
  } else {
    b.width = wp / 2.04;
    b.height = hp / 2.09;
    // Below 4 the box takes the right half: 0.5051 + 1 / 2.04 ends at about 0.995 of the width.
    // From 4 on, 0.2551 centres it.
    b.left = (state.problem.loadingKind < 4 ? 0.5051 : 0.2551) * wp;
    b.bottom = 0.005 * hp;
    b.font = state.display.fontFactor;
  }
  return b;
}

void PrintDataBox(draw::DrawTarget& t, const State& state, const DataBoxTexts& texts) {
  // Pen and font.
  t.SetFontName("Arial");
  t.SetForeColor(0);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);

  // The box and its coordinates: (0, 0) at the box's bottom-left corner, y upwards.
  const double wp = t.SurfaceWidthTwips();
  const double hp = t.SurfaceHeightTwips();
  const DataBoxPageBox box = DataBoxPageGeometry(state, t.Kind(), wp, hp, t.SheetHeightToWidth());
  const double w = box.width;
  const double h = box.height;
  const double f = box.font;
  // Shifting the edges by the box offsets keeps one unit equal to one twip, so the fixed distances
  // below are twips.
  t.Scale(-box.left, hp - box.bottom, wp - box.left, -box.bottom);

  // Frame with the caption standing on its top edge.
  t.SetFontSize(10 * f);
  t.SetFontItalic(true);
  t.SetFontBold(true);
  t.MoveTo(0.1 * w - 300 * f, h + 100);
  // This print serves to find where the caption ends. The white line then opens the top edge over
  // that span, and the second print puts the caption on top.
  t.Print(texts.frameCaption, false);
  const double cx = t.CurrentX();
  t.Line(0, 0, w, h, draw::Color{0}, draw::LineKind::Box);
  t.Line(0.1 * w - 350 * f, h, cx + 50, h, draw::Color{0xFFFFFF});
  t.MoveTo(0.1 * w - 300 * f, h + 100);
  t.Print(texts.frameCaption, true);

  // Text font.
  t.SetFontItalic(false);
  t.SetFontBold(false);
  t.SetForeColor(0);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontSize(9 * f);

  const double x = w / 15;
  // Tab columns count the average character width of the font from the box's left edge.
  const double column = t.TextWidth("0");
  auto line = [&](double px, double py, const std::string& text, bool endLine = true) {
    t.MoveTo(px, py);
    t.Print(text, endLine);
  };
  // A title that would run past the box's right edge (a long subject) is cut to end in "...",
  // half a margin inside the edge.
  auto tabbed = [&](double py, const std::string& head, int tab, const std::string& value) {
    line(x, py, head, false);
    const double tx = (tab - 1) * column;
    // Tab 25 lies 24 columns from the edge. A head that already reaches past its tab keeps its
    // position, so the value never overprints it.
    if (t.CurrentX() < tx) t.SetCurrentX(tx);
    t.Print(draw::FitTextToWidth(t, value, w - x / 2 - t.CurrentX()), true);
  };

  // Common lines.
  tabbed(0.9 * h, "Subject:           ", 25, state.dataBox.subject);
  tabbed(0.8 * h, "Loading:           ", 26, state.loading.title);
  tabbed(0.7 * h, "Material:         ", 26, state.material.title);
  line(x, 0.6 * h, texts.crackLoading);

  // Lines by target.
  const engine::ProblemDefinition& p = state.problem;
  const bool probabilistic = p.analysisKind == engine::analysis_kind::kProbabilistic;
  const bool twoPoint = state.geometry.twoPointCrack == 1;
  switch (p.target) {
    case engine::target::kCrackGrowth: {
      line(x, 0.5 * h,
           "Analysis Option:      " + state.material.lawName + "/" + p.loadingOptionTag +
               p.growthModeTag + "/" + p.meanStressTag);
      // The row is left open for the distribution; without one, the next row still starts
      // correctly because it moves to its own position.
      line(x, 0.4 * h, texts.crackA0 + texts.crackAT0 + "  ", false);
      if (probabilistic) t.Print(texts.distr0, true);
      line(x, 0.3 * h, texts.crackA1 + texts.crackAT1);
      if (twoPoint) {
        line(x + 3800 * f, 0.4 * h, texts.crackAc0 + texts.crackAcT + "  ", false);
        if (probabilistic) t.Print(texts.distr1, true);
        if (state.geometry.category != geometry::category::kWeldedJoint) {
          line(x + 3800 * f, 0.3 * h, texts.crackAc1);
        }
      }
      t.SetFontBold(true);
      line(x, 0.15 * h, texts.result);
      break;
    }
    case engine::target::kTolerableCrack:
    case engine::target::kCriticalCrack: {
      if (p.target == engine::target::kTolerableCrack) {
        line(x, 0.5 * h, "Analysis Option:      " + p.meanStressTag);
      }
      line(x, 0.4 * h, texts.crackA0, !probabilistic);
      if (probabilistic) t.Print(texts.crackAT0 + "  " + texts.distr0, true);
      if (twoPoint) {
        // The second column starts further right when the distribution text lengthens the first.
        line(x + (probabilistic ? 3500 : 2500) * f, 0.4 * h,
             texts.crackAc0 + texts.crackAcT + "  ", false);
        if (probabilistic) t.Print(texts.distr1, true);
      }
      t.SetFontBold(true);
      line(x, 0.3 * h, texts.acr0, false);
      t.Print(texts.acr1, true);
      break;
    }
    case engine::target::kKaDiagram: {
      line(x, 0.4 * h, texts.crackA0 + texts.crackAT0);
      if (twoPoint) line(x + 3500 * f, 0.4 * h, texts.crackAc0 + texts.crackAcT);
      line(x, 0.3 * h, texts.crackA1 + texts.crackAT1);
      line(x, 0.2 * h, texts.step + texts.stepT);
      break;
    }
    default:
      break;
  }
}

}  // namespace kavro::inputs
