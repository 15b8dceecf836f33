// How code asks the user. Every routine that shows a message box or asks a question takes a
// Prompter: the programs pass the Qt one (platform/ui), tests a ScriptedPrompter that records
// each question and answers from a list.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform::runtime {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Question {
  std::string text;   // may hold line breaks ("\r" or "\n" both start a new line)
  std::string title;  // empty: the program's own name
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  int defaultButton = 1;  // 1, 2 or 3: which button Enter presses
  bool operator==(const Question&) const = default;
};

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows the question and waits for the answer. Closing the box counts as Cancel where
  // there is a Cancel button, else as the only or the first button.
  virtual Answer Ask(const Question& question) = 0;

  // A beep before a refusal or a warning, when beeps are on (they are unless switched off).
  void Beep() {
    if (beeps_) Sound();
  }
  // A beep whatever the setting: the few warnings that must always be heard.
  void BeepAlways() { Sound(); }
  void SetBeeps(bool on) { beeps_ = on; }
  bool BeepsOn() const { return beeps_; }

  // A message with an OK button alone.
  void Message(const std::string& text, const std::string& title = {}, Icon icon = Icon::None) {
    Ask(Question{text, title, Buttons::Ok, icon, 1});
  }

 protected:
  // Makes the sound itself.
  virtual void Sound() = 0;

 private:
  bool beeps_ = true;
};

// A Prompter for tests: records every question and every beep sounded; answers from a list given in
// advance, or with the default button once the list is used up.
class ScriptedPrompter : public Prompter {
 public:
  ScriptedPrompter() = default;
  explicit ScriptedPrompter(std::deque<Answer> answers) : answers_(std::move(answers)) {}

  Answer Ask(const Question& question) override;

  void AddAnswer(Answer answer) { answers_.push_back(answer); }
  const std::vector<Question>& asked() const { return asked_; }
  std::size_t beeps() const { return beeps_; }
  std::size_t unusedAnswers() const { return answers_.size(); }

  // The answer the default button gives for a set of buttons (Ok for Buttons::Ok, etc.).
  static Answer DefaultAnswer(const Question& question);

 protected:
  void Sound() override { ++beeps_; }

 private:
  std::deque<Answer> answers_;
  std::vector<Question> asked_;
  std::size_t beeps_ = 0;
};

}  // namespace platform::runtime
