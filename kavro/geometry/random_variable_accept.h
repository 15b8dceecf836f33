// The OK of the random-variable panel without its window: the chosen distribution stored into
// the slot being edited, and the distribution tag to copy to the label that opened the panel.
#pragma once

#include <string>
#include <string_view>

#include "kavro/records/mcs_state.h"

namespace kavro::geometry {

// The tag at the end of the panel's caption Distr_Var: from its last "{" (searched backwards
// from the second-last character) to the end; the whole caption when it holds no "{".
std::string DistributionTagOf(std::string_view caption);

// Stores into slot mcs.randIndex: the type (the index of the ticked distribution button minus
// one: -1 dependent, 0 none, 1 normal ... 5 uniform), Xmin and Xmax read as numbers from their
// texts, and the panel's working A, B and C.O.V.
void AcceptRandomVariable(simulation::McsState& mcs, int tickedTypeButton,
                          std::string_view xMinText, std::string_view xMaxText);

// The main window's field of the growth constant C (dNCt) after a distribution was accepted.
struct GrowthConstantField {
  std::string text;           // the shown C, "0.0##E+##"
  bool locked = false;        // a C dependent on n is not typed
  bool resetConstantTag = false;  // C lost its dependence: its tag dN_distr(0) becomes "{–}"
};

// After AcceptRandomVariable: a C made dependent on n (type -1) shows
// 10 ^ (correlationA + correlationB n) and is locked; any other type shows C and is unlocked.
// Accepting "None" for the exponent n (slot 2) while C depends on n makes C deterministic too
// (type 0 of slot 1). Values are shown times the display factor of C, as the field shows them.
GrowthConstantField AcceptedGrowthConstant(simulation::McsState& mcs, double coefficient,
                                           float exponent, float displayFactor);

}  // namespace kavro::geometry
