#include "platform/ui/qt_chooser.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QString>

#include "platform/ui/dialogs.h"

namespace platform::ui {

namespace rt = platform::runtime;

std::string QtChooser::ChooseFile(const rt::FileQuestion& q) {
  FileDialogRequest r;
  r.filter = q.filter;
  r.filterIndex = q.filterIndex;
  r.fileName = q.fileName;
  r.initDir = q.initDir;
  r.defaultExt = q.defaultExt;
  r.title = q.title;
  r.flags = q.flags;
  return q.save ? ShowSaveDialog(parent_, r) : ShowOpenDialog(parent_, r);
}

std::optional<int> QtChooser::ChoosePopupItem(const rt::PopupQuestion& q) {
  QMenu menu(parent_);
  menu.setObjectName(QString::fromStdString(q.menu));
  // The choice is taken from the item's trigger: a choice may close the menu before it runs
  // (as a real click does), and exec() then returns no action.
  std::optional<int> chosen;
  for (std::size_t i = 0; i < q.items.size(); ++i) {
    const rt::PopupItem& item = q.items[i];
    QAction* action = menu.addAction(QString::fromStdString(item.caption));
    action->setCheckable(true);
    action->setChecked(item.checked);
    action->setVisible(item.shown);
    QObject::connect(action, &QAction::triggered, &menu,
                     [&chosen, i] { chosen = static_cast<int>(i); });
  }
  menu.exec(QCursor::pos());
  return chosen;
}

}  // namespace platform::ui
