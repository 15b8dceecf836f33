/*
 * Pins what two record types hold before anything fills them: the width of chosen fields, checked
 * while compiling, and the start value of the fields, checked by two tests. Each test makes a
 * fresh object and compares it row by row with a table of expected values. The objects are read
 * and never changed, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::databases {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// A changed field type stops the build here, before any test can run.
static_assert(std::is_same_v<decltype(StrainLifeMaterialData::strengthCoefficient), float>);
static_assert(std::is_same_v<decltype(StrainLifeMaterialData::poissonRatio), float>);
static_assert(std::is_same_v<decltype(StrainLifeMaterialData::reversalsAtFatigueLimit), double>);
static_assert(std::is_same_v<decltype(NotchSelectedLoading::record), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSelectedLoading::rangeCode), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSelectedLoading::levelCount), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSelectedLoading::levelCycles)::value_type, float>);
// Nine elements let levels 1 to 8 be used directly as indices; element 0 belongs to no level.
static_assert(std::tuple_size_v<decltype(NotchSelectedLoading::levelValues)> == 9);  // 1..8

TEST(StrainLifeMaterialData, StartsEmptyWithPoissonRatioPointThree) {
  // A const object without an initializer compiles only if the type supplies the start values
  // itself, so the values below come from the type and not from this test.
  const StrainLifeMaterialData m;
  ExpectRows({
      Num("strengthCoefficient (Sf')", m.strengthCoefficient, 0),
      Num("ductilityCoefficient (ef')", m.ductilityCoefficient, 0),
      Num("strengthExponent (b)", m.strengthExponent, 0),
      Num("ductilityExponent (c)", m.ductilityExponent, 0),
      Num("modulus (E)", m.modulus, 0),
      Num("cyclicYield (Sy)", m.cyclicYield, 0),
      Num("cyclicCoefficient (K')", m.cyclicCoefficient, 0),
      Num("cyclicExponent (n')", m.cyclicExponent, 0),
      Num("poissonRatio", m.poissonRatio, 0.3),
      Num("reversalsAtFatigueLimit (2No)", m.reversalsAtFatigueLimit, 0),
  });
  ExpectRows({TextRow{"name", m.name, ""}});
}

TEST(NotchSelectedLoading, StartsWithUnitScaleAndARangeOfHundredAboutTheMean) {
  const NotchSelectedLoading l;
  ExpectRows({
      Num("record", l.record, 0),
      Num("scale (k)", l.scale, 1.0),
      Num("scaleMin", l.scaleMin, 1.0),
      Num("scaleMax", l.scaleMax, 1.0),
      Num("range (Rc)", l.range, 100),
      Num("rangeMin", l.rangeMin, 100),
      Num("rangeMax", l.rangeMax, 100),
      Num("referenceRange", l.referenceRange, 100),
      Num("base (B)", l.base, 0),
      Num("rangeCode (d)", l.rangeCode, 2),
      Num("levelCount", l.levelCount, 0),
      Num("inputConversionFactor", l.inputConversionFactor, 1),
      Num("inputDisplayFactor", l.inputDisplayFactor, 1),
  });
  // The first level is the start-up constant amplitude: one cycle of the reference range,
  // 100 MPa; the others are empty.
  EXPECT_EQ(l.levelValues[1], 100.0f);
  EXPECT_EQ(l.levelCycles[1], 1.0f);
  // Level 1 is checked above, so the loop begins at 2 and includes the upper bound. The index is
  // streamed so that a failure names its level.
  for (int i = 2; i <= kMaxLoadingLevels; ++i) {
    EXPECT_EQ(l.levelValues[i], 0.0f) << i;
    EXPECT_EQ(l.levelCycles[i], 0.0f) << i;
  }
  ExpectRows({TextRow{"inputUnit", l.inputUnit, ""}, TextRow{"title", l.title, ""}});
}

}  // namespace
}  // namespace tiven::databases
