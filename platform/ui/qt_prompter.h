// The Prompter of the programs: Qt message boxes and the system beep.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "platform/runtime/prompter.h"

class QWidget;

namespace platform::ui {

class QtPrompter : public platform::runtime::Prompter {
 public:
  // Boxes are modal over `parent` while it is on screen, else over the window in view at the
  // time (WindowInView).
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

  // A QMessageBox with the question's text (plain text; "\r\n", "\r" and "\n" break lines),
  // title (empty: the application's display name), icon and buttons; the default button is
  // the defaultButton-th of the set. Closing the box answers Cancel where there is one, else
  // the first button.
  platform::runtime::Answer Ask(const platform::runtime::Question& question) override;

  // The text as the box shows it: every line break ("\r\n", "\r", "\n") as "\n".
  static QString MessageText(const std::string& text);

  // The font of a window's title bar, and the width a title bar needs to show `title` whole
  // beside its icon and buttons: no box is narrower.
  static QFont TitleFont();
  static int TitleBarWidth(const QString& title);

 protected:
  void Sound() override;  // the system beep

 private:
  QWidget* parent_;
};

}  // namespace platform::ui
