/*
 * Computes the main window's size and place from the screen size, and the scale factors from a
 * window size, all as pure arithmetic on twips.
 */
#include "platform/runtime/screen_scale.h"

namespace platform::runtime {

WindowSize MainWindowSize(float sw, float sh) {
  const float ratio = sw / sh;
  const float fourThirds = 4.0f / 3.0f;
  WindowSize size;
  if (ratio > fourThirds) {
    size.height = 0.96f * sh;
    size.width = fourThirds * size.height;
  } else if (ratio < fourThirds) {
    size.width = 0.96f * sw;
    size.height = size.width * 3.0f / 4.0f;
  } else {
    size.height = 0.96f * sh;
    size.width = 0.96f * sw;
  }
  const float q = sh / static_cast<float>(kDesignHeight);
  // A tall screen overrides the size chosen above, whatever its ratio. The higher bound is tested
  // first because it also satisfies the lower: 14400 twips give q = 1.6 and a window of 16000 x
  // 12000.
  if (q > 1.5f) {
    size.height = sh / 1.2f;
    size.width = fourThirds * size.height;
  } else if (q > 1.3f) {
    size.height = sh / 1.1f;
    size.width = fourThirds * size.height;
  }
  return size;
}

WindowPlace MainWindowPlace(float sw) { return {0.015f * sw, 0.003f * sw}; }

ScaleFactors ComputeScaleFactors(float width, float height) {
  ScaleFactors f;
  f.y = height / static_cast<float>(kDesignHeight);
  f.x = width / static_cast<float>(kDesignWidth);
  f.font = f.x;
  if (f.font > 1.4f) {
    f.font = 1.25f;
  } else if (f.font > 1.0f) {
    f.font = 0.9f * f.font;
  }
  return f;
}

}  // namespace platform::runtime
