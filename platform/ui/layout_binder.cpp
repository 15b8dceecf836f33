/*
 * Places widgets by matching the names in a layout model against object names, then setting twips
 * geometry and a font size where one above zero is given.
 */
#include "platform/ui/layout_binder.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include "platform/ui/control_base.h"
#include "platform/ui/control_lookup.h"

namespace platform::ui {

void ApplyGeometry(QWidget* widget, const platform::runtime::ControlGeometry& g) {
  Move(widget, g.left, g.top, g.width, g.height);
  if (g.fontSize > 0) SetFontSize(widget, g.fontSize);
}

int ApplyLayout(QWidget* root, const platform::runtime::LayoutModel& model) {
  // One walk of the tree for all the controls of the model.
  const ControlIndex controls(*root);
  const QString rootName = root->objectName();
  int placed = 0;
  for (const auto& [name, geometry] : model.controls()) {
    const QString wanted = QString::fromStdString(name);
    // The root is compared by itself first, so a model can also place the window that holds the
    // controls.
    QWidget* widget = rootName == wanted ? root : controls.Find<QWidget>(wanted);
    if (widget == nullptr) continue;
    ApplyGeometry(widget, geometry);
    ++placed;
  }
  return placed;
}

}  // namespace platform::ui
