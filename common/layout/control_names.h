// The name of element `index` of a control array in a layout model, as the windows name the
// widget: "Label20(3)".
#pragma once

#include <string>

namespace common::layout {

inline std::string Indexed(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace common::layout
