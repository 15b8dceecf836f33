// The caption of the main window's result label at the end of a run: the fatigue life of a
// single case in cycles, blocks and hours, each written with the mask "0.000E+##".
#pragma once

#include <string>

namespace tiven {
struct State;
}

namespace tiven::shell {

// "Fatigue Life  =    Infinite..." when the infinite flag is set; otherwise "Fatigue life:   "
// (deterministic) or "Reference Life   To =    " (probabilistic, life taken from To) followed
// by the short form (cycles " [cyc] ") or the long form (blocks " [blk]   ", with a record time
// hours " [h]   ", then cycles " [cyc] ").
std::string FatigueLifeCaption(const State& state);

}  // namespace tiven::shell
