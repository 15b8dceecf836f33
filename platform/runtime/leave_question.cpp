/*
 * Decides whether the problem in memory may be left, by comparing its current job text with the
 * text held as saved. SavedProblem keeps that text and follows a run through settled, prepared,
 * begun and ended, so that the rewriting a run does by itself does not count as a change. Its Ask
 * checks Unchanged first and only then hands over to AskLeaveProblem, which puts the question and
 * calls the save.
 */
#include "platform/runtime/leave_question.h"

namespace platform::runtime {

LeaveAnswer AskLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                            Prompter& prompter, const std::function<bool()>& save,
                            const std::string& title) {
  if (now.has_value() && *now == saved) return LeaveAnswer::kUnchanged;
  switch (prompter.Ask({kLeaveText, title, Buttons::YesNoCancel, Icon::Question, 1})) {
    case Answer::Yes:
      return save() ? LeaveAnswer::kSaved : LeaveAnswer::kStay;
    case Answer::No:
      return LeaveAnswer::kNotSaved;
    default:
      return LeaveAnswer::kStay;
  }
}

bool MayLeaveProblem(const std::optional<std::string>& now, const std::string& saved,
                     Prompter& prompter, const std::function<bool()>& save,
                     const std::string& title) {
  return AskLeaveProblem(now, saved, prompter, save, title) != LeaveAnswer::kStay;
}

void SavedProblem::Remember() {
  saved_ = Job().value_or(std::string());
  // A run under way or prepared now runs from the saved problem.
  fromSaved_ = true;
  // A waiting preparation moves to the new text too, otherwise RunBegins would see a difference
  // and clear fromSaved_.
  if (prepared_) prepared_ = saved_;
}

bool SavedProblem::Unchanged() const {
  const std::optional<std::string> now = Job();
  if (now.has_value() && *now == saved_) return true;
  // Without this test, a run started from an already changed problem would hide that change while
  // it runs.
  if (!fromSaved_) return false;
  // A run from the saved problem: under way, or waiting for its start with nothing changed
  // since its preparation.
  return running_ || (prepared_.has_value() && now == prepared_);
}

LeaveAnswer SavedProblem::Ask(Prompter& prompter, const std::function<bool()>& save,
                              const std::string& title) {
  if (Unchanged()) return LeaveAnswer::kUnchanged;
  return AskLeaveProblem(Job(), saved_, prompter, save, title);
}

void SavedProblem::ProgramRewrite(const std::function<void()>& step) {
  // Must be read before the step, which may alter the job text.
  const bool wasSaved = Unchanged();
  step();
  if (wasSaved) Remember();
}

void SavedProblem::RunInputSettled() {
  const std::optional<std::string> now = Job();
  fromSaved_ = now.has_value() && *now == saved_;
  running_ = true;
  prepared_.reset();
}

void SavedProblem::RunPrepared() {
  running_ = false;
  prepared_ = Job();
}

void SavedProblem::RunBegins() {
  if (prepared_.has_value() && Job() != prepared_) fromSaved_ = false;
  prepared_.reset();
  running_ = true;
}

void SavedProblem::RunEnded() {
  // What the run rewrote becomes the saved text, but only if it started from the saved problem;
  // otherwise the old text stays and the change still shows.
  if (fromSaved_) saved_ = Job().value_or(std::string());
  fromSaved_ = false;
  running_ = false;
  prepared_.reset();
}

}  // namespace platform::runtime
