/*
 * Checks a prompter that answers questions from a prepared list instead of asking a user. Ask
 * records the question and takes the next answer; once the list is used up, the question's default
 * button answers. Message goes the same way as a question with Ok alone, while beeps have their
 * own counter and an on/off setting.
 */
#include "platform/runtime/prompter.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(ScriptedPrompter, AnswersFromTheListInOrderAndRecordsEachQuestion) {
  ScriptedPrompter prompter({Answer::No, Answer::Cancel});
  // The values stand in the order text, title, buttons, icon and default button, the last counted
  // from 1.
  const Question overwrite{"Overwrite the existing Material Database?  ", "Material Database",
                           Buttons::OkCancel, Icon::Exclamation, 2};
  const Question save{"Save changes?", "", Buttons::YesNoCancel, Icon::Question, 1};

  // Answers go by the order of asking: save is defined second but asked first, so it gets No.
  EXPECT_EQ(prompter.Ask(save), Answer::No);
  EXPECT_EQ(prompter.unusedAnswers(), 1u);
  EXPECT_EQ(prompter.Ask(overwrite), Answer::Cancel);
  EXPECT_EQ(prompter.unusedAnswers(), 0u);

  // ASSERT stops the test on a wrong size, because the indexing below would otherwise read past
  // the end of the list.
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0], save);
  EXPECT_EQ(prompter.asked()[1], overwrite);
}

TEST(ScriptedPrompter, AnswersAddedLaterAreUsedAfterTheFirstOnes) {
  ScriptedPrompter prompter({Answer::Retry});
  prompter.AddAnswer(Answer::Ignore);
  const Question q{"Disk not ready", "", Buttons::AbortRetryIgnore, Icon::Critical, 1};
  EXPECT_EQ(prompter.Ask(q), Answer::Retry);
  EXPECT_EQ(prompter.Ask(q), Answer::Ignore);
  // Abort is not in the script, so this answer can come from the default button alone.
  EXPECT_EQ(prompter.Ask(q), Answer::Abort);  // list used up: the default (first) button
}

// The default button counts from 1 in the order the set names its buttons: 2 in AbortRetryIgnore
// is Retry.
struct DefaultCase {
  Buttons buttons;
  int defaultButton;
  Answer expected;
};

TEST(ScriptedPrompter, WithoutScriptedAnswersTheDefaultButtonAnswers) {
  const DefaultCase cases[] = {
      {Buttons::Ok, 1, Answer::Ok},
      {Buttons::OkCancel, 1, Answer::Ok},
      {Buttons::OkCancel, 2, Answer::Cancel},
      {Buttons::YesNo, 1, Answer::Yes},
      {Buttons::YesNo, 2, Answer::No},
      {Buttons::YesNoCancel, 2, Answer::No},
      {Buttons::YesNoCancel, 3, Answer::Cancel},
      {Buttons::RetryCancel, 1, Answer::Retry},
      {Buttons::RetryCancel, 2, Answer::Cancel},
      {Buttons::AbortRetryIgnore, 2, Answer::Retry},
      {Buttons::AbortRetryIgnore, 3, Answer::Ignore},
      // A default button number out of range falls back to the first button.
      {Buttons::YesNoCancel, 0, Answer::Yes},
      {Buttons::OkCancel, 4, Answer::Ok},
      {Buttons::OkCancel, 3, Answer::Ok},  // a box of two buttons has no third
      {Buttons::Ok, 2, Answer::Ok},
  };
  for (const auto& c : cases) {
    // An empty script sends Ask straight to the default, which must agree with what the static
    // DefaultAnswer gives for the same question.
    ScriptedPrompter prompter;
    const Question q{"?", "", c.buttons, Icon::None, c.defaultButton};
    EXPECT_EQ(prompter.Ask(q), c.expected)
        << "buttons " << static_cast<int>(c.buttons) << ", default " << c.defaultButton;
    EXPECT_EQ(ScriptedPrompter::DefaultAnswer(q), c.expected);
  }
}

TEST(ScriptedPrompter, MessageAsksWithOkAloneAndConsumesAnAnswer) {
  ScriptedPrompter prompter({Answer::Ok});
  prompter.Message("The Material Database is corrupted!", "Material Database",
                   Icon::Exclamation);
  // The first message used up the single answer, so this one runs on an empty list and must still
  // be recorded.
  prompter.Message("Done");
  ASSERT_EQ(prompter.asked().size(), 2u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(prompter.asked()[0],
            (Question{"The Material Database is corrupted!", "Material Database", Buttons::Ok,
                      Icon::Exclamation, 1}));
  // Title and icon left out become "" and Icon::None.
  EXPECT_EQ(prompter.asked()[1], (Question{"Done", "", Buttons::Ok, Icon::None, 1}));
  EXPECT_EQ(prompter.unusedAnswers(), 0u);
}

TEST(ScriptedPrompter, CountsBeepsApartFromQuestions) {
  ScriptedPrompter prompter;
  prompter.Beep();
  prompter.Message("Sorry, Data Incorrect!");
  prompter.Beep();
  EXPECT_EQ(prompter.beeps(), 2u);
  // The message adds a question but no beep, and the beeps add no question.
  EXPECT_EQ(prompter.asked().size(), 1u);
}

// Beeps are on from the start; switched off, Beep is silent and BeepAlways still sounds.
TEST(ScriptedPrompter, TheBeepSettingDecidesBeepButNotBeepAlways) {
  ScriptedPrompter prompter;
  EXPECT_TRUE(prompter.BeepsOn());
  prompter.SetBeeps(false);
  EXPECT_FALSE(prompter.BeepsOn());
  prompter.Beep();
  EXPECT_EQ(prompter.beeps(), 0u);
  prompter.BeepAlways();
  EXPECT_EQ(prompter.beeps(), 1u);
  prompter.SetBeeps(true);
  prompter.Beep();
  // The Beep made while the setting was off is not made up for later: the count goes from 1 to 2,
  // not to 3.
  EXPECT_EQ(prompter.beeps(), 2u);
}

}  // namespace
}  // namespace platform::runtime
