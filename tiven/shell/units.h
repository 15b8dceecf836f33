// The two unit systems of tiven's display. Stored values never change with the unit system
// (stresses in MPa, lengths in mm); a switch sets only the display factors and unit captions,
// and the factors and captions of the loading input that follow them.
#pragma once

#include "tiven/records/display_settings.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

// SI: "[MPa]", "MPa", "mm" and both factors 1. US: "[ksi]", "ksi", "in", stress factor
// 1/6.895 and length factor 1/25.4.
void SetUnitSystem(DisplaySettings& display, bool us);

// The system is US exactly when the length factor differs from 1.
inline bool IsUsUnits(const DisplaySettings& display) { return display.lengthFactor != 1.0f; }

// What a unit switch writes beyond DisplaySettings: the display factor, conversion factor and
// captions of the loading input (stress input follows the stress unit; a strain input shows
// microstrain in both systems), and the mean-stress remarks of the current loading record when
// it gives an ultimate strength above 1.001.
void ApplyUnitsToRecords(State& state);

}  // namespace tiven::shell
