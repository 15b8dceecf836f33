// The unit system of the display: captions and factors. A shown value is the stored value
// times its factor; a typed value is divided by it. Stored values are SI (MPa, mm, kN,
// MPa*sqrt(m)). Plain record, no window code: the engines and file routines read it too.
//
// Every default member initializer is the value the program starts with: SI units.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::shell {

namespace unit_system {
inline constexpr std::int16_t kSi = 1;
inline constexpr std::int16_t kUs = 2;
}  // namespace unit_system

struct DisplaySettings {
  std::string stressCaption = "MPa";  // or "ksi"
  std::string stressCaptionBracketed = "[MPa]";
  float stressFactor = 1.0f;           // 1, or 1 / 6.895 for ksi
  float stressFactorCopy = 1.0f;       // a second copy of the stress factor
  float lengthFactor = 1.0f;           // 1, or 1 / 25.4 for inches
  std::string lengthCaption = "mm";    // or "in"
  std::string sifLengthCaption = "m";  // length in the unit of K: "m" or "in"
  float sifFactor = 1.0f;              // stress intensity factor: 1, or 0.9101 for ksi*sqrt(in)
  // Factor of the da/dN constant C for the segment at hand: 1 in SI units, else
  // 1000 * lengthFactor * sifFactor^-n.
  float cFactor = 1.0f;
  float loadFactor = 1.0f;         // 1, or 1 / 9.81 for tonnes
  std::string loadCaption = "kN";  // or "T"
  std::string loadCaptionBracketed = "[kN]";
  std::string lengthFormat = "####0.0##";  // "###0.0###" in US units
  std::int16_t unitSystem = unit_system::kSi;
  std::int16_t tipTexts = 0;  // 0 tips shown, 1 tips hidden
  float screenScaleX = 1.0f;  // horizontal screen scale factor
};

}  // namespace kavro::shell
