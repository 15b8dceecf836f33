// The random-variable values of tiven that the notch analyses read. The full slot table of the
// random-variable panel belongs to the simulation; only what the engine and the shared panel
// routines need is held here so far.
#pragma once

#include <cstdint>

namespace tiven::simulation {

struct NotchRandomVariables {
  // kMCS, multiplies every excursion of both notch analyses together with the load scaling
  // factor k: the nominal load multiplier for a deterministic run, the drawn variate times the
  // nominal for a simulation sample (the nominal alone for sample 0 or a non-random slot).
  float loadMultiplier = 1.0f;
  // Type of the K' slot; negative for the dependent K' = Sf' / ef'^n'.
  std::int16_t cyclicCoefficientType = 0;
  // Sf' and ef' as the user entered them; the working values of the material are copied from
  // them before a deterministic run.
  float nominalStrengthCoefficient = 0;   // Sf', MPa
  float nominalDuctilityCoefficient = 0;  // ef'
  float panelCov = 0;                     // C.O.V. shown in the random-variable panel
};

}  // namespace tiven::simulation
