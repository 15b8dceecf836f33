/*
 * Lays out the data box on the screen and prints it on a page or bitmap. ShowDataBoxNotch places
 * labels and value boxes from the state, converting lengths and stresses to display units, and
 * adjusts some notch values on the way. PrintDataBoxNotch then reads captions back from the
 * controls, so the screen layout has to run first for the printed text to match the state. Titles
 * are taken from the state and cut to the room in the box. Both routines drop the Lo and Ro rows
 * and move the later rows up when the section loading is not bending.
 */
#include "tiven/diagrams/data_box.h"

#include "platform/draw/fit_text.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/layout/main_window_layout.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::runtime::Format;

namespace {


// Gives a whole row of controls one visibility, so that label, value box and unit switch together.
void Show(WindowControls& c, std::initializer_list<const char*> names, bool visible) {
  for (const char* n : names) c.SetVisible(n, visible);
}

}  // namespace

// Works on the state as well as the controls: Kt and Sr limits may change before they are
// formatted. The order matters, since widths and tag positions are read back from controls placed
// earlier.
void ShowDataBoxNotch(DrawTarget& picture, State& state, WindowControls& c) {
  auto& problem = state.problem;
  auto& notch = state.notch;
  const auto& d = state.display;
  const double ff = d.fontFactor;
  const auto back = d.miscColour;

  // Font, menu, cleared picture in the bottom-right quarter.
  c.DisableCheckInput();
  const DiagramGeometry g = PlaceScreenWindow(picture, c, d, "frm_DBox", "pic_DBox",
                                             Column::Right, Row::Bottom, /*dataBox=*/true);
  picture.SetScaleMode(platform::draw::ScaleMode::Twip);
  picture.SetFontName(kDiagramFont);
  // Size of one quarter of the client area; the control positions below are fractions of it, with
  // y growing downward.
  const double W = c.ClientWidth() / 2, H = c.ClientHeight() / 2;
  const double left = W / 12;

  // Title rows.
  c.Move("Subj", left, H / 16);
  c.SetCaption("Subj", "SUBJECT:           ");
  c.Move("Subjt", left + 1580, H / 16);
  c.SetBackColor("Subjt", back);
  c.SetText("Subjt", problem.subject);
  c.Move("Load", left, H / 6.2);
  c.SetCaption("Load", "Loading:              ");
  c.Move("Loadt", left + 1570, H / 6.2);
  c.SetText("Loadt", state.loading.title);
  // A loading taken from the loading database carries its record number.
  c.SetLocked("Loadt", state.loading.record != 0);
  c.Move("Material", left, H / 4);
  c.SetCaption("Material", "Material:              ");
  c.Move("Materialt", left + 1570, H / 4);
  c.SetBackColor("Materialt", back);
  c.SetText("Materialt", state.material.name);
  // The name is locked against typing only while the material's source is 1.
  c.SetLocked("Materialt", state.material.source == 1);
  // As wide as a title, inside the picture; a longer title ends in "..." in its box.
  for (const char* box : {"Subjt", "Loadt", "Materialt"}) {
    // The width depends on the box's left edge, so the three moves above must come first.
    c.SetWidth(box, layout::DataBoxTitleWidth(d.horizontalFactor, g.w, c.Left(box), left));
  }

  // Modified curve and analysis options.
  const auto& m = state.material;
  // With no entered exponent the value is compared with itself, which gives "No". An entered 0.09
  // against a current 0.12 gives "Yes".
  const bool modified = m.strengthExponent != m.enteredStrengthExponent.value_or(m.strengthExponent);
  c.Move("End_limit_mod", left, H / 3.2);
  c.SetCaption("End_limit_mod", std::string("Modified Strain-Life Curve:       ") +
                                    (modified ? "Yes" : "No"));
  c.Move("AnalOpt", left, H / 2.5);
  c.SetCaption("AnalOpt", "Analysis Options:      " + problem.levelTag + problem.planeTag +
                              problem.localRuleTag + problem.meanStressTag);

  // Pads, Kt rows by level, Lo and Ro rows by the cross-section loading.
  const bool wide = d.horizontalFactor >= 1;
  const std::string loPad = wide ? "  " : "", roPad = wide ? "  " : "    ";
  const bool nominal = problem.analysisLevel == engine::analysis_level::kNominal;
  // Each row is switched once, to where the level and the master curve leave it: hiding a box and
  // showing it again within one redraw would take the focus from a box the user is tabbing
  // into and store that box's old text.
  const bool master = problem.caseKind == engine::case_kind::kMasterCurve;
  // A second row appears only when the master curve varies that same parameter: Kt here, Sr below.
  const bool overKt = master && problem.variedParameter == engine::varied_parameter::kStressConcentration;
  const bool overSr =
      master && problem.variedParameter == engine::varied_parameter::kResidualStress;
  Show(c, {"SCF(0)", "SCFt(0)"}, nominal);
  Show(c, {"SCF(1)", "SCFt(1)"}, overKt);
  Show(c, {"ResStr(1)", "REsStrt(1)", "ResStr(1)_unit"}, overSr);
  // At a local level the stress concentration is set to 1 in both places that hold it. This runs
  // before the master curve check, which may raise ktMax again.
  if (!nominal) {
    notch.ktMax = 1;
    state.randomVariables.nominalKt = 1;
  }
  const bool bending = problem.sectionLoading == engine::section_loading::kBending;
  Show(c, {"DTFf(0)", "DTFf(1)", "DTFft(0)", "DTFft(1)", "DTFf(0)_unit", "DTFf(1)_unit"},
       bending);
  // First row in tenths of the quarter's height. With H = 4500 a row is 450 twips: under bending
  // Lo stands at 2025 and Ro at 2250, and the upper Kt row at 5.9 rows, or 2655. Without bending
  // the later rows move up by 1.1 rows, or 495 twips.
  const double e = bending ? 4.5 : 3.4;
  const double row = H / 10;

  // Lo and Ro.
  const double lf = d.lengthFactor;
  const std::string& lu = d.lengthUnit;
  // The records keep their own units; only these local copies carry the display factor.
  const double lo = notch.neutralAxisDistance * lf, ro = notch.notchRadius * lf;
  std::string prefix = "Dist. Neutral Axis - Notch Tip: " + loPad + "Lo = ";
  // The value is passed alone and also joined to its prefix and unit as one text.
  PlaceValueRow(c, "DTFf(0)", "DTFft(0)", left, e * row, prefix, Format(lo, "###0.0###"),
                110 * ff, prefix + Format(lo, "###0.0###  ") + lu, back, lu);
  prefix = "Notch Tip Radius:                   " + roPad + "Ro = ";
  PlaceValueRow(c, "DTFf(1)", "DTFft(1)", left, (e + 0.5) * row, prefix, Format(ro, "###0.0###"),
                110 * ff, prefix + Format(ro, "###0.0###  ") + lu, back, lu);

  // The second rows of a master curve.
  if (overKt) {
    // Keeps the range in order before it is shown: a ktMax of 1 with a ktMin of 2.5 becomes 2.5.
    if (notch.ktMax < notch.ktMin) notch.ktMax = notch.ktMin;
  }
  if (overSr) {
    // The same rule for Sr: the value shown in the first row is raised to residualStress when it
    // lies below it.
    if (notch.residualStressMin < notch.residualStress) {
      notch.residualStressMin = notch.residualStress;
    }
  }

  // The Kt and Sr rows.
  const std::string r = overKt ? "Max. " : "", s = overKt ? "" : "         ";
  const std::string p = overSr ? "Min.  " : "", q = overSr ? "" : "         ";
  prefix = "Min.  Stress Concentr. Factor:   Kt = ";
  PlaceValueRow(c, "SCF(1)", "SCFt(1)", left, (e + 1.4) * row, prefix,
                Format(notch.ktMin, "#0.0##"), 110 * ff, prefix + Format(notch.ktMin, "##0.0"),
                back);
  prefix = r + "Stress Concentr. Factor:" + s + "   Kt = ";
  PlaceValueRow(c, "SCF(0)", "SCFt(0)", left, (e + 1.9) * row, prefix,
                Format(notch.ktMax, "#0.0##"), 110 * ff, prefix + Format(notch.ktMax, "##0.0"),
                back);
  const double sf = d.stressFactor;
  const std::string& su = d.stressUnit;
  // The first Sr row shows residualStressMin and the second residualStressMax, both in display
  // units.
  const double sr = notch.residualStressMin * sf, srMax = notch.residualStressMax * sf;
  prefix = p + "Residual Stress:                 " + q + "Sr = ";
  PlaceValueRow(c, "ResStr(0)", "REsStrt(0)", left, (e + 2.7) * row, prefix,
                Format(sr, "###0.0#"), 100 * ff, prefix + Format(sr, "###0.0#  ") + su, back, su);
  prefix = "Max. Residual Stress:                 Sr = ";
  PlaceValueRow(c, "ResStr(1)", "REsStrt(1)", left, (e + 3.2) * row, prefix,
                Format(srMax, "###0.0#"), 100 * ff, prefix + Format(srMax, "###0.0#  ") + su,
                back, su);

  // The tags beside the Sr row, right of its unit (the row's end on screen).
  const std::string srUnit = UnitLabelName("ResStr(0)");
  // Read only after the Sr row has been placed, because the position comes from its unit label.
  // Both tags share this left edge.
  const double tagLeft = c.Left(srUnit) + c.Width(srUnit) + 200 * ff;
  c.Move("Sr_distr", tagLeft, c.Top("ResStr(0)"));
  c.Move("SCF_distr", tagLeft, c.Top("SCF(0)"));

  // Residual-stress boxes half a character narrower at Sr <= 0.
  const double a = notch.residualStress <= 0 ? -0.5 : 0;
  const double a1 = (a == -0.5 || notch.residualStressMin <= 0) ? -0.5 : 0;
  // Uses the text now in the box, so it has to follow the row's placement. Five characters with a
  // = -0.5 give 4.5 * 100 = 450 twips at a font factor of 1.
  c.SetWidth("REsStrt(0)", (platform::runtime::CharacterCount(c.Text("REsStrt(0)")) + a) * 100 * ff);
  c.SetWidth("REsStrt(1)", (platform::runtime::CharacterCount(c.Text("REsStrt(1)")) + a1) * 100 * ff);

  // The result line and the tags.
  c.Move("Result", left, 8 * row);
  const bool probabilistic = problem.runKind != engine::run_kind::kDeterministic;
  Show(c, {"SCF_distr", "Sr_distr"}, probabilistic);
}

// Changes neither state nor controls. Rows are placed as fractions of the box height with y
// upward, so the factors fall from title to result line.
void PrintDataBoxNotch(DrawTarget& target, const State& state, const WindowControls& c) {
  const auto& problem = state.problem;
  StartDrawing(target);
  const bool page = target.Kind() == platform::draw::TargetKind::PrinterPage;
  // Only a printer page takes the page rules; other targets get the bitmap rules and the display's
  // font factor.
  const DiagramGeometry g =
      page ? PageGeometry(target.SurfaceWidthTwips(), target.SurfaceHeightTwips(), Column::Right,
                          Row::Bottom)
           : BitmapGeometry(target.SurfaceWidthTwips(), target.SurfaceHeightTwips(),
                            Column::Right, Row::Bottom, state.display.fontFactor);
  const double f = g.f, w = g.w, h = g.h;
  SetDiagramCoordinates(target, g);
  DrawFrameBox(target, g, c.Caption("frm_DBox"), 10 * f, 100);
  target.SetForeColor(platform::draw::kBlack);
  // Set after the frame box, whose caption uses the "Arial" of StartDrawing and its own size. It
  // must also come before the titles, whose room is measured in the current font.
  target.SetFontName(kDiagramFont);
  target.SetFontSize(kBaseFontSize * f);
  target.SetFontBold(false);
  const double x = w / 12;
  // A title that would run past the box ends in "...", as far from its right edge as the
  // lines start from its left.
  auto title = [&](double y, const std::string& caption, const std::string& text) {
    // For a box 6000 wide the margin is 500; a caption of 1500 leaves 3500 for the text.
    const double room = w - 2 * x - target.TextWidth(caption);
    PrintAt(target, x, y, caption + platform::draw::FitTextToWidth(target, text, room));
  };
  title(0.93 * h, c.Caption("Subj"), problem.subject);
  title(0.82 * h, c.Caption("Load"), state.loading.title);
  title(0.73 * h, c.Caption("Material"), state.material.name);
  PrintAt(target, x, 0.66 * h, c.Caption("End_limit_mod"));
  PrintAt(target, x, 0.56 * h, c.Caption("AnalOpt"));
  const bool loRo = problem.analysisLevel < 3 &&
                    problem.sectionLoading == engine::section_loading::kBending;
  if (loRo) {
    PrintAt(target, x, 0.48 * h, c.Caption("DTFf(0)"));
    PrintAt(target, x, 0.42 * h, c.Caption("DTFf(1)"));
  }
  // Without Lo and Ro the Kt row rises from 0.34 to 0.45 of the height and the Sr row by half as
  // much, from 0.26 to 0.315.
  const double dd = loRo ? 0 : 0.11;
  const bool probabilistic = problem.runKind == engine::run_kind::kProbabilistic;
  if (problem.analysisLevel == engine::analysis_level::kNominal) {
    // The line is left open so that the tag, if there is one, follows on the same line.
    PrintAt(target, x, (0.34 + dd) * h, c.Caption("SCF(0)"), false);
    target.Print("  ", false);
    if (state.randomVariables.nominalKt > 1 && probabilistic) {
      target.Print(c.Caption("SCF_distr"));
    }
  }
  PrintAt(target, x, (0.26 + dd / 2) * h, c.Caption("ResStr(0)"), false);
  target.Print("  ", false);
  // A zero residual stress prints without its tag, even in a probabilistic run.
  if (state.notch.residualStress != 0 && probabilistic) target.Print(c.Caption("Sr_distr"));
  target.SetFontBold(true);
  PrintAt(target, x, 0.15 * h, c.Caption("Result"));
}

}  // namespace tiven::diagrams
