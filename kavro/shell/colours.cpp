#include "kavro/shell/colours.h"

namespace kavro::shell {

namespace {
constexpr ColourValue Rgb(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
}  // namespace

WindowColours StartupColours(std::int32_t colourCount) {
  if (colourCount == -1) {
    return {Rgb(255, 255, 128), Rgb(255, 255, 255), Rgb(128, 255, 128),
            Rgb(128, 255, 255), Rgb(128, 255, 255), Rgb(255, 192, 255)};
  }
  return {Rgb(255, 255, 0), Rgb(255, 255, 255), Rgb(0, 255, 0),
          Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(255, 0, 255)};
}

WindowColours FactoryColours(std::int32_t colourCount) {
  WindowColours colours = StartupColours(colourCount);
  colours.diagram = colourCount == -1 ? Rgb(192, 192, 255) : Rgb(128, 128, 255);
  return colours;
}

WindowColours ColoursOf(const DisplaySettings& display) {
  return {display.materialColour, display.loadingColour, display.geometryColour,
          display.dataBoxColour,  display.diagramColour, display.highlightColour};
}

void SetColours(DisplaySettings& display, const WindowColours& colours) {
  display.materialColour = colours.material;
  display.loadingColour = colours.loading;
  display.geometryColour = colours.geometry;
  display.dataBoxColour = colours.dataBox;
  display.diagramColour = colours.diagram;
  display.highlightColour = colours.highlight;
}

}  // namespace kavro::shell
