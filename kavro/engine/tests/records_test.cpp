/*
 * Pins the field types, the starting values and the option tags of the engine's records. The types
 * are checked at compile time by static assertions, so a changed width stops the build before a
 * test runs. The tests of starting values each build a fresh record and pass rows of label, actual
 * value and expected value to ExpectRows. The last test sets four option codes on a
 * ProblemDefinition, calls SetOptionTags and compares the three tags it writes. No state is shared
 * between tests, so they can run in any order.
 */
#include "kavro/records/engine_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "common/testing/start_values.h"

namespace kavro::engine {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// Widths of the fields.
static_assert(std::is_same_v<decltype(ProblemDefinition::target), std::int16_t>);
// is_same_v asks for the exact type, so a wider integer fails here even though it could hold every
// value used.
static_assert(std::is_same_v<decltype(ProblemDefinition::savedLoadingKind), std::int16_t>);
// Needs more than 16 bits: the starting value of 100000 is already beyond 32767, the largest
// std::int16_t.
static_assert(std::is_same_v<decltype(ProblemDefinition::givenLife), std::int32_t>);
static_assert(std::is_same_v<decltype(PendingOptions::kqOption), std::int16_t>);
static_assert(std::is_same_v<decltype(RunState::outcome), std::int16_t>);
static_assert(std::is_same_v<decltype(RunState::writeFrequency), std::int32_t>);
static_assert(std::is_same_v<decltype(RunState::cyclesPerBlock), std::int32_t>);
// Counted in 64 bits: "Rev. - Rev." counts reversals, and 2^31 of them are within reach.
static_assert(std::is_same_v<decltype(RunState::cycleCounter), std::int64_t>);
static_assert(std::is_same_v<decltype(CrackGrowthResult::crackDepth), double>);
// A float has a 24-bit significand, so whole numbers are exact only up to 16777216; above that,
// adding 1 to a life can leave it unchanged.
static_assert(std::is_same_v<decltype(CrackGrowthResult::life), float>);
static_assert(std::is_same_v<decltype(WorkingGrowthConstants::c), double>);
static_assert(std::is_same_v<decltype(WorkingGrowthConstants::n), float>);
static_assert(std::is_same_v<decltype(WorkingGrowthConstants::effectiveC), float>);

// The committed and pending copies of an option start equal with one exception: growthMode is 3
// when committed but 1 when pending. Copying one set of defaults over the other would therefore
// break this test.
TEST(ProblemDefinition, StartsWithTheCommittedAndPendingDefaults) {
  // A const object with no initializer compiles only if its type supplies the defaults. In a plain
  // struct, a number added without a default value stops the build here.
  const ProblemDefinition p;
  ExpectRows({
      Num("target", p.target, 1),
      Num("loadingOption", p.loadingOption, 1),
      Num("growthMode", p.growthMode, 3),
      Num("loadingKind", p.loadingKind, 3),
      Num("savedLoadingKind", p.savedLoadingKind, 0),
      Num("residualStress", p.residualStress, 1),
      Num("meanStress", p.meanStress, 2),
      Num("analysisKind", p.analysisKind, 1),
      Num("growthLaw", p.growthLaw, 0),
      Num("kqOption", p.kqOption, 0),
      Num("finalLifeMode", p.finalLifeMode, 0),
      Num("givenLife", p.givenLife, 100000),
      Num("caseCode", p.caseCode, 1),
      Num("variedParameter", p.variedParameter, 1),
      Num("spareOption", p.spareOption, 0),
      Num("pending.target", p.pending.target, 1),
      Num("pending.growthMode", p.pending.growthMode, 1),
      Num("pending.loadingOption", p.pending.loadingOption, 1),
      Num("pending.loadingKind", p.pending.loadingKind, 3),
      Num("pending.meanStress", p.pending.meanStress, 2),
      Num("pending.residualStress", p.pending.residualStress, 1),
      Num("pending.analysisKind", p.pending.analysisKind, 1),
      Num("pending.growthLaw", p.pending.growthLaw, 0),
      Num("pending.kqOption", p.pending.kqOption, 0),
  });
  ExpectRows({
      TextRow{"meanStressTag", p.meanStressTag, ""},
      TextRow{"loadingOptionTag", p.loadingOptionTag, ""},
      TextRow{"growthModeTag", p.growthModeTag, ""},
  });
}

TEST(RunState, StartsIdleWithTheResultsFileOff) {
  const RunState r;
  ExpectRows({
      Num("breakFlag", r.breakFlag, 0),
      Num("pauseFlag", r.pauseFlag, 0),
      Num("outcome", r.outcome, 0),
      Num("resultsFileFlag", r.resultsFileFlag, 0),
      Num("writeFrequency", r.writeFrequency, 10000),
      Num("cycleCounter", r.cycleCounter, 0),
      Num("cyclesPerBlock", r.cyclesPerBlock, 0),
      Num("resultRowLimit", r.resultRowLimit, 500),
  });
  ExpectRows({
      TextRow{"endMark", r.endMark, ""},
      TextRow{"criticalRelation", r.criticalRelation, ""},
      TextRow{"criticalMark", r.criticalMark, ""},
      TextRow{"resultsFilePath", r.resultsFilePath, ""},
      TextRow{"workFolderPrefix (the current folder)", r.workFolderPrefix, ""},
  });
}

// The three arrays are read from index 1, with 1 for cycles, 2 for blocks and 3 for hours; slot 0
// is not checked.
TEST(CrackGrowthResult, StartsEmptyWithTheLifeUnitTexts) {
  const CrackGrowthResult r;
  ExpectRows({
      Num("crackDepth", r.crackDepth, 0),
      Num("crackLength", r.crackLength, 0),
      Num("aspectRatio", r.aspectRatio, 0),
      Num("criticalCrackSize", r.criticalCrackSize, 0),
      Num("life", r.life, 0),
      Num("lives[1]", r.lives[1], 0),
      Num("lives[2]", r.lives[2], 0),
      Num("lives[3]", r.lives[3], 0),
      Num("jobSpareValue", r.jobSpareValue, 1.0),
  });
  // The padding is part of the expected value: each unit text is seven characters wide and each
  // heading six, so the shorter hour texts carry extra spaces.
  ExpectRows({
      TextRow{"lifeUnitTexts[1]", r.lifeUnitTexts[1], " [cyc] "},
      TextRow{"lifeUnitTexts[2]", r.lifeUnitTexts[2], " [blk] "},
      TextRow{"lifeUnitTexts[3]", r.lifeUnitTexts[3], " [h]   "},
      TextRow{"lifeHeadings[1]", r.lifeHeadings[1], "CYCLES"},
      TextRow{"lifeHeadings[2]", r.lifeHeadings[2], "BLOCKS"},
      TextRow{"lifeHeadings[3]", r.lifeHeadings[3], " HOURS"},
  });
}

TEST(CrackSizeInputs, StartFromHalfAMillimetreToEight) {
  const CrackSizeInputs c;
  ExpectRows({
      Num("initialCrack", c.initialCrack, 0.5),
      Num("finalCrack", c.finalCrack, 8.0),
      Num("initialAspectRatio", c.initialAspectRatio, 1.0),
  });
}

// 6.9e-12 has no exact binary form, so a float would hold a slightly different number from the
// double literal expected here. The row relies on c being a double, as asserted above; 3, 80 and 4
// are exact in either type.
TEST(WorkingGrowthConstants, StartAsTheFirstParisSegment) {
  const WorkingGrowthConstants w;
  ExpectRows({
      Num("c", w.c, 6.9e-12),
      Num("n", w.n, 3.0),
      Num("kc", w.kc, 80.0),
      Num("kth", w.kth, 4.0),
      Num("effectiveC", w.effectiveC, 0),
      Num("effectiveKth", w.effectiveKth, 0),
      Num("equivalentKth", w.equivalentKth, 0),
  });
}

// The tags that the commit builds from the committed codes.
TEST(OptionTags, FollowTheCommittedCodes) {
  // One row holds the four input codes first and then the three expected tags, in the order in
  // which the loop uses them.
  struct Case {
    std::int16_t meanStress, loadingOption, growthMode, kqOption;
    const char* meanTag;
    const char* optionTag;
    const char* modeTag;
  };
  // The mean stress code picks the sign, 1 for (-) and 2 for (+). Only the mode tag depends on two
  // codes: the last two rows differ in kqOption alone and both expect "/da", whereas in mode 1 the
  // same change adds "/KQ".
  const Case cases[] = {
      {2, 1, 1, 0, "MSE(+)", "R-R", "/C-C"},
      {1, 2, 1, 1, "MSE(-)", "RNF", "/C-C/KQ"},  // KQ shows only in cycle-by-cycle
      {2, 3, 2, 1, "MSE(+)", "EQ.S", "/BLK"},    // block repetition whatever the KQ option
      {1, 1, 3, 0, "MSE(-)", "R-R", "/da"},
      {1, 1, 3, 1, "MSE(-)", "R-R", "/da"},
  };
  for (const auto& c : cases) {
    // A new record for each row, so a tag left over from the row before cannot make a check pass.
    ProblemDefinition p;
    p.meanStress = c.meanStress;
    p.loadingOption = c.loadingOption;
    p.growthMode = c.growthMode;
    p.kqOption = c.kqOption;
    // Works from the codes already stored in the record, so the four assignments must come first.
    SetOptionTags(p);
    EXPECT_EQ(p.meanStressTag, c.meanTag);
    EXPECT_EQ(p.loadingOptionTag, c.optionTag);
    // The mode and KQ codes are printed on failure because this tag depends on both, and the tag
    // text alone would not identify the row.
    EXPECT_EQ(p.growthModeTag, c.modeTag) << c.growthMode << " kq " << c.kqOption;
  }
}

}  // namespace
}  // namespace kavro::engine
