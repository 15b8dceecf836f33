// The colour sets of the windows: the start-up colours and the factory colours that the
// Colours panel restores. Both depend on the colour count of the display: -1 (more than 256
// colours) gives the light set, any other count the saturated set.
#pragma once

#include <cstdint>

#include "kavro/records/display_settings.h"

namespace kavro::shell {

struct WindowColours {
  ColourValue material = 0;
  ColourValue loading = 0;
  ColourValue geometry = 0;
  ColourValue dataBox = 0;
  ColourValue diagram = 0;
  ColourValue highlight = 0;
  bool operator==(const WindowColours&) const = default;
};

// The colours the program starts with; the diagram colour equals the data-box colour.
WindowColours StartupColours(std::int32_t colourCount);
// "Restore Factory Colors": as the start-up colours, but the diagram colour is (light) blue.
WindowColours FactoryColours(std::int32_t colourCount);

WindowColours ColoursOf(const DisplaySettings& display);
void SetColours(DisplaySettings& display, const WindowColours& colours);

}  // namespace kavro::shell
