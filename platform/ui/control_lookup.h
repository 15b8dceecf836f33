// Controls looked up by their name under a window.
//
// `FindControl` gives null for a name that is not there; it is for callers that test for the
// control on purpose (a frame only some layouts make). `RequireControl` is for callers that use
// the control at once: a name that does not exist is a fault of the program, so it throws a
// RuntimeError naming the control, which the application reports in its message box (and a
// window test fails) instead of using a null pointer.
#pragma once

#include <QHash>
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

// Every named object under a root, in one walk of the tree, for a run of lookups in which no
// control is made, renamed or deleted: each findChild walks the tree up to the control it finds,
// which for hundreds of controls costs more than the walk that lists them all. For a name that
// is not empty, `Find<T>(name)` gives what root.findChild<T*>(name) gives (an empty name gives
// none): Qt looks among an object's children first and then into the subtree of each child in
// turn, and the walk meets the objects in that order, so the first object of a name it keeps is
// the one findChild meets first. (Where that one is of another kind than T, the lookup is left
// to findChild.)
class ControlIndex {
 public:
  explicit ControlIndex(const QObject& root) : root_(root) { Collect(root); }

  template <class T = QWidget>
  T* Find(const QString& name) const {
    QObject* first = byName_.value(name, nullptr);
    if (first == nullptr) return nullptr;
    if (auto* found = qobject_cast<T*>(first)) return found;
    return root_.findChild<T*>(name);
  }
  template <class T = QWidget>
  T* Find(std::string_view name) const {
    return Find<T>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }

 private:
  void Collect(const QObject& parent) {
    const QObjectList& children = parent.children();
    for (QObject* child : children) {
      const QString name = child->objectName();
      if (!name.isEmpty() && !byName_.contains(name)) byName_.insert(name, child);
    }
    for (QObject* child : children) Collect(*child);
  }

  const QObject& root_;
  QHash<QString, QObject*> byName_;
};

}  // namespace platform::ui
