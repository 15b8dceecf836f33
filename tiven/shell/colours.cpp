/*
 * Carries window colours between sets built from the platform palette, the live fields of
 * DisplaySettings and the savedColours copy in that same record; no state is kept here.
 */
#include "tiven/shell/colours.h"

#include "platform/runtime/window_palette.h"

namespace tiven::shell {

WindowColours StartupColours(std::int16_t colourCount) {
  const platform::runtime::WindowPalette p = platform::runtime::WindowPaletteFor(colourCount);
  // Filled by position in the member order of WindowColours, so misc and diagram are the two
  // cyans; reordering the members would swap colours without a compile error.
  return {p.yellow, p.green, p.white, p.cyan, p.cyan, p.magenta};
}

WindowColours FactoryColours(std::int16_t colourCount) {
  WindowColours colours = StartupColours(colourCount);
  colours.diagram = platform::runtime::WindowPaletteFor(colourCount).blue;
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

// The pointer aliases a field of d, so a write through it changes the live setting at once; check
// for nullptr first.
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
  // Slots 0 to 4 must keep the order RestoreWindowColours reads; a second save overwrites the
  // first.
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
