/*
 * Answers questions without a user: Ask records each question, then takes the next scripted
 * answer, or falls back on DefaultAnswer once the list is empty.
 */
#include "platform/runtime/prompter.h"

#include <array>

namespace platform::runtime {

Answer ScriptedPrompter::DefaultAnswer(const Question& question) {
  // Boxes with fewer than three buttons repeat an answer to fill the array; buttonCount keeps the
  // index off those fillers.
  std::array<Answer, 3> order{Answer::Ok, Answer::Ok, Answer::Ok};
  switch (question.buttons) {
    case Buttons::Ok: order = {Answer::Ok, Answer::Ok, Answer::Ok}; break;
    case Buttons::OkCancel: order = {Answer::Ok, Answer::Cancel, Answer::Cancel}; break;
    case Buttons::YesNo: order = {Answer::Yes, Answer::No, Answer::No}; break;
    case Buttons::YesNoCancel: order = {Answer::Yes, Answer::No, Answer::Cancel}; break;
    case Buttons::RetryCancel: order = {Answer::Retry, Answer::Cancel, Answer::Cancel}; break;
    case Buttons::AbortRetryIgnore: order = {Answer::Abort, Answer::Retry, Answer::Ignore}; break;
  }
  // A default button that the box does not have falls back to the first one, as the message
  // box itself does.
  const int buttonCount = question.buttons == Buttons::Ok                                ? 1
                          : question.buttons == Buttons::YesNoCancel ||
                                  question.buttons == Buttons::AbortRetryIgnore ? 3
                                                                                : 2;
  int index = question.defaultButton;
  // OkCancel with default button 3 has buttonCount 2, so index becomes 1 and the answer is Ok.
  if (index < 1 || index > buttonCount) index = 1;
  return order[static_cast<std::size_t>(index - 1)];
}

Answer ScriptedPrompter::Ask(const Question& question) {
  asked_.push_back(question);
  if (answers_.empty()) return DefaultAnswer(question);
  // A scripted answer is returned as it stands, with no check that the box has such a button.
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace platform::runtime
