// The options of "MCS Options" as its check boxes set them.
#pragma once

#include <cstdint>

#include "tiven/records/notch_simulation_state.h"

namespace tiven::simulation {

// What the Click of check box `index` of "MCS Options" sets from its value: 0 "Random Start";
// 1 "Neglect the Fatigue Limit", its copy for the job file and the tag "/NoFL" or "/FL"; 2
// "N "; 3 "Fast Simulation Algorithm" and the tag "FSA" or "SSA" (written without the slash
// the job file's tag has).
void TakeMcsOption(NotchSimulationState& s, int index, std::int16_t value);

}  // namespace tiven::simulation
