// Applies a layout model (platform/runtime/layout_model.h) to the widgets of a window: each
// control of the model that has a widget of that objectName under `root` gets its place and
// size in twips and, where the model gives one, its font size. Controls of the model without a
// widget are skipped, so one model can serve a window whose panels are filled in stages.
#pragma once

#include <string>

#include "platform/runtime/layout_model.h"

class QWidget;

namespace platform::ui {

// Returns the number of widgets placed.
int ApplyLayout(QWidget* root, const platform::runtime::LayoutModel& model);

// Places one widget from its geometry.
void ApplyGeometry(QWidget* widget, const platform::runtime::ControlGeometry& geometry);

}  // namespace platform::ui
