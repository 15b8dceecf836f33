/*
 * Draws the component and crack sketch into a result diagram, turning the display settings into
 * sketch settings for each call.
 */
#include "kavro/results/result_inset.h"

#include "kavro/state.h"

namespace kavro::results {

geometry::SketchSettings ResultInsetSettings(const shell::DisplaySettings& display) {
  geometry::SketchSettings s;
  s.lengthCaption = display.lengthCaption;
  s.lengthFactor = display.lengthFactor;
  s.lengthFormat = display.lengthFormat;
  s.windowColour = static_cast<platform::draw::Color>(display.geometryColour);
  s.fontFactor = display.fontFactor;
  s.horizontalFactor = display.horizontalFactor;
  s.verticalFactor = display.verticalFactor;
  return s;
}

void DrawResultInset(platform::draw::DrawTarget& target, State& state) {
  // The mode is written into the shared state and is still 3 after the call; no earlier value is
  // put back.
  state.geometry.sketchMode = 3;
  geometry::DrawCrackGeometry(target, state.geometry, ResultInsetSettings(state.display));
}

}  // namespace kavro::results
