/*
 * Splits the client width 76 to 24 between two frames and insets one picture in each, both
 * pictures sharing one top and one height.
 */
#include "tiven/layout/mcs_page_layout.h"

namespace tiven::layout {

McsPagePlaces McsResultsPagePlaces(double innerWidth, double innerHeight, double verticalFactor) {
  constexpr double kTop = 10;
  // A zero, negative or NaN factor counts as 1, which keeps the division below finite.
  const double vf = verticalFactor > 0 ? verticalFactor : 1;
  const double frameHeight = innerHeight - kTop;
  const double top = 0.04 * innerHeight / vf;
  const double pictureHeight = 0.957 * innerHeight;
  McsPagePlaces p;
  const double fw = 0.76 * innerWidth;
  p.diagramFrame = {0, kTop, fw, frameHeight, 0};
  p.diagram = {0.013 * fw, top, 0.975 * fw, pictureHeight, 0};
  const double pfw = innerWidth - fw;
  p.panelFrame = {fw, kTop, pfw, frameHeight, 0};
  p.panel = {0.04 * pfw, top, 0.92 * pfw, pictureHeight, 0};
  return p;
}

}  // namespace tiven::layout
