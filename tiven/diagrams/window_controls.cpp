/*
 * Keeps control properties in a map by name, where a write creates the missing entry and hasWidth
 * decides whether a caption may still set the width.
 */
#include "tiven/diagrams/window_controls.h"

#include "platform/runtime/codepage.h"

namespace tiven::diagrams {

void ControlStore::SetBounds(const std::string& name, double left, double top, double width,
                             double height) {
  Control& c = controls_[name];
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.hasWidth = true;
}

void ControlStore::SetCaption(const std::string& name, const std::string& caption) {
  Control& c = controls_[name];
  c.caption = caption;
  // A width set explicitly survives new captions; otherwise 5 characters at the default 100 twips
  // give 500.
  if (!c.hasWidth) c.width = static_cast<double>(platform::runtime::CharacterCount(caption)) * charWidth_;
}

void ControlStore::FitToCaption(const std::string& name) {
  Control& c = controls_[name];
  // Clearing the flag lets later captions resize the control again.
  c.hasWidth = false;
  c.width = static_cast<double>(platform::runtime::CharacterCount(c.caption)) * charWidth_;
}

void ControlStore::SetWidth(const std::string& name, double twips) {
  Control& c = controls_[name];
  c.width = twips;
  c.hasWidth = true;
}

void ControlStore::Move(const std::string& name, double left, double top) {
  Control& c = controls_[name];
  c.left = left;
  c.top = top;
}

const ControlStore::Control& ControlStore::Get(const std::string& name) const {
  // Unknown names read as this default, visible and enabled, without adding an entry; static
  // storage keeps the returned reference valid.
  static const Control kNone{};
  auto it = controls_.find(name);
  return it == controls_.end() ? kNone : it->second;
}

}  // namespace tiven::diagrams
