/*
 * Carries check-box values into the simulation options and sets the boxes back from them.
 * ShowMcsOptions passes a changed box through TakeMcsOption, so the tags and the copy are
 * rewritten along with the option.
 */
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
      // Just 1 selects "/NoFL"; a greyed 2 gives "/FL".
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

namespace {

// The value a check box takes when set to `value`.
std::int16_t BoxValue(std::int16_t value) {
  return value == 0 ? 0 : value == 2 ? 2 : 1;
}

}  // namespace

McsOptionBoxes BoxesShowing(const NotchSimulationState& s) {
  return {BoxValue(s.randomStart), BoxValue(s.neglectFatigueLimit),
          BoxValue(s.fastSimulation)};
}

void ShowMcsOptions(NotchSimulationState& s, McsOptionBoxes& boxes) {
  const struct {
    int index;
    // A reference, so that the assignment in the loop reaches the caller's box.
    std::int16_t& shown;
    std::int16_t option;
  } each[] = {{0, boxes.randomStart, s.randomStart},
              {1, boxes.neglectFatigueLimit, s.neglectFatigueLimit},
              {3, boxes.fastSimulation, s.fastSimulation}};
  for (const auto& box : each) {
    const std::int16_t value = BoxValue(box.option);
    if (value == box.shown) continue;
    box.shown = value;
    // Writes the normalised value back: an option of 5 over a clear box becomes 1, but over a
    // ticked box it stays 5.
    TakeMcsOption(s, box.index, value);
  }
}

}  // namespace tiven::simulation
