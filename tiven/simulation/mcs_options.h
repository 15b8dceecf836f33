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

// What boxes 0, 1 and 3 of "MCS Options" show: 0 clear, 1 ticked, 2 greyed, as a check box
// shows a value (any other value ticks it). The panel keeps them in its boxes; the batch
// command, which has none, in one of these, of a program just started.
struct McsOptionBoxes {
  std::int16_t randomStart = 0;
  std::int16_t neglectFatigueLimit = 0;
  std::int16_t fastSimulation = 0;
};
// The boxes of a panel built on the options `s` (as the program starts them, the default).
McsOptionBoxes BoxesShowing(const NotchSimulationState& s = {});

// The boxes set to show the options of `s` again, as the opening of the panel sets them: a box
// whose value that changes runs its Click (TakeMcsOption with its new value); one that keeps
// its value runs nothing. `boxes` then shows the options.
void ShowMcsOptions(NotchSimulationState& s, McsOptionBoxes& boxes);

}  // namespace tiven::simulation
