// The state of the Loading Database panel: which record it shows.
#pragma once

#include <cstdint>

namespace kavro::loading {

struct LoadingDatabasePanel {
  // The record Next, Previous, Show and Select work on, 1 to recordCount (0 before the panel
  // first showed a record).
  std::int16_t shownRecord = 0;
  std::int16_t previewsShown = 0;  // 1 while the three preview frames are shown
};

}  // namespace kavro::loading
