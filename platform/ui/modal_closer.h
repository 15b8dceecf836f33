// For GUI tests: answers or closes the modal dialogs and pop-up menus the code under test
// opens, and records what they showed.
//
//   ModalCloser closer;
//   closer.Expect(AnswerWith("OK")).Expect(AcceptFile("/tmp/a.clo"));
//   RunTheCommand();                         // opens a message box, then a file dialog
//   EXPECT_EQ(closer.seen()[0].text, "Sorry, Data Incorrect!\n...");
//   EXPECT_EQ(closer.seen()[1].nameFilters, (std::vector<std::string>{"KAVRO ... (*.clo)"}));
//   EXPECT_EQ(closer.pending(), 0u);
//
// A timer polls QApplication::activeModalWidget() and activePopupWidget() from every event loop
// (also the nested one of a dialog's exec()). Each dialog that shows up is recorded and gets the
// next expected action; with none left it is closed as "unexpected" (Escape, Cancel or reject),
// so a test never hangs. A dialog that stays open after its action (for instance a file dialog
// whose overwrite question was answered No) counts as showing up again. When several closers
// are alive, only the newest acts.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

class QTimer;
class QWidget;

namespace platform::ui {

// What a modal dialog or pop-up menu showed.
struct SeenDialog {
  std::string kind;   // Qt class name: "QMessageBox", "QFileDialog", "QColorDialog", "QMenu", ...
  std::string title;  // window title
  std::string text;   // message box text; for a menu its items' captions joined by "|"
  platform::runtime::Icon icon = platform::runtime::Icon::None;  // message boxes
  std::vector<std::string> buttons;  // message box button texts, "&" removed, in order
  std::string defaultButton;         // text of the default button ("&" removed)
  // File dialogs:
  std::vector<std::string> nameFilters;
  std::string selectedFilter;
  std::string directory;
  bool saveDialog = false;
  bool confirmOverwrite = false;
  std::string defaultSuffix;
  // The closer closed it itself: no action was left, or the action did not fit the dialog
  // (no such button, not a file dialog, ...).
  bool unexpected = false;
};

// What to do with a dialog (or QMenu); returns false when it does not fit that dialog.
using ModalAction = std::function<bool(QWidget* dialog)>;

// Presses the button whose text, without "&", is `text` (case-insensitive): "OK", "Yes",
// "Cancel", "Save", ... Works for any dialog's buttons.
ModalAction AnswerWith(std::string text);
// Presses the message box's answer for `answer` (Ok, Cancel, Yes, ...).
ModalAction AnswerWith(platform::runtime::Answer answer);
// Enter: presses the default button.
ModalAction PressDefault();
// Escape: the message box's escape button, else reject() (a cancelled file dialog).
ModalAction Cancel();
// Accepts a dialog as it stands (QDialog::accept()).
ModalAction Accept();
// File dialog: types `path` as the file name and accepts.
ModalAction AcceptFile(std::string path);
// Colour dialog: chooses `color` (0x00BBGGRR) and accepts.
ModalAction AcceptColor(platform::draw::Color color);
// Pop-up menu: chooses the item with that caption (without "&"; its Click runs) and closes.
ModalAction ChooseMenuItem(std::string caption);

class ModalCloser : public QObject {
  Q_OBJECT

 public:
  ModalCloser();
  ~ModalCloser() override;

  // Queues the action for the next dialog that shows up.
  ModalCloser& Expect(ModalAction action);

  const std::vector<SeenDialog>& seen() const { return seen_; }
  std::size_t pending() const { return actions_.size(); }  // actions not used yet
  int unexpected() const;                                  // dialogs closed for want of an action

 private:
  void Poll();
  static SeenDialog Describe(QWidget* dialog);
  bool IsBusy(const QWidget* dialog) const;

  QTimer* timer_;
  std::deque<ModalAction> actions_;
  std::vector<SeenDialog> seen_;
  std::vector<QPointer<QWidget>> busy_;  // dialogs whose action is under way
  // The modal window already open when the closer was made (a modal picker the test works in):
  // not a dialog that shows up, so never closed.
  QPointer<QWidget> openBefore_;
};

}  // namespace platform::ui
