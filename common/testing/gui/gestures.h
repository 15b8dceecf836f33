// A user's gestures on the controls of either program, as the GUI tests make them: a click
// where a user clicks an option button or a label, a box's entry replaced by typing, a menu
// item chosen. Each program's fixtures find the controls by objectName and settle the events
// as their tests need; the gestures themselves are made here, once.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <Qt>
#include <string>

namespace platform::ui {
class MenuItem;
}

namespace common::testing {

// How far in from its left edge a user clicks an option button: on its round mark (a wide
// option takes clicks only on its mark and its caption). Labels take the same click.
inline constexpr int kMarkX = 6;

// A left click on `w`, `x` pixels in from its left edge and half-way down.
void ClickAt(QWidget* w, int x = kMarkX);

// No key pressed before typing.
inline constexpr Qt::Key kNoKey = Qt::Key_unknown;

// The entry of `box` replaced as a user replaces it: everything selected, `clear` pressed
// when given (Delete, Backspace), `text` typed, the box left with `leave`. Nothing settles:
// what the leaving key queued is for the caller to let run.
void TypeOver(QLineEdit* box, const std::string& text, Qt::Key leave = Qt::Key_Tab,
              Qt::Key clear = kNoKey);

// `box`'s window made the active one and the focus put into the box.
void FocusInto(QWidget* box);

// The menu item chosen as a click on it chooses it. Fails the test when the item is missing.
void Choose(platform::ui::MenuItem* item);

}  // namespace common::testing
