// The question a program asks before it ends while its problem differs from the one last
// saved, opened or started with, so that leaving never drops the typed input without a word.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/prompter.h"

namespace platform::runtime {

inline constexpr char kLeaveTitle[] = "Exit";
inline constexpr char kLeaveText[] =
    "The problem has changed since it was last saved. Save it before leaving?";

// Whether the program may end. `now` is the job text of the problem as it stands (nothing when
// the job cannot be written), `saved` the job text of the problem last saved, opened or started
// with. The same text ends without a question. Otherwise kLeaveText is asked (title kLeaveTitle,
// Yes / No / Cancel, Yes the default, question icon): Yes runs `save`, the program's own Save,
// and ends only when it saved (a cancelled or failed save keeps the program); No ends; Cancel
// keeps the program.
bool MayLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                     Prompter& prompter, const std::function<bool()>& save);

}  // namespace platform::runtime
