/*
 * Locates a set in the material database and carries its random-variable groups to and from
 * simulation slots. Both lookups return null for a position outside the tables, so the result must
 * be tested before use. RandomGroupOf holds the one mapping from parameter code to group, which
 * the check, opening and storing functions share.
 */
#include "kavro/material/fcg_material_random_groups.h"

#include <algorithm>

#include "platform/runtime/rounding.h"

namespace kavro::material {

FcgMaterialSet* CurrentDatabaseSet(FcgMaterialDatabase& database, bool browsing) {
  const int batch = browsing ? database.markedBatch : database.shownBatch;
  const int column = browsing ? database.markedSet : database.currentColumn;
  // Columns count from 0 and sets from 1, so column 0 gives sets[1]. The batch's set count is not
  // consulted: a column beyond it still yields a set.
  if (batch < 1 || batch > kMaxBatches || column < 0 || column >= kMaxSets) return nullptr;
  return &database.batches[batch].sets[column + 1];
}

const FcgMaterialSet* SelectedDatabaseSet(const FcgMaterialDatabase& database, int source,
                                          int batch, int column) {
  if (source != 1 || batch < 1 || batch > kMaxBatches || column < 0 || column >= kMaxSets) {
    return nullptr;
  }
  return &database.batches[batch].sets[column + 1];
}

// A code other than the four listed leads to the K' group, so the function has a result for every
// input.
RandomGroup& RandomGroupOf(FcgMaterialSet& set, int parameter) {
  switch (parameter) {
    case random_parameter::kC: return set.randomC;
    case random_parameter::kN: return set.randomN;
    case random_parameter::kKc: return set.randomKc;
    case random_parameter::kKth: return set.randomKth;
    default: return set.randomCyclicK;
  }
}

const RandomGroup& RandomGroupOf(const FcgMaterialSet& set, int parameter) {
  // The cast lets both overloads share the mapping; that mapping writes nothing, and the result is
  // const again.
  return RandomGroupOf(const_cast<FcgMaterialSet&>(set), parameter);
}

bool HoldsRandomGroup(const FcgMaterialSet& set) {
  // Relies on the parameter codes being consecutive from kC to kCyclicK.
  for (int p = random_parameter::kC; p <= random_parameter::kCyclicK; ++p) {
    if (RandomGroupOf(set, p).type > 0) return true;
  }
  return false;
}

double ParameterValueOf(const FcgMaterialSet& set, int parameter, int segment) {
  // A segment number outside the table is moved to its nearest end: 0 reads segment 1. Kc and K'
  // do not depend on the segment.
  const DaDnSegment& s = set.segments[static_cast<std::size_t>(std::clamp(segment, 1, kMaxSegments))];
  switch (parameter) {
    case random_parameter::kC: return s.c;
    case random_parameter::kN: return s.n;
    case random_parameter::kKc: return set.kc;
    case random_parameter::kKth: return s.kth;
    default: return set.cyclicK;
  }
}

bool OpenRandomGroup(const FcgMaterialSet& set, int parameter, int segment,
                     simulation::RandomVariableSlot& slot) {
  const RandomGroup& g = RandomGroupOf(set, parameter);
  if (g.type > 0) {
    slot.type = platform::runtime::CInt(g.type);
    slot.cov = g.cov;
    slot.a = g.a;
    slot.b = g.b;
    slot.xMin = g.xMin;
    slot.xMax = g.xMax;
    return true;
  }
  // Without a stored distribution, a parameter that has a value opens with defaults; one without a
  // value returns false and leaves the slot unchanged.
  if (ParameterValueOf(set, parameter, segment) > 0) {
    slot.type = simulation::distribution::kNone;
    slot.cov = 0.1f;
    slot.a = 1;
    slot.b = 0;
    slot.xMin = 1;
    slot.xMax = 1;
    return true;
  }
  return false;
}

void StoreRandomGroup(const simulation::RandomVariableSlot& slot, FcgMaterialSet& set,
                      int parameter) {
  RandomGroup& g = RandomGroupOf(set, parameter);
  g.type = slot.type;
  g.cov = slot.cov;
  g.a = slot.a;
  g.b = slot.b;
  g.xMin = slot.xMin;
  g.xMax = slot.xMax;
}

}  // namespace kavro::material
