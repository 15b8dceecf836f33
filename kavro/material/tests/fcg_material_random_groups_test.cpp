// The random-variable groups of a database data set as the random-variable panel opens and
// stores them.
#include "kavro/material/fcg_material_random_groups.h"

#include <gtest/gtest.h>

namespace kavro::material {
namespace {

using simulation::RandomVariableSlot;

FcgMaterialSet SetWithValues() {
  FcgMaterialSet set;
  set.setName = "AA 2024-T3";
  set.kc = 70;
  set.cyclicK = 0;  // no cyclic data
  set.segmentCount = 2;
  set.segments[1] = {3.0f, 3.1f, 2.0e-11, 0};
  set.segments[2] = {10.0f, 2.9f, 4.0e-11, 0};
  return set;
}

TEST(DatabaseRandomGroups, CurrentSetIsTheMarkedOneWhileBrowsingAndTheCurrentColumnWhileEditing) {
  FcgMaterialDatabase db;
  db.markedBatch = 2;
  db.markedSet = 4;
  db.shownBatch = 3;
  db.currentColumn = 1;
  EXPECT_EQ(CurrentDatabaseSet(db, true), &db.batches[2].sets[5]);
  EXPECT_EQ(CurrentDatabaseSet(db, false), &db.batches[3].sets[2]);
  db.currentColumn = -1;  // no column current
  EXPECT_EQ(CurrentDatabaseSet(db, false), nullptr);
  db.markedBatch = 0;  // the panel was never opened
  EXPECT_EQ(CurrentDatabaseSet(db, true), nullptr);

  // The set of a material selected from the database; a typed material has none.
  EXPECT_EQ(SelectedDatabaseSet(db, 1, 3, 5), &db.batches[3].sets[6]);
  EXPECT_EQ(SelectedDatabaseSet(db, 2, 3, 5), nullptr);
  EXPECT_EQ(SelectedDatabaseSet(db, 0, 3, 5), nullptr);
  EXPECT_EQ(SelectedDatabaseSet(db, 1, 0, 0), nullptr);
}

TEST(DatabaseRandomGroups, OpeningCopiesARandomGroupOrStartsAValuedParameterDeterministic) {
  FcgMaterialSet set = SetWithValues();
  set.randomKth = {3.0f, 0.25f, 1.1f, 2.2f, 0.4f, 1.6f};  // Weibull, stored as a number
  set.randomN = {2.6f, 0.1f, 0, 0.1f, 0.7f, 1.3f};        // a type of 2.6 counts as 3
  struct Case {
    int parameter;
    int segment;
    bool opens;
    RandomVariableSlot expected;  // type, C.O.V., Xmin, Xmax, A, B
  };
  const RandomVariableSlot previous{4, 0.5f, 0.2f, 3.0f, 7, 8};
  const Case cases[] = {
      {random_parameter::kKth, 1, true, {3, 0.25f, 0.4f, 1.6f, 1.1f, 2.2f}},
      {random_parameter::kN, 2, true, {3, 0.1f, 0.7f, 1.3f, 0, 0.1f}},
      // No group, but a value: None with C.O.V. 0.1, nothing of the previous slot left.
      {random_parameter::kC, 2, true, {0, 0.1f, 1, 1, 1, 0}},
      {random_parameter::kKc, 1, true, {0, 0.1f, 1, 1, 1, 0}},
      // K' of a set without cyclic data: the panel does not open.
      {random_parameter::kCyclicK, 1, false, previous},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    RandomVariableSlot slot = previous;
    EXPECT_EQ(OpenRandomGroup(set, c.parameter, c.segment, slot), c.opens);
    EXPECT_EQ(slot.type, c.expected.type);
    EXPECT_FLOAT_EQ(slot.cov, c.expected.cov);
    EXPECT_FLOAT_EQ(slot.xMin, c.expected.xMin);
    EXPECT_FLOAT_EQ(slot.xMax, c.expected.xMax);
    EXPECT_FLOAT_EQ(slot.a, c.expected.a);
    EXPECT_FLOAT_EQ(slot.b, c.expected.b);
  }
  // A segment beyond the table reads the last one.
  EXPECT_DOUBLE_EQ(ParameterValueOf(set, random_parameter::kC, 9), set.segments[4].c);
  EXPECT_DOUBLE_EQ(ParameterValueOf(set, random_parameter::kN, 2), 2.9f);
}

TEST(DatabaseRandomGroups, StoringWritesTheSlotIntoTheGroupOfItsParameterOnly) {
  FcgMaterialSet set = SetWithValues();
  EXPECT_FALSE(HoldsRandomGroup(set));
  const RandomVariableSlot slot{2, 0.3f, 0.25f, 2.5f, -0.0431f, 0.2936f};
  StoreRandomGroup(slot, set, random_parameter::kCyclicK);
  EXPECT_FLOAT_EQ(set.randomCyclicK.type, 2.0f);
  EXPECT_FLOAT_EQ(set.randomCyclicK.cov, 0.3f);
  EXPECT_FLOAT_EQ(set.randomCyclicK.a, -0.0431f);
  EXPECT_FLOAT_EQ(set.randomCyclicK.b, 0.2936f);
  EXPECT_FLOAT_EQ(set.randomCyclicK.xMin, 0.25f);
  EXPECT_FLOAT_EQ(set.randomCyclicK.xMax, 2.5f);
  EXPECT_FLOAT_EQ(set.randomC.type, 0.0f);
  EXPECT_TRUE(HoldsRandomGroup(set));
}

}  // namespace
}  // namespace kavro::material
