// A control array: controls of one name told apart by an index, as the windows' designs name
// them (`txt_geom(0)` .. `txt_geom(6)`, `mnu_pdoc(0)`, `Graphics(1)` .. `Graphics(6)`).
// Indexes may start at 0 or 1 and may have gaps. The array does not own its controls (their Qt
// parents do).
//
//   ControlArray<TextBox> txt_geom("txt_geom");
//   for (int i = 0; i <= 6; ++i) txt_geom.Add(i, new TextBox(frame));
//   txt_geom.Connect(&TextBox::LostFocus, [&](int index) { CheckGeometryField(index); });
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/control_base.h"

namespace platform::ui {

template <class T>
class ControlArray {
 public:
  explicit ControlArray(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // Adds `control` as element `index` (objectName "name(index)") and connects to it every
  // handler given to Connect so far. Returns the control.
  T* Add(int index, T* control) {
    control->setObjectName(QString::fromStdString(ControlName(name_, index)));
    controls_[index] = control;
    for (const auto& binder : binders_) binder(index, control);
    return control;
  }

  bool Contains(int index) const { return controls_.count(index) != 0; }
  // Element `index`; throws std::out_of_range for an index that is not in the array.
  T* operator[](int index) const {
    auto it = controls_.find(index);
    if (it == controls_.end()) {
      throw std::out_of_range("control array " + name_ + " has no element " +
                              std::to_string(index));
    }
    return it->second;
  }
  T* Find(int index) const {  // null when absent
    auto it = controls_.find(index);
    return it == controls_.end() ? nullptr : it->second;
  }

  int Count() const { return static_cast<int>(controls_.size()); }
  int LBound() const { return controls_.empty() ? 0 : controls_.begin()->first; }
  int UBound() const { return controls_.empty() ? -1 : controls_.rbegin()->first; }
  std::vector<int> Indexes() const {
    std::vector<int> indexes;
    for (const auto& [index, control] : controls_) indexes.push_back(index);
    return indexes;
  }

  // Iteration in index order over (index, control) pairs.
  auto begin() const { return controls_.begin(); }
  auto end() const { return controls_.end(); }

  // Sets the event `event` of every element, present and added later, to call
  // handler(index, event arguments...).
  template <class C, class... Args, class F>
  void Connect(Event<Args...> C::*event, F handler) {
    static_assert(std::is_base_of_v<C, T>, "the event must belong to the array's control type");
    auto binder = [event, handler](int index, T* control) {
      static_cast<C*>(control)->*event = [index, handler](Args... args) {
        handler(index, args...);
      };
    };
    for (const auto& [index, control] : controls_) binder(index, control);
    binders_.push_back(binder);
  }

 private:
  std::string name_;
  std::map<int, T*> controls_;
  std::vector<std::function<void(int, T*)>> binders_;
};

}  // namespace platform::ui
