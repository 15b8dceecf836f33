#include "tiven/shell/colours.h"

namespace tiven::shell {

namespace {
constexpr ColourValue Rgb(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
}  // namespace

WindowColours StartupColours(std::int16_t colourCount) {
  if (colourCount == -1) {
    return {Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(255, 255, 255),
            Rgb(128, 255, 255), Rgb(128, 255, 255), Rgb(255, 192, 255)};
  }
  return {Rgb(255, 255, 0), Rgb(0, 255, 0),   Rgb(255, 255, 255),
          Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(255, 0, 255)};
}

WindowColours FactoryColours(std::int16_t colourCount) {
  WindowColours colours = StartupColours(colourCount);
  colours.diagram = colourCount == -1 ? Rgb(192, 192, 255) : Rgb(128, 128, 255);
  return colours;
}

WindowColours ColoursOf(const DisplaySettings& d) {
  return {d.fatigueColour, d.cyclicColour,  d.loadingColour,
          d.miscColour,    d.diagramColour, d.barFillColour};
}

void SetColours(DisplaySettings& d, const WindowColours& c) {
  d.fatigueColour = c.fatigue;
  d.cyclicColour = c.cyclic;
  d.loadingColour = c.loading;
  d.miscColour = c.misc;
  d.diagramColour = c.diagram;
  d.barFillColour = c.barFill;
}

ColourValue* ColourOfLabel(DisplaySettings& d, int index) {
  switch (index) {
    case 1:
      return &d.fatigueColour;
    case 2:
      return &d.cyclicColour;
    case 3:
      return &d.loadingColour;
    case 4:
      return &d.miscColour;
    case 6:
      return &d.diagramColour;
    default:
      return nullptr;
  }
}

void SaveWindowColours(DisplaySettings& d) {
  d.savedColours = {d.fatigueColour, d.cyclicColour, d.loadingColour, d.miscColour,
                    d.diagramColour};
}

void RestoreWindowColours(DisplaySettings& d) {
  d.fatigueColour = d.savedColours[0];
  d.cyclicColour = d.savedColours[1];
  d.loadingColour = d.savedColours[2];
  d.miscColour = d.savedColours[3];
  d.diagramColour = d.savedColours[4];
}

}  // namespace tiven::shell
