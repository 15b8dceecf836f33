// What the secondary window shows, as recorded by the routine that opened it. Plain record.
#pragma once

#include <cstdint>
#include <optional>

namespace kavro::shell {

namespace show_mode {
inline constexpr std::int16_t kNone = 0;           // no opener has run yet
inline constexpr std::int16_t kSifResults = 1;     // K-a list, a-K diagram or its list
inline constexpr std::int16_t kAnResults = 2;      // a-N curves or their list
inline constexpr std::int16_t kGeometryPicker = 3;
inline constexpr std::int16_t kPointTableEditor = 4;
inline constexpr std::int16_t kMcsResults = 5;
inline constexpr std::int16_t kRandomVariable = 6;
}  // namespace show_mode

struct SecondaryWindowMode {
  std::int16_t mode = show_mode::kNone;
  // True once an a-N results file has been drawn; unset at start. Unset counts as false.
  std::optional<bool> anFileShown;

  bool AnFileShown() const { return anFileShown.value_or(false); }
};

}  // namespace kavro::shell
