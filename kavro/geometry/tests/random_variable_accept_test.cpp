#include "kavro/geometry/random_variable_accept.h"

#include <gtest/gtest.h>

namespace kavro::geometry {
namespace {

TEST(AcceptRandomVariable, StoresTypeLimitsAndWorkingValuesIntoTheCurrentSlot) {
  simulation::McsState mcs;
  mcs.randIndex = 6;  // weld Kt
  mcs.panelCov = 0.15f;
  mcs.panelA = 1.0f;
  mcs.panelB = 0.15f;
  const simulation::RandomVariableSlot other = mcs.slots[7];
  AcceptRandomVariable(mcs, 2, "0.5", "1.5abc");  // "Normal"
  EXPECT_EQ(mcs.slots[6].type, 1);
  EXPECT_FLOAT_EQ(mcs.slots[6].xMin, 0.5f);
  EXPECT_FLOAT_EQ(mcs.slots[6].xMax, 1.5f);
  EXPECT_FLOAT_EQ(mcs.slots[6].cov, 0.15f);
  EXPECT_FLOAT_EQ(mcs.slots[6].a, 1.0f);
  EXPECT_FLOAT_EQ(mcs.slots[6].b, 0.15f);
  EXPECT_EQ(mcs.slots[7].type, other.type);
  AcceptRandomVariable(mcs, 0, "1", "1");  // "Dependend"
  EXPECT_EQ(mcs.slots[6].type, -1);
}

TEST(DistributionTagOf, TakesTheLastBraceToTheEnd) {
  const struct {
    const char* caption;
    const char* tag;
  } cases[] = {{"Kt  {N 0.1}", "{N 0.1}"},
               {"C {x} {LN 0.2}", "{LN 0.2}"},
               {"{N}", "{N}"},
               {"n {", "n {"},  // a brace in the last place is not searched
               {"plain", "plain"}};
  for (const auto& c : cases) EXPECT_EQ(DistributionTagOf(c.caption), c.tag) << c.caption;
}

}  // namespace
}  // namespace kavro::geometry
