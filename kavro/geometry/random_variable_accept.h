// The OK of the random-variable panel without its window: the chosen distribution stored into
// the slot being edited, and the distribution tag to copy to the label that opened the panel.
#pragma once

#include <string>
#include <string_view>

#include "kavro/simulation/mcs_state.h"

namespace kavro::geometry {

// The tag at the end of the panel's caption Distr_Var: from its last "{" (searched backwards
// from the second-last character) to the end; the whole caption when it holds no "{".
std::string DistributionTagOf(std::string_view caption);

// Stores into slot mcs.randIndex: the type (the index of the ticked distribution button minus
// one: -1 dependent, 0 none, 1 normal ... 5 uniform), Xmin and Xmax read as numbers from their
// texts, and the panel's working A, B and C.O.V.
void AcceptRandomVariable(simulation::McsState& mcs, int tickedTypeButton,
                          std::string_view xMinText, std::string_view xMaxText);

}  // namespace kavro::geometry
