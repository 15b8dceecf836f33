// Controls looked up by their name under a window.
//
// `FindControl` gives null for a name that is not there; it is for callers that test for the
// control on purpose (a frame only some layouts make). `RequireControl` is for callers that use
// the control at once: a name that does not exist is a fault of the program, so it throws a
// RuntimeError naming the control, which the application reports in its message box (and a
// window test fails) instead of using a null pointer.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/runtime/runtime_error.h"

namespace platform::ui {

template <class T = QWidget>
T* FindControl(const QObject& root, std::string_view name) {
  return root.findChild<T*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// The text of the error of a control `name` missing under `root`.
inline std::string MissingControlText(const QObject& root, std::string_view name) {
  std::string text = "Control not found: " + std::string(name);
  const QString owner = root.objectName();
  if (!owner.isEmpty()) text += " (in " + owner.toStdString() + ")";
  return text;
}

template <class T = QWidget>
T& RequireControl(const QObject& root, std::string_view name) {
  T* control = FindControl<T>(root, name);
  if (control == nullptr) {
    throw runtime::RuntimeError(runtime::RuntimeError::kSubscriptOutOfRange,
                                MissingControlText(root, name));
  }
  return *control;
}

}  // namespace platform::ui
