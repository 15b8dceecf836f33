// The loading of a tiven analysis: the selected record of the loading database scaled to the
// range the user set.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiven::databases {

// Range codes d.
namespace range_code {
inline constexpr std::int16_t kFromMinimum = 1;  // the base value is the minimum
inline constexpr std::int16_t kAboutMean = 2;    // the base value is the mean
}  // namespace range_code

inline constexpr int kMaxLoadingLevels = 8;

struct NotchSelectedLoading {
  // r, the selected record of the loading database (0 = none); reading the database drops it.
  std::int16_t record = 0;
  std::int16_t source = 2;  // 1 a loading-database record, 2 entered by keyboard
  std::int16_t rangeAmplitudeCode = 2;  // the range/amplitude option, 1 or 2
  // Load scaling factor k of a history, with its master-curve limits.
  float scale = 1.0f;
  float scaleMin = 1.0f;
  float scaleMax = 1.0f;
  // Current range Rc of a spectrum or constant amplitude with its master-curve limits, and
  // the record's reference range R_ref to which the level values are relative.
  float range = 100.0f;
  float rangeMin = 100.0f;
  float rangeMax = 100.0f;
  float referenceRange = 100.0f;
  float base = 0;  // B: the mean (d = 2) or the minimum (d = 1)
  std::int16_t rangeCode = range_code::kAboutMean;
  std::int16_t levelCount = 0;  // levels of the record, set by Calculate
  // Level values R(1..8) and level cycles n(1..8); index 0 unused. At start the first level
  // is one cycle of the reference range, 100 MPa: the start problem's constant amplitude.
  std::array<float, kMaxLoadingLevels + 1> levelValues{0.0f, 100.0f};
  std::array<float, kMaxLoadingLevels + 1> levelCycles{0.0f, 1.0f};
  // Turns sequence values into MPa or strain: 1 for stress input, 1e-6 for a strain history
  // in microstrain, 1/E when a stress record is analysed as strain.
  float inputConversionFactor = 1.0f;
  // Turns sequence values into the unit the control output shows: for "Strain " 1 when the
  // record is stored as strain (microstrain) and 1e6/E when it is stored as stress; for
  // "Stress " the stress display factor.
  float inputDisplayFactor = 1.0f;
  std::string inputUnit;
  // The unit in brackets, "[MPa]", "[ksi]" or "[\u00B5str]", for the captions of the windows.
  std::string inputLabel;
  // Remark on the material the loading record was measured on: "DMSE(-)  " (none given), or
  // "DMSE(+):Su=..., Sy=..., Kt=..." with the short form "DMSE(+):Su/Sy/Kt".
  std::string meanStressRemark = "DMSE(-)  ";
  std::string meanStressRemarkShort = "DMSE(-)  ";
  std::string title;
  // The kind of the loading, "Stress " or "Strain "; the history reader titles its messages
  // with it followed by "History".
  std::string kindText = "Stress ";
  // The scaling factor the history reader proposes for a history: 1 when the magnitude of its
  // first value is above 10, else 10.
  float historyStartFactor = 1.0f;
  // Points of the history now in the point table of the load sequence; 0 after a failure.
  std::int32_t historyPointsLoaded = 0;
  // The Smax/Smin caption of the history window as last drawn on the screen with k exactly 1.
  std::string unscaledHistoryCaption;
};

// A constant amplitude typed at the keyboard has one level of one cycle whose value is the
// reference range, so that the load sequence takes the current range as it was typed
// (R = Rc R(1) / R_ref = Rc), whatever record was selected before.
inline void SetTypedConstantLevel(NotchSelectedLoading& loading) {
  loading.levelValues[1] = loading.referenceRange;
  loading.levelCycles[1] = 1;
}

}  // namespace tiven::databases
