// The two unit systems of the display. Values are never converted where they are stored
// (MPa, mm, MPa*sqrt(m), kN); a switch sets only the display factors and unit captions, and
// the captions of the loading and point-table records that carry a unit.
#pragma once

#include <cstdint>
#include <string>

#include "kavro/records/display_settings.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

// Factors and captions of "S&I" (unit_system::kSi) or "&US" (kUs). The US factors are worked
// out as 1 divided by the constant: stress 1/6.895, length 1/25.4, force 1/9.81; the SIF factor
// is 0.9101. SI sets the growth-constant factor to 1; US leaves it to the routines that show C.
void SetUnitSystem(DisplaySettings& display, std::int16_t system);

// The growth-constant factor for a segment of exponent n: 1 when the length factor is exactly
// 1, else 1000 x length factor x 0.9101^-n (C in inches per cycle with K in ksi*sqrt(in)).
float GrowthConstantFactor(const DisplaySettings& display, float exponent);

// Start-up: the system that the length factor read from the settings file stands for (SI when
// it is exactly 1, US for any other value), with the growth-constant factor of the current
// material's exponent.
void ApplyStartupUnits(State& state);

// What the unit switch writes beyond DisplaySettings: the mean-stress caption of a record with
// a strength given, the axis titles of the point-table editor for absolute columns, and the
// quantity unit and factors of the selected loading (force for the standard specimens,
// microstrain for a strain loading, else stress).
void ApplyUnitsToRecords(State& state);

// "[MPaVm]" or "[ksiVin]": the unit labels of the material database panel.
std::string SifUnitLabel(const DisplaySettings& display);

}  // namespace kavro::shell
