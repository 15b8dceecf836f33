/*
 * Draws K and the geometry factor over crack size on a screen, printer or bitmap target, taking
 * what differs between them from a layout that SifLayoutFor fills. Drawing goes from back to
 * front: frame, plot box, component inset, legends, text panel, axes and last the curves of the
 * table. The target keeps its scale, font and pen between calls, so the order of the steps
 * matters. The curves are placed with the scales and zero line that the axis step returns.
 */
#include "kavro/results/sif_crack_diagram.h"

#include "kavro/reports/sif_table.h"
#include "kavro/results/sif_diagram_axes.h"
#include "kavro/results/result_inset.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr draw::Color kRed = 255;
constexpr draw::Color kBlue = 0xFF0000;
// The geometry factor F (or Fa) in its own colour, so that it is told from the red K curve at
// a glance and not by the line width alone.
constexpr draw::Color kDarkGreen = 0x008000;

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

// Writes two text columns, 370 and 550 units right of the plot's left edge, with rows counted down
// from its top edge yT. The category decides which dimensions appear, so a row can stay empty.
void Panel(draw::DrawTarget& t, const SifDiagramLayout& l, const State& s) {
  const shell::DisplaySettings& d = s.display;
  const geometry::ComponentGeometry& g = s.geometry;
  const crackload::PointTable& p = s.tables;
  const double lf = d.lengthFactor;
  const std::string& mask = d.lengthFormat;
  const std::string unit = " " + d.lengthCaption;
  const double yT = l.plotBottom + l.plotHeight;
  const double c1 = l.plotLeft + 370;
  const double c2 = l.plotLeft + 550;
  const int cat = g.category;
  const bool weld = cat == 2;
  const bool specimen = cat == 4;
  const bool twoPoint = g.twoPointCrack == 1;

  PrintAt(t, c1, yT - 5, "ai =  " + rt::Format(s.mcs.nominalInitialCrack * lf, mask) + unit);
  PrintAt(t, c1, yT - 17, "af =  " + rt::Format(s.crack.finalCrack * lf, mask) + unit);
  // These cases show the thickness t; the others show the width W, with t added for category 4
  // only. A weld gets no a/c row, even with a two-point crack.
  if (twoPoint || weld || cat == 3 || cat == 5) {
    if (twoPoint && !weld) {
      PrintAt(t, c1, yT - 29, "a/c = " + rt::Format(s.crack.initialAspectRatio, "0.0##"));
    }
    PrintAt(t, c1, yT - 41,
            cat == 5 ? std::string("t   =  inf ")
                     : "t   =   " + rt::Format(g.committedThickness * lf, mask) + unit);
    if (cat == 5) {
      PrintAt(t, c1, yT - 53, "W  = inf");
    } else if (cat == 3) {
      PrintAt(t, c1, yT - 53, "Ri  =   " + rt::Format(g.width[3] * lf, mask) + unit);
    }
  } else {
    PrintAt(t, c1, yT - 29, "W =  " + rt::Format(g.committedWidth * lf, mask) + unit);
    if (specimen) {
      PrintAt(t, c1, yT - 41, "t   =   " + rt::Format(g.committedThickness * lf, mask) + unit);
    }
  }

  if (weld && g.joint >= 3 && g.joint <= 5) {
    PrintAt(t, c2, yT - 41,
            "Kt = " + rt::Format(g.weldKt[g.joint], "#0.0#") + " " + g.weldKtMark[g.joint]);
  }
  if (specimen) {
    PrintAt(t, c2, yT - 5,
            "Force = " + rt::Format(p.crackLoadingSref * d.loadFactor, "###0.0 ") + d.loadCaption);
  } else {
    if (weld) {
      PrintAt(t, c2, yT - 5, "Specimen Loading: ");
      PrintAt(t, c2, yT - 17, "TENSION");
    } else {
      PrintAt(t, c2, yT - 5, p.kTableFlag == 1 ? "K - Table, F(a/W) : " : "Crack Loading: ");
      std::string text = p.crackLoadingName;
      // The values count from 1, so the bracket shows the first and the last one, entry 1 and
      // entry crackLoadingCount; type 2 shows its name alone.
      if (p.crackLoadingType != 2) {
        text += " (" + rt::Format(p.crackLoadingS[1], "#0.0") + "," +
                rt::Format(p.crackLoadingS[p.crackLoadingCount], "#0.0") + ")";
      }
      PrintAt(t, c2, yT - 17, text);
    }
    if (p.crackLoadingStressMode != 0) {
      const double factor = weld ? s.loading.displayFactor : d.stressFactor;
      const std::string& u = weld ? s.loading.unitCaption : d.stressCaption;
      PrintAt(t, c2, yT - 29, "Sref = " + rt::Format(p.crackLoadingSref * factor, "###0.0 ") + u);
    }
  }
  if (s.problem.residualStress == 2) {
    PrintAt(t, c2, yT - 42, "Resid. Stress: " + p.residualName);
    if (p.residualStressMode != 0) {
      PrintAt(t, c2, yT - 53,
              "Sref = " + rt::Format(p.residualSref * d.stressFactor, "###0 ") + d.stressCaption);
    }
  }
}

}  // namespace

// On the screen it leaves a solid white fill in force for the plot box drawn next; on paper the
// caller's fill stays. On paper it also leaves a scale in twips, so the caller must set the
// diagram window afterwards.
void BeginSifDiagramPicture(draw::DrawTarget& t, const SifDiagramLayout& l,
                            std::int32_t diagramColour, const std::string& caption) {
  if (l.kind == draw::TargetKind::ScreenPicture) {
    t.SetBackColor(static_cast<draw::Color>(diagramColour));
    t.SetFillStyle(draw::FillStyle::Solid);
    t.SetFillColor(draw::kWhite);
    t.Cls();
  }
  if (!l.frameBox) return;
  const double f = l.fontFactor;
  t.Scale(0, t.SurfaceHeightTwips(), t.SurfaceWidthTwips(), 0);
  t.SetScaleLeft(t.ScaleLeft() - l.marginX);
  t.SetScaleTop(t.ScaleTop() - l.marginY);
  t.Line(0, 0, l.frameWidth, l.frameHeight, draw::kBlack, draw::LineKind::Box);
  t.SetFontSize(12 * f);
  t.SetFontBold(true);
  t.SetFontItalic(true);
  // The caption, the gap in the frame's top edge under it, and the caption again over the gap.
  PrintAt(t, 200 * f, l.frameHeight + 150, caption);
  t.Line(150 * f, l.frameHeight, t.CurrentX() + 50, l.frameHeight, draw::kWhite);
  PrintAt(t, 200 * f, l.frameHeight + 150, caption);
  t.SetFontBold(false);
  t.SetFontItalic(false);
}

// The kind picks one of three layouts. `width` and `height` matter only on paper, and `fontScale`
// is not used for the printer, whose fonts keep factor 1.
SifDiagramLayout SifLayoutFor(draw::TargetKind kind, double width, double height,
                              float fontScale) {
  SifDiagramLayout l;
  l.kind = kind;
  if (kind == draw::TargetKind::ScreenPicture) {
    l.fontFactor = fontScale;
    return l;
  }
  l.frameColour = draw::kBlack;
  l.frameBox = true;
  if (kind == draw::TargetKind::PrinterPage) {
    l.fontFactor = 1;
    l.thickWidth = 8;
    l.windowLeft = -220, l.windowTop = 280, l.windowRight = 910, l.windowBottom = -140;
    l.plotLeft = -25, l.plotBottom = -70, l.plotWidth = 790, l.plotHeight = 255;
    // The page ratio decides which side limits the frame. A page of 10000 by 7500, ratio 0.75,
    // gives 8500 by 5355; 10000 by 7100, ratio 0.71, gives 8500 by 5325; 10000 by 6000, ratio 0.6,
    // gives a height of 5100 and a width of about 8095. Exactly 0.72 belongs to the middle case.
    const float r = static_cast<float>(height / width);
    if (r > 0.72f) {
      l.frameWidth = 0.85 * width;
      l.frameHeight = 0.63 * l.frameWidth;
    } else if (r >= 0.70f) {
      l.frameHeight = 0.75 * height;
      l.frameWidth = 0.85 * width;
    } else {
      l.frameHeight = 0.85 * height;
      l.frameWidth = l.frameHeight / 0.63;
    }
    l.marginX = 0.1 * width;
    l.marginY = 0.1 * height;
  } else {
    l.fontFactor = fontScale;
    l.windowLeft = -150, l.windowTop = 235, l.windowRight = 950, l.windowBottom = -165;
    l.plotLeft = -25, l.plotBottom = -115, l.plotWidth = 830, l.plotHeight = 305;
    l.frameHeight = 0.975 * height;
    l.frameWidth = 0.996 * width;
    l.marginX = 0.001 * width;
    l.marginY = 0.005 * height;
  }
  return l;
}

bool DrawSifVersusCrackDiagram(draw::DrawTarget& t, const SifDiagramLayout& l, State& state,
                               const std::string& crackSizeWord) {
  const std::string frameCaption = "SIF versus Crack " + crackSizeWord;
  const shell::DisplaySettings& display = state.display;
  const geometry::ComponentGeometry& g = state.geometry;
  const double f = l.fontFactor;
  const bool residual = state.problem.residualStress == 2;
  // Only then are legends and curves split into points A and B; category 2 gets a single curve
  // even when the flag is set.
  const bool twoPoint = g.twoPointCrack == 1 && g.category != 2;
  const double xL = l.plotLeft, yB = l.plotBottom, xR = l.plotLeft + l.plotWidth;
  const double yT = l.plotBottom + l.plotHeight;
  state.geometry.sketchMode = 3;

  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetFontName("Arial");
  t.SetForeColor(draw::kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  BeginSifDiagramPicture(t, l, display.diagramColour, frameCaption);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontSize(9 * f);
  // From here on positions are window units with y growing upwards, because the top value is above
  // the bottom one: 225 and -145 on the screen.
  t.Scale(l.windowLeft, l.windowTop, l.windowRight, l.windowBottom);
  t.Line(xL, yB, xR, yT, l.frameColour, draw::LineKind::Box);
  DrawResultInset(t, state);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontSize(9 * f);

  // Left legend.
  if (!residual) {
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.SetDrawWidth(1);
    std::string label = " F";
    if (twoPoint) {
      PrintAt(t, xL - 35, yT - 15, "Fb");
      t.Line(xL - 65, yT - 22, xL - 40, yT - 22, kBlue);
      label = "Fa";
    }
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.Line(xL - 65, yT - 7, xL - 40, yT - 7, kDarkGreen);
    PrintAt(t, xL - 35, yT, label);
  } else {
    PrintAt(t, xL - 35, yT, " K");
  }

  // Captions of the crack-size axis.
  PrintAt(t, xL, yB - 10, "ai");
  PrintAt(t, (xL + l.plotWidth) / 2 - 40, yB - 10, "Crack " + crackSizeWord);
  PrintAt(t, xL + l.plotWidth - 10, yB - 10, "af");

  // Right legend.
  t.SetDrawWidth(l.thickWidth);
  t.SetDrawStyle(draw::DrawStyle::Dot);
  std::string kLabel = "K";
  if (twoPoint) {
    PrintAt(t, xR + 10, yT - 15, "Kb");
    t.Line(xR + 50, yT - 22, xR + 75, yT - 22, kBlue);
    kLabel = "Ka";
  }
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetDrawWidth(l.thickWidth);
  t.Line(xR + 50, yT - 7, xR + 75, yT - 7, kRed);
  t.SetDrawWidth(1);
  PrintAt(t, xR + 10, yT, kLabel);
  PrintAt(t, xR + 10, yT - 27, "[" + display.stressCaption + "V" + display.sifLengthCaption + "]");

  Panel(t, l, state);

  t.SetFontSize(8 * f);
  SifAxesInput in;
  in.left = xL;
  in.bottom = yB;
  in.width = l.plotWidth;
  in.frameColour = l.frameColour;
  // The extremes go over in stored units; the axis step applies the display factors itself, so
  // converting them here would count the factors twice.
  in.maxK = state.result.kaMaxK;
  in.minK = state.result.kaMinK;
  in.maxF = state.result.kaMaxF;
  in.minF = state.result.kaMinF;
  in.residualStress = state.problem.residualStress;
  in.sifFactor = display.sifFactor;
  in.lengthFactor = display.lengthFactor;
  in.initialCrack = state.mcs.nominalInitialCrack;
  in.finalCrack = state.crack.finalCrack;
  const SifAxes axes = ScaleSifDiagramAxes(t, in);

  const reports::KaTable table =
      reports::ReadKaTable(state.run.workFolderPrefix + "kvera.res", state.run.resultRowCount, g);
  if (!table.accepted) return false;
  // With an initial aspect ratio of practically zero only the curves of point A are drawn.
  const bool bCurves = twoPoint && state.crack.initialAspectRatio > 0.00001;
  const double a0 = state.mcs.nominalInitialCrack;
  const double lf = display.lengthFactor;
  const double sf = display.sifFactor;
  double px = 0, pka = 0, pkb = 0, pfa = 0, pfb = 0;
  bool first = true;
  for (const reports::KaTableRow& row : table.rows) {
    // xScale already contains the division by the length factor, so lf cancels and the sizes a0 to
    // af fill the plot width. On the screen with a0 = 2 and af = 10 mm, the row a = 6 lands at -20
    // + 4 x 910 / 8 = 435, the middle of the plot.
    const double x = xL + (row.a - a0) * axes.xScale * lf;
    // kScale counts per displayed unit, so the stored K is converted with sf first; F has no unit
    // and needs only fScale.
    const double ka = row.ka * sf * axes.kScale + axes.zeroY;
    const double kb = row.kb * sf * axes.kScale + axes.zeroY;
    const double fa = row.fa * axes.fScale + axes.zeroY;
    const double fb = row.fb * axes.fScale + axes.zeroY;
    // The first row has no predecessor: its segment starts at the left plot edge at the row's own
    // height, so it has no length if the row is the initial crack.
    if (first) {
      px = xL, pka = ka, pkb = kb, pfa = fa, pfb = fb;
      first = false;
    }
    // Under residual stress fScale is 0, so F curves would lie flat on the zero line.
    if (!residual) {
      t.SetDrawStyle(draw::DrawStyle::Dot);
      t.SetDrawWidth(1);
      if (bCurves) t.Line(px, pfb, x, fb, kBlue);
      t.SetDrawStyle(draw::DrawStyle::Solid);
      t.Line(px, pfa, x, fa, kDarkGreen);
    }
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.SetDrawWidth(l.thickWidth);
    t.Line(px, pka, x, ka, kRed);
    if (twoPoint) {
      t.SetDrawStyle(draw::DrawStyle::Dot);
      if (bCurves) t.Line(px, pkb, x, kb, kBlue);
    }
    t.SetDrawWidth(1);
    px = x, pka = ka, pkb = kb, pfa = fa, pfb = fb;
  }
  // For a two-point crack the loop ends with a dotted pen; the target is handed back with a solid
  // one.
  t.SetDrawStyle(draw::DrawStyle::Solid);
  return true;
}

}  // namespace kavro::results
