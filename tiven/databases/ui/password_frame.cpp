#include "tiven/databases/ui/password_frame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <algorithm>
#include <vector>

#include "platform/ui/layout_binder.h"
#include "tiven/layout/scaling.h"

namespace tiven::databases::ui {

PasswordFrame::PasswordFrame(DatabaseLock& lock, platform::runtime::Prompter& prompter,
                             QWidget* parent)
    : QGroupBox(QStringLiteral("Password"), parent), lock_(lock), prompter_(prompter) {
  setObjectName(QStringLiteral("frm_Paswd"));
  setAutoFillBackground(true);  // the frame covers what lies beneath it
  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("txt_passwd"));
  box_->setEchoMode(QLineEdit::Password);
  QPalette palette = box_->palette();
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  box_->setPalette(palette);
  accept_ = new QPushButton(QStringLiteral("&Accept"), this);
  accept_->setObjectName(QStringLiteral("cmd_passwd"));
  connect(accept_, &QPushButton::clicked, this, &PasswordFrame::Accept);
  connect(box_, &QLineEdit::returnPressed, this, &PasswordFrame::Accept);
  message_ = new QLabel(QStringLiteral("Wrong password, try again."), this);
  message_->setObjectName(QStringLiteral("lbl_passwd"));
  message_->hide();
  // The frame and its two controls stand where the main window's layout puts them (twips in
  // the frame); until the window applies its scaled layout, at their design places.
  platform::runtime::LayoutModel design;
  layout::AddScaledControlsDesign(design);
  platform::ui::ApplyLayout(this, design);
  hide();
}

void PasswordFrame::RequireUnlocked(std::function<void()> action, const QWidget* over) {
  if (lock_.unlocked()) {
    if (action) action();
    return;
  }
  pending_ = std::move(action);
  ShowCentred(over);
}

// The buttons on show in `host` beneath the frame (the panels' OK, Cancel, Exit, ...), in the
// host's coordinates.
static std::vector<QRect> ButtonsBeneath(const QWidget& host, const QWidget& frame) {
  std::vector<QRect> rects;
  for (const QAbstractButton* b : host.findChildren<QAbstractButton*>()) {
    if (frame.isAncestorOf(b) || !b->isVisibleTo(&host)) continue;
    if (qobject_cast<const QPushButton*>(b) == nullptr) continue;
    rects.emplace_back(b->mapTo(&host, QPoint(0, 0)), b->size());
  }
  return rects;
}

void PasswordFrame::ShowCentred(const QWidget* over) {
  message_->hide();
  if (const QWidget* host = parentWidget()) {
    const int left = over ? over->x() + (over->width() - width()) / 2
                          : (host->width() - width()) / 2;
    const int top = static_cast<int>((host->height() - height()) / 1.6);
    // The frame keeps clear of the buttons of the panels beneath it: from its place it moves
    // down, or else up, by whole rows of pixels until it covers none that fits.
    const std::vector<QRect> buttons = ButtonsBeneath(*host, *this);
    auto clear = [&](int y) {
      const QRect r(left, y, width(), height());
      for (const QRect& b : buttons) {
        if (r.intersects(b)) return false;
      }
      return true;
    };
    int place = top;
    const int lowest = std::max(0, host->height() - height());
    for (int step = 0; step <= host->height(); ++step) {
      if (top + step <= lowest && clear(top + step)) {
        place = top + step;
        break;
      }
      if (top - step >= 0 && clear(top - step)) {
        place = top - step;
        break;
      }
    }
    move(left, place);
  }
  box_->clear();
  show();
  raise();
  accept_->setDefault(true);
  box_->setFocus();
}

void PasswordFrame::Accept() {
  const QByteArray typed = box_->text().toUtf8();
  box_->clear();
  if (!lock_.TryUnlock(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())))) {
    // A wrong password changes nothing: the frame stays with the action it guards, says so,
    // and waits for the next try in its box.
    prompter_.BeepAlways();
    // Under the box and Accept, within the frame, where the window's scaled layout put them.
    message_->setGeometry(box_->x(), accept_->y() + accept_->height() + 2,
                          accept_->x() + accept_->width() - box_->x(),
                          std::max(box_->height(), message_->sizeHint().height()));
    message_->show();
    box_->setFocus();
    return;
  }
  message_->hide();
  hide();
  std::function<void()> action = std::move(pending_);
  pending_ = nullptr;
  if (action) action();
}

}  // namespace tiven::databases::ui
