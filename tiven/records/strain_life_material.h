// The strain-life material of a tiven analysis: cyclic stress-strain curve
// (Ramberg-Osgood: eps = sigma/E + (sigma/K')^(1/n')) and strain-life curve
// (Coffin-Manson-Basquin: eps_a = Sf'/E (2N)^b + ef' (2N)^c). The notch analyses only read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tiven::databases {

struct StrainLifeMaterialData {
  std::string name;
  // Where the constants came from: 1 the material database, 2 the keyboard.
  std::int16_t source = 2;
  std::int16_t selectedBatch = 0;  // batch 1..20 of the material database it came from, 0 none
  std::int16_t selectedSet = 0;    // set as the column 0..5 of the Material Database panel
  float strengthCoefficient = 0;   // Sf', fatigue strength coefficient, MPa
  float ductilityCoefficient = 0;  // ef', fatigue ductility coefficient
  // b in use: the fatigue strength exponent after the optional endurance-limit modification
  // of the strain-life curve.
  float strengthExponent = 0;
  // b as entered, kept only while the modified strain-life curve is on and b in use differs
  // from it; empty otherwise (b in use is then b itself).
  std::optional<float> enteredStrengthExponent;
  float ductilityExponent = 0;         // c, fatigue ductility exponent
  float modulus = 0;                   // E, Young's modulus, MPa
  float cyclicYield = 0;               // Sy, cyclic yield stress, MPa
  float cyclicCoefficient = 0;         // K', cyclic strength coefficient, MPa
  float cyclicExponent = 0;            // n', cyclic hardening exponent
  float poissonRatio = 0.3f;           // nu
  double reversalsAtFatigueLimit = 0;  // 2No
};

}  // namespace tiven::databases
