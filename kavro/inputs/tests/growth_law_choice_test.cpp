// The analysis law chosen in the da/dN window's law pop-up.
#include "kavro/inputs/growth_law_choice.h"

#include <gtest/gtest.h>

#include "kavro/state.h"

namespace kavro::inputs {
namespace {

// The state starts with values the choice has to overwrite: R 0.5, mean stress neglected, segment
// 3 shown. The outcome is checked in both places it lands, the State and the returned view, which
// must agree.
TEST(ChooseAnalysisGrowthLaw, WalkerAccountsForMeanStressAndClearsR) {
  State s;
  s.material.stressRatio = 0.5f;
  s.problem.meanStress = engine::option::kNeglect;
  s.material.shownSegment = 3;
  const AnalysisLawView v = ChooseAnalysisGrowthLaw(s, 2);
  EXPECT_EQ(v.lawLabel, "( Walker )");
  EXPECT_EQ(s.problem.growthLaw, 2);
  EXPECT_EQ(s.material.law, 2);  // the law the da/dN drawing reads
  EXPECT_EQ(s.material.lawName, "Walker");
  EXPECT_EQ(s.material.stressRatio, 0.0f);
  EXPECT_TRUE(v.ratioReset);
  EXPECT_EQ(s.problem.meanStress, engine::option::kAccount);
  EXPECT_EQ(s.problem.meanStressTag, "MSE(+)");
  EXPECT_FALSE(v.neglectEnabled);
  // Walker has a single segment, so the shown one goes back from 3 to 1; otherwise the counter
  // would read 3 "of  1".
  EXPECT_EQ(s.material.shownSegment, 1);
  EXPECT_EQ(v.segmentCounter, "1");
  EXPECT_EQ(v.segmentTotal, "of  1");
  EXPECT_FALSE(v.steppersShown);
}

TEST(ChooseAnalysisGrowthLaw, SegmentCountsAndOptionsByLaw) {
  struct Case {
    int law;
    std::int16_t segmentsBefore;
    std::int16_t segmentsAfter;
    bool steppers;
    bool neglectEnabled;
  };
  // Laws 0 and 1 cut three segments to one, and law 3 raises one to two. Law 4 keeps a count of 3
  // but lifts 1 to 2, so its curve has at least two in both rows.
  const Case cases[] = {
      {0, 3, 1, false, true},  {1, 3, 1, false, false}, {3, 1, 2, true, false},
      {4, 3, 3, true, true},   {4, 1, 2, true, true},
  };
  for (const Case& c : cases) {
    State s;
    s.material.segmentCount = c.segmentsBefore;
    // Starting from neglect makes a forced change visible: laws 1 and 3 must turn it to account,
    // while a start at account would hide whether they did anything.
    s.problem.meanStress = engine::option::kNeglect;
    s.problem.meanStressTag = "MSE(-)";
    const AnalysisLawView v = ChooseAnalysisGrowthLaw(s, c.law);
    EXPECT_EQ(s.material.segmentCount, c.segmentsAfter) << c.law;
    EXPECT_EQ(v.segmentTotal, "of  " + std::to_string(c.segmentsAfter)) << c.law;
    EXPECT_EQ(v.steppersShown, c.steppers) << c.law;
    EXPECT_EQ(v.neglectEnabled, c.neglectEnabled) << c.law;
    // Paris and the custom law leave the mean-stress option as it was.
    EXPECT_EQ(s.problem.meanStress,
              c.neglectEnabled ? engine::option::kNeglect : engine::option::kAccount)
        << c.law;
  }
}

// The counterpart of the Walker case: the same R of 0.5 survives law 0, and ratioReset stays false
// because nothing was cleared.
TEST(ChooseAnalysisGrowthLaw, ParisKeepsR) {
  State s;
  s.material.stressRatio = 0.5f;
  const AnalysisLawView v = ChooseAnalysisGrowthLaw(s, 0);
  EXPECT_EQ(s.material.stressRatio, 0.5f);
  EXPECT_FALSE(v.ratioReset);
  EXPECT_EQ(v.lawLabel, "( Paris )");
}

}  // namespace
}  // namespace kavro::inputs
