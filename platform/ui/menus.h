// Menus of a window and pop-up menus, addressed by the names of the design (`mnu_file`,
// `mnu_pdoc(1)`, `pop_rand`, `pop_dispR(2)`).
//
//   Menus menus(mainWindow->menuBar());
//   MenuItem* file = menus.Add("mnu_file", "&File");
//   menus.Add("mnu_open", "&Open...", file)->Click = [&] { Open(); };
//   menus.Add("mnu_sep1", "-", file);                        // a separator
//   MenuItem* pop = menus.Add("pop_rand", "Fit");             // a pop-up menu:
//   pop->SetVisible(false);                                  // hidden in the menu bar
//   menus.Add("pop_dispR", 0, "&No Fit", pop);
//   menus.PopupMenu(pop);                                    // shown at the mouse
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <map>
#include <string>

#include "platform/ui/control_base.h"

class QMenuBar;

namespace platform::ui {

// One menu item. An item that gets items of its own becomes a sub-menu; its Click runs as the
// sub-menu opens (where windows update their items), a plain item's Click when it is chosen.
class MenuItem : public QObject {
  Q_OBJECT

 public:
  MenuItem(const std::string& name, const std::string& caption, QObject* parent);

  Event<> Click;

  std::string Caption() const;
  void SetCaption(const std::string& caption);  // "-" makes a separator
  bool IsSeparator() const { return action_->isSeparator(); }
  bool Checked() const { return action_->isChecked(); }
  void SetChecked(bool checked);
  // Enabled and Visible are independent properties, as in the original: a hidden item keeps
  // the Enabled it was given (a hidden QAction reports itself disabled) and takes it up again
  // when it is shown.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) {
    enabled_ = enabled;
    action_->setEnabled(enabled);
  }
  bool Visible() const { return action_->isVisible(); }
  void SetVisible(bool visible) {
    action_->setVisible(visible);
    if (visible) action_->setEnabled(enabled_);
  }

  QAction* action() const { return action_; }
  // The sub-menu, created on first use (Menus::Add does that for a child item).
  QMenu* SubMenu();
  bool HasSubMenu() const { return subMenu_ != nullptr; }

 private:
  // Click, after the focus events still waiting have run (not when one refused its value).
  void RunClick();

  QAction* action_;
  QMenu* subMenu_ = nullptr;
  bool enabled_ = true;
};

// The menu items of one window by name.
class Menus {
 public:
  // `bar` is the window's menu bar (QMainWindow::menuBar()); it owns the items.
  explicit Menus(QMenuBar* bar);

  // Adds an item under `parent` (null: in the menu bar). Names must be unique per window;
  // Add(name, index, ...) adds element `index` of a menu control array ("name(index)").
  MenuItem* Add(const std::string& name, const std::string& caption, MenuItem* parent = nullptr);
  MenuItem* Add(const std::string& name, int index, const std::string& caption,
                MenuItem* parent = nullptr);

  // The item of that name ("mnu_open", or "mnu_pdoc(1)"), null when there is none.
  MenuItem* Find(const std::string& name) const;
  MenuItem* Find(const std::string& name, int index) const;
  // As Find, but throws std::out_of_range for an unknown name (a misspelt name is a fault of
  // the program, reported instead of used through a null pointer).
  MenuItem* Item(const std::string& name) const;
  MenuItem* Item(const std::string& name, int index) const;

  // Shows the sub-menu of `item` at the mouse pointer and returns when it closes (the chosen
  // item's Click has run by then). Works for items hidden in the menu bar.
  static void PopupMenu(MenuItem* item);

 private:
  QMenuBar* bar_;
  std::map<std::string, MenuItem*> items_;
};

}  // namespace platform::ui
