/*
 * Checks that the scripted chooser hands out its prepared answers, then behaves like a user who
 * cancels, and keeps the questions it was asked. Each kind of question is put twice against a
 * single prepared answer.
 */
#include "platform/runtime/chooser.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(ScriptedChooser, AnswersFromItsListsInOrderAndRecordsEachChoiceOffered) {
  ScriptedChooser chooser;
  chooser.AddFile("/work/a.job");
  chooser.AddPopupItem(2);
  const FileQuestion open{false, "Job (*.job)|*.job", 1, "", "/work", "", "", 6};
  const PopupQuestion laws{"pop_res", {{"Paris", true, true}, {"Walker", false, true}}};

  EXPECT_EQ(chooser.ChooseFile(open), "/work/a.job");
  EXPECT_EQ(chooser.ChoosePopupItem(laws), 2);
  // Confirms that both lists are empty, so the next two calls really test the case without an
  // answer.
  EXPECT_EQ(chooser.unusedAnswers(), 0u);
  // Lists used up: a user who cancels the panel and closes the menu.
  EXPECT_EQ(chooser.ChooseFile(open), "");
  EXPECT_EQ(chooser.ChoosePopupItem(laws), std::nullopt);

  // Two entries from one prepared answer show that a question is recorded even when nothing is
  // left to answer it.
  ASSERT_EQ(chooser.fileQuestions().size(), 2u);
  EXPECT_EQ(chooser.fileQuestions()[0], open);
  ASSERT_EQ(chooser.popupQuestions().size(), 2u);
  EXPECT_EQ(chooser.popupQuestions()[1], laws);
}

}  // namespace
}  // namespace platform::runtime
