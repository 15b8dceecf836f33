// The unit system, window colours, tip-text choice and screen scale of the display. A shown
// value is the stored value times its factor; a typed value is divided by it. Stored values are
// SI (MPa, mm, kN, MPa*sqrt(m)). Plain record, no window code: the engines and file routines
// read it too.
//
// Every default member initializer is the value the program starts with: SI units, the light
// colour set of a display with more than 256 colours, tips shown, the design screen scale.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::shell {

namespace unit_system {
inline constexpr std::int16_t kSi = 1;
inline constexpr std::int16_t kUs = 2;
}  // namespace unit_system

// Colours are 0x00BBGGRR: red + 256 green + 65536 blue.
using ColourValue = std::int32_t;

struct DisplaySettings {
  // ---- Units ----
  std::string stressCaption = "MPa";  // or "ksi"
  std::string stressCaptionBracketed = "[MPa]";
  float stressFactor = 1.0f;           // 1, or 1 / 6.895 for ksi
  // The report stress factor: used by the reports, the result diagrams, the simulation page
  // and the job file; always set together with the stress factor.
  float stressFactorCopy = 1.0f;
  float lengthFactor = 1.0f;           // 1, or 1 / 25.4 for inches
  std::string lengthCaption = "mm";    // or "in"
  std::string sifLengthCaption = "m";  // length in the unit of K (and of da/dN): "m" or "in"
  float sifFactor = 1.0f;              // stress intensity factor: 1, or 0.9101 for ksi*sqrt(in)
  // Factor of the da/dN constant C for the segment at hand: 1 in SI units, else
  // 1000 * lengthFactor * sifFactor^-n; every routine that shows C computes it afresh.
  float cFactor = 1.0f;
  float loadFactor = 1.0f;         // the force factor: 1, or 1 / 9.81 for tonnes
  std::string loadCaption = "kN";  // or "T"
  std::string loadCaptionBracketed = "[kN]";
  // The loading of the a-N results file read last, as its views show it: the force factor,
  // "F" and the force unit for a standard specimen, else the stress factor, "S" and the
  // stress unit. Set by the reading of the file.
  float loadingFactor = 1.0f;
  std::string loadingSymbol = "S";
  std::string loadingUnit = "MPa";
  std::string lengthFormat = "####0.0####";  // number mask of lengths: "###0.0#####" in US
  std::int16_t unitSystem = unit_system::kSi;

  // ---- Colours ----
  ColourValue geometryColour = 8454016;   // geometry and crack-loading windows
  ColourValue loadingColour = 16777215;   // history and spectrum windows
  ColourValue materialColour = 8454143;   // da/dN window and its fields
  ColourValue dataBoxColour = 16777088;   // data box and its fields
  ColourValue diagramColour = 16777088;   // the two diagram pictures of the secondary window
  ColourValue highlightColour = 16761087;  // not kept in the settings file
  // Colours of the display (-1 for more than 256); chooses the default and factory colours.
  std::int32_t colourCount = -1;

  // ---- Tips and screen ----
  std::int16_t tipTexts = 0;              // 0 tips shown ("&Show"), 1 tips hidden ("&Hide")
  std::int16_t screenHeightPixels = 480;  // below 600 the result caption adds blanks
  float horizontalFactor = 1.0f;          // x: main-window Width / 12000
  float verticalFactor = 1.0f;            // y: main-window Height / 9000
  float fontFactor = 1.0f;                // x, then 1.25 when x > 1.4, else 0.9 x when x > 1

  // ---- Reports ----
  // The first line of every report and summary: the maker's name at start.
  std::string reportHeaderText = "Vemla";
};

// The tip rule of every routine that sets a tool tip: the text its own logic gives, emptied
// while tips are hidden.
inline std::string TipText(const DisplaySettings& display, std::string text) {
  if (display.tipTexts == 1) text.clear();
  return text;
}

}  // namespace kavro::shell
