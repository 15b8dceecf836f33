// Whether a command may run now, and the other flags of the user interface that the data
// services, the file routines and the panels read and set. Plain record, no window code.
//
// The residual-ready flag (a residual-stress table was stored or restored) is
// crackload::PointTable::residSelected.
#pragma once

#include <cstdint>

namespace kavro::shell {

namespace material_entry {
inline constexpr std::int16_t kDatabase = 1;  // a set applied from the material database
inline constexpr std::int16_t kTyped = 2;     // values typed in the main window
}  // namespace material_entry

struct UiState {
  // 1: no run and no modal panel active, commands may run; 0 while a run or a panel is active,
  // during which guarded commands only beep.
  std::int16_t ready = 1;
  std::int16_t materialEntry = material_entry::kTyped;
  // The selected loading fits the committed problem, or none is needed: set by the loading
  // selection and the commit of the analysis options, cleared when reading a loading database
  // drops the selection.
  bool loadingReady = false;
  // The opened job names a loading-database record that could not be taken again (no
  // database, no such record, or a record the selection refused): the loading is not ready
  // whatever its kind until a record is selected or the analysis options are committed again.
  bool loadingNotRestored = false;
  // An input step is open (a panel of the input, a value box being typed in, the MCS options'
  // sample box): the Run menu waits for it to close (run::RunMenuAllowed).
  bool inputStepOpen = false;
  // The program is closing and the user chose not to keep the run's results: the run in
  // progress commits no results file (the last one stays as it was).
  bool dropRunResults = false;
};

}  // namespace kavro::shell
