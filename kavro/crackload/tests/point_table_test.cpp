/*
 * Pins the values and member types a default-constructed PointTable starts with. The type checks
 * run at compile time, while the test compares the scalar members and array slots with their
 * expected start values.
 */
#include "kavro/records/point_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"

namespace kavro::crackload {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// Co-ordinates and stresses must stay double, and the counts, flags and type 16 bits wide. A
// changed member type stops the build here before any test runs.
static_assert(std::is_same_v<decltype(PointTable::crackLoadingX)::value_type, double>);
static_assert(std::is_same_v<decltype(PointTable::residualS)::value_type, double>);
static_assert(std::tuple_size_v<decltype(PointTable::crackLoadingX)> == 152);  // 0 to 151
static_assert(std::is_same_v<decltype(PointTable::crackLoadingCount), std::int16_t>);
static_assert(std::is_same_v<decltype(PointTable::kTableFlag), std::int16_t>);
static_assert(std::is_same_v<decltype(PointTable::crackLoadingType), std::int16_t>);

TEST(PointTable, StartsWithALinearTwoPointCrackLoadingAndNoResidualTable) {
  const PointTable t;
  // Rows count from 1, so the two start points lie in slots 1 and 2. Slots 0 and 3 are checked as
  // the neighbours that must stay zero.
  ExpectRows({
      Num("crackLoadingCount", t.crackLoadingCount, 2),
      Num("crackLoadingX[1]", t.crackLoadingX[1], 0),
      Num("crackLoadingS[1]", t.crackLoadingS[1], 1.0),
      Num("crackLoadingX[2]", t.crackLoadingX[2], 1.0),
      Num("crackLoadingS[2]", t.crackLoadingS[2], 1.0),
      Num("crackLoadingX[0]", t.crackLoadingX[0], 0),
      Num("crackLoadingS[0]", t.crackLoadingS[0], 0),
      Num("crackLoadingX[3]", t.crackLoadingX[3], 0),
      Num("crackLoadingCoordinateMode", t.crackLoadingCoordinateMode, 1),
      Num("crackLoadingStressMode", t.crackLoadingStressMode, 1),
      Num("crackLoadingSref", t.crackLoadingSref, 50.0),
      Num("residualCount", t.residualCount, 0),
      Num("residualCoordinateMode", t.residualCoordinateMode, 1),
      Num("residualStressMode", t.residualStressMode, 1),
      Num("residualSref", t.residualSref, 100.0),
      Num("crackLoadingType", t.crackLoadingType, 1),
      Num("kTableFlag", t.kTableFlag, 0),
  });
  ExpectRows({
      TextRow{"crackLoadingName", t.crackLoadingName, "Linear"},
      TextRow{"residualName", t.residualName, "???"},
  });
  // With a residual count of 0 no row is in use, yet every slot is checked, so stale numbers
  // cannot appear when the count is raised later.
  for (int i = 0; i < kTableSize; ++i) {
    ExpectRows({Num("residualX", t.residualX[i], 0), Num("residualS", t.residualS[i], 0)});
  }
}

}  // namespace
}  // namespace kavro::crackload
