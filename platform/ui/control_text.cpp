/*
 * Extends QLineEdit with key, change and click events, an optional shortened display, and
 * validation when the focus leaves. The text held at focus time is remembered; a validator's
 * refusal puts that text back, or one of its own, and may return the focus, while an accepted
 * value goes on to LostFocus. Width calculations are shared by the widening of the box and the
 * shortening of its text. Handlers that touch the box after running outside code first check that
 * it still exists.
 */
#include "platform/ui/control_text.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/draw/fit_text.h"

namespace platform::ui {

TextBox::TextBox(QWidget* parent, const std::string& name) : Focusable<QLineEdit>(parent) {
  if (!name.empty()) SetName(this, name);
  // textChanged covers typing and setText alike; setting the text the box already has runs no
  // Change.
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

std::string TextBox::Text() const { return text().toUtf8().toStdString(); }

void TextBox::SetText(const std::string& text) {
  setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TextBox::WholeTextWidth() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const QMargins margins = textMargins();
  constexpr int kEditMargin = 2;  // QLineEdit's own space between frame and text
  // With an advance of 40, no text margins and a frame of 1, this gives 40 + 2 * (1 + 2) + 1 = 47.
  return fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() +
         2 * (frame + kEditMargin) + 1;  // and the caret
}

void TextBox::WidenToText() {
  const int whole = WholeTextWidth();
  if (width() < whole) resize(whole, height());
}

int TextBox::TextRoom() const {
  // The subtraction leaves only the fixed extras: a box 60 wide whose text of 40 needs 47 has 60 -
  // 7 = 53 for text.
  return width() - (WholeTextWidth() - fontMetrics().horizontalAdvance(text()));
}

void TextBox::SetEllipsis(bool on) {
  if (ellipsis_ == on) return;
  ellipsis_ = on;
  update();
}

QString TextBox::ShownText() const {
  const QString whole = text();
  // Other echo modes must go to QLineEdit's own painting, since the shortened text is drawn as it
  // is and would reveal a password.
  if (!ellipsis_ || hasFocus() || echoMode() != QLineEdit::Normal) return whole;
  const QFontMetricsF metrics(font());
  auto measure = [&metrics](const std::string& s) {
    return metrics.horizontalAdvance(QString::fromStdString(s));
  };
  return QString::fromStdString(
      platform::draw::FitTextToWidth(measure, whole.toStdString(), TextRoom()));
}

void TextBox::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  // Nothing was cut, so QLineEdit paints itself, cursor and selection included; our painter is
  // opened only after this branch.
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  // The edit's panel, and the shortened text where the edit draws its text: inside the
  // contents less the text margins and its own margin of 2 pixels at both sides, centred
  // upright and across as the box aligns it.
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  area = area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
  painter.setClipRect(area);
  painter.setFont(font());
  painter.setPen(palette().text().color());
  const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
  painter.drawText(area, static_cast<int>(across | Qt::AlignVCenter), shown);
}

// After a selection is set the cursor stands at its end, so the start must come from the
// selection. In "hello", start 1 and length 3 select "ell" with the cursor at 4, and this still
// gives 1.
int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::SetSelStart(int start) {
  deselect();
  setCursorPosition(start);
}

int TextBox::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TextBox::SetSelLength(int length) {
  const int start = SelStart();
  if (length <= 0) {
    SetSelStart(start);
  } else {
    setSelection(start, length);
  }
}

void TextBox::SetAlignment(int alignment) {
  const Qt::Alignment h = alignment == 1   ? Qt::AlignRight
                          : alignment == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
  setAlignment(h | Qt::AlignVCenter);
}

void TextBox::SetValidator(platform::runtime::Prompter* prompter, Validator validator) {
  prompter_ = prompter;
  validator_ = std::move(validator);
}

void TextBox::Refuse(platform::runtime::Prompter* prompter, const Refusal& refusal) {
  // Showing the message can move the focus and bring a second refusal; the flag drops it until
  // this one has finished.
  if (refusing_) return;
  refusing_ = true;
  QPointer<TextBox> self(this);
  const bool quiet = QuietLostFocus();
  if (prompter != nullptr && refusal.beep) prompter->Beep();
  if (prompter != nullptr && refusal.message && !quiet) prompter->Ask(*refusal.message);
  if (!self) return;  // the window went away while the message was shown
  // An empty restoreText that is present clears the box; only an absent one falls back to the text
  // from focus time. Change runs if the text differs.
  SetText(refusal.restoreText.value_or(textAtGotFocus_));
  QWidget* target = refusal.focusTarget != nullptr ? refusal.focusTarget : this;
  if (!quiet && target->isVisible() && target->isEnabled()) {
    NoteRefusal();
    ReturnFocusTo(target);
  }
  refusing_ = false;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  QPointer<TextBox> self(this);
  const int code = KeyCodeOf(event->key());
  // Keys that map to code 0 raise no KeyDown but still reach the edit below. The handler may
  // delete the box, hence the check of self.
  if (code != 0) KeyDown(code, ShiftStateOf(event->modifiers()));
  if (self) QLineEdit::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  QPointer<TextBox> self(this);
  QLineEdit::mouseReleaseEvent(event);
  if (self && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Click();
  }
}

void TextBox::BeforeGotFocus() { textAtGotFocus_ = Text(); }

void TextBox::RunLostFocus() {
  if (validator_) {
    // The validator sees the text as it stands on leaving. On a refusal the return skips
    // LostFocus, so its handler never sees the refused value from here.
    if (std::optional<Refusal> refusal = validator_(Text())) {
      Refuse(prompter_, *refusal);
      return;
    }
  }
  LostFocus();
}

}  // namespace platform::ui
