// The segment tables of a multi-segment da/dN curve: where two power laws meet, the
// recomputation after an edit, and the checks before a run. Values worked out by hand:
// C1 = 1E-11, n1 = 3 and C2 = 4E-11, n2 = 2 meet at dK = 4 (both give 6.4E-10);
// C1 = 1E-11, n1 = 3 and C2 = 1E-13, n2 = 5 meet at dK = 10.
#include "kavro/inputs/growth_segments.h"

#include <gtest/gtest.h>

namespace kavro::inputs {
namespace {

namespace rt = platform::runtime;

TEST(GrowthSegments, TransitionWherePowerLawsMeet) {
  const struct {
    double c1;
    float n1;
    double c2;
    float n2;
    bool twoParameter;
    std::optional<float> k;
  } cases[] = {{1e-11, 3, 4e-11, 2, true, 4.0f},   {1e-11, 3, 4e-11, 2, false, 4.0f},
               {1e-11, 3, 1e-13, 5, false, 10.0f}, {1e-11, 3, 1e-13, 5, true, 10.0f},
               {1e-11, 3, 4e-11, 3, false, {}},     {0, 3, 4e-11, 2, false, {}}};
  for (const auto& c : cases) {
    const std::optional<float> k = TransitionK(c.c1, c.n1, c.c2, c.n2, c.twoParameter);
    ASSERT_EQ(k.has_value(), c.k.has_value());
    if (k) { EXPECT_NEAR(*k, *c.k, 1e-5); }
  }
}

TEST(GrowthSegments, RecomputeStopsAtEmptySegmentAndKeepsPairsWithoutTransition) {
  material::FcgMaterialData m;
  m.segmentCount = 4;
  m.segmentC = {0, 1e-11, 4e-11, 4e-11, 0};
  m.segmentN = {0, 3, 2, 2, 0};
  m.segmentK = {0, 2, 7, 9, 11};
  EXPECT_FALSE(RecomputeTransitions(m, 2, false));
  EXPECT_NEAR(m.segmentK[2], 4.0f, 1e-5);
  EXPECT_EQ(m.segmentK[3], 9.0f);   // equal slopes: the stored transition stays
  EXPECT_EQ(m.segmentK[4], 11.0f);  // empty segment: not visited
  EXPECT_EQ(m.segmentK[1], 2.0f);   // the threshold is never recomputed
}

struct Tables {
  std::int16_t count;
  std::array<double, 5> c;
  std::array<float, 5> n, k, g;
};

TEST(GrowthSegments, RunCheckRemovesEmptyAndEqualSlopeSegments) {
  // Custom law, count raised to 3 without visiting segment 3.
  Tables custom{3, {0, 1e-11, 4e-11, 0, 0}, {0, 3, 2, 0, 0}, {0, 3, 9, 0, 0}, {}};
  rt::ScriptedPrompter prompter;
  EXPECT_FALSE(CheckGrowthSegments(custom.count, custom.c, custom.n, custom.k, custom.g, false,
                                   prompter));
  EXPECT_EQ(custom.count, 2);
  EXPECT_NEAR(custom.k[2], 4.0f, 1e-5);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, "The da/dN-curve consists of 2 segments.");
  EXPECT_EQ(prompter.asked()[0].title, "da/dN Data");
  EXPECT_EQ(prompter.asked()[0].icon, rt::Icon::Information);

  // Two-parameter law, three segments, n2 = n1: segment 3 moves down to 2 with its transition.
  Tables two{3, {0, 1e-11, 2e-11, 8e-11, 0}, {0, 3, 3, 2, 0}, {0, 2, 3, 0, 0}, {0, .5f, .4f, .3f, 0}};
  rt::ScriptedPrompter p2;
  EXPECT_FALSE(CheckGrowthSegments(two.count, two.c, two.n, two.k, two.g, true, p2));
  EXPECT_EQ(two.count, 2);
  EXPECT_EQ(two.c[2], 8e-11);
  EXPECT_EQ(two.n[2], 2.0f);
  EXPECT_EQ(two.g[2], .3f);
  EXPECT_NEAR(two.k[2], 4.0f, 1e-5);  // (8E-11 / 2E-11)^(1 / (3 - 2)), computed before the move
  EXPECT_EQ(two.c[3], 0);
  ASSERT_EQ(p2.asked().size(), 1u);
  EXPECT_EQ(p2.asked()[0].text, "The da/dN-curve consists of 2 segments.");
}

TEST(GrowthSegments, RunCheckRefusesFallingTransitions) {
  // The segments meet at 10, below the threshold 12.
  Tables t{2, {0, 1e-11, 1e-13, 0, 0}, {0, 3, 5, 0, 0}, {0, 12, 0, 0, 0}, {}};
  rt::ScriptedPrompter prompter;
  EXPECT_TRUE(CheckGrowthSegments(t.count, t.c, t.n, t.k, t.g, false, prompter));
  EXPECT_EQ(t.count, 2);
  EXPECT_NEAR(t.k[2], 10.0f, 1e-4);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text,
            "Check/change parameters C & n for all segments.\rNext transition Ktr should be "
            "greater than the previous Ktr (or Kth).");
  EXPECT_EQ(prompter.asked()[0].icon, rt::Icon::Critical);

  Tables one{1, {0, 1e-11, 0, 0, 0}, {0, 3, 0, 0, 0}, {0, 4, 0, 0, 0}, {}};
  rt::ScriptedPrompter p1;
  EXPECT_FALSE(CheckGrowthSegments(one.count, one.c, one.n, one.k, one.g, false, p1));
  EXPECT_TRUE(p1.asked().empty());
}

TEST(GrowthSegments, ContinuityOfStoredTransitions) {
  // ln(1E-11 / 1E-13) / ln 10 = 2 = |5 - 3|: continuous; with K2 = 20 it is 1.537 < 2.
  const std::array<double, 5> c{0, 1e-11, 1e-13, 0, 0};
  const std::array<float, 5> n{0, 3, 5, 0, 0};
  rt::ScriptedPrompter prompter;
  EXPECT_EQ(CheckGrowthContinuity(2, c, n, {0, 4, 10, 0, 0}, false, prompter), 0);
  int first = 0;
  EXPECT_EQ(CheckGrowthContinuity(2, c, n, {0, 4, 20, 0, 0}, false, prompter, &first), 1);
  EXPECT_EQ(first, 2);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, "The da/dN-curve is not continuous at segment No. 2.");
  EXPECT_EQ(CheckGrowthContinuity(2, c, n, {0, 4, 20, 0, 0}, true, prompter), 0);
}

}  // namespace
}  // namespace kavro::inputs
