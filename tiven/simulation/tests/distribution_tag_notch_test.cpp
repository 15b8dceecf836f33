// The distribution tags of tiven: letters by type, the C.O.V. in per cent with halves to even.
#include "tiven/simulation/distribution_tag_notch.h"

#include <gtest/gtest.h>

#include <string>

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

// The panel's caption: the old tag (and a "*" behind it) is cut at the last "{" before the last
// character; Dependent gives "{D}", None the en dash (the label shows it after OK), and a tag
// of types 1 to 5 carries the panel's C.O.V. in per cent.
TEST(SetDistributionTagCaptionNotch, CutsTheOldTagAndAppendsTheOptionsTag) {
  const std::string kt = "Variability of the Stress Conc. Factor,  Kt: ";
  struct Case {
    const char* caption;
    std::int16_t option;
    float cov;
    std::string expected;
  } cases[] = {
      {"Variability of the Stress Conc. Factor,  Kt: {-}", 2, 0.1f, kt + "{N10}"},
      {"Variability of the Stress Conc. Factor,  Kt: {N10}*", 3, 0.125f, kt + "{L12}"},
      {"Variability of the Stress Conc. Factor,  Kt: {N10}", 2, 0.135f, kt + "{N14}"},
      {"Variability of the Stress Conc. Factor,  Kt: {N10}", 4, 0.2f, kt + "{W20}"},
      {"Variability of the Stress Conc. Factor,  Kt: {W20}", 0, 0.2f, kt + "{D}"},
      {"Variability of the Stress Conc. Factor,  Kt: {D}", 1, 0.2f, kt + "{\u2013}"},
      {"Variability of the Stress Conc. Factor,  Kt: {U5}", 7, 0.2f, kt},
      // A "{" as the last character is not searched: the tag before it goes.
      {"a {N10}{", 5, 0.05f, "a {E5}"},
  };
  for (const Case& c : cases) {
    std::string caption = c.caption;
    SetDistributionTagCaptionNotch(c.option, c.cov, caption);
    EXPECT_EQ(caption, c.expected) << c.caption << " option " << c.option;
  }
}

TEST(TagOfCaption, FromTheLastBraceToTheEnd) {
  EXPECT_EQ(TagOfCaption("Variability of the Scaling Factor,  k: {N10}*"), "{N10}*");
  EXPECT_EQ(TagOfCaption("{a} {W20}"), "{W20}");
  EXPECT_EQ(TagOfCaption("no tag"), "no tag");
}

}  // namespace
}  // namespace tiven::simulation
