#include "tiven/databases/ui/password_frame.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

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

void PasswordFrame::ShowCentred(const QWidget* over) {
  if (const QWidget* host = parentWidget()) {
    const int left = over ? over->x() + (over->width() - width()) / 2
                          : (host->width() - width()) / 2;
    const int top = static_cast<int>((host->height() - height()) / 1.6);
    move(left, top);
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
  hide();
  std::function<void()> action = std::move(pending_);
  pending_ = nullptr;
  if (!lock_.TryUnlock(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())))) {
    prompter_.BeepAlways();
    return;
  }
  if (action) action();
}

}  // namespace tiven::databases::ui
