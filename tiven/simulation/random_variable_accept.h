// What OK of tiven's random-variable panel does to the slots beyond the edited one: the
// coupling of a correlated Sf'/ef' partner, and the K' box that follows the couplings.
#pragma once

#include <cstdint>
#include <string>

#include "tiven/records/notch_random_variables.h"

namespace tiven::simulation {

// Couples `partner` (slot 2 for Sf', slot 1 for ef') to the just accepted `edited` slot: the
// partner takes the edited slot's type and keeps its own C.O.V.; its A and B are those of a
// unit-mean distribution of that type and C.O.V.; its truncation limits are its own default
// range scaled by the edited slot's limits over the edited slot's default range G (lower) and
// H (upper), so both keep the same relative truncation. The panel's working A, B, Xmin and
// Xmax are left as the partner's (as the panel's own routines leave them).
//
// A default lower limit G of exactly 0 (a normal distribution with C.O.V. 0.25: 1 - 4 x 0.25)
// gives no ratio: the partner then keeps its own default lower limit (likewise for H = 0).
void CoupleCorrelatedPartner(NotchRandomVariables& rv, std::int16_t edited, std::int16_t partner);

// The K' box `CycKt` after an OK of the panel.
struct CyclicCoefficientBox {
  bool change = false;       // false: the box stays as it is
  std::string text;          // format "###0.0"
  bool locked = false;
  bool resetDependent = false;  // K' was dependent and goes back to None (tag "{" en dash "}")
};

// By the panel's type and current slot: K' made dependent shows nominal Sf' / ef'^n' (double
// precision), locked; an edit that leaves neither Sf' nor ef' random shows nominal K', unlocked,
// and turns a dependent K' back to None (type 0, also in `rv`); a dependent K' otherwise stays;
// every other OK shows nominal K', unlocked. The box shows stresses in the display unit: the
// values (held in MPa) are multiplied by `stressFactor`, as the box's own leave step divides by it.
CyclicCoefficientBox AcceptedCyclicCoefficient(NotchRandomVariables& rv, float cyclicExponent,
                                               float stressFactor);

}  // namespace tiven::simulation
