// The "Password" frame of the main window (frm_Paswd) and the gate that every path writing the
// material database, or opening stored test data, passes: Save, Edit, grid edits, deletion and
// "&Test Data". While the run's DatabaseLock is locked the frame asks for the password; the
// guarded action runs once the right one is accepted, and every later one runs at once.
//
// The frame is not modal: the rest of the window stays usable while it is shown. The box shows
// nothing of what is typed (white on white as before, and a password echo as well), and it is
// emptied on every show and after every Accept, right or wrong, so the typed text is kept
// nowhere but in the box while it is typed.
#pragma once

#include <QGroupBox>
#include <functional>

#include "platform/runtime/prompter.h"
#include "tiven/databases/database_password.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tiven::databases::ui {

class PasswordFrame : public QGroupBox {
  Q_OBJECT

 public:
  PasswordFrame(DatabaseLock& lock, platform::runtime::Prompter& prompter,
                QWidget* parent = nullptr);

  // Runs `action` at once when the database is unlocked; otherwise keeps it, shows the frame
  // centred over `over` (horizontally; vertically at (parent height - height) / 1.6) and runs
  // it after the right password is accepted. A wrong password beeps and changes nothing: the
  // frame stays, says the password was wrong and keeps the action for the next try. The frame
  // keeps clear of the buttons on show beneath it. A second request while the frame is shown
  // replaces the kept action.
  void RequireUnlocked(std::function<void()> action, const QWidget* over = nullptr);

  // The Click of "&Accept" (and Enter in the box).
  void Accept();

  bool unlocked() const { return lock_.unlocked(); }
  QLineEdit* passwordBox() const { return box_; }
  QPushButton* acceptButton() const { return accept_; }
  QLabel* message() const { return message_; }

 private:
  void ShowCentred(const QWidget* over);

  DatabaseLock& lock_;
  platform::runtime::Prompter& prompter_;
  QLineEdit* box_ = nullptr;
  QPushButton* accept_ = nullptr;
  QLabel* message_ = nullptr;  // "Wrong password, try again." after a wrong one
  std::function<void()> pending_;
};

}  // namespace tiven::databases::ui
