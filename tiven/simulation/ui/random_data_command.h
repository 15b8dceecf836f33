// Opening and saving random-data files (*.rin) from the main window, with the common dialog of
// the secondary window.
#pragma once

#include <cstdint>

#include "platform/runtime/prompter.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/secondary_window_views.h"

namespace tiven {
struct State;
}

namespace tiven::simulation::ui {

// Does nothing unless the main window is ready (ready flag 1). The dialog is the common dialog
// of the secondary window (`secondary`, loaded when it is not); its filter is
// "TIVEN Random Data (*.rin)|*.rin", flags 6 (no read-only box, confirm overwriting), no file
// name. index other than 0 saves the eight slots and the correlation flag to the chosen file; a
// file that could not be written is reported with its error. index 0 reads the chosen file and
// renews the distribution tags of the main window from the slots: dN_distr(0) and dN_distr(1)
// from Sf' and ef' (each with "*" when they are correlated), dN_distr(2) from K', SCF_distr from
// Kt, Sr_distr from Sr, load_distr(0) to (2) from k. A file with fewer lines leaves the later
// slots as they were, without a message. Tag labels that the window has not built are skipped.
void OpenSaveRandomData(requests::SecondaryWindowViews& secondary, requests::DistributionTags& tags,
                        State& state, platform::runtime::Prompter& prompter, std::int16_t index);

// Renews the distribution tags of the main window from the slots, as after opening a file.
void RefreshDistributionTags(requests::DistributionTags& tags, const State& state);

}  // namespace tiven::simulation::ui
