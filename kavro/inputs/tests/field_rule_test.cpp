// Kavro's own steps of a value box's acceptance and the question that abandons a database set
// (the shared rule is tested in platform/runtime/tests/field_rule_test.cpp).
#include "kavro/inputs/field_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "kavro/state.h"

namespace kavro::inputs {
namespace {

namespace rt = platform::runtime;

// FinalCrackText is read three times from one State, and each step builds on the settings before
// it, so the order of the assignments matters.
TEST(FieldRuleAcceptance, FinalCrackShowsTheLifeOrTheCrack) {
  State state;
  state.crack.finalCrack = 8.0;
  EXPECT_EQ(FinalCrackText(state), "8.0");  // "####0.0####"
  state.display.lengthFactor = 1.0f / 25.4f;
  // One fixed and five optional decimals give at most six, so 0.3149606 rounds to 0.314961. The
  // stored crack stays 8 mm; the factor applies to the text alone.
  state.display.lengthFormat = "###0.0#####";
  EXPECT_EQ(FinalCrackText(state), "0.314961");  // 8 / 25.4 = 0.3149606...
  // With this mode at 1 the given life replaces the crack in the text, although finalCrack still
  // holds 8, and the inch factor and format no longer count.
  state.problem.finalLifeMode = 1;
  state.problem.givenLife = 250000;
  EXPECT_EQ(FinalCrackText(state), "2.5E+5");
}

TEST(FieldRuleAcceptance, RunMenuComesBackForTargetsThreeAndFourOrAReadyLoading) {
  struct Case {
    std::int16_t target;
    bool loadingReady;
    bool released;
  };
  // Targets 1 and 2 need loadingReady to release the menu; targets 3 and 4 release it without. A
  // new State for each row keeps one case from leaking into the next.
  for (const Case& c : std::vector<Case>{{1, false, false}, {2, false, false}, {3, false, true},
                                         {4, false, true}, {1, true, true}, {2, true, true}}) {
    State state;
    state.problem.target = c.target;
    state.ui.loadingReady = c.loadingReady;
    EXPECT_EQ(RunMenuReleased(state), c.released) << c.target << " " << c.loadingReady;
  }
}

TEST(AskAbandonMaterialBatch, YesMakesTheValuesTypedOnes) {
  State state;
  state.ui.materialEntry = shell::material_entry::kDatabase;
  state.materialDatabase.shownBatch = 3;
  state.material.title = "AlCu4Mg1";
  state.material.toughness = 55.0f;
  rt::ScriptedPrompter prompter({rt::Answer::Yes});
  EXPECT_TRUE(AskAbandonMaterialBatch(state, prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  // The question is compared as a whole, so the \r line break, the leading space of the title and
  // the buttons are all part of what must stay unchanged.
  EXPECT_EQ(prompter.asked()[0],
            (rt::Question{"Would you like to abandon the data batch\rand input arbitrary "
                          "parameters through the keyboard?",
                          " Fatigue Data", rt::Buttons::YesNo, rt::Icon::Question, 1}));
  EXPECT_EQ(prompter.beeps(), 1u);
  // Entry kind, batch number and title change together on Yes, so that no trace of batch 3 remains
  // beside values now counted as typed.
  EXPECT_EQ(state.ui.materialEntry, shell::material_entry::kTyped);
  EXPECT_EQ(state.materialDatabase.shownBatch, 0);
  EXPECT_EQ(state.material.title, "???");
  EXPECT_EQ(state.material.toughness, 55.0f);  // the values stay
}

TEST(AskAbandonMaterialBatch, NoChangesNothing) {
  State state;
  state.ui.materialEntry = shell::material_entry::kDatabase;
  state.materialDatabase.shownBatch = 3;
  state.material.title = "AlCu4Mg1";
  rt::ScriptedPrompter prompter({rt::Answer::No});
  // Beeps have to be switched off before the question is asked; the Yes case leaves them on and
  // counts one for its single question.
  prompter.SetBeeps(false);
  EXPECT_FALSE(AskAbandonMaterialBatch(state, prompter));
  EXPECT_EQ(prompter.beeps(), 0u);
  EXPECT_EQ(state.ui.materialEntry, shell::material_entry::kDatabase);
  EXPECT_EQ(state.materialDatabase.shownBatch, 3);
  EXPECT_EQ(state.material.title, "AlCu4Mg1");
}

}  // namespace
}  // namespace kavro::inputs
