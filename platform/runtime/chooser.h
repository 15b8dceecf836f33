// How code lets the user choose: a file from the open or save panel, an item from a pop-up
// menu. Beside the Prompter, and given at construction the same way: the programs pass the Qt
// one (platform/ui/qt_chooser.h), tests a ScriptedChooser that records each choice offered and
// answers from a list.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

// The open or save panel as a command sets it up (the settings a window's common dialog keeps:
// see platform/ui/dialogs.h for the meaning of each).
struct FileQuestion {
  bool save = false;      // the save panel, else the open panel
  std::string filter;     // "Description (*.x)|*.x|..." pairs
  int filterIndex = 1;
  std::string fileName;   // proposed name
  std::string initDir;    // folder shown first; empty: the current folder
  std::string defaultExt;
  std::string title;      // empty: "Open" or "Save As"
  int flags = 0;
  bool operator==(const FileQuestion&) const = default;
};

// One item of a pop-up menu as it is offered.
struct PopupItem {
  std::string caption;
  bool checked = false;
  bool shown = true;
  bool operator==(const PopupItem&) const = default;
};

// A pop-up menu shown at the mouse: its name and its items in order.
struct PopupQuestion {
  std::string menu;
  std::vector<PopupItem> items;
  bool operator==(const PopupQuestion&) const = default;
};

class Chooser {
 public:
  virtual ~Chooser() = default;
  // The file chosen, empty when the panel was cancelled.
  virtual std::string ChooseFile(const FileQuestion& question) = 0;
  // The index of the item chosen, nothing when the menu was closed without a choice. A hidden
  // item is never chosen.
  virtual std::optional<int> ChoosePopupItem(const PopupQuestion& question) = 0;
};

// A Chooser for tests: records every choice offered; answers from lists given in advance, and
// once a list is used up as a user who cancels (no file, no item).
class ScriptedChooser : public Chooser {
 public:
  std::string ChooseFile(const FileQuestion& question) override;
  std::optional<int> ChoosePopupItem(const PopupQuestion& question) override;

  void AddFile(std::string file) { files_.push_back(std::move(file)); }
  void AddPopupItem(int index) { items_.push_back(index); }
  const std::vector<FileQuestion>& fileQuestions() const { return fileQuestions_; }
  const std::vector<PopupQuestion>& popupQuestions() const { return popupQuestions_; }
  std::size_t unusedAnswers() const { return files_.size() + items_.size(); }

 private:
  std::deque<std::string> files_;
  std::deque<int> items_;
  std::vector<FileQuestion> fileQuestions_;
  std::vector<PopupQuestion> popupQuestions_;
};

}  // namespace platform::runtime
