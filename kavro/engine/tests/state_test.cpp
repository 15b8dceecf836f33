#include <gtest/gtest.h>

#include "kavro/state.h"

namespace kavro {
namespace {

// A fresh state describes the start-up example problem: a semi-elliptical surface crack in a
// plate of W = 100 mm and t = 10 mm, growing from 0.5 mm to 8 mm under a constant amplitude of
// range 100 MPa about a mean of 0 (maximum 50, minimum -50) with 500 cycles per block, a
// three-segment Paris law with Kc 80, deterministic.
TEST(State, StartsWithTheExampleProblem) {
  const State s{};
  EXPECT_EQ(s.geometry.category, 1);
  EXPECT_EQ(s.geometry.crackCase, 1);
  EXPECT_EQ(s.geometry.committedWidth, 100.0);
  EXPECT_EQ(s.geometry.committedThickness, 10.0);
  EXPECT_EQ(s.crack.initialCrack, 0.5);
  EXPECT_EQ(s.crack.initialAspectRatio, 1.0);
  EXPECT_EQ(s.crack.finalCrack, 8.0);
  EXPECT_EQ(s.mcs.nominalInitialCrack, 0.5);
  EXPECT_EQ(s.mcs.nominalFinalCrack, 8.0);
  EXPECT_EQ(s.problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(s.loading.range, 100.0f);
  EXPECT_EQ(s.loading.mean, 0.0f);
  EXPECT_EQ(s.loading.smax, 50.0f);
  EXPECT_EQ(s.loading.smin, -50.0f);
  EXPECT_EQ(s.loading.blockCycles, 500);
  EXPECT_EQ(s.material.law, 0);
  EXPECT_EQ(s.problem.growthLaw, s.material.law);
  EXPECT_EQ(s.material.segmentCount, 3);
  EXPECT_EQ(s.material.toughness, 80.0f);
  EXPECT_EQ(s.constants.kc, s.material.toughness);
  EXPECT_EQ(s.constants.c, s.material.coefficient);
  EXPECT_EQ(s.constants.n, s.material.exponent);
  EXPECT_EQ(s.constants.kth, s.material.threshold);
  EXPECT_EQ(s.problem.analysisKind, engine::analysis_kind::kDeterministic);
  EXPECT_EQ(s.tables.kTableFlag, 0);
  EXPECT_EQ(s.history.values.size(), 1002u);
}

}  // namespace
}  // namespace kavro
