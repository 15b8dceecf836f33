// The colours both programs paint their windows with, in the two sets a display allows: the
// light set on a display of more than 256 colours (colour count -1), the saturated set on any
// other. A colour value is red + 256 green + 65536 blue. Each program gives the colours its
// own windows.
#pragma once

#include <cstdint>

namespace platform::runtime {

struct WindowPalette {
  std::int32_t yellow = 0;
  std::int32_t white = 0;
  std::int32_t green = 0;
  std::int32_t cyan = 0;
  std::int32_t magenta = 0;
  std::int32_t blue = 0;  // the diagram colour of the factory set
};

constexpr std::int32_t RgbValue(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

constexpr WindowPalette WindowPaletteFor(std::int32_t colourCount) {
  if (colourCount == -1) {
    return {RgbValue(255, 255, 128), RgbValue(255, 255, 255), RgbValue(128, 255, 128),
            RgbValue(128, 255, 255), RgbValue(255, 192, 255), RgbValue(192, 192, 255)};
  }
  return {RgbValue(255, 255, 0), RgbValue(255, 255, 255), RgbValue(0, 255, 0),
          RgbValue(0, 255, 255), RgbValue(255, 0, 255),   RgbValue(128, 128, 255)};
}

}  // namespace platform::runtime
