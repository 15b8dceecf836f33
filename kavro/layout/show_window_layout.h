// The layout of the secondary window of kavro (form_show) and its scaling to the screen. The
// window's controls are laid out for a main window of 12000 x 9000 twips; each load of the
// window starts from these design values and, when neither scale factor is exactly 1, runs
// ScaleRandomPanelControls and then ScaleShowWindowControls over them, each once.
//
// Both follow the rule of the main window's control scaling (control_scaling.h): Left, Width,
// X1, X2 by the horizontal factor; Top, Height, Y1, Y2 by the vertical factor; font sizes by
// the font factor; results in single precision; value boxes get a new Height only when the
// vertical factor is below 1.
#pragma once

#include <map>
#include <string>

#include "kavro/layout/screen_scale.h"
#include "platform/runtime/layout_model.h"

namespace kavro::layout {

// A line control: its end points in twips of its picture and its width in pixels, a whole
// number.
struct LineGeometry {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  bool operator==(const LineGeometry&) const = default;
};

struct ShowWindowLayout {
  platform::runtime::LayoutModel controls;
  std::map<std::string, LineGeometry> lines;  // DMline(0..3) of the picture pic_diag1
  bool operator==(const ShowWindowLayout&) const = default;
};

// Design values of the controls that the two routines write: the random-variable panel
// frm_rand, the geometry picker's captions, boxes, list and tag, the list of frm_geom with its
// title, the point-table editor, the window's buttons, the four lines of pic_diag1 and the
// caption fonts of the frames. Each place is in twips of the control's own container (the
// options of the editor's Co-ordinate and Stress pages: of their option group).
ShowWindowLayout ShowWindowDesign();

// The random-variable panel and the geometry tag (the back colours that go with it are the
// window's own business).
void ScaleRandomPanelControls(ShowWindowLayout& layout, const ScaleFactors& f);
// The geometry picker, the list and its title, the point-table editor, the lines of the input
// picture, the buttons and the frame fonts.
void ScaleShowWindowControls(ShowWindowLayout& layout, const ScaleFactors& f);

// The load's scaling: both routines in order when ScalesControls(f). Returns whether they ran.
bool ScaleShowWindow(ShowWindowLayout& layout, const ScaleFactors& f);

}  // namespace kavro::layout
