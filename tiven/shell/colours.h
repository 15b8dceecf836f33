// The colour sets of tiven's windows: the start-up colours and the factory colours that the
// Colors frame restores. Both depend on the colour count of the display: -1 (more than 256
// colours) gives the light set, any other count the saturated set.
#pragma once

#include <cstdint>

#include "tiven/records/display_settings.h"

namespace tiven::shell {

struct WindowColours {
  ColourValue fatigue = 0;
  ColourValue cyclic = 0;
  ColourValue loading = 0;
  ColourValue misc = 0;
  ColourValue diagram = 0;
  ColourValue barFill = 0;
  bool operator==(const WindowColours&) const = default;
};

// The colours the program starts with; the diagram colour equals the misc colour.
WindowColours StartupColours(std::int16_t colourCount);
// "Restore Factory Colors": the start-up colours with a (light) blue diagram colour.
WindowColours FactoryColours(std::int16_t colourCount);

WindowColours ColoursOf(const DisplaySettings& display);
void SetColours(DisplaySettings& display, const WindowColours& colours);

// The colour that a colour label of the Colors frame stands for: 1 fatigue, 2 cyclic,
// 3 loading, 4 miscellanea, 6 diagrams; nullptr for any other index (5 restores the factory
// set).
ColourValue* ColourOfLabel(DisplaySettings& display, int index);

// The Colors frame: the five window colours copied when it opens and put back by its Cancel;
// the bar fill colour is neither saved nor restored.
void SaveWindowColours(DisplaySettings& display);
void RestoreWindowColours(DisplaySettings& display);

}  // namespace tiven::shell
