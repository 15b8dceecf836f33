// The text box: a one-line edit field with GotFocus/LostFocus/KeyDown/Change events and the
// validation of a value when the field loses the focus.
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/control_base.h"

namespace platform::ui {

// How a field refuses a value: beep first (when `beep`, through Prompter::Beep), show a message
// (when given), put back a text (default: the text the box had when it got the focus) and send
// the focus back to the box.
struct Refusal {
  std::optional<platform::runtime::Question> message;
  bool beep = false;
  std::optional<std::string> restoreText;
  // Where the focus goes back to: null for the refusing box itself, else another control of
  // its window (a field whose refusal hands the focus to a neighbouring box).
  QWidget* focusTarget = nullptr;
};

class TextBox : public Focusable<QLineEdit> {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr, const std::string& name = {});

  Event<int, int> KeyDown;  // (key code, shift state); runs before the box handles the key
  Event<> Change;           // the text changed, by typing or from code
  Event<> Click;

  std::string Text() const;
  void SetText(const std::string& text);
  bool Locked() const { return isReadOnly(); }
  void SetLocked(bool locked) { setReadOnly(locked); }
  int SelStart() const;
  void SetSelStart(int start);  // also empties the selection, as the original did
  int SelLength() const;
  void SetSelLength(int length);  // from SelStart
  // Alignment: 0 left, 1 right, 2 centre.
  void SetAlignment(int alignment);
  // The width in pixels that shows the whole text in the box's font: its advance, the text
  // margins, the frame and the edit's own margin of 2 pixels on each side.
  int WholeTextWidth() const;
  // Widens the box to WholeTextWidth() when it is narrower. Widths in twips per character
  // assume a font narrower than the one the display maps, which cut the first or last digits.
  void WidenToText();
  // The width in pixels the box has for its text: its width less the text margins, the frame,
  // the edit's own margins and the caret (what WholeTextWidth() adds to the text's advance).
  int TextRoom() const;

  // A title box: without the focus, a text wider than the box shows its start and ends in
  // "..." (the start stays in sight, where an edit shows the end of a text it was given); with
  // the focus it shows the whole text, to be read and edited. Off by default.
  void SetEllipsis(bool on);
  bool Ellipsis() const { return ellipsis_; }
  // The text as the box shows it now: the whole text, or the ellipsised one (above).
  QString ShownText() const;

  // The text the box had when it last got the focus (what a refusal restores by default).
  const std::string& TextAtGotFocus() const { return textAtGotFocus_; }

  // Validation on LostFocus. The validator sees the text and returns nothing to accept it
  // (then the LostFocus handler runs) or a Refusal (then Refuse() runs and LostFocus does not).
  // Messages and beeps go through `prompter`, which must outlive the box.
  using Validator = std::function<std::optional<Refusal>(const std::string& text)>;
  void SetValidator(platform::runtime::Prompter* prompter, Validator validator);

  // Refuses the value now (from a LostFocus handler or a validator): beep, message, restore the
  // text, focus back to the box. Inside a quiet LostFocus (see FocusEvents) only the beep and
  // the restoring happen. Never re-enters itself while its message is shown.
  void Refuse(platform::runtime::Prompter* prompter, const Refusal& refusal);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void BeforeGotFocus() override;
  void RunLostFocus() override;

 private:
  std::string textAtGotFocus_;
  platform::runtime::Prompter* prompter_ = nullptr;
  Validator validator_;
  bool refusing_ = false;
  bool ellipsis_ = false;
};

}  // namespace platform::ui
