// The unit system, window colours, tip-text choice and screen layout factors of tiven's
// display. A shown stress is the stored MPa value times the stress factor. Plain record, no
// window code: the engines and the drawers read it too.
//
// Every default member initializer is the value the program starts with: SI units, the light
// colour set of a display with more than 256 colours, tips hidden until the settings file says
// otherwise, and the design screen size (factors 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiven::shell {

// Colours are 0x00BBGGRR: red + 256 green + 65536 blue.
using ColourValue = std::int32_t;

struct DisplaySettings {
  // ---- Units ----
  float stressFactor = 1.0f;          // 1, or 1/6.895 in US units
  float lengthFactor = 1.0f;          // 1, or 1/25.4; the system is US exactly when not 1
  std::string stressLabel = "[MPa]";  // "[ksi]" in US units
  std::string stressUnit = "MPa";     // "ksi"
  std::string lengthUnit = "mm";      // "in"

  // ---- Colours ----
  ColourValue fatigueColour = 8454143;   // strain-life window Pic_SN
  ColourValue cyclicColour = 8454016;    // cyclic-curve and damage windows Pic_Cyc, Pic_Dam
  ColourValue loadingColour = 16777215;  // history and spectrum windows Pic_Hist, Pic_Spectr
  ColourValue miscColour = 16777088;     // the data box pic_DBox
  ColourValue diagramColour = 16777088;  // the pictures of the secondary window
  ColourValue barFillColour = 16761087;  // bars of the result diagrams; not in the settings file
  // Colours of the display (-1 for more than 256); chooses the default and factory colours.
  std::int16_t colourCount = -1;
  // The five window colours (fatigue, cyclic, loading, misc, diagram) as the Colors frame
  // found them when it opened; its Cancel restores them.
  std::array<ColourValue, 5> savedColours{};

  // ---- Tips and screen ----
  std::int16_t tipTextChoice = 1;     // 0 tips shown ("&Show"), 1 tips hidden ("&Hide")
  float horizontalFactor = 1.0f;      // main-window Width / 12000
  float verticalFactor = 1.0f;        // main-window Height / 9000
  float fontFactor = 1.0f;            // font factor of the layout
};

// The tip rule of every routine that sets a tool tip: the text its own logic gives, emptied
// while tips are hidden.
inline std::string TipText(const DisplaySettings& display, std::string text) {
  if (display.tipTextChoice == 1) text.clear();
  return text;
}

}  // namespace tiven::shell
