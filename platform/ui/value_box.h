// The editing discipline of a value box, written once for the value boxes of both programs: a
// text box (with the caption label beside it) that takes a number, checks it when the box is
// left, refuses it with a message or stores it, and shows by its colours whether it is being
// edited. The read/test/store rule itself is plain C++ (platform/runtime/field_rule.h); what
// a program does around it (its menus, its records, its questions at entry, its redraws after
// an accepted value) comes in as the callbacks of ValueBoxOptions.
//
// Entry (GotFocus), in this order: `enterFirst` (false ends the entry), lock test (a locked box:
// nothing more), `beforeEdit` (false ends the entry), `onEdit` (the program's menu lock), the
// editing look (white on magenta).
//
// Up (key 38) and Down (key 40) run `up` and `down`. A click on the label runs ClickLabel():
// the focus into the box while `enterAllowed` says so.
//
// Exit (the box's validator on LostFocus): `exitFirst` (true ends the exit: nothing read,
// tested or stored), then RunFieldExit. A refusal: dropped without a trace while
// `dropRefusal` says so; else the beep (`refusalBeep`), the message box (`refusalMessage`),
// the text shown again (the stored value through `storedText`, or the typed text), the focus
// back to the box or to `refusalFocus`. An acceptance: the box shows the stored value again
// (`storedText`), the label its caption (`caption`), caret to the start, the width
// (`widthTwips`), the plain look, then the program's own steps (`accepted`).
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/field_rule.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace platform::ui {

struct ValueBoxOptions {
  platform::runtime::FieldRule rule;    // read, range test, messages
  std::function<double()> stored;       // the stored value (asked by `restoreOnlyAccepted`)
  std::function<void(double)> store;    // required
  // The box text of the stored value (the echo of an accepted value, the restoring of a
  // refused one); nothing, or no callback: the box text is not rewritten.
  std::function<std::optional<std::string>()> storedText;
  // The text a refused box shows again, when it is not the one of the stored value.
  std::function<std::string()> refusedText;
  // The label's caption after an accepted value; empty: the caption is left alone.
  std::function<std::string()> caption;
  // The box width in twips after an accepted value, from the text as typed (the box already
  // shows the stored value), but never less than the text needs (FitBoxWidth); empty: width
  // kept.
  std::function<double(const std::string& typed)> widthTwips;
  // The plain look: this back colour with `plainForeColour`; empty: colours kept.
  std::function<platform::draw::Color()> windowColour;
  platform::draw::Color plainForeColour = 0x00000000;
  std::function<void()> accepted;       // the program's steps after an accepted value

  // Entry.
  std::function<bool()> enterAllowed;   // condition of the label click; empty: always
  bool clickNeedsShownBox = false;      // a label click leaves a hidden or disabled box alone
  Qt::FocusReason clickReason = Qt::MouseFocusReason;
  std::function<bool()> enterFirst;     // before the lock test; false: no more entry steps
  std::function<bool()> beforeEdit;     // after the lock test; false: no more entry steps
  std::function<void()> onEdit;         // just before the editing look

  // Exit.
  std::function<bool()> exitFirst;      // true: the exit ends here (nothing stored)
  std::function<bool()> dropRefusal;    // true: a refused value is dropped without a trace
  std::function<bool()> refusalBeep;    // true: a refusal beeps; empty: no beep
  bool refusalMessage = true;           // false: a refusal shows no message box
  // The title of every refusal message, asked at the refusal; empty: the rule's titles.
  std::function<std::string()> refusalTitle;
  bool restore = true;                  // a refusal shows the stored value again; false: keep
  // With `restore`: a stored value that the box's own test refuses (a count the loading brought
  // along) is not shown again, the typed text stays to be corrected. For boxes whose test has
  // no side effect (it is asked about the stored value too).
  bool restoreOnlyAccepted = false;
  // A box that may show another value than the stored one (the final crack a run reached, which
  // can lie one step beyond the final crack asked for): left with the text it had when it was
  // entered, it takes the stored value's text (`storedText`), so that a click in and out is
  // never refused for a text the user did not type.
  bool untouchedTakesStored = false;
  QWidget* refusalFocus = nullptr;      // null: the focus returns to the box itself
};

class ValueBox : public QObject {
  Q_OBJECT

 public:
  // Takes over the box's GotFocus, KeyDown and validator and the label's Click (when there is
  // a label). The field is a child of the box and goes with it; `prompter` must outlive it.
  ValueBox(platform::runtime::Prompter& prompter, Label* label, TextBox* box,
           ValueBoxOptions options);

  TextBox* box() const { return box_; }
  Label* label() const { return label_; }

  // The click on the caption label: the focus into the box when the field allows it.
  void ClickLabel();
  // Writes the box text of the stored value (`storedText`), when there is one.
  void ShowStoredText();
  // Writes the label's caption (`caption`), when the field has one.
  void ShowCaption();
  // The two visual states of a box (edited: white on magenta).
  void MakePlain();
  void MakeEdited();
  bool Edited() const { return edited_; }

  // Run by Up and Down (empty: the key does not move).
  std::function<void()> up;
  std::function<void()> down;

 private:
  void Entry();
  std::optional<Refusal> Exit(const std::string& text);
  void Accept(const std::string& typed);

  platform::runtime::Prompter& prompter_;
  Label* label_;
  TextBox* box_;
  ValueBoxOptions options_;
  bool edited_ = false;
  std::string entryText_;  // the text when the box was entered
};

// Whether `control` is a box whose value box is being edited.
bool IsEditedValueBox(QWidget* control);

// Sets the width of a value box (twips), but never less than its text needs
// (TextBox::WholeTextWidth: the text's advance, the frame and the line edit's inner margin of
// 2 pixels on both sides, and the caret). The
// windows size a box by characters (90 to 110 twips each), which fits a frameless box; a framed
// box of that width would cut a short value ("0.0" at 90 twips a character).
void FitBoxWidth(TextBox* box, double twips);

// Writes a text into a text box or a label (what a named control is depends on who built it).
void SetShownText(QWidget* control, const std::string& text);

}  // namespace platform::ui
