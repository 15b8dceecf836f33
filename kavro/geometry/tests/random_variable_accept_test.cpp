/*
 * Checks three steps of accepting a random variable: writing the picked type, limits and working
 * values into the slot chosen by randIndex, deriving the text and lock of the growth constant
 * field from the slot types, and cutting the distribution tag out of a caption. Each test sets up
 * its own data, so the order of the tests does not matter.
 */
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
  // The stored type is the list index less one here: 2 gives 1, and 0 further down gives -1.
  // Letters after the number are ignored, so the upper limit is 1.5.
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

// C = 6.9e-12 and n = 3; the correlation log10 C = -6.63 - 1.19 n gives
// 10^(-6.63 - 3.57) = 10^-10.2 = 6.3096e-11.
TEST(AcceptedGrowthConstant, DependentCIsLockedAndNoneForNFreesC) {
  const struct {
    const char* what;
    int slot;
    std::int16_t acceptedType, typeOfC;
    const char* text;
    bool locked, resetTag;
    std::int16_t typeOfCAfter;
  } cases[] = {
      {"C dependent on n", 1, -1, -1, "6.31E-11", true, false, -1},
      {"n none while C depends on n", 2, 0, -1, "6.9E-12", false, true, 0},
      {"n none while C is normal", 2, 0, 1, "6.9E-12", false, false, 1},
      {"n normal while C depends on n", 2, 1, -1, "6.9E-12", false, false, -1},
      {"C normal", 1, 1, 1, "6.9E-12", false, false, 1},
      {"Kt none", 6, 0, -1, "6.9E-12", false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    simulation::McsState mcs;
    mcs.randIndex = static_cast<std::int16_t>(c.slot);
    mcs.correlationA = -6.63f;
    mcs.correlationB = -1.19f;
    mcs.slots[1].type = c.typeOfC;
    // Written after slot 1, so in the rows where C itself is accepted (slot 1) the accepted type
    // is the one that stays.
    mcs.slots[c.slot].type = c.acceptedType;
    const GrowthConstantField f = AcceptedGrowthConstant(mcs, 6.9e-12, 3.0f, 1.0f);
    EXPECT_EQ(f.text, c.text);
    EXPECT_EQ(f.locked, c.locked);
    EXPECT_EQ(f.resetConstantTag, c.resetTag);
    EXPECT_EQ(mcs.slots[1].type, c.typeOfCAfter);
  }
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
  // A caption in which no brace is found comes back whole, as "plain" does.
  for (const auto& c : cases) EXPECT_EQ(DistributionTagOf(c.caption), c.tag) << c.caption;
}

}  // namespace
}  // namespace kavro::geometry
