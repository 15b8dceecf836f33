// The states of tiven's user interface that the engines and the window modules share. Plain
// record, no window code.
#pragma once

#include <cstdint>

namespace tiven::shell {

struct UiState {
  // 1: the main window accepts commands; 0: busy (an analysis, a sweep or a simulation runs);
  // 2 to 6: the about frame has hidden a panel that its OK shows again.
  std::int16_t ready = 1;
  bool inputComplete = false;
  // An input step is open or a run is under way: a panel of the input, a value box being typed
  // in, the scaling factor asked, the sample box of "MCS Options", the random-variable panel;
  // Calculate until its life is shown, its window closed or its simulation over. The Run menu
  // waits for it (run::RunMenuAllowed).
  bool runMenuHeld = false;
  // The opened job names a loading-database record that could not be taken again (no
  // database, no such record, or a record the selection refused): the input is not complete
  // whatever the loading kind until a record is taken or the analysis options are committed
  // again.
  bool loadingNotRestored = false;
  // What the secondary window shows: 0 the stress-strain analysis, 1 a single-case result,
  // 2 the master curve, 4 fatigue test data, 5 Monte Carlo results, 6 the random-variable panel.
  std::int16_t secondaryMode = 0;
  std::int16_t controlOutputDestination = 0;  // 0 none, 1 screen, 2 printer, 3 file
  std::int16_t damageDisplay = -1;  // -1 cyclic curve, 0 damage per cycle, 1 cumulative damage
  // Where the shared pop-up items were opened; the life-unit pop-up of the analysis window
  // sets 2.
  std::int16_t popupContext = 0;
  // Set when the display pop-up was opened on a loading window.
  bool loadingDisplayMarker = false;
  // Written by every drawing of the spectrum window: no level of the block spectrum from the
  // second on is higher than the one before it. The spectrum window offers its distribution
  // only then.
  bool spectrumInOrder = false;
};

}  // namespace tiven::shell
