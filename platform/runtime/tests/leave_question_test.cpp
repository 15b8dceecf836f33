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

}  // namespace
}  // namespace platform::runtime
