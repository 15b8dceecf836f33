// The Chooser of the programs: Qt's open and save panels (platform/ui/dialogs.h) and a pop-up
// menu at the mouse.
#pragma once

#include "platform/runtime/chooser.h"

class QWidget;

namespace platform::ui {

class QtChooser : public platform::runtime::Chooser {
 public:
  // The panels are modal over `parent`, or over the active window when it is null.
  explicit QtChooser(QWidget* parent = nullptr) : parent_(parent) {}

  std::string ChooseFile(const platform::runtime::FileQuestion& question) override;
  // A menu named as the question names it, with its items (checkable, ticked and shown as
  // offered), executed at the mouse pointer.
  std::optional<int> ChoosePopupItem(const platform::runtime::PopupQuestion& question) override;

 private:
  QWidget* parent_;
};

}  // namespace platform::ui
