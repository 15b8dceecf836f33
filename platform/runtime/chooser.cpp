/*
 * Answers file and pop-up questions from the front of two separate queues, recording each question
 * first, so one that an empty queue answers as cancelled is recorded too.
 */
#include "platform/runtime/chooser.h"

namespace platform::runtime {

std::string ScriptedChooser::ChooseFile(const FileQuestion& question) {
  fileQuestions_.push_back(question);
  if (files_.empty()) return {};
  std::string file = std::move(files_.front());
  files_.pop_front();
  return file;
}

std::optional<int> ScriptedChooser::ChoosePopupItem(const PopupQuestion& question) {
  popupQuestions_.push_back(question);
  if (items_.empty()) return std::nullopt;
  const int index = items_.front();
  items_.pop_front();
  return index;
}

}  // namespace platform::runtime
