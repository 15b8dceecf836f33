// The scaling routines of tiven's windows: once the panels are arranged, they fit the controls
// laid out for a main window of 12000 x 9000 twips to the actual window by multiplying the
// values the controls hold (Left and Width by x, Top and Height by y, font sizes by the font
// factor), each routine over its own controls, in its own order and with its own exceptions.
// A routine that meets a control missing from the model stops there (std::out_of_range): the
// controls it treated keep their new values, the rest their old ones. Plain C++ over the layout
// model; the windows apply the result.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/runtime/layout_model.h"
#include "platform/runtime/screen_scale.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;
using platform::runtime::ScaleFactors;

// The layout of the secondary window: its controls, and the line widths of its lines (in
// pixels; a line's ends are its box: X1 = Left, Y1 = Top, X2 = Left + Width, Y2 = Top + Height).
struct ShowWindowLayout {
  LayoutModel controls;
  std::map<std::string, int> lineWidths;
  bool operator==(const ShowWindowLayout&) const = default;
};

// Design values of the controls of the secondary window.
ShowWindowLayout ShowWindowDesign();

// Adds the design values of the main window's controls that the scaling routines treat and
// that no panel's design gives (MainWindowDesign calls it last; a control already there keeps
// its values).
void AddScaledControlsDesign(LayoutModel& model);

// The MCS options, the sample size, the distribution tags, the loading windows' scaling
// captions and boxes and the reference text of the Material Database panel.
void ScaleMcsAndDistributionControls(LayoutModel& model, const ScaleFactors& f);
// The grid and the entry boxes of the database panels and the password panel.
void ScaleTextBoxes(LayoutModel& model, const ScaleFactors& f);
// The banner, the labels and lines of the database panels, and the label Life_inf of the
// secondary window. `showWindow` loads the secondary window (running its own scaling) and
// returns its layout; it is called once, when the routine reaches Life_inf.
void ScaleLabels(LayoutModel& model, const ScaleFactors& f,
                 const std::function<LayoutModel&()>& showWindow);
// The labels and boxes of the History, Spectrum and Cyclic Curve windows.
void ScaleCyclicAndSpectrumControls(LayoutModel& model, const ScaleFactors& f);
// The data box, the MCS Options buttons, the About texts and the colour labels.
void ScaleMiscellaneaControls(LayoutModel& model, const ScaleFactors& f);
// The command buttons of seven panels.
void ScaleButtons(LayoutModel& model, const ScaleFactors& f);
// The option buttons of the Analysis Options, Data Services and Control Output panels, three
// prompts and the folder and drive lists.
void ScaleOptionButtons(LayoutModel& model, const ScaleFactors& f);
// The labels and boxes of the Distribution and Fatigue Data windows.
void ScaleDistributionAndStrainLifeControls(LayoutModel& model, const ScaleFactors& f);
// The caption fonts of eighteen panel frames.
void ScaleFrameFonts(LayoutModel& model, const ScaleFactors& f);

// The nine routines above in their order, each once, when neither factor is exactly 1; an error
// in one ends that one and the next runs. Returns whether they ran.
bool ScaleMainWindowControls(LayoutModel& model, const ScaleFactors& f,
                             const std::function<LayoutModel&()>& showWindow);

// The controls of the secondary window, on its design values.
void ScaleShowWindowControls(ShowWindowLayout& layout, const ScaleFactors& f);

}  // namespace tiven::layout
