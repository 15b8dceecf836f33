// The text of a value in a window's caption or value box: through the window's fixed mask
// while that gives at most 11 characters, else in powers of ten ("0.0##E+##"), so that a huge
// typed value (an amplitude of 1E+30) keeps to its place instead of running as a 31-digit
// number over the labels beside it.
#pragma once

#include <string>

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

namespace tiven::shell {

inline std::string ShortNumberText(double value, const std::string& fixedMask) {
  std::string text = platform::runtime::Format(value, fixedMask);
  if (platform::runtime::CharacterCount(text) <= 11) return text;
  return platform::runtime::Format(value, "0.0##E+##");
}

}  // namespace tiven::shell
