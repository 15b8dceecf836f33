// The two material windows of the main window's top-left quarter as drawing routines: the
// da/dN sketch ("Material:  Fatigue  Data") and the cyclic stress-strain curve ("Material:
// Cyclic Curve"). One routine draws the screen picture, the printer page and the bitmap.
//
// On the screen the values stand in text boxes and labels that are children of the picture;
// the routine does not know the widgets: it returns where each of them goes (diagram
// coordinates, twips, origin at the lower-left corner of the diagram box, y upward), its text
// and its state, and the window applies that. On page and bitmap it prints the same texts.
#pragma once

#include <array>
#include <string>

#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::diagrams {

// The frame values every input diagram works out first.
struct DiagramFrame {
  platform::draw::TargetKind kind = platform::draw::TargetKind::ScreenPicture;
  double w = 0, h = 0;    // the diagram box, target units (twips)
  double x0 = 0, y0 = 0;  // its lower-left corner: from the left edge, above the bottom edge
  double f = 1;           // size factor of fonts and text offsets
  double b = 9;           // base font size
};

enum class MaterialWindow { FatigueData, CyclicCurve };

// Frame values of a material window on `target`. Page: the box by the page's height/width
// ratio (fatigue data top left, cyclic curve bottom left); bitmap: top left of the image;
// screen: the whole picture. `fontFactor` is DisplaySettings.fontFactor.
DiagramFrame MaterialDiagramFrame(const platform::draw::DrawTarget& target, MaterialWindow which,
                                  double fontFactor);

// Start settings, the coordinate system with (0, 0) at the box's lower-left corner, and on
// page and bitmap the box and the caption with the white gap behind it.
void BeginDiagram(platform::draw::DrawTarget& target, const DiagramFrame& frame,
                  const std::string& caption);

// One value box or label on the screen picture.
struct ControlPlace {
  double left = 0, top = 0;  // diagram coordinates; top is the upper edge
  std::string text;          // caption of a label, text of a box
  bool visible = true;
  bool enabled = true;
};

// ---- da/dN window ----------------------------------------------------------------------------

// Captions the window keeps that the drawing takes as they stand.
struct GrowthRateLabels {
  std::string shownSegment;                // dN_CGlaw(0)
  std::string segmentCount;                // dN_CGlaw(1)
  std::array<std::string, 4> tags;         // dN_distr(0..3)
  bool eVisible = true;                    // dN(5) and dnEt
};
// The stepper captions the state gives: "2" and "of  3" (the count with a sign position).
GrowthRateLabels DefaultGrowthRateLabels(const State& state);

struct GrowthRateScreen {
  std::array<ControlPlace, 8> labels;  // dN(0..7)
  ControlPlace cBox, nBox, rBox, kBox, kcBox, gammaBox, eBox;  // dNCt dNnt dNrt dNktht dNKct
                                                              // dnGamt dnEt
  std::string eLabelShort = "E = ";  // dN(5) first gets this caption: its width places dnEt
  double eBoxWidth = 0;              // twips
  std::array<ControlPlace, 2> stepper;  // dN_CGlaw(0..1): top and visibility (left by widths)
  std::array<ControlPlace, 4> tags;     // dN_distr(0..3)
  bool crosshair = false;
  std::string toolTip;
};

// The sketch of the da/dN curve: axes, threshold, the segments of the law, the toughness end
// and the units line; on page and bitmap the law row and the value rows. On the screen it also
// recomputes the growth-constant factor, fills `screen` (when given) and, for the multi-
// segment laws, copies segment 1 into the single values. The caption of dN(3) ("Kth=" or
// "Ktr=") is in `screen->labels[3]`.
void DrawCrackGrowthRateCurve(platform::draw::DrawTarget& target, State& state,
                              const GrowthRateLabels& labels, GrowthRateScreen* screen = nullptr);

// The growth-constant factor of the C box for exponent n: 1 in SI units, else
// (1000 x length factor) x SIF factor ^ -n, in single precision.
float GrowthConstantFactor(const State& state, double n);

// ---- cyclic-curve window ---------------------------------------------------------------------

struct CyclicScreen {
  std::array<ControlPlace, 6> labels;  // Cyc_lab(0..6): Left/Top; text = short caption
  std::array<std::string, 6> fullCaptions;  // caption after the box is placed
  std::array<ControlPlace, 6> boxes;   // Cyc_par(0..5): text; left = label left + its width
  std::array<double, 6> boxWidths{};   // twips
  ControlPlace tag;                    // dN_distr(4): top of label 0; hidden
  bool crosshair = true;
  std::string toolTip;
};

// Texts of the six value lines: the short caption, the box text and the full line.
struct CyclicLine {
  std::string shortCaption, boxText, fullCaption;
};
std::array<CyclicLine, 6> CyclicLines(const State& state);

// The cyclic stress-strain curve from K', n' and E, its axes, and on page and bitmap the six
// value lines. On the screen `screen` (when given) receives the places of the value boxes.
void DrawCyclicCurve(platform::draw::DrawTarget& target, const State& state,
                     CyclicScreen* screen = nullptr);

}  // namespace kavro::diagrams
