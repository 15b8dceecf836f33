// The text of a value in a window's caption or value box: through the window's fixed mask
// while that gives at most 11 characters, else in powers of ten ("0.0##E+##"), so that a huge
// typed value (an amplitude of 1E+30) keeps to its place instead of running as a 31-digit
// number over the labels beside it.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/runtime/codepage.h"
#include "platform/runtime/format.h"

namespace tiven::shell {

inline std::string ShortNumberText(double value, const std::string& fixedMask) {
  std::string text = platform::runtime::Format(value, fixedMask);
  if (platform::runtime::CharacterCount(text) <= 11) return text;
  return platform::runtime::Format(value, "0.0##E+##");
}

// The reversals at the fatigue limit 2No as the strain-life window and the summary show them: in
// the mask "0E+0#" ("2E+9") when that text gives the stored count back, else with the decimals
// of the mantissa the count needs, up to seven significant digits (150000 shows "1.5E+5", not
// the "2E+5" of one digit, which would be another count than the one the analysis uses).
inline std::string ReversalsText(double reversals) {
  const float stored = static_cast<float>(reversals);
  std::string text;
  for (const char* mask : {"0E+0#", "0.0E+0#", "0.0#E+0#", "0.0##E+0#", "0.0###E+0#",
                           "0.0####E+0#", "0.0#####E+0#"}) {
    text = platform::runtime::Format(reversals, mask);
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == stored) break;
  }
  return text;
}

}  // namespace tiven::shell
