#include "platform/ui/layout_binder.h"

#include <QString>
#include <QWidget>

#include "platform/ui/control_base.h"

namespace platform::ui {

void ApplyGeometry(QWidget* widget, const platform::runtime::ControlGeometry& g) {
  Move(widget, g.left, g.top, g.width, g.height);
  if (g.fontSize > 0) SetFontSize(widget, g.fontSize);
}

int ApplyLayout(QWidget* root, const platform::runtime::LayoutModel& model) {
  int placed = 0;
  for (const auto& [name, geometry] : model.controls()) {
    QWidget* widget = root->objectName() == QString::fromStdString(name)
                          ? root
                          : root->findChild<QWidget*>(QString::fromStdString(name));
    if (widget == nullptr) continue;
    ApplyGeometry(widget, geometry);
    ++placed;
  }
  return placed;
}

}  // namespace platform::ui
