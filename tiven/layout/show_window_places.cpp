/*
 * Turns fixed twip offsets and shares of a frame into control rectangles, from the arguments
 * alone. Captions and row pictures share one column table, so they stay aligned at any factors.
 */
#include "tiven/layout/show_window_places.h"

namespace tiven::layout {

namespace {
// The band's columns: their left edges and width; the rows of captions and pictures.
constexpr double kColumnLeft[] = {0, 4440};
constexpr double kColumnWidth = 4335;
constexpr double kCaptionTop[] = {0, 210};
constexpr double kRowTop = 420;
constexpr double kLineHeight = 225;
}  // namespace

// `index` must be 0 to 3: 3 gives column 1, row 1, so left 4440 * fx and top 210 * fy.
ControlGeometry ControlOutputCaptionPlace(int index, double fx, double fy) {
  return {kColumnLeft[index / 2] * fx, kCaptionTop[index % 2] * fy, kColumnWidth * fx,
          kLineHeight * fy};
}

ControlGeometry ControlOutputRowPlace(int column, double fx, double fy) {
  return {kColumnLeft[column] * fx, kRowTop * fy, kColumnWidth * fx, kLineHeight * fy};
}

RandomVariablePanelPlaces RandomVariablePanelInside(double w, double h) {
  RandomVariablePanelPlaces p;
  const double line = 0.05 * h;
  p.variable = {0.04 * w, 0.06 * h, 0.92 * w, line};
  p.notes[0] = {0.06 * w, 0.13 * h, 0.4 * w, line};
  p.notes[1] = {0.5 * w, 0.13 * h, 0.4 * w, line};
  for (int i = 0; i < 7; ++i) p.types[i] = {0.08 * w, 0.19 * h + i * 0.052 * h, 0.3 * w, line};
  // The 2 is the third type's index, so both tops must change together.
  p.correlated = {0.3 * w, 0.19 * h + 2 * 0.052 * h, 0.18 * w, line};
  const double rowStep = 0.07 * h;
  for (int k = 0; k < 3; ++k) {
    // Starting 0.005 h lower centres the caption on its taller box: both middles are at 0.22 h for
    // k = 0.
    p.enteredCaptions[k] = {0.52 * w, 0.195 * h + k * rowStep, 0.2 * w, line};
    p.enteredBoxes[k] = {0.72 * w, 0.19 * h + k * rowStep, 0.2 * w, 0.06 * h};
  }
  // Clears the last entered box, which ends at 0.19 + 0.14 + 0.06 = 0.39 h.
  p.derivedB = {0.52 * w, 0.4 * h, 0.46 * w, line};
  p.derivedA = {0.52 * w, 0.45 * h, 0.46 * w, line};
  p.notes[2] = {0.52 * w, 0.5 * h, 0.46 * w, line};
  return p;
}

}  // namespace tiven::layout
