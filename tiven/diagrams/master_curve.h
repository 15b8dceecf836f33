// The master curve of a tiven sweep: the fatigue life of each of the 21 steps on a logarithmic
// horizontal axis against the varied parameter (load level, Kt or residual stress) on a linear
// vertical axis, a red polyline through the points, and beside it the legend of the inputs
// ("Loading", "Material  Properties", "Analysis  Options" and the subject), "PAR" standing for
// the varied value.
//
// One routine serves the secondary window's two pictures (pic_master and pic_master1, whose
// frames it lays out), a printer page and the hidden bitmap picture; on a page both the diagram
// and the legend go on the one surface. It leaves the life-unit factor, the parameter divisor
// and the parameter factor in the result record for the summary's master-curve table.
#pragma once

#include <string>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

// The layout values of one drawing, fixed by the kind of target (twips).
struct MasterCurveLayout {
  double diagramWidth = 0;   // Wd
  double diagramHeight = 0;  // Hd
  double legendWidth = 0;    // Wl
  double legendLeft = 0;     // Lx
  double xOffset = 0, yOffset = 0;
  double fontFactor = 1;  // f
  int lineFactor = 1;     // w: the curve is 2w pixels wide
  platform::draw::Color frameColour = 0x808080;
  platform::draw::Color gridColour = 0xC0C0C0;
  double legendShift = 0;  // s
  double pageOffset = 0;   // e
};

// The layout of a printer page (r = H/W chooses the proportions) or of the hidden picture, from
// the target's surface; the screen layout comes from the window (see DrawMasterCurve).
MasterCurveLayout PageLayout(const platform::draw::DrawTarget& target, const State& state);

// The caption of the life label: "Fatigue Life " and the unit text of the current life unit.
std::string LifeLabelCaption(const State& state);

// The divisor (range or amplitude) and the display factor of the varied parameter recorded in
// the result, as drawing the diagram records them: the summary's table of a master curve shows
// its parameter by them, drawn or not.
void SettleMasterParameterUnits(State& state);

// Draws the master curve on `target` and its legend on `legend` (the same surface on a page).
// `controls` are those of the secondary window: on the screen the frames frm_master and
// frm_master1 and the pictures pic_master and pic_master1 are laid out from its inner size
// (ClientWidth, ClientHeight), and the labels Lifelab(0) and Life_inf (children of pic_master)
// are placed; Cmd_Cont is hidden on every target.
void DrawMasterCurve(platform::draw::DrawTarget& target, platform::draw::DrawTarget& legend,
                     State& state, WindowControls& controls);

// The legend of the inputs on `legend`, whose scale is in twips with y growing upwards.
void DrawMasterCurveLegend(platform::draw::DrawTarget& legend, State& state,
                           const MasterCurveLayout& layout);

}  // namespace tiven::diagrams
