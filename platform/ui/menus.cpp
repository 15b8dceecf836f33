#include "platform/ui/menus.h"

#include <QCursor>
#include <QMenuBar>
#include <stdexcept>

namespace platform::ui {

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

// ---- MenuItem ----------------------------------------------------------------------------

MenuItem::MenuItem(const std::string& name, const std::string& caption, QObject* parent)
    : QObject(parent), action_(new QAction(this)) {
  SetName(this, name);
  SetName(action_, name);
  SetCaption(caption);
  connect(action_, &QAction::triggered, this, [this] {
    if (subMenu_ == nullptr) RunClick();
  });
}

void MenuItem::RunClick() {
  // The exit of the box just left (storing its value) runs before the command, which then
  // works with what the boxes show; a refused value stops the command, as its message took
  // the click.
  if (!FocusEvents::SettlePendingLostFocus()) return;
  Click();
}

std::string MenuItem::Caption() const {
  if (action_->isSeparator()) return "-";
  return action_->text().toUtf8().toStdString();
}

void MenuItem::SetCaption(const std::string& caption) {
  // The caption "-" makes the item a separator line. A separator keeps no text: some menu
  // styles draw a separator's text in the line.
  const bool separator = caption == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : ToQ(caption));
  if (subMenu_ != nullptr) subMenu_->setTitle(ToQ(caption));
}

void MenuItem::SetChecked(bool checked) {
  action_->setCheckable(true);
  action_->setChecked(checked);
}

QMenu* MenuItem::SubMenu() {
  if (subMenu_ == nullptr) {
    subMenu_ = new QMenu(action_->text());
    subMenu_->setObjectName(objectName());
    // The menu lives as long as the item.
    connect(this, &QObject::destroyed, subMenu_, &QObject::deleteLater);
    connect(subMenu_, &QMenu::aboutToShow, this, [this] { RunClick(); });
    action_->setMenu(subMenu_);
  }
  return subMenu_;
}

// ---- Menus -------------------------------------------------------------------------------

Menus::Menus(QMenuBar* bar) : bar_(bar) {}

MenuItem* Menus::Add(const std::string& name, const std::string& caption, MenuItem* parent) {
  auto* item =
      new MenuItem(name, caption,
                   parent != nullptr ? static_cast<QObject*>(parent) : static_cast<QObject*>(bar_));
  if (parent != nullptr) {
    parent->SubMenu()->addAction(item->action());
  } else if (bar_ != nullptr) {
    bar_->addAction(item->action());
  }
  items_[name] = item;
  return item;
}

MenuItem* Menus::Add(const std::string& name, int index, const std::string& caption,
                     MenuItem* parent) {
  return Add(ControlName(name, index), caption, parent);
}

MenuItem* Menus::Find(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

MenuItem* Menus::Find(const std::string& name, int index) const {
  return Find(ControlName(name, index));
}

MenuItem* Menus::Item(const std::string& name) const {
  MenuItem* item = Find(name);
  if (item == nullptr) throw std::out_of_range("no menu item " + name);
  return item;
}

MenuItem* Menus::Item(const std::string& name, int index) const {
  return Item(ControlName(name, index));
}

void Menus::PopupMenu(MenuItem* item) {
  if (item == nullptr || !item->HasSubMenu()) return;
  item->SubMenu()->exec(QCursor::pos());
}

}  // namespace platform::ui
