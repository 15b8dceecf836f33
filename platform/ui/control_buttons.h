// Command buttons, option buttons and check boxes. Captions take "&" before the accelerator
// letter ("&Done"); "&&" shows one "&".
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <string>

#include "platform/ui/control_base.h"

namespace platform::ui {

class CommandButton : public Focusable<QPushButton> {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr, const std::string& name = {},
                         const std::string& caption = {});

  Event<> Click;  // a user click, the keyboard, or Press()

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Presses the button from code (as setting Value): Click runs when the button is enabled.
  void Press();

  // Default: Enter anywhere in the window presses this button (a focused command button takes
  // Enter itself, and so does the default button of a frame round the focus that does not
  // hold this button: a password frame over a panel accepts on Enter). While the default
  // button is hidden or disabled, and no other button takes Enter, the key goes to the control
  // with the focus (a readout box whose Enter moves on). Cancel: Escape presses it. One of
  // each per window: making a button the default takes the role from the window's other
  // buttons. Set after the button has its window parent.
  bool IsDefault() const { return default_; }
  void SetDefault(bool isDefault);
  bool IsCancel() const { return cancel_; }
  void SetCancel(bool isCancel);

  // The button Enter presses with the focus on `focus` while this is the window's default
  // button (see above); null when Enter presses none and stays with `focus`.
  QPushButton* EnterTarget(QWidget* focus);

 private:
  void PressFromShortcut();
  // The shortcuts live on the button's window and go with it: a window deleted while the button
  // lives on (moved into another window) leaves these null, never pointing at a deleted one.
  // One that is replaced is disabled at once and deleted once control returns to the event loop,
  // since the key press it is delivering may be the one whose click replaced it.
  static void Retire(QPointer<QShortcut>& shortcut);
  bool default_ = false;
  bool cancel_ = false;
  QPointer<QShortcut> enterShortcut_;
  QPointer<QShortcut> keypadEnterShortcut_;
  QPointer<QShortcut> escapeShortcut_;
};

// An option button. The option buttons of one container exclude each other. Click runs when
// the button becomes ticked, by the user or from code (SetValue(true) on an unticked button);
// ticking a ticked button or unticking runs nothing.
class OptionButton : public Focusable<QRadioButton> {
  Q_OBJECT

 public:
  explicit OptionButton(QWidget* parent = nullptr, const std::string& name = {},
                        const std::string& caption = {});

  Event<> Click;

  bool Value() const { return isChecked(); }
  // False unticks the button (leaving its container with no ticked option).
  void SetValue(bool ticked);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

// A check box with Value 0 (clear), 1 (ticked) or 2 (grayed). Click runs whenever Value
// changes, by the user or from code. A user click ticks a clear or grayed box and clears a
// ticked one (only code makes a box grayed).
class CheckBox : public Focusable<QCheckBox> {
  Q_OBJECT

 public:
  explicit CheckBox(QWidget* parent = nullptr, const std::string& name = {},
                    const std::string& caption = {});

  Event<> Click;

  int Value() const;
  void SetValue(int value);  // 0, 1 or 2; other values are taken as 1
  std::string Caption() const;
  void SetCaption(const std::string& caption);

 protected:
  void nextCheckState() override;
};

}  // namespace platform::ui
