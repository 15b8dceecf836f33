// The distribution tags of tiven: letters by type, the C.O.V. in per cent with halves to even.
#include "tiven/simulation/distribution_tag_notch.h"

#include <gtest/gtest.h>

namespace tiven::simulation {
namespace {

TEST(DistributionTagNotch, LetterAndPercentByType) {
  struct Case {
    std::int16_t type;
    float cov;
    const char* tag;
  } cases[] = {{-1, 0.1f, "{D}"},  {0, 0.1f, "{-}"},     {1, 0.1f, "{N10}"},
               {2, 0.15f, "{L15}"}, {3, 0.125f, "{W12}"}, {4, 0.375f, "{E38}"},
               {5, 0.05f, "{U5}"},  {6, 0.1f, ""},        {-2, 0.1f, ""}};
  for (const Case& c : cases) EXPECT_EQ(DistributionTagNotch(c.type, c.cov), c.tag) << c.type;
}

}  // namespace
}  // namespace tiven::simulation
