/*
 * Maps a plain-text caption label and a captioned frame onto QLabel and QGroupBox. Setters that
 * can alter the space a caption needs, and font changes, end in one fitting step, which does
 * nothing unless auto-size is on. Mouse handlers let Qt act first, then raise the label's events,
 * with a pressed flag carried from press to release to decide on a click.
 */
#include "platform/ui/control_labels.h"

#include <QMouseEvent>

#include "platform/ui/twips.h"

namespace platform::ui {

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

// The numbers are separate bits (1, 2, 4); a button outside these three, such as a side button,
// gives 0.
int MouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// ---- Label -------------------------------------------------------------------------------

Label::Label(QWidget* parent, const std::string& name, const std::string& caption)
    : QLabel(parent) {
  if (!name.empty()) SetName(this, name);
  // Set before the caption, so that text such as "<b>" is shown literally and not taken as markup.
  setTextFormat(Qt::PlainText);
  SetAlignment(0);
  SetCaption(caption);
}

std::string Label::Caption() const { return ToStd(text()); }

void Label::SetCaption(const std::string& caption) {
  setText(ToQ(caption));
  FitToCaption();
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToCaption();
}

void Label::SetWordWrap(bool wrap) {
  setWordWrap(wrap);
  FitToCaption();
}

void Label::SetAlignment(int alignment) {
  alignment_ = alignment;
  const Qt::Alignment h = alignment == 1   ? Qt::AlignRight
                          : alignment == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
  setAlignment(h | Qt::AlignTop);
}

void Label::FitToCaption() {
  if (!autoSize_) return;
  // A wrapped caption keeps its width and takes the height its lines need; an unwrapped one takes
  // both sizes from the hint.
  if (wordWrap()) {
    resize(width(), heightForWidth(width()));
  } else {
    resize(sizeHint());
  }
}

void Label::changeEvent(QEvent* event) {
  // The base class goes first so that QLabel has taken in the new font before the caption is
  // measured.
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToCaption();
}

void Label::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  event->accept();  // the label's own event, not its container's
  if (event->button() == Qt::LeftButton) pressed_ = true;
  const QPointF p = event->position();
  MouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers()),
            p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  event->accept();
  const bool wasPressed = pressed_;
  // Cleared before Click runs and on the release of any button, so one press yields at most one
  // Click.
  pressed_ = false;
  if (wasPressed && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    Click();
  }
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  // QWidget's default handler calls mousePressEvent, so the second press also runs MouseDown and
  // sets pressed_; its release then runs Click again, after DblClick.
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) DblClick();
}

// ---- Frame -------------------------------------------------------------------------------

Frame::Frame(QWidget* parent, const std::string& name, const std::string& caption)
    : QGroupBox(parent) {
  if (!name.empty()) SetName(this, name);
  SetCaption(caption);
}

std::string Frame::Caption() const { return ToStd(title()); }
void Frame::SetCaption(const std::string& caption) { setTitle(ToQ(caption)); }

}  // namespace platform::ui
