// The loading of a crack-growth analysis: the selected loading-database record with the figures
// of every record that the engine reads, the levels of a block spectrum, the nominal range with
// its second value, and the extremes of the loading. Values are in the stored units of the
// record (MPa, or kN for the standard specimens).
//
// Every default member initializer is the value the program starts with: a constant amplitude
// of range 100 about a mean of 0, 500 cycles per block.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace kavro::loading {

inline constexpr int kLastRecord = 20;  // records 1 to 20; 0 means none selected
inline constexpr int kMaxLevels = 8;    // levels of a block spectrum

// How the second loading value is read.
namespace range_mode {
inline constexpr std::int16_t kMinimum = 1;  // S2 is the minimum stress
inline constexpr std::int16_t kMean = 2;     // S2 is the mean stress, the range centred on it
}  // namespace range_mode

struct SelectedLoading {
  std::int16_t record = 0;  // the loading-database record in use, 0 to 20

  // Per record 0 to 20 (record 0 is never filled by the database reader).
  std::array<std::int32_t, kLastRecord + 1> recordPoints{};  // history points, 0 when none
  std::array<std::int32_t, kLastRecord + 1> recordVolume{};  // cycles per block of a spectrum
  std::array<float, kLastRecord + 1> recordLevels{};         // spectrum levels (a whole number)
  std::array<float, kLastRecord + 1> recordTime{};           // block duration, minutes

  std::int32_t blockCycles = 500;  // cycles per block of a constant amplitude (10 to 1000)

  // Block spectrum, levels 1 to levelsInUse (index 0 unused). Level 1 is the reference level;
  // for a constant amplitude the run overwrites it and puts it back afterwards.
  std::int16_t levelsInUse = 1;
  std::array<float, kMaxLevels + 1> levelValue{};
  std::array<std::int32_t, kMaxLevels + 1> levelCycles{};

  float range = 100.0f;  // nominal range of the reference level, delta S
  float mean = 0.0f;     // second loading value S2: the minimum or the mean, by rangeMode
  std::int16_t rangeMode = range_mode::kMean;  // q
  // Largest and smallest loading value. The expansion into reversals rewrites them; the
  // integrator exchanges them while the stress intensity factor is negative.
  float smax = 50.0f;
  float smin = -50.0f;
  float loadingToStressFactor = 1.0f;  // 1, or E / 1e6 for a strain history in microstrain
  float scaleFactor = 1.0f;            // scaling factor k of the history
  std::string title = "???";

  // Where the loading came from: 1 a loading-database record, 2 typed in the main window.
  std::int16_t source = 2;
  float referenceStress = 100.0f;  // the record's largest range (history: max - min)
  float rangeLow = 100.0f;         // lower and upper bound of the range
  float rangeHigh = 100.0f;
  float scaleFactorLow = 1.0f;  // lower and upper bound of the scaling factor
  float scaleFactorHigh = 1.0f;
  std::int16_t levelCount = 0;         // the record's level count, before empty levels are dropped
  std::int32_t historyPointCount = 0;  // the record's history points (kept from a history record)
  // Remark on the material the loading was measured on: "DMSE(-)  " (none given), or
  // "DMSE(+): Su=..., Sy=..., Kf=..." with a short form "DMSE(+): Su/Sy/Kt".
  std::string remark = "DMSE(-)  ";
  std::string shortRemark = "DMSE(-)  ";
  std::string quantity = "Stress ";  // "Stress " or "Strain " (six characters and a blank)
  // Shown value = stored value * displayFactor, in the unit of the two captions.
  float displayFactor = 1.0f;
  std::string unitCaptionBracketed = "[MPa]";
  std::string unitCaption = "MPa";
};

// The record number clamped into the arrays (a number out of range counts as no record).
inline int RecordIndex(const SelectedLoading& loading) {
  return loading.record >= 0 && loading.record <= kLastRecord ? loading.record : 0;
}

// The cycles per block that the block-volume box accepts, and the count of a fresh start.
inline constexpr std::int32_t kFewestBlockCycles = 10;
inline constexpr std::int32_t kMostBlockCycles = 1000;
inline constexpr std::int32_t kStartBlockCycles = 500;

// A loading that becomes a constant amplitude keeps its cycles per block when the box accepts
// them; else it takes them from the selected record, held to 10 to 1000: the record's block
// volume, or for a history record (no block volume) the cycles of its history, (points - 1) / 2
// rounded half to even (40 points: 20); 500 when the record gives none.
inline void SeedConstantBlockCycles(SelectedLoading& loading) {
  if (loading.blockCycles >= kFewestBlockCycles && loading.blockCycles <= kMostBlockCycles) return;
  const int r = RecordIndex(loading);
  double cycles = loading.recordVolume[static_cast<std::size_t>(r)];
  const std::int32_t points = loading.recordPoints[static_cast<std::size_t>(r)];
  if (!(cycles > 0) && points > 1) cycles = std::nearbyint((points - 1) / 2.0);
  loading.blockCycles = !(cycles > 0) ? kStartBlockCycles
                                      : static_cast<std::int32_t>(std::clamp<double>(
                                            cycles, kFewestBlockCycles, kMostBlockCycles));
}

}  // namespace kavro::loading
