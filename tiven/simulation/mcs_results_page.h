// The Monte Carlo results page of tiven: the diagram of the simulated lives (probability plot
// on log-normal or Weibull paper, or the life distribution display with histogram and
// reliability staircase) with the target readouts, beside the input-data panel that describes
// the run from the header of its results file.
//
// One routine draws the screen pictures (pic_diag and pic_master1, already sized and placed by
// the window), the printer page and the hidden picture saved as a bitmap. What it sets on the
// window's labels and boxes over the diagram it leaves in McsPageReadouts, which the window
// applies.
#pragma once

#include <array>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

namespace tiven {
struct State;
}

namespace tiven::simulation {

enum class PageSurface { kScreen, kPrinter, kHiddenPicture };

// The labels Res_prob(0) (life unit) and Res_prob(1) (fit), the boxes Res_probT(0) (probability
// of failure), (1) (target life) and (2) (fit cut-off), placed in the diagram's units.
struct McsPageReadouts {
  std::string unitCaption;
  std::string unitTip;
  bool unitCrossPointer = false;
  std::string fitCaption;
  std::string fitTip;
  // Places in the diagram's units, in the column right of the plot (set by the drawing).
  double unitLeft = 0, unitTop = -38, fitLeft = 0, fitTop = -101;
  std::array<std::string, 3> boxText;
  std::array<double, 3> boxLeft{0, 0, 0};
  std::array<double, 3> boxTop{-116, -131, -86};
  double boxWidth = 90;  // the width of Res_probT(0) in the diagram's units (1000 twips on screen)
  bool showLastEnabled = false;
  bool drawn = false;  // false: the header could not be read and nothing was drawn
};

// The captions of the fit items of the pop-up: "Fit:  No Fit  ", "Fit:  Log-norm",
// "Fit:  Weibull ".
const std::string& FitItemCaption(int fitKind);

// The caption of frm_diag on the screen for the current display and fit.
std::string DiagramFrameCaption(const State& state);

// Draws the page. `frameCaption` is the caption of frm_diag that the last screen drawing left
// (the screen drawing sets it; paper prints it over the diagram frame). `screenPanel` is the
// panel picture on the screen (ignored on paper, where the panel shares `target`).
// A header that cannot be read ends the drawing with `readouts.drawn` false.
void DrawMcsResultsNotch(platform::draw::DrawTarget& target, platform::draw::DrawTarget& screenPanel,
                         State& state, PageSurface surface, std::string& frameCaption,
                         McsPageReadouts& readouts, platform::runtime::Prompter& prompter);

// Arrowheads of the axes of the life distribution display (outline triangles, size s).
void DrawArrowRightNotch(platform::draw::DrawTarget& target, double x, double y,
                         platform::draw::Color color, double s);
void DrawArrowUpNotch(platform::draw::DrawTarget& target, double x, double y,
                      platform::draw::Color color, double s);

}  // namespace tiven::simulation
