/*
 * Prints the job of a results header as five blocks of text, from the loading at the top to the
 * subject at the bottom. Separators come first, then bold headings, then the values in a smaller
 * plain font, so the font settings carry over from one step to the next. Block positions are
 * shares of the diagram height, while rows inside a block step down by 240 twips times the font
 * factor.
 */
#include "kavro/results/an_input_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kavro/engine/growth_law_table.h"
#include "platform/draw/fit_text.h"
#include "platform/runtime/format.h"

namespace kavro::results {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, false);
}

// Values 1 to `count` of a law list through `mask`, each times its factor, joined by "/".
template <typename FactorOf>
std::string JoinList(const common::report::LawValues& values, int count, const char* mask,
                     FactorOf factorOf) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += "/";
    text += rt::Format(values[i] * factorOf(i), mask);
  }
  return text;
}


}  // namespace

const char* GrowthLawName(int lawCode) { return engine::GrowthLaw(lawCode).name; }

void DrawAnInputPanel(draw::DrawTarget& t, const reports::AnResultsHeader& h,
                      const AnDiagramLayout& layout, const shell::DisplaySettings& display) {
  const double hd = layout.diagramHeight;
  const double d = layout.panelOffset;
  const double f = layout.fontFactor;
  const double xp = layout.panelLeft;
  // The law lists are read from index 1 up to this count; a header with 0 segments is treated as
  // having one, and more than four are cut to four.
  const int segments = std::max<int>(1, std::min<int>(h.segmentCount, 4));
  // Category 4 is loaded by a force, so symbol, unit and factor change together for the loading
  // lines.
  const bool force = h.categoryCode == 4;
  const std::string symbol = force ? "F" : "S";
  const std::string unit = force ? display.loadCaption : display.stressCaption;
  const double loadFactor = force ? display.loadFactor : display.stressFactorCopy;

  // Separator lines across the panel.
  const double heights[] = {0.807 * hd - d, 0.43 * hd, 0.29 * hd, 0.09 * hd};
  if (layout.IsScreen()) {
    // On the screen the panel is a picture of its own and gets its scale here; on the other
    // targets the scale already set by the caller is used, with the panel starting at xp.
    t.Scale(0, t.SurfaceHeightTwips(), t.SurfaceWidthTwips(), 0);
    for (double y : heights) t.Line(0, y, t.SurfaceWidthTwips(), y, layout.frameColour);
  } else {
    for (double y : heights) t.Line(xp, y, xp + layout.panelWidth, y, layout.frameColour);
  }

  // Headings.
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontBold(true);
  t.SetFontItalic(false);
  t.SetForeColor(draw::kBlack);
  t.SetFontSize(10 * f);
  PrintAt(t, xp + 200, 0.985 * hd - d,
          h.loadingKind == 1 ? "Loading: History" : "Loading: Spectrum");
  PrintAt(t, xp + 200, 0.78 * hd - d, "Material: da/dN-data");
  PrintAt(t, xp + 200, 0.407 * hd, "Analysis Options");
  if (h.categoryCode == 2 || h.categoryCode == 4) {
    PrintAt(t, xp + 200, 0.26 * hd, "Specimen Loading");
  } else if (h.kTableFlag == 0) {
    PrintAt(t, xp + 200, 0.26 * hd, "Crack Loading");
  } else if (h.kTableFlag == 1) {
    PrintAt(t, xp + 200, 0.26 * hd, "K - Table, F(a/W)");
  }
  // A long subject ends inside the panel instead of running over its edge.
  const double panelRight = layout.IsScreen() ? t.SurfaceWidthTwips() : xp + layout.panelWidth;
  // The room leaves 200 twips free on both sides: a screen panel 4000 wide, with xp = 0, has 3600
  // for the subject.
  PrintAt(t, xp + 200, 0.06 * hd, draw::FitTextToWidth(t, h.subjectText, panelRight - (xp + 200) - 200));

  // Values.
  t.SetFontSize(9 * f);
  t.SetFontBold(false);
  const double x = xp + 300;
  // The two upper blocks are lowered by the panel offset, as their headings and the first
  // separator are; the lower blocks are not.
  const double y1 = 0.99 * hd - 440 * f - d;
  const double y2 = 0.77 * hd - 440 * f - d;
  const double y3 = 0.41 * hd - 440 * f;
  const double y4 = 0.27 * hd - 440 * f;
  PrintAt(t, x, y1, symbol + "max = " + rt::Format(h.maxStress * loadFactor, "####0.0 ") + unit);
  PrintAt(t, x, y1 - 240 * f,
          symbol + "min  = " + rt::Format(h.minStress * loadFactor, "####0.0 ") + unit);
  PrintAt(t, x, y1 - 480 * f, std::string(h.loadingKind == 1 ? "Points:  " : "Levels:  ") +
                                  rt::Format(h.pointOrLevelCount, "######"));

  PrintAt(t, x, y2, h.materialName);
  PrintAt(t, x, y2 - 240 * f,
          std::string("( ") + GrowthLawName(h.lawCode) + " - " + display.sifLengthCaption +
              "/cyc," + display.stressCaption + " )");
  // C: stored for m/cycle with MPa*sqrt(m); shown per inch with ksi*sqrt(in) in US units.
  // da/dN in in/cycle is 1000 x lengthFactor times that in m/cycle, and a range in MPa*sqrt(m)
  // is the range in ksi*sqrt(in) over sifFactor: C_US = C x 1000 x lengthFactor x
  // sifFactor^-n, the factor of the main window's C box.
  auto cFactor = [&](int i) {
    // Exactly 1 means that lengths are shown in mm, and C is printed as stored. Otherwise, with a
    // lengthFactor of 0.03937, a sifFactor of 0.91 and n = 3, the factor is 39.37 / 0.7536, about
    // 52.2.
    if (display.lengthFactor == 1.0f) return 1.0;
    return 1000.0 * display.lengthFactor * std::pow(display.sifFactor, -h.exponents[i]);
  };
  // Rows 2 and 3 of the block are kept for C, so the exponents stay on row 4 however many segments
  // there are. One value goes on row 3; a list starts on row 2, and three or four values run on to
  // row 3.
  double yc = segments == 1 ? y2 - 720 * f : y2 - 480 * f;
  t.MoveTo(x, yc);
  t.Print("C =  ", false);
  for (int i = 1; i <= segments; ++i) {
    // The loop relies on the pen staying at the end of the printed text, so each value follows the
    // last. The slash goes with the value before it, which leaves it at the end of the first line
    // when the list wraps.
    std::string value = rt::Format(h.coefficients[i] * cFactor(i), "0.0##E+0#");
    if (i < segments) value += "/";
    t.Print(value, false);
    if (i == 2 && i < segments) {
      // The list goes on one line lower after its second value.
      yc -= 240 * f;
      t.MoveTo(xp + 800 * f, yc);
    }
  }
  // Law 3 shows its exponent list under "Ga", and its extra constants appear as "p" further down.
  PrintAt(t, x, y2 - 960 * f,
          std::string(h.lawCode == 3 ? "Ga =  " : "n  =  ") +
              JoinList(h.exponents, segments, "#0.0#", [](int) { return 1.0; }));
  PrintAt(t, x, y2 - 1200 * f, "R   =  " + rt::Format(h.stressRatio, "#0.0#"));
  PrintAt(t, x, y2 - 1440 * f,
          "Kth = " + JoinList(h.thresholds, segments, "#0.0#",
                              [&](int) { return static_cast<double>(display.sifFactor); }));
  PrintAt(t, x, y2 - 1680 * f,
          "Kc =  " + rt::Format(h.fractureToughness * display.sifFactor, "##0.0# "));
  // Law 2 prints just the first extra constant, even with several segments; the other laws apart
  // from 3 leave this row empty.
  if (h.lawCode == 2) {
    PrintAt(t, x, y2 - 1920 * f, "Ga = " + rt::Format(h.extraConstants[1], "0.0##"));
  } else if (h.lawCode == 3) {
    PrintAt(t, x, y2 - 1920 * f,
            "p =  " + JoinList(h.extraConstants, segments, "#0.0#", [](int) { return 1.0; }));
  }

  PrintAt(t, x, y3, h.optionTags);

  if (h.categoryCode == 2 || h.categoryCode == 4) {
    PrintAt(t, x, y4, "TENSION");
  } else if (h.crackLoadingKind == 2) {
    PrintAt(t, x, y4, h.crackLoadingText);
  } else {
    PrintAt(t, x, y4, "LINEAR (" + rt::Format(h.crackLoadS1, "##0.0") + ", " +
                          rt::Format(h.crackLoadS2, "#0.0") + ")");
  }
  if (h.residualOption == 2) {
    PrintAt(t, x, y4 - 240 * f, "& ReStr: " + h.residualText);
    // A reference stress of exactly 1 is not printed.
    if (h.residualSref != 1) {
      PrintAt(t, x, y4 - 2.1 * 240 * f,
              "Sref = " + rt::Format(h.residualSref * loadFactor, "###0.0 ") + unit);
    }
  }
}

}  // namespace kavro::results
