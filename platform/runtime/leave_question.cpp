#include "platform/runtime/leave_question.h"

namespace platform::runtime {

bool MayLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                     Prompter& prompter, const std::function<bool()>& save) {
  if (now.has_value() && *now == saved) return true;
  switch (prompter.Ask({kLeaveText, kLeaveTitle, Buttons::YesNoCancel, Icon::Question, 1})) {
    case Answer::Yes:
      return save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::runtime
