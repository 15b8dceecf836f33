#include "platform/ui/layout_binder.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

#include "platform/ui/control_base.h"

namespace platform::ui {

void ApplyGeometry(QWidget* widget, const platform::runtime::ControlGeometry& g) {
  Move(widget, g.left, g.top, g.width, g.height);
  if (g.fontSize > 0) SetFontSize(widget, g.fontSize);
}

namespace {

// Every widget under `parent` by objectName, in one walk of the tree. Where names repeat, the
// widget kept is the one findChild<QWidget*>(name) returns: Qt searches an object's children
// first and then the subtree of each child in turn, and this walk meets them in that order.
// (Looking each control of a model up with findChild walks the tree once per control.)
void CollectWidgetsByName(const QObject* parent, QHash<QString, QWidget*>& byName) {
  const QObjectList& children = parent->children();
  for (QObject* child : children) {
    if (auto* widget = qobject_cast<QWidget*>(child)) {
      const QString name = widget->objectName();
      if (!byName.contains(name)) byName.insert(name, widget);
    }
  }
  for (QObject* child : children) CollectWidgetsByName(child, byName);
}

}  // namespace

int ApplyLayout(QWidget* root, const platform::runtime::LayoutModel& model) {
  QHash<QString, QWidget*> byName;
  CollectWidgetsByName(root, byName);
  const QString rootName = root->objectName();
  int placed = 0;
  for (const auto& [name, geometry] : model.controls()) {
    const QString wanted = QString::fromStdString(name);
    QWidget* widget = rootName == wanted ? root : byName.value(wanted, nullptr);
    if (widget == nullptr) continue;
    ApplyGeometry(widget, geometry);
    ++placed;
  }
  return placed;
}

}  // namespace platform::ui
