// The unit system and the screen layout factors of tiven's display. A shown stress is the
// stored MPa value times the stress factor. Plain record, no window code: the engines and the
// drawers read it too.
//
// Every default member initializer is the value the program starts with: SI units and the
// design screen size (factors 1).
#pragma once

#include <string>

namespace tiven::shell {

struct DisplaySettings {
  float stressFactor = 1.0f;          // 1, or 1/6.895 in US units
  float lengthFactor = 1.0f;          // 1, or 1/25.4; the system is US exactly when not 1
  std::string stressLabel = "[MPa]";  // "[ksi]" in US units
  std::string stressUnit = "MPa";     // "ksi"
  std::string lengthUnit = "mm";      // "in"
  float horizontalFactor = 1.0f;      // main-window Width / 12000
  float verticalFactor = 1.0f;        // main-window Height / 9000
  float fontFactor = 1.0f;            // font factor of the layout
};

}  // namespace tiven::shell
