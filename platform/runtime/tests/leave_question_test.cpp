#include "platform/runtime/leave_question.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform::runtime {
namespace {

// Each answer with a save that succeeds or fails: whether the program may end, and whether the
// save ran. The same job text, and only it, ends without a question.
TEST(LeaveQuestion, TheAnswerDecidesAndOnlyADifferentJobIsAskedFor) {
  const struct Row {
    std::optional<std::string> now;
    std::optional<Answer> answer;  // nothing: no question expected
    bool saves;                    // what the save reports
    bool mayLeave;
    bool saveRuns;
  } rows[] = {
      {"job A", std::nullopt, true, true, false},
      {"job B", Answer::Cancel, true, false, false},
      {"job B", Answer::No, true, true, false},
      {"job B", Answer::Yes, true, true, true},
      {"job B", Answer::Yes, false, false, true},  // save cancelled or failed: stay
      {std::nullopt, Answer::No, true, true, false},  // a job that cannot be written
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.now.value_or("(none)") + " " + std::to_string(row.saves));
    ScriptedPrompter prompter;
    if (row.answer) prompter.AddAnswer(*row.answer);
    bool saveRan = false;
    const bool mayLeave = MayLeaveProblem(row.now, "job A", prompter, [&] {
      saveRan = true;
      return row.saves;
    });
    EXPECT_EQ(mayLeave, row.mayLeave);
    EXPECT_EQ(saveRan, row.saveRuns);
    ASSERT_EQ(prompter.asked().size(), row.answer ? 1u : 0u);
    if (!row.answer) continue;
    const Question& q = prompter.asked()[0];
    EXPECT_EQ(q.title, "Exit");
    EXPECT_EQ(q.text, "The problem has changed since it was last saved. Save it before leaving?");
    EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.defaultButton, 1);
  }
}

// The question of File > Open carries the command's title; the answer says how it was settled.
TEST(LeaveQuestion, TheAnswerIsToldWithTheTitleAsked) {
  const struct Row {
    std::optional<Answer> answer;
    bool saves;
    LeaveAnswer settled;
  } rows[] = {
      {Answer::Yes, true, LeaveAnswer::kSaved},
      {Answer::Yes, false, LeaveAnswer::kStay},
      {Answer::No, true, LeaveAnswer::kNotSaved},
      {Answer::Cancel, true, LeaveAnswer::kStay},
  };
  for (const Row& row : rows) {
    ScriptedPrompter prompter;
    prompter.AddAnswer(*row.answer);
    EXPECT_EQ(AskLeaveProblem("job B", "job A", prompter, [&] { return row.saves; }, " Opening"),
              row.settled);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].title, " Opening");
  }
}

// What counts as a change of the saved problem: a run from the saved problem rewrites parts of
// it by itself (no change); what the user changes before a run, between its preparation and
// its start, or after it, is one.
class SavedProblemTest : public testing::Test {
 protected:
  std::string job_ = "opened";
  SavedProblem saved_{[this]() -> std::optional<std::string> { return job_; }};
  // Whether Exit would ask: the question answered Cancel when it comes.
  bool Asks() {
    ScriptedPrompter prompter;
    prompter.AddAnswer(Answer::Cancel);
    saved_.Ask(prompter, [] { return true; });
    return !prompter.asked().empty();
  }
};

TEST_F(SavedProblemTest, ARunFromTheSavedProblemIsNoChange) {
  saved_.Remember();
  saved_.RunInputSettled();
  job_ = "opened, rewritten by the run";
  EXPECT_FALSE(Asks()) << "while it runs";
  saved_.RunEnded();
  EXPECT_FALSE(Asks()) << "after it";
  job_ = "edited after the run";
  EXPECT_TRUE(Asks());
}

TEST_F(SavedProblemTest, ARunFromAChangedProblemLeavesItChanged) {
  saved_.Remember();
  job_ = "edited";
  saved_.RunInputSettled();
  job_ = "edited, rewritten by the run";
  EXPECT_TRUE(Asks()) << "while it runs";
  saved_.RunEnded();
  EXPECT_TRUE(Asks()) << "after it";
}

// A simulation: Calculate prepares it, the user may type into its options panel, then it
// starts or is cancelled.
TEST_F(SavedProblemTest, WhatTheUserTypesBetweenPreparationAndStartIsAChange) {
  const struct Row {
    const char* what;
    bool typed;     // a sample count typed into the options panel
    bool started;   // O&K (else Cancel)
    bool asks;
  } rows[] = {
      {"started as prepared", false, true, false},
      {"started after typing", true, true, true},
      {"cancelled as prepared", false, false, false},
      {"cancelled after typing", true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    job_ = "opened";
    saved_.Remember();
    saved_.RunInputSettled();
    job_ = "prepared";
    saved_.RunPrepared();
    EXPECT_FALSE(Asks()) << "with the options panel up";
    if (row.typed) job_ = "prepared, samples typed";
    if (row.started) {
      saved_.RunBegins();
      job_ += ", run";
      saved_.RunEnded();
    }
    EXPECT_EQ(Asks(), row.asks);
  }
}

// The program rewrites parts of the problem by itself (options committed as offered, a results
// file read): the saved problem stays saved, a changed one stays changed, and what the user
// changes afterwards is a change.
TEST_F(SavedProblemTest, AProgramRewriteLeavesTheProblemAsSavedOrAsChangedAsItWas) {
  for (const bool editedBefore : {false, true}) {
    SCOPED_TRACE(editedBefore ? "edited before the rewrite" : "saved before the rewrite");
    job_ = "opened";
    saved_.Remember();
    if (editedBefore) job_ = "edited";
    saved_.ProgramRewrite([this] { job_ += ", rewritten by the program"; });
    EXPECT_EQ(Asks(), editedBefore);
    job_ += ", edited after";
    EXPECT_TRUE(Asks());
  }
}

TEST_F(SavedProblemTest, ASaveOrAnOpenDuringTheQuestionIsTheNewSavedProblem) {
  saved_.Remember();
  job_ = "edited";
  ScriptedPrompter prompter;
  prompter.AddAnswer(Answer::Yes);
  EXPECT_EQ(saved_.Ask(prompter,
                       [this] {
                         saved_.Remember();
                         return true;
                       }),
            LeaveAnswer::kSaved);
  EXPECT_TRUE(saved_.Unchanged());
  EXPECT_FALSE(Asks());
}

}  // namespace
}  // namespace platform::runtime
