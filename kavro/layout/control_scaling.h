// The control scaling of the main window: eight routines that fit the place, size and font size
// of the controls inside the window from the 12000 x 9000-twip design to the window on the
// screen. The start-up runs ArrangeWindows (the panels) and then, when neither scale factor is
// exactly 1, these eight, in the order of ScaleMainWindowControls, each once.
//
// Every write multiplies the current (design) value by one factor: Left, Width, X1, X2 by the
// horizontal factor; Top, Height, Y1, Y2 by the vertical factor; the font size by the font
// factor. Places and sizes and the font-size property are stored back in single precision; the
// size of a font object keeps four decimal places (FontObjectSize). Each routine writes only the
// properties of its own list, in its own order: single-line value boxes get a new Height only
// when the vertical factor is below 1, and several controls get some properties only.
//
// A rule (Line1, Line3(k) ...) is held in the model as a horizontal rule: X1 = Left,
// X2 = Left + Width, Y1 = Y2 = Top; its Height is the thickness of the pen, which no scaling
// changes.
#pragma once

#include <string>

#include "kavro/layout/screen_scale.h"
#include "platform/runtime/layout_model.h"

namespace kavro::layout {

using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;

// The size of a font object: a number with four decimal places (halves to even).
double FontObjectSize(double points);

// One property write of a scaling routine, by the letters of ScaleControl:
//   L Left x   T Top y   W Width x   H Height y   h Height y only when y < 1
//   F font-size property x font (single)   S font-object size x font (four decimals)
// ScaleControl writes the properties of `name` in the order of `writes`.
void ScaleControl(LayoutModel& model, const std::string& name, const char* writes,
                  const ScaleFactors& f);

// The end points of a rule and their write-back (see above).
struct RuleEnds {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
RuleEnds RuleEndsOf(const ControlGeometry& rule);
void SetRuleEnds(ControlGeometry& rule, const RuleEnds& ends);

// The eight routines, in the order in which the start-up runs them.
void ScaleTextBoxes(LayoutModel& model, const ScaleFactors& f);
void ScaleLabels(LayoutModel& model, const ScaleFactors& f);
void ScaleLoadingWindowControls(LayoutModel& model, const ScaleFactors& f);
void ScaleMiscellaneaControls(LayoutModel& model, const ScaleFactors& f);
void ScaleButtons(LayoutModel& model, const ScaleFactors& f);
void ScaleOptionButtons(LayoutModel& model, const ScaleFactors& f);
void ScaleMaterialWindowControls(LayoutModel& model, const ScaleFactors& f);
void ScaleFrameFonts(LayoutModel& model, const ScaleFactors& f);

// Runs the eight routines in order when ScalesControls(f); otherwise leaves every control at
// its design value. Returns whether they ran.
bool ScaleMainWindowControls(LayoutModel& model, const ScaleFactors& f);

// Design values of the controls of the main window that the scaling routines write and no
// panel's layout gives: the MCS Options and write-frequency panels, the captions and boxes
// that the loading windows place at run time, and the rules of the two database panels
// (scaled_controls_layout.cpp).
void AddScaledControlsDesign(LayoutModel& model);

}  // namespace kavro::layout
