// The random-variable groups of the crack-growth material database as the random-variable
// panel edits them: which data set is current, the group of a parameter, the scratch slot the
// panel works on, and the write-back of that slot. No window code.
#pragma once

#include "kavro/records/fcg_material_database.h"
#include "kavro/records/mcs_state.h"

namespace kavro::material {

// The five parameters that carry a random-variable group, in the order of the tags
// dN_distr(5) to dN_distr(9): C, n, Kc, delta Kth, K'.
namespace random_parameter {
inline constexpr int kC = 0;
inline constexpr int kN = 1;
inline constexpr int kKc = 2;
inline constexpr int kKth = 3;
inline constexpr int kCyclicK = 4;
}  // namespace random_parameter

// The data set the Material Database panel works on: the marked set of the marked batch while
// the database is browsed, the current column of the shown batch while it is edited. Null when
// there is none (no column current, a batch outside 1 to 20, a column outside 0 to 5).
FcgMaterialSet* CurrentDatabaseSet(FcgMaterialDatabase& database, bool browsing);

// The set a database material of the analysis was selected from (batch 1 to 20, column 0 to 5);
// null for a material that did not come from the database.
const FcgMaterialSet* SelectedDatabaseSet(const FcgMaterialDatabase& database, int source,
                                          int batch, int column);

RandomGroup& RandomGroupOf(FcgMaterialSet& set, int parameter);
const RandomGroup& RandomGroupOf(const FcgMaterialSet& set, int parameter);

// True when any of the five groups of the set holds a distribution (type above 0).
bool HoldsRandomGroup(const FcgMaterialSet& set);

// The value of a parameter in the set as its grid shows it: C, n and delta Kth of the da/dN
// segment `segment` (1 to 4), Kc and K' of the set.
double ParameterValueOf(const FcgMaterialSet& set, int parameter, int segment);

// Fills the scratch slot before the panel opens on a parameter of the set. A group that holds a
// distribution is copied (type rounded to a whole number). Otherwise, for a parameter with a
// value above 0, the slot starts deterministic with C.O.V. 0.1 and unit limits, so that the
// panel never shows a distribution left from another set. False (slot untouched) when the
// parameter has no value: the panel does not open.
bool OpenRandomGroup(const FcgMaterialSet& set, int parameter, int segment,
                     simulation::RandomVariableSlot& slot);

// Writes the scratch slot back into the group of the parameter: type as a number, C.O.V., A,
// B and the limits.
void StoreRandomGroup(const simulation::RandomVariableSlot& slot, FcgMaterialSet& set,
                      int parameter);

}  // namespace kavro::material
