/*
 * Pins the start state and the element types of the selected loading and the stress history. The
 * compile-time assertions stop the build when a field's type or an array's size changes; the tests
 * then build default objects and compare their fields with literal start values. A last group
 * checks how RecordIndex treats numbers outside the record tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"

namespace kavro::loading {

using common::loadingdb::StressHistory;
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// A value check alone could miss a changed type, since 0 or 500 reads the same as a 16-bit
// integer, a 32-bit integer or a float.
static_assert(std::is_same_v<decltype(SelectedLoading::record), std::int16_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::recordPoints)::value_type, std::int32_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::recordVolume)::value_type, std::int32_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::recordLevels)::value_type, float>);
static_assert(std::is_same_v<decltype(SelectedLoading::recordTime)::value_type, float>);
static_assert(std::tuple_size_v<decltype(SelectedLoading::recordPoints)> == 21);  // 0 to 20
static_assert(std::is_same_v<decltype(SelectedLoading::blockCycles), std::int32_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::levelsInUse), std::int16_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::levelValue)::value_type, float>);
static_assert(std::is_same_v<decltype(SelectedLoading::levelCycles)::value_type, std::int32_t>);
static_assert(std::tuple_size_v<decltype(SelectedLoading::levelCycles)> == 9);  // levels 1 to 8
static_assert(std::is_same_v<decltype(SelectedLoading::rangeMode), std::int16_t>);
static_assert(std::is_same_v<decltype(SelectedLoading::smax), float>);
static_assert(std::is_same_v<decltype(StressHistory::values)::value_type, float>);
static_assert(std::is_same_v<decltype(StressHistory::reversalCount), std::int32_t>);

TEST(SelectedLoading, StartsAsAConstantAmplitudeOfRange100AboutZero) {
  const SelectedLoading l;
  // The start values agree with one another: with range mode 2 the limits lie half the range
  // either side of the mean, 0 + 100 / 2 = 50 and 0 - 100 / 2 = -50.
  ExpectRows({
      Num("record", l.record, 0),
      Num("blockCycles", l.blockCycles, 500),
      Num("levelsInUse", l.levelsInUse, 1),
      Num("range", l.range, 100.0),
      Num("mean", l.mean, 0.0),
      Num("rangeMode", l.rangeMode, 2),
      Num("smax", l.smax, 50.0),
      Num("smin", l.smin, -50.0),
      Num("loadingToStressFactor", l.loadingToStressFactor, 1.0),
      Num("scaleFactor", l.scaleFactor, 1.0),
  });
  ExpectRows({TextRow{"title", l.title, "???"}});
  // The bound is inclusive, so slot 0, which stands for no record, is checked as well.
  for (int r = 0; r <= kLastRecord; ++r) {
    ExpectRows({
        Num("recordPoints", l.recordPoints[r], 0),
        Num("recordVolume", l.recordVolume[r], 0),
        Num("recordLevels", l.recordLevels[r], 0),
        Num("recordTime", l.recordTime[r], 0),
    });
  }
  for (int i = 0; i <= kMaxLevels; ++i) {
    ExpectRows({Num("levelValue", l.levelValue[i], 0), Num("levelCycles", l.levelCycles[i], 0)});
  }
}

TEST(SelectedLoading, ARecordNumberOutOfRangeCountsAsNone) {
  SelectedLoading l;
  for (const std::int16_t record : {0, 1, 20}) {
    l.record = record;
    EXPECT_EQ(RecordIndex(l), record);
  }
  // 21 is the first number past the last slot; -1 and 300 lie further off on either side.
  for (const std::int16_t record : {-1, 21, 300}) {
    l.record = record;
    EXPECT_EQ(RecordIndex(l), 0) << record;
  }
}

TEST(StressHistory, StartsWithPoints0To1001AllZero) {
  const StressHistory h;
  ASSERT_EQ(h.values.size(), 1002u);
  for (const float v : h.values) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(h.reversalCount, 0);
  // Unlike the values, these tables start empty, so code must size them before it indexes them.
  EXPECT_TRUE(h.pristine.empty());
  EXPECT_TRUE(h.cycleRange.empty());
  EXPECT_TRUE(h.cycleMean.empty());
}

}  // namespace
}  // namespace kavro::loading
