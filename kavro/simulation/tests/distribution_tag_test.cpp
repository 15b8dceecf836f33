/*
 * Checks the short tag that names a distribution and its C.O.V. in percent, and the replacement of
 * such a tag at the end of a caption. The first test fixes the tag text by itself; the others edit
 * a caption in place and compare the whole string, so the text before the tag is checked too.
 */
#include "kavro/simulation/mcs_distribution_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace kavro::simulation {
namespace {

const std::string kNoneTag = "{\u2013}";  // brace, en dash, brace

TEST(DistributionTag, EveryTypeAndTheRoundingOfThePercent) {
  struct Row {
    std::int16_t type;
    float cov;
    std::string tag;
  };
  // The rows for 0.015f and 0.025f need the percentage formed in double: a single-precision
  // product would round to exactly 1.5 and 2.5, and both would then go to the even 2 instead of 1
  // and 3.
  const Row rows[] = {
      {-1, 0.1f, "{C}"},       {0, 0.1f, kNoneTag},  {1, 0.1f, "{N10}"},
      {2, 0.135f, "{L14}"},  // 0.135f is just above 0.135
      {3, 0.125f, "{W12}"},  // exact half to the even 12
      {3, 0.375f, "{W38}"},  // exact half to the even 38
      {4, 0.25f, "{E25}"},     {5, 0.1f, "{U10}"},   {1, 0.005f, "{N0}"},  // 0.4999999888
      {1, 0.015f, "{N1}"},                                                 // 1.4999999665
      {1, 0.025f, "{N3}"},                                                 // 2.5000000373
      {2, 1.0f, "{L100}"},     {3, 0.333f, "{W33}"}, {1, 0.0f, "{N0}"},
      {1, 400.0f, "{N40000}"},  // beyond 16 bits: written in full
      {6, 0.1f, ""},           {-2, 0.1f, ""},       {7, 0.1f, ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DistributionTag(r.type, r.cov), r.tag) << "type " << r.type << " cov " << r.cov;
  }
}

TEST(SetDistributionTagCaption, ReplacesTheTrailingTag) {
  struct Row {
    const char* name;
    std::string caption;
    // Options run one above the type codes of the first test: option 0 gives {C} (type -1) and
    // option 2 gives N (type 1).
    std::int16_t option;
    float cov;
    std::string after;
  };
  // The search for the brace leaves out the last character, so "ab{c}{" is cut at its first brace,
  // while "ab{" is not cut and keeps its brace before the new tag.
  const Row rows[] = {
      {"Weibull to none", "Variability of the Fracture Toughness {W20}", 1, 0.2f,
       "Variability of the Fracture Toughness " + kNoneTag},
      {"none to normal", "Variability of the Threshold " + kNoneTag, 2, 0.15f,
       "Variability of the Threshold {N15}"},
      {"to dependent", "Variability of the Constant C {L10}", 0, 0.1f,
       "Variability of the Constant C {C}"},
      {"to log-normal", "x {N10}", 3, 0.2f, "x {L20}"},
      {"to Weibull", "x {N10}", 4, 0.2f, "x {W20}"},
      {"to exponential", "x {N10}", 5, 0.25f, "x {E25}"},
      {"to uniform", "x {N10}", 6, 0.125f, "x {U12}"},
      {"earlier braces stay", "Scaling {k} of {a} {N10}", 3, 0.3f, "Scaling {k} of {a} {L30}"},
      {"anything after the last brace goes", "a {N10} tail", 2, 0.1f, "a {N10}"},
      {"unknown option cuts the tag only", "Crack Size {N10}", 7, 0.1f, "Crack Size "},
      {"no brace: the whole caption stays", "Crack Size", 2, 0.1f, "Crack Size{N10}"},
      {"no brace, unknown option", "Crack Size", 9, 0.1f, "Crack Size"},
      {"a brace as the last character is not searched", "ab{", 2, 0.1f, "ab{{N10}"},
      {"the last brace before the end", "ab{c}{", 2, 0.1f, "ab{N10}"},
      {"brace first", "{N10}", 1, 0.1f, kNoneTag},
      {"empty caption", "", 2, 0.1f, "{N10}"},
      {"one character", "{", 2, 0.1f, "{{N10}"},
      {"en dash as last character",
       "Kc {"
       "\u2013",
       2, 0.1f, "Kc {N10}"},
  };
  for (const Row& r : rows) {
    // The function edits its argument, so each const row works on a copy.
    std::string caption = r.caption;
    SetDistributionTagCaption(r.option, r.cov, caption);
    EXPECT_EQ(caption, r.after) << r.name;
  }
}

TEST(SetDistributionTagCaption, TakesThePanelCovOfTheRecord) {
  McsState mcs;
  // Differs from the 10 percent in the old tag, so W20 can only come from the record.
  mcs.panelCov = 0.2f;
  std::string caption = "Variability of the Weld Kt {N10}";
  SetDistributionTagCaption(mcs, 4, caption);
  EXPECT_EQ(caption, "Variability of the Weld Kt {W20}");
}

}  // namespace
}  // namespace kavro::simulation
