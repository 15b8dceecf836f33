#include "platform/ui/control_buttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

namespace platform::ui {

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

// ---- CommandButton -----------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, const std::string& name, const std::string& caption)
    : Focusable<QPushButton>(parent) {
  if (!name.empty()) SetName(this, name);
  SetCaption(caption);
  // A focused button takes Enter itself, as on the original platform.
  setAutoDefault(true);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string CommandButton::Caption() const { return ToStd(text()); }
void CommandButton::SetCaption(const std::string& caption) { setText(ToQ(caption)); }

void CommandButton::Press() {
  if (isEnabled()) click();
}

namespace {
// The default button of the innermost frame round `focus` that shows one of its own, a frame
// that does not also hold the window's default button `windowDefault`: a frame laid over
// another (a password asked for over a panel) takes Enter for its own default button while
// the focus is inside it.
QPushButton* FrameDefaultButton(QWidget* focus, const QWidget* windowDefault) {
  const QWidget* top = focus->window();
  for (QWidget* frame = focus->parentWidget(); frame != nullptr && frame != top;
       frame = frame->parentWidget()) {
    if (frame->isAncestorOf(windowDefault)) return nullptr;
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
      if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
    }
  }
  return nullptr;
}
}  // namespace

QPushButton* CommandButton::EnterTarget(QWidget* focus) {
  // Enter on another focused command button presses that one.
  auto* focused = qobject_cast<QPushButton*>(focus);
  if (focused != nullptr && focused != this && focused->window() == window() &&
      focused->isEnabled()) {
    return focused;
  }
  // Enter in a frame with a default button of its own presses that one.
  if (focus != nullptr && focus->window() == window()) {
    if (QPushButton* own = FrameDefaultButton(focus, this)) return own;
  }
  if (isEnabled() && isVisibleTo(window())) return this;
  return nullptr;
}

void CommandButton::PressFromShortcut() {
  if (QPushButton* target = EnterTarget(QApplication::focusWidget())) {
    if (target == this) {
      Press();
    } else {
      target->click();
    }
  }
}

bool EnterStaysWith(QWidget* control, QEvent* event) {
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  for (CommandButton* button : control->window()->findChildren<CommandButton*>()) {
    if (button->IsDefault()) return button->EnterTarget(control) == nullptr;
  }
  return false;  // no default button: no window shortcut to keep the key from
}

void CommandButton::Retire(QPointer<QShortcut>& shortcut) {
  if (shortcut == nullptr) return;
  shortcut->setKey(QKeySequence());  // out of the window's shortcut map at once
  shortcut->deleteLater();
  shortcut = nullptr;
}

void CommandButton::SetDefault(bool isDefault) {
  // Already so, with its Enter shortcuts on its present window (or none): nothing changes, and
  // the search of the window and the new shortcuts are spared (a run sets its button the
  // default every time).
  if (isDefault == default_ && isDefault == QPushButton::isDefault()) {
    const bool shortcutsInPlace =
        isDefault && window() != this
            ? enterShortcut_ != nullptr && enterShortcut_->parent() == window() &&
                  keypadEnterShortcut_ != nullptr && keypadEnterShortcut_->parent() == window()
            : enterShortcut_ == nullptr && keypadEnterShortcut_ == nullptr;
    if (shortcutsInPlace) return;
  }
  if (isDefault) {
    for (CommandButton* other : window()->findChildren<CommandButton*>()) {
      if (other != this && other->default_) other->SetDefault(false);
    }
  }
  default_ = isDefault;
  setDefault(isDefault);
  Retire(enterShortcut_);
  Retire(keypadEnterShortcut_);
  if (isDefault && window() != this) {
    enterShortcut_ = new QShortcut(QKeySequence(Qt::Key_Return), window());
    keypadEnterShortcut_ = new QShortcut(QKeySequence(Qt::Key_Enter), window());
    for (QShortcut* s : {enterShortcut_, keypadEnterShortcut_}) {
      s->setContext(Qt::WindowShortcut);
      connect(s, &QShortcut::activated, this, [this] { PressFromShortcut(); });
      // The shortcuts live on the window; they go when the button goes.
      connect(this, &QObject::destroyed, s, &QObject::deleteLater);
    }
  }
}

void CommandButton::SetCancel(bool isCancel) {
  if (isCancel) {
    for (CommandButton* other : window()->findChildren<CommandButton*>()) {
      if (other != this && other->cancel_) other->SetCancel(false);
    }
  }
  cancel_ = isCancel;
  Retire(escapeShortcut_);
  if (isCancel && window() != this) {
    escapeShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), window());
    escapeShortcut_->setContext(Qt::WindowShortcut);
    connect(escapeShortcut_, &QShortcut::activated, this, [this] {
      if (isEnabled() && isVisibleTo(window())) Press();
    });
    connect(this, &QObject::destroyed, escapeShortcut_, &QObject::deleteLater);
  }
}

// ---- OptionButton ------------------------------------------------------------------------

OptionButton::OptionButton(QWidget* parent, const std::string& name, const std::string& caption)
    : Focusable<QRadioButton>(parent) {
  if (!name.empty()) SetName(this, name);
  SetCaption(caption);
  connect(this, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) Click();
  });
}

void OptionButton::SetValue(bool ticked) {
  if (ticked == isChecked()) return;
  if (ticked) {
    setChecked(true);
  } else {
    // The ticked button of an exclusive set cannot be cleared while it is exclusive.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
  }
}

std::string OptionButton::Caption() const { return ToStd(text()); }
void OptionButton::SetCaption(const std::string& caption) { setText(ToQ(caption)); }

// ---- CheckBox ----------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const std::string& name, const std::string& caption)
    : Focusable<QCheckBox>(parent) {
  if (!name.empty()) SetName(this, name);
  SetCaption(caption);
  connect(this, &QCheckBox::stateChanged, this, [this] { Click(); });
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Unchecked:
      return 0;
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
  }
  return 0;
}

void CheckBox::SetValue(int value) {
  const Qt::CheckState state = value == 0   ? Qt::Unchecked
                               : value == 2 ? Qt::PartiallyChecked
                                            : Qt::Checked;
  if (state == checkState()) return;
  setCheckState(state);
}

void CheckBox::nextCheckState() {
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

std::string CheckBox::Caption() const { return ToStd(text()); }
void CheckBox::SetCaption(const std::string& caption) { setText(ToQ(caption)); }

}  // namespace platform::ui
