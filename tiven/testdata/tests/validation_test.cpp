/*
 * Exercises ValidateFatigueTestData with sets that start valid and are then spoiled in one or more
 * chosen fields. A ScriptedPrompter stands in for the user: it supplies the answers and records
 * the questions, so each test can check the messages, the result and the state written back into
 * the data. Between them the tests fix the order of the checks, the grid position reported for a
 * point and the difference between a shown and a hidden editor.
 */
#include "tiven/testdata/validation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/prompter.h"

namespace tiven::testdata {
namespace {

using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// n valid points: strain well above stress/E, lives above 1.
FatigueTestData ValidSet(int n) {
  FatigueTestData data;
  data.youngsModulus = 200000;
  data.yieldStrength = 300;
  data.count = static_cast<float>(n);
  for (int i = 1; i <= n; ++i) {
    // The elastic part is 400 / 200000 = 0.002, so a strain of 0.01 leaves a plastic part of 0.008
    // and passes.
    data.strain[i] = 0.01f;
    data.stress[i] = 400;
    data.life[i] = 1000 * i;
  }
  return data;
}

// Builds the expected refusal under the title used when the view gives no caption of its own.
Question Critical(const std::string& text) {
  return {text, "Fatigue Test Data", Buttons::Ok, Icon::Critical, 1};
}

TEST(Validation, NoPointsWithModulusAndYieldPass) {
  FatigueTestData data = ValidSet(0);
  // A value set beforehand shows that validation leaves the state alone when there is no point to
  // examine.
  data.validationState = 2;
  ScriptedPrompter prompter;
  const ValidationResult result = ValidateFatigueTestData(data, prompter);
  EXPECT_FALSE(result.refused);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(data.validationState, 2);  // no point examined
}

TEST(Validation, ModulusIsCheckedFirstAndAlone) {
  FatigueTestData data = ValidSet(3);
  // Modulus, yield strength and the first stress are all bad, yet one question is expected: a bad
  // modulus ends the check.
  data.youngsModulus = 0;
  data.yieldStrength = 0;
  data.stress[1] = 0;
  ScriptedPrompter prompter;
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 0, "Caption"});
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.focus, ValidationFocus::kYoungsModulus);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], (Question{"Sorry, value of Young's Modulus is incorrect",
                                           "Caption", Buttons::Ok, Icon::Critical, 1}));
}

TEST(Validation, YieldStrengthIsCheckedSecond) {
  FatigueTestData data = ValidSet(3);
  data.yieldStrength = -1;
  ScriptedPrompter prompter;
  const ValidationResult result = ValidateFatigueTestData(data, prompter);
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.focus, ValidationFocus::kYieldStrength);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], Critical("Sorry, value of Yield Strength is incorrect"));
}

TEST(Validation, StressAndLifeOfOnePointAreBothReportedAndTheFocusGoesToLife) {
  FatigueTestData data = ValidSet(5);
  data.stress[3] = 0;
  // A life of exactly 1 is still refused, because the limit itself does not pass.
  data.life[3] = 1;
  data.life[4] = 0;  // never examined: the editor is shown, so point 3 ends the check
  ScriptedPrompter prompter;
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 0});
  EXPECT_TRUE(result.refused);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0],
            Critical("Sorry, Data # 3 is incorrect\rStress must be greater than 0."));
  EXPECT_EQ(prompter.asked()[1],
            Critical("Sorry, Data # 3 is incorrect\rLife must be greater than 1 rev."));
  EXPECT_EQ(result.focus, ValidationFocus::kLife);
  EXPECT_EQ(result.point, 3);
  // Grid rows count from 0, so point 3 with the scroll value at 0 stands in row 2.
  EXPECT_EQ(result.gridRow, 2);
  EXPECT_EQ(data.validationState, validation_state::kLifeRefused);
  EXPECT_FALSE(result.disableOk);
}

TEST(Validation, NeglectingAPlasticStrainPassesThePoint) {
  FatigueTestData data = ValidSet(6);
  data.strain[4] = 0.0015f;  // 400/200000 = .002 above it
  // The scripted Ok accepts neglecting the plastic part, which would be 0.0015 - 0.002 = -0.0005.
  ScriptedPrompter prompter({Answer::Ok});
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 0});
  EXPECT_FALSE(result.refused);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0],
            (Question{"Sorry, Data # 4 is incorrect.\rCalculated Plastic Strain is negative.\r"
                      "Click OK to neglect the Plastic Strain.",
                      "Fatigue Test Data", Buttons::OkCancel, Icon::Exclamation, 2}));
  // A small positive value replaces the negative strain, and the point leaves the plastic and
  // cyclic fits but stays in the elastic one.
  EXPECT_EQ(data.plasticStrain[4], 0.00005f);
  EXPECT_EQ(data.usePlastic[4], 0);
  EXPECT_EQ(data.useCyclic[4], 0);
  EXPECT_EQ(data.useElastic[4], 1);
  // The other points get their derived strains.
  EXPECT_EQ(data.elasticStrain[6], 0.002f);
  // Written as the same float subtraction, so that the exact comparison holds.
  EXPECT_EQ(data.plasticStrain[6], 0.01f - 0.002f);
  EXPECT_EQ(data.validationState, validation_state::kPassed);
}

TEST(Validation, RefusedStrainDisablesOkAndFocusesTheStrainCell) {
  FatigueTestData data = ValidSet(6);
  data.strain[4] = 0.0015f;
  // Cancel turns the offer into a refusal, so a second, critical message follows the first
  // question.
  ScriptedPrompter prompter({Answer::Cancel});
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 0});
  EXPECT_TRUE(result.refused);
  EXPECT_TRUE(result.disableOk);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[1],
            Critical("Sorry, Data # 4 is incorrect\rStrain is to small or Stress is to big"));
  EXPECT_EQ(result.focus, ValidationFocus::kStrain);
  EXPECT_EQ(result.point, 4);
  EXPECT_EQ(data.validationState, validation_state::kStrainRefused);
  // The include flag is cleared only when the user agrees to neglect the strain.
  EXPECT_EQ(data.usePlastic[4], 1);
}

TEST(Validation, ZeroStrainGetsNoStrainTest) {
  FatigueTestData data = ValidSet(2);
  // Zero minus the elastic 0.002 would be negative, but a zero strain skips that test and raises
  // no question.
  data.strain[2] = 0;
  ScriptedPrompter prompter;
  EXPECT_FALSE(ValidateFatigueTestData(data, prompter).refused);
  EXPECT_TRUE(prompter.asked().empty());
}

TEST(Validation, TheGridFollowsTheCheckToTheLastPoint) {
  FatigueTestData data = ValidSet(25);
  ScriptedPrompter prompter;
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 0});
  EXPECT_FALSE(result.refused);
  EXPECT_EQ(result.scrollValue, 15);  // point 25 is the tenth shown row
}

TEST(Validation, APointAboveTheShownRowsIsBroughtIntoView) {
  FatigueTestData data = ValidSet(25);
  data.life[3] = 0;
  ScriptedPrompter prompter;
  // A scroll value of 10 shows points 11 to 20, so the view must move up to 2, which puts point 3
  // in the top row.
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {true, 10});
  EXPECT_EQ(result.scrollValue, 2);
  EXPECT_EQ(result.gridRow, 0);
  EXPECT_EQ(result.focus, ValidationFocus::kLife);
}

TEST(Validation, WithTheEditorHiddenEveryFailingPointIsReported) {
  FatigueTestData data = ValidSet(6);
  data.stress[2] = -5;
  data.life[5] = 1;
  ScriptedPrompter prompter;
  // With no editor to put the focus in, the check goes on past point 2 and also reports point 5.
  const ValidationResult result = ValidateFatigueTestData(data, prompter, {false, 0});
  EXPECT_TRUE(result.refused);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0].text,
            "Sorry, Data # 2 is incorrect\rStress must be greater than 0.");
  EXPECT_EQ(prompter.asked()[1].text,
            "Sorry, Data # 5 is incorrect\rLife must be greater than 1 rev.");
  EXPECT_EQ(result.focus, ValidationFocus::kNone);
  EXPECT_EQ(data.validationState, validation_state::kPassed);  // point 6, the last examined
}

}  // namespace
}  // namespace tiven::testdata
