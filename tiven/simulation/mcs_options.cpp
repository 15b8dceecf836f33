#include "tiven/simulation/mcs_options.h"

namespace tiven::simulation {

void TakeMcsOption(NotchSimulationState& s, int index, std::int16_t value) {
  switch (index) {
    case 0:
      s.randomStart = value;
      break;
    case 1:
      s.neglectFatigueLimit = value;
      s.neglectFatigueLimitCopy = value;
      s.fatigueLimitTag = value == 1 ? "/NoFL" : "/FL";
      break;
    case 2:
      s.nFlag = value;
      break;
    case 3:
      s.fastSimulation = value;
      s.algorithmTag = value == 1 ? "FSA" : "SSA";
      break;
    default:
      break;
  }
}

}  // namespace tiven::simulation
