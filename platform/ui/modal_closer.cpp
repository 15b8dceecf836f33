/*
 * Drives modal dialogs and pop-up menus from a timer so that code blocked in exec() can go on
 * without a user. The factory functions return closures that each try one way of answering a
 * widget and report whether it fitted. Poll finds the open widget, records its contents, takes the
 * next queued closure and runs it from a zero-delay timer. A closure that is absent or does not
 * fit leads to the forced close and marks the record unexpected. A widget stays in the busy list
 * until its closure returns, which keeps later polls from handling it twice.
 */
#include "platform/ui/modal_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/ui/qt_draw_target.h"

namespace platform::ui {

namespace {

constexpr int kPollMilliseconds = 5;

std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A caption without its accelerator marks: "&Yes" -> "Yes", "&&" -> "&".
QString Plain(QString caption) {
  // A mark followed by another character is skipped and that character is copied unexamined, so
  // "A&&B" gives "A&B" and "Save &As" gives "Save As". A single mark at the very end is dropped.
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    out += caption[i];
  }
  return out;
}

// sendEvent delivers the key synchronously, so the target may already be closed or deleted when
// this returns.
void SendKey(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

platform::runtime::Icon IconOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical:
      return platform::runtime::Icon::Critical;
    case QMessageBox::Question:
      return platform::runtime::Icon::Question;
    case QMessageBox::Warning:
      return platform::runtime::Icon::Exclamation;
    case QMessageBox::Information:
      return platform::runtime::Icon::Information;
    default:
      return platform::runtime::Icon::None;
  }
}

QMessageBox::StandardButton StandardOf(platform::runtime::Answer answer) {
  using platform::runtime::Answer;
  switch (answer) {
    case Answer::Ok:
      return QMessageBox::Ok;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
    case Answer::Retry:
      return QMessageBox::Retry;
    case Answer::Abort:
      return QMessageBox::Abort;
    case Answer::Ignore:
      return QMessageBox::Ignore;
  }
  // Reached only by a value outside the cases above; no button matches NoButton, so the action
  // then reports that it does not fit.
  return QMessageBox::NoButton;
}

// Closes whatever it is without choosing anything: Escape, then harder means.
void CloseAnyway(QWidget* w) {
  if (auto* menu = qobject_cast<QMenu*>(w)) {
    menu->close();
    return;
  }
  // Escape can close and even delete the widget, so the guard is tested before it is touched
  // again. A message box that ignores Escape gets its default button clicked, or its first button
  // if it has no default.
  QPointer<QWidget> guard(w);
  SendKey(w, Qt::Key_Escape);
  if (!guard || !guard->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    QAbstractButton* b = box->defaultButton();
    if (b == nullptr && !box->buttons().isEmpty()) b = box->buttons().front();
    if (b != nullptr) b->click();
  } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
    dialog->reject();
  } else {
    w->close();
  }
}

}  // namespace

// ---- Actions -------------------------------------------------------------------------------

ModalAction AnswerWith(std::string text) {
  return [text = ToQ(text)](QWidget* w) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (b->isVisible() && b->isEnabled() &&
          Plain(b->text()).compare(text, Qt::CaseInsensitive) == 0) {
        // Return straight after the click: its handlers may destroy the dialog and with it the
        // buttons still in the list.
        b->click();
        return true;
      }
    }
    return false;
  };
}

ModalAction AnswerWith(platform::runtime::Answer answer) {
  return [answer](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QAbstractButton* b = box != nullptr ? box->button(StandardOf(answer)) : nullptr;
    if (b == nullptr) return false;
    b->click();
    return true;
  };
}

ModalAction PressDefault() {
  return [](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (box->defaultButton() == nullptr) return false;
      box->defaultButton()->click();
      return true;
    }
    // Other widgets get Return where the keyboard focus is, or directly if nothing in them has it.
    // This counts as fitting even if nothing reacts; a dialog left open is picked up by a later
    // poll.
    SendKey(w->focusWidget() != nullptr ? w->focusWidget() : w, Qt::Key_Return);
    return true;
  };
}

ModalAction Cancel() {
  return [](QWidget* w) {
    // The message box test must come before the QDialog one, since a QMessageBox is a QDialog too
    // and would otherwise be rejected without its escape button being clicked.
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (box->escapeButton() == nullptr) return false;
      box->escapeButton()->click();
      return true;
    }
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
      dialog->reject();
      return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
      menu->close();
      return true;
    }
    return false;
  };
}

ModalAction Accept() {
  return [](QWidget* w) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (dialog == nullptr) return false;
    dialog->accept();
    return true;
  };
}

ModalAction AcceptFile(std::string path) {
  return [path = ToQ(path)](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog == nullptr) return false;
    // Typed as a user would: selectFile() leaves a focused name field alone.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      name->setText(path);
    } else {
      dialog->selectFile(path);
    }
    // The call is virtual, so the file dialog's own accept() still runs, including any question it
    // asks in a nested event loop.
    static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    return true;
  };
}

ModalAction AcceptColor(platform::draw::Color color) {
  return [color](QWidget* w) {
    auto* dialog = qobject_cast<QColorDialog*>(w);
    if (dialog == nullptr) return false;
    dialog->setCurrentColor(ToQColor(color));
    dialog->accept();
    return true;
  };
}

ModalAction ChooseMenuItem(std::string caption) {
  return [caption = ToQ(caption)](QWidget* w) {
    auto* menu = qobject_cast<QMenu*>(w);
    if (menu == nullptr) return false;
    for (QAction* action : menu->actions()) {
      if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
          Plain(action->text()).compare(caption, Qt::CaseInsensitive) == 0) {
        // Closing the menu can delete its actions, so the chosen one is held by a guarded pointer.
        QPointer<QAction> chosen(action);
        menu->close();  // as a real choice: the menu closes, then the item runs
        if (chosen) chosen->trigger();
        return true;
      }
    }
    return false;
  };
}

// ---- ModalCloser ---------------------------------------------------------------------------

namespace {
// The closers alive, the newest last: only the newest acts.
std::vector<const ModalCloser*>& LiveClosers() {
  static std::vector<const ModalCloser*> closers;
  return closers;
}
}  // namespace

ModalCloser::ModalCloser()
    : timer_(new QTimer(this)), openBefore_(QApplication::activeModalWidget()) {
  // Joining the list at the end silences the older closers. The destructor removes this one
  // wherever it stands, so closers may end in any order and the newest one left takes over.
  LiveClosers().push_back(this);
  connect(timer_, &QTimer::timeout, this, &ModalCloser::Poll);
  timer_->start(kPollMilliseconds);
}

ModalCloser::~ModalCloser() {
  timer_->stop();
  auto& live = LiveClosers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

ModalCloser& ModalCloser::Expect(ModalAction action) {
  actions_.push_back(std::move(action));
  return *this;
}

int ModalCloser::unexpected() const {
  // The flag is set only after an action has failed, so a dialog whose action is still running is
  // not counted yet.
  return static_cast<int>(
      std::count_if(seen_.begin(), seen_.end(), [](const SeenDialog& d) { return d.unexpected; }));
}

bool ModalCloser::IsBusy(const QWidget* dialog) const {
  return std::any_of(busy_.begin(), busy_.end(),
                     [dialog](const QPointer<QWidget>& p) { return p == dialog; });
}

void ModalCloser::Poll() {
  if (LiveClosers().empty() || LiveClosers().back() != this) return;
  // The pop-up is looked up first because a menu can be open above a modal dialog and must be
  // dealt with before it.
  QWidget* w = QApplication::activePopupWidget();
  if (w == nullptr) w = QApplication::activeModalWidget();
  if (w == nullptr || !w->isVisible() || IsBusy(w) || w == openBefore_) return;

  seen_.push_back(Describe(w));
  // An index, not a reference: dialogs opened during the action append to seen_, which may move
  // its elements.
  const std::size_t record = seen_.size() - 1;
  ModalAction action;
  if (!actions_.empty()) {
    action = std::move(actions_.front());
    // The action is used up here even if it turns out not to fit. With two actions queued and
    // three dialogs, the third gets an empty function and is closed as unexpected.
    actions_.pop_front();
  }
  busy_.emplace_back(w);
  QPointer<QWidget> target(w);
  // Run outside this timer's slot: an action that opens a nested dialog (an overwrite
  // question) must leave the poll timer free to fire inside that dialog's event loop.
  QTimer::singleShot(0, this, [this, target, action, record] {
    // The dialog may have gone between the poll and this call; its record then stays as it is and
    // the action is spent.
    if (target) {
      const bool fitted = action && action(target);
      if (!fitted) {
        seen_[record].unexpected = true;
        if (target && target->isVisible()) CloseAnyway(target);
      }
    }
    // Releasing the dialog lets the next poll treat it as new if it is still open. For a file
    // dialog whose overwrite question is answered No, seen_ holds the file dialog, the question,
    // then the file dialog again. Entries of destroyed dialogs are dropped as well.
    busy_.erase(
        std::remove_if(busy_.begin(), busy_.end(),
                       [&](const QPointer<QWidget>& p) { return p.isNull() || p == target; }),
        busy_.end());
  });
}

SeenDialog ModalCloser::Describe(QWidget* w) {
  SeenDialog d;
  // Kind and title are filled for every widget; a dialog of a type not tested below leaves the
  // other fields at their defaults.
  d.kind = w->metaObject()->className();
  d.title = ToStd(w->windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    d.text = ToStd(box->text());
    d.icon = IconOf(box->icon());
    for (QAbstractButton* b : box->buttons()) d.buttons.push_back(ToStd(Plain(b->text())));
    if (box->defaultButton() != nullptr)
      d.defaultButton = ToStd(Plain(box->defaultButton()->text()));
  } else if (auto* files = qobject_cast<QFileDialog*>(w)) {
    for (const QString& f : files->nameFilters()) d.nameFilters.push_back(ToStd(f));
    d.selectedFilter = ToStd(files->selectedNameFilter());
    d.directory = ToStd(files->directory().absolutePath());
    d.saveDialog = files->acceptMode() == QFileDialog::AcceptSave;
    d.confirmOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
    d.defaultSuffix = ToStd(files->defaultSuffix());
  } else if (auto* menu = qobject_cast<QMenu*>(w)) {
    QStringList captions;
    for (QAction* a : menu->actions()) {
      // Unlike button texts, menu captions keep their accelerator marks, and hidden items are left
      // out: "&Open", a separator, a hidden item and "E&xit" give "&Open|-|E&xit".
      if (a->isVisible()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    d.text = ToStd(captions.join(QChar('|')));
  }
  return d;
}

}  // namespace platform::ui
