/*
 * Picks the window colours from the palette for the display's colour count, and moves the set of
 * six between WindowColours and DisplaySettings.
 */
#include "kavro/shell/colours.h"

#include "platform/runtime/window_palette.h"

namespace kavro::shell {

WindowColours StartupColours(std::int32_t colourCount) {
  const platform::runtime::WindowPalette p = platform::runtime::WindowPaletteFor(colourCount);
  // The values fill WindowColours by position (material, loading, geometry, data box, diagram,
  // highlight), so reordering its fields would silently swap colours.
  return {p.yellow, p.white, p.green, p.cyan, p.cyan, p.magenta};
}

WindowColours FactoryColours(std::int32_t colourCount) {
  WindowColours colours = StartupColours(colourCount);
  colours.diagram = platform::runtime::WindowPaletteFor(colourCount).blue;
  return colours;
}

WindowColours ColoursOf(const DisplaySettings& display) {
  return {display.materialColour, display.loadingColour, display.geometryColour,
          display.dataBoxColour,  display.diagramColour, display.highlightColour};
}

// Writes the six colours alone; colourCount and the other display settings keep their values.
void SetColours(DisplaySettings& display, const WindowColours& colours) {
  display.materialColour = colours.material;
  display.loadingColour = colours.loading;
  display.geometryColour = colours.geometry;
  display.dataBoxColour = colours.dataBox;
  display.diagramColour = colours.diagram;
  display.highlightColour = colours.highlight;
}

}  // namespace kavro::shell
