// The question a program asks before it ends, or before another problem replaces the one in
// memory, while its problem differs from the one last saved, opened or started with, so that
// leaving never drops the typed input without a word.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/prompter.h"

namespace platform::runtime {

inline constexpr char kLeaveTitle[] = "Exit";
inline constexpr char kLeaveText[] =
    "The problem has changed since it was last saved. Save it before leaving?";

// How the question was settled.
enum class LeaveAnswer {
  kUnchanged,  // the same problem: nothing asked
  kSaved,      // Yes, and the save succeeded
  kNotSaved,   // No: the problem is dropped
  kStay,       // Cancel, or Yes with a cancelled or failed save
};

// `now` is the job text of the problem as it stands (nothing when the job cannot be written),
// `saved` the job text of the problem last saved, opened or started with. The same text is
// left without a question. Otherwise kLeaveText is asked (title `title`, Yes / No / Cancel, Yes
// the default, question icon): Yes runs `save`, the program's own Save, and leaves only when it
// saved; No leaves; Cancel stays.
LeaveAnswer AskLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                            Prompter& prompter, const std::function<bool()>& save,
                            const std::string& title = kLeaveTitle);

// Whether the program may end (or the problem be replaced): AskLeaveProblem did not say stay.
bool MayLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                     Prompter& prompter, const std::function<bool()>& save,
                     const std::string& title = kLeaveTitle);

// The problem last saved, opened or started with, and what counts as a change of it: what the
// user would call one. A run rewrites parts of the problem by itself (the life unit of its
// results, the folders it read from, the cut-off its evaluation found): a run that starts from
// the saved problem leaves the problem counted as saved, and while it runs the problem counts as
// unchanged. What the user changes before the run starts (a box committed by Calculate, the
// sample count typed between Calculate and the run) counts.
class SavedProblem {
 public:
  // `job` writes the job text of the problem in memory (nothing when it cannot be written).
  explicit SavedProblem(std::function<std::optional<std::string>()> job) : job_(std::move(job)) {}

  // The problem in memory is the saved one (started with, opened, saved).
  void Remember();
  bool Unchanged() const;
  // The question, asked only when the problem changed; kSaved remembers the saved problem.
  LeaveAnswer Ask(Prompter& prompter, const std::function<bool()>& save,
                  const std::string& title = kLeaveTitle);

  // A step of the program's own that rewrites parts of the problem while the user changes
  // nothing of it (the options of a panel committed just as the panel offered them, a results
  // file read for its page): a problem that was the saved one before the step stays the saved
  // one after it; a changed one stays changed.
  void ProgramRewrite(const std::function<void()>& step);

  // A run: the user's input is committed and the run's own preparations follow; they are done
  // (what changes from here until RunBegins is the user's); the run itself begins; it has ended.
  // RunPrepared and RunBegins are for a run that waits for the user between its preparation
  // and its start (a simulation's options panel): a run prepared and never begun (the panel
  // cancelled) leaves the problem unchanged while it stays as the preparation left it.
  void RunInputSettled();
  void RunPrepared();
  void RunBegins();
  void RunEnded();

 private:
  std::optional<std::string> Job() const { return job_ ? job_() : std::nullopt; }

  std::function<std::optional<std::string>()> job_;
  std::string saved_;
  bool fromSaved_ = false;  // the run under way started from the saved problem
  bool running_ = false;    // from RunBegins (or a settle without preparation) to RunEnded
  std::optional<std::string> prepared_;  // the problem as the run's preparation left it
};

}  // namespace platform::runtime
